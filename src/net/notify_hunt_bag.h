// The party hunt bag's notifications: its rows, a prize drawn, the hunt mode and who looks at
// it. Each parses, then calls the hunt bag's named changes (features/features.h).
#pragma once

#include <cstdint>

class CGame;

void OnNotifyHuntBagContents(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyHuntBagAdded(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyHuntBagMode(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyHuntBagViewers(CGame& game, const uint8_t* message, uint32_t length);
