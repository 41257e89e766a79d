// The hot keys as one table: screen x key x modifiers -> effect, on every screen where a key
// means something; and the presses that act at once (Ctrl with a digit, the chat start, Shift on
// the Deathmatch map), the whisper partners and the special ability's waiting texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/frame_fixture.h"
#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "platform/event_queue.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace {

using frame_test::FrameFixture;
using frame_test::Sent;
namespace vk = platform::vk;

// One row of the table. Run sets up the game from the plain fields, calls before for anything else
// the row needs, releases the key and hands the outcome to expect.
struct HotKeyCase {
    const char* name;
    int8_t mode;
    int key;
    // ctrl and shift are written straight into the game's key state, so a row needs no press of
    // the modifier itself.
    bool ctrl;
    bool shift;
    // When true, a text entry is open before the key arrives, for the keys that have to give way
    // to typing or act in spite of it.
    bool textInput;
    // May be null when the row needs no more setup. What it sends is not counted, because Run
    // empties the list of sent messages after it.
    std::function<void(CGame&)> before;
    // Checks the game and the messages sent.
    std::function<void(CGame&, const std::vector<Sent>&, const std::string& lastLine)> expect;
};

// Adds a runner for table rows to the frame fixture. The tests that do not use the table work on
// the fixture's own game and have to reset what they share themselves.
class HotKeysTest : public FrameFixture {
  protected:
    // Each row gets a new game, so no dialog, flag or item of one row can leak into the next and
    // the rows may stand in any order.
    void Run(const HotKeyCase& c) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_unique<CGame>(client.host());
        // The new game takes over the old one's socket, so that what it sends still reaches the
        // fixture. This has to come before the assignment below, which destroys the old game with
        // whatever it then holds.
        std::swap(fresh->gameSocket, game->gameSocket);
        game = std::move(fresh);
        game->display.Init(0, 0, 0);
        std::strcpy(game->playerName, "Aldric");
        game->logoutCountdown = 255;
        game->SetGameMode(c.mode);
        game->ctrlDown = c.ctrl ? 1 : 0;
        game->shiftDown = c.shift ? 1 : 0;
        // The typed text goes to a buffer local to Run, so the entry is ended at the bottom of
        // Run, before the buffer goes out of scope.
        char text[16] = {};
        if (c.textInput) game->StartTextInput(10, 10, sizeof(text), text);
        if (c.before) c.before(*game);
        // The result is dropped on purpose: it clears what the setup sent, and the next call
        // returns only what the key caused.
        SentMessages();
        // These hot keys act on the release, so the table calls no key-down handler. The keys that
        // act on the press have their own tests below.
        game->HandleKeyUp(static_cast<uintptr_t>(c.key));
        const std::vector<Sent> sent = SentMessages();
        // An ASSERT that fails inside expect returns from that function only. Run still ends the
        // text entry and the loop goes on to the next row.
        c.expect(*game, sent, LastLine());
        game->EndTextInput();
    }
};

constexpr int8_t kWorld = MODE_IN_WORLD;
constexpr int8_t kMenu = MODE_MAIN_MENU;
constexpr int8_t kLogin = MODE_LOGIN;

// The dialog number is captured by value, as the check runs long after this call has returned.
// Messages are not looked at, so a key that opens a dialog and also sends something passes.
auto Opens(int dialog) {
    return [dialog](CGame& g, const std::vector<Sent>&, const std::string&) {
        EXPECT_EQ(g.dialogOpen[dialog], 1);
    };
}
// Stricter than Opens: the dialog must be closed and nothing may have been sent. It also serves
// the row where the dialog was open before and the key closes it.
auto StaysClosed(int dialog) {
    return [dialog](CGame& g, const std::vector<Sent>& sent, const std::string&) {
        EXPECT_EQ(g.dialogOpen[dialog], 0);
        EXPECT_TRUE(sent.empty());
    };
}
// Expects exactly one message. The size is an ASSERT because the lines after it index sent[0],
// which must not happen on an empty list.
auto Sends(uint32_t id, uint16_t sub) {
    return [id, sub](CGame&, const std::vector<Sent>& sent, const std::string&) {
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, id);
        EXPECT_EQ(sent[0].sub, sub);
    };
}
// Checks the messages only. A change in the game's state goes unnoticed, so rows that care about
// state bring their own check.
auto SendsNothing() {
    return [](CGame&, const std::vector<Sent>& sent, const std::string&) {
        EXPECT_TRUE(sent.empty());
    };
}
// Compares the whole text of the last line written, and nothing else. Only the pointer is kept, so
// the argument has to outlive the table; the rows pass string literals.
auto Writes(const char* line) {
    return [line](CGame&, const std::vector<Sent>&, const std::string& last) {
        EXPECT_EQ(last, line);
    };
}
// By the rows below 1 is up, 2 right, 3 down and 4 left, while 0 means that no move was asked for.
auto MoveRequest(int request) {
    return [request](CGame& g, const std::vector<Sent>&, const std::string&) {
        EXPECT_EQ(g.menuMoveRequest, request);
    };
}
// A setup step for the before field, not to be confused with Opens, which is a check for the
// expect field.
auto Open(int dialog) {
    return [dialog](CGame& g) { g.OpenDialogBox(dialog, 0, 0, 0, nullptr); };
}

TEST_F(HotKeysTest, EveryHotKeyOnEveryScreenWhereItActs) {
    // The function keys have consecutive codes, so F5 is f1 + 4 and F12 is f1 + 11.
    const int f1 = vk::kF1;
    const HotKeyCase cases[] = {
        // Dialog toggles act on every screen; F12 not while text is typed.
        {"F5 in the world", kWorld, f1 + 4, false, false, false, nullptr, Opens(DLG_CHARACTER)},
        {"F5 on the main menu", kMenu, f1 + 4, false, false, false, nullptr, Opens(DLG_CHARACTER)},
        {"F5 closes", kWorld, f1 + 4, false, false, false, Open(DLG_CHARACTER),
         StaysClosed(DLG_CHARACTER)},
        {"F6", kLogin, f1 + 5, false, false, false, nullptr, Opens(DLG_INVENTORY)},
        {"F7", kWorld, f1 + 6, false, false, false, nullptr, Opens(DLG_MAGIC)},
        {"F8", kWorld, f1 + 7, false, false, false, nullptr, Opens(DLG_SKILLS)},
        {"F9", kMenu, f1 + 8, false, false, false, nullptr, Opens(DLG_CHAT_HISTORY)},
        {"F12", kWorld, f1 + 11, false, false, false, nullptr, Opens(DLG_SYSTEM_MENU)},
        {"F12 while typing", kWorld, f1 + 11, false, false, true, nullptr,
         StaysClosed(DLG_SYSTEM_MENU)},
        {"F11 on any screen", kMenu, f1 + 10, false, false, true, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.transparentDialogs, 1); }},
        {"F10 with the side menu open is Up", kWorld, f1 + 9, false, false, false,
         Open(DLG_SIDE_MENU), MoveRequest(1)},
        {"F10 without it", kWorld, f1 + 9, false, false, false, nullptr, MoveRequest(0)},
        // Keys of the front-end screens and their in-world duties.
        {"Tab in the world switches combat mode", kWorld, vk::kTab, false, false, false, nullptr,
         Sends(MSG_COMMON_COMMAND, CMD_TOGGLE_COMBAT_MODE)},
        {"Tab on a screen moves the focus", kLogin, vk::kTab, false, false, false,
         [](CGame& g) {
             // The focus counts from 1, not 0: with three items it stands on the last, 3, and Tab
             // wraps it round to 1.
             g.menuItemCount = 3;
             g.menuFocus = 3;
         },
         [](CGame& g, auto& sent, auto&) {
             EXPECT_EQ(g.menuFocus, 1);
             EXPECT_TRUE(sent.empty());
         }},
        {"Shift+Tab goes back", kLogin, vk::kTab, false, true, false,
         [](CGame& g) {
             // The same wrap the other way: from the first item, 1, Shift+Tab lands on the last,
             // 3.
             g.menuItemCount = 3;
             g.menuFocus = 1;
         },
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.menuFocus, 3); }},
        {"Enter", kMenu, vk::kReturn, false, false, false, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.enterPressed, 1); }},
        {"Esc on a screen", kMenu, vk::kEscape, false, false, false, nullptr,
         [](CGame& g, auto& sent, auto&) {
             // The key only leaves a flag for the screen to act on; no message goes out from the
             // handler itself.
             EXPECT_EQ(g.escapePressed, 1);
             EXPECT_TRUE(sent.empty());
         }},
        {"Esc cancels a targeting", kWorld, vk::kEscape, false, false, false,
         [](CGame& g) { g.targeting = 1; }, Writes("Canceled")},
        {"Left", kMenu, vk::kLeft, false, false, false, nullptr, MoveRequest(4)},
        {"Right", kWorld, vk::kRight, false, false, false, nullptr, MoveRequest(2)},
        {"Up", kMenu, vk::kUp, false, false, false, nullptr, MoveRequest(1)},
        {"Down", kMenu, vk::kDown, false, false, false, nullptr, MoveRequest(3)},
        {"Home", kWorld, vk::kHome, false, false, false, nullptr,
         Sends(MSG_COMMON_COMMAND, CMD_HOME_KEY)},
        {"Home on the map dm", kWorld, vk::kHome, false, false, false,
         [](CGame& g) { std::strcpy(g.mapName, "dm"); }, SendsNothing()},
        {"Home on a screen", kMenu, vk::kHome, false, false, false, nullptr, SendsNothing()},
        {"numeric-pad plus", kWorld, vk::kAdd, false, false, false, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.guideMapZoom, 1); }},
        {"numeric-pad minus", kWorld, vk::kSubtract, false, false, false,
         [](CGame& g) { g.guideMapZoom = 1; },
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.guideMapZoom, 0); }},
        {"PgUp without an ability", kWorld, vk::kPrior, false, false, false, nullptr,
         Writes("No item with special ability is equipped.")},
        {"PgUp with the ability ready", kWorld, vk::kPrior, false, false, false,
         [](CGame& g) {
             // Both fields are set here. The row above, which sets neither, gets the refusal text
             // instead of a message.
             g.specialAbilityState = 2;
             g.specialAbilityReady = 1;
         },
         Sends(MSG_COMMON_COMMAND, CMD_SPECIAL_ABILITY)},
        {"Insert uses the first free RedCandy", kWorld, vk::kInsert, false, false, false,
         [](CGame& g) {
             g.rankFlagA = 1;
             g.hp = 10;
             // Two equal candies are needed to show which one is taken: slot 3 comes first but is
             // held below, so the search has to pass on to slot 5.
             for (const int slot : {3, 5}) {
                 g.bagItems[slot] = std::make_unique<CItem>();
                 std::strcpy(g.bagItems[slot]->name, "RedCandy");
             }
             HoldBagItem(g, 3, kHeldByRequest);
         },
         [](CGame& g, auto& sent, auto&) {
             ASSERT_EQ(sent.size(), 1u);
             EXPECT_EQ(sent[0].sub, CMD_USE_CANDY);
             // The used candy is locked and the use marked as in progress. Both are still set when
             // the handler returns, as no answer from the server has come.
             EXPECT_EQ(g.bagItemLocked[5], 1);
             EXPECT_EQ(g.itemUseInProgress, 1);
         }},
        {"Insert without the server's leave", kWorld, vk::kInsert, false, false, false,
         [](CGame& g) {
             // Same hp and a free candy, but rankFlagA is not set as it was in the row above, and
             // so nothing may be sent.
             g.hp = 10;
             g.bagItems[3] = std::make_unique<CItem>();
             std::strcpy(g.bagItems[3]->name, "RedCandy");
         },
         SendsNothing()},
        // The Ctrl letters: only in the world, most not while typing.
        {"Ctrl+A", kWorld, 'A', true, false, false, nullptr,
         Writes("Auto Attack Mode has been enabled.")},
        {"Ctrl+A on a screen", kMenu, 'A', true, false, false, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.autoAttack, 0); }},
        {"Ctrl+A while typing", kWorld, 'A', true, false, true, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.autoAttack, 0); }},
        {"Ctrl+B to the small bar", kWorld, 'B', true, false, false, nullptr,
         [](CGame& g, auto&, auto&) {
             // The style and the dialog have to change together, so both are checked.
             EXPECT_EQ(g.hudStyle, 1);
             EXPECT_EQ(g.dialogOpen[DLG_SMALL_ICON_BAR], 1);
         }},
        {"Ctrl+C", kWorld, 'C', true, false, false, nullptr, Sends(MSG_CHAT, 0)},
        {"Ctrl+D", kWorld, 'D', true, false, false, [](CGame& g) { g.detailLevel = 3; },
         Writes("Detail Level : Low")},
        {"Ctrl+E", kWorld, 'E', true, false, false, nullptr, Opens(DLG_STONE_CRAFT)},
        {"Ctrl+F opens the friend list", kWorld, 'F', true, false, false,
         [](CGame& g) { g.drawOwnerType = 20; }, Opens(DLG_FRIENDS)},
        {"Ctrl+G", kWorld, 'G', true, false, false, nullptr, Opens(DLG_KILL_LIST)},
        {"Ctrl+H", kWorld, 'H', true, false, false, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.transparentDialogs, 1); }},
        {"Ctrl+Z as Ctrl+H", kWorld, 'Z', true, false, false, nullptr,
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.transparentDialogs, 1); }},
        {"Ctrl+M on Counter", kWorld, 'M', true, false, true,
         [](CGame& g) { std::strcpy(g.locationName, "Counter1"); },
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.counterScoreShown, 1); }},
        {"Ctrl+M on the market off a spot", kWorld, 'M', true, false, false,
         [](CGame& g) { std::strcpy(g.locationName, "market"); }, StaysClosed(DLG_OWN_MARKET)},
        {"Ctrl+M elsewhere toggles the guide map", kWorld, 'M', true, false, false, nullptr,
         Opens(DLG_GUIDE_MAP)},
        {"Ctrl+N shows the net graph", kWorld, 'N', true, false, true,
         [](CGame& g) { g.netGraph = 0; },
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.netGraph, 1); }},
        {"Ctrl+N without a quest hides all", kWorld, 'N', true, false, false, nullptr,
         [](CGame& g, auto&, auto&) {
             // This row sets up no quest, so there is no tracker to show and both displays end up
             // off.
             EXPECT_EQ(g.netGraph, 0);
             EXPECT_EQ(g.questHelper, 0);
         }},
        {"Ctrl+N with a quest adds the tracker", kWorld, 'N', true, false, false,
         [](CGame& g) {
             // The quest is set up in two places: currentQuestSlot names the slot, and questSlots
             // at that same index holds its kind.
             g.currentQuestSlot = 1;
             g.questSlots[1].kind = 2;
         },
         [](CGame& g, auto&, auto&) { EXPECT_EQ(g.questHelper, 1); }},
        {"Ctrl+P", kWorld, 'P', true, false, false, nullptr,
         [](CGame& g, auto& sent, auto&) {
             // One key has three effects: the menu opens and two requests go out, the status first
             // and the top lists second. The order is part of the check.
             EXPECT_EQ(g.dialogOpen[DLG_SIDE_MENU], 1);
             ASSERT_EQ(sent.size(), 2u);
             EXPECT_EQ(sent[0].id, MSG_STATUS_REQUEST);
             EXPECT_EQ(sent[1].id, MSG_TOP_LISTS_REQUEST);
         }},
        {"Ctrl+Q", kWorld, 'Q', true, false, false, nullptr, Opens(DLG_CHARACTER_QUESTS)},
        {"Ctrl+R", kWorld, 'R', true, false, false, nullptr,
         Writes("Converted to running mode.")},
        {"Ctrl+S turns the music off", kWorld, 'S', true, false, false,
         [](CGame& g) { g.musicOn = 1; }, Writes("Music Off")},
        {"Ctrl+S then the sound", kWorld, 'S', true, false, false,
         [](CGame& g) { g.soundOn = 1; }, Writes("Sound Off")},
        {"Ctrl+T with nobody starts a whisper line", kWorld, 'T', true, false, false,
         [](CGame& g) { g.drawOwnerType = 20; },
         [](CGame& g, auto& sent, auto&) {
             // With nobody to address, the key opens the chat line with the start of a whisper for
             // the player to finish, and sends nothing yet.
             EXPECT_TRUE(sent.empty());
             EXPECT_STREQ(g.chatInput, "/to ");
             EXPECT_EQ(g.textInputActive, 1);
         }},
        {"Ctrl+T to the character under the mouse", kWorld, 'T', true, false, false,
         [](CGame& g) {
             g.focusX = 110;  // the object pass found him under the mouse
             g.drawOwnerType = 2;
             std::strcpy(g.drawName, "Brienne");
         },
         Sends(MSG_CHAT, 0)},
        {"Ctrl+W", kWorld, 'W', true, false, false, nullptr, Sends(MSG_CTRL_W_REQUEST, 0)},
        {"Ctrl+X", kWorld, 'X', true, false, false, nullptr, Opens(DLG_SYSTEM_MENU)},
        {"Ctrl+Y without a crusade", kWorld, 'Y', true, false, false, nullptr,
         Opens(DLG_EVENT_MENU)},
        {"Ctrl+Y as a commander", kWorld, 'Y', true, false, false,
         [](CGame& g) {
             // Duty 3 leads to the commander's dialog; the row above, without a crusade, gets the
             // event menu from the same key.
             g.crusadeActive = 1;
             g.crusadeDuty = 3;
         },
         Opens(DLG_CRUSADE_COMMANDER)},
        {"a letter without a hot key", kWorld, 'L', true, false, false, nullptr, SendsNothing()},
    };
    for (const HotKeyCase& c : cases) Run(c);
}

// Ctrl+T and Ctrl+M read the sender from the row the history dialog shows under the mouse (its
// listed lines, which a channel filter thins), taking a wrapped line's sender from the row above.
TEST_F(HotKeysTest, TheSenderIsReadFromTheShownHistoryRow) {
    game->SetGameMode(MODE_IN_WORLD);
    game->ctrlDown = 1;
    game->OpenDialogBox(DLG_CHAT_HISTORY, 0, 0, 0, nullptr);
    CDialogBox& box = game->dialogs[DLG_CHAT_HISTORY];
    box.x = 100;
    box.y = 200;
    box.view = 0;
    // Fills one listed line. Rows count upwards from the bottom of the dialog, so row 1 is shown
    // above row 0.
    const auto setRow = [&](int row, const char* text) {
        game->chatHistoryLines[row].index = static_cast<int16_t>(row);
        std::strcpy(game->chatHistoryLines[row].text, text);
        game->chatHistoryLines[row].channel = 24;
    };
    // This line names no sender and opens with a space, as the rest of a wrapped line; its sender
    // has to come from row 1.
    setRow(0, " continued");
    setRow(1, "Brienne: a long line");
    setRow(2, "Carl: hello");
    // The whole history holds other lines: only the shown rows count.
    game->chatHistory[0] = std::make_unique<CMsg>(0, "Zed: filtered out");
    // A character under the mouse too: a row of the history wins over it, even an empty one.
    game->drawOwnerType = 1;
    std::strcpy(game->drawName, "Dora");
    struct Case {
        int y;
        const char* whisper;  // the "/to" line sent; null when none
    };
    // The box lies at y 200, its bottom row is hit at 143 below that, and a row is 13 high. So 200
    // + 143 - 26 = 317 is two rows up, row 2, Carl's line; 304 is row 3, which was never filled.
    const Case cases[] = {
        {200 + 143, "/to Brienne"},  // the bottom row continues the line above it
        {200 + 143 - 13, "/to Brienne"},
        {200 + 143 - 26, "/to Carl"},
        {200 + 143 - 39, nullptr},  // an empty row: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        client.host().InjectMouseMove(150, c.y);
        // Drops what earlier cases sent, so that the size checked below counts this key alone.
        SentMessages();
        game->HandleKeyUp('T');
        const std::vector<Sent> sent = SentMessages();
        if (c.whisper == nullptr) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(game->textInputActive, 0) << "no whisper line opens either";
            // Skips the checks below, which need a message to look at.
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, MSG_CHAT);
        // The text is searched for anywhere in the body, so the check does not depend on what
        // stands around it.
        EXPECT_NE(sent[0].body.find(c.whisper), std::string::npos);
    }

    // A relative mouse that cannot be read (the device lost) is still where it was last seen.
    game->input.absoluteCursor = 0;
    // The cursor is put on Carl's row, y 317, before the device is given up; afterwards only this
    // remembered place can tell the row.
    game->input.PlaceCursor(150, 200 + 143 - 26);
    client.host().input().Unacquire();
    SentMessages();
    game->HandleKeyUp('T');
    const std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].body.find("/to Carl"), std::string::npos);
}

// Up steps forward and Down back through entries 0 to 2, wrapping at both ends. The start value 5
// lies beyond them, so the first Up lands on 0.
TEST_F(HotKeysTest, UpAndDownCycleTheWhisperPartners) {
    game->whisperTargets[0] = std::make_unique<CMsg>(0, "Anna");
    // Entry 1 is left empty to show that a gap is stepped onto, not skipped: the index moves to 1
    // but no chat line opens.
    game->whisperTargets[2] = std::make_unique<CMsg>(0, "Carl");
    game->whisperMode = 5;
    game->HandleKeyUp(vk::kUp);
    EXPECT_EQ(game->whisperMode, 0);
    EXPECT_STREQ(game->chatInput, "/to Anna");
    // Without this the line to Anna would still be open, and the check that the empty entry opens
    // none could not hold.
    game->EndTextInput();
    game->HandleKeyUp(vk::kUp);
    EXPECT_EQ(game->whisperMode, 1) << "an empty entry: nothing more";
    EXPECT_EQ(game->textInputActive, 0);
    game->HandleKeyUp(vk::kUp);
    EXPECT_STREQ(game->chatInput, "/to Carl");
    // The line to Carl is still open here, and the key goes on cycling: from 2 round to 0, and
    // then Down goes back to 2.
    game->HandleKeyUp(vk::kUp);
    EXPECT_EQ(game->whisperMode, 0);
    game->HandleKeyUp(vk::kDown);
    EXPECT_EQ(game->whisperMode, 2);
}

// A last line that begins with '!' is not brought back, while plain text is put into a newly
// opened chat line.
TEST_F(HotKeysTest, EndRecallsOnlyAPlainLine) {
    std::strcpy(game->lastChatLine, "!shout");
    game->HandleKeyUp(vk::kEnd);
    EXPECT_EQ(game->textInputActive, 0);
    std::strcpy(game->lastChatLine, "hello");
    game->HandleKeyUp(vk::kEnd);
    EXPECT_EQ(game->textInputActive, 1);
    EXPECT_STREQ(game->chatInput, "hello");
}

// A dialog that takes typed text keeps it from the chat line, even while its own entry has
// ended (a refused count leaves the entry open without typing).
TEST_F(HotKeysTest, EndStartsNoChatOverADialogThatTakesText) {
    struct Case {
        const char* name;
        int dialog;
        // Written into the dialog after it is opened; for the quantity dialog the rows try two
        // different values.
        int mode;
        // True when End should still bring the line back, because another dialog has been opened
        // on top of the one that takes text.
        bool recalled;
    };
    const Case cases[] = {
        {"a stack count", DLG_QUANTITY, 1, false},
        {"a price for the own stall", DLG_QUANTITY, 30, false},
        {"the trade balls' amount", DLG_TRADE_BALL_CONFIRM, 0, false},
        {"a count moved away from the top", DLG_QUANTITY, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->OpenDialogBox(c.dialog, 0, 0, 0, nullptr);
        game->dialogs[c.dialog].mode = static_cast<int16_t>(c.mode);
        if (c.recalled) game->OpenDialogBox(DLG_CHARACTER, 0, 0, 0, nullptr);
        // Ends any entry the dialog may have begun, leaving the dialog open without typing. It has
        // to follow the opening of the dialogs.
        game->EndTextInput();
        // The game is shared by all cases, so the old text is wiped; otherwise the comparison with
        // an empty string would see a former case's line.
        std::memset(game->chatInput, 0, sizeof game->chatInput);
        std::strcpy(game->lastChatLine, "hello");
        game->HandleKeyUp(vk::kEnd);
        EXPECT_EQ(game->textInputActive, c.recalled ? 1 : 0);
        EXPECT_STREQ(game->chatInput, c.recalled ? "hello" : "");
        game->EndTextInput();
        // Closes the character dialog even in cases that did not open it, so that the next case
        // starts with neither of the two.
        for (const int id : {c.dialog, DLG_CHARACTER}) game->CloseDialogBox(id);
    }
}

// The numbers fit a wait of 125 seconds, the value in specialAbilityType, counted from
// specialAbilityTime. After 10 s there are 115 left, told as 1 whole minute; after 80 s there are
// 45, told in seconds.
TEST_F(HotKeysTest, TheSpecialAbilityTellsHowLongToWait) {
    game->specialAbilityState = 1;
    game->specialAbilityType = 125;
    game->specialAbilityTime = Now();
    Advance(10000);
    game->HandleKeyUp(vk::kPrior);
    EXPECT_EQ(LastLine(), "Ability that decreases enemy's HP by 50%: Can be used after 1 minutes");
    Advance(70000);
    game->HandleKeyUp(vk::kPrior);
    EXPECT_EQ(LastLine(), "Ability that decreases enemy's HP by 50%: Can be used after 45 sec");
}

// Digits act on the press. They count from 1 while pages count from 0, so '5' gives page 4, and
// '0' stands for the tenth, page 9.
TEST_F(HotKeysTest, CtrlWithADigitTurnsTheWarehouseOrTheSpellBook) {
    game->ctrlDown = 1;
    game->HandleKeyDown('5');
    EXPECT_EQ(game->dialogOpen[DLG_MAGIC], 1);
    EXPECT_EQ(game->dialogs[DLG_MAGIC].view, 4);
    // With the warehouse open the digit turns its page instead of the spell book's, and the server
    // is told with a single message.
    game->OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
    SentMessages();
    game->HandleKeyDown('0');
    EXPECT_EQ(game->warehousePage, 9);
    EXPECT_EQ(game->dialogs[DLG_WAREHOUSE].mode, 9);
    const std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_WAREHOUSE_PAGE);
}

TEST_F(HotKeysTest, TypingInTheWorldOpensAnEmptyChatLineButNotWithAlt) {
    client.host().InjectKey(vk::kMenu, true);
    platform::Message m;
    // Empties the host's queue. The messages are dropped because the test calls the key handler
    // directly.
    while (client.host().events().Poll(m)) {
    }
    game->HandleKeyDown('K');
    EXPECT_EQ(game->textInputActive, 0);
    client.host().InjectKey(vk::kMenu, false);
    while (client.host().events().Poll(m)) {
    }
    // Leftover text shows that the line is cleared on opening. The pressed letter is not put in by
    // this handler either: the line is expected empty.
    std::strcpy(game->chatInput, "old");
    game->HandleKeyDown('K');
    EXPECT_EQ(game->textInputActive, 1);
    EXPECT_STREQ(game->chatInput, "");
    game->SetGameMode(MODE_MAIN_MENU);
    // The chat line opened above has to be ended first, or the last check would find it still
    // active.
    game->EndTextInput();
    game->HandleKeyDown('K');
    EXPECT_EQ(game->textInputActive, 0);
}

// The press opens the list at once and a frame with Shift held leaves it open. After the release a
// frame is run before the list is expected closed.
TEST_F(HotKeysTest, ShiftOnTheDeathmatchMapShowsItsTopListWhileHeld) {
    std::strcpy(game->mapName, "dm");
    game->HandleKeyDown(vk::kShift);
    EXPECT_EQ(game->dialogOpen[DLG_DEATHMATCH_TOP], 1);
    Frame(16);
    EXPECT_EQ(game->dialogOpen[DLG_DEATHMATCH_TOP], 1);
    game->HandleKeyUp(vk::kShift);
    Frame(16);
    EXPECT_EQ(game->dialogOpen[DLG_DEATHMATCH_TOP], 0);
}

}  // namespace

// A chord sent as one burst acts once, in the order the window system may deliver it (Ctrl's
// release before the letter's), also when a frame falls between its key messages; a letter
// released two frames after Ctrl is a plain key, as the hot keys read Ctrl on the release.
TEST_F(HotKeysTest, AChordSentAsOneBurstActsOnce) {
    // Steps: C/c Ctrl down/up, a letter in capitals down, in small letters up, '|' a frame.
    struct Case {
        const char* name;
        const char* steps;
        // 1 when the mode should end up changed, 0 when not. Only the final value is compared, so
        // a chord that acted twice would look like none and fail a row that expects 1.
        int runToggles;
        int attackToggles;
    };
    // In the third row R is released under Ctrl and toggles running. A is pressed under Ctrl but
    // released after it and still toggles the attack mode, although Ctrl is pressed again before
    // the frame.
    const Case cases[] = {
        {"Ctrl released last", "CRrc|", 1, 0},
        {"Ctrl released first", "CRcr|", 1, 0},
        {"two chords, Ctrl released between", "CRrAcaC|c", 1, 1},
        {"Ctrl held across frames", "CR|r|c|", 1, 0},
        {"a frame between Ctrl's release and the letter's", "CRc|r|", 1, 0},
        {"two frames between Ctrl's release and the letter's", "CRc||r|", 0, 0},
        {"the letter pressed again without Ctrl", "CRrc|R|r|", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One game serves all rows, and a letter without Ctrl can open a chat line, so typing, the
        // Ctrl state and the remembered chord letters are cleared before each.
        game->EndTextInput();
        game->ctrlDown = 0;
        game->ctrlChordLetters = 0;
        Frame(20);
        // The modes are not reset between rows, so each row compares with the values it started
        // from.
        const int32_t run = game->runMode;
        const int32_t attack = game->autoAttack;
        for (const char* step = c.steps; *step != '\0'; ++step) {
            // C is taken as Ctrl in either case before the letters are looked at, so it cannot be
            // used as a letter in the steps.
            const char s = *step;
            if (s == '|') {
                Frame(20);
            } else if (s == 'C' || s == 'c') {
                (s == 'C') ? game->HandleKeyDown(vk::kControl) : game->HandleKeyUp(vk::kControl);
            } else if (s >= 'A' && s <= 'Z') {
                game->HandleKeyDown(static_cast<uintptr_t>(s));
            } else {
                // Letter keys are named by their capitals, so the small letter is turned into one:
                // 'r' becomes 'R'.
                game->HandleKeyUp(static_cast<uintptr_t>(s - 'a' + 'A'));
            }
        }
        EXPECT_EQ(game->runMode != run, c.runToggles == 1);
        EXPECT_EQ(game->autoAttack != attack, c.attackToggles == 1);
    }
}
