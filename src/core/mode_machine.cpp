// The game-mode machine: SetGameMode, the per-frame dispatch by mode, and the request to
// leave the world.
#include <array>
#include <cstring>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/loader.h"
#include "core/window_messages.h"
#include "core/world_frame.h"
#include "net/net.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/event_queue.h"
#include "platform/platform.h"
#include "screens/screens.h"

namespace {

using ScreenFunction = void (*)(CGame& game);
// Table index of a mode: MODE_TERMINATED (-2) is row 0.
constexpr int kModeBase = 2;
constexpr int kModeRows = MODE_SELECT_SERVER + kModeBase + 1;

// The loader as a frame: with its progress screen.
void ScreenLoadingFrame(CGame& game) {
    ScreenLoading(game, true);
}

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
        table[MODE_QUIT + kModeBase] = &screens::ScreenQuit;
        table[MODE_MAIN_MENU + kModeBase] = &screens::ScreenMainMenu;
        table[MODE_CONNECTING + kModeBase] = &screens::ScreenConnecting;
        table[MODE_LOADING + kModeBase] = &ScreenLoadingFrame;
        table[MODE_IN_WORLD + kModeBase] = &ScreenInWorld;
        table[MODE_CONNECTION_LOST + kModeBase] = &screens::ScreenConnectionLost;
        table[MODE_MESSAGE + kModeBase] = &screens::ScreenMessage;
        table[MODE_CREATE_ACCOUNT + kModeBase] = &screens::ScreenCreateAccount;
        table[MODE_LOGIN + kModeBase] = &screens::ScreenLogin;
        table[MODE_CHARACTER_IN_USE + kModeBase] = &screens::ScreenCharacterInUse;
        table[MODE_SELECT_CHARACTER + kModeBase] = &screens::ScreenSelectCharacter;
        table[MODE_CREATE_CHARACTER + kModeBase] = &screens::ScreenCreateCharacter;
        table[MODE_WAITING_RESPONSE + kModeBase] = &screens::ScreenWaitingResponse;
        table[MODE_DELETE_CHARACTER + kModeBase] = &screens::ScreenDeleteCharacter;
        table[MODE_LOGIN_RESULT + kModeBase] = &screens::ScreenLoginResult;
        table[MODE_CHANGE_PASSWORD + kModeBase] = &screens::ScreenChangePassword;
        table[MODE_VERSION_MISMATCH + kModeBase] = &screens::ScreenVersionMismatch;
        table[MODE_SELECT_SERVER + kModeBase] = &screens::ScreenSelectServer;
        return table;
    }();

    frameTime = host.clock().NowMs();
    frameMayRest = 0;
    EndKeyChords();
    const int row = gameMode + kModeBase;
    const ScreenFunction screen =
        row >= 0 && row < kModeRows ? kModeScreens[static_cast<size_t>(row)] : nullptr;
    if (screen != nullptr) {
        screen(*this);
        return;
    }
    // A mode without a screen (the world data awaited) has nothing to do before a message
    // comes: a socket event or at the latest the next tick. The loop rests until then.
    frameMayRest = 1;
    frameRestUntil = frameTime + kTimerTickMs;
}

void CGame::OnLeaveWorldRequest() {
    if (gameMode != MODE_IN_WORLD) return;
    CloseGameConnection(*this);
    escapePressed = 0;
    PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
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
