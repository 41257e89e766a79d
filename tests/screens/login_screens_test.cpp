// The login and account creation screens: typing, focus keys, the clicks at every screen
// size, the requests they start with their codes, and the passwords forgotten at the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "support/screen_driver.h"
#include "support/text_place_log.h"

namespace {

using test_support::ScreenDriver;

// One row per screen size. The same clicks need different points because the screen lays out its
// fields and buttons separately for each size.
struct SizeCase {
    const char* name;
    int16_t mode;
    int accountX, accountY;  // inside the account field
    int passwordX, passwordY;
    int connectX, connectY;
    int cancelX, cancelY;
};

constexpr SizeCase kSizes[] = {
    {"640x480", SCREEN_MODE_640X480, 300, 190, 300, 215, 200, 310, 440, 315},
    {"800x600", SCREEN_MODE_800X600, 400, 240, 400, 270, 250, 390, 550, 390},
    {"1024x768", SCREEN_MODE_1024X768, 500, 300, 500, 350, 300, 500, 700, 500},
};

// A fresh driver per size keeps typed text and focus from one size out of the next. In these tests
// Click returns true while the screen stays up and false when the click leaves it, so its result
// is checked along with the mode.
TEST(LoginScreenTest, ClicksAndTypingStartTheAccountLogin) {
    for (const SizeCase& size : kSizes) {
        SCOPED_TRACE(size.name);
        ScreenDriver driver(size.mode);
        CGame& game = driver.game();
        // Entering the server selection already ends in the login mode, with the world name filled
        // in, before any frame has run.
        driver.EnterMode(MODE_SELECT_SERVER);
        EXPECT_EQ(game.gameMode, MODE_LOGIN);
        EXPECT_STREQ(game.worldName, "RUV");
        EXPECT_TRUE(driver.Frame());
        driver.Type("hero1");
        // Connect with the password still empty does nothing.
        EXPECT_TRUE(driver.Click(size.connectX, size.connectY));
        EXPECT_EQ(game.gameMode, MODE_LOGIN);
        driver.Click(size.passwordX, size.passwordY);
        EXPECT_EQ(game.menuFocus, 2);
        // The click only moves the focus. The frame after it starts the password field's input, so
        // it has to come before the typing.
        driver.Frame();
        driver.Type("pass word");  // a blank is shown in red but still sent
        EXPECT_FALSE(driver.Click(size.connectX, size.connectY));
        EXPECT_EQ(game.gameMode, MODE_CONNECTING);
        EXPECT_EQ(game.pendingLoginRequest, MSG_ACCOUNT_LOGIN);
        EXPECT_STREQ(game.screenCode, "11");
        EXPECT_STREQ(game.accountName, "hero1");
        // Exactly nine bytes are compared, the length of "pass word" with its blank.
        EXPECT_EQ(std::string(game.accountPassword, 9), "pass word");
        // Leaving the screen gives up its mouse object and switches the text input off, so neither
        // is left active on the connecting screen.
        EXPECT_EQ(game.loginMouse, nullptr);
        EXPECT_EQ(game.textInputActive, 0);

        // The same game goes back to the login screen after a request, which shows that a second
        // visit does not begin with the text typed on the first.
        driver.EnterMode(MODE_LOGIN);
        driver.Frame();
        EXPECT_STREQ(game.loginAccountText, "");  // the screen's own texts start empty
        EXPECT_FALSE(driver.Click(size.cancelX, size.cancelY));
        EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    }
}

// The focus numbers are 1 account, 2 password, 3 Connect and 4 Cancel. The arrow numbers are 1 up,
// 2 right, 3 down and 4 left. Left and right act only between the two buttons, while up and down
// run through all four places and wrap.
TEST(LoginScreenTest, KeysMoveTheFocusAndEnterConnects) {
    ScreenDriver driver(SCREEN_MODE_800X600);
    CGame& game = driver.game();
    driver.EnterMode(MODE_LOGIN);
    driver.Frame();
    struct Step {
        const char* name;
        int arrow;  // 0: Enter
        uint8_t focus;
    };
    // The steps form one chain, each starting from the focus the previous one left: 1, 1, 2, 3, 4,
    // 3, 4, 1, 4, 1. A step put in the middle changes what the later ones expect, and the last
    // must end on 1 so that the typing below goes into the account field.
    const Step steps[] = {
        {"left in a text field does nothing", 4, 1},
        {"right in a text field does nothing", 2, 1},
        {"down", 3, 2},
        {"down to Connect", 3, 3},
        {"right switches to Cancel", 2, 4},
        {"left switches back", 4, 3},
        {"down wraps to the last then the first", 3, 4},
        {"down from the last to the first", 3, 1},
        {"up from the first to the last", 1, 4},
        {"down back to the account field", 3, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        driver.Arrow(step.arrow);
        EXPECT_EQ(game.menuFocus, step.focus);
        // The move request is used up by the step. If it stayed set, a single key press could move
        // the focus again.
        EXPECT_EQ(game.menuMoveRequest, 0);
    }
    driver.Type("abc");
    // Enter in the account field only moves on to the password. The second Enter, given in the
    // password field, starts the connection.
    driver.Enter();
    EXPECT_EQ(game.menuFocus, 2);
    EXPECT_EQ(game.gameMode, MODE_LOGIN);
    driver.Frame();  // the password input starts
    driver.Type("secret");
    driver.Enter();
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_STREQ(game.accountPassword, "secret");

    driver.EnterMode(MODE_LOGIN);
    driver.Frame();
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    // The key flag is consumed together with the change of screen, so the main menu does not see
    // the same Esc again.
    EXPECT_EQ(game.escapePressed, 0);
    EXPECT_EQ(game.textInputActive, 0);
}

// A typed text is drawn by the text input while its field has the focus and by the box once
// the focus moves on: at every size both put it at the same place, inside the field's shade.
TEST(LoginScreenTest, TypedTextsKeepTheirPlaceWhenTheFocusLeaves) {
    // Both texts share one x, since the two fields are aligned on the left; only y differs between
    // them.
    struct Row {
        const char* name;
        int16_t mode;
        int x, accountY, passwordY;  // where the box draws the two texts
    };
    const Row rows[] = {
        {"640x480", SCREEN_MODE_640X480, 292, 188, 212},
        {"800x600", SCREEN_MODE_800X600, 365, 235, 265},
        {"1024x768", SCREEN_MODE_1024X768, 467, 300, 339},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenDriver driver(row.mode);
        CGame& game = driver.game();
        driver.EnterMode(MODE_LOGIN);
        driver.Frame();
        driver.Type("gyp");
        // Where the next frame draws a text (the input adds its caret), the unshadowed copy: the
        // shadows lie right of and below it.
        const auto placeOf = [&](const char* text) {
            // The log is created just before the frame, so it holds the lines of this one frame
            // and none from earlier calls.
            test_support::TextPlaceLog log(game.display);
            driver.Frame();
            // The start values lie far outside any screen. If no line matches, they are returned
            // unchanged and the comparison fails instead of passing unnoticed.
            int x = 1 << 30, y = 1 << 30;
            for (const auto& line : log.lines) {
                // Comparing the start of the line accepts the text with or without the caret
                // behind it, and skips the other lines of the screen.
                if (!line.text.starts_with(text)) continue;
                x = std::min(x, line.x);
                y = std::min(y, line.y);
            }
            return std::pair{x, y};
        };
        EXPECT_EQ(placeOf("gyp"), std::pair(row.x, row.accountY)) << "typed, in the input";
        driver.Arrow(3);
        driver.Type("abc");
        EXPECT_EQ(placeOf("gyp"), std::pair(row.x, row.accountY)) << "drawn by the box";
        // The password is drawn as one asterisk per character, so the three letters of "abc" are
        // looked for as "***".
        EXPECT_EQ(placeOf("***"), std::pair(row.x, row.passwordY)) << "typed, in the input";
        // This second step down puts the focus on Connect. No field has it any more, so the
        // password too is now drawn by the box.
        driver.Arrow(3);
        EXPECT_EQ(placeOf("***"), std::pair(row.x, row.passwordY)) << "drawn by the box";
    }
}

TEST(LoginScreenTest, TheMainMenuForgetsEveryPassword) {
    ScreenDriver driver(SCREEN_MODE_800X600);
    CGame& game = driver.game();
    std::strcpy(game.accountName, "hero");
    std::strcpy(game.accountPassword, "secret");
    std::strcpy(game.newPassword, "newone");
    std::strcpy(game.newPasswordConfirm, "newone");
    std::strcpy(game.loginPasswordText, "secret");
    driver.EnterMode(MODE_MAIN_MENU);
    driver.Frame();
    for (const char* field : {game.accountPassword, game.newPassword, game.newPasswordConfirm,
                              game.loginPasswordText}) {
        // Twelve bytes are compared, not just the string. Clearing only the first character of
        // "secret" would make it look empty but leave "ecret" in memory, and this check would
        // fail. Each field must therefore be at least twelve bytes long.
        EXPECT_EQ(std::string(field, 12), std::string(12, '\0'));
    }
    // Only the passwords are wiped; the account name survives the visit to the menu.
    EXPECT_STREQ(game.accountName, "hero");
}

// The account form at 800x600: the middle of each field row and of each button.
constexpr int kFieldX = 450;
// From top to bottom: account, password, password again, e-mail, quiz and answer. The values given
// to FillAccountForm follow the same order.
constexpr int kFieldY[] = {215, 245, 275, 305, 337, 367};
constexpr int kCreateX = 300, kClearX = 400, kCancelX = 500, kButtonY = 415;

// The account form must be open at 800x600, since the click points are fixed for that size. The
// array reference accepts exactly six values, one per row, and an empty value leaves its field
// empty.
void FillAccountForm(ScreenDriver& driver, const char* const (&values)[6]) {
    for (int i = 0; i < 6; ++i) {
        driver.Click(kFieldX, kFieldY[i]);
        driver.Frame();  // the field's input starts
        driver.Type(values[i]);
    }
}

TEST(CreateAccountScreenTest, AValidFormSendsTheQuizWithUnderscores) {
    ScreenDriver driver(SCREEN_MODE_800X600);
    CGame& game = driver.game();
    driver.EnterMode(MODE_CREATE_ACCOUNT);
    driver.Frame();
    const char* const values[6] = {"hero1", "pass1", "pass1", "me@home.net", "my pet name", "rex"};
    FillAccountForm(driver, values);
    EXPECT_FALSE(driver.Click(kCreateX, kButtonY));
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_EQ(game.pendingLoginRequest, MSG_CREATE_ACCOUNT);
    EXPECT_STREQ(game.screenCode, "00");
    EXPECT_STREQ(game.accountName, "hero1");
    EXPECT_STREQ(game.accountPassword, "pass1");
    EXPECT_STREQ(game.accountEmail, "me@home.net");
    // The request holds its own copy of the quiz with each blank turned into an underscore, while
    // the text of the form is left as typed.
    EXPECT_STREQ(game.createAccountFields.quiz, "my_pet_name");
    EXPECT_STREQ(game.formQuizText, "my pet name");  // shown with its blanks
    EXPECT_STREQ(game.createAccountFields.answer, "rex");
    EXPECT_STREQ(game.createAccountFields.joined, "-");
}

TEST(CreateAccountScreenTest, AnInvalidFormIsNotSent) {
    struct Row {
        const char* name;
        const char* values[6];
    };
    // Each row breaks a single rule and keeps the other values valid, so a refusal can be traced
    // to the rule in its name.
    const Row rows[] = {
        {"account not alphanumeric", {"he ro", "pass1", "pass1", "me@home.net", "q", "a"}},
        {"passwords differ", {"hero", "pass1", "pass2", "me@home.net", "q", "a"}},
        {"bad e-mail", {"hero", "pass1", "pass1", "mehome.net", "q", "a"}},
        {"no quiz", {"hero", "pass1", "pass1", "me@home.net", "", "a"}},
        {"no answer", {"hero", "pass1", "pass1", "me@home.net", "q", ""}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScreenDriver driver(SCREEN_MODE_800X600);
        driver.EnterMode(MODE_CREATE_ACCOUNT);
        driver.Frame();
        FillAccountForm(driver, row.values);
        EXPECT_TRUE(driver.Click(kCreateX, kButtonY));
        EXPECT_EQ(driver.game().gameMode, MODE_CREATE_ACCOUNT);
    }
}

TEST(CreateAccountScreenTest, KeysMoveTheFocusAndClearEmptiesTheForm) {
    ScreenDriver driver(SCREEN_MODE_800X600);
    CGame& game = driver.game();
    driver.EnterMode(MODE_CREATE_ACCOUNT);
    driver.Frame();
    driver.Type("hero");
    struct Step {
        const char* name;
        int arrow;  // 0: Enter
        uint8_t focus;
    };
    // Focus 1 is the first field and 9 the last place: six fields followed by three buttons. The
    // steps build on each other and pass through 2, 1, 9, 1, 1, 1.
    const Step steps[] = {
        {"Enter on a field moves on", 0, 2},
        {"up", 1, 1},
        {"up from the first to the last", 1, 9},
        {"down from the last to the first", 3, 1},
        {"left does nothing", 4, 1},
        {"right does nothing", 2, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.arrow == 0) {
            driver.Enter();
        } else {
            driver.Arrow(step.arrow);
        }
        EXPECT_EQ(game.menuFocus, step.focus);
    }
    // The e-mail is written straight into the game's field and not typed, so Clear has to empty
    // the stored values as well as the text of the form.
    std::strcpy(game.accountEmail, "me@home.net");
    EXPECT_TRUE(driver.Click(kClearX, kButtonY));
    EXPECT_EQ(game.gameMode, MODE_CREATE_ACCOUNT);
    EXPECT_STREQ(game.formAccountText, "");
    EXPECT_STREQ(game.accountEmail, "");
    EXPECT_FALSE(driver.Click(kCancelX, kButtonY));
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
}

TEST(CreateAccountScreenTest, LargestScreenUsesTheSmallPlaces) {
    ScreenDriver driver(SCREEN_MODE_1024X768);
    CGame& game = driver.game();
    driver.EnterMode(MODE_CREATE_ACCOUNT);
    driver.Frame();
    // At 800x600 a y of 245 belongs to the second row, the password. Focus 4 here shows that the
    // 640x480 rows are in use.
    driver.Click(200, 245);  // the e-mail row at the 640x480 places
    EXPECT_EQ(game.menuFocus, 4);
    EXPECT_FALSE(driver.Click(400, 330));  // cancel
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
}

}  // namespace
