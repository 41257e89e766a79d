// The login result box, the password change and the version mismatch screens.
#include "core/game.h"

void CGame::ScreenLoginResult() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenChangePassword() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenVersionMismatch() {
    // placeholder
    PresentBlankFrame();
}
