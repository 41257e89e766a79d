// Selling: the sell list's drops, refusals, rows and buttons, and the sale or repair
// confirmation with the offers that open it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/world_frame.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "net/common_commands.h"
#include "net/notify_items.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/ui.h"
#include "ui_town/town_fixture.h"
#include "ui_town/ui_town.h"

namespace {

using test_support::MessageBytes;
using town_test::Command;

class SellListTest : public ::testing::Test {
  protected:
    SellListTest() {
        game.display.Init(true, false, false);  // a surface for the texts
        // As the world entry leaves the list: every entry free.
        for (CSellListEntry& entry : game.sellList) entry = CSellListEntry{-1, 0};
        box().x = 170;
        box().y = 70;
        game.OpenDialogBox(DLG_SELL_LIST, 0, 0, 0, nullptr);
    }

    CDialogBox& box() { return game.dialogs[DLG_SELL_LIST]; }

    CItem& Put(int slot, const char* name, uint8_t kind = 1, int32_t count = 1,
               int32_t endurance = 100) {
        CItem& item = town_test::PutItem(game, slot, name, kind, count);
        item.endurance = endurance;
        return item;
    }

    void Drop(int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DialogRowOf(DLG_SELL_LIST)->drop(game, 300, 200);
    }
    void Click(int x, int y) { DialogRowOf(DLG_SELL_LIST)->click(game, box().x + x, box().y + y); }
    void ClickRow(int r) { Click(100, 55 + 15 * r + 5); }

    std::vector<int> Listed() {
        std::vector<int> slots;
        for (const CSellListEntry& e : game.sellList) slots.push_back(e.bagSlot);
        while (!slots.empty() && slots.back() == -1) slots.pop_back();
        return slots;
    }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

TEST_F(SellListTest, EachRefusalTellsWhyAndListsNothing) {
    Put(1, "Dagger");
    Drop(1);
    EXPECT_EQ(game.bagItemLocked[1], 1);
    ReleaseBagItem(game, 1,
                   BagItemHolder(game, 1));  // as if freed elsewhere: the list still holds it
    struct Case {
        const char* name;
        int slot;
        const char* line;
    };
    Put(2, "Gold", 6, 1);
    Put(3, "Sword", 1, 1, 0);
    Put(4, "RedPotion", 3, 1, 0);  // a consumable wears out here too
    const Case cases[] = {
        {"listed already", 1, "That is already on the list."},
        {"gold", 2, "You cannot sell gold."},
        {"exhausted", 3, "Item Sword: You can't sell an exhausted item."},
        {"an exhausted consumable", 4, "Item RedPotion: You can't sell an exhausted item."},
    };
    f.Notices();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drop(c.slot);
        EXPECT_EQ(f.Notices(), std::vector<std::string>{c.line});
        EXPECT_EQ(Listed(), std::vector<int>{1});
    }
    // Twelve entries are all the list holds.
    for (int slot = 10; slot < 21; ++slot) {
        Put(slot, "Axe");
        Drop(slot);
    }
    Put(30, "Axe");
    Drop(30);
    EXPECT_EQ(f.Notices(),
              std::vector<std::string>{"You cannot sell more than 12 items at the same time."});
    EXPECT_EQ(game.bagItemLocked[30], 0);
    // A busy item, an empty slot and a negative command are passed over in silence.
    HoldBagItem(game, 30, kHeldByRequest);
    Drop(30);
    Drop(31);
    ReleaseBagItem(game, 30, BagItemHolder(game, 30));
    game.currentCommand = -1;
    Drop(30);
    EXPECT_TRUE(f.Notices().empty());
}

TEST_F(SellListTest, AStackIsCountedThroughTheQuantityEntry) {
    Put(5, "Arrow", 6, 50);
    Drop(5);
    ASSERT_EQ(game.dialogOpen[DLG_QUANTITY], 1);
    EXPECT_EQ(game.dialogs[DLG_QUANTITY].values[2], 1001);
    EXPECT_EQ(game.bagItemLocked[5], 1);
    EXPECT_TRUE(Listed().empty());
    std::strcpy(game.quantityText, "20");
    HandleWorldEnter(game, 300, 200);
    EXPECT_EQ(game.dialogOpen[DLG_QUANTITY], 0);
    EXPECT_EQ(Listed(), std::vector<int>{5});
    EXPECT_EQ(game.sellList[0].count, 20);
    EXPECT_EQ(game.bagItemLocked[5], 1);
    test_support::TextDrawLog texts(game.display);
    DialogRowOf(DLG_SELL_LIST)->draw(game, 0, 0, 0, 0);
    EXPECT_TRUE(texts.Has("20 Arrow"));
    EXPECT_FALSE(texts.Has("* Drop the items to sell here! *"));
}

TEST_F(SellListTest, RemovingAnEntryMovesTheLaterOnesUp) {
    for (int slot = 1; slot <= 5; ++slot) {
        Put(slot, ("Item" + std::to_string(slot)).c_str());
        Drop(slot);
    }
    f.Clicks();
    ClickRow(2);  // the third entry
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(game.bagItemLocked[3], 0);
    EXPECT_EQ(f.Clicks(), 1);
    ClickRow(6);  // no entry there
    EXPECT_EQ(Listed(), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_EQ(f.Clicks(), 0);
    test_support::TextDrawLog texts(game.display);
    DialogRowOf(DLG_SELL_LIST)->draw(game, 0, 0, 0, 0);
    const test_support::TextDrawLog::Line* fourth = texts.Find("Item4");
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(fourth->y - box().y, 55 + 15 * 2);
}

TEST_F(SellListTest, SellSendsTheListAndClosingFreesEveryItem) {
    Put(7, "Dagger");
    Put(9, "Arrow", 6, 30);
    Drop(7);
    game.sellList[1] = CSellListEntry{9, 12};
    HoldBagItem(game, 9, DLG_SELL_LIST);
    f.Clicks();
    Click(40, 300);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_SELL_LIST");
    const std::vector<uint8_t> b = town_test::Bytes(sent[0].body);
    ASSERT_GE(b.size(), 66u);
    EXPECT_EQ(b[6], 7);
    EXPECT_EQ(town_test::I32(b, 7), 1);
    EXPECT_EQ(b[11], 9);
    EXPECT_EQ(town_test::I32(b, 12), 12);
    EXPECT_EQ(b[16], 255);  // free entries
    EXPECT_EQ(b[61], 255);
    EXPECT_EQ(game.dialogOpen[DLG_SELL_LIST], 0);
    EXPECT_EQ(game.bagItemLocked[7], 0);
    EXPECT_EQ(game.bagItemLocked[9], 0);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(f.Clicks(), 1);

    // An empty list is sent all the same; cancel only closes.
    game.OpenDialogBox(DLG_SELL_LIST, 0, 0, 0, nullptr);
    Click(40, 300);
    EXPECT_EQ(f.Sent().size(), 1u);
    game.OpenDialogBox(DLG_SELL_LIST, 0, 0, 0, nullptr);
    Drop(7);
    Click(160, 300);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.dialogOpen[DLG_SELL_LIST], 0);
    EXPECT_EQ(game.bagItemLocked[7], 0);
}

// ---- The confirmation ----

MessageBytes SellOffer(int32_t slot, int32_t endurance, int32_t price, int32_t count) {
    MessageBytes m(0, 0xDC81);
    m.U32(static_cast<uint32_t>(slot)).U32(static_cast<uint32_t>(endurance));
    m.U32(static_cast<uint32_t>(price)).U32(static_cast<uint32_t>(count));
    return m;
}

MessageBytes RepairOffer(int32_t slot, int32_t endurance, int32_t cost) {
    MessageBytes m(0, 0xDC83);
    m.U32(static_cast<uint32_t>(slot)).U32(static_cast<uint32_t>(endurance));
    m.U32(static_cast<uint32_t>(cost));
    return m;
}

class SellConfirmTest : public ::testing::Test {
  protected:
    SellConfirmTest() {
        game.display.Init(true, false, false);  // a surface for the texts
        town_test::PutItem(game, 3, "Arrow", 6, 40);
        town_test::PutItem(game, 8, "Sword", 1, 1);
    }

    CDialogBox& box() { return game.dialogs[DLG_SELL_CONFIRM]; }
    // The query an offer answers goes out first: its item waits for the price.
    void Ask(const MessageBytes& m) {
        const std::string& bytes = m.bytes();
        if (bytes.size() > 6) HoldBagItem(game, static_cast<uint8_t>(bytes[6]), kHeldByPriceQuery);
    }
    void Sell(const MessageBytes& m) {
        Ask(m);
        OnNotifySellOffer(game, m.data(), m.size());
    }
    void Repair(const MessageBytes& m) {
        Ask(m);
        OnNotifyRepairOffer(game, m.data(), m.size());
    }
    void Click(int x, int y) {
        DialogRowOf(DLG_SELL_CONFIRM)->click(game, box().x + x, box().y + y);
    }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

TEST_F(SellConfirmTest, YesSellsTheOfferedItemAtItsCountAndPrice) {
    Sell(SellOffer(3, 0, 120, 40));
    ASSERT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 1);
    EXPECT_EQ(box().mode, 1);
    {
        test_support::TextDrawLog texts(game.display);
        DialogRowOf(DLG_SELL_CONFIRM)->draw(game, 0, 0, 0, 0);
        EXPECT_TRUE(texts.Has("40 Arrow"));
        EXPECT_TRUE(texts.Has("Value: 120 Gold"));
    }
    Click(40, 300);
    std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_SELL_ITEM);
    EXPECT_EQ(sent[0].v1, 3);
    EXPECT_EQ(sent[0].v2, 40);
    EXPECT_EQ(sent[0].v3, 120);
    EXPECT_EQ(sent[0].text, "Arrow");
    EXPECT_EQ(box().mode, 3);
    // While the sale runs the buttons are gone.
    Click(40, 300);
    Click(160, 300);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 1);
}

TEST_F(SellConfirmTest, ARepairOfferOpensOverTheShopAndYesRepairs) {
    game.dialogs[DLG_SHOP].x = 70;
    game.dialogs[DLG_SHOP].y = 50;
    Repair(RepairOffer(8, 20, 300));
    ASSERT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 1);
    EXPECT_EQ(box().mode, 2);
    EXPECT_EQ(box().x, 70);
    EXPECT_EQ(box().y, 50);
    Click(40, 300);
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_REPAIR_ITEM);
    EXPECT_EQ(sent[0].v1, 8);
    EXPECT_EQ(sent[0].text, "Sword");
    EXPECT_EQ(box().mode, 4);
}

TEST_F(SellConfirmTest, NoFreesTheItemAndCloses) {
    Sell(SellOffer(8, 50, 70, 1));
    Click(160, 300);
    EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 0);
    EXPECT_EQ(game.bagItemLocked[8], 0);
    EXPECT_TRUE(f.Sent().empty());
}

// A sale or repair whose box another dialog closed keeps its item until the server's answer;
// the close names no item, so each answer ends the oldest still waiting, also one whose item
// left the bag before it (and not the item that came into its slot since).
TEST_F(SellConfirmTest, EachAnswerEndsTheOldestSaleOrRepairWhoseBoxClosedEarly) {
    const auto yesThenClosedEarly = [&](const MessageBytes& offer) {
        if (offer.bytes()[4] == '\x81') {
            Sell(offer);
        } else {
            Repair(offer);
        }
        Click(40, 300);
        game.CloseDialogBox(DLG_SELL_CONFIRM);
    };
    town_test::PutItem(game, 5, "Ring", 1, 1);
    yesThenClosedEarly(RepairOffer(8, 20, 300));
    yesThenClosedEarly(SellOffer(3, 0, 120, 40));
    yesThenClosedEarly(SellOffer(5, 0, 80, 1));
    const auto held = [&] {
        return std::vector<int>{game.bagItemLocked[8], game.bagItemLocked[3],
                                game.bagItemLocked[5]};
    };
    EXPECT_EQ(held(), (std::vector<int>{1, 1, 1}));
    // The repair refused for want of gold, as the server tells it: the close, then the notice.
    const MessageBytes noGold = MessageBytes(0, 0xDC56).U8(8);
    OnNotifySellConfirmClose(game, nullptr, 0);
    OnNotifyNotEnoughGold(game, noGold.data(), noGold.size());
    EXPECT_EQ(held(), (std::vector<int>{0, 1, 1}));
    // The arrows sold: they leave the bag before the close, and a give of what came into their
    // slot waits on.
    game.RemoveBagItem(3);
    town_test::PutItem(game, 3, "Dagger", 1, 1);
    HoldBagItem(game, 3, kHeldByRequest);
    OnNotifySellConfirmClose(game, nullptr, 0);
    EXPECT_EQ(held(), (std::vector<int>{0, 1, 1}));
    OnNotifySellConfirmClose(game, nullptr, 0);
    EXPECT_EQ(held(), (std::vector<int>{0, 1, 0}));
}

// The close notice ends the oldest sale or repair that runs: with none running it changes
// nothing, and an offer the player has not answered yet stays on screen with its item.
TEST_F(SellConfirmTest, TheCloseNoticeLeavesAnOfferNotYetAnswered) {
    Sell(SellOffer(3, 0, 120, 40));
    OnNotifySellConfirmClose(game, nullptr, 0);
    EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 1);
    EXPECT_EQ(box().mode, 1);
    EXPECT_EQ(BagItemHolder(game, 3), DLG_SELL_CONFIRM);
    Click(160, 300);  // No

    // A repair runs with its box closed; a new offer comes; the close ends the repair alone.
    Repair(RepairOffer(8, 20, 300));
    Click(40, 300);
    game.CloseDialogBox(DLG_SELL_CONFIRM);
    Sell(SellOffer(3, 0, 120, 40));
    OnNotifySellConfirmClose(game, nullptr, 0);
    EXPECT_EQ(game.bagItemLocked[8], 0);
    EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 1);
    EXPECT_EQ(box().mode, 1);
    EXPECT_EQ(BagItemHolder(game, 3), DLG_SELL_CONFIRM);
}

// A repair the gold does not pay for may be answered by the notice alone, without the close: it
// ends that repair, so that the next repair's answer frees the next item, whether the box still
// showed the first repair or had closed before.
TEST_F(SellConfirmTest, NotEnoughGoldAloneEndsItsRepairAndNoLaterOne) {
    for (const bool closedEarly : {true, false}) {
        SCOPED_TRACE(closedEarly ? "the box closed before" : "the box still shows the repair");
        Repair(RepairOffer(8, 20, 300));
        Click(40, 300);
        if (closedEarly) game.CloseDialogBox(DLG_SELL_CONFIRM);
        const MessageBytes noGold = MessageBytes(0, 0xDC56).U8(8);
        OnNotifyNotEnoughGold(game, noGold.data(), noGold.size());
        EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 0);
        EXPECT_EQ(game.bagItemLocked[8], 0);

        Repair(RepairOffer(3, 10, 50));
        Click(40, 300);
        const MessageBytes repaired = MessageBytes(0, 0xDC84).U32(3).U16(400);
        OnNotifyItemRepaired(game, repaired.data(), repaired.size());
        EXPECT_EQ(game.bagItemLocked[3], 0);
        EXPECT_EQ(BagItemRequest(game, 3), kHeldByNobody);
        EXPECT_EQ(BagItemAt(game, 3)->endurance, 400);
    }
}

// Yes whose message the sender refuses (an offered count below one or past the stack) or
// cannot send (no connection) sends nothing, so no answer will come: the offer ends there, the
// box closes and the item is free for the next sale.
TEST_F(SellConfirmTest, YesThatSendsNothingEndsTheOfferAndFreesTheItem) {
    struct Case {
        const char* name;
        MessageBytes offer;
        bool connected;
    };
    const Case cases[] = {
        {"a count below one", SellOffer(3, 0, 120, -5), true},
        {"no count", SellOffer(3, 0, 120, 0), true},
        {"more than the stack holds", SellOffer(3, 0, 120, 41), true},
        {"a repair with the connection gone", RepairOffer(8, 20, 300), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.offer.bytes()[4] == '\x81') {
            Sell(c.offer);
        } else {
            Repair(c.offer);
        }
        ASSERT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 1);
        const int slot = box().values[0];
        if (!c.connected) game.gameSocket.reset();
        Click(40, 300);
        EXPECT_TRUE(f.Sent().empty());
        EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 0);
        EXPECT_FALSE(BagItemBusy(game, slot));
        EXPECT_EQ(BagItemRequest(game, slot), kHeldByNobody);
    }
}

MessageBytes Repaired(int32_t slot) {
    return MessageBytes(0, 0xDC84).U32(static_cast<uint32_t>(slot)).U16(400);
}

MessageBytes NoGold(int8_t slot) {
    return MessageBytes(0, 0xDC56).U8(static_cast<uint8_t>(slot));
}

// A repair result or "not enough gold" ends the sale or repair of the slot it names, and
// nothing else: an offer not yet answered stays on screen with its item, and a sale that runs
// with its box closed keeps its item until its own answer.
TEST_F(SellConfirmTest, ARepairOrGoldNoticeEndsOnlyTheSaleOrRepairOfItsSlot) {
    struct Case {
        const char* name;
        MessageBytes notice;
        const char* heldAfter;  // the arrows' running sale, the ring's running repair
        bool offerStays;        // the sword's repair offer, not yet answered
    };
    const Case cases[] = {
        {"repaired, an item nothing waits for", Repaired(5), "11", true},
        {"no gold, an item nothing waits for", NoGold(6), "11", true},
        {"no gold for a purchase, no item", NoGold(-1), "11", true},
        {"repaired, the offer not yet answered", Repaired(8), "11", true},
        {"no gold, the offer not yet answered", NoGold(8), "11", true},
        {"repaired, the later of two running", Repaired(5), "10", true},
    };
    town_test::PutItem(game, 5, "Ring", 1, 1);
    town_test::PutItem(game, 6, "Helm", 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrows' sale, then the ring's repair, run with their boxes closed; the sword's
        // repair is offered.
        Sell(SellOffer(3, 0, 120, 40));
        Click(40, 300);
        game.CloseDialogBox(DLG_SELL_CONFIRM);
        if (std::strcmp(c.heldAfter, "10") == 0) {
            Repair(RepairOffer(5, 20, 300));
            Click(40, 300);
            game.CloseDialogBox(DLG_SELL_CONFIRM);
        } else {
            HoldBagItem(game, 5, kHeldByRequest);  // a give of the ring waits
        }
        Repair(RepairOffer(8, 20, 300));
        ASSERT_EQ(box().mode, 2);

        if (c.notice.bytes()[4] == '\x84') {
            OnNotifyItemRepaired(game, c.notice.data(), c.notice.size());
        } else {
            OnNotifyNotEnoughGold(game, c.notice.data(), c.notice.size());
        }
        EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM] == 1 && box().mode == 2, c.offerStays);
        EXPECT_EQ(BagItemHolder(game, 8), DLG_SELL_CONFIRM);
        const std::string held = {BagItemBusy(game, 3) ? '1' : '0',
                                  BagItemBusy(game, 5) ? '1' : '0'};
        EXPECT_EQ(held, c.heldAfter);

        // The next case starts afresh: the offer declined, every sale and repair answered.
        Click(160, 300);
        OnNotifySellConfirmClose(game, nullptr, 0);
        OnNotifySellConfirmClose(game, nullptr, 0);
        EndItemRequest(game, 5, kHeldByRequest);
        ASSERT_FALSE(BagItemBusy(game, 3));
        ASSERT_FALSE(BagItemBusy(game, 5));
    }
}

TEST_F(SellConfirmTest, ASecondOfferReplacesAWaitingOneWholeAndNeverARunningOne) {
    struct Case {
        const char* name;
        int modeBefore;  // 0: the confirmation is closed
        MessageBytes offer;
        int mode;
        std::vector<int32_t> values;
    };
    const Case cases[] = {
        {"a sale after a sale offer", 1, SellOffer(8, 50, 70, 1), 1, {8, 50, 70, 1}},
        {"a repair after a sale offer", 1, RepairOffer(8, 20, 300), 2, {8, 20, 300, 0}},
        {"a sale after a repair offer", 2, SellOffer(8, 50, 70, 1), 1, {8, 50, 70, 1}},
        {"a sale while one runs", 3, SellOffer(8, 50, 70, 1), 3, {3, 0, 120, 40}},
        {"a repair while one runs", 4, RepairOffer(8, 20, 300), 4, {3, 0, 120, 40}},
        {"a bag index past the bag", 0, SellOffer(50, 1, 2, 3), 0, {}},
        {"a negative bag index", 0, RepairOffer(-1, 1, 2), 0, {}},
        {"a sale offer cut short", 0, MessageBytes(0, 0xDC81).U32(3).U32(0).U32(120), 0, {}},
        {"a repair offer cut short", 0, MessageBytes(0, 0xDC83).U32(8).U32(0), 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The server's end of the case before: a running sale keeps its item until then.
        OnNotifySellConfirmClose(game, nullptr, 0);
        if (c.modeBefore != 0) {
            Sell(SellOffer(3, 0, 120, 40));
            box().mode = static_cast<int16_t>(c.modeBefore);
        }
        const MessageBytes& m = c.offer;
        if (m.bytes()[4] == '\x81') {
            Sell(m);
        } else {
            Repair(m);
        }
        if (c.mode == 0) {
            EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 0);
            continue;
        }
        EXPECT_EQ(box().mode, c.mode);
        EXPECT_EQ((std::vector<int32_t>{box().values[0], box().values[1], box().values[2],
                                        box().values[3]}),
                  c.values);
    }
}

}  // namespace
