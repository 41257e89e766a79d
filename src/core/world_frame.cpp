// CGame::ScreenInWorld: the frame of the world.
#include "core/game.h"

void CGame::ScreenInWorld() {
    // placeholder: the scene, dialogs, head-up texts and the commands come with the world.
    PresentBlankFrame();
}
