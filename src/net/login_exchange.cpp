// The exchange with the login server.
#include "core/game.h"

void CGame::OnLoginSocketEvent(uintptr_t wParam, intptr_t lParam) {
    // placeholder: no login connection exists yet, and without one an event does nothing.
    (void)wParam;
    (void)lParam;
}
