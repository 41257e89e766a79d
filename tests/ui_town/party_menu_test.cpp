// The party menu: which rows a player in or out of a party can use, the pick of the invited
// player, the answers and cancellations each page sends, the member list with its places and
// the leader's hunt-mode box in the pixels.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "media/pixel_format.h"
#include "support/message_bytes.h"
#include "ui/dialog_fixture.h"
#include "ui_town/dlg_party.h"
#include "ui_town/ui_town.h"

namespace {

using dialog_test::DialogFixture;
using test_support::HexText;

// Each test starts with the party dialog already open on a game of its own. Clicks go straight to
// the dialog's handler at offsets from its corner. What they did is then read from the page number
// in mode, the pick state (targeting and pendingTarget) and the messages sent.
class PartyMenuTest : public ::testing::Test {
  protected:
    PartyMenuTest() {
        game.display.Init(true, false, false);
        // The tests rely on this name: a pick of "Aldric" is a pick of oneself, and "Aldric" in
        // the first member slot makes the player the leader.
        std::strcpy(game.playerName, "Aldric");
        game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    }

    CDialogBox& Box() { return game.dialogs[DLG_PARTY]; }
    bool Open() { return game.dialogOpen[DLG_PARTY] != 0; }
    void Click(int dx, int dy) { DlgPartyClick(game, Box().x + dx, Box().y + dy); }
    // Joins each message's name and hex body into one text, so that a test can search it for
    // pieces. The loops count on a call returning just the messages sent since the call before.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const auto& m : f.Sent()) out.push_back(m.name + " " + m.body);
        return out;
    }

    // Must stay above game: members are initialised in the order of declaration, and game is bound
    // to what f returns.
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(PartyMenuTest, MenuRowsFollowThePartyState) {
    // One click on one row. A row the party state allows leads to another page, so modeAfter 0
    // means that the click did nothing.
    struct Case {
        const char* name;
        int32_t state;
        int row;
        bool lit;
        int modeAfter;
        const char* sent;  // the command's hex, "" for none
    };
    const Case cases[] = {
        {"join, alone", 0, 0, true, 2, ""},           {"withdraw, alone", 0, 1, false, 0, ""},
        {"list, alone", 0, 2, false, 0, ""},          {"join, in a party", 1, 0, false, 0, ""},
        {"withdraw, in a party", 2, 1, true, 11, ""}, {"list, in a party", 1, 2, true, 4, "33ac"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.partyState = c.state;
        // The join case leaves targeting at 1 and pendingTarget at 200. Both are put back, or the
        // cases after it would fail on its leftovers.
        game.targeting = 0;
        game.pendingTarget = -1;
        Box().mode = 0;
        // With the pointer at 0, 0, away from the rows, the answer depends on the party state
        // alone. With the pointer on the row, below, it is false even for a row that can be used.
        EXPECT_EQ(PartyMenuRowLit(game, c.row, 0, 0), c.lit);
        // Rows are 20 pixels apart: row 0 is clicked at 90, row 1 at 110 and row 2 at 130.
        const int y = 90 + 20 * c.row;
        EXPECT_FALSE(PartyMenuRowLit(game, c.row, Box().x + 100, Box().y + y));
        Click(100, y);
        EXPECT_EQ(Box().mode, c.modeAfter);
        EXPECT_EQ(f.Clicks(), c.modeAfter != 0 ? 1 : 0);
        const std::vector<std::string> sent = Sent();
        if (c.sent[0] == '\0') {
            EXPECT_TRUE(sent.empty());
        } else {
            // An assertion that ends the test, because the next line reads sent[0].
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find(c.sent), std::string::npos) << sent[0];
        }
        // Page 2 is the picking page. Of these rows only a usable "join" starts a pick, which
        // shows as targeting 1 with pendingTarget 200; at rest they are 0 and -1.
        const bool picking = c.modeAfter == 2;
        EXPECT_EQ(game.targeting, picking ? 1 : 0);
        EXPECT_EQ(game.pendingTarget, picking ? 200 : -1);
    }
    // A band's edge row belongs to neither row.
    game.partyState = 0;
    Box().mode = 0;
    // The player is alone, so a click that reached the first row would turn the mode to 2. A mode
    // still at 0 shows that 80 lies outside it.
    Click(100, 80);
    EXPECT_EQ(Box().mode, 0);
}

// Each case enters the picking page through the "join" row, puts a name under the pointer and
// makes the world click. A refused pick returns to the menu with a notice and sends nothing; an
// accepted one goes to the waiting page 3 without a notice.
TEST_F(PartyMenuTest, ThePickInvitesOnlyAnotherNamedCharacter) {
    struct Case {
        const char* name;
        const char* focus;
        int mode;
        bool invited;
    };
    const Case cases[] = {
        {"nothing", "", 0, false},
        {"oneself", "Aldric", 0, false},
        {"a name beginning with _", "_Guard", 0, false},
        {"another player", "Brisa", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.partyState = 0;
        Box().mode = 0;
        Click(100, 90);
        ASSERT_EQ(Box().mode, 2);
        // Throws away the notices gathered so far, so that the comparisons below see the pick's
        // own.
        f.Notices();
        std::strcpy(game.focusName, c.focus);
        game.UseSelectionAt(0, 0, 0);
        EXPECT_EQ(Box().mode, c.mode);
        const std::vector<std::string> sent = Sent();
        // The list and withdraw pages send 33ac as well, so the command alone would not prove an
        // invitation; the name has to be in the same message. The box keeps the name too, since a
        // later cancel sends it back.
        if (c.invited) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find("33ac"), std::string::npos) << sent[0];
            EXPECT_NE(sent[0].find(HexText("Brisa", 10)), std::string::npos) << sent[0];
            EXPECT_STREQ(Box().text, "Brisa");
            EXPECT_TRUE(f.Notices().empty());
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(f.Notices(), std::vector<std::string>{"A character for party member has not "
                                                            "been selected. You can not join "
                                                            "party."});
        }
    }
    // Cancel while picking ends the pick.
    Box().mode = 0;
    Click(100, 90);
    Click(180, 300);
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(game.targeting, 0);
    EXPECT_EQ(game.pendingTarget, -1);
}

// A pick belongs to the picking page: whichever way the menu closes while picking, the next
// click in the world is no pick (no invitation goes out, a click on the ground walks).
TEST_F(PartyMenuTest, ClosingWhilePickingEndsThePick) {
    // Goes through the ways to close that the helper lists, so a way added there is tested here
    // without a change.
    for (const dialog_test::CloseWay& c : dialog_test::WaysToClose(DLG_PARTY)) {
        SCOPED_TRACE(c.name);
        game.partyState = 0;
        // Opens the dialog again after the previous turn closed it. No mode is set here: the
        // opening itself has to bring back the menu, or the click below would not start a pick.
        game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
        Click(100, 90);
        ASSERT_EQ(Box().mode, 2);
        ASSERT_EQ(game.targeting, 1);
        c.close(game);
        EXPECT_FALSE(Open());
        EXPECT_EQ(game.targeting, 0);
        EXPECT_EQ(game.pendingTarget, -1);
        EXPECT_TRUE(Sent().empty());
    }
}

// A page the server shows while picking (an invitation, a party result) ends the pick too: the
// next click in the world invites nobody and leaves the page the server set.
TEST_F(PartyMenuTest, AServerPageShownWhilePickingEndsThePick) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*show)(CGame& game);
        int mode;
    };
    const Case cases[] = {
        {"an invitation", [](CGame& g) { ShowPartyInvitation(g, "Cato"); }, 1},
        {"joining failed", [](CGame& g) { ShowPartyPage(g, 9); }, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.partyState = 0;
        game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
        Box().mode = 0;
        Click(100, 90);
        ASSERT_EQ(game.targeting, 1);
        c.show(game);
        EXPECT_EQ(game.targeting, 0);
        EXPECT_EQ(game.pendingTarget, -1);
        // The world's click on a character, as the command processor makes it.
        std::strcpy(game.focusName, "Brisa");
        // Skipped when the pick has ended as it should. If targeting were still 1, the click would
        // go through, and the checks below would see the changed page or the invitation sent.
        if (game.targeting != 0) game.UseSelectionAt(0, 0, 0);
        EXPECT_EQ(Box().mode, c.mode);
        EXPECT_TRUE(Sent().empty());
        game.CloseDialogBox(DLG_PARTY);
    }
}

TEST_F(PartyMenuTest, PagesSendTheirAnswersAndMoveOn) {
    // One click on one page. The mode is compared even when the click closes the dialog: answering
    // an invitation leaves it at 1, while cancelling the wait puts it back to 0.
    struct Step {
        const char* name;
        int mode;
        int dx, dy;
        bool openAfter;
        int modeAfter;
        std::vector<std::string> parts;  // pieces of the one message sent; empty for none
    };
    // The four bytes that follow 32ac are a number with its low byte first: 1 accepts, 0 declines
    // and 2 takes back the player's own invitation. The buttons differ in height: 292 hits "yes"
    // on the invitation but misses "cancel" on the waiting page, which 300 hits.
    const std::vector<Step> steps = {
        {"invitation: yes", 1, 30, 292, false, 1, {"32ac", "01000000", HexText("Cato", 10)}},
        {"invitation: no", 1, 228, 312, false, 1, {"32ac", "00000000", HexText("Cato", 10)}},
        {"waiting: cancel", 3, 180, 300, false, 0, {"32ac", "02000000", HexText("Cato", 10)}},
        {"waiting: cancel's top row", 3, 180, 292, true, 3, {}},
        {"withdraw: yes", 11, 60, 300, true, 5, {"33ac", "00000000"}},
        {"withdraw: no", 11, 180, 300, true, 0, {}},
        {"withdrawing takes no click", 5, 180, 300, true, 5, {}},
        {"joined: OK", 8, 180, 300, true, 0, {}},
        {"dismissed: OK", 10, 180, 300, true, 0, {}},
        {"menu: OK closes", 0, 180, 300, false, 0, {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
        // The page is set by hand after the opening, which would otherwise choose it. The box's
        // text holds the other player's name, and the answers must carry it.
        Box().mode = static_cast<int16_t>(s.mode);
        std::strcpy(Box().text, "Cato");
        f.Clicks();
        Click(s.dx, s.dy);
        EXPECT_EQ(Open(), s.openAfter);
        EXPECT_EQ(Box().mode, s.modeAfter);
        const std::vector<std::string> sent = Sent();
        if (s.parts.empty()) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sent.size(), 1u);
            for (const std::string& part : s.parts) {
                EXPECT_NE(sent[0].find(part), std::string::npos) << part << " in " << sent[0];
            }
        }
        game.CloseDialogBox(DLG_PARTY);
        // Drops anything the closing sent, so that the next step counts just its own message.
        Sent();
    }
}

// The names leave gaps on purpose. The third row is M5 and must show map5 at 15, 25, the place of
// slot 5 and not that of row 2.
TEST_F(PartyMenuTest, TheMemberListShowsEachEntrysOwnPlace) {
    for (const int i : {0, 2, 5, 15}) {
        std::snprintf(game.partyMemberNames[i], 12, "M%d", i);
    }
    // There are 16 name slots but places for just the first 15. M15 in the last slot is therefore
    // listed without a place.
    for (int i = 0; i < 15; ++i) {
        // The remainder changes nothing for 0 to 14. It keeps the number to two digits, so the
        // text fits the 12 bytes.
        std::snprintf(game.partyMemberPositions[i].mapName, 12, "map%d", i % 100);
        game.partyMemberPositions[i].x = 10 + i;
        game.partyMemberPositions[i].y = 20 + i;
    }
    std::array<PartyMemberRow, 16> rows;
    ASSERT_EQ(PartyMemberRows(game, rows), 4);
    struct Expected {
        const char* name;
        bool hasPlace;
        const char* map;
        int32_t x, y;
    };
    const Expected expected[] = {{"M0", true, "map0", 10, 20},
                                 {"M2", true, "map2", 12, 22},
                                 {"M5", true, "map5", 15, 25},
                                 {"M15", false, "", 0, 0}};
    for (size_t r = 0; r < 4; ++r) {
        SCOPED_TRACE(expected[r].name);
        EXPECT_STREQ(rows[r].name, expected[r].name);
        EXPECT_EQ(rows[r].hasPlace, expected[r].hasPlace);
        EXPECT_STREQ(rows[r].map, expected[r].map);
        EXPECT_EQ(rows[r].x, expected[r].x);
        EXPECT_EQ(rows[r].y, expected[r].y);
    }
}

TEST_F(PartyMenuTest, OnlyTheLeaderHasTheHuntModeBox) {
    Box().mode = 4;
    // Reads one pixel at an offset from the dialog's corner. The index counts whole pixels, so the
    // pitch is used without scaling.
    const auto pixel = [&](int dx, int dy) {
        return game.display.drawPixels[(Box().y + dy) * game.display.pitch + Box().x + dx];
    };
    // Cuts 8-bit channels down to 5, 6 and 5 bits before packing them for the surface's format:
    // 220, 220, 220 becomes 27, 55, 27.
    const auto colour = [&](int r, int g, int b) {
        return ComposePixel(game.display.pixelFormat, r >> 3, g >> 2, b >> 3);
    };
    struct Case {
        const char* name;
        const char* leader;
        uint8_t huntMode;
        bool box;
        uint16_t fill;
    };
    const Case cases[] = {
        {"leader, hunt mode on", "Aldric", 1, true, colour(30, 140, 30)},
        {"leader, hunt mode off", "Aldric", 0, true, colour(150, 30, 30)},
        {"member", "Brisa", 1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leader is whoever stands in the first slot of the member list.
        std::strcpy(game.partyMemberNames[0], c.leader);
        game.huntBag.huntMode = c.huntMode;
        // Without this the box drawn for the case before would still be there when the member's
        // dialog is checked.
        game.display.ClearDrawSurface();
        DlgPartyDraw(game, 0, 0);
        if (c.box) {
            // One pixel of the fill, whose colour tells the mode, and two of the frame around it.
            EXPECT_EQ(pixel(160, 300), c.fill);
            EXPECT_EQ(pixel(154, 300), colour(220, 220, 220));
            EXPECT_EQ(pixel(227, 311), colour(220, 220, 220));
        } else {
            // Hunt mode is on in the member's case, so a box drawn by mistake would have this
            // green here.
            EXPECT_NE(pixel(160, 300), colour(30, 140, 30));
        }
        Click(160, 300);
        const std::vector<std::string> sent = Sent();
        if (c.box) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_NE(sent[0].find("16ad"), std::string::npos) << sent[0];
        } else {
            EXPECT_TRUE(sent.empty());
        }
    }
    // "Hunt Bag" opens the hunt bag.
    Click(60, 300);
    // The last case left "Brisa" in the first slot, so this also shows that the button works for a
    // member who is not the leader.
    EXPECT_NE(game.dialogOpen[DLG_HUNT_BAG], 0);
}

}  // namespace
