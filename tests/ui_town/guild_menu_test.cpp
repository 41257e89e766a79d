// The guild menu: which main-page entries are offered to whom and what their clicks do, the
// server's answers turning the page (also while the menu is closed), the name entry with Enter,
// the create button and a drag, the arena booking and the entrance ticket request; every
// request as the test server's decoder reads it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/world_frame.h"
#include "kit/dialog_table.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "platform/messages.h"
#include "support/message_bytes.h"
#include "ui/dialog_fixture.h"
#include "ui_town/guild_dialogs.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

using dialog_test::DialogFixture;
using test_support::HexText;
using test_support::MessageBytes;

class GuildMenuTest : public ::testing::Test {
  protected:
    GuildMenuTest() {
        game.display.Init(true, false, false);
        game.guildRank = -1;
        game.charisma = 10;
        game.level = 20;
        game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
        f.Clicks();
    }

    CDialogBox& Box() { return game.dialogs[DLG_GUILD_MENU]; }
    int Mode() { return Box().mode; }
    // A point inside the box, relative to its corner.
    void Click(int dx, int dy) { DlgGuildMenuClick(game, Box().x + dx, Box().y + dy); }
    void Draw() { DlgGuildMenuDraw(game, 0, 0); }
    // The main page's entry centres.
    void ClickEntry(int entry) { Click(130, 100 + 20 * entry); }
    void ClickLeft() { Click(60, 300); }
    void ClickRight() { Click(180, 300); }

    // The names and bodies of the messages sent since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& m : f.Sent()) out.push_back(m.name + " " + m.body);
        return out;
    }

    void Answer(void (*handler)(CGame&, const uint8_t*, uint32_t), const MessageBytes& m) {
        const std::string& bytes = m.bytes();
        const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        handler(game, exact.data(), static_cast<uint32_t>(exact.size()));
    }

    DialogFixture f;
    CGame& game = f.game();
};

// The yellow of an entry that can be chosen; white otherwise or under the pointer.
constexpr uint8_t kYellowG = 200;

TEST_F(GuildMenuTest, EntriesFollowRankCharismaLevelCrusadeAndArena) {
    struct Case {
        const char* name;
        int32_t rank, charisma, level, crusade, arena;
        int entry;
        const char* text;
        bool yellow;
        int pageAfterClick;  // -1: the click does nothing and plays nothing
    };
    const Case cases[] = {
        {"new guild offered", -1, 10, 20, 0, 0, 0, "Make a new guild", true, 1},
        {"already in a guild", 2, 10, 20, 0, 0, 0, "Make a new guild", false, -1},
        {"charisma 9", -1, 9, 20, 0, 0, 0, "Make a new guild", false, -1},
        {"level 19", -1, 10, 19, 0, 0, 0, "Make a new guild", false, -1},
        {"crusade: lit, but no click", -1, 10, 20, 1, 0, 0, "Make a new guild", true, -1},
        {"master breaks up", 0, 10, 20, 0, 0, 1, "Break up your guild", true, 5},
        {"master in a crusade", 0, 10, 20, 1, 0, 1, "Break up your guild", true, -1},
        {"member cannot break up", 3, 10, 20, 0, 0, 1, "Break up your guild", false, -1},
        {"admission ticket", -1, 0, 1, 1, -2, 2, "Buy a guild admission ticket", true, 9},
        {"withdrawal ticket", 4, 0, 1, 0, 0, 3, "Buy a guild withdrawal ticket", true, 11},
        {"master reserves", 0, 10, 20, 0, 0, 4, "Reserve the arena", true, 13},
        {"master with a reservation", 0, 10, 20, 0, 3, 4, "Get an entrance ticket", true, 19},
        {"master, tickets all taken", 0, 10, 20, 0, -3, 4, "Get an entrance ticket", false, -1},
        {"member sees the reservation", 2, 10, 20, 0, 0, 4, "Reserve the arena", false, -1},
        {"member, tickets all taken", 2, 10, 20, 0, -3, 4, "Get an entrance ticket", false, -1},
        {"member leaves", 2, 10, 20, 0, 3, 5, "Out of the guild", true, 23},
        {"member, tickets taken, stays", 2, 10, 20, 0, -3, 5, "Out of the guild", true, -1},
        {"master cannot leave", 0, 10, 20, 0, 0, 5, "Out of the guild", false, -1},
        {"no guild, nothing to leave", -1, 10, 20, 0, 0, 5, "Out of the guild", false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.guildRank = c.rank;
        game.charisma = c.charisma;
        game.level = c.level;
        game.crusadeActive = c.crusade;
        game.reservedArena = c.arena;
        Box().mode = 0;
        const GuildMenuEntryView away = GuildMenuEntryAt(game, c.entry, 0, 0);
        EXPECT_STREQ(away.text, c.text);
        EXPECT_EQ(away.g == kYellowG && away.b == 0, c.yellow);
        // Under the pointer every entry is white.
        const GuildMenuEntryView under =
            GuildMenuEntryAt(game, c.entry, Box().x + 130, Box().y + 100 + 20 * c.entry);
        EXPECT_EQ(under.g, 255);
        ClickEntry(c.entry);
        EXPECT_EQ(Mode(), c.pageAfterClick < 0 ? 0 : c.pageAfterClick);
        EXPECT_EQ(f.Clicks(), c.pageAfterClick < 0 ? 0 : 1);
        game.EndTextInput();
    }
}

TEST_F(GuildMenuTest, AnswersTurnThePageAlsoWhileTheMenuIsClosed) {
    struct Case {
        const char* name;
        void (*handler)(CGame&, const uint8_t*, uint32_t);
        uint32_t id;
        uint16_t sub;
        int32_t reason;
        int mode;  // the page after; the page before is 18
        int32_t rankBefore;
        int32_t rank;
    };
    const Case cases[] = {
        {"made", OnMsgCreateGuildResult, MSG_CREATE_GUILD_RESULT, CMD_CONFIRM, 0, 3, -1, 0},
        {"making refused", OnMsgCreateGuildResult, MSG_CREATE_GUILD_RESULT, CMD_REJECT, 0, 4, -1,
         -1},
        {"unknown creation answer", OnMsgCreateGuildResult, MSG_CREATE_GUILD_RESULT, 7, 0, 18, -1,
         -1},
        {"broken up", OnMsgDisbandGuildResult, MSG_DISBAND_GUILD_RESULT, CMD_CONFIRM, 0, 7, 0, -1},
        {"break-up refused", OnMsgDisbandGuildResult, MSG_DISBAND_GUILD_RESULT, CMD_REJECT, 0, 8, 0,
         0},
        {"arena reserved", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_CONFIRM, 0, 14, 0, 0},
        {"wrong time", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_REJECT, 0, 15, 0, 0},
        {"arena taken", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_REJECT, -1, 16, 0, 0},
        {"no gold", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_REJECT, -2, 17, 0, 0},
        {"not today", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_REJECT, -3, 21, 0, 0},
        {"other arena reserved", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_REJECT, -4, 22, 0, 0},
        {"unknown reason keeps the wait", OnMsgArenaBooking, MSG_ARENA_BOOKING, CMD_REJECT, -5, 18,
         0, 0},
    };
    for (const bool open : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (open ? " (open)" : " (closed)"));
            game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
            game.guildRank = c.rankBefore;
            std::strcpy(game.guildName, "Red Dawn");
            game.reservedArena = 0;
            // The request that the answer ends is sent from its page first.
            if (c.id == MSG_CREATE_GUILD_RESULT) {
                Box().mode = 1;
                ClickLeft();
            } else if (c.id == MSG_DISBAND_GUILD_RESULT) {
                Box().mode = 5;
                ClickLeft();
            } else {
                Box().mode = 13;
                Click(150, 245);  // arena 6
            }
            ASSERT_EQ(Sent().size(), 1u);
            if (!open) game.CloseDialogBox(DLG_GUILD_MENU);
            Box().mode = 18;
            Answer(c.handler, MessageBytes(c.id, c.sub).U32(static_cast<uint32_t>(c.reason)));
            EXPECT_EQ(Mode(), c.mode);
            EXPECT_EQ(game.guildRank, c.rank);
            EXPECT_EQ(game.dialogOpen[DLG_GUILD_MENU] != 0, open);
            const bool booked = c.id == MSG_ARENA_BOOKING && c.sub == CMD_CONFIRM;
            EXPECT_EQ(game.reservedArena, booked ? 6 : 0);
            if (c.id == MSG_ARENA_BOOKING) {
                EXPECT_EQ(f.Notices(),
                          std::vector<std::string>{booked ? "You were successful on booking arena!"
                                                          : "Failed on booking arena."});
                // The answer ends the booking's wait.
                EXPECT_EQ(game.arenaRequest, 0);
            }
            EXPECT_STREQ(game.guildName, c.mode == 7 ? "" : "Red Dawn");
            // The unknown answer ended nothing: the creation still waits.
            if (c.sub == 7) Answer(c.handler, MessageBytes(c.id, CMD_REJECT));
        }
    }
    // A refusal too short for its reason is left alone.
    game.arenaRequest = 6;
    Box().mode = 18;
    Answer(OnMsgArenaBooking, MessageBytes(MSG_ARENA_BOOKING, CMD_REJECT).U16(0xFFFF));
    EXPECT_EQ(Mode(), 18);
    EXPECT_TRUE(f.Notices().empty());
}

TEST_F(GuildMenuTest, ANameIsSentOnlyWhenItIsNeitherEmptyNorNone) {
    struct Case {
        const char* name;
        const char* typed;
        bool withEnter;
        bool sent;
    };
    const Case cases[] = {
        {"create, empty", "", false, false},
        {"create, NONE", "NONE", false, false},
        {"create, a name", "Red Dawn", false, true},
        {"Enter, empty", "", true, false},
        {"Enter, NONE", "NONE", true, false},
        {"Enter, a name", "Red Dawn", true, true},
        {"create, lower-case none", "none", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box().mode = 0;
        std::strcpy(game.guildName, c.typed);
        ClickEntry(0);
        ASSERT_EQ(Mode(), 1);
        EXPECT_EQ(game.textInputActive, 1);
        EXPECT_EQ(game.textInputBuffer, game.guildName);
        EXPECT_EQ(game.textInputX, Box().x + 75);
        EXPECT_EQ(game.textInputY, Box().y + 140);
        f.Clicks();
        if (c.withEnter) {
            HandleWorldEnter(game, 0, 0);
        } else {
            ClickLeft();
        }
        const std::vector<std::string> sent = Sent();
        if (c.sent) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].rfind("MSG_CREATE_GUILD ", 0), 0u) << sent[0];
            // The name goes out with its blanks as "_".
            std::string wire = c.typed;
            for (char& ch : wire) ch = ch == ' ' ? '_' : ch;
            EXPECT_NE(sent[0].find(HexText(wire, 20)), std::string::npos) << sent[0];
            EXPECT_EQ(Mode(), 2);
            EXPECT_EQ(game.textInputActive, 0);
            // Enter makes no sound, the button does.
            EXPECT_EQ(f.Clicks(), c.withEnter ? 0 : 1);
            // Answered, so that the next creation may go out.
            Answer(OnMsgCreateGuildResult, MessageBytes(MSG_CREATE_GUILD_RESULT, CMD_REJECT));
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(Mode(), 1);
            EXPECT_EQ(f.Clicks(), 0);
            // Enter ends the entry even when nothing goes out; the button leaves it.
            EXPECT_EQ(game.textInputActive, c.withEnter ? 0 : 1);
        }
        game.EndTextInput();
    }
    // A refused name stays for the next attempt, which starts the entry with it.
    std::strcpy(game.guildName, "Red Dawn");
    Answer(OnMsgCreateGuildResult, MessageBytes(MSG_CREATE_GUILD_RESULT, CMD_REJECT));
    ClickRight();
    ClickEntry(0);
    EXPECT_STREQ(game.guildName, "Red Dawn");
    EXPECT_EQ(game.guildRank, -1);
}

// A creation answer that comes while the menu, opened again, takes a new name: the result page
// ends the entry, so that the keys typed next do not rename the guild just made.
TEST_F(GuildMenuTest, AnAnswerThatLeavesTheNameEntryEndsIt) {
    struct Case {
        const char* name;
        void (*handler)(CGame&, const uint8_t*, uint32_t);
        uint32_t id;
        uint16_t sub;
        int mode;
    };
    const Case cases[] = {
        {"made", OnMsgCreateGuildResult, MSG_CREATE_GUILD_RESULT, CMD_CONFIRM, 3},
        {"refused", OnMsgCreateGuildResult, MSG_CREATE_GUILD_RESULT, CMD_REJECT, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.guildRank = -1;
        Box().mode = 0;
        std::strcpy(game.guildName, "Iron");
        ClickEntry(0);
        ClickLeft();
        ASSERT_EQ(Mode(), 2);
        game.CloseDialogBox(DLG_GUILD_MENU);
        game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
        ClickEntry(0);
        ASSERT_EQ(Mode(), 1);
        ASSERT_EQ(game.textInputActive, 1);
        Answer(c.handler, MessageBytes(c.id, c.sub));
        EXPECT_EQ(Mode(), c.mode);
        EXPECT_EQ(game.textInputActive, 0);
        game.HandleTextInputMessage(platform::Message{platform::kMsgChar, 'X', 0});
        EXPECT_STREQ(game.guildName, "Iron");
    }
}

// A refusal sets the rank to "no guild": only a creation that a guildless player sent, with
// none waiting, may be refused, so that no guild master or member is shown as guildless.
TEST_F(GuildMenuTest, ARefusalNeverTakesAGuildAway) {
    std::strcpy(game.guildName, "Iron");
    ClickEntry(0);
    ClickLeft();
    ASSERT_EQ(Sent().size(), 1u);
    // The menu closed and opened again on the entry while the first creation waits: the second
    // creation does not go out, by the button or by Enter.
    game.CloseDialogBox(DLG_GUILD_MENU);
    game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
    ClickEntry(0);
    ASSERT_EQ(Mode(), 1);
    ClickLeft();
    HandleWorldEnter(game, 0, 0);
    EXPECT_TRUE(Sent().empty());
    Answer(OnMsgCreateGuildResult, MessageBytes(MSG_CREATE_GUILD_RESULT, CMD_CONFIRM));
    EXPECT_EQ(game.guildRank, 0);
    // A refusal no creation waits for leaves the guild master as he is.
    Answer(OnMsgCreateGuildResult, MessageBytes(MSG_CREATE_GUILD_RESULT, CMD_REJECT));
    EXPECT_EQ(game.guildRank, 0);
    EXPECT_EQ(Mode(), 3);

    // A join approved while the name is typed: the joined guild's name is not sent.
    game.CloseDialogBox(DLG_GUILD_MENU);
    SetGuild(game, "", -1);
    game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
    ClickEntry(0);
    ASSERT_EQ(Mode(), 1);
    MessageBytes approved(MSG_NOTIFY, CMD_GUILD_JOIN_APPROVED);
    approved.Text("Red Dawn", 20).U16(3);
    const std::vector<uint8_t> bytes(approved.bytes().begin(), approved.bytes().end());
    DispatchNotification(game, bytes.data(), static_cast<uint32_t>(bytes.size()));
    ASSERT_EQ(game.guildRank, 3);
    ClickLeft();
    HandleWorldEnter(game, 0, 0);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(game.guildRank, 3);
    EXPECT_STREQ(game.guildName, "Red Dawn");
}

TEST_F(GuildMenuTest, ADragKeepsThePageAndTheNameAndTheEntryFollowsTheBox) {
    ClickEntry(0);
    std::strcpy(game.guildName, "Iron");
    const DialogRow& row = *DialogRowOf(DLG_GUILD_MENU);
    row.onDragged(game, Box());
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(game.textInputActive, 0);
    Box().x = 100;
    Box().y = 50;
    // What the release of a dragged box does for the guild menu.
    ResumeGuildNameEntry(game);
    EXPECT_EQ(Mode(), 1);
    EXPECT_STREQ(game.guildName, "Iron");
    EXPECT_EQ(game.textInputActive, 1);
    EXPECT_EQ(game.textInputX, 175);
    EXPECT_EQ(game.textInputY, 190);
    // Raising the box keeps the entry alive too; closing ends it on the main page.
    game.EndTextInput();
    game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
    EXPECT_EQ(game.textInputActive, 1);
    game.CloseDialogBox(DLG_GUILD_MENU);
    EXPECT_EQ(game.textInputActive, 0);
    EXPECT_EQ(Mode(), 0);
}

TEST_F(GuildMenuTest, RequestsOfThePagesGoOutWithTheirValues) {
    game.guildRank = 0;
    std::strcpy(game.guildName, "Red Dawn");
    struct Step {
        const char* name;
        int mode;
        int dx, dy;
        int modeAfter;
        std::string sentPrefix;  // "" when nothing is sent
        std::string sentPart;
    };
    const std::vector<Step> steps = {
        {"break up: yes", 5, 60, 300, 6, "MSG_DISBAND_GUILD ", HexText("Red_Dawn", 20)},
        {"break up: no", 5, 180, 300, 0, "", ""},
        {"admission ticket", 9, 60, 300, 0, "MSG_COMMON_COMMAND ",
         HexText("GuildAdmissionTicket", 20)},
        {"withdrawal ticket", 11, 60, 300, 0, "MSG_COMMON_COMMAND ",
         HexText("GuildSecessionTicket", 20)},
        {"ticket: cancel", 9, 180, 300, 0, "", ""},
        {"arena 7", 13, 60, 266, 18, "MSG_BOOK_ARENA ", "07000000"},
        {"arena: cancel on the top row does nothing", 13, 180, 292, 13, "", ""},
        {"arena: cancel", 13, 180, 300, 0, "", ""},
        {"leave: yes", 23, 60, 300, 0, "MSG_COMMON_COMMAND ", "24ac"},
        {"leave: no", 23, 180, 300, 0, "", ""},
        {"result: OK", 16, 180, 300, 0, "", ""},
        {"waiting pages take no click", 18, 180, 300, 18, "", ""},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        Box().mode = static_cast<int16_t>(s.mode);
        Click(s.dx, s.dy);
        EXPECT_EQ(Mode(), s.modeAfter);
        const std::vector<std::string> sent = Sent();
        if (s.sentPrefix.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].rfind(s.sentPrefix, 0), 0u) << sent[0];
            EXPECT_NE(sent[0].find(s.sentPart), std::string::npos) << sent[0];
        }
        EXPECT_EQ(f.Clicks(), s.modeAfter == s.mode ? 0 : 1);
    }
    EXPECT_EQ(game.arenaRequest, 7);
}

TEST_F(GuildMenuTest, TheTicketRequestGoesOutOnceAndTheMenuIsBackInTheSameFrame) {
    game.guildRank = 0;
    game.reservedArena = 3;
    ClickEntry(4);
    ASSERT_EQ(Mode(), 19);
    Draw();
    EXPECT_EQ(Mode(), 0);
    Draw();
    const std::vector<std::string> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].find("91ac"), std::string::npos) << sent[0];
    // The arena notice that every ticket is taken turns 3 into -3: no second request then.
    MessageBytes taken(MSG_NOTIFY, NOTIFY_ARENA_RESERVATION);
    taken.U8(0xFF);
    const std::vector<uint8_t> bytes(taken.bytes().begin(), taken.bytes().end());
    DispatchNotification(game, bytes.data(), static_cast<uint32_t>(bytes.size()));
    EXPECT_EQ(game.reservedArena, -3);
    EXPECT_STREQ(GuildMenuEntryAt(game, 4, 0, 0).text, "Get an entrance ticket");
    ClickEntry(4);
    EXPECT_EQ(Mode(), 0);
    Box().mode = 19;
    Draw();
    EXPECT_TRUE(Sent().empty());
}

}  // namespace

// The menu opens on whatever page it was left on, so a page of the last character (an entry
// under way, a wait, an answer that came while the menu was closed) must not reach the next.
TEST_F(GuildMenuTest, ANewCharacterFindsTheMainPage) {
    struct Case {
        const char* name;
        bool leftOpen;
        int mode;
    };
    const Case cases[] = {
        {"logged out while typing a name", true, 1},
        {"logged out while the making was awaited", true, 2},
        {"the answer came while the menu was closed", false, 3},
        {"the arena refusal came while the menu was closed", false, 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
        Box().mode = static_cast<int16_t>(c.mode);
        if (!c.leftOpen) game.CloseDialogBox(DLG_GUILD_MENU);
        Box().mode = static_cast<int16_t>(c.mode);
        game.ResetGameState();
        game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
        EXPECT_EQ(Mode(), 0);
        EXPECT_EQ(game.textInputActive, 0);
    }
}
