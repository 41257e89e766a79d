// The character creation screen: the look arrows, the stat arrows and the point budget, the
// class presets, the create button's help and the request it starts.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "screens/screen_texts.h"
#include "screens/screens.h"
#include "support/screen_driver.h"

namespace {

using test_support::ScreenDriver;

// At 640x480: the arrows of a row at x 246 (left) and 270 (right), the buttons' middles.
constexpr int kLeftArrow = 246, kRightArrow = 270;
constexpr int kLookY[] = {162, 177, 192, 207, 222};
constexpr int kStatY[] = {282, 297, 312, 327, 342, 357};
constexpr int kButtonY = 452;
constexpr int kCreateX = 420, kCancelX = 536, kWarriorX = 96, kMageX = 181, kPriestX = 266;

class CreateCharacterTest : public ::testing::Test {
  protected:
    CreateCharacterTest() : driver(SCREEN_MODE_640X480), game(driver.game()) {
        screens::RandomizeNewCharacter(game);
        game.newCharacterValues[0] = 1;
        game.newCharacterValues[1] = 1;
        game.newCharacterValues[3] = 0;
        driver.EnterMode(MODE_CREATE_CHARACTER);
        driver.Frame();
    }
    int16_t Stat(int k) const {
        return k < 5 ? game.newCharacterValues[5 + k] : game.newCharacterCha;
    }
    ScreenDriver driver;
    CGame& game;
};

TEST_F(CreateCharacterTest, LookArrowsWrapRoundTheirRanges) {
    struct Row {
        const char* name;
        int row;
        int x;
        int16_t expected;
    };
    const Row rows[] = {
        {"gender right", 0, kRightArrow, 2},
        {"gender right wraps", 0, kRightArrow, 1},
        {"gender left wraps", 0, kLeftArrow, 2},
        {"skin left wraps to 3", 1, kLeftArrow, 3},
        {"skin right wraps to 1", 1, kRightArrow, 1},
        {"hair colour left wraps to 15", 3, kLeftArrow, 15},
        {"hair colour right wraps to 0", 3, kRightArrow, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.Click(row.x, kLookY[row.row]);
        EXPECT_EQ(game.newCharacterValues[row.row], row.expected);
    }
}

TEST_F(CreateCharacterTest, StatsStayBetweenTenAndFourteenWithinTheBudget) {
    EXPECT_EQ(game.newCharacterPointsLeft, 10);
    for (int i = 0; i < 6; ++i) driver.Click(kLeftArrow, kStatY[0]);  // strength up
    EXPECT_EQ(Stat(0), 14);
    EXPECT_EQ(game.newCharacterPointsLeft, 6);
    for (int i = 0; i < 6; ++i) driver.Click(kRightArrow, kStatY[0]);  // strength down
    EXPECT_EQ(Stat(0), 10);
    EXPECT_EQ(game.newCharacterPointsLeft, 10);
    for (int k = 0; k < 3; ++k) {
        for (int i = 0; i < 4; ++i) driver.Click(kLeftArrow, kStatY[k]);
    }
    EXPECT_EQ(game.newCharacterPointsLeft, 0);
    driver.Click(kLeftArrow, kStatY[5]);  // charisma: no points left
    EXPECT_EQ(Stat(5), 10);
    EXPECT_EQ(Stat(2), 12);
}

TEST_F(CreateCharacterTest, PresetsActOnTheSecondClickAndSpendEveryPoint) {
    struct Row {
        const char* name;
        int x;
        int16_t stats[6];
    };
    const Row rows[] = {
        {"Warrior", kWarriorX, {14, 12, 14, 10, 10, 10}},
        {"Mage", kMageX, {10, 12, 10, 14, 14, 10}},
        {"Priest", kPriestX, {14, 10, 10, 10, 12, 14}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.Click(row.x, kButtonY);  // pointing already focused it: the click acts
        for (int k = 0; k < 6; ++k) EXPECT_EQ(Stat(k), row.stats[k]) << k;
        EXPECT_EQ(game.newCharacterPointsLeft, 0);
    }
}

TEST_F(CreateCharacterTest, CreateWaitsForANameAndTheWholeBudget) {
    EXPECT_EQ(CreateButtonHelp("", 0)[0], kCreateHelpNoName[0]);
    EXPECT_EQ(CreateButtonHelp("Hero", 3)[0], kCreateHelpPointsLeft[0]);
    EXPECT_EQ(CreateButtonHelp("He-ro", 0)[0], kCreateHelpBadName[0]);
    EXPECT_EQ(CreateButtonHelp("Hero", 0)[0], kCreateHelpButtons[0][0]);

    driver.Type("Hero2");
    driver.Click(kCreateX, kButtonY);
    EXPECT_EQ(game.gameMode, MODE_CREATE_CHARACTER);  // points are left
    driver.Click(kWarriorX, kButtonY);
    driver.Click(kCreateX, kButtonY);
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_EQ(game.pendingLoginRequest, MSG_CREATE_CHARACTER);
    EXPECT_STREQ(game.screenCode, "22");
    EXPECT_STREQ(game.playerName, "Hero2");
}

TEST_F(CreateCharacterTest, CancelAndEscReturnToTheSelection) {
    driver.Click(kCancelX, kButtonY);
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    driver.EnterMode(MODE_CREATE_CHARACTER);
    driver.Frame();
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
}

TEST_F(CreateCharacterTest, FocusKeysWrapOverTheSixItems) {
    driver.Arrow(1);
    EXPECT_EQ(game.menuFocus, 6);
    EXPECT_EQ(game.textInputActive, 0);
    driver.Arrow(3);
    EXPECT_EQ(game.menuFocus, 1);
    EXPECT_EQ(game.textInputActive, 1);
    driver.Arrow(2);
    EXPECT_EQ(game.menuFocus, 1);
}

// At 1024x768 the form is drawn at (192, 144); the arrows and buttons take clicks and the
// pointer where they are drawn, also a pixel inside their edges.
TEST(CreateCharacterLargeTest, ClicksActOnWhatIsDrawnUnderThem) {
    ScreenDriver driver(SCREEN_MODE_1024X768);
    CGame& game = driver.game();
    screens::RandomizeNewCharacter(game);
    driver.EnterMode(MODE_CREATE_CHARACTER);
    driver.Frame();
    constexpr int ox = 192, oy = 144;
    driver.Click(ox + 237, oy + 277);  // strength's left arrow, drawn from x 236 and y 276
    EXPECT_EQ(game.newCharacterValues[5], 11);
    driver.Click(ox + 279, oy + 288);  // its right arrow, drawn to x 280 and y 289
    EXPECT_EQ(game.newCharacterValues[5], 10);
    driver.Point(ox + 501, oy + 446);  // cancel, drawn from x 500 and y 445
    EXPECT_EQ(game.menuFocus, 3);
    EXPECT_FALSE(driver.Click(ox + 501, oy + 446));
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
}

TEST(NewCharacterPointsTest, DerivedFromTheStats) {
    const DerivedPoints points = NewCharacterPoints(14, 12, 10, 10);
    EXPECT_EQ(points.hitPoints, 45);
    EXPECT_EQ(points.staminaPoints, 30);
    EXPECT_EQ(points.manaPoints, 27);
    EXPECT_EQ(NewCharacterPoints(11, 10, 11, 10).hitPoints, 37);  // halves truncate
}

}  // namespace
