// The duties of the in-world frame besides drawing: the logout, restart and change-city
// countdowns with their messages, and the Enter key's outcomes (chat line, quantity and price).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "core/frame_fixture.h"
#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "platform/messages.h"

namespace {

using frame_test::FrameFixture;
using frame_test::Sent;
namespace vk = platform::vk;

// These tests advance the clock through in-world frames and judge the outcome by the messages
// sent, the last event line and the game's own fields. Countdown tests set a counter and its time
// stamp, then let frames step it. Enter tests set enterPressed and run one frame, which handles
// the key. Reading the sent messages also empties the record, so each check sees only what was
// sent since the previous read.
class WorldFrameDutiesTest : public FrameFixture {
  protected:
    WorldFrameDutiesTest() {
        // The first frame runs before a test sets anything up, and whatever it sent is thrown
        // away, so a later check for no messages or exactly one starts from an empty record.
        Frame();
        SentMessages();
    }
    int Count(uint32_t id, const std::vector<uint32_t>& ids) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
};

TEST_F(WorldFrameDutiesTest, LogoutCountsDownSendsFourTimesAndLeavesTheWorld) {
    game->logoutCountdown = 11;
    game->logoutCountdownTime = Now();
    std::vector<uint32_t> ids;
    int steps = 0;
    while (game->gameMode == MODE_IN_WORLD && steps < 20) {
        // The two frames add up to 1025 ms, one past the limit. In the first round the counter is
        // still 11 after 1000 ms and falls to 10 with the next 25, so eleven rounds bring it to 0.
        Frame(1000);
        EXPECT_EQ(game->logoutCountdown, 11 - steps) << "a step needs more than 1024 ms";
        Frame(25);
        ++steps;
        // The ids are gathered in every round because each read hands them out once; the count of
        // four below needs those of the whole countdown.
        for (const uint32_t id : SentIds()) ids.push_back(id);
    }
    EXPECT_EQ(steps, 11);
    EXPECT_EQ(Count(MSG_LOGOUT, ids), 4) << "at 3, 2, 1 and 0";
    EXPECT_EQ(game->gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game->gameSocket, nullptr);
    EXPECT_EQ(LastLine(), "Logging out...0");
}

// Starting at 1 leaves a single step: one frame of 1025 ms takes the counter to 0, sends the
// message and switches to the main menu.
TEST_F(WorldFrameDutiesTest, TheLastLogoutMessageGoesOutBeforeTheSocketCloses) {
    game->logoutCountdown = 1;
    game->logoutCountdownTime = Now();
    Frame(1025);
    EXPECT_EQ(game->gameMode, MODE_MAIN_MENU);
    // The message at 0 was written before the socket was deleted.
    EXPECT_EQ(SentIds(), std::vector<uint32_t>{MSG_LOGOUT});
}

TEST_F(WorldFrameDutiesTest, EscStopsTheLogoutUnlessTheServerForcedIt) {
    game->logoutCountdown = 11;
    game->logoutCountdownTime = Now();
    Frame(1025);
    game->HandleKeyUp(vk::kEscape);
    // 255 is the resting value of a stopped countdown. The single step before Esc went from 11 to
    // 10 and sent nothing, so the cancel is the only message here.
    EXPECT_EQ(game->logoutCountdown, 255);
    EXPECT_EQ(LastLine(), "Logout count stopped.");
    EXPECT_EQ(SentIds(), std::vector<uint32_t>{MSG_LOGOUT_CANCEL});

    game->logoutCountdown = 5;
    // With the forced flag set, Esc leaves the counter at 5 and sends no cancel, so the server is
    // not told of a stop that did not happen.
    game->forcedLogout = 1;
    game->HandleKeyUp(vk::kEscape);
    EXPECT_EQ(game->logoutCountdown, 5);
    EXPECT_TRUE(SentMessages().empty());
}

// The countdown starts from its resting 255, and the key puts it straight to 1 rather than through
// a full count. The next frame, 1100 ms later, is past the 1024 ms step and leaves the world.
TEST_F(WorldFrameDutiesTest, ShiftEscWhileObservingLogsOutAtTheNextStep) {
    game->observing = 1;
    game->logoutCountdown = 255;
    game->OpenDialogBox(DLG_SYSTEM_MENU, 0, 0, 0, nullptr);
    game->shiftDown = 1;
    game->HandleKeyUp(vk::kEscape);
    EXPECT_EQ(game->logoutCountdown, 1);
    EXPECT_EQ(game->dialogOpen[DLG_SYSTEM_MENU], 0);
    Frame(1100);
    EXPECT_EQ(game->gameMode, MODE_MAIN_MENU);
}

TEST_F(WorldFrameDutiesTest, RestartAndChangeCityCountdowns) {
    game->restartCountdown = 2;
    game->restartCountdownTime = Now();
    Frame(1001);
    EXPECT_EQ(LastLine(), "Restarting game...1");
    EXPECT_TRUE(SentMessages().empty());
    Frame(1001);
    // The restart counter rests at -1, not 0: the step from 1 sends the message and the counter
    // ends at -1, so later frames do not send it again.
    EXPECT_EQ(game->restartCountdown, -1);
    EXPECT_EQ(SentIds(), std::vector<uint32_t>{MSG_RESTART});

    game->changeCityCountdown = 3;
    game->changeCityCountdownTime = Now();
    std::vector<uint32_t> ids;
    // Three steps take the counter from 3 through 2 and 1 to 0, sending at the last two. The
    // fourth frame shows that a counter resting at 0 sends nothing more.
    for (int i = 0; i < 4; ++i) {
        Frame(1001);
        for (const uint32_t id : SentIds()) ids.push_back(id);
    }
    EXPECT_EQ(Count(MSG_CHANGE_CITY, ids), 2) << "at 1 and at 0";
    EXPECT_EQ(game->changeCityCountdown, 0);
    EXPECT_EQ(game->upperEventLines[5].text, std::string()) << "type 14 goes to the lower list";
}

// ---- Enter ----

TEST_F(WorldFrameDutiesTest, EnterOpensTheChatLineAndSendsIt) {
    game->enterPressed = 1;
    Frame(16);
    ASSERT_EQ(game->textInputActive, 1);
    // The entry writes straight into chatInput, so copying text there after the first Enter stands
    // for typing it.
    EXPECT_EQ(game->textInputBuffer, game->chatInput);
    EXPECT_EQ(game->textInputY, 534);
    std::strcpy(game->chatInput, "hello there");
    game->enterPressed = 1;
    Frame(16);
    EXPECT_EQ(game->textInputActive, 0);
    const std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_CHAT);
    EXPECT_NE(sent[0].body.find("hello there"), std::string::npos);
    EXPECT_STREQ(game->lastChatLine, "hello there");
}

TEST_F(WorldFrameDutiesTest, ASecondChatLineWithin20MsIsDropped) {
    for (const char* line : {"first", "second"}) {
        game->enterPressed = 1;
        // Each round takes 10 ms, so the second line is entered 10 ms after the first was sent,
        // inside the 20 ms limit, and only one chat message results.
        Frame(5);
        std::strcpy(game->chatInput, line);
        game->enterPressed = 1;
        Frame(5);
    }
    EXPECT_EQ(SentIds(), std::vector<uint32_t>{MSG_CHAT});
}

TEST_F(WorldFrameDutiesTest, AShoutWithANonAsciiByteIsNotSent) {
    game->enterPressed = 1;
    // Frames of 30 ms keep the 20 ms limit between lines out of the result, so the byte 0xE9 is
    // what stops the shout. The whole line is held back, not just that byte.
    Frame(30);
    std::strcpy(game->chatInput, "!caf\xe9");
    game->enterPressed = 1;
    Frame(30);
    EXPECT_TRUE(SentMessages().empty());
}

TEST_F(WorldFrameDutiesTest, AChannelMarkStartsTheNextLine) {
    std::strcpy(game->lastChatLine, "@guild news");
    // Opening the entry looks at the last line sent and carries over only its first character, so
    // "@guild news" leaves "@" and none of the old text.
    game->enterPressed = 1;
    Frame(16);
    EXPECT_STREQ(game->chatInput, "@");
}

// Every test here starts with a stack of 30 in slot 4, the upper bound that typed counts are
// measured against.
class QuantityTest : public WorldFrameDutiesTest {
  protected:
    static constexpr int kSlot = 4;
    QuantityTest() {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, "Arrow");
        item->count = 30;
        game->bagItems[kSlot] = std::move(item);
    }
    // Opens the quantity dialog for the bag slot toward a cell (none: a drop) and target, types
    // the text and presses Enter.
    void Enter(const char* typed, int cellX = 0, int cellY = 0, int target = 0, int mode = 1) {
        game->OpenDialogBox(DLG_QUANTITY, kSlot, 5, 0, nullptr);
        // The fields are written after the dialog opens, so they replace whatever opening put
        // there. A zero cell and target mean a drop; a cell with a target means giving to whoever
        // stands there.
        CDialogBox& box = game->dialogs[DLG_QUANTITY];
        box.mode = static_cast<int16_t>(mode);
        box.view = kSlot;
        box.values[0] = cellX;
        box.values[1] = cellY;
        box.values[2] = target;
        std::snprintf(game->quantityText, sizeof(game->quantityText), "%s", typed);
        game->enterPressed = 1;
        Frame(16);
    }
};

TEST_F(QuantityTest, TypedCountsAreReadWithinRange) {
    struct Case {
        const char* name;
        const char* typed;
        int dropped;  // the count sent with the drop, -1 none
        const char* line;
    };
    const Case cases[] = {
        {"a count within the stack", "12", 12, ""},
        {"more than the stack gives the whole stack", "99", 30, ""},
        {"a number past 32 bits is still the whole stack", "99999999999999", 30, ""},
        {"zero closes silently", "0", -1, ""},
        {"not a number reads as zero", "abc", -1, ""},
        {"a negative count is refused", "-5", -1, "The quantity you enter is not correct."},
        {"a count far below 32 bits is refused", "-99999999999999", -1,
         "The quantity you enter is not correct."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old lines are cleared for each case. Otherwise the refusal from "-5" would still be
        // the last line, and the following case would pass without printing its own.
        for (CEventLine& line : game->lowerEventLines) line.text[0] = '\0';
        Enter(c.typed);
        const std::vector<Sent> sent = SentMessages();
        if (c.dropped < 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].sub, CMD_ITEM_DROP);
        }
        EXPECT_EQ(game->dialogOpen[DLG_QUANTITY], 0);
        EXPECT_EQ(LastLine(), c.line);
    }
}

// The dialog keeps only the slot number, so the item can be gone by the time Enter is pressed. The
// empty slot must be noticed before its count is read.
TEST_F(QuantityTest, ASlotThatEmptiedMeanwhileClosesTheDialog) {
    game->bagItems[kSlot].reset();
    Enter("5", kPlayerX + 1, kPlayerY, 3);
    EXPECT_TRUE(SentMessages().empty());
    EXPECT_EQ(game->dialogOpen[DLG_QUANTITY], 0);
}

TEST_F(QuantityTest, GivingNeedsAnotherCellWithinEight) {
    // Nine cells away is refused and eight is accepted, so the limit includes 8. The player's own
    // cell gets its own line.
    Enter("5", kPlayerX + 9, kPlayerY, 12);
    EXPECT_EQ(LastLine(), "Too far to give the Item.");
    Enter("5", kPlayerX, kPlayerY, 12);
    EXPECT_EQ(LastLine(), "You can not give the item to your self.");
    // Both refusals must have sent nothing; reading here also keeps the accepted give below as the
    // only message in its check.
    EXPECT_TRUE(SentMessages().empty());
    Enter("5", kPlayerX + 8, kPlayerY, 12);
    const std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_GIVE_ITEM);
    // Once the give is sent, the slot is locked.
    EXPECT_EQ(game->bagItemLocked[kSlot], 1);
}

// A dialog brought up over an entry that is being typed (here the spell book, whose opening
// leaves the text entry alone) does not make the typed text a chat line: Enter completes the
// entry that holds the text, the guild name or the count.
TEST_F(QuantityTest, EnterCompletesTheEntryThatHoldsTheTextUnderAnotherDialog) {
    struct Case {
        const char* name;
        int entryDialog;
        uint32_t sentId;
        uint16_t sentSub;
    };
    const Case cases[] = {
        {"a guild name", DLG_GUILD_MENU, MSG_CREATE_GUILD, CMD_CONFIRM},
        {"a count to drop", DLG_QUANTITY, MSG_COMMON_COMMAND, CMD_ITEM_DROP},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.entryDialog == DLG_GUILD_MENU) {
            game->guildRank = -1;  // only a player without a guild makes one
            game->dialogs[DLG_GUILD_MENU].mode = 1;
            game->OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
            ASSERT_EQ(game->textInputBuffer, game->guildName);
            std::strcpy(game->guildName, "Wardens");
        } else {
            game->OpenDialogBox(DLG_QUANTITY, kSlot, 5, 0, nullptr);
            CDialogBox& box = game->dialogs[DLG_QUANTITY];
            box.view = kSlot;
            // Zero cell and target make this a drop, which is the sub-type the table expects.
            box.values[0] = box.values[1] = box.values[2] = 0;
            ASSERT_EQ(game->textInputBuffer, game->quantityText);
            std::strcpy(game->quantityText, "7");
        }
        game->OpenDialogBox(DLG_MAGIC, 0, 0, 0, nullptr);
        // These checks hold the premise: the spell book is on top while the text entry is still
        // active. Without both, Enter would not be choosing between the top dialog and the entry.
        ASSERT_EQ(game->TopmostDialog(), DLG_MAGIC);
        ASSERT_EQ(game->textInputActive, 1);
        game->enterPressed = 1;
        Frame(30);
        const std::vector<Sent> sent = SentMessages();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].id, c.sentId);
        EXPECT_EQ(sent[0].sub, c.sentSub);
        EXPECT_EQ(game->textInputActive, 0);
        // Both dialogs are closed so that the next case does not start with the spell book already
        // on top.
        game->CloseDialogBox(DLG_MAGIC);
        game->CloseDialogBox(c.entryDialog);
    }
}

// The values 0 and 500001 lie just outside the range and 500000 is its upper end. Unlike a wrong
// count, which closes the dialog, a wrong price leaves it open for another try.
TEST_F(QuantityTest, APriceForTheMarketPlaceIsOneTo500000) {
    for (const char* typed : {"0", "500001", "-3"}) {
        game->dialogs[DLG_QUANTITY].values[10] = 1;
        std::snprintf(game->quantityText, sizeof(game->quantityText), "%s", typed);
        game->OpenDialogBox(DLG_QUANTITY, 1, 0, 0, nullptr);
        game->dialogs[DLG_QUANTITY].mode = 1;
        game->dialogs[DLG_QUANTITY].values[10] = 1;
        game->enterPressed = 1;
        Frame(16);
        EXPECT_EQ(game->dialogOpen[DLG_QUANTITY], 1) << typed;
    }
    // The dialog is still open from the last refused price, so the new text is entered without
    // opening it again.
    std::strcpy(game->quantityText, "500000");
    game->enterPressed = 1;
    Frame(16);
    EXPECT_EQ(game->marketPlacePrice, 500000);
    EXPECT_EQ(game->dialogOpen[DLG_QUANTITY], 0);
}

}  // namespace
