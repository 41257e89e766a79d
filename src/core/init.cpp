// CGame::Init: the initialisation once the window exists.
#include <cstring>

#include "core/game.h"

int CGame::Init(const char* commandLine) {
    // placeholder: the command-line tokens, the data file checks and readers, the first
    // sprites, the map data and the colour tables come with their subsystems.
    (void)commandLine;
    commandReady = 1;
    modeStartTime = frameTime;
    // Without an output device the game runs silent; that is no failure.
    const int hasSound = sound.Init(&host) ? 1 : 0;
    soundAvailable = hasSound;
    soundOn = hasSound;
    musicOn = hasSound;
    if (!display.Init(screenSize800Requested, screenSize640Requested, screenSize1024Requested)) {
        host.ShowMessageBox("ERROR", "This program requires DirectX7.0a!");
        return 0;
    }
    if (!input.Init()) {
        host.ShowMessageBox("ERROR", "This program requires DirectX7.0a!");
        return 0;
    }
    // The bottom panel always sits in the last stacking slot, so it is drawn after every
    // other dialog and hit before them.
    dialogOrder[kIconBarSlot] = DLG_ICON_BAR;
    soundVolume = 100;
    musicVolume = 100;
    std::memset(worldName, 0, sizeof(worldName));
    return 1;
}
