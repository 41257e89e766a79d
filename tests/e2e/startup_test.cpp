// The client started headless on the generated sample tree: every loader step behind its
// progress picture, then the main menu with its art, and where its keys and clicks lead.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/app.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/sprite_numbering.h"
#include "media/screen_mode.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "support/sample_tree.h"

namespace {

uint16_t Rgb565(int r, int g, int b) {
    return static_cast<uint16_t>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
}

const uint16_t kBarRed = Rgb565(158, 18, 18);
// Colours of the sample art: the backgrounds' night blue, the highlighted and plain menu
// buttons, the first cursor frame.
const uint16_t kNavy = Rgb565(20, 30, 70);
const uint16_t kGold = Rgb565(240, 200, 60);
const uint16_t kBrown = Rgb565(152, 123, 54);
const uint16_t kCursorRed = Rgb565(255, 51, 51);

struct SizeCase {
    const char* argument;
    int16_t mode;
    int barY;
    std::array<std::array<int, 2>, 3> buttons;  // where the three menu buttons are drawn
};

const std::array<SizeCase, 3> kSizes = {{
    {"1", SCREEN_MODE_640X480, 430, {{{384, 177}, {384, 215}, {384, 254}}}},
    {"2", SCREEN_MODE_800X600, 550, {{{480, 221}, {481, 268}, {481, 317}}}},
    {"3", SCREEN_MODE_1024X768, 718, {{{615, 284}, {615, 346}, {615, 407}}}},
}};

class StartupTest : public ::testing::Test {
  protected:
    void Boot(const char* sizeArgument = "2") {
        ASSERT_FALSE(test_support::SampleTreePath().empty()) << "sample tree not generated";
        app.reset();  // the previous run's program goes before its platform
        host = test_support::SampleTreePlatform();
        app = std::make_unique<App>(*host);
        ASSERT_TRUE(app->Start({"kestrovia", sizeArgument}));
        host->InjectActivation(true);
        HandleQueued();
    }
    CGame& game() { return *app->game(); }
    void HandleQueued() {
        while (host->events().PendingCount() > 0 && app->RunOnePass()) {
        }
    }
    // Passes until a frame has been presented.
    void NextFrame() {
        const int before = host->PresentCount();
        for (int pass = 0; pass < 20 && host->PresentCount() == before; ++pass) app->RunOnePass();
        ASSERT_GT(host->PresentCount(), before);
    }
    void LoadToMainMenu() {
        for (int pass = 0; pass < 200 && game().gameMode == MODE_LOADING; ++pass) {
            app->RunOnePass();
        }
        ASSERT_EQ(game().gameMode, MODE_MAIN_MENU);
    }
    uint16_t Pixel(int x, int y) const {
        const platform::Surface& frame = host->LastFrame();
        return frame.Pixels()[y * frame.Pitch() + x];
    }
    // The columns of the loading bar that are filled, left to right, read below the text.
    std::vector<int> RedColumns(int barY) const {
        std::vector<int> columns;
        for (int x = 0; x < host->LastFrame().Width(); ++x) {
            if (Pixel(x, barY + 20) == kBarRed) columns.push_back(x);
        }
        return columns;
    }
    // Runs main menu frames until the mode changes.
    int8_t MenuModeAfter(int frames) {
        for (int i = 0; i < frames && game().gameMode == MODE_MAIN_MENU; ++i) NextFrame();
        return game().gameMode;
    }
    void Click(int x, int y) {
        host->InjectMouseMove(x, y);
        NextFrame();
        host->InjectMouseButton(platform::vk::kLButton, true);
        NextFrame();
        host->InjectMouseButton(platform::vk::kLButton, false);
        NextFrame();
    }

    std::unique_ptr<platform::HeadlessPlatform> host;
    std::unique_ptr<App> app;
};

TEST_F(StartupTest, EveryLoaderStepShowsItsPercentageThenTheMainMenuOpens) {
    Boot();
    const int barY = kSizes[1].barY;
    std::vector<int> shown;
    for (int pass = 0; pass < 200 && game().gameMode == MODE_LOADING; ++pass) {
        const int8_t step = game().loadingStep;
        const int before = host->PresentCount();
        app->RunOnePass();
        if (host->PresentCount() == before) continue;
        shown.push_back(step);
        // The bar holds one column per percent, from x = 11.
        const std::vector<int> columns = RedColumns(barY);
        ASSERT_EQ(columns.size(), static_cast<size_t>(step)) << "step " << int{step};
        if (step > 0) {
            EXPECT_EQ(columns.front(), 11);
            EXPECT_EQ(columns.back(), 10 + step);
        }
        // The backgrounds are loaded by the first step: the first picture has none.
        EXPECT_EQ(Pixel(5, 55) == kNavy, step > 0) << "step " << int{step};
    }
    EXPECT_EQ(shown, std::vector<int>(kLoadingSteps.begin(), kLoadingSteps.end()));
    ASSERT_EQ(game().gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game().loadingStep, 100);
    // Scripts wait for the menu's readiness line: it comes with the first menu frame, once.
    EXPECT_TRUE(host->ReadyStates().empty());
    NextFrame();
    NextFrame();
    EXPECT_EQ(host->ReadyStates(), std::vector<std::string>{"main-menu"});

    // What the steps loaded: art of the first step, tiles, bodies, monsters, effects, sounds.
    EXPECT_NE(game().sprites[26031], nullptr);
    EXPECT_NE(game().sprites[26041], nullptr);
    EXPECT_NE(game().tileSprites[0], nullptr);
    EXPECT_NE(game().sprites[500], nullptr);
    EXPECT_NE(game().sprites[17000], nullptr);
    EXPECT_NE(game().sprites[18439], nullptr);
    EXPECT_NE(game().effectSprites[0], nullptr);
    // The sample shield archive holds group 1 only: the slots of group 2 stay empty.
    EXPECT_NE(game().sprites[6500 + 8], nullptr);
    EXPECT_EQ(game().sprites[6500 + 16], nullptr);
}

TEST_F(StartupTest, MainMenuShowsBackgroundButtonsAndCursor) {
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.argument);
        Boot(size.argument);
        EXPECT_EQ(GetScreenMode(), size.mode);
        LoadToMainMenu();
        // The menu's first frame centres the cursor and the pointer with it; the hand moves on
        // from there.
        NextFrame();
        int width = 0;
        int height = 0;
        ASSERT_TRUE(GetScreenModeSize(size.mode, &width, &height));
        ASSERT_FALSE(host->CursorWarps().empty());
        EXPECT_EQ(host->CursorWarps().back(), (platform::CursorPoint{width / 2, height / 2}));
        host->InjectMouseMove(300, 100);
        NextFrame();
        EXPECT_EQ(Pixel(5, 55), kNavy);
        // Button 1 has the focus: its highlighted frame; the others plain.
        EXPECT_EQ(Pixel(size.buttons[0][0] + 2, size.buttons[0][1] + 2), kGold);
        EXPECT_EQ(Pixel(size.buttons[1][0] + 2, size.buttons[1][1] + 2), kBrown);
        EXPECT_EQ(Pixel(size.buttons[2][0] + 2, size.buttons[2][1] + 2), kBrown);
        EXPECT_EQ(Pixel(302, 105), kCursorRed);

        // The pointer over button 3 takes the focus.
        host->InjectMouseMove(size.buttons[2][0] + 10, size.buttons[2][1] + 10);
        NextFrame();
        EXPECT_EQ(game().menuFocus, 3);
        EXPECT_EQ(Pixel(size.buttons[0][0] + 2, size.buttons[0][1] + 2), kBrown);
        EXPECT_EQ(Pixel(size.buttons[2][0] + 2, size.buttons[2][1] + 2), kGold);
    }
}

TEST_F(StartupTest, MenuKeysLeadToTheirModes) {
    struct Row {
        const char* name;
        std::vector<int> moves;  // arrow requests: 1 up, 2 right, 3 down, 4 left
        int focus;
        int8_t mode;
    };
    const Row rows[] = {
        {"enter on the first button", {}, 1, MODE_LOGIN},
        {"down", {3}, 2, MODE_CREATE_ACCOUNT},
        {"up wraps to the last", {1}, 3, MODE_QUIT},
        {"down from the last wraps to the first", {3, 3, 3}, 1, MODE_LOGIN},
        {"right from the last goes to the second", {3, 3, 2}, 2, MODE_CREATE_ACCOUNT},
        {"left does nothing", {4}, 1, MODE_LOGIN},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Boot();
        LoadToMainMenu();
        host->InjectMouseMove(10, 10);
        NextFrame();
        for (const int move : row.moves) {
            game().menuMoveRequest = move;
            NextFrame();
            EXPECT_EQ(game().menuMoveRequest, 0);
        }
        EXPECT_EQ(game().menuFocus, row.focus);
        game().enterPressed = 1;
        EXPECT_EQ(MenuModeAfter(1), row.mode);
        EXPECT_EQ(game().enterPressed, 0);
        if (row.mode == MODE_LOGIN) {
            EXPECT_STREQ(game().worldName, "RUV");
        }
    }
}

TEST_F(StartupTest, MenuClicksLeadToTheirModesAtEverySize) {
    const int8_t targets[] = {MODE_LOGIN, MODE_CREATE_ACCOUNT, MODE_QUIT};
    for (const SizeCase& size : kSizes) {
        for (int button = 0; button < 3; ++button) {
            SCOPED_TRACE(std::string(size.argument) + " button " + std::to_string(button + 1));
            Boot(size.argument);
            LoadToMainMenu();
            NextFrame();  // the first frame centres the cursor
            const int x = size.buttons[static_cast<size_t>(button)][0] + 20;
            const int y = size.buttons[static_cast<size_t>(button)][1] + 10;
            host->InjectMouseMove(x, y);
            NextFrame();
            host->InjectMouseButton(platform::vk::kLButton, true);
            NextFrame();
            EXPECT_EQ(game().gameMode, MODE_MAIN_MENU);  // a press alone does nothing
            host->InjectMouseButton(platform::vk::kLButton, false);
            NextFrame();
            EXPECT_EQ(game().gameMode, targets[button]);
        }
    }
}

TEST_F(StartupTest, QuitFromTheMenuEndsTheProgramAfterItsFarewellFrames) {
    Boot();
    LoadToMainMenu();
    NextFrame();
    game().menuMoveRequest = 1;  // to the last button
    NextFrame();
    game().enterPressed = 1;
    const int before = host->PresentCount();
    for (int pass = 0; pass < 20 && game().gameMode == MODE_MAIN_MENU; ++pass) app->RunOnePass();
    ASSERT_EQ(game().gameMode, MODE_QUIT);
    EXPECT_EQ(host->PresentCount(), before);  // the frame that leaves is not shown
    for (int pass = 0; pass < 1000 && app->RunOnePass(); ++pass) {
    }
    EXPECT_FALSE(app->Running());
    EXPECT_EQ(app->ExitStatus(), 0);
    // The picture stays for 99 frames; the hundredth call ends the program.
    EXPECT_EQ(host->PresentCount() - before, 99);
}

}  // namespace
