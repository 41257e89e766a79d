// The bag and the equipment: the drawing order, picking by rectangle and pixel, moves with
// their clamps and Shift, Ctrl equipping, the refusals and conflicts of equipping, the hot keys,
// the drops on the world with the confirmation and its name memory, the drop on the own stall,
// the recipe items and the hand-over to a trade dialog, removing a slot, the ground-item
// description and the thousands commas.
#include "ui/bag_items.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "ui/bag_fixture.h"
#include "ui/chat_messages.h"
#include "ui/ui.h"
#include "ui_town/town_fixture.h"
#include "ui_town/ui_town.h"

namespace {

using bag_test::BagTest;
using bag_test::Bytes;
using dialog_test::DialogFixture;

TEST_F(BagTest, RaisingClosesOneHoleAndFillsTheFirstEmptyEntry) {
    Put(3, "A", 9);
    Put(5, "B", 9);
    Put(7, "C", 9);
    BringItemToFront(game, 3);
    EXPECT_EQ(std::vector<int>(game.bagOrder, game.bagOrder + 4), (std::vector<int>{5, 7, 3, 255}));
    // A full order without the index: nothing is written.
    for (int i = 0; i < kBagSlots; ++i) game.bagOrder[i] = static_cast<uint8_t>(i == 49 ? 0 : i);
    game.bagOrder[0] = 1;
    BringItemToFront(game, 49);
    EXPECT_EQ(game.bagOrder[49], 0);
}

TEST_F(BagTest, PressPicksByPixelAndDoubleClickByRectangle) {
    Put(0, "Under", 9, 40, 30);
    Put(1, "Over", 9, 40, 30).spriteFrame = 1;  // its left half is transparent
    DlgInventoryDraw(game, 0, 0);               // a picture is measured by pixel once it was drawn
    // On the transparent half the item below is taken and raised; on the opaque half the top.
    ASSERT_EQ(DlgInventoryPress(game, ScreenX(44), ScreenY(35)), 1);
    EXPECT_EQ(game.dragSource, 0);
    EXPECT_EQ(game.bagOrder[1], 0);
    game.dragKind = 0;
    BringItemToFront(game, 1);
    ASSERT_EQ(DlgInventoryPress(game, ScreenX(55), ScreenY(35)), 1);
    EXPECT_EQ(game.dragSource, 1);
    // The double click on the transparent half takes the top item by its rectangle and uses it.
    game.dragKind = 0;
    f.Sent();
    DlgInventoryDoubleClick(game, ScreenX(44), ScreenY(35));
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 30), test_support::Hex("14ac0000 70af 0000 0000 00 01000000"));
    // The rectangle test is strict: the left edge takes nothing.
    game.dragKind = 0;
    EXPECT_EQ(DlgInventoryPress(game, ScreenX(40), ScreenY(35)), 0);
}

TEST_F(BagTest, DropsClampToThePanelAndShiftMovesEveryItemOfTheName) {
    Put(2, "Potion", 9);
    struct Case {
        const char* name;
        int mouseX, mouseY;
        int x, y;
        const char* body;
    };
    const Case cases[] = {
        {"far right", ScreenX(400), ScreenY(30), 170, 30, "46ac0000 0000 02 aa00 1e00"},
        {"above", ScreenX(20), ScreenY(-200), 20, -10, "46ac0000 0000 02 1400 f6ff"},
        {"inside", ScreenX(60), ScreenY(50), 60, 50, "46ac0000 0000 02 3c00 3200"},
    };
    for (const Case& c : cases) {
        game.dragSource = 2;
        DlgInventoryDrop(game, c.mouseX, c.mouseY);
        EXPECT_EQ(game.bagItems[2]->bagX, c.x) << c.name;
        EXPECT_EQ(game.bagItems[2]->bagY, c.y) << c.name;
        const auto sent = f.Sent();
        ASSERT_EQ(sent.size(), 1u) << c.name;
        EXPECT_EQ(sent[0].body, test_support::Hex(c.body)) << c.name;
    }
    for (int slot = 10; slot < 15; ++slot) Put(slot, "Arrow", 6, slot, slot);
    game.shiftDown = 1;
    game.dragSource = 12;
    DlgInventoryDrop(game, ScreenX(100), ScreenY(20));
    EXPECT_EQ(f.Sent().size(), 5u);
    for (int slot = 10; slot < 15; ++slot) EXPECT_EQ(game.bagItems[slot]->bagX, 100);
    EXPECT_EQ(game.bagItems[2]->bagX, 60);
}

TEST_F(BagTest, CtrlPressEquipsEveryStackedItemWithTheConflictsReleasedInOrder) {
    Put(3, "Sword", 1, 0, 0, 8);
    game.bagItemEquipped[3] = 1;
    game.equippedItems[8] = 3;
    Put(0, "GreatAxe", 1, 40, 30, 9);
    Put(1, "Robe", 1, 40, 30, 13);
    Put(2, "Trousers", 1, 40, 30, 4);
    Notices();
    game.ctrlDown = 1;
    EXPECT_EQ(DlgInventoryPress(game, ScreenX(45), ScreenY(35)), 1);
    EXPECT_EQ(Notices(), (std::vector<std::string>{
                             "You equipped Trousers.",
                             "Item Trousers: equipment has been released.",
                             "You equipped Robe.",
                             "Item Sword: equipment has been released.",
                             "You equipped GreatAxe.",
                         }));
    EXPECT_EQ(f.Sent().size(), 3u);
    EXPECT_EQ(game.equippedItems[4], -1);
    EXPECT_EQ(game.equippedItems[13], 1);
    EXPECT_EQ(game.equippedItems[9], 0);
    EXPECT_EQ(game.equippedItems[8], -1);
    EXPECT_EQ(game.bagItemEquipped[3], 0);
}

TEST_F(BagTest, EquipRefusalsComeInTheirOrder) {
    struct Case {
        const char* name;
        void (*set)(CGame&, CItem&);
        const char* notice;  // "" for a silent refusal
    };
    const Case cases[] = {
        {"busy", [](CGame& g, CItem&) { HoldBagItem(g, 5, kHeldByRequest); }, ""},
        {"worn", [](CGame& g, CItem&) { g.bagItemEquipped[5] = 1; }, ""},
        {"not wearable",
         [](CGame&, CItem& i) {
             i.equipPosition = 0;
             i.endurance = 0;
         },
         "The item is not available."},
        {"exhausted",
         [](CGame&, CItem& i) {
             i.endurance = 0;
             i.weight = 90000;
         },
         "The item is exhausted. Fix it to use it."},
        {"heavy",
         [](CGame&, CItem& i) {
             i.weight = 10100;
             i.levelLimit = 99;
         },
         "The item is too heavy to equip, need more STR."},
        {"level",
         [](CGame& g, CItem& i) {
             i.levelLimit = 51;
             g.skillInUse = 1;
         },
         "Your level is too low to use it."},
        {"skill",
         [](CGame& g, CItem& i) {
             i.levelLimit = 51;
             i.attribute = 1;
             g.skillInUse = 1;
         },
         "You can't use the item while using current skill."},
        {"male item",
         [](CGame& g, CItem& i) {
             i.gender = 1;
             g.playerType = 5;
         },
         "The item is not for female."},
        {"female item", [](CGame&, CItem& i) { i.gender = 2; }, "The item is not for male."},
    };
    for (const Case& c : cases) {
        CItem& item = Put(5, "Helm", 1, 40, 30, 1);
        ReleaseBagItem(game, 5, BagItemHolder(game, 5));
        game.bagItemEquipped[5] = game.skillInUse = 0;
        game.playerType = 1;
        c.set(game, item);
        Notices();
        EXPECT_EQ(EquipItem(game, 5), 0) << c.name;
        const std::vector<std::string> notices = Notices();
        if (c.notice[0] == 0) {
            EXPECT_TRUE(notices.empty()) << c.name;
        } else {
            EXPECT_EQ(notices, std::vector<std::string>{c.notice}) << c.name;
        }
        EXPECT_TRUE(f.Sent().empty()) << c.name;
    }
}

TEST_F(BagTest, HotkeysBindUseAndTreatEntriesPastTheBagAsUnbound) {
    Put(7, "Helm", 1, 40, 30, 1);
    ASSERT_EQ(EquipItem(game, 7), 1);
    game.ctrlDown = 1;
    game.UseHotkey(1);
    EXPECT_EQ(game.hotkeys[1], 7);
    game.ctrlDown = 0;
    ReleaseEquipment(game, 1);
    f.Sent();
    game.UseHotkey(1);
    ASSERT_EQ(f.Sent().size(), 1u);  // the equip message
    EXPECT_EQ(game.equippedItems[1], 7);
    for (const int16_t entry : {int16_t{50}, int16_t{99}, int16_t{-1}}) {
        game.hotkeys[0] = entry;
        Notices();
        game.UseHotkey(0);
        EXPECT_EQ(Notices().size(), 3u) << entry;
        EXPECT_TRUE(f.Sent().empty()) << entry;
    }
}

TEST_F(BagTest, RemovingASlotLeavesNothingPointingAtIt) {
    CItem& pendant = Put(4, "AngelicPandent(STR)", 1, 40, 30, 11);
    pendant.bonusValue = 3;
    ASSERT_EQ(EquipItem(game, 4), 1);
    EXPECT_EQ(game.bonusStr, 3);
    game.hotkeys[4] = 4;
    game.targeting = 1;
    game.pendingTarget = 4;
    game.RemoveBagItem(4);
    EXPECT_EQ(game.equippedItems[11], -1);
    EXPECT_EQ(game.bonusStr, 0);
    EXPECT_EQ(game.targeting, 0);
    EXPECT_EQ(game.pendingTarget, -1);
    EXPECT_EQ(game.hotkeys[4], -1);
    EXPECT_EQ(game.bagOrder[0], kEmptyOrderEntry);

    // A drop confirmation that held the item closes.
    Put(6, "Shield", 1, 40, 30, 7);
    game.focusX = 0;
    game.DropItemOnWorld(6, 300, 300);
    ASSERT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 1);
    game.RemoveBagItem(6);
    EXPECT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 0);
}

TEST_F(BagTest, DropsReachEightCellsAndTheConfirmationRemembersTwentyOneNames) {
    game.playerX = 100;
    game.playerY = 100;
    // No map: the owner under the cursor has type 0, so an item in reach is handed over.
    struct Case {
        int dx, dy;
        const char* message;
    };
    for (const Case& c : {Case{8, 8, "MSG_COMMON_COMMAND"}, Case{9, 0, ""}, Case{0, -9, ""}}) {
        Put(1, "Ring", 1, 40, 30, 10);
        ReleaseBagItem(game, 1, BagItemHolder(game, 1));
        game.CloseDialogBox(DLG_DROP_CONFIRM);
        game.focusX = static_cast<int16_t>(100 + c.dx);
        game.focusY = static_cast<int16_t>(100 + c.dy);
        game.DropItemOnWorld(1, 300, 300);
        const auto sent = f.Sent();
        EXPECT_EQ(sent.size(), c.message[0] != 0 ? 1u : 0u) << c.dx << "," << c.dy;
        EXPECT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], c.message[0] != 0 ? 0 : 1);
        EXPECT_EQ(game.bagItemLocked[1], 1);
    }

    game.noRepeatRequestCount = 0;
    game.noRepeatRequests = 1;
    EXPECT_EQ(ShouldConfirmDrop(game, "Ring"), 1);
    EXPECT_EQ(ShouldConfirmDrop(game, "Ring"), 0);
    for (int i = 1; i < 21; ++i) {
        EXPECT_EQ(ShouldConfirmDrop(game, ("Name" + std::to_string(i)).c_str()), 1);
    }
    EXPECT_EQ(game.noRepeatRequestCount, 21);
    EXPECT_EQ(ShouldConfirmDrop(game, "Name22"), 1);
    EXPECT_EQ(ShouldConfirmDrop(game, "Ring"), 1);  // past 21 every drop asks
    EXPECT_EQ(game.noRepeatRequestCount, 21);
}

TEST_F(BagTest, ConfirmationYesDropsAndNoFreesOnlyItsItem) {
    Put(2, "Shield", 1, 40, 30, 7);
    Put(3, "Held", 9);
    HoldBagItem(game, 3, kHeldByRequest);  // another dialog holds it
    game.noRepeatRequestCount = 0;
    game.DropItemOnWorld(2, 300, 300);
    const CDialogBox& box = game.dialogs[DLG_DROP_CONFIRM];
    DlgDropConfirmClick(game, box.x + 200, box.y + 60);  // No
    EXPECT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 0);
    EXPECT_EQ(game.bagItemLocked[2], 0);
    EXPECT_EQ(game.bagItemLocked[3], 1);
    EXPECT_TRUE(f.Sent().empty());

    game.DropItemOnWorld(2, 300, 300);
    DlgDropConfirmClick(game, box.x + 50, box.y + 60);  // Yes
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_COMMON_COMMAND");
    EXPECT_EQ(game.dialogOpen[DLG_DROP_CONFIRM], 0);
}

// A drop at an edge of the world opens its box where all of it can be seen and answered: on the
// screen, and above the full bottom panel, which is drawn last and hit first. A single item asks
// for a confirmation (Yes, No and the option line), a stack for its count (the box's text and
// entry).
TEST(DropConfirmPlace, EveryButtonOfAConfirmationOpenedAtAnEdgeCanBeClicked) {
    struct Size {
        int16_t mode;
        int width, height, panelTop;
    };
    struct Box {
        int dialog;
        int16_t kind;
        int32_t count;
        std::vector<std::pair<int, int>> points;  // from the box's corner
    };
    const Box boxes[] = {
        {DLG_DROP_CONFIRM, 1, 1, {{67, 65}, {207, 65}, {137, 85}}},
        {DLG_QUANTITY, ITEM_KIND_STACK, 40, {{30, 38}, {45, 60}, {205, 80}}},
    };
    for (const Size& size :
         {Size{SCREEN_MODE_640X480, 640, 480, 427}, Size{SCREEN_MODE_800X600, 800, 600, 547},
          Size{SCREEN_MODE_1024X768, 1024, 768, 715}}) {
        DialogFixture f(size.mode);
        CGame& game = f.game();
        game.gameMode = MODE_IN_WORLD;
        game.focusX = 0;
        game.OpenDialogBox(DLG_ICON_BAR, 0, 0, 0, nullptr);
        ASSERT_EQ(game.dialogs[DLG_ICON_BAR].y, size.panelTop);
        struct Drop {
            const char* where;
            int x, y;
        };
        for (const Box& opened : boxes) {
            for (const Drop& drop :
                 {Drop{"middle", size.width / 2, size.height / 2}, Drop{"left edge", 5, 200},
                  Drop{"right edge", size.width - 5, 200},
                  Drop{"above the panel", 300, size.panelTop - 1},
                  Drop{"top right corner", size.width - 1, 0}}) {
                SCOPED_TRACE(std::to_string(size.width) + " " + drop.where + " dialog " +
                             std::to_string(opened.dialog));
                game.CloseDialogBox(opened.dialog);
                auto item = std::make_unique<CItem>();
                std::strcpy(item->name, "Shield");
                item->kind = opened.kind;
                item->count = opened.count;
                game.bagItems[2] = std::move(item);
                ReleaseBagItem(game, 2, BagItemHolder(game, 2));
                game.noRepeatRequestCount = 0;
                game.DropItemOnWorld(2, drop.x, drop.y);
                ASSERT_EQ(game.dialogOpen[opened.dialog], 1);
                const CDialogBox& box = game.dialogs[opened.dialog];
                for (const auto& [dx, dy] : opened.points) {
                    const int x = box.x + dx;
                    const int y = box.y + dy;
                    EXPECT_TRUE(x >= 0 && x < size.width && y >= 0 && y < size.height)
                        << x << "," << y;
                    EXPECT_EQ(DialogUnderPoint(game, x, y), opened.dialog) << x << "," << y;
                }
                // Away from the edges the box opens where the drop puts it.
                if (drop.where[0] == 'm') {
                    EXPECT_EQ(box.x, drop.x - 140);
                    EXPECT_EQ(box.y, drop.y - 70);
                }
                game.CloseDialogBox(opened.dialog);
            }
        }
    }
}

TEST_F(BagTest, TheOwnStallRefusesInOrderOrAsksThePriceWithTheItemHeld) {
    for (CMarketSlot& slot : game.ownMarketSlots) slot.bagIndex = -1;
    struct Case {
        const char* name;
        void (*set)(CGame&, CItem&);
        const char* notice;  // "" when the drop takes the item or ends silently
        bool takes;
    };
    const Case cases[] = {
        {"listed, in the last stall slot",
         [](CGame& g, CItem& i) {
             g.ownMarketSlots[18].bagIndex = 5;
             std::strcpy(i.name, "Gold");
         },
         "That is already on the list.", false},
        {"gold",
         [](CGame&, CItem& i) {
             std::strcpy(i.name, "Gold");
             i.endurance = 0;
         },
         "You cannot sell gold.", false},
        {"exhausted",
         [](CGame&, CItem& i) {
             i.endurance = 0;
             i.count = 2;
         },
         "Item 2 Arrow: You can't sell an exhausted item.", false},
        {"stack", [](CGame&, CItem& i) { i.count = 2; }, "You Can't sell this item.", false},
        {"stall full",
         [](CGame& g, CItem&) {
             for (int k = 0; k < 19; ++k) g.ownMarketSlots[k].bagIndex = 20 + k;
         },
         "You cannot sell more than 12 items at the same time.", false},
        {"busy", [](CGame& g, CItem&) { HoldBagItem(g, 5, kHeldByRequest); }, "", false},
        {"dead", [](CGame& g, CItem&) { g.currentCommand = -1; }, "", false},
        {"single arrow", [](CGame&, CItem&) {}, "", true},
        {"exhausted food", [](CGame&, CItem& i) { i.kind = 3, i.endurance = 0; }, "", true},
    };
    game.playerX = 70;
    game.playerY = 80;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CMarketSlot& slot : game.ownMarketSlots) slot.bagIndex = -1;
        game.CloseDialogBox(DLG_QUANTITY);
        game.currentCommand = 0;
        CItem& item = Put(5, "Arrow", 6);
        ReleaseBagItem(game, 5, BagItemHolder(game, 5));
        c.set(game, item);
        game.dragSource = 5;
        Notices();
        DlgOwnMarketDrop(game, 100, 40);
        const std::vector<std::string> notices = Notices();
        EXPECT_EQ(notices.empty() ? std::string() : notices.back(), c.notice);
        EXPECT_EQ(game.dialogOpen[DLG_QUANTITY], c.takes ? 1 : 0);
        if (!c.takes) continue;
        const CDialogBox& box = game.dialogs[DLG_QUANTITY];
        EXPECT_EQ(box.mode, 30);
        EXPECT_EQ(box.view, 5);
        EXPECT_EQ(std::vector<int>(box.values, box.values + 4),
                  (std::vector<int>{71, 81, 1003, 5}));
        // 140 left of and 70 above the drop, kept on the screen.
        EXPECT_EQ(box.x, 0);
        EXPECT_EQ(box.y, 0);
        EXPECT_STREQ(box.text, "");
        EXPECT_EQ(game.bagItemLocked[5], 1);
        EXPECT_EQ(game.ownMarketSlots[0].bagIndex, -1);  // filled once the price is given
    }
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(BagTest, ARecipeOpensItsMaterialCheckCentredAndOnlyByItsWholeName) {
    Put(4, "DemonSlayerRecipeX", 9);
    DlgInventoryDoubleClick(game, ScreenX(45), ScreenY(35));
    EXPECT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], 0);
    f.Sent();
    Put(4, "KlonessWandRecipe", 9);
    DlgInventoryDoubleClick(game, ScreenX(45), ScreenY(35));
    ASSERT_EQ(game.dialogOpen[DLG_RECIPE_CRAFT], 1);
    const CDialogBox& box = game.dialogs[DLG_RECIPE_CRAFT];
    EXPECT_EQ(box.x, (800 - 280) / 2);
    EXPECT_EQ(box.y, (600 - 220) / 2);
    EXPECT_EQ(box.width, 280);
    EXPECT_EQ(box.height, 220);
    EXPECT_EQ(box.values[0], 1);
    EXPECT_EQ(box.mode, 2);
    EXPECT_TRUE(f.Sent().empty());  // a kind-9 item would have been used
}

TEST_F(BagTest, TheDoubleClickHandsATradeDialogTheItemItFound) {
    Put(3, "Over", 9, 40, 30).spriteFrame = 1;  // its left half is transparent
    DlgInventoryDraw(game, 0, 0);
    SetItemHandoverTarget(game, 20, 10101, 42, 35);  // the keeper whose menu opens it
    game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
    f.Sent();
    // The second click's press lands on a transparent pixel and takes nothing, so the drag
    // source still names what an earlier drag left there; the double click finds the item by
    // its rectangle, and that item is handed over.
    game.dragSource = 14;
    ASSERT_EQ(DlgInventoryPress(game, ScreenX(44), ScreenY(35)), 0);
    DlgInventoryDoubleClick(game, ScreenX(44), ScreenY(35));
    EXPECT_EQ(game.dragSource, 3);
    // The warehouse took it as a deposit: no use message.
    const std::vector<town_test::Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sub, CMD_WAREHOUSE_PAGE);
    EXPECT_EQ(sent[1].sub, CMD_GIVE_ITEM);
    EXPECT_EQ(sent[1].text, "Over");
}

// The double click asks a repair of the blacksmith whose own shop is open, never of one met
// before or after the shop keeper's shop opened (the click on him records him all the same).
TEST_F(BagTest, TheDoubleClickAsksARepairOnlyOfTheBlacksmithWhoseShopIsOpen) {
    struct Case {
        const char* name;
        int shop;  // the shop number the shop opens with: 1 the shop keeper, 2 the blacksmith
        bool metFirst;
        bool repair;
    };
    const Case cases[] = {
        {"the blacksmith's shop", 2, true, true},
        {"the shop keeper's shop, the blacksmith met before", 1, true, false},
        {"the shop keeper's shop, the blacksmith met since", 1, false, false},
    };
    Put(3, "Sword", 1, 40, 30, 8);
    DlgInventoryDraw(game, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.metFirst) SetItemHandoverTarget(game, 24, 777, 50, 60);
        game.OpenDialogBox(DLG_SHOP, c.shop, 0, 0, nullptr);
        if (!c.metFirst) SetItemHandoverTarget(game, 24, 777, 50, 60);
        f.Sent();
        DlgInventoryDoubleClick(game, ScreenX(44), ScreenY(35));
        int repairs = 0;
        for (const town_test::Command& m : town_test::Commands(f)) {
            if (m.sub != CMD_REPAIR_QUERY) continue;
            ++repairs;
            EXPECT_EQ(m.v4, 777);
        }
        EXPECT_EQ(repairs, c.repair ? 1 : 0);
        game.CloseDialogBox(DLG_SHOP);
        EndItemRequest(game, 3, kHeldByPriceQuery);
        game.dragKind = 0;
    }
}

TEST_F(BagTest, CharacterDoubleClickReleasesTheItemItFound) {
    game.LoadSpritePak("bagitem", 200 + 5, 1, false);  // the male doll's picture of sprite 5
    CItem& helm = Put(1, "Helm", 1, 40, 30, 1);
    helm.sprite = 5;
    CItem& ring = Put(2, "Ring", 1, 40, 30, 10);
    ring.sprite = 5;
    ASSERT_EQ(EquipItem(game, 1), 1);
    ASSERT_EQ(EquipItem(game, 2), 1);
    game.OpenDialogBox(DLG_CHARACTER, 0, 0, 0, nullptr);
    const CDialogBox& box = game.dialogs[DLG_CHARACTER];
    DlgCharacterDraw(game, 0, 0);  // builds the doll's pictures
    // The press would have picked the ring; the double click lands on the helm.
    game.dragKind = 2;
    game.dragSource = 2;
    f.Sent();
    DlgCharacterDoubleClick(game, box.x + 80, box.y + 145);
    EXPECT_EQ(game.bagItemEquipped[1], 0);
    EXPECT_EQ(game.equippedItems[1], -1);
    EXPECT_EQ(game.bagItemEquipped[2], 1);
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 30), test_support::Hex("14ac0000 45ac 0000 0000 00 01000000"));
}

TEST(FormatThousandsTest, CommasEveryThirdDigit) {
    DialogFixture f;
    struct Case {
        int32_t value;
        const char* text;
    };
    for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"},
                          Case{1234567, "1,234,567"}, Case{2147483647, "2,147,483,647"}}) {
        FormatThousands(f.game(), c.value);
        EXPECT_STREQ(f.game().textBuffer, c.text);
    }
}

TEST(GroundItemInfoTest, TheDescriptionIsStoredAndAShortOneDropped) {
    DialogFixture f;
    CGame& game = f.game();
    const std::string body = Bytes(
        "4c6f6e67426f7741424344454647484a4b4c4d4e"  // 20 name bytes, unterminated
        "05000000 06 08 1e00 01 6400 4c04 0700 fe 00 03 5a00 01000000 ff");
    OnMsgGroundItemInfo(game, reinterpret_cast<const uint8_t*>(body.data()),
                        static_cast<uint32_t>(body.size()));
    ASSERT_NE(game.groundItemInfo, nullptr);
    const CItem& item = *game.groundItemInfo;
    EXPECT_STREQ(item.name, "LongBowABCDEFGHJKLMN");
    EXPECT_EQ(item.count, 5);
    EXPECT_EQ(item.weight, 1100);
    EXPECT_EQ(item.spriteFrame, -2);
    EXPECT_EQ(item.bonusValue, -1);
    game.groundItemInfo->price = 77;
    OnMsgGroundItemInfo(game, reinterpret_cast<const uint8_t*>(body.data()), 44);
    EXPECT_EQ(game.groundItemInfo->price, 77);
    EXPECT_EQ(game.groundItemInfo->count, 5);
}

}  // namespace
