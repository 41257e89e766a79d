// The character creation screen.
#include "core/game.h"

void CGame::ScreenCreateCharacter() {
    // placeholder
    PresentBlankFrame();
}
