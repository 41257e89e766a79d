// The manufacture and item upgrade dialogs drawn on the sample art in each of their modes, with
// the crafting items of the sample tree in their slots: every frame they draw is there, item
// pictures included. With KV_SHOT_KEEP set, a picture of each mode is kept for a person to see.
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "ui/sample_game.h"
#include "ui/ui.h"
#include "ui_town/dlg_item_upgrade.h"
#include "ui_town/dlg_manufacture.h"
#include "world/player_state.h"

namespace {

// Items of the sample tree's crafting kit, with the pictures the sample art has for them.
struct KitItem {
    const char* name;
    uint8_t kind;
    uint8_t equipPosition;
    int16_t sprite;
    int16_t frame;
};
constexpr KitItem kKit[] = {
    {"RedPotion", ITEM_KIND_FOOD, 0, 6, 1},        {"DemonHeart", ITEM_KIND_STACK, 0, 6, 48},
    {"UnicornHorn", ITEM_KIND_STACK, 0, 6, 53},    {"DemonSlayer", ITEM_KIND_EQUIPMENT, 8, 1, 17},
    {"HitStone", ITEM_KIND_ON_ITEM, 0, 6, 21},     {"KlonessWand", ITEM_KIND_EQUIPMENT, 8, 17, 5},
    {"XelimaStone", ITEM_KIND_ON_ITEM, 0, 6, 128},
};
constexpr int kKitSlots = static_cast<int>(std::size(kKit));

class CraftSampleArtTest : public dialog_test::SampleArtSuite {
  protected:
    void SetUp() override {
        for (int i = 0; i < kKitSlots; ++i) {
            auto item = std::make_unique<CItem>();
            std::strcpy(item->name, kKit[i].name);
            item->kind = kKit[i].kind;
            item->equipPosition = kKit[i].equipPosition;
            item->sprite = kKit[i].sprite;
            item->spriteFrame = kKit[i].frame;
            item->count = kKit[i].kind == ITEM_KIND_STACK ? 2000 : 1;
            game().bagItems[static_cast<size_t>(i)] = std::move(item);
            ReleaseBagItem(game(), static_cast<size_t>(i),
                           BagItemHolder(game(), static_cast<size_t>(i)));
        }
    }
    void TearDown() override {
        game().CloseDialogBox(DLG_MANUFACTURE);
        game().CloseDialogBox(DLG_ITEM_UPGRADE);
        for (auto& item : game().bagItems) item.reset();
    }

    void DropOn(int id, int slot) {
        game().dragSource = static_cast<int16_t>(slot);
        DialogRowOf(id)->drop(game(), 0, 0);
    }
};

TEST_F(CraftSampleArtTest, EveryModeOfTheManufactureDialogHasItsArt) {
    CGame& g = game();
    g.skillLevels[kSkillManufacturing] = 100;
    g.skillLevels[kSkillAlchemy] = 100;
    CDialogBox& box = g.dialogs[DLG_MANUFACTURE];

    // Alchemy: the box, the ingredients and "Try Now!", then the mixing.
    g.OpenDialogBox(DLG_MANUFACTURE, 1, 0, 0, nullptr);
    for (const int slot : {0, 1, 2}) DropOn(DLG_MANUFACTURE, slot);
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 100, 190, "manufacture-alchemy", 3), "");
    DlgManufactureClick(g, box.x + 100, box.y + 190);
    ASSERT_EQ(box.mode, 2);
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 0, 0, "manufacture-mixing", 3), "");
    g.CloseDialogBox(DLG_MANUFACTURE);

    // Crafting and its running box.
    g.OpenDialogBox(DLG_MANUFACTURE, 7, 0, 0, nullptr);
    for (const int slot : {3, 1, 2}) DropOn(DLG_MANUFACTURE, slot);
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 0, 0, "manufacture-crafting", 3), "");
    DlgManufactureClick(g, box.x + 100, box.y + 190);
    ASSERT_EQ(box.mode, 8);
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 0, 0, "manufacture-craft-running", 3), "");
    g.CloseDialogBox(DLG_MANUFACTURE);

    // The recipe list with its arrows, the first recipe (the iron bar, whose ore and coal the
    // bag holds) with its product and slots, its result.
    for (const auto& [slot, name, count] : {std::tuple{10, "IronOre", 2}, {11, "Coal", 1}}) {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, name);
        item->kind = ITEM_KIND_STACK;
        item->sprite = 6;
        item->spriteFrame = 56;
        item->count = count;
        g.bagItems[static_cast<size_t>(slot)] = std::move(item);
    }
    g.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
    ASSERT_NE(g.buildableItems[0], nullptr) << "the sample recipes are listed";
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 231, 219, "manufacture-list"), "");
    DlgManufactureClick(g, box.x + 60, box.y + 66);
    ASSERT_EQ(box.mode, 4);
    DropOn(DLG_MANUFACTURE, 10);
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 40, 350, "manufacture-recipe", 2), "");
    g.CloseDialogBox(DLG_MANUFACTURE);
    g.OpenDialogBox(DLG_MANUFACTURE, 6, 1, 50, nullptr);
    ASSERT_EQ(box.mode, 6);
    EXPECT_EQ(MissingArt(DLG_MANUFACTURE, 40, 350, "manufacture-result", 1), "");
}

TEST_F(CraftSampleArtTest, EveryModeOfTheItemUpgradeDialogHasItsArt) {
    CGame& g = game();
    g.majesticPoints = 100;
    CDialogBox& box = g.dialogs[DLG_ITEM_UPGRADE];
    g.OpenDialogBox(DLG_ITEM_UPGRADE, 5, 0, 0, nullptr);
    EXPECT_EQ(MissingArt(DLG_ITEM_UPGRADE, 100, 105, "upgrade-choice"), "");

    // The normal upgrade counts the Stone of Xelima by its picture.
    DlgItemUpgradeClick(g, box.x + 100, box.y + 107);
    ASSERT_EQ(box.mode, 6);
    EXPECT_EQ(box.values[1], 1);
    DropOn(DLG_ITEM_UPGRADE, 3);
    EXPECT_EQ(MissingArt(DLG_ITEM_UPGRADE, 40, 300, "upgrade-normal", 1), "");
    g.CloseDialogBox(DLG_ITEM_UPGRADE);

    g.OpenDialogBox(DLG_ITEM_UPGRADE, 1, 0, 0, nullptr);
    DropOn(DLG_ITEM_UPGRADE, 5);
    EXPECT_EQ(MissingArt(DLG_ITEM_UPGRADE, 40, 300, "upgrade-majestic", 1), "");
    for (const int mode : {2, 3, 4}) {
        SCOPED_TRACE(mode);
        box.mode = static_cast<int16_t>(mode);
        EXPECT_EQ(MissingArt(DLG_ITEM_UPGRADE, 160, 300, "upgrade-mode-" + std::to_string(mode), 1),
                  "");
    }
}

}  // namespace
