// The item upgrade dialog: its majestic costs, the drop rules, the choice page with the stone
// counts, the five-second animation that sends the request once, and the failure page whose
// item has left the bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/bag_fixture.h"
#include "ui_town/dlg_item_upgrade.h"

namespace {

using bag_test::BagTest;

constexpr uint32_t Level(uint32_t g) {
    return g << 28;
}

TEST(ItemUpgradeCost, ByLevelAndForStatPendants) {
    struct Case {
        const char* name;
        const char* item;
        int position;
        uint32_t attribute;
        int bonus;
        int base, shown;
    };
    const Case cases[] = {
        {"sword at level 0", "LongSword", 8, Level(0), 0, 2, 2},
        {"sword at level 3", "LongSword", 8, Level(3), 0, 5, 5},
        {"sword at level 15", "LongSword", 8, Level(15), 0, 41, 41},
        {"STR pendant, bonus 2, level 3", "AngelicPandent(STR)", 11, Level(3), 2, 5, 25},
        {"pendant past the table", "AngelicPandent(MAG)", 11, Level(15), 10, 41, 25},
        {"another pendant name", "AngelicPandent(XYZ)", 11, Level(3), 2, 5, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItem item;
        std::strcpy(item.name, c.item);
        item.kind = ITEM_KIND_EQUIPMENT;
        item.equipPosition = static_cast<uint8_t>(c.position);
        item.attribute = c.attribute;
        item.bonusValue = static_cast<int16_t>(c.bonus);
        EXPECT_EQ(UpgradeBaseCost(item), c.base);
        EXPECT_EQ(UpgradeCostShown(item), c.shown);
    }
}

class ItemUpgradeTest : public BagTest {
  protected:
    ItemUpgradeTest() { game.OpenDialogBox(DLG_ITEM_UPGRADE, 5, 0, 0, nullptr); }
    CDialogBox& Box() { return game.dialogs[DLG_ITEM_UPGRADE]; }
    void DropBag(int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DlgItemUpgradeDrop(game);
    }
    void ClickAt(int x, int y) { DlgItemUpgradeClick(game, Box().x + x, Box().y + y); }
    CItem& Stone(int slot, int frame) {
        CItem& stone = Put(slot, "Stone", ITEM_KIND_STACK);
        stone.sprite = 6;
        stone.spriteFrame = static_cast<int16_t>(frame);
        return stone;
    }
};

TEST_F(ItemUpgradeTest, TheChoiceCountsStonesAndDropsReplaceTheChosenItem) {
    ClickAt(60, 107);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Stone of Xelima or Merien is not present."});
    EXPECT_EQ(Box().mode, 5);
    Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8);
    Put(1, "Shield", ITEM_KIND_EQUIPMENT, 40, 30, 7);
    Put(2, "Potion", ITEM_KIND_CONSUMABLE);
    DropBag(0);  // the choice page takes nothing
    EXPECT_EQ(Box().values[0], -1);
    Stone(10, 128);
    Stone(11, 128);
    ClickAt(60, 107);
    EXPECT_EQ(Box().mode, 6);
    EXPECT_EQ(Box().values[1], 2);
    EXPECT_EQ(Box().values[2], 0);

    DropBag(2);
    EXPECT_EQ(Box().values[0], -1);
    DropBag(0);
    DropBag(1);
    EXPECT_EQ(Box().values[0], 1);
    EXPECT_EQ(game.bagItemLocked[0], 0);
    EXPECT_EQ(game.bagItemLocked[1], 1);
    ClickAt(180, 300);  // cancel: back to the choice, the item free
    EXPECT_EQ(Box().mode, 5);
    EXPECT_EQ(game.bagItemLocked[1], 0);
}

TEST_F(ItemUpgradeTest, TheRequestLeavesOnceFiveSecondsAfterTheClick) {
    CItem& pendant = Put(7, "AngelicPandent(STR)", ITEM_KIND_EQUIPMENT, 40, 30, 11);
    pendant.attribute = Level(3);
    pendant.bonusValue = 2;
    ClickAt(60, 127);
    ASSERT_EQ(Box().mode, 1);
    DropBag(7);
    game.majesticPoints = 4;
    ClickAt(60, 300);
    EXPECT_EQ(Box().mode, 1);  // below the base cost 5
    game.majesticPoints = 6;   // below the 25 shown, above the base cost
    f.host().fakeClock().Set(10000);
    ClickAt(60, 300);
    ASSERT_EQ(Box().mode, 2);
    f.Sent();
    std::vector<uint32_t> sentAt;
    for (uint32_t t = 10000; t <= 20000; t += 500) {
        f.host().fakeClock().Set(t);
        DlgItemUpgradeDraw(game, 0, 0);
        const auto sent = f.Sent();
        if (sent.empty()) continue;
        sentAt.push_back(t);
        EXPECT_EQ(sent[0].body.size(), 54u);
        EXPECT_EQ(sent[0].body.substr(22, 8), "07000000");
    }
    EXPECT_EQ(sentAt, std::vector<uint32_t>{15000});
}

TEST_F(ItemUpgradeTest, AFailureWhoseItemLeftTheBagShowsTheLoss) {
    Put(3, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8);
    Stone(10, 128);
    ClickAt(60, 107);
    DropBag(3);
    ClickAt(60, 300);
    Box().mode = 4;
    game.RemoveBagItem(3);
    DlgItemUpgradeDraw(game, 0, 0);
    EXPECT_EQ(Box().mode, 7);
    ClickAt(180, 300);
    EXPECT_EQ(Box().mode, 5);
    EXPECT_EQ(Box().values[0], -1);
}

}  // namespace
