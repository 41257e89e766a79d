// The login and account creation screens.
#include "core/game.h"

void CGame::ScreenCreateAccount() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenLogin() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenSelectServer() {
    // placeholder
    PresentBlankFrame();
}
