// World entry: the join result, the character's values, its items and the world data, which
// loads the map and enters the world. Each handler gets the whole message and its length.
#pragma once

#include <cstdint>

class CGame;

void OnMsgPlayerJoinResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerCharacter(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerItems(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgWorldData(CGame& game, const uint8_t* message, uint32_t length);
