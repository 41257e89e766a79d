// The Master Craftsman's recipes: the craft check choosing the first recipe the bag can make,
// the base item rules, the purchase and craft requests.
#include "features/recipes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/features.h"
#include "features/stones.h"
#include "kit/kit.h"
#include "ui/bag_fixture.h"

namespace {

using bag_test::BagTest;

// Packs an item attribute: the stone's type from bit 12 up and its level in bits 8 to 11. The
// level must stay within 0 to 15, or it would spill into the type.
constexpr uint32_t Hitting(uint32_t level) {
    return static_cast<uint32_t>(STONE_HITTING) << 12 | level << 8;
}

class RecipesTest : public BagTest {
  protected:
    void Stack(int slot, const char* name, int count) {
        Put(slot, name, ITEM_KIND_STACK).count = count;
    }
    // Everything recipe 1 needs, the wand at the given hitting level.
    void WandRecipe(uint32_t level) {
        Put(0, "KlonessWandRecipe", 0);
        Stack(1, "UnicornHeart", 590);
        Stack(2, "UnicornHorn", 940);
        Stack(3, "UnicornMeat", 2350);
        Stack(4, "UnicornLeather", 1560);
        Put(5, "MagicWand(MS10)", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Hitting(level);
    }
};

TEST_F(RecipesTest, TheCraftCheckOpensTheFirstRecipeTheBagCanMake) {
    Put(20, "DemonSlayerRecipe", 0);
    Stack(21, "DemonHeart", 400);
    Stack(22, "DemonHeart", 240);  // stacks are summed: 640
    WandRecipe(10);
    RunRecipeCraftCheck(game, 120, 80);
    ASSERT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], 1);
    const CDialogBox& craft = game.dialogs[DLG_RECIPE_CRAFT];
    EXPECT_EQ(craft.values[0], 1);
    EXPECT_EQ(craft.mode, 1);
    EXPECT_EQ(craft.x, 120);
    EXPECT_EQ(SumBagItemQuantity(game, "DemonHeart"), 640);

    // Craft sends the recipe's index; the box stays open.
    f.Sent();
    DispatchDialogClick(game, craft.x + 40, craft.y + craft.height - 30);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(8, 4), "18ad");
    // The body is hex text, so digits 22 to 29 are the four bytes from offset 11: the index 1, low
    // byte first.
    EXPECT_EQ(sent[0].body.substr(22, 8), "01000000");
    EXPECT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], 1);
}

TEST_F(RecipesTest, AWeakOrWrongBaseItemShowsTheNotice) {
    struct Case {
        const char* name;
        uint32_t attribute;
        bool crafts;
    };
    // Both type and level must fit: hitting needs at least 10, and another stone fails even at 12.
    const Case cases[] = {
        {"hitting 10", Hitting(10), true},
        {"hitting 9", Hitting(9), false},
        {"another stone at 12", static_cast<uint32_t>(STONE_GOLD) << 12 | 12u << 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Refills the bag for this case; the level 0 given here is overwritten on the next line.
        WandRecipe(0);
        game.bagItems[5]->attribute = c.attribute;
        RunRecipeCraftCheck(game, 0, 0);
        // The cases share one game, so the failed check in the second must also close the craft
        // box that the first one opened.
        EXPECT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], c.crafts ? 1 : 0);
        EXPECT_EQ(game.dialogOpen[DLG_RECIPE_BUY], c.crafts ? 0 : 1);
        if (!c.crafts) {
            // Mode 1 of the purchase box is the notice; mode 0, reached from the list, is the
            // purchase itself.
            EXPECT_EQ(game.dialogs[DLG_RECIPE_BUY].mode, 1);
        }
    }
    // A whole-name base must match the whole name.
    Put(30, "GiantSword2", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Hitting(12);
    // The 1 asks for the whole name, which "GiantSword2" fails. With 0 the longer name passes, and
    // its level 12 meets the required 10.
    EXPECT_FALSE(HasRecipeBaseItem(game, "GiantSword", 1, STONE_HITTING, 10));
    EXPECT_TRUE(HasRecipeBaseItem(game, "GiantSword", 0, STONE_HITTING, 10));
}

TEST_F(RecipesTest, TheListLeadsToThePurchase) {
    OpenRecipeList(game, 100, 100);
    const CDialogBox& list = game.dialogs[DLG_RECIPE_LIST];
    // The rows start at 82 and are 16 high, so this lands 5 pixels into the second row, which is
    // recipe 1.
    DispatchDialogClick(game, list.x + 60, list.y + 82 + 16 + 5);
    ASSERT_EQ(game.dialogOpen[DLG_RECIPE_BUY], 1);
    EXPECT_EQ(game.dialogs[DLG_RECIPE_BUY].values[0], 1);
    EXPECT_EQ(game.dialogs[DLG_RECIPE_BUY].mode, 0);
    // Reading the sent messages also empties them, so the count below covers the purchase click
    // alone.
    f.Sent();
    const CDialogBox& buy = game.dialogs[DLG_RECIPE_BUY];
    DispatchDialogClick(game, buy.x + 40, buy.y + 80);
    // Unlike the craft box, the purchase box closes once its request is sent.
    EXPECT_EQ(game.dialogOpen[DLG_RECIPE_BUY], 0);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(8, 4), "19ad");
    EXPECT_EQ(sent[0].body.substr(22, 8), "01000000");
}

}  // namespace
