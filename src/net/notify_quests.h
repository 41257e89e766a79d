// The city hall's quest family: the hunting quests' notifications (a slot's status, progress,
// cancellation and completion, an offer shown in the NPC talk). Each parses, then calls the
// owners' named changes. The edition's quest lists fill their own lists and live with them
// (features/features.h).
#pragma once

#include <cstdint>

class CGame;

// Notifications: each gets the whole message and its length.
void OnNotifyQuestStatus(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestOffer(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestCancelled(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestCompleted(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyQuestProgress(CGame& game, const uint8_t* message, uint32_t length);
