// CGame::OnGameSocketEvent: the events of the game-server connection.
#include "core/game.h"

void CGame::OnGameSocketEvent(uintptr_t wParam, intptr_t lParam) {
    // placeholder: no game connection exists yet, and without one an event does nothing.
    (void)wParam;
    (void)lParam;
}
