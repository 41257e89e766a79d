// The character selection, in-use and deletion screens: slot choice by keys and clicks, the
// requests they start, what each button refuses, and the offsets of the largest screen.
#include <gtest/gtest.h>

#include <cstring>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "support/screen_driver.h"
#include "support/sprite_draw_log.h"

namespace {

using test_support::MakeCharacter;
using test_support::ScreenDriver;

// Click points at 640x480: inside each slot, and inside each button.
constexpr int kSlotX[] = {150, 260, 370, 480};
constexpr int kSlotY = 150;
constexpr int kButtonX = 450;
constexpr int kStartY = 300, kNewY = 330, kDeleteY = 360, kPasswordY = 390, kBackY = 420;

class SelectCharacterTest : public ::testing::Test {
  protected:
    SelectCharacterTest() : driver(SCREEN_MODE_640X480), game(driver.game()) {
        game.characters[0] = MakeCharacter("Hero", 1, 12, "aresden");
        game.characters[1] = MakeCharacter("Old", 2, 50);
        game.characters[2] = MakeCharacter("Short", 0, 0);  // a short-form record
        game.characterCount = 3;
        game.menuFocus = 1;
        driver.EnterMode(MODE_SELECT_CHARACTER);
        driver.Frame();
    }
    ScreenDriver driver;
    CGame& game;
};

TEST_F(SelectCharacterTest, ArrowsPickTheSlotAndWrap) {
    struct Step {
        int arrow;
        uint8_t focus;
    };
    for (const Step step : {Step{4, 4}, Step{2, 1}, Step{2, 2}, Step{1, 2}, Step{3, 2}}) {
        driver.Arrow(step.arrow);
        EXPECT_EQ(game.menuFocus, step.focus);
    }
}

TEST_F(SelectCharacterTest, ClickingTheSelectedSlotAgainEntersTheGame) {
    EXPECT_TRUE(driver.Click(kSlotX[1], kSlotY));
    EXPECT_EQ(game.menuFocus, 2);
    driver.Click(kSlotX[0], kSlotY);
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    EXPECT_FALSE(driver.Click(kSlotX[0], kSlotY));
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_EQ(game.pendingLoginRequest, MSG_ENTER_GAME);
    EXPECT_EQ(static_cast<uint32_t>(static_cast<uint16_t>(game.enterGameSubType)),
              MSG_ENTER_GAME_NORMAL);
    EXPECT_STREQ(game.screenCode, "33");
    EXPECT_STREQ(game.playerName, "Hero");
    EXPECT_STREQ(game.mapName, "aresden");
    EXPECT_EQ(game.level, 12);
    EXPECT_EQ(game.selectCharacterMouse, nullptr);
}

TEST_F(SelectCharacterTest, ButtonsAndEnterActOnTheSelectedSlot) {
    struct Row {
        const char* name;
        int slot;     // selected before the action, 1-based
        int buttonY;  // 0: Enter instead of a click
        int8_t mode;  // the mode after it
    };
    const Row rows[] = {
        {"Start with a short-form entry does nothing", 3, kStartY, MODE_SELECT_CHARACTER},
        {"Enter on a short-form entry does nothing", 3, 0, MODE_SELECT_CHARACTER},
        {"Enter on an empty slot creates", 4, 0, MODE_CREATE_CHARACTER},
        {"Start with a character enters", 1, kStartY, MODE_CONNECTING},
        {"Delete below level 50", 1, kDeleteY, MODE_DELETE_CHARACTER},
        {"Delete at level 50 is refused", 2, kDeleteY, MODE_SELECT_CHARACTER},
        {"Delete on an empty slot is refused", 4, kDeleteY, MODE_SELECT_CHARACTER},
        {"New below four characters", 1, kNewY, MODE_CREATE_CHARACTER},
        {"change password", 1, kPasswordY, MODE_CHANGE_PASSWORD},
        {"back", 1, kBackY, MODE_MAIN_MENU},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.EnterMode(MODE_SELECT_CHARACTER);
        game.menuFocus = static_cast<uint8_t>(row.slot);
        driver.Frame();
        if (row.buttonY == 0) {
            driver.Enter();
        } else {
            driver.Click(kButtonX, row.buttonY);
        }
        EXPECT_EQ(game.gameMode, row.mode);
        if (row.mode == MODE_DELETE_CHARACTER) {
            EXPECT_EQ(game.enterGameSubType, row.slot);
        }
    }
}

TEST_F(SelectCharacterTest, NewIsRefusedWithFourCharactersButAnEmptySlotStillCreates) {
    game.characterCount = 4;
    driver.Click(kButtonX, kNewY);
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    driver.Click(kSlotX[3], kSlotY);
    driver.Click(kSlotX[3], kSlotY);
    EXPECT_EQ(game.gameMode, MODE_CREATE_CHARACTER);
    for (int k = 5; k < 10; ++k) EXPECT_EQ(game.newCharacterValues[k], 10);
    EXPECT_EQ(game.newCharacterCha, 10);
}

TEST_F(SelectCharacterTest, ANameWithABlankCannotEnter) {
    std::strcpy(game.characters[0]->name, "Mr Hero");
    driver.Enter();
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
}

// The figure's owner type comes from the gender and the skin colour the server sent: a value
// outside them draws no figure (not another gender's body or a monster's), the texts stay.
TEST_F(SelectCharacterTest, AFigureIsDrawnOnlyForAGenderAndSkinColourThatFormAPlayer) {
    struct Row {
        const char* name;
        int16_t gender;
        int16_t skin;
        bool figure;
    };
    const Row rows[] = {
        {"male, skin 1", 1, 1, true}, {"female, skin 3", 2, 3, true}, {"skin 0", 2, 0, false},
        {"skin 4", 1, 4, false},      {"skin 10", 1, 10, false},      {"skin -1", 1, -1, false},
        {"gender 3", 3, 1, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game.characters[0]->gender = row.gender;
        game.characters[0]->skinColour = row.skin;
        game.previewDirection = 5;
        test_support::SpriteDrawLog log;
        driver.Frame();
        bool figure = false;
        for (const auto& draw : log.draws) figure = figure || (draw.x == 157 && draw.y == 148);
        EXPECT_EQ(figure, row.figure);
    }
}

// At 1024x768 the screen is drawn at (192, 144); a click acts on the slot or button drawn under
// it, the one the pointer highlights, also a pixel inside their edges.
TEST(SelectCharacterLargeTest, ClicksActOnWhatIsDrawnUnderThem) {
    ScreenDriver driver(SCREEN_MODE_1024X768);
    CGame& game = driver.game();
    game.characters[0] = MakeCharacter("Hero", 1, 12, "aresden");
    game.characterCount = 1;
    game.menuFocus = 1;
    driver.EnterMode(MODE_SELECT_CHARACTER);
    driver.Frame();
    constexpr int ox = 192, oy = 144;
    driver.Click(ox + 212, oy + 51);  // slot 2, drawn from x 211 and y 50
    EXPECT_EQ(game.menuFocus, 2);
    driver.Click(ox + 209, oy + 249);  // slot 1, drawn to x 210 and y 250
    EXPECT_EQ(game.menuFocus, 1);
    driver.Click(ox + 361, oy + 314);  // Start, drawn on rows 283 to 315
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);

    driver.EnterMode(MODE_SELECT_CHARACTER);
    driver.Frame();
    driver.Click(ox + 544, oy + 407);  // back, drawn on rows 406 to 435
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
}

// The question boxes at 640x480: Yes at 200..274, No at 370..444, rows 244..264.
TEST_F(SelectCharacterTest, InUseQuestionForcesTheEntryOrGoesBack) {
    std::strcpy(game.playerName, "Hero");
    struct Row {
        const char* name;
        int x;  // 0: Esc
        int8_t mode;
    };
    const Row rows[] = {
        {"Yes", 230, MODE_CONNECTING},
        {"No", 400, MODE_SELECT_CHARACTER},
        {"Esc", 0, MODE_SELECT_CHARACTER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::strcpy(game.screenCode, "33");
        driver.EnterMode(MODE_CHARACTER_IN_USE);
        game.escapePressed = 1;  // a key held when the box opens is ignored
        EXPECT_TRUE(driver.Frame());
        EXPECT_EQ(game.gameMode, MODE_CHARACTER_IN_USE);
        if (row.x == 0) {
            driver.Escape();
        } else {
            driver.Click(row.x, 250);
        }
        EXPECT_EQ(game.gameMode, row.mode);
        EXPECT_EQ(game.questionMouse, nullptr);
    }
    driver.EnterMode(MODE_CHARACTER_IN_USE);
    driver.Frame();
    driver.Click(230, 250);
    EXPECT_EQ(game.pendingLoginRequest, MSG_ENTER_GAME);
    EXPECT_EQ(static_cast<uint32_t>(static_cast<uint16_t>(game.enterGameSubType)),
              MSG_ENTER_GAME_FORCE);
    EXPECT_STREQ(game.playerName, "Hero");
}

TEST_F(SelectCharacterTest, DeletionQuestionSendsTheSlot) {
    game.enterGameSubType = 1;
    driver.EnterMode(MODE_DELETE_CHARACTER);
    driver.Frame();
    driver.Click(400, 250);
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    game.enterGameSubType = 1;
    driver.EnterMode(MODE_DELETE_CHARACTER);
    driver.Frame();
    driver.Click(230, 250);
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_EQ(game.pendingLoginRequest, MSG_DELETE_CHARACTER);
    EXPECT_EQ(game.enterGameSubType, 1);
    // A slot that holds nothing (the list changed) sends nothing.
    game.enterGameSubType = 4;
    game.pendingLoginRequest = 0;
    driver.EnterMode(MODE_DELETE_CHARACTER);
    driver.Frame();
    driver.Click(230, 250);
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    EXPECT_EQ(game.pendingLoginRequest, 0u);
}

// A stall the last character left open would refuse every item of the next one ("Market is
// open now!"): each frame of the selection forgets it, not only the first.
TEST_F(SelectCharacterTest, EveryFrameForgetsTheOpenStallOfTheLastCharacter) {
    for (int frame = 0; frame < 2; ++frame) {
        game.marketOpen = 1;
        driver.Frame();
        EXPECT_EQ(game.marketOpen, 0) << frame;
    }
}

TEST_F(SelectCharacterTest, EnteringResetsDaylight) {
    dayNightMode = DAYNIGHT_NIGHT;
    driver.EnterMode(MODE_SELECT_CHARACTER);
    driver.Frame();
    EXPECT_EQ(dayNightMode, DAYNIGHT_DAY);
}

}  // namespace
