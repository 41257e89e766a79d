// The quantity entry completed by Enter, target by target: what goes out, whether the entry
// stays, and whether the bag item is still busy afterwards; and every way out of an entry
// that started nothing frees its item.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/frame_fixture.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "support/bag_fixture.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

using frame_test::FrameFixture;
using frame_test::Sent;

constexpr int kSlot = 4;
constexpr int kTargetId = 3210;
constexpr int kExchange = 1000;
constexpr int kSellList = 1001;
constexpr int kWarehouse = 1002;
constexpr int kMarket = 1003;

class QuantityCompletionTest : public FrameFixture {
  protected:
    QuantityCompletionTest() {
        Frame();
        SentMessages();
        test_support::PutItem(*game, kSlot, "Arrow", 6, 30);
    }

    // The entry as its openers leave it: the target's cell, type and id, the item busy.
    void Open(int cellX, int cellY, int target, int mode = 1) {
        CDialogBox& box = game->dialogs[DLG_QUANTITY];
        box.mode = static_cast<int16_t>(mode);
        box.values[0] = cellX;
        box.values[1] = cellY;
        box.values[2] = target;
        box.values[3] = target >= kExchange ? kSlot : kTargetId;
        box.values[10] = 0;
        game->OpenDialogBox(DLG_QUANTITY, kSlot, 30, 0, nullptr);
    }

    void Type(const char* typed) {
        std::snprintf(game->quantityText, sizeof(game->quantityText), "%s", typed);
        game->enterPressed = 1;
        Frame(16);
    }

    std::vector<uint16_t> Subs() {
        std::vector<uint16_t> subs;
        for (const Sent& m : SentMessages()) subs.push_back(m.sub);
        return subs;
    }
};

TEST_F(QuantityCompletionTest, EachTargetEndsWithItsItemBusyOnlyWhenAnActionStarted) {
    struct Case {
        const char* name;
        int dx, dy;  // the target cell from the player's; both 99: the ground
        int target;
        int mode;
        void (*arrange)(CGame& game);
        const char* typed;
        std::vector<uint16_t> sent;
        bool stays;
        int busy;
        const char* line;
    };
    const auto none = [](CGame&) {};
    const auto fullSellList = [](CGame& g) {
        for (CSellListEntry& e : g.sellList) e = CSellListEntry{1, 1};
    };
    const auto stallShown = [](CGame& g) { g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr); };
    const auto stallOpenToBuyers = [](CGame& g) {
        g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        g.marketOpen = 1;
    };
    const auto stallFull = [](CGame& g) {
        g.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        for (CMarketSlot& s : g.ownMarketSlots) s.bagIndex = 9;
    };
    const auto warehouseDrop = [](CGame& g) { g.dialogs[DLG_ITEM_HANDOVER].values[0] = kSlot; };
    const auto fullWarehousePage = [](CGame& g) {
        g.dialogs[DLG_ITEM_HANDOVER].values[0] = kSlot;
        g.dialogs[DLG_WAREHOUSE].mode = 2;  // the page shown, which deposits go to
        g.warehousePage = 2;
        for (size_t i = 0; i < 20; ++i) {
            g.bankItems[i * 3] = std::make_unique<CItem>();
            g.bankItems[i * 3]->warehousePage = 2;
        }
    };
    const Case cases[] = {
        {"a drop on the ground", 99, 99, 0, 1, none, "12", {CMD_ITEM_DROP}, false, 1, ""},
        {"a give to another owner", 3, 0, 12, 1, none, "5", {CMD_GIVE_ITEM}, false, 1, ""},
        {"a player gets the menu", 2, 2, 3, 1, none, "5", {}, false, 1, ""},
        {"zero ends the entry", 2, 2, 3, 1, none, "0", {}, false, 0, ""},
        {"too far", 9, 0, 12, 1, none, "5", {}, false, 0, "Too far to give the Item."},
        {"the own cell",
         0,
         0,
         12,
         1,
         none,
         "5",
         {},
         false,
         0,
         "You can not give the item to your self."},
        // The dialogs among the targets hold the cell the player stood on + 1; a walk since
        // makes it any cell, which is no reason to refuse.
        {"the sell list after a step south-east", 0, 0, kSellList, 1, none, "5", {}, false, 1, ""},
        {"the warehouse nine cells on",
         9,
         0,
         kWarehouse,
         1,
         warehouseDrop,
         "5",
         {CMD_WAREHOUSE_PAGE, CMD_GIVE_ITEM},
         false,
         1,
         ""},
        {"the exchange after a step",
         0,
         0,
         kExchange,
         1,
         none,
         "5",
         {CMD_EXCHANGE_ADD},
         false,
         1,
         ""},
        {"a full sell list",
         1,
         1,
         kSellList,
         1,
         fullSellList,
         "5",
         {},
         false,
         0,
         "You can not see more than 12 items at the same time"},
        {"a full warehouse page",
         1,
         1,
         kWarehouse,
         1,
         fullWarehousePage,
         "5",
         {},
         false,
         0,
         "There is no empty space left in warehouse."},
        {"a price for the stall", 1, 1, kMarket, 30, stallShown, "700", {}, false, 1, ""},
        {"a zero price waits", 1, 1, kMarket, 30, stallShown, "0", {}, true, 1, ""},
        {"a stall open to buyers",
         1,
         1,
         kMarket,
         30,
         stallOpenToBuyers,
         "700",
         {},
         false,
         0,
         "Market is open now!"},
        {"a full stall", 1, 1, kMarket, 30, stallFull, "700", {}, false, 0, ""},
        {"a price without its stall", 1, 1, kMarket, 30, none, "700", {}, false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CEventLine& line : game->lowerEventLines) line.text[0] = '\0';
        for (CSellListEntry& e : game->sellList) e = CSellListEntry{-1, 0};
        for (CMarketSlot& s : game->ownMarketSlots) s.bagIndex = -1;
        game->marketOpen = 0;
        for (auto& item : game->bankItems) item.reset();
        game->CloseDialogBox(DLG_OWN_MARKET);
        game->CloseDialogBox(DLG_NPC_MENU);
        // The list, warehouse or exchange a count is typed for is open; the item starts free.
        game->CloseDialogBox(DLG_SELL_LIST);
        game->CloseDialogBox(DLG_EXCHANGE);
        game->CloseDialogBox(DLG_WAREHOUSE);
        if (c.target == kWarehouse) {
            game->OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
            SentMessages();  // the page the warehouse asks for as it opens
        }
        if (c.target == kSellList) game->OpenDialogBox(DLG_SELL_LIST, 0, 0, 0, nullptr);
        if (c.target == kExchange) game->OpenDialogBox(DLG_EXCHANGE, 1, 0, 0, nullptr);
        ReleaseBagItem(*game, kSlot, BagItemHolder(*game, kSlot));
        c.arrange(*game);
        const bool ground = c.dx == 99;
        Open(ground ? 0 : kPlayerX + c.dx, ground ? 0 : kPlayerY + c.dy, c.target, c.mode);
        Type(c.typed);
        EXPECT_EQ(Subs(), c.sent);
        EXPECT_EQ(game->dialogOpen[DLG_QUANTITY], c.stays ? 1 : 0);
        EXPECT_EQ(game->bagItemLocked[kSlot], c.busy);
        EXPECT_EQ(LastLine(), c.line);
    }
}

TEST_F(QuantityCompletionTest, TheMenuNamesTheTargetRecordedWhenTheEntryOpened) {
    Open(kPlayerX + 2, kPlayerY - 1, 3);
    std::strcpy(game->dialogs[DLG_QUANTITY].text, "Brynja");
    game->cellObjectId = 77;  // the world's last clicked object since
    Type("7");
    ASSERT_EQ(game->dialogOpen[DLG_NPC_MENU], 1);
    const CDialogBox& menu = game->dialogs[DLG_NPC_MENU];
    EXPECT_EQ(menu.mode, 1);
    EXPECT_EQ(menu.values[0], kSlot);
    EXPECT_EQ(menu.values[1], 3);
    EXPECT_EQ(menu.values[2], 7);
    EXPECT_EQ(menu.values[3], kTargetId);
    EXPECT_EQ(menu.values[4], kPlayerX + 2);
    EXPECT_EQ(menu.values[5], kPlayerY - 1);
    EXPECT_STREQ(menu.text, "Brynja");
}

TEST_F(QuantityCompletionTest, AnEntryClosedWithoutAnActionFreesItsItem) {
    struct Case {
        const char* name;
        int mode;
        int marketPlace;  // values[10]: a market-place price never held the item
        int busy;
    };
    const Case cases[] = {
        {"a count", 1, 0, 0},
        {"a price for the stall", 30, 0, 0},
        {"a market-place price", 1, kSlot + 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The market place holds the item it asks a price for.
        ReleaseBagItem(*game, kSlot, BagItemHolder(*game, kSlot));
        if (c.marketPlace != 0) HoldBagItem(*game, kSlot, DLG_MARKET_PLACE);
        Open(0, 0, c.mode == 30 ? kMarket : 0, c.mode);
        game->dialogs[DLG_QUANTITY].values[10] = c.marketPlace;
        game->CloseDialogBox(DLG_QUANTITY);
        EXPECT_EQ(game->bagItemLocked[kSlot], c.busy);
        EXPECT_EQ(game->textInputActive, 0);
    }
    // Closing it again, already closed, touches no item.
    HoldBagItem(*game, kSlot, kHeldByRequest);
    game->CloseDialogBox(DLG_QUANTITY);
    EXPECT_EQ(game->bagItemLocked[kSlot], 1);
}

// A price typed for the own stall is the stall's alone: the stack counts asked for afterwards
// are counts again, whether the stall is still on screen or not.
TEST_F(QuantityCompletionTest, AStallPriceLeavesTheNextEntryACount) {
    constexpr int kRing = 7;
    test_support::PutItem(*game, kRing, "Ring", 1, 1).endurance = 100;
    for (const bool stallStays : {true, false}) {
        SCOPED_TRACE(stallStays ? "the stall still open" : "the stall closed");
        for (CMarketSlot& s : game->ownMarketSlots) s.bagIndex = -1;
        for (int slot = 0; slot < kBagSlots; ++slot) {
            ReleaseBagItem(*game, slot, BagItemHolder(*game, slot));
        }
        game->OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        game->dragSource = kRing;
        DlgOwnMarketDrop(*game, 300, 300);
        ASSERT_EQ(game->dialogs[DLG_QUANTITY].mode, 30);
        Type("700");
        ASSERT_EQ(game->ownMarketSlots[0].price, 700);
        if (!stallStays) game->CloseDialogBox(DLG_OWN_MARKET);
        SentMessages();

        game->DropItemOnWorld(kSlot, 300, 300);  // on the ground: the count is asked
        ASSERT_EQ(game->dialogOpen[DLG_QUANTITY], 1);
        EXPECT_EQ(game->dialogs[DLG_QUANTITY].mode, 1);
        Type("12");
        const std::vector<Sent> sent = SentMessages();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].sub, CMD_ITEM_DROP);
        EXPECT_EQ(sent[0].I32(15), 12);
        game->CloseDialogBox(DLG_OWN_MARKET);
    }
}

// However a stall's price entry ends, the entry opened next is a count unless its opener asks
// for a price again: the set-up alone (no mode preset) gives a count, and Enter drops what is
// typed.
TEST_F(QuantityCompletionTest, AnEndedPriceEntryLeavesNoPriceForTheNextOpening) {
    struct Case {
        const char* name;
        bool stallShown;
        const char* typed;  // null: the box is closed instead
    };
    const Case cases[] = {
        {"the price taken", true, "700"},
        {"no stall to price for", false, "700"},
        {"the box closed", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (CMarketSlot& s : game->ownMarketSlots) s.bagIndex = -1;
        ReleaseBagItem(*game, kSlot, BagItemHolder(*game, kSlot));
        if (c.stallShown) game->OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        Open(kPlayerX + 1, kPlayerY + 1, kMarket, 30);
        if (c.typed != nullptr) {
            Type(c.typed);
        } else {
            game->CloseDialogBox(DLG_QUANTITY);
        }
        ASSERT_EQ(game->dialogOpen[DLG_QUANTITY], 0);
        game->CloseDialogBox(DLG_OWN_MARKET);
        ReleaseBagItem(*game, kSlot, BagItemHolder(*game, kSlot));
        SentMessages();

        CDialogBox& box = game->dialogs[DLG_QUANTITY];
        for (const int value : {0, 1, 2, 3, 10}) box.values[value] = 0;  // the ground
        game->OpenDialogBox(DLG_QUANTITY, kSlot, 30, 0, nullptr);
        EXPECT_EQ(box.mode, 1);
        Type("12");
        EXPECT_EQ(Subs(), std::vector<uint16_t>{CMD_ITEM_DROP});
    }
}

TEST_F(QuantityCompletionTest, ADraggedCountResumesTypingWhereTheBoxIsLetGo) {
    const DialogRow* row = DialogRowOf(DLG_QUANTITY);
    ASSERT_NE(row, nullptr);
    for (const int mode : {1, 30}) {
        SCOPED_TRACE(mode);
        Open(0, 0, mode == 30 ? kMarket : 0, mode);
        CDialogBox& box = game->dialogs[DLG_QUANTITY];
        row->onDragged(*game, box);
        EXPECT_EQ(box.mode, mode == 1 ? 20 : 30);
        EXPECT_EQ(game->textInputActive, mode == 1 ? 0 : 1);
        box.x = 150;
        box.y = 90;
        RestartQuantityEntry(*game);
        EXPECT_EQ(box.mode, mode);
        EXPECT_EQ(game->textInputActive, 1);
        if (mode == 1) {
            EXPECT_EQ(game->textInputX, 190);
            EXPECT_EQ(game->textInputY, 147);
        }
        game->CloseDialogBox(DLG_QUANTITY);
    }
}

}  // namespace
