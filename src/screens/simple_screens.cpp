// The simple front-end screens: main menu, connecting, connection lost, message, waiting for a
// reply, quit, and the loading picture.
#include "core/game.h"

void CGame::PresentBlankFrame() {
    // placeholder: the screens draw their pictures with the graphics layer.
    display.ClearDrawSurface();
    if (display.Flip() == platform::kErrSurfaceLost) RestoreSprites();
}

int CGame::DrawLoadingScreen() {
    // placeholder
    display.ClearDrawSurface();
    return display.Flip();
}

void CGame::ScreenMainMenu() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenConnecting() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenConnectionLost() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenMessage() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenWaitingResponse() {
    // placeholder
    PresentBlankFrame();
}

void CGame::ScreenQuit() {
    // placeholder: the farewell frames come with the screens; the window goes at once.
    DestroyMainWindow();
}
