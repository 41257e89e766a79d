// The dispatcher of MSG_NOTIFY: every notification of the game server to its handler by code.
#pragma once

#include <cstdint>

class CGame;

// The whole message and its length.
void DispatchNotification(CGame& game, const uint8_t* message, uint32_t length);
