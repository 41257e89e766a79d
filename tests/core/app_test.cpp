// The program's spine driven one loop pass at a time on the headless platform: the command
// line, ticks and frames, activation, close requests by mode, termination signals, the data
// check on activation and the shutdown.
#include "core/app.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "media/screen_mode.h"
#include "net/xsocket.h"
#include "platform/event_queue.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless_host.h"
#include "platform/key_value_store.h"
#include "support/archive_fixture.h"
#include "support/headless_client.h"

namespace {

using test_support::HeadlessClient;
using test_support::QueuedIds;

// The number stored under "Magic" is one more than selectedMagic: the tests below set 3 and read
// back 4, or set 7 and read back 8.
const std::string kShortcutKey = "Software\\Orvantique\\Kestrovia\\Settings";

// Holds one client with its host and an App that is built but not started, so that a test can
// still queue a message before the program begins, as the last test does with its close. The tests
// here call Start first, except where Run does the starting itself.
class AppTest : public ::testing::Test {
  protected:
    explicit AppTest(bool withTreesArchive = true)
        : client_(std::make_unique<HeadlessClient>(withTreesArchive)),
          host(client_->host()),
          app(std::make_unique<App>(host)) {}

    void Start(const std::vector<std::string>& args = {"kestrovia"}) {
        // ASSERT_TRUE leaves only this helper, not the calling test: after a failed start the
        // failure is recorded and the test body still runs on.
        ASSERT_TRUE(app->Start(args));
    }
    // Valid between Start and Finish only: after Finish app->game() is null, and this would
    // dereference it.
    CGame& game() { return *app->game(); }
    platform::EventQueue& events() { return host.events(); }

    // One pass per queued message, until the queue is empty or the loop ends.
    void HandleQueued() {
        // The queue is checked before each pass because a pass over an empty queue does something
        // else: it can draw a frame when the app is active, or wait and move the clock when it is
        // not. Handling three messages this way therefore takes three passes and no frame.
        while (events().PendingCount() > 0 && app->RunOnePass()) {
        }
    }
    // The loader's passes, until the main menu.
    void LoadToMainMenu() {
        // The loader has 27 steps, so 100 passes leave room; the bound turns a loader that is
        // stuck into a failed check instead of an endless loop.
        for (int pass = 0; pass < 100 && game().gameMode == MODE_LOADING; ++pass) {
            app->RunOnePass();
        }
        ASSERT_EQ(game().gameMode, MODE_MAIN_MENU);
    }
    void Activate(bool active) {
        host.InjectActivation(active);
        HandleQueued();
    }
    // Passes until the loop ends; its exit status.
    int RunToEnd() {
        // The bound is generous because the quit screen alone takes 100 frames. Running() is
        // checked afterwards, since a loop that used up its 1000 passes would otherwise look like
        // one that ended.
        for (int pass = 0; pass < 1000 && app->RunOnePass(); ++pass) {
        }
        EXPECT_FALSE(app->Running());
        return app->ExitStatus();
    }

    // The order of these three members matters: host refers into client_ and app is built on host,
    // so they are initialised downwards and destroyed upwards, with the App gone before the
    // platform it uses.
    std::unique_ptr<HeadlessClient> client_;
    platform::HeadlessPlatform& host;
    std::unique_ptr<App> app;
};

TEST(CommandLineTest, ArgumentOnePicksTheScreenSize) {
    struct Row {
        const char* name;
        std::vector<std::string> args;
        uint8_t want640, want800, want1024;
    };
    // Only "1" and "3" move away from 800x600. The "12" row shows that the whole argument counts:
    // a parse that looked at the first character alone would take it for "1" and ask for 640.
    const Row rows[] = {
        {"no argument", {"kestrovia"}, 0, 1, 0},
        {"empty", {"kestrovia", ""}, 0, 1, 0},
        {"1", {"kestrovia", "1"}, 1, 0, 0},
        {"2", {"kestrovia", "2"}, 0, 1, 0},
        {"3", {"kestrovia", "3"}, 0, 0, 1},
        {"7", {"kestrovia", "7"}, 0, 1, 0},
        {"12", {"kestrovia", "12"}, 0, 1, 0},
        {"only argument 1 counts", {"kestrovia", "2", "3"}, 0, 1, 0},
    };
    for (const Row& row : rows) {
        HeadlessClient client;
        const auto owned = std::make_unique<CGame>(client.host());
        CGame& game = *owned;
        // With an argument, whatever was requested before must not survive the parse.
        if (row.args.size() >= 2) {
            game.screenSize640Requested = 1;
            game.screenSize800Requested = 1;
            game.screenSize1024Requested = 1;
        }
        ParseCommandLine(row.args, game);
        EXPECT_EQ(game.screenSize640Requested, row.want640) << row.name;
        EXPECT_EQ(game.screenSize800Requested, row.want800) << row.name;
        EXPECT_EQ(game.screenSize1024Requested, row.want1024) << row.name;
    }
}

TEST(AppStartTest, DisplayTakesTheRequestedSize) {
    struct Row {
        const char* argument;
        int16_t screenMode;
        int width;
    };
    const Row rows[] = {{"1", SCREEN_MODE_640X480, 640},
                        {"2", SCREEN_MODE_800X600, 800},
                        {"3", SCREEN_MODE_1024X768, 1024},
                        {"x", SCREEN_MODE_800X600, 800}};
    for (const Row& row : rows) {
        HeadlessClient client;
        App app(client.host());
        ASSERT_TRUE(app.Start({"kestrovia", row.argument}));
        EXPECT_EQ(GetScreenMode(), row.screenMode) << row.argument;
        EXPECT_EQ(client.host().display().ModeWidth(), row.width) << row.argument;
        EXPECT_EQ(app.game()->display.width, row.width) << row.argument;
        const auto& display = dynamic_cast<platform::HeadlessDisplay&>(client.host().display());
        EXPECT_EQ(display.Title(), "KSSolvaine");
        EXPECT_EQ(theGame, app.game());
        app.Finish();
        EXPECT_EQ(theGame, nullptr);
    }
}

TEST_F(AppTest, InitialisationLeavesTheBottomPanelInTheLastSlotAndStartsTheTick) {
    Start();
    // Slot 99 is filled with dialog 30 while TopmostDialog still answers 0, so code that looks for
    // the topmost dialog must not count this slot.
    EXPECT_EQ(game().dialogOrder[99], 30);
    EXPECT_EQ(game().TopmostDialog(), 0);
    uint32_t deadline = 0;
    ASSERT_TRUE(events().NextDeadline(deadline));
    EXPECT_EQ(deadline, host.fakeClock().NowMs() + kTimerTickMs);
}

TEST_F(AppTest, InactiveLoaderLoadsWithoutDrawingThenTheLoopWaitsForTicks) {
    Start();
    LoadToMainMenu();
    EXPECT_EQ(host.PresentCount(), 0);
    EXPECT_EQ(game().loadingStep, 100);

    // The expected time is added up by hand: an inactive pass with an empty queue jumps straight
    // to the next deadline, so after five ticks the clock must be five periods on, with no drift.
    uint32_t now = host.fakeClock().NowMs();
    for (int tick = 0; tick < 5; ++tick) {
        ASSERT_TRUE(app->RunOnePass());  // waits: the clock jumps to the next tick
        now += kTimerTickMs;
        EXPECT_EQ(host.fakeClock().NowMs(), now);
        EXPECT_EQ(QueuedIds(events()), std::vector<uint32_t>{kMsgTimerTick});
        ASSERT_TRUE(app->RunOnePass());  // handles the tick
        EXPECT_TRUE(QueuedIds(events()).empty());
    }
    EXPECT_EQ(host.PresentCount(), 0);
}

TEST_F(AppTest, FramesRunOnlyWhileActive) {
    Start();
    Activate(true);
    EXPECT_EQ(game().appActive, 1);
    EXPECT_TRUE(host.input().IsAcquired());
    LoadToMainMenu();  // active: every loader step draws its progress frame
    const int loaded = host.PresentCount();
    // One frame per loader step: 25 values from 0 to 96 in fours, then 98 and 100. The pass that
    // handled the activation drew nothing, or the count would be 28.
    EXPECT_EQ(loaded, 27);

    app->RunOnePass();
    EXPECT_EQ(host.PresentCount(), loaded + 1);

    Activate(false);
    EXPECT_EQ(game().appActive, 0);
    EXPECT_FALSE(host.input().IsAcquired());
    const uint32_t before = host.fakeClock().NowMs();
    app->RunOnePass();
    EXPECT_EQ(host.PresentCount(), loaded + 1);
    EXPECT_GT(host.fakeClock().NowMs(), before);
}

TEST_F(AppTest, EveryQueuedMessageIsHandledBeforeTheNextFrame) {
    Start();
    Activate(true);
    LoadToMainMenu();
    const int presents = host.PresentCount();
    for (int i = 0; i < 3; ++i) events().Post(platform::kMsgKeyDown, 'A', 0);
    for (int i = 0; i < 3; ++i) {
        app->RunOnePass();
        EXPECT_EQ(host.PresentCount(), presents) << "message " << i;
    }
    EXPECT_EQ(events().PendingCount(), 0u);
    app->RunOnePass();
    EXPECT_EQ(host.PresentCount(), presents + 1);
}

TEST_F(AppTest, ActivationClearsCtrl) {
    Start();
    // A Ctrl key let go while another window has the focus sends no key-up here, so a 1 kept over
    // the activation would leave Ctrl stuck.
    game().ctrlDown = 1;
    Activate(true);
    EXPECT_EQ(game().ctrlDown, 0);
}

TEST_F(AppTest, CloseWhileLoadingShutsDownWithExitZero) {
    Start();
    game().selectedMagic = 3;
    // The close goes in ahead of the two socket events. It frees the sockets, so events still
    // queued for them must be dropped rather than handled afterwards.
    host.InjectClose();
    events().Post(kMsgGameSocket, 7, platform::MakeSocketEvent(platform::kSocketRead, 0));
    events().Post(kMsgLoginSocket, 8, platform::MakeSocketEvent(platform::kSocketClose, 0));
    game().sprites[5] = std::make_unique<CSprite>();
    game().soundsE[3] = std::make_unique<CSoundBuffer>();
    game().gameSocket = std::make_unique<XSocket>();
    game().appActive = 1;

    ASSERT_TRUE(app->RunOnePass());  // the close
    EXPECT_TRUE(app->WindowDestroyed());
    EXPECT_FALSE(host.display().HasMainWindow());
    EXPECT_EQ(game().appActive, 0);
    uint32_t deadline = 0;
    EXPECT_FALSE(events().NextDeadline(deadline));
    EXPECT_EQ(host.store().GetNumber(kShortcutKey, "Magic"), 4u);
    EXPECT_EQ(game().gameMode, MODE_TERMINATED);
    EXPECT_EQ(game().sprites[5], nullptr);
    EXPECT_EQ(game().soundsE[3], nullptr);
    EXPECT_EQ(game().gameSocket, nullptr);
    // The queued socket events are gone; only the quit is left.
    EXPECT_EQ(QueuedIds(events()), std::vector<uint32_t>{platform::kMsgQuit});

    // Nothing reaches the game any more.
    app->WindowProc({platform::kMsgActivateApp, 1, 0});
    // WindowProc is called directly, past the queue, to show that even a message delivered after
    // the close leaves appActive at 0.
    EXPECT_EQ(game().appActive, 0);

    EXPECT_EQ(RunToEnd(), 0);
    app->Finish();
    EXPECT_EQ(app->game(), nullptr);
}

TEST_F(AppTest, CloseInTheMainMenuGoesThroughTheQuitScreen) {
    Start();
    // The app must be active here: the quit screen counts its frames, and frames run only while
    // active.
    Activate(true);
    LoadToMainMenu();
    host.InjectClose();
    HandleQueued();
    EXPECT_EQ(game().gameMode, MODE_QUIT);
    EXPECT_FALSE(app->WindowDestroyed());
    EXPECT_EQ(RunToEnd(), 0);
    EXPECT_TRUE(app->WindowDestroyed());
}

TEST_F(AppTest, CloseInTheWorldStartsTheLogoutCountdown) {
    struct Row {
        const char* name;
        int32_t forcedLogout;
        uint8_t before;
        uint8_t after;
    };
    // A close sets the countdown to 11 only when no forced logout runs and the value is above 11.
    // So 255, the mark for no countdown, and 200 both become 11, while 5 stays: a second close
    // cannot lengthen a countdown.
    const Row rows[] = {
        {"no countdown", 0, 255, 11},
        {"stale value above 11", 0, 200, 11},
        {"running countdown left alone", 0, 5, 5},
        {"countdown at its start", 0, 11, 11},
        {"server-started countdown ignores it", 1, 255, 255},
    };
    Start();
    for (const Row& row : rows) {
        game().SetGameMode(MODE_IN_WORLD);
        game().forcedLogout = row.forcedLogout;
        game().logoutCountdown = row.before;
        host.InjectClose();
        HandleQueued();
        EXPECT_EQ(game().logoutCountdown, row.after) << row.name;
        EXPECT_EQ(game().gameMode, MODE_IN_WORLD) << row.name;
        EXPECT_FALSE(app->WindowDestroyed()) << row.name;
    }
}

TEST_F(AppTest, CloseInOtherModesDoesNothing) {
    Start();
    for (const int8_t mode : {MODE_LOGIN, MODE_SELECT_CHARACTER, MODE_CONNECTING, MODE_QUIT}) {
        game().SetGameMode(mode);
        host.InjectClose();
        HandleQueued();
        EXPECT_EQ(game().gameMode, mode);
        EXPECT_FALSE(app->WindowDestroyed());
    }
}

TEST_F(AppTest, TerminationSignalOutsideTheWorldShutsDownCleanly) {
    Start();
    LoadToMainMenu();
    // Start has installed a handler by now; without one, the default action would end the test
    // process. Unlike a close in the main menu, the signal skips the quit screen.
    std::raise(SIGTERM);
    ASSERT_TRUE(app->RunOnePass());
    EXPECT_TRUE(app->WindowDestroyed());
    EXPECT_EQ(game().gameMode, MODE_TERMINATED);
    EXPECT_EQ(RunToEnd(), 0);
}

TEST_F(AppTest, TerminationSignalInTheWorldLeavesTheWorld) {
    Start();
    game().SetGameMode(MODE_IN_WORLD);
    game().gameSocket = std::make_unique<XSocket>();
    game().escapePressed = 1;
    std::raise(SIGINT);
    ASSERT_TRUE(app->RunOnePass());
    EXPECT_EQ(game().gameMode, MODE_QUIT);
    EXPECT_EQ(game().gameSocket, nullptr);
    EXPECT_EQ(game().escapePressed, 0);
    EXPECT_FALSE(app->WindowDestroyed());
}

TEST_F(AppTest, LeaveWorldMessageIsNotTakenFromTheQueue) {
    Start();
    game().SetGameMode(MODE_IN_WORLD);
    game().gameSocket = std::make_unique<XSocket>();
    // The world and socket are set up as in the signal test above, and HandleQueued uses the
    // message up, so a posted kMsgLeaveWorld has no effect by itself.
    events().Post(kMsgLeaveWorld);
    HandleQueued();
    EXPECT_EQ(game().gameMode, MODE_IN_WORLD);
    EXPECT_NE(game().gameSocket, nullptr);
}

TEST_F(AppTest, LostDisplayRestoresEverySpriteTable) {
    Start();
    Activate(true);
    LoadToMainMenu();
    client_->data().WriteFile(
        "sprites/lost.pak",
        test_support::EncodeArchive(
            {{{{1, 0, 1, 1, 0, 0}}, test_support::EncodeRgbBmp({{{255, 0, 255}, {9, 9, 9}}})}},
            false));
    game().LoadSpriteArchive("lost", 1, 1, false, true);
    game().LoadTileSpriteArchive("lost", 1, 1, false, true);
    for (CSprite* sprite : {game().sprites[1].get(), game().tileSprites[1].get()}) {
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->BuildSurface());
        sprite->surface->SetLost(true);
    }
    host.LoseDisplay();
    app->RunOnePass();
    EXPECT_FALSE(game().sprites[1]->surface->IsLost());
    EXPECT_FALSE(game().tileSprites[1]->surface->IsLost());
}

TEST_F(AppTest, FailedDataCheckOnActivationQuitsWithExitOneAndSavesShortcuts) {
    Start();
    // Start-up found the archive; it goes missing while the program runs.
    ASSERT_TRUE(host.files().Remove("sprites\\trees1.pak"));
    game().selectedMagic = 7;
    host.InjectActivation(true);
    // A single pass instead of Activate shows that the message box comes from the pass that
    // handles the activation.
    ASSERT_TRUE(app->RunOnePass());
    ASSERT_EQ(host.MessageBoxes().size(), 1u);
    EXPECT_EQ(host.MessageBoxes()[0], "ERROR1|File checksum error! Get Update again please!");
    EXPECT_EQ(RunToEnd(), 1);
    app->Finish();
    EXPECT_EQ(host.store().GetNumber(kShortcutKey, "Magic"), 8u);
}

// A start-up that fails leaves the stored shortcuts as they were: the game object only read
// them, and writing back what it read would drop the values after a missing one.
TEST(AppFailedStartTest, AFailedStartLeavesTheStoredShortcutsAlone) {
    HeadlessClient client(false);  // the initialisation fails without the trees archive
    platform::KeyValueStore& store = client.host().store();
    store.SetNumber(kShortcutKey, "Magic", 5);
    store.SetNumber(kShortcutKey, "ShortCut0", 3);
    store.SetNumber(kShortcutKey, "ShortCut2", 7);  // ShortCut1 missing: the reading stops
    App app(client.host());
    EXPECT_EQ(app.Run({"kestrovia"}), 1);
    EXPECT_EQ(client.host().MessageBoxes().size(), 1u);
    EXPECT_EQ(store.GetNumber(kShortcutKey, "Magic"), 5u);
    EXPECT_EQ(store.GetNumber(kShortcutKey, "ShortCut0"), 3u);
    EXPECT_EQ(store.GetNumber(kShortcutKey, "ShortCut1"), std::nullopt);
    EXPECT_EQ(store.GetNumber(kShortcutKey, "ShortCut2"), 7u);
    EXPECT_FALSE(client.host().display().HasMainWindow());
}

// A mode that draws nothing (the world data awaited after the enter request, and the values no
// mode uses) has nothing to do until a message comes: its passes rest like an idle world's.
TEST_F(AppTest, ModesWithoutAScreenRestUntilAMessage) {
    Start();
    LoadToMainMenu();
    Activate(true);
    for (const int8_t mode : {MODE_WAITING_INIT_DATA, int8_t{16}, int8_t{18}, int8_t{19}}) {
        game().SetGameMode(mode);
        // Cleared by hand so that the 1 checked below can come only from this pass.
        game().frameMayRest = 0;
        ASSERT_TRUE(app->RunOnePass());
        EXPECT_EQ(game().frameMayRest, 1) << int{mode};
        // The signed difference stays right when the millisecond clock wraps: with now at
        // 0xFFFFFFFB and the rest ending at 5, it is 10, still ahead.
        EXPECT_GT(static_cast<int32_t>(game().frameRestUntil - host.fakeClock().NowMs()), 0)
            << int{mode};
    }
}

TEST_F(AppTest, RunEndsWithTheExitStatusOfTheLoop) {
    // A close while loading is already queued when the loop starts.
    host.InjectClose();
    // Run starts, loops and finishes by itself, so Start is not called. The loader is still at
    // work when the first pass takes the close, hence the direct shutdown with status 0.
    EXPECT_EQ(app->Run({"kestrovia"}), 0);
    EXPECT_EQ(app->game(), nullptr);
    EXPECT_EQ(theGame, nullptr);
}

}  // namespace
