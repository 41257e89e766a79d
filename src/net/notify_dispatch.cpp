// CGame::DispatchNotification: the notifications of the game server, by code.
#include "core/game.h"

void CGame::DispatchNotification(const uint8_t*, uint32_t) {
    // placeholder
}
