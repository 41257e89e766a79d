// The item upgrade dialog: its majestic costs, the drop rules, the choice page with the stone
// counts, the five-second animation that sends the request once, the server's answers tied to
// the upgrade that waits, and the failure page whose item has left the bag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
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

// The upgrade's outcome for the bag item in the slot: its new attribute word, the endurance
// and the quality unchanged.
test_support::MessageBytes Upgraded(int slot, uint32_t attribute) {
    return test_support::MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_UPGRADED)
        .U16(static_cast<uint16_t>(slot))
        .U32(attribute)
        .U32(0)
        .U32(0);
}

// The bag item in the slot made another kind at upgrade level 2, as both replacement codes
// carry it.
test_support::MessageBytes Replacement(uint16_t code, int slot) {
    return test_support::MessageBytes(MSG_NOTIFY, code)
        .U16(static_cast<uint16_t>(slot))
        .U8(ITEM_KIND_EQUIPMENT)
        .U16(900)  // endurance
        .U16(0)    // sprite, frame
        .U16(0)
        .U8(0)   // colour
        .U16(0)  // quality
        .U32(Level(2))
        .Text("LongSword+", 20);
}

// Each answer of the server against what the player did since the upgrade left: it turns the
// page only of the upgrade that waits on its running page. The item's fields follow the server
// whatever waits.
TEST_F(ItemUpgradeTest, AnAnswerTurnsOnlyThePageOfTheUpgradeThatWaits) {
    using test_support::MessageBytes;
    constexpr int kSword = 3;
    constexpr int kOther = 4;
    struct Answer {
        const char* name;
        MessageBytes (*message)(int slot);
        int16_t page;        // the page it turns to
        bool namesItem;      // it names the upgraded item (the refusals name none)
        uint32_t attribute;  // the item's attribute word after it
    };
    const Answer answers[] = {
        {"upgraded", [](int slot) { return Upgraded(slot, Level(1)); }, 3, true, Level(1)},
        {"failed", [](int slot) { return Upgraded(slot, Level(0)); }, 4, true, Level(0)},
        {"replaced", [](int slot) { return Replacement(NOTIFY_ITEM_REPLACED, slot); }, 3, true,
         Level(2)},
        {"replaced (other code)",
         [](int slot) { return Replacement(NOTIFY_ITEM_REPLACED_ALT, slot); }, 3, true, Level(2)},
        {"attribute",
         [](int slot) {
             return MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_ATTRIBUTE)
                 .U16(static_cast<uint16_t>(slot))
                 .U32(Level(1))
                 .U16(0);
         },
         3, true, Level(1)},
        {"no more", [](int) { return MessageBytes(MSG_NOTIFY, NOTIFY_UPGRADE_REFUSED).U16(1); }, 8,
         false, Level(0)},
        {"not possible",
         [](int) { return MessageBytes(MSG_NOTIFY, NOTIFY_UPGRADE_REFUSED).U16(2); }, 9, false,
         Level(0)},
        {"no points", [](int) { return MessageBytes(MSG_NOTIFY, NOTIFY_UPGRADE_REFUSED).U16(3); },
         10, false, Level(0)},
    };
    const auto play = [&](const MessageBytes& m) {
        DispatchNotification(game, m.data(), static_cast<uint32_t>(m.size()));
    };
    // The normal page with the sword chosen; Upgrade, and the animation's five seconds.
    const auto choose = [&] {
        game.OpenDialogBox(DLG_ITEM_UPGRADE, 6, 0, 0, nullptr);
        DropBag(kSword);
    };
    const auto upgrade = [&] {
        f.host().fakeClock().Set(10000);
        ClickAt(60, 300);
        f.host().fakeClock().Set(16000);
        DlgItemUpgradeDraw(game, 0, 0);
        ASSERT_EQ(f.Sent().size(), 1u);
    };
    for (const Answer& a : answers) {
        struct Situation {
            const char* name;
            bool turns;     // the answer turns the page to its own
            int16_t stays;  // else the page it keeps
        };
        const Situation situations[] = {
            {"the upgrade waits", true, 0},
            {"none sent", false, 6},
            {"the dialog closed and opened again", false, 6},
            {"the answer doubled after Ok", false, 5},
            {"another item's notice meanwhile", true, 0},
            {"the item gone meanwhile", false, 7},
        };
        for (const Situation& s : situations) {
            SCOPED_TRACE(std::string(a.name) + ", " + s.name);
            game.CloseDialogBox(DLG_ITEM_UPGRADE);
            Put(kSword, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = Level(0);
            Put(kOther, "Shield", ITEM_KIND_EQUIPMENT, 40, 30, 7);
            choose();
            const std::string situation = s.name;
            if (situation != "none sent") upgrade();
            if (situation == "the dialog closed and opened again") {
                game.CloseDialogBox(DLG_ITEM_UPGRADE);
                choose();
            } else if (situation == "the answer doubled after Ok") {
                play(a.message(kSword));
                ASSERT_EQ(Box().mode, a.page);
                ClickAt(180, 300);
                ASSERT_EQ(Box().mode, 5);
            } else if (situation == "another item's notice meanwhile") {
                if (!a.namesItem) continue;
                // The shield's own change (a stone applied to it) is no answer to the sword's.
                play(a.message(kOther));
                EXPECT_EQ(Box().mode, 2);
            } else if (situation == "the item gone meanwhile") {
                game.RemoveBagItem(kSword);
                ASSERT_EQ(Box().mode, 7);
            }
            play(a.message(kSword));
            EXPECT_EQ(Box().mode, s.turns ? a.page : s.stays);
            if (game.bagItems[kSword] != nullptr) {
                EXPECT_EQ(game.bagItems[kSword]->attribute, a.attribute);
            }
        }
    }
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

// The normal page's stone lines follow the bag while it shows: stones that leave or arrive
// after the choice change the counts the page reads.
TEST_F(ItemUpgradeTest, TheNormalPageCountsTheStonesTheBagHoldsNow) {
    test_support::TextDrawLog log(game.display);
    Stone(10, 128);
    Stone(11, 128);
    ClickAt(60, 107);
    ASSERT_EQ(Box().mode, 6);
    const auto shown = [&](const std::string& line) {
        log.Clear();
        DlgItemUpgradeDraw(game, 0, 0);
        return log.Has(line);
    };
    EXPECT_TRUE(shown("The number of upgrade(weapon): 2"));
    EXPECT_TRUE(log.DrawnIn("You can upgrade only weapon.", 195, 25, 25));

    // The server takes one Xelima stone away and a Merien stone lands in the bag.
    const test_support::MessageBytes dropped =
        test_support::MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_DROPPED).U16(10).U32(1);
    DispatchNotification(game, dropped.data(), static_cast<uint32_t>(dropped.size()));
    ASSERT_EQ(game.bagItems[10], nullptr);
    test_support::MessageBytes obtained(MSG_NOTIFY, NOTIFY_ITEM_OBTAINED);
    obtained.U8(1).Text("Merien", 20).U32(1).U8(ITEM_KIND_STACK).U8(0).U8(0);
    obtained.U16(0).U8(0).U16(100).U16(10).U16(6).U16(129).U8(0).U16(0).U32(0).U8(0);
    DispatchNotification(game, obtained.data(), static_cast<uint32_t>(obtained.size()));
    EXPECT_TRUE(shown("The number of upgrade(weapon): 1"));
    EXPECT_TRUE(log.Has("The number of upgrade(armor): 1"));
    EXPECT_FALSE(log.Has("You can upgrade only weapon."));
}

}  // namespace
