// The game-mode machine: SetGameMode, the per-frame dispatch by mode, and the request to
// leave the world.
#include <array>
#include <cstring>

#include "core/game.h"
#include "core/game_modes.h"

namespace {

using ScreenFunction = void (CGame::*)();
// Table index of a mode: MODE_TERMINATED (-2) is row 0.
constexpr int kModeBase = 2;
constexpr int kModeRows = MODE_SELECT_SERVER + kModeBase + 1;

}  // namespace

void CGame::SetGameMode(int8_t mode) {
    gameMode = mode;
    screenFrame = 0;
    modeStartTime = frameTime;
    if (mode == MODE_SELECT_SERVER) {
        std::memset(worldName, 0, sizeof(worldName));
        std::strcpy(worldName, "RUV");
        gameMode = MODE_LOGIN;
    }
}

void CGame::RunFrame() {
    // The screen of each game mode. Null: the mode runs no screen (the world data being
    // awaited, and the values no mode uses).
    static constexpr std::array<ScreenFunction, kModeRows> kModeScreens = [] {
        std::array<ScreenFunction, kModeRows> table{};
        table[MODE_QUIT + kModeBase] = &CGame::ScreenQuit;
        table[MODE_MAIN_MENU + kModeBase] = &CGame::ScreenMainMenu;
        table[MODE_CONNECTING + kModeBase] = &CGame::ScreenConnecting;
        table[MODE_LOADING + kModeBase] = &CGame::ScreenLoadingFrame;
        table[MODE_IN_WORLD + kModeBase] = &CGame::ScreenInWorld;
        table[MODE_CONNECTION_LOST + kModeBase] = &CGame::ScreenConnectionLost;
        table[MODE_MESSAGE + kModeBase] = &CGame::ScreenMessage;
        table[MODE_CREATE_ACCOUNT + kModeBase] = &CGame::ScreenCreateAccount;
        table[MODE_LOGIN + kModeBase] = &CGame::ScreenLogin;
        table[MODE_CHARACTER_IN_USE + kModeBase] = &CGame::ScreenCharacterInUse;
        table[MODE_SELECT_CHARACTER + kModeBase] = &CGame::ScreenSelectCharacter;
        table[MODE_CREATE_CHARACTER + kModeBase] = &CGame::ScreenCreateCharacter;
        table[MODE_WAITING_RESPONSE + kModeBase] = &CGame::ScreenWaitingResponse;
        table[MODE_DELETE_CHARACTER + kModeBase] = &CGame::ScreenDeleteCharacter;
        table[MODE_LOGIN_RESULT + kModeBase] = &CGame::ScreenLoginResult;
        table[MODE_CHANGE_PASSWORD + kModeBase] = &CGame::ScreenChangePassword;
        table[MODE_VERSION_MISMATCH + kModeBase] = &CGame::ScreenVersionMismatch;
        table[MODE_SELECT_SERVER + kModeBase] = &CGame::ScreenSelectServer;
        return table;
    }();

    frameTime = host.clock().NowMs();
    const int row = gameMode + kModeBase;
    if (row < 0 || row >= kModeRows) return;
    const ScreenFunction screen = kModeScreens[static_cast<size_t>(row)];
    if (screen != nullptr) (this->*screen)();
}

void CGame::ScreenLoadingFrame() {
    ScreenLoading(true);
}

void CGame::OnLeaveWorldRequest() {
    if (gameMode != MODE_IN_WORLD) return;
    gameSocket.reset();
    escapePressed = 0;
    PlaySoundEffect('E', 14, 5, 0);
    if (soundAvailable != 0) {
        constexpr size_t kRainSound = 38;
        if (soundsE[kRainSound] != nullptr) soundsE[kRainSound]->Stop(0);
        if (musicOn == 1 && music != nullptr) music->Stop(0);
    }
    SetGameMode(MODE_QUIT);
}

void CGame::DestroyMainWindow() {
    // The window procedure destroys the window when it takes this message; the message loop
    // takes no frame before it, so nothing runs on a game that is shutting down.
    host.events().Post(platform::kMsgDestroy);
}
