// The character selection screens: choice, account in use and deletion.
#include "core/game.h"

void CGame::ScreenCharacterInUse() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenSelectCharacter() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenDeleteCharacter() {
    // placeholder
    PresentBlankFrame();
}
