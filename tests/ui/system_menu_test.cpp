// The system menu: the logout toggle and its message, the way into the control panel, the
// restart of a dead player up to the restart message, the lock while the server forces a
// logout, the button frames, and the menu drawn on the sample art.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/frame_fixture.h"
#include "kit/kit.h"
#include "media/pixel_format.h"
#include "net/message_ids.h"
#include "platform/headless_host.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/sample_game.h"
#include "ui/system_dialogs.h"

namespace {

using dialog_test::DialogFixture;
using test_support::Hex;
using test_support::SpriteDrawLog;

// Points of the menu, from its corner.
struct Point {
    int x;
    int y;
};
// Each point must stay inside its button: the logout button covers x 30 to 104 and the restart
// button x 154 to 228, both at y 75 to 95. kNowhere lies off both, for frames drawn without the
// mouse over a button.
constexpr Point kControlPanel = {60, 50};
constexpr Point kLogout = {60, 85};
constexpr Point kRestart = {190, 85};
constexpr Point kNowhere = {150, 20};

// GoogleTest builds a new fixture for each test, so countdowns and open dialogs do not carry over
// between tests. The loops over cases inside one test have to reset what they change themselves.
class SystemMenuTest : public ::testing::Test {
  protected:
    SystemMenuTest() {
        game.playerX = 100;
        game.playerY = 200;
        // 255 means that no logout is counting down; any test that wants a running count sets a
        // lower value.
        game.logoutCountdown = 255;
        // The fixed clock makes the time in messages predictable: 0x12345 is written low byte
        // first as 45230100. The player's place appears the same way, 100 as 6400 and 200 as c800.
        f.host().fakeClock().Set(0x12345);
        game.OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, nullptr);
    }

    const CDialogBox& Box() { return game.dialogs[DLG_SYSTEM_MENU]; }
    void Click(Point p) { DispatchDialogClick(game, Box().x + p.x, Box().y + p.y); }

    DialogFixture f;
    // A reference into f, so f has to stay declared above it: members are initialised in the order
    // of their declaration.
    CGame& game = f.game();
};

TEST_F(SystemMenuTest, LogoutStartsTheCountdownAndASecondClickStopsIt) {
    Click(kLogout);
    EXPECT_EQ(game.logoutCountdown, 11);
    EXPECT_EQ(game.dialogOpen[DLG_SYSTEM_MENU], 1);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_TRUE(f.Notices().empty());
    // Reading the click count also clears it, which is why the second click below is expected to
    // give 1 again and not 2.
    EXPECT_EQ(f.Clicks(), 1);

    // Further down the countdown still runs: the same button stops it.
    game.logoutCountdown = 4;
    Click(kLogout);
    EXPECT_EQ(game.logoutCountdown, 255);
    EXPECT_EQ(game.dialogOpen[DLG_SYSTEM_MENU], 0);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Logout count stopped."});
    EXPECT_EQ(f.Clicks(), 1);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    // An assertion that ends the test, because the lines after it index the first message and an
    // empty list has none.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_LOGOUT_CANCEL");
    // The common layout without values: position, direction 0, three zero values, the time.
    EXPECT_EQ(sent[0].body, Hex("07ad0000 0000 6400 c800 00 0000 0000 0000 45230100"));
}

TEST_F(SystemMenuTest, TheControlPanelOpensTheSideMenuWithItsRequests) {
    Click(kControlPanel);
    std::vector<std::string> sent;
    // Name and body are joined into one string, so a single comparison checks the number of
    // messages, their order and their bytes.
    for (const test_support::DecodedMessage& m : f.Sent()) sent.push_back(m.name + " " + m.body);
    // Both in the common layout without values, the status request first.
    EXPECT_EQ(
        sent,
        (std::vector<std::string>{
            "MSG_STATUS_REQUEST " + Hex("20ac0000 0000 6400 c800 00 0000 0000 0000 45230100"),
            "MSG_TOP_LISTS_REQUEST " + Hex("00ad0000 0000 6400 c800 00 0000 0000 0000 45230100"),
        }));
    EXPECT_EQ(game.dialogOpen[DLG_SIDE_MENU], 1);
    EXPECT_EQ(game.dialogOpen[DLG_SYSTEM_MENU], 0);
    EXPECT_EQ(game.logoutCountdown, 255);
    EXPECT_EQ(f.Clicks(), 1);
}

TEST_F(SystemMenuTest, RestartOnlyForADeadPlayerWithoutARestartRunning) {
    // A restart countdown of -1 means none is running. Health of zero and below both count as
    // dead, so a start needs hp <= 0 together with -1.
    struct Case {
        const char* name;
        int hp;
        int restartBefore;
        bool starts;
    };
    const Case cases[] = {
        {"alive", 1, -1, false},
        {"dead", 0, -1, true},
        {"below zero", -20, -1, true},
        {"restart running", 0, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A restart that starts closes the menu, so it is opened again for each case.
        game.OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, nullptr);
        game.hp = c.hp;
        game.restartCountdown = c.restartBefore;
        // Zero differs from the clock's 0x12345, so the check below can tell a stamped time from
        // an untouched one.
        game.restartCountdownTime = 0;
        // Drops any clicks counted so far, leaving only the one made on the next line for the
        // check at the end.
        f.Clicks();
        Click(kRestart);
        EXPECT_EQ(game.restartCountdown, c.starts ? 5 : c.restartBefore);
        EXPECT_EQ(game.restartCountdownTime, c.starts ? 0x12345u : 0u);
        EXPECT_EQ(game.dialogOpen[DLG_SYSTEM_MENU], c.starts ? 0 : 1);
        EXPECT_EQ(f.Notices(), c.starts ? std::vector<std::string>{"Restarting game....5"}
                                        : std::vector<std::string>{});
        EXPECT_EQ(f.Clicks(), c.starts ? 1 : 0);
        EXPECT_TRUE(f.Sent().empty());
    }
}

TEST_F(SystemMenuTest, NothingActsWhileTheServerForcesTheLogout) {
    game.forcedLogout = 1;
    // A running count and a dead player are set so that the logout and restart buttons would both
    // act if the lock did not hold.
    game.logoutCountdown = 5;
    game.hp = 0;
    for (const Point p : {kControlPanel, kLogout, kRestart}) Click(p);
    EXPECT_EQ(game.logoutCountdown, 5);
    EXPECT_EQ(game.restartCountdown, -1);
    EXPECT_EQ(game.dialogOpen[DLG_SYSTEM_MENU], 1);
    EXPECT_EQ(game.dialogOpen[DLG_SIDE_MENU], 0);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(f.Clicks(), 0);
}

TEST_F(SystemMenuTest, ButtonFramesFollowTheCountdownTheMouseAndDeath) {
    game.display.Init(true, false, false);
    game.sprites[71] = test_support::RecordedSprite("interface", game.display);
    struct Case {
        const char* name;
        bool countdown;
        bool dead;
        Point mouse;
        std::vector<int> frames;  // logout, then restart when drawn
    };
    // The mouse over a button adds one to its frame: logout goes from 8 to 9 when idle and from 6
    // to 7 when counting, restart from 36 to 37. A living player gets no restart frame even with
    // the mouse on its place.
    const Case cases[] = {
        {"idle", false, false, kNowhere, {8}},
        {"over logout", false, false, kLogout, {9}},
        {"counting", true, false, kNowhere, {6}},
        {"counting, over logout", true, false, kLogout, {7}},
        {"dead", false, true, kNowhere, {8, 36}},
        {"dead, over restart", false, true, kRestart, {8, 37}},
        {"alive, over restart", false, false, kRestart, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.logoutCountdown = c.countdown ? 9 : 255;
        game.hp = c.dead ? 0 : 30;
        SpriteDrawLog log;
        DlgSystemMenuDraw(game, Box().x + c.mouse.x, Box().y + c.mouse.y);
        std::vector<int> frames;
        for (const SpriteDrawLog::Draw& draw : log.draws) {
            if (draw.sprite != game.sprites[71].get()) continue;
            frames.push_back(draw.frame);
            EXPECT_EQ(draw.y, Box().y + 75);
            // The frame was pushed just above, so a size of 1 means the first draw, the logout
            // button at 30; a later one is restart at 154.
            EXPECT_EQ(draw.x, Box().x + (frames.size() == 1 ? 30 : 154));
        }
        EXPECT_EQ(frames, c.frames);
    }
}

// The restart that a click starts runs its course in the world's frames.
class SystemMenuRestartTest : public frame_test::FrameFixture {};

TEST_F(SystemMenuRestartTest, FiveSecondsAfterTheClickTheRestartIsSent) {
    game->hp = 0;
    game->OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, nullptr);
    const CDialogBox& box = game->dialogs[DLG_SYSTEM_MENU];
    DlgSystemMenuClick(*game, box.x + kRestart.x, box.y + kRestart.y);
    ASSERT_EQ(game->restartCountdown, 5);
    std::vector<uint32_t> ids;
    // Each round lasts 1010 ms. In round 1 the count is still 5 after 990 ms, and the next 20 ms
    // carry it past the second to 4. Round 5 begins at 1, and its last 20 ms send the restart and
    // set -1.
    for (int second = 1; second <= 5; ++second) {
        Frame(990);
        EXPECT_EQ(game->restartCountdown, 6 - second) << "a step needs more than a second";
        Frame(20);
        // Collected in every round, so a restart sent too early or twice would also fail the
        // comparison below.
        for (const uint32_t id : SentIds()) ids.push_back(id);
    }
    EXPECT_EQ(ids, std::vector<uint32_t>{MSG_RESTART});
    EXPECT_EQ(game->restartCountdown, -1);
}

TEST(SystemMenuOnSampleArt, DarkBoxOutlineTitleTimeAndButtons) {
    dialog_test::SampleGame sample("2");
    CGame& game = sample.game();
    sample.host().fakeClock().SetLocal({2026, 12, 15, 8, 5, 9});
    game.hp = 30;
    game.logoutCountdown = 255;
    game.OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, nullptr);
    const CDialogBox& box = game.dialogs[DLG_SYSTEM_MENU];
    const int x = box.x;
    const int y = box.y;
    // The pixel checks read as far as x + 269 and y + 103, here 779 and 533, which is inside the
    // 800 by 600 area filled with grey.
    ASSERT_EQ(x, 510);
    ASSERT_EQ(y, 430);
    // On a light grey ground, so that the quarter brightness shows.
    const uint16_t grey = sample.Colour(200, 200, 200);
    // The box darkens what is already there, so the ground is refilled before every draw; a second
    // draw over the first would darken it again. Rows are stepped by the pitch, which need not
    // equal the width.
    const auto drawOnGrey = [&] {
        for (int py = 0; py < 600; ++py) {
            for (int px = 0; px < 800; ++px) {
                game.display.drawPixels[py * game.display.pitch + px] = grey;
            }
        }
        DlgSystemMenuDraw(game, 0, 0);
    };
    // Both ends are included: 30 to 104 is 75 columns and 75 to 95 is 21 rows, the 1575 pixels of
    // kButtonArea.
    const auto countIn = [&](int left, int top, int right, int bottom, uint16_t colour) {
        int count = 0;
        for (int py = y + top; py <= y + bottom; ++py) {
            for (int px = x + left; px <= x + right; ++px) count += sample.Pixel(px, py) == colour;
        }
        return count;
    };
    drawOnGrey();

    // 200 is 25 of 31 in red and blue, 50 of 63 in green: halved twice, 6, 12 and 6.
    const uint16_t quarter = static_cast<uint16_t>(6 << 11 | 12 << 5 | 6);
    EXPECT_EQ(sample.Pixel(x + 260, y + 95), quarter);
    EXPECT_EQ(sample.Pixel(x - 1, y + 50), grey) << "nothing left of the box";
    const uint16_t frameColour = sample.Colour(73, 58, 42);
    EXPECT_EQ(sample.Pixel(x + 100, y), frameColour);
    EXPECT_EQ(sample.Pixel(x + 100, y + 23), frameColour) << "the title separator";
    EXPECT_EQ(sample.Pixel(x + 269, y + 103), frameColour);

    const uint16_t white = sample.Colour(255, 255, 255);
    EXPECT_GT(countIn(20, 3, 250, 22, white), 100) << "the title";
    EXPECT_GT(countIn(200, 35, 250, 50, white), 20) << "the time";
    EXPECT_GT(countIn(174, 55, 198, 70, white), 10) << "the date's label";
    EXPECT_GT(countIn(19, 45, 135, 60, white), 20) << "the control panel, not under the mouse";
    // The logout button's art covers part of its place; a living player's restart place stays
    // dark until the player dies.
    constexpr int kButtonArea = 75 * 21;
    // More than 50 of the 1575 pixels must have been painted over, leaving fewer than 1525 dark.
    EXPECT_LT(countIn(30, 75, 104, 95, quarter), kButtonArea - 50);
    EXPECT_EQ(countIn(154, 75, 228, 95, quarter), kButtonArea);
    game.hp = 0;
    // Only the health changed since the first draw, so any difference in the restart place comes
    // from the player's death.
    drawOnGrey();
    EXPECT_LT(countIn(154, 75, 228, 95, quarter), kButtonArea - 50);
}

}  // namespace
