// Key handling: the key flags that the screens read, the front-end focus that Tab cycles and
// the arrow requests, through the four key handlers.
#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "platform/messages.h"
#include "support/headless_client.h"

namespace {

namespace vk = platform::vk;
using test_support::HeadlessClient;

// Feeds key codes to CGame's four key handlers and checks the fields they change, without running
// a screen or a message loop. Handler lets a table row name the handler as data, and Press turns
// that name into the call. One game serves all rows of a test, so each row first sets the fields
// it depends on and nothing carries over from the row before. Pressing and releasing are separate
// rows because several keys act only on release.
enum class Handler { kKeyDown, kKeyUp, kSysKeyDown, kSysKeyUp };

// Rows are filled by position: four flags before the key, the same four after it in the same
// order, then the move request. The request has no starting value because the test sets it to 0
// for each row.
struct KeyCase {
    const char* name;
    Handler handler;
    int key;
    // Flags before the key, then the ones expected after it.
    int ctrlBefore, shiftBefore, enterBefore, escapeBefore;
    int ctrl, shift, enter, escape, moveRequest;
};

class KeyboardTest : public ::testing::Test {
  protected:
    // The game is built from client.host(), so client must stay declared before game: it is
    // constructed first and destroyed last.
    KeyboardTest() : game(std::make_unique<CGame>(client.host())) {}

    void Press(Handler handler, int key) {
        switch (handler) {
            case Handler::kKeyDown:
                game->HandleKeyDown(key);
                break;
            case Handler::kKeyUp:
                game->HandleKeyUp(key);
                break;
            case Handler::kSysKeyDown:
                game->HandleSysKeyDown(key);
                break;
            case Handler::kSysKeyUp:
                game->HandleSysKeyUp(key);
                break;
        }
    }

    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

TEST_F(KeyboardTest, KeysSetAndClearTheFlagsTheScreensRead) {
    using H = Handler;
    // Enter and Esc set their flag on a plain release, but with Alt held Enter sets it on the
    // press and the release clears it. Ctrl and Shift follow the key itself, with or without Alt.
    // Arrow releases number the request clockwise from Up: 1, 2, 3, 4. The last row starts with
    // three flags at 1 and expects them unchanged, so a handler that cleared flags for other keys
    // would fail.
    const KeyCase cases[] = {
        {"Enter acts on release", H::kKeyDown, vk::kReturn, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Enter released", H::kKeyUp, vk::kReturn, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {"Alt+Enter pressed", H::kSysKeyDown, vk::kReturn, 0, 0, 0, 0, 0, 0, 1, 0, 0},
        {"Alt+Enter released clears", H::kSysKeyUp, vk::kReturn, 0, 0, 1, 0, 0, 0, 0, 0, 0},
        {"Esc acts on release", H::kKeyDown, vk::kEscape, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Esc released", H::kKeyUp, vk::kEscape, 0, 0, 0, 0, 0, 0, 0, 1, 0},
        {"Alt+Esc released clears", H::kSysKeyUp, vk::kEscape, 0, 0, 0, 1, 0, 0, 0, 0, 0},
        {"Ctrl pressed", H::kKeyDown, vk::kControl, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {"Ctrl released", H::kKeyUp, vk::kControl, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Ctrl with Alt", H::kSysKeyDown, vk::kControl, 0, 0, 0, 0, 1, 0, 0, 0, 0},
        {"Ctrl released with Alt", H::kSysKeyUp, vk::kControl, 1, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Shift pressed", H::kKeyDown, vk::kShift, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"Shift released", H::kKeyUp, vk::kShift, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {"Shift with Alt", H::kSysKeyDown, vk::kShift, 0, 0, 0, 0, 0, 1, 0, 0, 0},
        {"Shift released with Alt", H::kSysKeyUp, vk::kShift, 0, 1, 0, 0, 0, 0, 0, 0, 0},
        {"Up", H::kKeyUp, vk::kUp, 0, 0, 0, 0, 0, 0, 0, 0, 1},
        {"Right", H::kKeyUp, vk::kRight, 0, 0, 0, 0, 0, 0, 0, 0, 2},
        {"Down", H::kKeyUp, vk::kDown, 0, 0, 0, 0, 0, 0, 0, 0, 3},
        {"Left", H::kKeyUp, vk::kLeft, 0, 0, 0, 0, 0, 0, 0, 0, 4},
        {"Arrows act on release only", H::kKeyDown, vk::kUp, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {"Enter still counts with Ctrl held", H::kKeyUp, vk::kReturn, 1, 0, 0, 0, 1, 0, 1, 0, 0},
        {"A key below Tab does nothing", H::kKeyUp, vk::kBack, 0, 1, 1, 1, 0, 1, 1, 1, 0},
    };
    for (const KeyCase& c : cases) {
        // Adds the row's name to any failure below, since the expectations themselves do not print
        // it.
        SCOPED_TRACE(c.name);
        game->ctrlDown = c.ctrlBefore;
        game->shiftDown = c.shiftBefore;
        game->enterPressed = c.enterBefore;
        game->escapePressed = c.escapeBefore;
        // Cleared so that the request from an earlier arrow row cannot pass for the result of this
        // one.
        game->menuMoveRequest = 0;
        Press(c.handler, c.key);
        EXPECT_EQ(game->ctrlDown, c.ctrl);
        EXPECT_EQ(game->shiftDown, c.shift);
        EXPECT_EQ(game->enterPressed, c.enter);
        EXPECT_EQ(game->escapePressed, c.escape);
        EXPECT_EQ(game->menuMoveRequest, c.moveRequest);
    }
}

TEST_F(KeyboardTest, TabCyclesTheFocusBothWaysAndWraps) {
    struct Case {
        const char* name;
        int shift;
        uint8_t focus, count, expected;
    };
    // Focus counts from 1 to count, and 0 means no focus. Forward from 3 of 3 gives 1, and back
    // from 1 of 3 gives 3. Going back from 0 also lands on the last item, here 4.
    const Case cases[] = {
        {"forward", 0, 1, 3, 2},
        {"forward wraps to the first", 0, 3, 3, 1},
        {"back", 1, 2, 3, 1},
        {"back wraps to the last", 1, 1, 3, 3},
        {"back from no focus goes to the last", 1, 0, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The direction comes from the stored Shift flag, so setting the field is enough and no
        // Shift key event is needed.
        game->shiftDown = c.shift;
        game->menuFocus = c.focus;
        game->menuItemCount = c.count;
        game->HandleKeyUp(vk::kTab);
        EXPECT_EQ(game->menuFocus, c.expected);
    }
}

TEST_F(KeyboardTest, EveryKeyReleaseResetsTheIdleTime) {
    // Mixes keys that have no other effect checked here with one below Tab, which shows that the
    // reset also happens for keys the handler otherwise ignores. The int{'A'} keeps the list to
    // one element type, which the loop needs to deduce it.
    for (const int key : {vk::kBack, int{'A'}, vk::kF1 + 11, 0xC0}) {
        // Starts above zero so that the reset can be seen, and is set again for each key.
        game->idleSeconds = 40;
        game->HandleKeyUp(key);
        EXPECT_EQ(game->idleSeconds, 0) << key;
    }
}

}  // namespace
