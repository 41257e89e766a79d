// The experience table and the level-up dialog: the points an opening finds, the steps of 1
// and 5, the ceiling, the lock while the majesty dialog is open, and the message OK sends, as
// the test server's decoder reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

#include "kit/kit.h"
#include "ui/dialog_fixture.h"
#include "ui/dialog_handlers.h"
#include "ui/experience_table.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;

TEST(ExperienceTableTest, ValuesAtTheExamplesAndPast32Bits) {
    struct Case {
        int level;
        int64_t experience;
    };
    // Worked out by hand from E(L) = E(L - 1) + L * ((L / 17)^2 * L + 50).
    const Case cases[] = {
        {std::numeric_limits<int>::min(), 0},
        {-1, 0},
        {0, 0},
        {1, 50},
        {2, 150},
        {10, 2750},
        {16, 6800},
        {17, 7939},
        {318, 2131885419},  // the last level within 32 bits
        {319, 2164871933},
        {kExpTableLastLevel, 679968159449},
        {kExpTableLastLevel + 1, 679968159449},  // past the table: its last entry
        {std::numeric_limits<int>::max(), 679968159449},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpForLevel(c.level), c.experience) << c.level;
}

class LevelUpTest : public ::testing::Test {
  protected:
    LevelUpTest() {
        game.level = 10;
        // 3 x 10 + 67 = 97 points before the stats: 10 each leaves 37, less nothing pending.
        for (uint8_t* stat : {&game.strength, &game.vitality, &game.dexterity, &game.intelligence,
                              &game.magic, &game.charisma}) {
            *stat = 10;
        }
        game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    }

    const CDialogBox& Box() { return game.dialogs[DLG_LEVEL_UP]; }
    // The plus (column 200) or minus (215) of a stat row, and the two buttons.
    void Plus(int row) { DlgLevelUpClick(game, Box().x + 200, Box().y + kRows[row] + 5); }
    void Minus(int row) { DlgLevelUpClick(game, Box().x + 215, Box().y + kRows[row] + 5); }
    void Ok() { DlgLevelUpClick(game, Box().x + 190, Box().y + 300); }
    void Majesty() { DlgLevelUpClick(game, Box().x + 60, Box().y + 300); }

    static constexpr int kRows[6] = {125, 144, 163, 182, 201, 220};
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(LevelUpTest, OpensBesideTheCharacterDialogWithThePointsLeft) {
    EXPECT_EQ(Box().x, game.dialogs[DLG_CHARACTER].x + 20);
    EXPECT_EQ(Box().y, game.dialogs[DLG_CHARACTER].y + 20);
    EXPECT_EQ(game.statPointsLeft, 37);
    EXPECT_EQ(Box().values[0], 37);
    // Item bonuses of STR, DEX, INT and MAG and the rebirths add points.
    game.CloseDialogBox(DLG_LEVEL_UP);
    game.bonusStr = 1;
    game.bonusDex = 2;
    game.bonusInt = 3;
    game.bonusMag = 4;
    game.rebirthLevel = 2;
    game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    EXPECT_EQ(game.statPointsLeft, 37 + 10 + 6);
    // A level and bonuses from the server past int's range: the points are worked out without
    // overflowing, held at int's ends, and kept in the 16-bit count as any other value is.
    for (const int32_t extreme : {INT32_MAX, INT32_MIN}) {
        game.CloseDialogBox(DLG_LEVEL_UP);
        game.level = extreme;
        game.bonusStr = extreme;
        game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
        EXPECT_EQ(game.statPointsLeft, static_cast<int16_t>(extreme));
    }
}

TEST_F(LevelUpTest, PendingIncreasesAreNotCountedTwiceOnReopening) {
    Plus(0);
    Plus(0);
    Plus(3);
    EXPECT_EQ(game.statPointsLeft, 34);
    // Closed by its close box, the increases stay pending; reopened, they are spent already.
    game.CloseDialogBox(DLG_LEVEL_UP);
    game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    EXPECT_EQ(game.statChanges[0], 2);
    EXPECT_EQ(game.statPointsLeft, 34);
    EXPECT_EQ(Box().values[0], 34);
    // Raising the open dialog computes nothing.
    Plus(1);
    game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    EXPECT_EQ(game.statPointsLeft, 33);
}

TEST_F(LevelUpTest, StepsOfOneAndFiveUpToTheCeiling) {
    struct Step {
        const char* name;
        bool plus;
        int row;
        bool ctrl;
        int16_t pointsBefore;  // -1: as left by the previous step
        uint8_t stat;          // the row's stat before (0: keep)
        int16_t pendingAfter;
        int16_t pointsAfter;
        int clicks;
    };
    const Step steps[] = {
        {"plus", true, 0, false, -1, 0, 1, 36, 1},
        {"plus with Ctrl", true, 0, true, -1, 0, 6, 31, 1},
        {"minus with Ctrl", false, 0, true, -1, 0, 1, 36, 1},
        {"minus with Ctrl and 1 pending", false, 0, true, -1, 0, 0, 37, 1},
        {"minus with nothing pending", false, 0, false, -1, 0, 0, 37, 0},
        {"Ctrl with 4 points adds 1", true, 1, true, 4, 0, 1, 3, 1},
        {"no points: nothing", true, 2, false, 0, 0, 0, 0, 0},
        {"198 plus 1 pending", true, 4, false, 10, 198, 1, 9, 1},
        {"199 with Ctrl adds 1", true, 4, true, -1, 0, 2, 8, 1},
        {"at 200: nothing", true, 4, false, -1, 0, 2, 8, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.pointsBefore >= 0) game.statPointsLeft = step.pointsBefore;
        uint8_t* const stats[6] = {&game.strength,     &game.vitality, &game.dexterity,
                                   &game.intelligence, &game.magic,    &game.charisma};
        if (step.stat != 0) *stats[step.row] = step.stat;
        game.ctrlDown = step.ctrl ? 1 : 0;
        f.Clicks();
        step.plus ? Plus(step.row) : Minus(step.row);
        EXPECT_EQ(game.statChanges[step.row], step.pendingAfter);
        EXPECT_EQ(game.statPointsLeft, step.pointsAfter);
        EXPECT_EQ(f.Clicks(), step.clicks);
    }
}

TEST_F(LevelUpTest, WhileTheMajestyDialogIsOpenTheButtonsOnlyClick) {
    Plus(2);
    game.OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
    f.Clicks();
    for (const bool ctrl : {false, true}) {
        game.ctrlDown = ctrl;
        Plus(2);
        Minus(2);
    }
    EXPECT_EQ(game.statChanges[2], 1);
    EXPECT_EQ(game.statPointsLeft, 36);
    EXPECT_EQ(f.Clicks(), 4);
}

TEST_F(LevelUpTest, OkSendsThePendingIncreasesAndTheMajesticPoints) {
    Plus(0);
    Plus(1);
    Plus(1);
    Plus(5);
    game.majesticPointsSpent = 3;
    Ok();
    EXPECT_EQ(game.dialogOpen[DLG_LEVEL_UP], 0);
    for (const int16_t change : game.statChanges) EXPECT_EQ(change, 0);
    EXPECT_EQ(game.majesticPointsSpent, 0);
    // Points were spent here: the majestic points are sent as 0. Six int16 increases in the
    // order STR, VIT, DEX, INT, MAG, CHR, then the majestic points.
    std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body, test_support::Hex("93ac0000 0000 0100 0200 0000 0000 0000 0100 0000"));

    // Nothing spent here (the majesty dialog's changes): its points go with them; OK also
    // sends when nothing is pending.
    game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    game.statChanges[3] = 2;
    game.majesticPointsSpent = 2;
    Ok();
    game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    Ok();
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].body, test_support::Hex("93ac0000 0000 0000 0000 0000 0200 0000 0000 0200"));
    EXPECT_EQ(sent[1].body, test_support::Hex("93ac0000 0000 0000 0000 0000 0000 0000 0000 0000"));
}

TEST_F(LevelUpTest, TheMajestyButtonNeedsMajesticPointsAndNothingLeftOrPending) {
    struct Case {
        const char* name;
        int32_t majestic;
        int16_t points;
        int16_t pending;
        bool opens;
    };
    const Case cases[] = {
        {"all set", 5, 0, 0, true},
        {"no majestic points", 0, 0, 0, false},
        {"points left", 5, 2, 0, false},
        {"something pending", 5, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.CloseDialogBox(DLG_MAJESTY);
        game.OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
        game.majesticPoints = c.majestic;
        game.statPointsLeft = c.points;
        game.statChanges[4] = c.pending;
        Majesty();
        EXPECT_EQ(game.dialogOpen[DLG_MAJESTY], c.opens ? 1 : 0);
        EXPECT_EQ(game.dialogOpen[DLG_LEVEL_UP], c.opens ? 0 : 1);
    }
}

TEST_F(LevelUpTest, ARightPressLeavesItOpen) {
    game.drawTime = 10000;
    EXPECT_EQ(DispatchDialogPress(game, Box().x + 50, Box().y + 50, 2), 1);
    EXPECT_EQ(game.dialogOpen[DLG_LEVEL_UP], 1);
}

}  // namespace
