// The default dialog layout for each screen size, its presets, and the topmost dialog of the
// stacking order.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/game.h"
#include "media/screen_mode.h"
#include "support/headless_client.h"

namespace {

using test_support::HeadlessClient;

// Checks what InitDialogLayout writes into the game's dialog records for a given screen mode, and
// how TopmostDialog reads the stacking order. GoogleTest builds a new fixture for each test, so
// each starts with a game no other test has touched. The screen mode is set through a free
// function, not through the game, so the layout tests call SetScreenMode first and
// InitDialogLayout second, then read the records. The stacking test needs neither call: it fills
// dialogOrder by hand.
class DialogLayoutTest : public ::testing::Test {
  protected:
    DialogLayoutTest() : game(std::make_unique<CGame>(client.host())) {}

    // Must stay declared before game: members are built in declaration order and the game's
    // constructor takes client.host(). Destruction runs in reverse, so the game goes before its
    // host.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

TEST_F(DialogLayoutTest, PositionsAndSizesPerScreenSize) {
    struct Row {
        int id;
        int16_t mode;
        int16_t x, y, width, height;
    };
    // The bottom panel ends exactly at the screen edge in two sizes (427 + 53 = 480, 716 + 52 =
    // 768) but five pixels past it at 800x600 (548 + 57 = 605).
    const Row rows[] = {
        {DLG_CHARACTER, SCREEN_MODE_640X480, 32, 0, 270, 376},
        {DLG_CHARACTER, SCREEN_MODE_800X600, 56, 95, 270, 376},
        {DLG_CHARACTER, SCREEN_MODE_1024X768, 93, 152, 270, 376},
        {DLG_INVENTORY, SCREEN_MODE_640X480, 380, 210, 225, 185},
        {DLG_INVENTORY, SCREEN_MODE_800X600, 490, 310, 225, 185},
        {DLG_INVENTORY, SCREEN_MODE_1024X768, 660, 350, 225, 185},
        {DLG_ICON_BAR, SCREEN_MODE_640X480, 0, 427, 640, 53},
        {DLG_ICON_BAR, SCREEN_MODE_800X600, 0, 548, 800, 57},
        {DLG_ICON_BAR, SCREEN_MODE_1024X768, 0, 716, 1024, 52},
        {DLG_SMALL_ICON_BAR, SCREEN_MODE_640X480, 210, 0, 253, 42},
        {DLG_SMALL_ICON_BAR, SCREEN_MODE_800X600, 272, 0, 253, 42},
        {DLG_SMALL_ICON_BAR, SCREEN_MODE_1024X768, 385, 0, 253, 42},
        {DLG_SYSTEM_MENU, SCREEN_MODE_640X480, 360, 320, 269, 103},
        {DLG_SYSTEM_MENU, SCREEN_MODE_800X600, 510, 430, 269, 103},
        {DLG_SYSTEM_MENU, SCREEN_MODE_1024X768, 755, 600, 269, 103},
        {DLG_GUIDE_MAP, SCREEN_MODE_1024X768, 896, 0, 128, 128},
        {DLG_STATUS, SCREEN_MODE_640X480, 50, 50, 337, 201},
        {DLG_STATUS, SCREEN_MODE_800X600, 330, 97, 337, 201},
        {DLG_LEVEL_UP, SCREEN_MODE_800X600, 0, 0, 258, 339},
        {DLG_GAUGE_BARS, SCREEN_MODE_800X600, 285, 234, 1, 1},
        {DLG_SIDE_MENU, SCREEN_MODE_640X480, 30, 30, 281, 10},
        {DLG_RECIPE_BUY, SCREEN_MODE_1024X768, 345, 190, 269, 120},
        // Not in the layout: keeps the zero record until its own opener places it.
        {DLG_BATTLE_AREA, SCREEN_MODE_800X600, 0, 0, 0, 0},
        {DLG_RECIPE_LIST, SCREEN_MODE_800X600, 0, 0, 0, 0},
    };
    // The rows share one game with no reset between them, so each layout call has to replace what
    // the previous mode wrote: the character dialog's x goes 32, 56, 93.
    for (const Row& row : rows) {
        SetScreenMode(row.mode);
        game->InitDialogLayout();
        const CDialogBox& box = game->dialogs[row.id];
        EXPECT_EQ(box.x, row.x) << "dialog " << row.id << " mode " << row.mode;
        EXPECT_EQ(box.y, row.y) << "dialog " << row.id << " mode " << row.mode;
        EXPECT_EQ(box.width, row.width) << "dialog " << row.id << " mode " << row.mode;
        EXPECT_EQ(box.height, row.height) << "dialog " << row.id << " mode " << row.mode;
    }
}

// Relies on the new game's zeroed records: a zero here means the row was skipped, while after an
// earlier valid layout the old numbers could still be there.
TEST_F(DialogLayoutTest, UnknownScreenModeWritesOnlyTheRowsThatDoNotDependOnIt) {
    SetScreenMode(7);
    game->InitDialogLayout();
    EXPECT_EQ(game->dialogs[DLG_SHOP].x, 70);
    EXPECT_EQ(game->dialogs[DLG_SHOP].width, 258);
    EXPECT_EQ(game->dialogs[DLG_CHARACTER].x, 0);
    EXPECT_EQ(game->dialogs[DLG_CHARACTER].width, 0);
    EXPECT_EQ(game->dialogs[DLG_ICON_BAR].width, 0);
    EXPECT_EQ(game->dialogs[DLG_WAREHOUSE].values[0], 12);
}

TEST_F(DialogLayoutTest, PresetsAndTheEmptyHuntBag) {
    // These fields are filled before the layout runs, so the empty values checked below come from
    // the call and not from a new game's initial state.
    std::strcpy(game->huntBag.items[3], "Sword");
    std::strcpy(game->huntBag.owners[23], "Someone");
    game->huntBag.raffleRunning = 1;
    game->huntBag.itemCount = 4;
    game->huntBag.prizeCount = 2;
    SetScreenMode(SCREEN_MODE_800X600);
    game->InitDialogLayout();

    const CDialogBox& warehouse = game->dialogs[DLG_WAREHOUSE];
    EXPECT_EQ(warehouse.values[0], 12);
    const CDialogBox& tradeShop = game->dialogs[DLG_TRADE_SHOP];
    EXPECT_EQ(tradeShop.values[0], -1);
    EXPECT_EQ(tradeShop.values[1], -1);
    const CDialogBox& stoneCraft = game->dialogs[DLG_STONE_CRAFT];
    EXPECT_EQ(stoneCraft.mode, 1);
    EXPECT_EQ(stoneCraft.values[0], -1);
    EXPECT_EQ(stoneCraft.values[1], 0);
    EXPECT_EQ(stoneCraft.values[2], 0);
    const CDialogBox& stoneReplace = game->dialogs[DLG_STONE_REPLACE];
    EXPECT_EQ(stoneReplace.values[0], -1);
    EXPECT_EQ(stoneReplace.values[3], 0);

    // A null first character is enough to make the name an empty string; the bytes after it are
    // not checked.
    EXPECT_EQ(game->huntBag.items[3][0], '\0');
    EXPECT_EQ(game->huntBag.owners[23][0], '\0');
    EXPECT_EQ(game->huntBag.raffleRunning, 0);
    EXPECT_EQ(game->huntBag.itemCount, 0);
    EXPECT_EQ(game->huntBag.prizeCount, 2);  // the prize list is not part of it
}

TEST_F(DialogLayoutTest, TopmostDialogIgnoresTheBottomPanel) {
    game->dialogOrder[99] = DLG_ICON_BAR;
    // 0 is the answer when no managed slot is filled, even though slot 99 holds the panel.
    EXPECT_EQ(game->TopmostDialog(), 0);
    game->dialogOrder[0] = DLG_INVENTORY;
    game->dialogOrder[1] = DLG_SKILLS;
    EXPECT_EQ(game->TopmostDialog(), DLG_SKILLS);
    // Slots 2 to 96 are still empty, so the highest filled slot must win across a gap; a search
    // upwards that stopped at the first empty slot would still give DLG_SKILLS.
    game->dialogOrder[97] = DLG_CHARACTER;
    EXPECT_EQ(game->TopmostDialog(), DLG_CHARACTER);
    game->dialogOrder[98] = DLG_MAGIC;  // slot 98 is outside the managed slots
    EXPECT_EQ(game->TopmostDialog(), DLG_CHARACTER);
}

}  // namespace
