// The dialog table: each row of the list has an id of its own and is found by it, the rows of
// the dialogs built so far carry their set-up and layout, the layout comes from the rows, and
// opening runs the set-up of a row only for a newly opened dialog.
#include "ui/dialog_table.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "core/game.h"
#include "media/screen_mode.h"
#include "support/content_tree.h"
#include "ui/dialog_ids.h"

namespace {

using test_support::ContentTree;

TEST(DialogTableTest, EveryRowHasAnIdOfItsOwnAndIsFoundByIt) {
    std::set<int> ids;
    for (const DialogRow* const row : DialogRows()) {
        ASSERT_NE(row, nullptr);
        EXPECT_GT(row->id, 0);
        EXPECT_LT(row->id, kDialogCount);
        EXPECT_TRUE(ids.insert(row->id).second) << "two rows for dialog " << row->id;
        EXPECT_EQ(DialogRowOf(row->id), row);
    }
    for (const int id : {-1, 0, DLG_INVENTORY, kDialogCount}) {
        EXPECT_EQ(DialogRowOf(id), nullptr) << id;
    }
}

TEST(DialogTableTest, TheRowsOfTheDialogsBuiltSoFar) {
    struct Row {
        const char* name;
        int id;
        int16_t width;
        int16_t height;
        DialogPlace at[3];
    };
    const Row rows[] = {
        {"shop", DLG_SHOP, 258, 339, {{70, 50}, {70, 50}, {70, 50}}},
        {"text", DLG_TEXT, 258, 339, {{20, 65}, {80, 120}, {93, 152}}},
        {"NPC talk", DLG_NPC_TALK, 258, 339, {{337, 57}, {460, 128}, {641, 192}}},
        {"coin shop", DLG_COIN_SHOP, 258, 339, {{70, 50}, {70, 50}, {70, 50}}},
        {"trade shop", DLG_TRADE_SHOP, 258, 339, {{70, 50}, {70, 50}, {70, 50}}},
    };
    ASSERT_EQ(DialogRows().size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DialogRow* const dialog = DialogRowOf(row.id);
        ASSERT_NE(dialog, nullptr);
        EXPECT_NE(dialog->setUp, nullptr);
        ASSERT_NE(dialog->layout, nullptr);
        EXPECT_EQ(dialog->layout->width, row.width);
        EXPECT_EQ(dialog->layout->height, row.height);
        for (int size = 0; size < 3; ++size) {
            EXPECT_EQ(dialog->layout->at[size].x, row.at[size].x) << size;
            EXPECT_EQ(dialog->layout->at[size].y, row.at[size].y) << size;
        }
        // None of them is drawn, clicked or pressed yet; each opens like every other box.
        EXPECT_EQ(dialog->draw, nullptr);
        EXPECT_EQ(dialog->click, nullptr);
        EXPECT_EQ(dialog->press, nullptr);
        EXPECT_EQ(dialog->cleanUp, nullptr);
        EXPECT_FALSE(dialog->neverDragged);
        EXPECT_EQ(dialog->survivesRightPress, nullptr);
    }
}

TEST(DialogTableTest, TheLayoutTakesTheRowsLayouts) {
    struct Row {
        int16_t mode;
        int id;
        int16_t x, y;  // -1: not written
    };
    const Row rows[] = {
        {SCREEN_MODE_640X480, DLG_TEXT, 20, 65},
        {SCREEN_MODE_800X600, DLG_TEXT, 80, 120},
        {SCREEN_MODE_1024X768, DLG_TEXT, 93, 152},
        {SCREEN_MODE_1024X768, DLG_NPC_TALK, 641, 192},
        {SCREEN_MODE_800X600, DLG_COIN_SHOP, 70, 50},
        // An unknown screen size writes only the layouts that do not depend on it.
        {7, DLG_SHOP, 70, 50},
        {7, DLG_TRADE_SHOP, 70, 50},
        {7, DLG_NPC_TALK, -1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "dialog " << row.id << " mode " << row.mode);
        ContentTree tree;
        CGame& game = tree.game();
        game.dialogs[row.id].x = -1;
        game.dialogs[row.id].y = -1;
        SetScreenMode(row.mode);
        game.InitDialogLayout();
        EXPECT_EQ(game.dialogs[row.id].x, row.x);
        EXPECT_EQ(game.dialogs[row.id].y, row.y);
        if (row.x >= 0) {
            EXPECT_EQ(game.dialogs[row.id].width, 258);
        }
    }
}

TEST(DialogTableTest, OpeningRunsTheSetUpOfANewlyOpenedDialog) {
    ContentTree tree;
    tree.Write("contents/contents21.txt", "Trade-Type Pks\nFirst line\n");
    tree.Write("contents/TradeCoins.cfg", "Trade-Type Coins\n");
    CGame& game = tree.game();

    // The text dialog takes its file number as the mode; 0 keeps the lines.
    game.OpenDialogBox(DLG_TEXT, 21, 0, 0, nullptr);
    ASSERT_NE(game.textDialogLines[1], nullptr);
    EXPECT_STREQ(game.textDialogLines[1]->text.get(), "First line");
    EXPECT_EQ(game.dialogs[DLG_TEXT].mode, 21);

    // NPC talk: the file of value1 + 20, but none for 100 and 241.
    game.OpenDialogBox(DLG_NPC_TALK, 0, 1, 7, nullptr);
    ASSERT_NE(game.npcTalkLines[0], nullptr);
    EXPECT_EQ(game.dialogs[DLG_NPC_TALK].values[0], 1);
    EXPECT_EQ(game.dialogs[DLG_NPC_TALK].values[1], 7);
    for (const int value1 : {100, 241}) {
        game.dialogOpen[DLG_NPC_TALK] = 0;
        game.npcTalkLines[0].reset();
        game.OpenDialogBox(DLG_NPC_TALK, 0, value1, 0, nullptr);
        EXPECT_EQ(game.npcTalkLines[0], nullptr) << value1;
    }

    // The three shops read the goods of the shop number, the currency first unknown.
    struct Shop {
        int id;
        int mode;
        int32_t currency;
    };
    for (const Shop& shop :
         {Shop{DLG_SHOP, 21, 4}, Shop{DLG_COIN_SHOP, 22, -1}, Shop{DLG_TRADE_SHOP, -3, 3}}) {
        SCOPED_TRACE(shop.id);
        game.shopCurrency = 9;
        game.OpenDialogBox(shop.id, shop.mode, 0, 0, nullptr);
        EXPECT_EQ(game.shopCurrency, shop.currency);
        EXPECT_EQ(game.dialogOpen[shop.id], 1);
    }

    // Raising an open dialog runs no set-up and keeps its record.
    game.textDialogLines[1].reset();
    game.OpenDialogBox(DLG_TEXT, 21, 5, 6, nullptr);
    EXPECT_EQ(game.textDialogLines[1], nullptr);
    EXPECT_EQ(game.dialogs[DLG_TEXT].values[0], 0);

    // A dialog without a row of its own still opens with its mode and values.
    game.OpenDialogBox(DLG_INVENTORY, 3, 4, 5, nullptr);
    EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 1);
    EXPECT_EQ(game.dialogs[DLG_INVENTORY].mode, 3);
    EXPECT_EQ(game.dialogs[DLG_INVENTORY].values[1], 5);
}

}  // namespace
