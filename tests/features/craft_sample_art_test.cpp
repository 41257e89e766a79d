// The stone craft, the recipe craft page, enchanting and the quick bar drawn on the sample art
// with the crafting items of the sample tree: every frame they draw is there, item pictures and
// the quick bar's small pictures included, and the Master Craftsman has standing art. With
// KV_SHOT_KEEP set, a picture of each dialog is kept for a person to see.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "media/sprite.h"
#include "support/bag_fixture.h"
#include "ui/sample_game.h"

namespace {

// An item carrying a hitting-probability stone of level 10 (kind 2 in bits 12 to 15, the level
// in bits 8 to 11), as the recipes want of their base items.
constexpr uint32_t kHitting10 = 2u << 12 | 10u << 8;

class CraftSampleArtOnFeatures : public dialog_test::SampleArtSuite {
  protected:
    void TearDown() override {
        for (const int id : {DLG_STONE_CRAFT, DLG_RECIPE_CRAFT, DLG_ENCHANTING, DLG_QUICK_BAR}) {
            game().CloseDialogBox(id);
        }
        for (auto& item : game().bagItems) item.reset();
    }

    CItem& Put(int slot, const char* name, uint8_t kind, int16_t sprite, int16_t frame) {
        return test_support::PutArtItem(game(), slot, name, kind, sprite, frame);
    }
};

TEST_F(CraftSampleArtOnFeatures, TheStoneCraftAndTheRecipeCraftPageHaveTheirArt) {
    CGame& g = game();
    CItem& wand = Put(0, "MagicWand", ITEM_KIND_EQUIPMENT, 1, 0);
    wand.equipPosition = 8;
    wand.attribute = kHitting10;
    for (int i = 0; i < 2; ++i) Put(1 + i, "HitStone", ITEM_KIND_ON_ITEM, 6, 21);

    g.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr);
    g.dragSource = 0;
    DialogRowOf(DLG_STONE_CRAFT)->drop(g, 0, 0);
    EXPECT_EQ(MissingArt(DLG_STONE_CRAFT, 40, 300, "stone-craft", 1), "");
    g.CloseDialogBox(DLG_STONE_CRAFT);

    // The wand recipe with its materials: the craft check opens its page with the product.
    Put(3, "KlonessWandRecipe", ITEM_KIND_ON_ITEM, 6, 41);
    const char* const materials[] = {"UnicornHeart", "UnicornHorn", "UnicornMeat",
                                     "UnicornLeather"};
    for (int j = 0; j < 4; ++j) {
        Put(4 + j, materials[j], ITEM_KIND_STACK, 6, static_cast<int16_t>(52 + j)).count = 3000;
    }
    RunRecipeCraftCheck(g, 100, 60);
    ASSERT_NE(g.dialogOpen[DLG_RECIPE_CRAFT], 0);
    ASSERT_EQ(g.dialogs[DLG_RECIPE_CRAFT].values[0], 1);
    EXPECT_EQ(MissingArt(DLG_RECIPE_CRAFT, 40, 300, "recipe-craft", 1), "");
    g.CloseDialogBox(DLG_RECIPE_CRAFT);

    // Enchanting: the wand on the extraction list, then as the item to raise.
    for (const int page : {0, 1}) {
        SCOPED_TRACE(page);
        g.OpenDialogBox(DLG_ENCHANTING, page, 0, 0, nullptr);
        g.dragSource = 0;
        DialogRowOf(DLG_ENCHANTING)->drop(g, 0, 0);
        EXPECT_EQ(MissingArt(DLG_ENCHANTING, 60, 80, "enchanting-" + std::to_string(page), page),
                  "");
        g.CloseDialogBox(DLG_ENCHANTING);
    }
}

TEST_F(CraftSampleArtOnFeatures, TheMasterCraftsmanStandsInEveryDirection) {
    // Owner type 131's block of the monster sprites, its standing pose: one sprite a direction.
    const int first = 17000 + 56 * (131 - 10);
    for (int direction = 0; direction < 8; ++direction) {
        SCOPED_TRACE(direction);
        const CSprite* const standing =
            game().sprites[static_cast<size_t>(first + direction)].get();
        ASSERT_NE(standing, nullptr);
        EXPECT_GE(standing->frameCount, 8);
    }
}

TEST_F(CraftSampleArtOnFeatures, TheQuickBarShowsTheSmallPicturesOfTheKit) {
    CGame& g = game();
    struct Case {
        const char* name;
        uint8_t kind;
        int16_t sprite;
        int16_t frame;
    };
    const Case kit[] = {{"RedPotion", ITEM_KIND_FOOD, 6, 1},
                        {"HitStone", ITEM_KIND_ON_ITEM, 6, 21},
                        {"DemonSlayerRecipe", ITEM_KIND_ON_ITEM, 6, 40},
                        {"DemonHeart", ITEM_KIND_STACK, 6, 48},
                        {"KlonessWand", ITEM_KIND_EQUIPMENT, 17, 5}};
    g.OpenDialogBox(DLG_QUICK_BAR, 0, 0, 0, nullptr);
    for (int16_t& slot : g.quickBarSlots) slot = -1;
    int16_t i = 0;
    for (const Case& c : kit) {
        Put(i, c.name, c.kind, c.sprite, c.frame);
        g.quickBarSlots[i] = i;
        ++i;
    }
    g.quickBarSize = 5;
    EXPECT_EQ(MissingArt(DLG_QUICK_BAR, 0, 0, "quick-bar", 5), "");
}

}  // namespace
