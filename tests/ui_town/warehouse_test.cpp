// The warehouse: taking out and its answers, deposits by drop and their answers, pages and
// scrolling, and the notice of a bag item handed to an NPC (with the stall's sold mark).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "support/press_band.h"
#include "support/sprite_draw_log.h"
#include "support/text_draw_log.h"
#include "ui/ui.h"
#include "ui_town/town_fixture.h"
#include "ui_town/ui_town.h"

namespace {

using test_support::MessageBytes;
using town_test::Command;

constexpr int kKeeperType = 20;
constexpr int kBlacksmithType = 24;

class WarehouseTest : public ::testing::Test {
  protected:
    WarehouseTest() {
        game.display.Init(true, false, false);  // a surface for the texts
        box().x = 60;
        box().y = 50;
        // Opened from the keeper's menu: the click on him recorded him first.
        SetItemHandoverTarget(game, kKeeperType, 10101, 42, 35);
        game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
        game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);  // raised above the bag
        f.Sent();
    }

    CDialogBox& box() { return game.dialogs[DLG_WAREHOUSE]; }

    CItem& Bank(int index, const std::string& name, int page, uint8_t kind = 1, int32_t count = 1) {
        auto item = std::make_unique<CItem>();
        std::snprintf(item->name, sizeof item->name, "%s", name.c_str());
        item->warehousePage = static_cast<int16_t>(page);
        item->kind = kind;
        item->count = count;
        game.bankItems[static_cast<size_t>(index)] = std::move(item);
        return *game.bankItems[static_cast<size_t>(index)];
    }

    std::string BankName(int index) {
        const CItem* item = game.bankItems[static_cast<size_t>(index)].get();
        return item != nullptr ? item->name : "";
    }

    // The row r of the list, and the page strip's page at x + dx.
    int RowX() { return box().x + 100; }
    int RowY(int r) { return box().y + 110 + 15 * r + 5; }

    void Answer(uint16_t sub, int16_t bank, int8_t bag) {
        MessageBytes m(0xDC32, sub);
        m.U16(static_cast<uint16_t>(bank)).U8(static_cast<uint8_t>(bag));
        OnMsgTakeBankItem(game, m.data(), m.size());
    }

    // A click on row r of the page shown asks for its item; what it sends is dropped.
    void TakeOutRow(int r) {
        DialogRowOf(DLG_WAREHOUSE)->click(game, RowX(), RowY(r));
        ASSERT_EQ(box().mode, -1);
        f.Sent();
    }

    void Draw(int mouseX = 0, int mouseY = 0, int wheel = 0) {
        const DialogRow* row = DialogRowOf(DLG_WAREHOUSE);
        row->draw(game, mouseX, mouseY, wheel, 0);
    }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

TEST_F(WarehouseTest, AClickOnARowAsksForItsItemUnlessTheBagIsFull) {
    Bank(0, "Other", 1);
    Bank(4, "Dagger", 0);
    Bank(7, "Shield", 0);
    struct Case {
        const char* name;
        int carried;
        bool asked;
    };
    const Case cases[] = {{"49 items carried", 49, true}, {"50 items carried", 50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::Carry(game, c.carried);
        box().mode = 0;
        f.Clicks();
        f.Notices();
        DialogRowOf(DLG_WAREHOUSE)->click(game, RowX(), RowY(1));
        const std::vector<test_support::DecodedMessage> sent = f.Sent();
        if (c.asked) {
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].name, "MSG_TAKE_BANK_ITEM");
            const std::vector<uint8_t> b = town_test::Bytes(sent[0].body);
            EXPECT_EQ(b[6], 7);  // the second item of page 0 lies in bank slot 7
            EXPECT_EQ(box().mode, -1);
            EXPECT_EQ(f.Clicks(), 1);
        } else {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(box().mode, 0);
            EXPECT_EQ(f.Notices(), std::vector<std::string>{
                                       "You cannot withdraw the item because your bag is full."});
        }
    }
    // A row past the page's items does nothing.
    test_support::Carry(game, 0);
    DialogRowOf(DLG_WAREHOUSE)->click(game, RowX(), RowY(2));
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(box().mode, 0);
}

TEST_F(WarehouseTest, EveryTakeOutAnswerReturnsToThePageAndTheWarehouseCanClose) {
    constexpr uint16_t kConfirm = CMD_CONFIRM;
    constexpr uint16_t kReject = CMD_REJECT;
    struct Case {
        const char* name;
        uint16_t sub;
        int16_t bank;
        int8_t bag;
        bool bagSlotTaken;
        uint8_t kind;
        std::vector<std::string> bankAfter;  // slots 3..5
        std::string bagAfter;                // the target slot's item
        std::string line;
        bool positionSent;
    };
    const Case cases[] = {
        {"into a free slot",
         kConfirm,
         3,
         9,
         false,
         1,
         {"B", "C", ""},
         "A",
         "You took out A.",
         true},
        {"a stack the server merged",
         kConfirm,
         3,
         9,
         true,
         5,
         {"B", "C", ""},
         "Held",
         "You took out A.",
         false},
        {"a single item onto a taken slot",
         kConfirm,
         3,
         9,
         true,
         1,
         {"A", "B", "C"},
         "Held",
         "You took out A.",
         false},
        {"refused", kReject, 3, 9, false, 1, {"A", "B", "C"}, "", "", false},
        {"a bank index past the bank", kConfirm, 201, 9, false, 1, {"A", "B", "C"}, "", "", false},
        {"a negative bank index", kConfirm, -1, 9, false, 1, {"A", "B", "C"}, "", "", false},
        {"a bag index past the bag", kConfirm, 3, 50, false, 1, {"A", "B", "C"}, "", "", false},
        {"a negative bag index", kConfirm, 3, -1, false, 1, {"A", "B", "C"}, "", "", false},
        {"an empty bank slot", kConfirm, 6, 9, false, 1, {"A", "B", "C"}, "", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& item : game.bankItems) item.reset();
        test_support::Carry(game, 0);
        Bank(3, "A", 2, c.kind, 5);
        Bank(4, "B", 2);
        Bank(5, "C", 2);
        if (c.bagSlotTaken) town_test::PutItem(game, 9, "Held", 5, 3);
        game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
        TurnWarehousePage(game, 2);
        TakeOutRow(0);
        f.Notices();
        Answer(c.sub, c.bank, c.bag);
        EXPECT_EQ(box().mode, 2);
        EXPECT_EQ((std::vector<std::string>{BankName(3), BankName(4), BankName(5)}), c.bankAfter);
        const CItem* target = game.bagItems[9].get();
        EXPECT_EQ(target != nullptr ? std::string(target->name) : "", c.bagAfter);
        const std::vector<std::string> lines = f.Notices();
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.line);
        const std::vector<test_support::DecodedMessage> sent = f.Sent();
        EXPECT_EQ(sent.size(), c.positionSent ? 1u : 0u);
        game.CloseDialogBox(DLG_WAREHOUSE);
        EXPECT_EQ(game.dialogOpen[DLG_WAREHOUSE], 0);
    }
}

TEST_F(WarehouseTest, ATakenOutItemLiesBesideItsNamesakeAndIsReported) {
    test_support::Carry(game, 0);
    std::memset(game.bagOrder, 0xFF, sizeof game.bagOrder);
    CItem& namesake = town_test::PutItem(game, 2, "Arrow", 6, 10);
    namesake.bagX = 70;
    namesake.bagY = 20;
    HoldBagItem(game, 4, kHeldByRequest);
    Bank(0, "Arrow", 0, 6, 30);
    Bank(1, "Dagger", 0);
    // Both asked for: the first, then (the page turned back to while it waits) the second.
    TakeOutRow(0);
    DialogRowOf(DLG_WAREHOUSE)->click(game, box().x + 25, box().y + 300);
    TakeOutRow(1);
    Answer(CMD_CONFIRM, 0, 4);
    Answer(CMD_CONFIRM, 0, 5);  // the dagger moved down into slot 0
    const CItem& arrows = *game.bagItems[4];
    EXPECT_EQ(arrows.bagX, 71);
    EXPECT_EQ(arrows.bagY, 21);
    EXPECT_EQ(game.bagItemLocked[4], 0);
    const CItem& dagger = *game.bagItems[5];
    EXPECT_EQ(dagger.bagX, 40);
    EXPECT_EQ(dagger.bagY, 30);
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "MSG_ITEM_POSITION");
    const std::vector<uint8_t> b = town_test::Bytes(sent[0].body);
    EXPECT_EQ(b[6], 4);
    EXPECT_EQ(b[7] | b[8] << 8, 71);
    EXPECT_EQ(b[9] | b[10] << 8, 21);
    // Both joined the drawing order after what was there.
    std::vector<int> order;
    for (const uint8_t entry : game.bagOrder) {
        if (entry != 0xFF) order.push_back(entry);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 5}));
}

// Each take-out has one answer: the same answer again names the slot its item left, where the
// next item now lies, and changes nothing.
TEST_F(WarehouseTest, ATakeOutAnsweredTwiceMovesOnlyItsOwnItem) {
    struct Case {
        const char* name;
        uint8_t nextKind;
    };
    const Case cases[] = {{"a single item next", 1}, {"a stack next", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& item : game.bankItems) item.reset();
        test_support::Carry(game, 0);
        Bank(3, "A", 0);
        Bank(4, "B", 0, c.nextKind, 5);
        TurnWarehousePage(game, 0);
        TakeOutRow(0);
        Answer(CMD_CONFIRM, 3, 9);
        ASSERT_EQ(BankName(3), "B");
        f.Sent();
        f.Notices();
        Answer(CMD_CONFIRM, 3, 9);
        EXPECT_EQ(BankName(3), "B");
        EXPECT_EQ(game.bagItems[9]->name, std::string("A"));
        EXPECT_TRUE(f.Notices().empty());
        EXPECT_TRUE(f.Sent().empty());
        EXPECT_EQ(box().mode, 0);
    }
}

// While a take-out waits the mode names no page; a drop still goes to the page shown, and is
// checked against it.
TEST_F(WarehouseTest, ADropWhileATakeOutWaitsIsCheckedAgainstThePageItGoesTo) {
    for (int i = 0; i < 20; ++i) Bank(i, "Full", 2);
    TurnWarehousePage(game, 2);
    test_support::Carry(game, 0);
    town_test::PutItem(game, 25, "Dagger", 1, 1);
    TakeOutRow(0);
    f.Notices();
    game.dragSource = 25;
    DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"There is no empty space left in warehouse."});
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(BagItemHolder(game, 25), kHeldByNobody);
}

MessageBytes Deposited(int16_t bank, int8_t replace, const char* name, int32_t count, int8_t page) {
    MessageBytes m(0, 0xDC66);
    m.U16(static_cast<uint16_t>(bank)).U8(static_cast<uint8_t>(replace)).Text(name, 20);
    m.U32(static_cast<uint32_t>(count)).U8(1).U8(8).U8(0).U16(12).U8(0).U16(300).U16(250);
    m.U16(7).U16(3).U8(0).U16(0).U32(0).U16(0).U8(0).U8(static_cast<uint8_t>(page));
    return m;
}

TEST_F(WarehouseTest, ADepositAnswerMakesTheItemAndShowsItsPage) {
    Bank(8, "Old", 0);
    struct Case {
        const char* name;
        MessageBytes message;
        std::string inSlot;  // the item of the slot named afterwards
        int slot;
        int mode;
        std::string line;
    };
    const Case cases[] = {
        {"one item into an empty slot", Deposited(2, 0, "Dagger", 1, 3), "Dagger", 2, 3,
         "Item Dagger: put in safekeeping."},
        {"a counted stack", Deposited(3, 0, "Arrow", 40, 1), "Arrow", 3, 1,
         "Item 40 Arrow: put in safekeeping."},
        {"an occupied slot without the flag", Deposited(8, 0, "Dagger", 1, 4), "Old", 8, 0, ""},
        {"an occupied slot replaced", Deposited(8, 1, "Axe", 1, 4), "Axe", 8, 4,
         "Item Axe: put in safekeeping."},
        {"a page above nine", Deposited(9, 0, "Odd", 1, 12), "Odd", 9, 0,
         "Item Odd: put in safekeeping."},
        {"a negative page", Deposited(10, 0, "Neg", 1, -2), "Neg", 10, 0,
         "Item Neg: put in safekeeping."},
        {"a bank index past the bank", Deposited(201, 0, "Far", 1, 3), "", 200, 0, ""},
        {"cut short", MessageBytes(0, 0xDC66).U16(11).U8(0).Text("Cut", 20), "", 11, 0, ""},
        // A count below 1 is no item: nothing is kept and nothing is told.
        {"a negative count", Deposited(12, 0, "Minus", -5, 3), "", 12, 0, ""},
        {"a count of 0", Deposited(13, 0, "Zero", 0, 3), "", 13, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box().mode = 0;
        box().view = 0;
        f.Notices();
        OnNotifyItemDeposited(game, c.message.data(), c.message.size());
        EXPECT_EQ(BankName(c.slot), c.inSlot);
        EXPECT_EQ(box().mode, c.mode);
        const std::vector<std::string> lines = f.Notices();
        EXPECT_EQ(lines.empty() ? "" : lines.back(), c.line);
    }
    // Every field lands where the item keeps it; a page outside the ten stays with the item
    // and the warehouse still closes.
    const CItem& dagger = *game.bankItems[2];
    EXPECT_EQ(dagger.equipPosition, 8);
    EXPECT_EQ(dagger.levelLimit, 12);
    EXPECT_EQ(dagger.endurance, 300);
    EXPECT_EQ(dagger.weight, 250);
    EXPECT_EQ(dagger.sprite, 7);
    EXPECT_EQ(dagger.spriteFrame, 3);
    EXPECT_EQ(game.bankItems[9]->warehousePage, 12);
    EXPECT_EQ(game.bankItems[10]->warehousePage, -2);
    game.CloseDialogBox(DLG_WAREHOUSE);
    EXPECT_EQ(game.dialogOpen[DLG_WAREHOUSE], 0);
}

// The page a deposit answer shows is the page the player is on: a take-out from it comes back
// to it, and the next deposit is checked against it and asked for it.
TEST_F(WarehouseTest, APageShownByADepositAnswerIsThePageWorkedOn) {
    for (int i = 0; i < 20; ++i) Bank(i, "Full", 0);
    game.warehousePage = 0;
    box().mode = 0;
    const MessageBytes deposit = Deposited(20, 0, "Dagger", 1, 3);
    OnNotifyItemDeposited(game, deposit.data(), deposit.size());
    ASSERT_EQ(box().mode, 3);
    EXPECT_EQ(game.warehousePage, 3);

    Draw();
    DialogRowOf(DLG_WAREHOUSE)->click(game, RowX(), RowY(0));
    ASSERT_EQ(box().mode, -1);
    Answer(CMD_REJECT, 20, 0);
    EXPECT_EQ(box().mode, 3);

    town_test::PutItem(game, 5, "Axe", 1, 1);
    f.Sent();
    f.Notices();
    game.dragSource = 5;
    DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
    EXPECT_TRUE(f.Notices().empty());
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sub, CMD_WAREHOUSE_PAGE);
    EXPECT_EQ(sent[0].v1, 3);
    EXPECT_EQ(sent[1].sub, CMD_GIVE_ITEM);
}

TEST_F(WarehouseTest, TwelveItemsFitAndThirteenScrollByOneRow) {
    const auto thumbDrawn = [this] {
        test_support::SpriteDrawLog log;
        Draw();
        for (const test_support::SpriteDrawLog::Draw& d : log.draws) {
            if (d.slot == 61 && d.frame == 7) return true;
        }
        return false;
    };
    for (int i = 0; i < 12; ++i) Bank(i, "Item" + std::to_string(i), 0);
    EXPECT_FALSE(thumbDrawn());
    Draw(0, 0, -120);
    EXPECT_EQ(box().view, 0);

    Bank(12, "Item12", 0);
    EXPECT_TRUE(thumbDrawn());
    Draw(0, 0, -120);
    EXPECT_EQ(box().view, 1);
    Draw(0, 0, -360);
    EXPECT_EQ(box().view, 1);
    {
        test_support::TextDrawLog texts(game.display);
        Draw();
        EXPECT_TRUE(texts.Has("Item12"));
        EXPECT_FALSE(texts.Has("Item0"));
        EXPECT_TRUE(texts.Has("13"));
    }
    Draw(0, 0, 120);
    EXPECT_EQ(box().view, 0);
}

// Wherever the held button scrolls the list, a press holds the scroll bar and not the box, and
// nowhere else: a press beside the thumb must not move the warehouse while its list follows the
// pointer. The last page's button, which reaches into the band's corner, keeps its clicks.
TEST_F(WarehouseTest, APressWhereTheListScrollsHoldsTheBarNotTheBox) {
    for (int i = 0; i < 20; ++i) Bank(i, "Item" + std::to_string(i), 0);  // eight rows below
    struct Case {
        const char* name;
        int dx, dy;
        bool bar;
        int view;  // after a frame drawn with the button held there, from view 3
    };
    const Case cases[] = {
        {"the thumb's track", 250, 200, true, 5},
        {"left of the track", 232, 200, true, 5},
        {"the band's left edge", 230, 100, true, 2},
        {"the gap above the track: back to the top", 245, 20, true, 0},
        {"the band's top left corner", 230, 11, true, 0},
        {"the band's bottom right corner in the box", 258, 320, true, 8},
        {"beside the last page's button", 240, 300, true, 8},
        {"the last page's button", 232, 300, false, 3},
        {"left of the band", 229, 200, false, 3},
        {"above the band", 245, 10, false, 3},
        {"below the band", 245, 321, false, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box().view = 3;
        const int x = box().x + c.dx;
        const int y = box().y + c.dy;
        EXPECT_EQ(test_support::PressHoldsTheBar(game, box(), x, y), c.bar);
        DialogRowOf(DLG_WAREHOUSE)->draw(game, x, y, 0, 1);
        EXPECT_EQ(box().view, c.view);
    }
}

TEST_F(WarehouseTest, APageFilledBeyondTwentyListsItsFirstTwenty) {
    for (int i = 0; i < 25; ++i) Bank(i, "Item" + std::to_string(i), 0);
    Draw(0, 0, -120 * 10);  // ten notches stop at the twentieth item
    EXPECT_EQ(box().view, 8);
    test_support::TextDrawLog texts(game.display);
    Draw();
    EXPECT_TRUE(texts.Has("Item19"));
    EXPECT_FALSE(texts.Has("Item20"));
    EXPECT_TRUE(texts.DrawnIn("20", 255, 0, 0));
    EXPECT_EQ(game.CountWarehousePageItems(), 25);
}

TEST_F(WarehouseTest, TheStripTurnsPagesEvenWhileATakeOutWaits) {
    box().mode = -1;
    DialogRowOf(DLG_WAREHOUSE)->click(game, box().x + 45, box().y + 300);
    EXPECT_EQ(box().mode, 1);
    EXPECT_EQ(game.warehousePage, 1);
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_WAREHOUSE_PAGE);
    EXPECT_EQ(sent[0].v1, 1);
    // Just under the strip is no page.
    DialogRowOf(DLG_WAREHOUSE)->click(game, box().x + 100, box().y + 309);
    EXPECT_EQ(box().mode, 1);
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(WarehouseTest, ADropDepositsAtTheKeeperOrAsksForACountOrRefuses) {
    const CDialogBox& handover = game.dialogs[DLG_ITEM_HANDOVER];
    game.warehousePage = 2;
    box().mode = 2;
    test_support::Carry(game, 0);
    town_test::PutItem(game, 5, "Dagger", 1, 1);
    town_test::PutItem(game, 6, "Arrow", 6, 30);
    const auto drop = [this](int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
    };

    drop(5);
    std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].sub, CMD_WAREHOUSE_PAGE);
    EXPECT_EQ(sent[0].v1, 2);
    EXPECT_EQ(sent[1].sub, CMD_GIVE_ITEM);
    EXPECT_EQ(sent[1].dir, 5);
    EXPECT_EQ(sent[1].v1, 1);
    EXPECT_EQ(sent[1].v2, 42);
    EXPECT_EQ(sent[1].v3, 35);
    EXPECT_EQ(sent[1].v4, 10101);
    EXPECT_EQ(sent[1].text, "Dagger");
    EXPECT_EQ(handover.values[0], 5);

    // A stack asks for its count for the warehouse, the count holding the item; the dagger's
    // deposit was answered.
    ReleaseBagItem(game, 5, BagItemHolder(game, 5));
    drop(6);
    EXPECT_TRUE(f.Sent().empty());
    ASSERT_EQ(game.dialogOpen[DLG_QUANTITY], 1);
    EXPECT_EQ(game.dialogs[DLG_QUANTITY].values[2], 1002);
    EXPECT_EQ(game.dialogs[DLG_QUANTITY].values[3], 6);
    EXPECT_EQ(BagItemHolder(game, 6), DLG_QUANTITY);
    f.Notices();
    drop(5);  // the count is still being typed
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Item transaction not finished."});
    game.CloseDialogBox(DLG_QUANTITY);

    // A full page, a busy item and a negative command.
    for (int i = 0; i < 20; ++i) Bank(i, "Full", 2);
    drop(5);
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"There is no empty space left in warehouse."});
    for (auto& item : game.bankItems) item.reset();
    HoldBagItem(game, 5, kHeldByRequest);
    drop(5);
    ReleaseBagItem(game, 5, BagItemHolder(game, 5));
    game.currentCommand = -1;
    drop(5);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_TRUE(f.Notices().empty());
}

// The keeper's refusal names no item: it frees the oldest deposit still waiting, and leaves
// answered deposits and other gives alone.
TEST_F(WarehouseTest, ARefusedDepositFreesTheOldestWaitingDeposit) {
    test_support::Carry(game, 0);
    for (const int slot : {5, 6, 7}) town_test::PutItem(game, slot, "Dagger", 1, 1);
    for (const int slot : {5, 6, 7}) {
        game.dragSource = static_cast<int16_t>(slot);
        DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
    }
    town_test::PutItem(game, 8, "Ring", 1, 1);
    HoldBagItem(game, 8, kHeldByRequest);     // a give to a player
    EndItemRequest(game, 5, kHeldByRequest);  // the server answered the first deposit
    f.Notices();
    const auto refuse = [this] {
        MessageBytes m(MSG_NOTIFY, NOTIFY_DEPOSIT_FULL);
        DispatchNotification(game, m.data(), static_cast<uint32_t>(m.size()));
    };
    const auto busy = [this] {
        std::string flags;
        for (const int slot : {5, 6, 7, 8}) flags += BagItemBusy(game, slot) ? '1' : '0';
        return flags;
    };

    ASSERT_EQ(busy(), "0111");
    refuse();
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"You cannot deposit items any more."});
    EXPECT_EQ(busy(), "0011");
    EXPECT_EQ(BagItemRequest(game, 6), kHeldByNobody);
    refuse();
    EXPECT_EQ(busy(), "0001");
    refuse();  // none waits
    EXPECT_EQ(busy(), "0001");
}

// The warehouse gives only to the keeper it was opened from: whoever the player met since (the
// blacksmith, whose shop's close forgets him again) changes nothing of where a deposit goes.
// Opened with no keeper known, it refuses a deposit with a notice and keeps nothing busy.
TEST_F(WarehouseTest, ADepositGoesToTheKeeperTheWarehouseWasOpenedFrom) {
    struct Case {
        const char* name;
        void (*since)(CGame& game);
    };
    const Case cases[] = {
        {"the blacksmith met since",
         [](CGame& g) { SetItemHandoverTarget(g, kBlacksmithType, 777, 50, 60); }},
        {"the blacksmith's shop closed since",
         [](CGame& g) {
             g.OpenDialogBox(DLG_SHOP, 2, 0, 0, nullptr);
             SetItemHandoverTarget(g, kBlacksmithType, 777, 50, 60);
             g.CloseDialogBox(DLG_SHOP);  // as the warehouse on screen closes it
         }},
        {"another keeper met without a withdraw",
         [](CGame& g) { SetItemHandoverTarget(g, kKeeperType, 888, 70, 80); }},
    };
    test_support::Carry(game, 0);
    town_test::PutItem(game, 5, "Dagger", 1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReleaseBagItem(game, 5, BagItemHolder(game, 5));  // the last deposit was answered
        c.since(game);
        f.Sent();
        game.dragSource = 5;
        DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
        const std::vector<Command> sent = town_test::Commands(f);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(sent[1].sub, CMD_GIVE_ITEM);
        EXPECT_EQ(sent[1].v2, 42);
        EXPECT_EQ(sent[1].v3, 35);
        EXPECT_EQ(sent[1].v4, 10101);
    }

    // Opened again after the blacksmith was met: no keeper is known, for a single item or a
    // stack (no count is asked for).
    ReleaseBagItem(game, 5, BagItemHolder(game, 5));
    town_test::PutItem(game, 6, "Arrow", 6, 30);
    game.CloseDialogBox(DLG_WAREHOUSE);
    SetItemHandoverTarget(game, kBlacksmithType, 777, 50, 60);
    game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
    f.Sent();
    f.Notices();
    for (const int slot : {5, 6}) {
        game.dragSource = static_cast<int16_t>(slot);
        DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
        EXPECT_TRUE(f.Sent().empty());
        EXPECT_EQ(f.Notices(),
                  std::vector<std::string>{"No Warehouse Keeper to give the item to."});
        EXPECT_FALSE(BagItemBusy(game, slot));
        EXPECT_EQ(game.dialogOpen[DLG_QUANTITY], 0);
    }
}

// A take-out or a deposit that sends nothing (the connection gone) waits for nothing: the list
// stays on its page, the warehouse can close and the item stays free.
TEST_F(WarehouseTest, NothingSentLeavesNothingWaiting) {
    Bank(0, "Sword", 0);
    test_support::Carry(game, 0);
    town_test::PutItem(game, 5, "Dagger", 1, 1);
    game.gameSocket.reset();
    DialogRowOf(DLG_WAREHOUSE)->click(game, RowX(), RowY(0));
    EXPECT_EQ(box().mode, 0);
    game.dragSource = 5;
    DialogRowOf(DLG_WAREHOUSE)->drop(game, 300, 200);
    EXPECT_FALSE(BagItemBusy(game, 5));
    EXPECT_EQ(BagItemRequest(game, 5), kHeldByNobody);
    game.CloseDialogBox(DLG_WAREHOUSE);
    EXPECT_EQ(game.dialogOpen[DLG_WAREHOUSE], 0);
}

MessageBytes Given(int16_t slot, int32_t count, const char* receiver) {
    MessageBytes m(0, 0xDC70);
    m.U16(static_cast<uint16_t>(slot)).U32(static_cast<uint32_t>(count)).Text(receiver, 20);
    return m;
}

TEST_F(WarehouseTest, AnItemGivenToAnNpcLeavesTheBagWithTheReceiversLine) {
    struct Case {
        const char* receiver;
        const char* line;
    };
    const Case cases[] = {
        {"", "You dropped 3 Dagger. unable to transfer."},
        {"Howard", "You gave 3 Dagger to Warehouse Keeper."},
        {"William", "You gave 3 Dagger to Guildhall Officer."},
        {"Kennedy", "You gave 3 Dagger to Cityhall Officer."},
        {"Tom", "You gave 3 Dagger to Blacksmith Keeper."},
        {"Tomas", "You gave 3 Dagger to Tomas."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.receiver);
        town_test::PutItem(game, 8, "Dagger", 1, 1);
        f.Notices();
        const MessageBytes m = Given(8, 3, c.receiver);
        OnNotifyItemGivenToNpc(game, m.data(), m.size());
        EXPECT_EQ(game.bagItems[8], nullptr);
        EXPECT_EQ(f.Notices(), std::vector<std::string>{c.line});
    }
    // A bag index outside the bag, and a message cut short, are ignored.
    town_test::PutItem(game, 8, "Dagger", 1, 1);
    for (const MessageBytes& m : {Given(50, 1, "Tom"), Given(-1, 1, "Tom"),
                                  MessageBytes(0, 0xDC70).U16(8).U32(1).Text("Tom", 10)}) {
        OnNotifyItemGivenToNpc(game, m.data(), m.size());
    }
    EXPECT_NE(game.bagItems[8], nullptr);
    EXPECT_TRUE(f.Notices().empty());
}

TEST_F(WarehouseTest, AWornItemIsReleasedAndAnOpenStallMarksItsSlotSold) {
    CItem& cap = town_test::PutItem(game, 3, "Cap", 1, 1);
    cap.equipPosition = 1;
    game.bagItemEquipped[3] = 1;
    game.equippedItems[1] = 3;
    town_test::PutItem(game, 4, "Ring", 1, 1);
    town_test::PutItem(game, 9, "Gem", 1, 1);
    game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
    game.marketOpen = 1;
    const int stall[] = {3, 4, -1, 9};
    for (int i = 0; i < 4; ++i) {
        game.ownMarketSlots[i].bagIndex = stall[i];
        game.ownMarketSlots[i].price = 100 + i;
    }
    f.Notices();
    for (const int slot : {4, 3, 9}) {
        const MessageBytes m = Given(static_cast<int16_t>(slot), 1, "Buyer");
        OnNotifyItemGivenToNpc(game, m.data(), m.size());
    }
    EXPECT_EQ(game.ownMarketSlots[0].price, -1);
    EXPECT_EQ(game.ownMarketSlots[1].price, -1);
    // Behind the first empty slot: not sold, and its item gone, so the stall lets it go.
    EXPECT_NE(game.ownMarketSlots[3].bagIndex, 9);
    EXPECT_EQ(game.equippedItems[1], -1);
    EXPECT_EQ(f.Notices(),
              (std::vector<std::string>{"You gave 1 Ring to Buyer.",
                                        "Item Cap: equipment has been released.",
                                        "You gave 1 Cap to Buyer.", "You gave 1 Gem to Buyer."}));

    // A stall not open to buyers marks nothing sold: the row of an item given away goes.
    game.marketOpen = 0;
    town_test::PutItem(game, 5, "Ring", 1, 1);
    game.ownMarketSlots[2].bagIndex = 5;
    game.ownMarketSlots[2].price = 7;
    const MessageBytes m = Given(5, 1, "Buyer");
    OnNotifyItemGivenToNpc(game, m.data(), m.size());
    EXPECT_NE(game.ownMarketSlots[2].price, -1);
    EXPECT_NE(game.ownMarketSlots[2].bagIndex, 5);
}

}  // namespace
