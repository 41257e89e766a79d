// The enchanting dialog: which items the two pages take, the yield of an extraction in name
// order, the price of raising an effect, the stat list chosen with the mouse, the two requests
// on the wire, and a listed item that leaves the bag.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "features/dlg_enchanting.h"
#include "features/features.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/bag_fixture.h"
#include "ui/ui.h"

namespace {

using bag_test::BagTest;

constexpr uint32_t Primary(uint32_t kind, uint32_t value) {
    return kind << 20 | value << 16;
}
constexpr uint32_t Secondary(uint32_t kind, uint32_t value) {
    return kind << 12 | value << 8;
}

// A sent message as the fixture names it: its name and its bytes written with spaces.
std::string Wire(const char* name, const char* spaced) {
    return std::string(name) + " " + test_support::Hex(spaced);
}

CItem ItemWith(uint32_t attribute) {
    CItem item;
    item.equipPosition = 8;
    item.attribute = attribute;
    return item;
}

TEST(EnchantingRules, NamesAndPrices) {
    EXPECT_STREQ(GetShardName(SHARD_LIGHT), "Light");
    EXPECT_STREQ(GetShardName(7), "Unknown");
    struct Stat {
        int stat;
        const char* name;
        bool fragment;
    };
    const Stat stats[] = {{1, "Poison Resistance", true}, {9, "Magic Absorption", true},
                          {10, "Unknown", false},         {11, "Exp", true},
                          {12, "Gold Bonus", true},       {13, "Unknown", false},
                          {0, "Unknown", false},          {-1, "Unknown", false}};
    for (const Stat& s : stats) {
        EXPECT_STREQ(GetFragmentName(s.stat), s.name) << s.stat;
        EXPECT_EQ(IsFragmentStat(s.stat), s.fragment) << s.stat;
    }

    struct Price {
        const char* name;
        uint32_t attribute;
        int row;
        int32_t price;
    };
    const Price prices[] = {
        {"Strong 3 with Light", Primary(8, 3), 0, 0},
        {"Strong 3 with Strong", Primary(8, 3), 1, 600},
        {"no primary with Light", Secondary(4, 2), 0, 150},
        {"no primary with Strong", 0, 1, 150},
        {"HP recovery 2 with its stat", Secondary(4, 2), 4, 450},
        {"HP recovery 2 with SP recovery", Secondary(4, 2), 5, 0},
        {"no secondary with Exp", Primary(6, 1), 10, 150},
        {"a primary kind that is no shard", Primary(1, 2), 0, 0},
        {"no row chosen", 0, -1, 0},
    };
    for (const Price& p : prices) {
        EXPECT_EQ(EnchantPrice(ItemWith(p.attribute), UpgradeOfRow(p.row)), p.price) << p.name;
    }
    const EnchantUpgrade exp = UpgradeOfRow(10);
    EXPECT_EQ(exp.kind, 2);
    EXPECT_EQ(exp.stat, 11);
}

class EnchantingTest : public BagTest {
  protected:
    EnchantingTest() {
        game.englishText = 1;
        game.OpenDialogBox(DLG_ENCHANTING, 0, 0, 0, nullptr);
    }
    CDialogBox& Box() { return game.dialogs[DLG_ENCHANTING]; }

    CItem& Wearable(int slot, uint32_t attribute, int position = 8) {
        CItem& item = Put(slot, "Sword", ITEM_KIND_EQUIPMENT, 40, 30, position);
        item.attribute = attribute;
        return item;
    }
    void Drop(int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DlgEnchantingDrop(game);
    }
    void Click(int dx, int dy) { DlgEnchantingClick(game, Box().x + dx, Box().y + dy); }
    void LeftButton() { Click(100, 370); }
    void RightButton() { Click(220, 370); }
    void Draw(int dx = 0, int dy = 0, int button = 0) {
        DlgEnchantingDraw(game, Box().x + dx, Box().y + dy, 0, button);
    }
    // One press and release on the stat list's row r while it is open (r 0: the head).
    void PressList(int dy) {
        Draw(40, dy, 1);
        Draw(40, dy, 0);
    }
    // The list unfolded and the entry chosen (rows below the head in list order, the chosen
    // entry left out).
    void ChooseRow(int row) {
        PressList(60);
        const int chosen = game.enchantDropdownChoice;
        const int listed = chosen != -1 && chosen < row ? row - 1 : row;
        PressList(60 + 20 * (listed + 1));
        ASSERT_EQ(game.enchantDropdownChoice, row);
    }
    std::vector<int32_t> Listed() {
        std::vector<int32_t> slots;
        for (const int32_t entry : Box().extras) {
            if (entry != -1) slots.push_back(entry);
        }
        return slots;
    }
};

TEST_F(EnchantingTest, DropsByPageAndItem) {
    Wearable(1, Primary(6, 2));
    Wearable(2, 0);
    Put(3, "Potion", ITEM_KIND_CONSUMABLE).attribute = Primary(6, 2);
    Wearable(4, Secondary(4, 1));
    Wearable(5, Primary(8, 1));
    HoldBagItem(game, 5, kHeldByRequest);

    Drop(1);  // a shard effect
    Drop(2);  // no effect value: not listed
    Drop(3);  // not wearable
    Drop(4);  // a fragment effect
    Drop(5);  // busy
    Drop(7);  // an empty slot
    EXPECT_EQ(Listed(), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(game.bagItemLocked[1], 1);
    EXPECT_EQ(game.bagItemLocked[2], 0);

    game.currentCommand = -1;
    Wearable(6, Primary(6, 1));
    Drop(6);
    EXPECT_EQ(Listed().size(), 2u);
    game.currentCommand = 0;

    // The upgrade page takes any wearable item, one at a time.
    Click(200, 30);
    EXPECT_TRUE(Listed().empty());
    Drop(2);
    Drop(3);
    EXPECT_EQ(Box().values[0], 2);
    Drop(1);
    EXPECT_EQ(Box().values[0], 1);
    EXPECT_EQ(game.bagItemLocked[2], 0);
    EXPECT_EQ(game.bagItemLocked[1], 1);
}

TEST_F(EnchantingTest, AFullListRefusesInTheUpperEventList) {
    for (int slot = 0; slot < 21; ++slot) Wearable(slot, Secondary(3, 1));
    for (int slot = 0; slot < 21; ++slot) Drop(slot);
    EXPECT_EQ(Listed().size(), 20u);
    EXPECT_EQ(game.bagItemLocked[20], 0);
    EXPECT_STREQ(std::end(game.upperEventLines)[-1].text, "No hay espacio para m\xE1s items.");
}

TEST_F(EnchantingTest, ExtractionShowsTheYieldInNameOrderAndSendsTheListedItems) {
    Wearable(2, Primary(6, 2));
    Wearable(5, Primary(6, 3));
    Wearable(9, Secondary(4, 1));
    Drop(2);
    Drop(5);
    Drop(9);
    const std::vector<EnchantYield> yield = ExtractionYield(game);
    ASSERT_EQ(yield.size(), 2u);
    EXPECT_EQ(yield[0].name, "HP Recovery");
    EXPECT_EQ(yield[0].amount, 10);
    EXPECT_EQ(yield[1].name, "Light");
    EXPECT_EQ(yield[1].amount, 50);

    LeftButton();
    EXPECT_EQ(Box().mode, 2);
    test_support::TextDrawLog log(game.display);
    Draw();
    const test_support::TextDrawLog::Line* hp = log.Find("10 HP Recovery fragments");
    const test_support::TextDrawLog::Line* light = log.Find("50 Light fragments");
    ASSERT_NE(hp, nullptr);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->y - hp->y, 15);

    f.Clicks();
    LeftButton();  // Yes
    EXPECT_EQ(f.Clicks(), 1);
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(Listed(), (std::vector<int32_t>{2, 5, 9}));
    EXPECT_EQ(SentNames(),
              (std::vector<std::string>{Wire(
                  "MSG_ENCHANT_EXTRACT", "541f0000 0000 03000000 02000000 05000000 09000000")}));
}

TEST_F(EnchantingTest, AnItemThatLeftTheBagIsNotExtractedWithItsSlotsNewItem) {
    Wearable(2, Primary(6, 2));
    Wearable(5, Primary(6, 3));
    Drop(2);
    Drop(5);
    game.RemoveBagItem(5);
    Wearable(5, Primary(8, 4));  // a later item in the emptied slot
    EXPECT_EQ(Listed(), (std::vector<int32_t>{2}));
    LeftButton();
    LeftButton();
    EXPECT_EQ(
        SentNames(),
        (std::vector<std::string>{Wire("MSG_ENCHANT_EXTRACT", "541f0000 0000 01000000 02000000")}));
}

TEST_F(EnchantingTest, NothingToExtractDoesNothing) {
    Wearable(2, Primary(6, 2));
    Drop(2);
    game.RemoveBagItem(2);
    f.Clicks();
    LeftButton();
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(f.Clicks(), 0);
    EXPECT_TRUE(SentNames().empty());
}

TEST_F(EnchantingTest, TabsGiveBackEveryHeldItem) {
    Wearable(1, Primary(6, 2));
    Wearable(2, Primary(6, 2));
    Drop(1);
    Drop(2);
    Click(200, 30);  // Upgrade tab
    EXPECT_EQ(Box().mode, 1);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(game.bagItemLocked[1], 0);
    EXPECT_EQ(game.bagItemLocked[2], 0);
    Drop(1);
    Click(100, 30);  // Extract tab
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(Box().values[0], -1);
    EXPECT_EQ(game.bagItemLocked[1], 0);
}

TEST_F(EnchantingTest, UpgradeChosenFromTheListPricedAndSent) {
    Click(200, 30);
    Wearable(4, Primary(8, 3));
    Drop(4);
    ASSERT_EQ(game.TopmostDialog(), DLG_ENCHANTING);

    Draw();
    EXPECT_STREQ(game.enchantCostText, "Please select valid stat.");
    f.Clicks();
    LeftButton();  // no stat: only the sound
    EXPECT_EQ(Box().mode, 1);
    EXPECT_EQ(f.Clicks(), 1);

    ChooseRow(0);  // Light on a Strong item
    Draw();
    EXPECT_STREQ(game.enchantCostText, "Can't upgrade this item with the selected stat.");
    LeftButton();
    EXPECT_EQ(Box().mode, 1);

    ChooseRow(1);  // Strong
    Draw();
    EXPECT_STREQ(game.enchantCostText, "It will cost 600 points to enhance to the next level.");
    game.strongShards = 42;
    LeftButton();
    ASSERT_EQ(Box().mode, 3);
    test_support::TextDrawLog log(game.display);
    Draw();
    EXPECT_TRUE(log.DrawnIn("Your Strong Shards: 42", 255, 255, 20));

    RightButton();  // No: back to the upgrade page, the choice kept
    EXPECT_EQ(Box().mode, 1);
    LeftButton();
    LeftButton();  // Yes
    EXPECT_EQ(
        SentNames(),
        (std::vector<std::string>{Wire("MSG_ENCHANT_UPGRADE", "551f0000 0000 0400 0100 0800")}));
    EXPECT_EQ(Box().mode, 1);
    EXPECT_EQ(Box().values[0], -1);
    EXPECT_EQ(game.bagItemLocked[4], 0);
    EXPECT_EQ(game.enchantDropdownChoice, -1);
    EXPECT_EQ(game.enchantValues[0], 0);
}

TEST_F(EnchantingTest, SwitchingTabsForgetsTheChosenStat) {
    Click(200, 30);
    Wearable(4, 0);
    Drop(4);
    ChooseRow(2);
    Click(100, 30);
    Click(200, 30);
    Drop(4);
    Draw();
    EXPECT_STREQ(game.enchantCostText, "Please select valid stat.");
    LeftButton();
    EXPECT_EQ(Box().mode, 1);
}

TEST_F(EnchantingTest, SpanishTextsAreWindows1252) {
    game.englishText = 0;
    Click(200, 30);
    Wearable(4, Secondary(4, 2));
    Drop(4);
    ChooseRow(3);
    Draw();
    EXPECT_STREQ(game.enchantCostText,
                 "No se puede mejorar este item con la estad\xEDstica seleccionada.");
    Click(280, 20);  // the English flag
    EXPECT_EQ(game.englishText, 1);
    Click(310, 20);
    EXPECT_EQ(game.englishText, 0);
}

// The confirmation's price line is the price of the item and stat that Yes sends, in the
// language shown: an item put in while the stat list was open, or a flag clicked on the
// confirmation, changes it.
TEST_F(EnchantingTest, TheConfirmationPricesTheItemYesSends) {
    Click(200, 30);
    Wearable(4, Primary(6, 0));
    Drop(4);
    ChooseRow(0);  // Light
    Draw();
    ASSERT_STREQ(game.enchantCostText, "It will cost 150 points to enhance to the next level.");
    PressList(60);  // the list unfolded again
    ASSERT_EQ(game.enchantDropdownOpen, 1);
    Wearable(6, Primary(6, 2));
    Drop(6);  // another item while the list is open
    Draw();
    LeftButton();
    ASSERT_EQ(Box().mode, 3);
    test_support::TextDrawLog log(game.display);
    Draw();
    EXPECT_TRUE(log.Has("It will cost 450 points to enhance to the next level."));
    EXPECT_FALSE(log.Has("It will cost 150 points to enhance to the next level."));

    Click(310, 20);  // the Spanish flag
    log.Clear();
    Draw();
    EXPECT_TRUE(log.Has("Costara 450 puntos subir el item al siguiente nivel."));
    LeftButton();  // Yes: the item whose price was shown
    EXPECT_EQ(
        SentNames(),
        (std::vector<std::string>{Wire("MSG_ENCHANT_UPGRADE", "551f0000 0000 0600 0100 0600")}));
}

}  // namespace
