// The rank system: the server's rank messages and candy switches, the nearby players' ranks on
// name plates, and the rank dialog's points, limits and request.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/actors.h"
#include "drawn_dialog_test.h"
#include "features/features.h"
#include "features/rank_dialogs.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;
using test_support::MessageBytes;
using test_support::TextDrawLog;

// One record as the server lists it: a 32-bit id followed by three 16-bit numbers, in this order.
struct Rank {
    int32_t id;
    int16_t rank, level, rebirth;
};
// The count is written as given and need not match the records, so a test can claim more than it
// sends. The count takes four bytes and each record ten, which makes 24 bytes for two records.
MessageBytes Ranks(int32_t count, const std::vector<Rank>& records) {
    MessageBytes m;
    m.U32(static_cast<uint32_t>(count));
    for (const Rank& r : records)
        m.U32(static_cast<uint32_t>(r.id)).U16(r.rank).U16(r.level).U16(r.rebirth);
    return m;
}

TEST(PlayerRanks, EachListReplacesTheLastAndOnlyWholeRecordsCount) {
    DialogFixture f;
    CGame& g = f.game();
    const MessageBytes two = Ranks(2, {{40, 1, 120, 0}, {41, 2, 180, 3}});
    OnMsgPlayerRanks(g, two.data(), two.size());
    EXPECT_EQ(g.FindPlayerRank(41), 2);
    int level = -1;
    int rebirth = -1;
    g.FindPlayerLevelInfo(41, level, rebirth);
    EXPECT_EQ(level, 180);
    EXPECT_EQ(rebirth, 3);

    // A count past the bytes: the whole record is read, the cut one is not.
    const MessageBytes claimsNine = Ranks(9, {{50, 1, 10, 1}, {51, 2, 20, 2}});
    // Dropping one byte leaves 23. The first record ends at byte 14 and fits; the second would
    // need all 24, so it is left out whatever the count says.
    OnMsgPlayerRanks(g, claimsNine.data(), claimsNine.size() - 1);
    ASSERT_EQ(g.nearbyRanks.size(), 1u);
    EXPECT_EQ(g.FindPlayerRank(50), 1);
    // 41 was in the earlier list only. Its rank of 0 shows that a new list replaces the old one
    // instead of merging with it, and that an unlisted id has rank 0.
    EXPECT_EQ(g.FindPlayerRank(41), 0);

    // A message without its count changes nothing; a count of 0 or below empties the list.
    OnMsgPlayerRanks(g, claimsNine.data(), 3);
    EXPECT_EQ(g.nearbyRanks.size(), 1u);
    for (const int32_t none : {0, -1}) {
        // Refills the list with two records, so that an empty list afterwards is the work of this
        // round's count and not left over from the round before.
        OnMsgPlayerRanks(g, claimsNine.data(), claimsNine.size());
        // A whole record still follows the count, so the list must come out empty because of the
        // count and not for want of bytes.
        const MessageBytes empty = Ranks(none, {{50, 1, 10, 1}});
        OnMsgPlayerRanks(g, empty.data(), empty.size());
        EXPECT_TRUE(g.nearbyRanks.empty()) << none;
    }
    // Marker values that no message carried. FindPlayerLevelInfo leaves both outputs as they were
    // for an unlisted id, so a caller must set them before the call.
    level = 7;
    rebirth = 8;
    g.FindPlayerLevelInfo(50, level, rebirth);
    EXPECT_EQ(g.FindPlayerRank(50), 0);
    EXPECT_EQ(level, 7);
    EXPECT_EQ(rebirth, 8);
}

TEST(PlayerRanks, NamePlatesShowTheListedLevelAndRebirths) {
    DialogFixture f;
    CGame& g = f.game();
    // The level lines show while the player is at the maximum level.
    g.level = 200;
    g.maxLevel = 200;
    g.guildRank = -1;
    // 43 has rank 0 and no rebirths: it still gets a level line, but without the "(+n)" part. 44
    // is left out of the list and so gets no level line.
    const MessageBytes list = Ranks(2, {{42, 1, 180, 2}, {43, 0, 90, 0}});
    OnMsgPlayerRanks(g, list.data(), list.size());
    // Gives the first line of the plate that starts with "Level", or "none". The loop stops at
    // label.count, so entries past it are not taken for lines.
    const auto levelLine = [&](int32_t id) {
        const OwnerLabel label = PlayerLabelLines(g, "Other", 0, id);
        for (int i = 0; i < label.count; ++i) {
            const std::string text = label.lines[static_cast<size_t>(i)].text;
            if (text.rfind("Level", 0) == 0) return text;
        }
        return std::string("none");
    };
    EXPECT_EQ(levelLine(42), "Level 180 (+2)");
    EXPECT_EQ(levelLine(43), "Level 90");
    EXPECT_EQ(levelLine(44), "none");
}

TEST(RankMessages, StatusLevelUpAndValuesAreStored) {
    DialogFixture f;
    CGame& g = f.game();
    MessageBytes status;
    // Five 16-bit fields and two 32-bit ones, 18 bytes in all. The -6 travels as 0xFFFA and must
    // be read as signed, or it would be stored as 65530.
    status.U16(3).U16(4).U16(5).U16(static_cast<uint16_t>(-6)).U16(7).U32(8).U32(9);
    OnMsgRankStatus(g, status.data(), status.size() - 1);  // short: nothing changes
    // The short message still holds this first field whole, so the 0 shows that the length is
    // checked before anything is stored.
    EXPECT_EQ(g.rankBonusStr, 0);
    OnMsgRankStatus(g, status.data(), status.size());
    EXPECT_EQ((std::vector<int>{g.rankBonusStr, g.rankBonusDex, g.rankBonusInt, g.rankBonusMag,
                                g.rankLevel, g.rankPoints, g.rankExperience}),
              (std::vector<int>{3, 4, 5, -6, 7, 8, 9}));

    MessageBytes up;
    up.U16(12).U32(6);
    OnMsgRankLevelUp(g, up.data(), up.size());
    EXPECT_EQ(g.rankLevel, 12);
    // The points arrive as a new total: 6 replaces the 8 from the status message and is not added
    // to it.
    EXPECT_EQ(g.rankPoints, 6);
    EXPECT_STREQ(g.bannerText, "The rank level has been increased!");
    EXPECT_EQ(g.bannerSeconds, 5);

    MessageBytes values;
    values.U32(1000).U32(2000);
    OnMsgRankValues(g, values.data(), values.size());
    // This is the same field the status message fills: 9 becomes 1000.
    EXPECT_EQ(g.rankExperience, 1000);
    EXPECT_EQ(g.rankValue2, 2000);
}

TEST(RankMessages, CandyKeysFollowOnlyOneZeroAndMinusOne) {
    // The value sent, and the flag expected afterwards when it started at 0 and when it started at
    // 1.
    struct Row {
        int16_t value;
        uint8_t fromOff, fromOn;
    };
    // 1 enables, 0 and -1 disable, any other value leaves the flag.
    for (const Row& row : {Row{1, 1, 1}, Row{0, 0, 0}, Row{-1, 0, 0}, Row{2, 0, 1}}) {
        for (const bool red : {true, false}) {
            for (const uint8_t before : {uint8_t{0}, uint8_t{1}}) {
                DialogFixture f;
                CGame& g = f.game();
                // Red is kept in rankFlagA and blue in rankFlagB. The reference lets one body set
                // and check either.
                uint8_t& flag = red ? g.rankFlagA : g.rankFlagB;
                flag = before;
                MessageBytes m;
                m.U16(static_cast<uint16_t>(row.value));
                (red ? OnMsgEnableRedCandyKey : OnMsgEnableBlueCandyKey)(g, m.data(), m.size());
                EXPECT_EQ(flag, before != 0 ? row.fromOn : row.fromOff)
                    << row.value << (red ? " red" : " blue") << " from " << int{before};
                // The other candy's flag starts at 0 in the new fixture and must stay there, since
                // a message may touch its own flag alone.
                EXPECT_EQ((red ? g.rankFlagB : g.rankFlagA), 0);
            }
        }
    }
}

// Opens the rank dialog with three points to place, strength at 29, one below its limit of 30, and
// magic at 2, so that a few clicks reach both the upper and the lower end.
class RankDialogTest : public DrawnDialogTest {
  protected:
    RankDialogTest() {
        g.rankPoints = 3;
        g.rankBonusStr = 29;
        g.rankBonusMag = 2;
        // The bonuses and points have to be set before the dialog is started and opened, because
        // it works on its own copies of them.
        StartRankStats(g);
        g.OpenDialogBox(DLG_RANK_STATS, 0, 0, 0, nullptr);
        // Reading the click count also resets it, so the tests count from zero.
        f.Clicks();
    }
    const CDialogBox& Box() { return g.dialogs[DLG_RANK_STATS]; }
    // A click on a row's raise (or lower) area.
    void Step(int row, bool raise) {
        // The tops of the four rows, 19 pixels apart: strength, dexterity, intelligence, magic.
        // The row must be 0 to 3, as it indexes this table unchecked; the 2 added below puts the
        // click just inside the area.
        constexpr int kAreaTops[] = {130, 149, 168, 187};
        DlgRankStatsClick(g, Box().x + (raise ? 170 : 185), Box().y + kAreaTops[row] + 2);
    }
    void Steps(int row, bool raise, int times) {
        for (int i = 0; i < times; ++i) Step(row, raise);
    }
};

TEST_F(RankDialogTest, OpensFromTheConfirmedBonusesWithEveryPointToPlace) {
    EXPECT_EQ(g.rankAllocStr, 29);
    EXPECT_EQ(g.rankAllocMag, 2);
    EXPECT_EQ(g.rankPointsLeft, 3);
    EXPECT_EQ(Box().values[0], 3);
    TextDrawLog log(g.display);
    DlgRankStatsDraw(g, 0, 0);
    // The points left are drawn in white while there are some, and in near black (5, 5, 5) once
    // they reach 0.
    EXPECT_TRUE(log.DrawnIn("3", 255, 255, 255));
    EXPECT_TRUE(log.Has("29"));
    EXPECT_TRUE(log.Has("Rank Point left:"));
}

TEST_F(RankDialogTest, StrengthStopsAtThirtyAndLoweringGivesPointsBack) {
    Step(0, true);
    EXPECT_EQ(g.rankAllocStr, 30);
    EXPECT_EQ(g.rankPointsLeft, 2);
    EXPECT_EQ(f.Clicks(), 1);
    // Two points are still free, so it is the limit of 30 that refuses this raise. A refused step
    // makes no click.
    Step(0, true);
    EXPECT_EQ(g.rankAllocStr, 30);
    EXPECT_EQ(g.rankPointsLeft, 2);
    EXPECT_EQ(f.Clicks(), 0);

    // Below the confirmed bonus is allowed: its points go back to the pool.
    Steps(3, false, 3);
    // Magic goes from 2 to 0 and the third try does nothing, so two points return (2 + 2 = 4) with
    // two clicks.
    EXPECT_EQ(g.rankAllocMag, 0);
    EXPECT_EQ(g.rankPointsLeft, 4);
    EXPECT_EQ(f.Clicks(), 2);

    Steps(1, true, 5);  // the fifth finds no point left
    EXPECT_EQ(g.rankAllocDex, 4);
    EXPECT_EQ(g.rankPointsLeft, 0);
    TextDrawLog log(g.display);
    DlgRankStatsDraw(g, 0, 0);
    EXPECT_TRUE(log.DrawnIn("0", 5, 5, 5));
}

TEST_F(RankDialogTest, OkSendsTheFourSettingsAndCancelSendsNothing) {
    Step(2, true);
    DlgRankStatsClick(g, Box().x + 80, Box().y + 235);  // Cancel
    EXPECT_EQ(g.dialogOpen[DLG_RANK_STATS], 0);
    EXPECT_TRUE(f.Sent().empty());

    // Starting again drops the point placed before Cancel: intelligence is sent as 1 below, not 2.
    StartRankStats(g);
    g.OpenDialogBox(DLG_RANK_STATS, 0, 0, 0, nullptr);
    Step(2, true);
    Step(1, true);
    DlgRankStatsClick(g, Box().x + 160, Box().y + 225);  // on the OK's top edge: nothing
    EXPECT_EQ(g.dialogOpen[DLG_RANK_STATS], 1);
    DlgRankStatsClick(g, Box().x + 160, Box().y + 230);
    EXPECT_EQ(g.dialogOpen[DLG_RANK_STATS], 0);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_RANK_STATS_CHANGE");
    EXPECT_EQ(sent[0].keyByte, 0);
    // Two hex digits make a byte, low byte first. The settings are full values and not changes:
    // 1d00 is strength 29, then dexterity 1, intelligence 1 and magic 2. The 572 zeros are 286
    // bytes, which fill the body to 300.
    EXPECT_EQ(sent[0].body,
              "720f0000"
              "0000"
              "1d00"
              "0100"
              "0100"
              "0200" +
                  std::string(572, '0'));
    // The confirmed bonuses wait for the server.
    EXPECT_EQ(g.rankBonusInt, 0);
}

TEST_F(RankDialogTest, WithoutRankPointsOnlyCancelWorks) {
    // The dialog opened with three points to place. Clearing rankPoints afterwards is enough to
    // refuse even a lowering step, so the click handler goes by this value and not just by the
    // pool.
    g.rankPoints = 0;
    Step(0, false);
    EXPECT_EQ(g.rankAllocStr, 29);
    DlgRankStatsClick(g, Box().x + 160, Box().y + 230);
    EXPECT_EQ(g.dialogOpen[DLG_RANK_STATS], 1);
    EXPECT_TRUE(f.Sent().empty());
}

}  // namespace
