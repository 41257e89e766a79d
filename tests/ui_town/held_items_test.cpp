// A dialog that lets go of bag items frees only the items it holds: not a bag slot its record
// names after the item left the bag, nor one that holds a different thing, nor one named by
// the record of a dialog that is not open. And a dialog closed on the way to another is left
// alone when it is not open.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "kit/dialog_ids.h"
#include "net/notify_crafting.h"
#include "support/message_bytes.h"
#include "ui/bag_fixture.h"
#include "ui/ui.h"
#include "ui_town/dlg_manufacture.h"
#include "ui_town/ui_town.h"

namespace {

using bag_test::BagTest;
using test_support::MessageBytes;

constexpr int kMaterialKind = 12;

class HeldItemsTest : public BagTest {
  protected:
    // An item another dialog holds (the exchange, say) in bag slot `slot`.
    void HeldElsewhere(int slot) {
        Put(slot, "Held", 1);
        HoldBagItem(game, static_cast<size_t>(slot), kHeldByRequest);
    }

    // The manufacture dialog waiting for the server with the ingredients of bag slots 1 and 2,
    // then the server's answer: the product is a material, and the result page shows.
    void ManufactureResult() {
        Put(1, "IronBar", 0);
        Put(2, "IronBar", 0);
        game.OpenDialogBox(DLG_MANUFACTURE, 3, 0, 0, nullptr);
        CDialogBox& box = game.dialogs[DLG_MANUFACTURE];
        box.values[kManufactureFirstIngredientSlot] = 1;
        box.values[kManufactureFirstIngredientSlot + 1] = 2;
        HoldBagItem(game, 1, DLG_MANUFACTURE);
        HoldBagItem(game, 2, DLG_MANUFACTURE);
        // The counter sends the request from the waiting page.
        box.mode = 5;
        box.text[1] = 3;
        std::strcpy(box.text + 8, "Bar");
        game.drawTime = static_cast<uint32_t>(box.values[16]) + 2000;  // a second on
        DlgManufactureDraw(game, 0, 0, 0, 0);
        MessageBytes done(0, 0xDD34);
        done.U16(45).U16(kMaterialKind);
        OnNotifyManufactureDone(game, done.data(), done.size());
        ASSERT_EQ(box.mode, 6);
        // The server took the ingredients; other items came into their slots and into the
        // slot numbered by the product's kind, each held by another dialog.
        game.bagItems[1].reset();
        HeldElsewhere(2);
        HeldElsewhere(kMaterialKind);
    }
};

TEST_F(HeldItemsTest, LettingGoFreesOnlyTheItemsADialogStillHolds) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void(CGame&)> letGo;
        std::vector<int> stillBusy;
    };
    const auto back = [](CGame& g) {
        const CDialogBox& box = g.dialogs[DLG_MANUFACTURE];
        DlgManufactureClick(g, box.x + 40, box.y + 350);
    };
    const Case cases[] = {
        {"the manufacture result page left by Back",
         [this] { ManufactureResult(); },
         back,
         {2, kMaterialKind}},
        {"the manufacture result page closed",
         [this] { ManufactureResult(); },
         [](CGame& g) { g.CloseDialogBox(DLG_MANUFACTURE); },
         {2, kMaterialKind}},
        // A sold item left the bag; another item took its slot.
        {"the own stall closed after a sale",
         [this] {
             CGame& g = game;
             Put(3, "Ring", 1);
             g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
             g.ownMarketSlots[0].bagIndex = 3;
             g.ownMarketSlots[0].price = 100;
             HoldBagItem(g, 3, DLG_OWN_MARKET);
             g.marketOpen = 1;
             MessageBytes given(0, 0xDC70);
             given.U16(3).U32(1).Text("Buyer", 20);
             OnNotifyItemGivenToNpc(g, given.data(), given.size());
             ASSERT_EQ(g.ownMarketSlots[0].price, -1);
             HeldElsewhere(3);
         },
         [](CGame& g) { g.CloseDialogBox(DLG_OWN_MARKET); },
         {3}},
        // The majesty dialog opens the warning with no bag slot (mode 0): closing it frees
        // none, not bag slot 0.
        {"the INT warning closed",
         [this] {
             HeldElsewhere(0);
             game.OpenDialogBox(DLG_INT_WARNING, 0, 0, 0, nullptr);
         },
         [](CGame& g) { g.CloseDialogBox(DLG_INT_WARNING); },
         {0}},
        // An NPC's menu keeps a dialog id in value 0 (the warehouse's is 14), not a bag slot.
        {"an NPC's menu closed",
         [this] {
             HeldElsewhere(DLG_WAREHOUSE);
             game.OpenDialogBox(DLG_NPC_MENU, 0, DLG_WAREHOUSE, 0, nullptr);
         },
         [](CGame& g) { g.CloseDialogBox(DLG_NPC_MENU); },
         {DLG_WAREHOUSE}},
        // Raising the menu of an item offer (a click on it) keeps the offered item busy.
        {"an item offer's menu raised",
         [this] {
             HeldElsewhere(7);
             game.OpenDialogBox(DLG_NPC_MENU, 1, 7, 1, nullptr);
         },
         [](CGame& g) { g.OpenDialogBox(DLG_NPC_MENU, 0, 0, 0, nullptr); },
         {7}},
        // Ending a skill closes the manufacture only when it is open: a closed one's record
        // still names the bag slots of its last use.
        {"a skill ended with the manufacture closed",
         [this] {
             HeldElsewhere(9);
             game.dialogs[DLG_MANUFACTURE].mode = 3;
             game.dialogs[DLG_MANUFACTURE].values[kManufactureFirstIngredientSlot] = 9;
             game.skillInUse = 1;
         },
         [](CGame& g) { g.StopUsingSkill(); },
         {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& item : game.bagItems) item.reset();
        for (int32_t& busy : game.bagItemLocked) busy = 0;
        c.arrange();
        c.letGo(game);
        for (const int slot : c.stillBusy) {
            EXPECT_EQ(game.bagItemLocked[static_cast<size_t>(slot)], 1) << "bag slot " << slot;
        }
        for (const int id : {DLG_MANUFACTURE, DLG_OWN_MARKET, DLG_INT_WARNING, DLG_NPC_MENU}) {
            game.CloseDialogBox(id);
        }
        game.marketOpen = 0;
    }
}

// The text page closes the side menu only when it is open: a closed side menu's clean-up
// would empty the goods of the shop open beside the page.
TEST_F(HeldItemsTest, TheTextPageLeavesAClosedSideMenuAlone) {
    game.OpenDialogBox(DLG_SHOP, 1, 0, 0, nullptr);
    game.shopItems[0] = std::make_unique<CItem>();
    game.shopPages[0] = CShopPage{0, 0, {}};
    ASSERT_EQ(game.dialogOpen[DLG_SIDE_MENU], 0);
    game.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
    EXPECT_NE(game.shopItems[0], nullptr);
    EXPECT_EQ(game.shopPages[0].firstItem, 0);
    EXPECT_EQ(game.dialogOpen[DLG_SHOP], 1);
}

}  // namespace
