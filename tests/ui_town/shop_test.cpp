// The shop pages: the gold price, the goods list's scrolling, the quantity held to the free
// bag slots, the purchase of each kind of shop, the page list and the warning line.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/media.h"
#include "net/common_commands.h"
#include "support/press_band.h"
#include "support/sprite_draw_log.h"
#include "ui_town/dlg_shop.h"
#include "ui_town/town_fixture.h"

namespace {

using town_test::Command;

// Both percentages are taken from the list price and added, not applied in turn: 1000 on a map of
// +10 with charisma 14 is 1000 + 100 - 10 = 1090, where chaining them would give 1089.
TEST(ShopGoldPrice, ChangesWithTheMapAndCharismaAndNeverFallsBelowHalf) {
    struct Case {
        const char* name;
        int32_t price;
        int modifier, charisma;
        int32_t shown;
    };
    // Charisma counts in whole steps of four away from 10, cut toward zero: 13 gives 3/4 = 0
    // percent, 14 gives 1, and 3 gives -7/4 = -1, so 1010 and not 1020. The two rows around half
    // fix the boundary: -50 percent keeps its exact 500, while -60 percent, which would come to
    // 400, is expected as 499. The last row would roughly double the largest 32-bit value, so the
    // sum has to be made wider than 32 bits before it is capped.
    const Case cases[] = {
        {"charisma 10 pays the list price", 1000, 0, 10, 1000},
        {"charisma 14 saves one percent", 1000, 0, 14, 990},
        {"charisma 13 is still ten", 1000, 0, 13, 1000},
        {"charisma 3 pays one percent more", 1000, 0, 3, 1010},
        {"a map ten percent dearer", 1000, 10, 10, 1100},
        {"the map and charisma 14", 1000, 10, 14, 1090},
        {"the map and charisma 3", 1000, 10, 3, 1110},
        {"a map twenty percent cheaper", 1000, -20, 14, 790},
        {"parts of a coin are dropped", 25, 0, 14, 25},  // 25 - trunc(0.25)
        {"far below half", 1000, -60, 10, 499},
        {"exactly half", 1000, -50, 10, 500},
        {"a price past 32 bits stops at its end", 2147483647, 100, 3, 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShopGoldPrice(c.price, c.modifier, c.charisma), c.shown) << c.name;
    }
}

// Holds one game per test and calls the shop's draw and click functions directly with screen
// positions. The box's mode tells which view is showing: -1 the page list, 0 the goods list, and n
// + 1 the detail of goods index n, so mode 4 shows the item at index 3.
class ShopTest : public ::testing::Test {
  protected:
    // The player's strength, dexterity and level of 50 are what the warning table is measured
    // against: its needs of 60 and 90 fail, and its need of 9 passes.
    ShopTest() {
        game.shopCurrency = -1;
        game.strength = 50;
        game.dexterity = 50;
        game.level = 50;
    }

    // Puts a fresh item at an index of the goods table, which owns it; an item already there is
    // destroyed, so a reference returned earlier for that index must not be used afterwards. The
    // name is copied without a length check and has to fit the item's name field.
    CItem& Goods(int index, const char* name = "Dagger") {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, name);
        item->price = 100;
        game.shopItems[static_cast<size_t>(index)] = std::move(item);
        return *game.shopItems[static_cast<size_t>(index)];
    }

    CDialogBox& Shop() { return game.dialogs[DLG_SHOP]; }

    // The shop on top of the stacking order, showing a mode.
    void Show(int mode) {
        Shop().x = 70;
        Shop().y = 50;
        Shop().width = 258;
        Shop().height = 339;
        // Opened just once, since opening reads the shop's contents file and picks a mode by
        // itself. The mode and quantity are therefore written after it, or the opening would
        // decide them.
        if (game.dialogOpen[DLG_SHOP] == 0) game.OpenDialogBox(DLG_SHOP, 1, 0, 0, nullptr);
        Shop().mode = static_cast<int16_t>(mode);
        Shop().values[kShopQuantitySlot] = 1;
    }

    // Draws the list with no wheel movement and no button held, then searches the recorded sprites
    // for the thumb's slot and frame. The draw is a real one, so it may also correct the box's
    // view.
    bool ThumbDrawn() {
        test_support::SpriteDrawLog log;
        DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 0, 0, 0, 0);
        for (const test_support::SpriteDrawLog::Draw& d : log.draws) {
            if (d.slot == 61 && d.frame == 7) return true;
        }
        return false;
    }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

// Forty goods with 25 as the last view leave fifteen rows on screen, which is why fifteen goods
// need no thumb.
TEST_F(ShopTest, FortyGoodsScrollOverTwentyFivePositionsAndFifteenNotAtAll) {
    Show(0);
    for (int i = 0; i < 40; ++i) Goods(i);
    EXPECT_TRUE(ThumbDrawn());
    struct Step {
        const char* name;
        int wheel;
        int view;
    };
    // The steps build on one another, each starting from the view the one before left. A notch of
    // 120 moves two rows, so -120 goes from 0 to 2 and +240 goes from 25 back to 21; forty notches
    // would move 80 rows and are held at the ends.
    const Step steps[] = {
        {"one notch down", -120, 2},
        {"far down stops at the last row", -120 * 40, 25},
        {"up again", 240, 21},
        {"far up stops at the top", 120 * 40, 0},
    };
    for (const Step& s : steps) {
        DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 0, 0, s.wheel, 0);
        EXPECT_EQ(Shop().view, s.view) << s.name;
    }
    // The bar: the thumb follows the button held on it, rounded to the nearest row.
    DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 250, 50 + 35 + 137, 0, 1);
    EXPECT_EQ(Shop().view, 13);  // 137 * 25 / 274 = 12.5
    // The track starts 35 below the box's top and is 274 tall, so this pointer is 295 down it: 295
    // * 25 / 274 is about 26.9, which is held to the last view, 25.
    DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 250, 50 + 330, 0, 1);
    EXPECT_EQ(Shop().view, 25);

    game.ClearShopContents();
    for (int i = 0; i < 15; ++i) Goods(i);
    // A view left over from a longer list must not survive when all the goods fit: it has to
    // return to 0, and three notches down must not move it again.
    Shop().view = 4;
    EXPECT_FALSE(ThumbDrawn());
    DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 0, 0, -360, 0);
    EXPECT_EQ(Shop().view, 0);
}

// Wherever the held button scrolls the goods, the press there holds the bar and not the box:
// a press beside the thumb must not move the shop while its list jumps under the pointer.
TEST_F(ShopTest, APressWhereTheListScrollsHoldsTheBarNotTheBox) {
    Show(0);
    for (int i = 0; i < 40; ++i) Goods(i);
    struct Case {
        const char* name;
        int dx, dy;
        bool bar;
    };
    // The offsets are from the box's corner. The band takes 235 to 258 across and 10 to 330 down,
    // both ends included, and the three refused presses of the last rows miss it by a single pixel
    // each.
    const Case cases[] = {
        {"the thumb at the top", 246, 40, true},
        {"the thumb at the bottom", 246, 322, true},
        {"left of the thumb", 236, 200, true},
        {"the band's top left corner", 235, 10, true},
        {"the band's bottom right corner in the box", 258, 330, true},
        {"left of the band", 234, 200, false},
        {"above the band", 250, 9, false},
        {"below the band", 250, 331, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(test_support::PressHoldsTheBar(game, Shop(), 70 + c.dx, 50 + c.dy), c.bar);
    }
}

// With 48 items carried and 50 filling the bag, two slots are free, so each way of raising the
// quantity has to end at 2 and each way of lowering it at 1.
TEST_F(ShopTest, TheQuantityNeverExceedsTheFreeBagSlots) {
    Goods(3);
    test_support::Carry(game, 48);
    Show(4);
    const int x = 70;
    const int y = 50;
    // The quantity starts at 1, so ten more would make 11; it is cut to 2 in the same draw.
    DrawShopItemDetail(game, game.dialogs[DLG_SHOP], x, y, 0, 0, 120 * 10);  // the wheel adds 10
    EXPECT_EQ(Shop().values[kShopQuantitySlot], 2);
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], x, y, x + 150, y + 220);  // +10
    EXPECT_EQ(Shop().values[kShopQuantitySlot], 2);
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], x, y, x + 170, y + 220);  // +1
    EXPECT_EQ(Shop().values[kShopQuantitySlot], 2);
    // Ten less than 2 would be negative, so the quantity is held at 1 and a purchase can't be made
    // for nothing or less.
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], x, y, x + 150, y + 240);  // -10
    EXPECT_EQ(Shop().values[kShopQuantitySlot], 1);
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], x, y, x + 170, y + 240);  // -1
    EXPECT_EQ(Shop().values[kShopQuantitySlot], 1);

    // With the bag full an item is not even opened.
    test_support::Carry(game, 50);
    Show(0);
    // Reading the notices and clicks also empties them, so the checks below count just what
    // happens from here on.
    f.Notices();
    f.Clicks();
    // Rows are 18 tall and start 50 below the box's top; the extra 5 lands inside row 3, where the
    // item was put.
    ClickShopItemList(game, game.dialogs[DLG_SHOP], x, y, x + 100, y + 50 + 18 * 3 + 5);
    EXPECT_EQ(Shop().mode, 0);
    EXPECT_EQ(f.Notices(),
              std::vector<std::string>{"You cannot buy anything because your bag is full."});
    EXPECT_EQ(f.Clicks(), 0);
    test_support::Carry(game, 10);
    ClickShopItemList(game, game.dialogs[DLG_SHOP], x, y, x + 100, y + 50 + 18 * 3 + 5);
    EXPECT_EQ(Shop().mode, 4);
    // A row without an item only clicks.
    Show(0);
    ClickShopItemList(game, game.dialogs[DLG_SHOP], x, y, x + 100, y + 50 + 18 * 7 + 5);
    EXPECT_EQ(Shop().mode, 0);
    // One click for the item opened with room in the bag and one for the empty row; the refused
    // opening had added none.
    EXPECT_EQ(f.Clicks(), 2);
}

TEST_F(ShopTest, APurchaseNamesTheItemAndItsShop) {
    struct Case {
        const char* name;
        int dialog;
        int32_t shopNumber;  // values[5]
        uint16_t sub;
        int32_t value2;
    };
    // The trade shop's negative number picks the currency sent as the second value, counted from
    // zero: -1 gives 0, -2 gives 1 and -3 gives 2. The town shop uses another command and sends 0
    // there.
    const Case cases[] = {
        {"the town shop", DLG_SHOP, 0, CMD_BUY_ITEM, 0},
        {"kills", DLG_TRADE_SHOP, -1, CMD_TRADE_SHOP_BUY, 0},
        {"contribution", DLG_TRADE_SHOP, -2, CMD_TRADE_SHOP_BUY, 1},
        {"coins", DLG_TRADE_SHOP, -3, CMD_TRADE_SHOP_BUY, 2},
    };
    Goods(7, "LongSword");
    test_support::Carry(game, 10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogBox& box = game.dialogs[static_cast<size_t>(c.dialog)];
        // Mode 8 shows goods index 7, the LongSword. The box is set up by hand without being
        // opened, so no contents file is read over the goods.
        box.mode = 8;
        box.values[kShopQuantitySlot] = 3;
        box.values[kShopNumberSlot] = c.shopNumber;
        f.Clicks();
        ClickShopItemDetail(game, box, 70, 50, 70 + 60, 50 + 300);
        const std::vector<Command> sent = town_test::Commands(f);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].sub, c.sub);
        EXPECT_EQ(sent[0].v1, 3);
        EXPECT_EQ(sent[0].v2, c.value2);
        EXPECT_EQ(sent[0].text, "LongSword");
        EXPECT_EQ(box.mode, 0);
        // The quantity goes back to 1 with the list, so that the next item opened doesn't start
        // with the 3 bought here.
        EXPECT_EQ(box.values[kShopQuantitySlot], 1);
        EXPECT_EQ(f.Clicks(), 1);
    }
    // More than the bag takes: refused, back to the list all the same.
    test_support::Carry(game, 49);
    Show(8);
    // Written straight into the box, because the wheel and the buttons would hold it to the one
    // free slot. The purchase has to check the room again by itself.
    Shop().values[kShopQuantitySlot] = 2;
    f.Notices();
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 60, 50 + 300);
    EXPECT_TRUE(town_test::Commands(f).empty());
    EXPECT_EQ(f.Notices(),
              std::vector<std::string>{"You cannot buy anything because your bag is full."});
    EXPECT_EQ(Shop().mode, 0);
    // Cancel only goes back.
    Show(8);
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 200, 50 + 300);
    EXPECT_EQ(Shop().mode, 0);
    EXPECT_TRUE(town_test::Commands(f).empty());
}

TEST_F(ShopTest, PagesAreChosenByTheirSlotAndEmptySlotsTakeNoClick) {
    Show(-1);  // opened first: the opening reads the shop's own file
    game.ClearShopContents();
    game.shopCurrency = 99;
    // A page names the first and last goods index it covers, both included: slot 2 covers 3 to 5,
    // three rows. Slot 1 stays empty between two filled ones, which shows that a click is matched
    // to the slot's own position and not to the count of filled pages.
    game.shopPages[0] = CShopPage{0, 2, "Potions"};
    game.shopPages[2] = CShopPage{3, 5, "Arms"};
    ClickShopPageList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100,
                      50 + 65 + 30 + 5);  // slot 1, empty
    EXPECT_EQ(Shop().mode, -1);
    ClickShopPageList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100,
                      50 + 65 + 60 + 14);  // slot 2, last row
    EXPECT_EQ(Shop().mode, 0);
    EXPECT_EQ(Shop().values[kShopPageSlot], 2);
    // The page's items are rows 0..2; "Back" returns to the pages.
    Goods(3);
    Goods(5);
    ClickShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100,
                      50 + 50 + 18 * 3 + 5);  // past the page
    EXPECT_EQ(Shop().mode, 0);
    // Row 2 of a page starting at 3 is goods index 5, so the detail opens as mode 6. Rows count
    // from the page's start and the mode from the whole table's.
    ClickShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100, 50 + 50 + 18 * 2 + 5);
    EXPECT_EQ(Shop().mode, 6);
    Show(0);
    ClickShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 190, 50 + 300);
    EXPECT_EQ(Shop().mode, -1);
    // A page whose indices leave the goods table lists nothing.
    game.shopPages[2] = CShopPage{290, 900, "Broken"};
    // The chosen page is still slot 2, as showing the list again doesn't touch it, so the new
    // range applies at once. Row 12 would be index 302 here, and both the draw and the click have
    // to leave it alone.
    Show(0);
    DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 0, 0, 0, 0);
    ClickShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100, 50 + 50 + 18 * 12 + 5);
    EXPECT_EQ(Shop().mode, 0);
}

TEST_F(ShopTest, TheShopOpensOnItsPagesOrStraightOnItsGoods) {
    struct Case {
        const char* name;
        const char* file;
        int mode;
    };
    const Case cases[] = {
        {"goods without pages", "Item = Dagger 1 8 0 1 4 0 1 4 0 300 0 1 2 50 100 0 3 5\r\n", 0},
        {"pages without goods", "Title Empty_Shelf\r\nTitle Also_Empty\r\n", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shop has to be closed before the next file is written, since it is the opening that
        // reads it. Shop number 2 reads contents2.txt.
        game.CloseDialogBox(DLG_SHOP);
        f.tree().Write("contents/contents2.txt", c.file);
        game.OpenDialogBox(DLG_SHOP, 2, 0, 0, nullptr);
        EXPECT_EQ(Shop().mode, c.mode);
        EXPECT_EQ(Shop().values[kShopQuantitySlot], 1);
        // Every page and row of it can be drawn and clicked; an empty page lists nothing.
        ClickShopPageList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100, 50 + 70);
        DrawShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 0, 0, -120, 0);
        ClickShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100, 50 + 55);
        // With goods, the first row opens index 0 as mode 1. With titles alone, the page click
        // moves from -1 to 0 and the row click then finds no item, so the mode stays 0.
        EXPECT_EQ(Shop().mode, c.mode == 0 ? 1 : 0);
    }
    game.CloseDialogBox(DLG_SHOP);
    // Closing the shop gives up its goods as well, so a pointer to one of them must not be kept
    // past the close.
    EXPECT_EQ(game.shopItems[0], nullptr);
}

TEST_F(ShopTest, TheFirstWarningThatAppliesIsShown) {
    struct Case {
        const char* name;
        const char* item;
        int position;
        int weight;
        int dexterityNeeded;
        int playerType;
        int levelLimit;
        const char* warning;  // "" none
    };
    // The order is strength, then the other stat, then the body, then the level, and the rows that
    // fail two checks at once pin it down. The strength needed is the weight divided by 100: 9000
    // needs 90 and 900 needs 9. The body is checked for armour at position 3 but not for the
    // shield at 7.
    const Case cases[] = {
        {"a woman's armour on a man", "ChainMail(W)", 3, 900, 0, 1, 0,
         "(Warning!) only for female."},
        {"a man's armour on a man", "ChainMail(M)", 3, 900, 0, 2, 0, ""},
        {"a man's armour on a woman", "ChainMail(M)", 3, 900, 0, 4, 0, "(Warning!) only for male."},
        {"strength comes first", "ChainMail(W)", 3, 9000, 0, 1, 0,
         "*Your STR should be at least 90 to use this item."},
        {"the stat comes before the body", "ChainMail(W)", 3, 900, 60, 1, 0,
         "(Warning!) Your stat is too low for this item."},
        {"a shield has no body warning", "Shield(W)", 7, 900, 0, 1, 0, ""},
        {"a weapon too heavy", "Axe", 8, 6000, 0, 1, 0,
         "*Your STR should be at least 60 to use this item."},
        {"the level last", "ChainMail(M)", 3, 900, 0, 1, 60,
         "(Warning!) Your level is too low for this item."},
        {"the level after a warning", "ChainMail(W)", 3, 900, 0, 1, 60,
         "(Warning!) only for female."},
        {"a potion", "Potion", 0, 100, 0, 1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItem item;
        std::strcpy(item.name, c.item);
        item.equipPosition = static_cast<uint8_t>(c.position);
        item.weight = c.weight;
        item.levelLimit = static_cast<int16_t>(c.levelLimit);
        if (c.dexterityNeeded != 0) {
            // A stat need takes two fields together: 11 in the first selects dexterity and the
            // second holds the amount. Left at their defaults, they ask for nothing.
            item.effectValues[3] = 11;
            item.effectValues[4] = static_cast<int16_t>(c.dexterityNeeded);
        }
        game.playerType = static_cast<int16_t>(c.playerType);
        char text[96];
        const char* const warning = ShopItemWarning(game, item, text);
        // A null result means no warning. It is turned into an empty string because EXPECT_STREQ
        // treats null and "" as different.
        EXPECT_STREQ(warning == nullptr ? "" : warning, c.warning);
    }
}

}  // namespace

// The NPC menu opens over an open shop (another NPC clicked, a bag item dropped on the keeper to
// sell): the shop keeps the page and the quantity the player chose.
TEST_F(ShopTest, AnNpcMenuOpenedOverTheShopLeavesItsPageAndQuantity) {
    Show(-1);
    game.ClearShopContents();
    game.shopCurrency = 99;
    game.shopPages[0] = CShopPage{0, 2, "Potions"};
    game.shopPages[2] = CShopPage{3, 5, "Arms"};
    // The first items of the two pages differ, so if the shop fell back to page 0 the first row
    // would open index 0 as mode 1, and the purchase would name the potion.
    Goods(0, "RedPotion");
    Goods(3, "LongSword");
    test_support::Carry(game, 10);
    ClickShopPageList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100, 50 + 65 + 60 + 5);
    ASSERT_EQ(Shop().values[kShopPageSlot], 2);

    game.OpenDialogBox(DLG_NPC_MENU, 4, 0, 0, nullptr);  // a guard's menu
    ClickShopItemList(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 100, 50 + 50 + 5);  // first row
    EXPECT_EQ(Shop().mode, 4) << "the first row is the chosen page's first item";

    // Five is well under the 40 free slots, so the draw below has no reason to lower it and a
    // changed quantity could come just from the menu.
    Shop().values[kShopQuantitySlot] = 5;
    // The menu is still open from before, so it is closed first to make the next call a full
    // opening, this time over an item's detail instead of the goods list.
    game.CloseDialogBox(DLG_NPC_MENU);
    game.OpenDialogBox(DLG_NPC_MENU, 4, 0, 0, nullptr);
    DrawShopItemDetail(game, game.dialogs[DLG_SHOP], 70, 50, 0, 0, 0);
    ClickShopItemDetail(game, game.dialogs[DLG_SHOP], 70, 50, 70 + 60, 50 + 300);  // purchase
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "LongSword");
    EXPECT_EQ(sent[0].v1, 5);
}
