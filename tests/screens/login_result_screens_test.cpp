// The login result box (where each code returns, its texts, the keys it ignores on its first
// frame), the password change form and the version notice.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "screens/screen_texts.h"
#include "support/screen_driver.h"

namespace {

using test_support::ScreenDriver;

// The code decides first and the request only fills in: 28 and 47 both answer
// MSG_CREATE_CHARACTER, yet one returns to the creation form and the other to the selection.
TEST(LoginResultTest, EachCodeReturnsToItsScreen) {
    struct Row {
        const char* code;
        // The request that was answered; 0 means none, and together with an empty code it leads to
        // the main menu.
        uint32_t pending;
        int8_t mode;
    };
    const Row rows[] = {
        {"05", MSG_CREATE_ACCOUNT, MODE_CREATE_ACCOUNT},
        {"11", MSG_ACCOUNT_LOGIN, MODE_MAIN_MENU},
        {"28", MSG_CREATE_CHARACTER, MODE_CREATE_CHARACTER},
        {"3A", MSG_DELETE_CHARACTER, MODE_SELECT_CHARACTER},
        {"47", MSG_CREATE_CHARACTER, MODE_SELECT_CHARACTER},
        {"54", MSG_CREATE_ACCOUNT, MODE_MAIN_MENU},
        {"6B", MSG_CHANGE_PASSWORD, MODE_MAIN_MENU},
        {"6C", MSG_CHANGE_PASSWORD, MODE_CHANGE_PASSWORD},
        {"7H", MSG_ACCOUNT_LOGIN, MODE_MAIN_MENU},
        // Codes that name no screen go back to where the request began.
        {"", MSG_ENTER_GAME, MODE_SELECT_CHARACTER},
        {"6Q", MSG_CHANGE_PASSWORD, MODE_CHANGE_PASSWORD},
        {"9x", MSG_ACCOUNT_LOGIN, MODE_LOGIN},
        {"", 0, MODE_MAIN_MENU},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(ResultReturnMode(row.code, row.pending), row.mode);
    }
}

// One driver serves all three ways out, so each pass sets the code and the held keys again and
// enters the box anew.
TEST(LoginResultTest, OkEnterAndEscLeaveButNotOnTheFirstFrame) {
    ScreenDriver driver(SCREEN_MODE_800X600);
    CGame& game = driver.game();
    for (const char* how : {"ok", "enter", "escape"}) {
        SCOPED_TRACE(how);
        std::strcpy(game.screenCode, "6C");
        driver.EnterMode(MODE_LOGIN_RESULT);
        // Set after EnterMode and before the first Frame, so that this frame is the one that sees
        // the keys down; acting on either would leave the box at once.
        game.enterPressed = 1;  // held from the screen before: ignored
        game.escapePressed = 1;
        EXPECT_TRUE(driver.Frame());
        EXPECT_EQ(game.gameMode, MODE_LOGIN_RESULT);
        // A const char* compared with a literal by == would compare addresses, so the text is
        // wrapped in a std::string first.
        if (std::string(how) == "ok") {
            // At 800x600 the box sits (81, 89) further in than at 640x480, so the OK point (400,
            // 250) becomes (481, 339).
            driver.Click(81 + 400, 89 + 250);
        } else if (std::string(how) == "enter") {
            driver.Enter();
        } else {
            driver.Escape();
        }
        EXPECT_EQ(game.gameMode, MODE_CHANGE_PASSWORD);
        // Leaving by any of the three ways must clear the pointer; the next pass enters the box
        // with it null.
        EXPECT_EQ(game.loginResultMouse, nullptr);
    }
}

// The OK button is drawn on rows 244 to 264 of the box, where the pointer lights it: a click
// there leaves, a click on the rows above it does not.
TEST(LoginResultTest, OkTakesTheClicksWhereItIsDrawn) {
    ScreenDriver driver(SCREEN_MODE_640X480);
    CGame& game = driver.game();
    std::strcpy(game.screenCode, "3A");
    driver.EnterMode(MODE_LOGIN_RESULT);
    driver.Frame();
    // Row 242 lies two rows above the button and row 262 two rows inside its lower edge. A click
    // area three rows too high, 241 to 261, would fail both checks.
    EXPECT_TRUE(driver.Click(400, 242));
    EXPECT_EQ(game.gameMode, MODE_LOGIN_RESULT);
    EXPECT_FALSE(driver.Click(400, 262));
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
}

TEST(LoginResultTest, TextsOfTheCodes) {
    struct Row {
        char key;
        // Chooses between the two texts of 'H': the dated one has a block date line, the other a
        // shorter first line.
        bool dated;
        const char* title;
        const char* firstLine;
    };
    const Row rows[] = {
        {'1', false, "Error datos", "Cuenta o password erronea"},
        {'H', true, "Connection Rejected!", "You can't login because account is blocked."},
        {'H', false, "Connection Rejected!", "Account blocked."},
        {'X', false, nullptr, "Account logging out."},
        {'9', false, "Can not create new character!", "Already existing character name."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const ResultText* const text = FindResultText(row.key, row.dated);
        // An ASSERT, because the text is dereferenced right below and a missing entry would crash
        // the test instead of failing it.
        ASSERT_NE(text, nullptr);
        if (row.title == nullptr) {
            EXPECT_EQ(text->title, nullptr);
        } else {
            EXPECT_STREQ(text->title, row.title);
        }
        EXPECT_STREQ(text->lines[0].text, row.firstLine);
    }
    EXPECT_STREQ(FindResultText('H', true)->lines[1].text, kBlockDateLine);
    // The lookup is case-sensitive, and a key without an entry gives a null pointer, which callers
    // have to check before reading the title or lines.
    EXPECT_EQ(FindResultText('h', false), nullptr);
    EXPECT_EQ(FindResultText('\0', false), nullptr);
    EXPECT_EQ(FindResultText('6', false), nullptr);
}

TEST(LoginResultTest, AnUnknownCodeStillDrawsTheBoxAndLeaves) {
    ScreenDriver driver(SCREEN_MODE_640X480);
    CGame& game = driver.game();
    // With the code empty, the pending request alone picks the screen to return to, here the
    // selection for MSG_ENTER_GAME.
    std::memset(game.screenCode, 0, sizeof(game.screenCode));
    game.pendingLoginRequest = MSG_ENTER_GAME;
    driver.EnterMode(MODE_LOGIN_RESULT);
    EXPECT_TRUE(driver.Frame());
    EXPECT_FALSE(driver.Click(400, 250));
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
}

// The password form at 640x480: fields at x 300..425, rows from 148 in steps of 24.
constexpr int kFieldX = 360;
// Each value is 11 pixels below the top of its row: the third is 148 + 2 * 24 + 11 = 207.
constexpr int kFieldY[] = {159, 183, 207, 231, 255};

// Equal new passwords are not enough: the empty pair matches and is still refused, and the old
// password must pass the character check too.
TEST(ChangePasswordTest, SubmitsOnlyMatchingAlphanumericNewPasswords) {
    struct Row {
        const char* name;
        const char* old;
        const char* fresh;
        const char* again;
        bool sent;
    };
    const Row rows[] = {
        {"matching", "oldpass", "newpass1", "newpass1", true},
        {"not matching", "oldpass", "newpass1", "newpass2", false},
        {"not alphanumeric", "oldpass", "new-pass", "new-pass", false},
        {"old with a blank", "old pass", "newpass1", "newpass1", false},
        {"empty new", "oldpass", "", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new driver for each row, so that text typed or a request started by one row cannot
        // reach the next.
        ScreenDriver driver(SCREEN_MODE_640X480);
        CGame& game = driver.game();
        std::strcpy(game.accountName, "hero");
        // Differs from the old password typed in each row, so the matching row also shows that the
        // form does not compare the two before sending.
        std::strcpy(game.accountPassword, "session1");
        driver.EnterMode(MODE_CHANGE_PASSWORD);
        driver.Frame();
        EXPECT_STREQ(game.passwordFormAccount, "hero");
        // The account is already filled in, so the focus starts on the old password and the typing
        // below needs no click first.
        EXPECT_EQ(game.menuFocus, 2);
        driver.Type(row.old);
        const char* values[] = {row.fresh, row.again};
        for (int i = 0; i < 2; ++i) {
            // Indexes 2 and 3 are the new password and its repetition, at y 207 and 231.
            driver.Click(kFieldX, kFieldY[2 + i]);
            driver.Frame();
            driver.Type(values[i]);
        }
        driver.Click(230, 330);  // OK
        EXPECT_EQ(game.gameMode, row.sent ? MODE_CONNECTING : MODE_CHANGE_PASSWORD);
        // A refused form stays open and starts no request, so the checks below hold only for the
        // row that was sent.
        if (!row.sent) continue;
        EXPECT_EQ(game.pendingLoginRequest, MSG_CHANGE_PASSWORD);
        EXPECT_STREQ(game.screenCode, "41");
        // The request names the old password typed; the session's stays until the answer.
        EXPECT_STREQ(game.passwordFormOld, row.old);
        EXPECT_STREQ(game.accountPassword, "session1");
        EXPECT_STREQ(game.newPassword, row.fresh);
        EXPECT_STREQ(game.newPasswordConfirm, row.again);
    }
}

// The focus starts on 2 and runs from 1 to 7, wrapping at both ends: up from 1 gives 7, and down
// from 7 gives 1 again.
TEST(ChangePasswordTest, ArrowsAndLeaving) {
    ScreenDriver driver(SCREEN_MODE_640X480);
    CGame& game = driver.game();
    driver.EnterMode(MODE_CHANGE_PASSWORD);
    driver.Frame();
    struct Step {
        // 1 is up, 2 right, 3 down and 4 left; the first step, right on field 2, must leave the
        // focus where it is.
        int arrow;
        uint8_t focus;
    };
    // Left and right only switch between the two new-password fields.
    for (const Step step : {Step{2, 2}, Step{3, 3}, Step{2, 4}, Step{4, 3}, Step{1, 2}, Step{1, 1},
                            Step{1, 7}, Step{3, 1}}) {
        driver.Arrow(step.arrow);
        EXPECT_EQ(game.menuFocus, step.focus);
    }
    driver.Click(400, 330);  // cancel
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    driver.EnterMode(MODE_CHANGE_PASSWORD);
    driver.Frame();
    // Esc and cancel do not lead to the same place: cancel goes to the character selection, Esc to
    // the main menu.
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
}

TEST(VersionMismatchTest, AnyClickOrKeyEndsTheProgram) {
    for (const char* how : {"click", "enter", "escape"}) {
        SCOPED_TRACE(how);
        // Each way out ends in MODE_TERMINATED, so every pass gets a driver of its own.
        ScreenDriver driver(SCREEN_MODE_800X600);
        CGame& game = driver.game();
        driver.EnterMode(MODE_VERSION_MISMATCH);
        EXPECT_TRUE(driver.Frame());
        if (std::string(how) == "click") {
            // A point near the lower left corner of the 800x600 screen: the click needs no button
            // under it.
            driver.Click(10, 590);
        } else if (std::string(how) == "enter") {
            driver.Enter();
        } else {
            driver.Escape();
        }
        EXPECT_EQ(game.gameMode, MODE_TERMINATED);
        EXPECT_EQ(game.versionMismatchMouse, nullptr);
    }
}

}  // namespace
