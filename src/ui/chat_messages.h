// The game-server messages of the chat and the head-up display: a chat line (the whole
// message) and the ground item information (the body from offset 6).
#pragma once

#include <cstdint>

class CGame;

void OnMsgChat(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgGroundItemInfo(CGame& game, const uint8_t* body, uint32_t length);
