// The program's spine: start-up, the message loop, the window procedure and shutdown.
#include "core/app.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <new>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/loader.h"
#include "core/window_messages.h"
#include "data/config_readers.h"
#include "media/color_tables.h"
#include "media/screen_mode.h"
#include "platform/event_queue.h"
#include "platform/input.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/random.h"

CGame* theGame = nullptr;

namespace {

// The window's caption.
constexpr char kWindowTitle[] = "KSSolvaine";
// The logout countdown that a close request starts in the world, seconds.
constexpr uint8_t kLogoutSeconds = 11;
constexpr uint8_t kCountdownStopped = 255;

// The command line without the program, as one text.
std::string JoinArguments(const std::vector<std::string>& args) {
    std::string line;
    for (size_t i = 1; i < args.size(); ++i) {
        if (i > 1) line += ' ';
        line += args[i];
    }
    return line;
}

}  // namespace

void ParseCommandLine(const std::vector<std::string>& args, CGame& game) {
    if (args.size() < 2) return;
    const std::string& size = args[1];
    game.screenSize640Requested = size == "1" ? 1 : 0;
    game.screenSize1024Requested = size == "3" ? 1 : 0;
    game.screenSize800Requested = size != "1" && size != "3" ? 1 : 0;
}

void SetWindowsKeyHook(platform::Input& input, uint8_t install) {
    input.HoldSystemKeys(install != 0);
}

App::App(platform::Platform& host) : host_(host) {}

App::~App() {
    Finish();
}

bool App::Start(const std::vector<std::string>& args) {
    host_.random().Seed(static_cast<uint32_t>(std::time(nullptr)));

    game_.reset(new (std::nothrow) CGame(host_));
    if (game_ == nullptr) {
        Report("there is not enough memory for the game object");
        failed_ = true;
        exitStatus_ = 1;
        return false;
    }
    theGame = game_.get();
    // SIGTERM and SIGINT become a request to leave, handled like a close of the window.
    host_.events().WatchTerminationSignals();

    if (!CreateMainWindow()) {
        Report("the main window could not be created");
        failed_ = true;
        exitStatus_ = 1;
        return false;
    }
    ParseCommandLine(args, *game_);
    InitApplication(JoinArguments(args));
    running_ = true;
    return true;
}

bool App::RunOnePass() {
    if (!running_) return false;
    platform::EventQueue& events = host_.events();
    platform::Message message;
    if (events.Poll(message)) {
        if (message.id == platform::kMsgQuit) {
            running_ = false;
            exitStatus_ = failed_ ? 1 : static_cast<int>(message.wParam);
            return false;
        }
        DispatchGuarded(message);
        return true;
    }

    CGame& game = *game_;
    // A frame that throws (an allocation that failed) ends the program; what it left half
    // done is not worth a further frame.
    try {
        if (game.appActive != 0) {
            game.RunFrame();
            // A frame that has nothing to draw next lets the program sleep until something
            // can change, instead of spinning through empty passes.
            if (game.frameMayRest != 0) events.WaitUntil(game.frameRestUntil);
        } else if (game.gameMode == MODE_LOADING) {
            ScreenLoading(game, false);
        } else {
            events.Wait();
        }
    } catch (const std::exception& error) {
        Report(std::string("a frame failed: ") + error.what());
        failed_ = true;
        running_ = false;
        exitStatus_ = 1;
        return false;
    }
    return true;
}

int App::Run(const std::vector<std::string>& args) {
    if (Start(args)) {
        while (RunOnePass()) {
        }
    }
    Finish();
    return exitStatus_;
}

void App::Finish() {
    if (game_ != nullptr && !windowDestroyed_) {
        if (initialised_) {
            DestroyWindow();
        } else {
            // A start that failed ends without the shutdown: the game object only read the
            // stored shortcuts, and writing back what it read would lose the values after a
            // missing one.
            windowDestroyed_ = true;
            host_.display().DestroyMainWindow();
        }
    }
    running_ = false;
    game_.reset();
    theGame = nullptr;
}

bool App::CreateMainWindow() {
    // The display has not read the size request yet, so this is its initial mode; the
    // display's initialisation sizes the window for the mode it picks.
    int width = 0;
    int height = 0;
    if (!GetScreenModeSize(GetScreenMode(), &width, &height)) return false;
    return host_.display().CreateMainWindow(kWindowTitle, width, height);
}

void App::InitApplication(const std::string& commandLine) {
    CGame& game = *game_;
    // The initialisation has shown its own message box when it fails.
    if (game.Init(commandLine.c_str()) == 0) {
        QuitWithFailure();
        return;
    }
    initialised_ = true;
    frameTimerId_ = host_.events().SetTimer(kMsgTimerTick, kTimerTickMs);
    BuildColorTables();
    if (game.windowsKeyAllowed == 0) SetWindowsKeyHook(host_.input(), 1);
    game.InitDialogLayout();
}

void App::DispatchGuarded(const platform::Message& message) {
    // A message whose handling throws is dropped; the program goes on.
    try {
        WindowProc(message);
    } catch (const std::exception& error) {
        Report("message " + std::to_string(message.id) + " failed: " + error.what());
    }
}

void App::WindowProc(const platform::Message& message) {
    // Once the window is gone nothing reaches the game: a late socket event or tick would
    // find its objects released.
    if (windowDestroyed_ || game_ == nullptr) return;
    CGame& game = *game_;
    if (game.HandleTextInputMessage(message)) return;

    switch (message.id) {
        case platform::kMsgDestroy:
            DestroyWindow();
            break;
        case platform::kMsgClose:
            OnClose();
            break;
        case platform::kMsgActivateApp:
            OnActivateApp(message.wParam != 0);
            break;
        case platform::kMsgKeyDown:
            game.HandleKeyDown(message.wParam);
            break;
        case platform::kMsgKeyUp:
            game.HandleKeyUp(message.wParam);
            break;
        case platform::kMsgSysKeyDown:
            game.HandleSysKeyDown(message.wParam);
            break;
        case platform::kMsgSysKeyUp:
            game.HandleSysKeyUp(message.wParam);
            break;
        case platform::kMsgSysCommand:
            // The screen saver and monitor power-down are swallowed; no other system command
            // has a meaning here.
            break;
        case platform::kMsgTerminateRequest:
            OnTerminateRequest();
            break;
        case kMsgTimerTick:
            game.OnTimerTick();
            break;
        case kMsgGameSocket:
            game.OnGameSocketEvent(message.wParam, message.lParam);
            break;
        case kMsgLoginSocket:
            game.OnLoginSocketEvent(message.wParam, message.lParam);
            break;
        default:
            // kMsgLeaveWorld among them: leaving the world is asked for only by a
            // termination signal, never by a message someone posted.
            break;
    }
}

void App::OnClose() {
    CGame& game = *game_;
    switch (game.gameMode) {
        case MODE_IN_WORLD:
            // A logout the server started runs its course; a running one is left alone.
            if (game.forcedLogout != 0) return;
            if (game.logoutCountdown == kCountdownStopped ||
                game.logoutCountdown > kLogoutSeconds) {
                game.logoutCountdown = kLogoutSeconds;
            }
            return;
        case MODE_LOADING:
            DestroyWindow();
            return;
        case MODE_MAIN_MENU:
            game.SetGameMode(MODE_QUIT);
            return;
        default:
            return;
    }
}

void App::OnActivateApp(bool active) {
    CGame& game = *game_;
    if (!active) {
        game.appActive = 0;
        game.input.SetAcquire(0);
        return;
    }
    game.appActive = 1;
    game.input.SetAcquire(1);
    game.ctrlDown = 0;
    game.ctrlChordLetters = 0;
    // The platform keeps its display across activations: no re-creation is needed here.
    if (CheckTreesArchive(host_.files()) == 0) {
        host_.ShowMessageBox(kTreesArchiveFailure.caption, kTreesArchiveFailure.text);
        QuitWithFailure();
    }
}

void App::OnTerminateRequest() {
    CGame& game = *game_;
    if (game.gameMode == MODE_IN_WORLD) {
        game.OnLeaveWorldRequest();
    } else {
        DestroyWindow();
    }
}

void App::DestroyWindow() {
    if (windowDestroyed_) return;
    windowDestroyed_ = true;
    OnWindowDestroy();
    host_.display().DestroyMainWindow();
}

void App::OnWindowDestroy() {
    CGame& game = *game_;
    game.appActive = 0;
    StopFrameTimer();
    game.Shutdown();
    SetWindowsKeyHook(host_.input(), 0);
    // Socket events already queued name connections that no longer exist.
    host_.events().DropIf([](const platform::Message& message) {
        return message.id == kMsgGameSocket || message.id == kMsgLoginSocket;
    });
    host_.events().PostQuit(0);
}

void App::StopFrameTimer() {
    if (frameTimerId_ == 0) return;
    host_.events().KillTimer(frameTimerId_);
    frameTimerId_ = 0;
}

void App::QuitWithFailure() {
    failed_ = true;
    host_.events().PostQuit(1);
}

void App::Report(const std::string& reason) const {
    std::fprintf(stderr, "kestrovia: %s\n", reason.c_str());
}
