// The guild request queue and the guild notices: requests answered first in, first out with
// their own names, acknowledgements, the full queue, and what each notice changes of the
// player's guild and home town; short and overlong fields.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/senders.h"
#include "support/message_bytes.h"
#include "ui/dialog_fixture.h"
#include "ui_town/guild_dialogs.h"
#include "ui_town/ui_town.h"

namespace {

using dialog_test::DialogFixture;
using test_support::HexText;
using test_support::MessageBytes;

using Handler = void (*)(CGame&, const uint8_t*, uint32_t);

// Each test feeds notices straight to a handler and then clicks the request dialog at offsets from
// its own corner, so what it checks is the queue, the dialog's open flag and the messages sent.
class GuildRequestTest : public ::testing::Test {
  public:
    GuildRequestTest() { game.display.Init(true, false, false); }

    // Puts the notify header with its code in front of the body and hands the handler a vector of
    // just the message's bytes. No spare byte or string terminator follows them, so a handler that
    // reads past the given size leaves the buffer instead of finding a harmless zero.
    void Notice(Handler handler, uint16_t code, const MessageBytes& body) {
        MessageBytes m(MSG_NOTIFY, code);
        m.Raw(body.bytes());
        const std::string& bytes = m.bytes();
        const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        handler(game, exact.data(), static_cast<uint32_t>(exact.size()));
    }
    void JoinRequest(const char* name) {
        Notice(OnNotifyGuildJoinRequest, NOTIFY_GUILD_JOIN_REQUEST, MessageBytes().Text(name, 10));
    }

    CDialogBox& Box() { return game.dialogs[DLG_GUILD_REQUEST]; }
    bool Open() { return game.dialogOpen[DLG_GUILD_REQUEST] != 0; }
    void Approve() { DlgGuildRequestClick(game, Box().x + 30, Box().y + 292); }
    void Refuse() { DlgGuildRequestClick(game, Box().x + 228, Box().y + 312); }
    // The default row, 300, hits OK; tests pass another dy to probe where the button's area
    // starts.
    void Ok(int dy = 300) { DlgGuildRequestClick(game, Box().x + 180, Box().y + dy); }

    // Must stay declared before game: members are initialised in declaration order, and the
    // reference is bound through f.
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(GuildRequestTest, RequestsAreAnsweredInTheirOrderWithTheirOwnNames) {
    JoinRequest("Brisa");
    JoinRequest("Cato");
    Notice(OnNotifyGuildLeaveRequest, NOTIFY_GUILD_LEAVE_REQUEST, MessageBytes().Text("Dara", 10));
    EXPECT_TRUE(Open());
    // The pointer to member lets each row choose its own button while the loop body stays the
    // same.
    struct Answer {
        void (GuildRequestTest::*click)();
        const char* command;  // little-endian hex of the command
        const char* name;
    };
    // The command depends on the entry's kind as well as the button: Approve sends 0x0A03 for
    // Brisa's join request but 0x0A05 for Dara's leave request.
    const Answer answers[] = {{&GuildRequestTest::Approve, "030a", "Brisa"},
                              {&GuildRequestTest::Refuse, "040a", "Cato"},
                              {&GuildRequestTest::Approve, "050a", "Dara"}};
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.name);
        EXPECT_TRUE(Open());
        // The entry being answered is the one in slot 0; each answer removes it and moves the next
        // one there.
        EXPECT_STREQ(game.guildRequests[0].name, a.name);
        (this->*a.click)();
        // Sent() yields what went out since the last call, so each round expects one message, not
        // a growing list. The assertion on its size guards the sent[0] reads below.
        const auto sent = f.Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "MSG_COMMON_COMMAND");
        EXPECT_NE(sent[0].body.find(a.command), std::string::npos) << sent[0].body;
        // The name arrived in a 10-byte field but is looked for in one of 20.
        EXPECT_NE(sent[0].body.find(HexText(a.name, 20)), std::string::npos) << sent[0].body;
        EXPECT_EQ(f.Clicks(), 1);
    }
    // The last answer closed the dialog.
    EXPECT_FALSE(Open());
    // Kind 0 marks an empty slot.
    EXPECT_EQ(game.guildRequests[0].kind, 0);
}

TEST_F(GuildRequestTest, AnAcknowledgementShowsTheNextEntryAtOnce) {
    Notice(OnNotifyGuildJoinRefused, CMD_GUILD_JOIN_REFUSED, MessageBytes().Text("Red Dawn", 20));
    JoinRequest("Brisa");
    // Approve and refuse do nothing on a notice, nor OK on its top row.
    Approve();
    // Row 292 is the height at which Approve is clicked; OK does not answer there, only lower
    // down.
    Ok(292);
    EXPECT_EQ(game.guildRequests[0].kind, GUILD_REQUEST_JOIN_REFUSED);
    Ok();
    EXPECT_TRUE(Open());
    EXPECT_EQ(game.guildRequests[0].kind, GUILD_REQUEST_JOIN);
    EXPECT_STREQ(game.guildRequests[0].name, "Brisa");
    // One OK removes one entry: Brisa moved up from slot 1 and left it empty.
    EXPECT_EQ(game.guildRequests[1].kind, 0);
    EXPECT_EQ(f.Clicks(), 0);  // OK makes no sound
    EXPECT_TRUE(f.Sent().empty());
    // Closed another way, the queue keeps its head; the next notice opens it on the same head.
    game.CloseDialogBox(DLG_GUILD_REQUEST);
    JoinRequest("Cato");
    EXPECT_TRUE(Open());
    EXPECT_STREQ(game.guildRequests[0].name, "Brisa");
    EXPECT_STREQ(game.guildRequests[1].name, "Cato");
}

TEST_F(GuildRequestTest, NoticesChangeTheGuildAndTheHomeTown) {
    // Here stored is the name expected in the queue entry, while guildName, rank and the fields
    // after it are the player's own state after the notice.
    struct Case {
        const char* name;
        Handler handler;
        uint16_t code;
        MessageBytes body;
        uint8_t kind;
        const char* stored;
        const char* guildName;
        int32_t rank;
        const char* homeTown;
        int32_t aresden, elvine, hunter, citizen;
    };
    // The town's name decides all four flags: "elvhunter" gives Elvine, hunter and citizen, while
    // "wastes" matches neither town and so clears citizen. Underscores in a guild name become
    // spaces, even the last one. Leave approved carries two bytes between name and town; dismissed
    // does not.
    const Case cases[] = {
        {"join approved", OnNotifyGuildJoinApproved, CMD_GUILD_JOIN_APPROVED,
         MessageBytes().Text("Night Watch", 20).U16(3), GUILD_REQUEST_JOIN_APPROVED, "Night Watch",
         "Night Watch", 3, "aresden", 1, 0, 0, 1},
        {"leave approved to elvhunter", OnNotifyGuildLeaveApproved, CMD_GUILD_LEAVE_APPROVED,
         MessageBytes().Text("Night Watch", 20).U16(0).Text("elvhunter", 10),
         GUILD_REQUEST_LEAVE_APPROVED, "Night Watch", "", -1, "elvhunter", 0, 1, 1, 1},
        {"leave approved to nowhere known", OnNotifyGuildLeaveApproved, CMD_GUILD_LEAVE_APPROVED,
         MessageBytes().Text("Night Watch", 20).U16(0).Text("wastes", 10),
         GUILD_REQUEST_LEAVE_APPROVED, "Night Watch", "", -1, "wastes", 0, 0, 1, 0},
        {"dismissed", OnNotifyGuildDismissed, NOTIFY_GUILD_DISMISSED,
         MessageBytes().Text("Night_Watch_", 20).Text("arehunter", 10), GUILD_REQUEST_DISMISSED,
         "Night Watch ", "", -1, "arehunter", 1, 0, 1, 1},
        {"leave refused", OnNotifyGuildLeaveRefused, CMD_GUILD_LEAVE_REFUSED,
         MessageBytes().Text("Night Watch", 20), GUILD_REQUEST_LEAVE_REFUSED, "Night Watch",
         "Red Dawn", 2, "aresden", 1, 0, 0, 1},
        {"a request's name is cut at 10", OnNotifyGuildJoinRequest, NOTIFY_GUILD_JOIN_REQUEST,
         MessageBytes().Text("Bartholomew", 12), GUILD_REQUEST_JOIN, "Bartholome", "Red Dawn", 2,
         "aresden", 1, 0, 0, 1},
        {"a name cut short by the message's end", OnNotifyGuildJoinRefused, CMD_GUILD_JOIN_REFUSED,
         MessageBytes().Raw("Gre"), GUILD_REQUEST_JOIN_REFUSED, "Gre", "Red Dawn", 2, "aresden", 1,
         0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset the second case's entry would land behind the first, and the checks
        // read slot 0.
        for (CGuildRequest& r : game.guildRequests) r = CGuildRequest{};
        // Every case starts as rank 2 of Red Dawn in aresden, so a notice that must not touch the
        // player's state has to leave exactly these values.
        std::strcpy(game.guildName, "Red Dawn");
        game.guildRank = 2;
        std::strcpy(game.homeTown, "aresden");
        game.isAresden = 1, game.isElvine = 0, game.isHunter = 0, game.isCitizen = 1;
        Notice(c.handler, c.code, c.body);
        EXPECT_TRUE(Open());
        EXPECT_EQ(game.guildRequests[0].kind, c.kind);
        EXPECT_STREQ(game.guildRequests[0].name, c.stored);
        EXPECT_STREQ(game.guildName, c.guildName);
        EXPECT_EQ(game.guildRank, c.rank);
        EXPECT_STREQ(game.homeTown, c.homeTown);
        EXPECT_EQ(game.isAresden, c.aresden);
        EXPECT_EQ(game.isElvine, c.elvine);
        EXPECT_EQ(game.isHunter, c.hunter);
        EXPECT_EQ(game.isCitizen, c.citizen);
    }
}

TEST_F(GuildRequestTest, AFullQueueDropsTheNoticeButTheOwnStateStillChanges) {
    // Fills slots 0 to 99 with P0 to P99; the last argument, 1, is the join request kind.
    for (int i = 0; i < 100; ++i) PushGuildRequest(game, ("P" + std::to_string(i)).c_str(), 1);
    game.guildRank = -1;
    // 0xFFFD is 65533, which read as a signed 16-bit number is 65533 - 65536 = -3.
    Notice(OnNotifyGuildJoinApproved, CMD_GUILD_JOIN_APPROVED,
           MessageBytes().Text("Night Watch", 20).U16(0xFFFD));
    EXPECT_STREQ(game.guildName, "Night Watch");
    EXPECT_EQ(game.guildRank, -3);  // the rank is signed
    // The last entry is still P99: the notice that found no room did not overwrite it.
    EXPECT_STREQ(game.guildRequests[99].name, "P99");
    EXPECT_EQ(game.guildRequests[99].kind, GUILD_REQUEST_JOIN);
    // A pop moves the queue up by one place.
    PopGuildRequest(game);
    EXPECT_STREQ(game.guildRequests[0].name, "P1");
    EXPECT_STREQ(game.guildRequests[98].name, "P99");
    // The vacated last slot is cleared, so P99 does not appear twice.
    EXPECT_EQ(game.guildRequests[99].kind, 0);
}

TEST_F(GuildRequestTest, NoticesShorterThanTheirFixedPartAreIgnored) {
    std::strcpy(game.guildName, "Red Dawn");
    game.guildRank = 2;
    struct Case {
        const char* name;
        Handler handler;
        uint16_t code;
        MessageBytes body;
    };
    // Body sizes: join approved has 21 bytes where name and rank take 22; leave approved has 25
    // where name, number and a full town field take 32; dismissed has 20 where name and town take
    // 30.
    const Case cases[] = {
        {"join approved without its rank", OnNotifyGuildJoinApproved, CMD_GUILD_JOIN_APPROVED,
         MessageBytes().Text("Night Watch", 20).U8(3)},
        {"leave approved without its town", OnNotifyGuildLeaveApproved, CMD_GUILD_LEAVE_APPROVED,
         MessageBytes().Text("Night Watch", 20).U16(0).Text("elv", 3)},
        {"dismissed without its town", OnNotifyGuildDismissed, NOTIFY_GUILD_DISMISSED,
         MessageBytes().Text("Night Watch", 20)},
    };
    // No reset is needed between cases, since each must leave the queue, the dialog and the guild
    // untouched.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Notice(c.handler, c.code, c.body);
        EXPECT_FALSE(Open());
        EXPECT_EQ(game.guildRequests[0].kind, 0);
        // The guild must survive too: the name field is complete in all three bodies, yet nothing
        // of a short notice may be applied.
        EXPECT_STREQ(game.guildName, "Red Dawn");
        EXPECT_EQ(game.guildRank, 2);
    }
}

}  // namespace

// A join or leave request that names no player asks about no one: the guild master could only
// send the server an answer that names no one. It is dropped, and a named one after it is shown.
TEST_F(GuildRequestTest, ARequestThatNamesNoPlayerIsDropped) {
    const struct {
        Handler handler;
        uint16_t code;
    } questions[] = {{OnNotifyGuildJoinRequest, NOTIFY_GUILD_JOIN_REQUEST},
                     {OnNotifyGuildLeaveRequest, NOTIFY_GUILD_LEAVE_REQUEST}};
    for (const auto& q : questions) {
        SCOPED_TRACE(q.code);
        Notice(q.handler, q.code, MessageBytes().Text("", 10));
        EXPECT_FALSE(Open());
        EXPECT_EQ(game.guildRequests[0].kind, 0);
    }
    JoinRequest("Brisa");
    // Brisa must be at the head for this click to answer her. One message sent and a closed dialog
    // show that no blank entry was queued before her.
    Approve();
    EXPECT_EQ(f.Sent().size(), 1u);
    EXPECT_EQ(RefusedSends(game), 0u);
    EXPECT_FALSE(Open());
}
