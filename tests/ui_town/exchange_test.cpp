// The exchange between two players: a scripted exchange through the notification dispatcher
// (offers, removal, warnings, confirmations, the end), the lists' rows and arrows, the detail
// pane, the confirmation, drops on the dialog, what closing frees, and bad server input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/features.h"
#include "features/market_dialogs.h"
#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "support/text_draw_log.h"
#include "ui/ui.h"
#include "ui_town/dlg_exchange.h"
#include "ui_town/town_fixture.h"
#include "ui_town/ui_town.h"

namespace {

using test_support::MessageBytes;
using test_support::SpriteDrawLog;
using test_support::TextDrawLog;
using town_test::Command;

struct Offer {
    int16_t index;  // bag index + 1000 for an own item
    const char* item;
    int32_t count = 1;
    int32_t endurance = 100;
    int16_t sprite = 5;
    const char* character = "Brisa";
};

class ExchangeTest : public ::testing::Test {
  protected:
    ExchangeTest() {
        game.display.Init(true, false, false);
        std::strcpy(game.playerName, "Aldric");
        game.playerX = 100;
        game.playerY = 100;
        for (int slot = 0; slot < 8; ++slot) town_test::PutItem(game, slot, "Dagger", 1, 1);
    }

    void Notify(uint16_t code, const MessageBytes& body) {
        MessageBytes m(MSG_NOTIFY, code);
        m.Raw(body.bytes());
        const std::string& bytes = m.bytes();
        const std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        DispatchNotification(game, exact.data(), static_cast<uint32_t>(exact.size()));
    }

    static MessageBytes OfferBody(const Offer& o) {
        MessageBytes b;
        b.U16(static_cast<uint16_t>(o.index))
            .U16(static_cast<uint16_t>(o.sprite))
            .U16(2)
            .U32(static_cast<uint32_t>(o.count))
            .U8(0)
            .U32(static_cast<uint32_t>(o.endurance))
            .U32(300)
            .U16(100)
            .Text(o.item, 20)
            .Text(o.character, 10)
            .U32(0)
            .U8(0);
        return b;
    }

    void Start(const Offer& o) { Notify(NOTIFY_EXCHANGE_START, OfferBody(o)); }
    void Add(const Offer& o) { Notify(NOTIFY_EXCHANGE_ITEM_ADDED, OfferBody(o)); }
    void Remove(int entry) {
        Notify(NOTIFY_EXCHANGE_ITEM_REMOVED, MessageBytes().U8(static_cast<uint32_t>(entry)));
    }
    void Warn(int kind) {
        Notify(NOTIFY_EXCHANGE_WARNING, MessageBytes().U8(static_cast<uint32_t>(kind)));
    }

    // A display name for an internal one (the names of 24 characters and more).
    void Name(int slot, const char* internal, const char* shown) {
        auto name = std::make_unique<CItemName>();
        std::strcpy(name->name, internal);
        std::strcpy(name->displayName, shown);
        game.itemNames[static_cast<size_t>(slot)] = std::move(name);
    }

    std::vector<std::string> EntryNames(int first, int last) {
        std::vector<std::string> names;
        for (int i = first; i <= last; ++i) names.emplace_back(game.exchangeEntries[i].name);
        return names;
    }

    std::vector<std::string> Log() {
        std::vector<std::string> lines;
        for (const CExchangeLogLine& line : game.exchangeLog) {
            if (line.description[0] == '\0') continue;
            lines.push_back(std::to_string(line.side) + (line.added != 0 ? " + " : " - ") +
                            line.description);
        }
        return lines;
    }

    CDialogBox& Box() { return game.dialogs[DLG_EXCHANGE]; }

    dialog_test::DialogFixture f;
    CGame& game = f.game();
};

TEST_F(ExchangeTest, AScriptedExchangeEndsWithTheItemsExchangedAndFreed) {
    game.OpenDialogBox(DLG_NPC_MENU, 1, 3, 1, nullptr);  // the drop that asked for the exchange
    Start({1003, "LongSword"});
    EXPECT_EQ(game.dialogOpen[DLG_EXCHANGE], 1);
    EXPECT_EQ(game.dialogOpen[DLG_NPC_MENU], 0);
    EXPECT_EQ(Box().mode, 1);
    EXPECT_STREQ(game.exchangePartnerName, "Brisa");
    EXPECT_EQ(game.exchangeEntries[0].bagSlot, 3);
    EXPECT_EQ(game.bagItemLocked[3], 1);  // busy again after the menu let it go

    HoldBagItem(game, 5, DLG_EXCHANGE);  // held by the exchange since its drop
    Add({1005, "Shield"});
    Add({12, "Gold", 2500});
    Add({13, "Potion", 3});
    EXPECT_EQ(game.ownExchangeLast, 1);
    EXPECT_EQ(game.partnerExchangeLast, 1);
    EXPECT_EQ(game.exchangeEntries[1].bagSlot, 5);
    EXPECT_EQ(game.exchangeEntries[20].count, 2500);
    EXPECT_EQ(EntryNames(20, 21), (std::vector<std::string>{"Gold", "Potion"}));
    EXPECT_EQ(Log(), (std::vector<std::string>{"1 + Shield", "0 + Gold", "0 + Potion"}));

    Remove(0);
    EXPECT_EQ(game.bagItemLocked[3], 0);
    EXPECT_EQ(game.bagItemLocked[5], 1);
    EXPECT_EQ(game.ownExchangeLast, 0);
    EXPECT_EQ(EntryNames(0, 0), std::vector<std::string>{"Shield"});
    EXPECT_EQ(game.exchangeEntries[0].bagSlot, 5);
    EXPECT_EQ(game.exchangeEntries[1].sprite, -1);
    EXPECT_EQ(Log(), (std::vector<std::string>{"0 + Gold", "0 + Potion", "1 - LongSword"}));

    struct Warning {
        int kind;
        const char* text;
    };
    const Warning warnings[] = {
        {1, "WARNING! Aldric Weight Limit Reached!"},
        {2, "WARNING! Brisa Weight Limit Reached!"},
        {3, "WARNING! Aldric Bag Items Limit!"},
        {4, "WARNING! Brisa Bag Items Limit!"},
    };
    for (const Warning& w : warnings) {
        Warn(w.kind);
        TextDrawLog texts(game.display);
        DlgExchangeDraw(game, 0, 0);
        EXPECT_TRUE(texts.Has(w.text)) << w.kind;
        EXPECT_TRUE(texts.DrawnIn("Aldric : Remove LongSword to Exchange", 255, 0, 0));
        EXPECT_TRUE(texts.DrawnIn("Brisa : Add Potion to Exchange", 0, 255, 0));
    }
    Warn(0);
    EXPECT_EQ(game.exchangeWeightWarning, 0);

    Notify(NOTIFY_EXCHANGE_PARTNER_CONFIRMED, MessageBytes());
    EXPECT_EQ(game.exchangePartnerConfirmed, 1);
    f.Notices();
    Notify(NOTIFY_EXCHANGE_DONE, MessageBytes());
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Item exchanged!"});
    EXPECT_EQ(game.dialogOpen[DLG_EXCHANGE], 0);
    EXPECT_EQ(game.bagItemLocked[5], 0);
    EXPECT_EQ(game.ownExchangeLast, -1);
    EXPECT_EQ(game.partnerExchangeLast, -1);
    EXPECT_EQ(game.exchangePartnerConfirmed, 0);
    EXPECT_TRUE(Log().empty());

    // Another exchange, cancelled by the other side.
    Start({1002, "Dagger"});
    EXPECT_EQ(game.bagItemLocked[2], 1);
    Add({7, "Axe"});
    Notify(NOTIFY_EXCHANGE_CANCELLED, MessageBytes());
    EXPECT_EQ(f.Notices(), (std::vector<std::string>{"Item exchange has been cancelled!",
                                                     "Maybe the other side has cancelled the "
                                                     "exchange."}));
    EXPECT_EQ(game.dialogOpen[DLG_EXCHANGE], 0);
    EXPECT_EQ(game.bagItemLocked[2], 0);
}

TEST_F(ExchangeTest, EachSideHoldsTwentyAndAFullOwnSideTakesNoDrop) {
    Start({25, "Axe"});  // the partner's item starts it
    for (int i = 0; i < 21; ++i) Add({static_cast<int16_t>(1000 + i % 8), "Dagger"});
    EXPECT_EQ(game.ownExchangeLast, 19);
    for (int i = 0; i < 21; ++i) Add({30, "Axe"});
    EXPECT_EQ(game.partnerExchangeLast, 19);
    EXPECT_STREQ(game.exchangeEntries[39].name, "Axe");

    f.Sent();
    game.dragSource = 6;
    DlgExchangeDrop(game, 200, 200);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(BagItemHolder(game, 6), DLG_EXCHANGE);  // listed from the server's notices
}

TEST_F(ExchangeTest, ADropOffersASingleItemAndAsksTheCountOfAStack) {
    Start({25, "Axe"});
    f.Sent();
    game.dragSource = 4;
    DlgExchangeDrop(game, 300, 200);
    std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_EXCHANGE_ADD);
    EXPECT_EQ(sent[0].v1, 4);
    EXPECT_EQ(sent[0].v2, 1);
    EXPECT_EQ(BagItemHolder(game, 4), DLG_EXCHANGE);
    // The entry waits for the server's notice, which names the bag slot.
    EXPECT_EQ(game.exchangeEntries[0].bagSlot, -1);

    // A stack asks for its count first; Enter sends the count typed.
    town_test::PutItem(game, 9, "Arrow", ITEM_KIND_ARROW, 40);
    game.dragSource = 9;
    DlgExchangeDrop(game, 300, 200);
    EXPECT_TRUE(f.Sent().empty());
    ASSERT_EQ(game.dialogOpen[DLG_QUANTITY], 1);
    const CDialogBox& quantity = game.dialogs[DLG_QUANTITY];
    EXPECT_EQ(quantity.values[2], QUANTITY_EXCHANGE);
    EXPECT_EQ(quantity.values[3], 9);
    EXPECT_EQ(quantity.x, 160);
    EXPECT_EQ(quantity.y, 130);
    EXPECT_EQ(BagItemHolder(game, 9), DLG_QUANTITY);  // the count holds it until Enter
}

// A dropped item, single or counted, is held and named by the exchange until the server lists
// it, and takes its room on the own side meanwhile.
TEST_F(ExchangeTest, AnOfferWaitingForItsListingIsNamedAndTakesRoom) {
    const auto named = [this] {
        BagItemNamers namers;
        NameExchangeItems(game, namers);
        std::vector<int> slots;
        for (int i = 0; i < namers.count; ++i) slots.push_back(namers.at[i].slot);
        std::sort(slots.begin(), slots.end());
        slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
        return slots;
    };
    Start({25, "Axe"});
    for (int i = 0; i < 18; ++i) Add({static_cast<int16_t>(1000 + i % 8), "Dagger"});
    for (int slot = 10; slot <= 12; ++slot) town_test::PutItem(game, slot, "Ring", 1, 1);
    town_test::PutItem(game, 13, "Arrow", ITEM_KIND_ARROW, 40);
    f.Sent();
    const auto drop = [this](int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DlgExchangeDrop(game, 300, 200);
        return town_test::Commands(f).size();
    };

    EXPECT_EQ(drop(10), 1u);
    EXPECT_EQ(BagItemHolder(game, 10), DLG_EXCHANGE);
    EXPECT_EQ(named(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10}));
    // The counted stack waits the same way.
    EXPECT_EQ(drop(13), 0u);
    EXPECT_EQ(CompleteExchangeCount(game, {13, 15, 0, 300, 200}), CountOutcome::kStarted);
    game.CloseDialogBox(DLG_QUANTITY);
    EXPECT_EQ(town_test::Commands(f).size(), 1u);
    EXPECT_EQ(BagItemHolder(game, 13), DLG_EXCHANGE);
    EXPECT_EQ(named(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 13}));
    // 18 listed and two waiting fill the side: a third offer is not sent.
    EXPECT_EQ(drop(11), 0u);
    EXPECT_EQ(BagItemHolder(game, 11), kHeldByNobody);

    // The listing ends the wait of its item only; the end of the exchange frees the rest.
    Add({1013, "Arrow", 15});
    EXPECT_EQ(game.exchangeEntries[18].bagSlot, 13);
    EXPECT_EQ(named(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 10, 13}));
    EXPECT_EQ(drop(11), 0u);
    game.CloseDialogBox(DLG_EXCHANGE);
    EXPECT_EQ(BagItemHolder(game, 10), kHeldByNobody);
    EXPECT_EQ(BagItemHolder(game, 13), kHeldByNobody);
}

TEST_F(ExchangeTest, ListsWrapLongNamesAndScrollPastFifteenLines) {
    Name(0, "LongBow", "Long Bow of the Northern Wind");  // 29 characters: two lines
    Start({1000, "LongBow"});
    for (int i = 0; i < 14; ++i) Add({1001, "Dagger"});
    Box().x = 100;
    Box().y = 30;
    TextDrawLog texts(game.display);
    DlgExchangeDraw(game, 0, 0);
    // The long name's two lines leave thirteen rows for the daggers of the fifteen lines.
    int daggers = 0;
    int lastTop = 0;
    for (const TextDrawLog::Line& line : texts.lines) {
        if (line.text == "Long Bow of the Northern Wind") {
            EXPECT_EQ(line.y, 30 + 65);
        }
        if (line.text != "Dagger") continue;
        ++daggers;
        lastTop = line.y;
    }
    EXPECT_EQ(daggers, 13);
    EXPECT_EQ(lastTop, 30 + 65 + 30 + 12 * 15);

    // Fifteen lines shown exactly: the down arrow steps two entries.
    DlgExchangeClick(game, 100 + 145, 30 + 285);
    EXPECT_EQ(Box().values[0], 2);
    // Up steps one.
    DlgExchangeClick(game, 100 + 145, 30 + 65);
    EXPECT_EQ(Box().values[0], 1);
    // Not while a side has confirmed.
    game.exchangePartnerConfirmed = 1;
    DlgExchangeClick(game, 100 + 145, 30 + 65);
    EXPECT_EQ(Box().values[0], 1);
}

TEST_F(ExchangeTest, ARemovalBelowTheScrolledListKeepsTheRemainingEntriesShown) {
    Start({1000, "Dagger"});
    Add({1001, "Shield"});
    Add({1002, "Helm"});
    Box().values[0] = 2;  // scrolled down to the helm
    Remove(2);
    Remove(1);
    TextDrawLog texts(game.display);
    DlgExchangeDraw(game, 0, 0);
    EXPECT_EQ(Box().values[0], 0);
    EXPECT_NE(std::find_if(texts.lines.begin(), texts.lines.end(),
                           [](const TextDrawLog::Line& l) { return l.text == "Dagger"; }),
              texts.lines.end());
}

TEST_F(ExchangeTest, TheEntryUnderTheMouseShowsItsDetailsInPlaceOfTheOtherList) {
    Start({1000, "Dagger", 1, -1});
    Add({21, "Gold", 12345, 100, 6});
    Box().x = 100;
    Box().y = 30;
    {
        TextDrawLog texts(game.display);
        DlgExchangeDraw(game, 100 + 50, 30 + 67);  // over the own dagger
        EXPECT_FALSE(texts.Has("Gold"));           // the partner list is not drawn
        EXPECT_TRUE(texts.Has("Dagger"));
        EXPECT_FALSE(texts.Has("Completion: 100%"));  // endurance -1: no completion line
        EXPECT_TRUE(texts.Has("Endurance: -1/300"));
    }
    TextDrawLog texts(game.display);
    DlgExchangeDraw(game, 100 + 200, 30 + 67);  // over the partner's gold
    EXPECT_TRUE(texts.Has("12,345"));
    EXPECT_TRUE(texts.Has("Completion: 100%"));
    EXPECT_FALSE(texts.Has("Endurance: 100/300"));  // three lines of details leave no room
}

TEST_F(ExchangeTest, TheConfirmationNeedsItemsOnBothSidesAndIsAskedOnce) {
    Start({1002, "Dagger", 1, 100, 9});
    Box().x = 100;
    Box().y = 30;
    DlgExchangeClick(game, 100 + 20, 30 + 380);  // the partner offers nothing yet
    EXPECT_EQ(game.dialogOpen[DLG_EXCHANGE_CONFIRM], 0);
    Add({21, "Gold", 50});
    DlgExchangeClick(game, 100 + 20, 30 + 380);
    ASSERT_EQ(game.dialogOpen[DLG_EXCHANGE_CONFIRM], 1);
    CDialogBox& confirm = game.dialogs[DLG_EXCHANGE_CONFIRM];
    EXPECT_EQ(confirm.mode, 1);
    f.Sent();
    DlgExchangeConfirmClick(game, confirm.x + 40, confirm.y + 60);
    std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_EXCHANGE_CONFIRM);
    EXPECT_EQ(sent[0].v1, 9);
    EXPECT_EQ(sent[0].v2, 1);
    EXPECT_EQ(confirm.mode, 2);
    EXPECT_EQ(game.exchangeConfirmed, 1);
    DlgExchangeConfirmClick(game, confirm.x + 40, confirm.y + 60);  // waiting: no more clicks
    EXPECT_TRUE(f.Sent().empty());

    SpriteDrawLog log;
    game.sprites[71] = test_support::RecordedSprite("buttons", game.display, 64);
    DlgExchangeDraw(game, 100 + 20, 30 + 380);
    std::vector<int> buttons;
    for (const SpriteDrawLog::Draw& d : log.draws) {
        if (d.sprite == game.sprites[71].get()) buttons.push_back(d.frame);
    }
    EXPECT_EQ(buttons, std::vector<int>{16});  // cancel only: the exchange button is gone

    // Cancel closes both dialogs' exchange and tells the server.
    DlgExchangeClick(game, 100 + 230, 30 + 380);
    EXPECT_EQ(game.dialogOpen[DLG_EXCHANGE], 0);
    sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_EXCHANGE_CANCEL);
}

// The server may end an exchange without its notice (the partner left): the player's cancel
// then closes it alone, and the next exchange asks for a confirmation of its own and shows no
// warning about the last one's items.
TEST_F(ExchangeTest, TheNextExchangeStartsWithoutTheLastOnesConfirmationOrWarning) {
    Box().x = 100;
    Box().y = 30;
    Start({1002, "Dagger", 1, 100, 9});
    Add({21, "Gold", 50});
    DlgExchangeClick(game, 100 + 20, 30 + 380);
    CDialogBox& confirm = game.dialogs[DLG_EXCHANGE_CONFIRM];
    DlgExchangeConfirmClick(game, confirm.x + 40, confirm.y + 60);
    Notify(NOTIFY_EXCHANGE_PARTNER_CONFIRMED, MessageBytes());
    Warn(1);
    ASSERT_EQ(game.exchangeConfirmed, 1);
    DlgExchangeClick(game, 100 + 230, 30 + 380);  // cancel; no notice comes
    EXPECT_EQ(game.dialogOpen[DLG_EXCHANGE_CONFIRM], 0);

    Start({1003, "Dagger", 1, 100, 9});
    Add({22, "Axe"});
    EXPECT_EQ(game.exchangeConfirmed, 0);
    EXPECT_EQ(game.exchangePartnerConfirmed, 0);
    {
        TextDrawLog texts(game.display);
        DlgExchangeDraw(game, 0, 0);
        EXPECT_FALSE(texts.Has("WARNING! Aldric Weight Limit Reached!"));
    }
    f.Sent();
    DlgExchangeClick(game, 100 + 20, 30 + 380);
    ASSERT_EQ(game.dialogOpen[DLG_EXCHANGE_CONFIRM], 1);
    EXPECT_EQ(confirm.mode, 1);
    DlgExchangeConfirmClick(game, confirm.x + 40, confirm.y + 60);
    const std::vector<Command> sent = town_test::Commands(f);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].sub, CMD_EXCHANGE_CONFIRM);
}

TEST_F(ExchangeTest, ClosingFreesTheOwnItemsOnly) {
    // The partner's entries hold no bag index of this player's; bag item 0 is held by
    // another dialog meanwhile.
    Start({1004, "Dagger"});
    Add({20, "Gold"});
    Add({21, "Axe"});
    HoldBagItem(game, 0, kHeldByRequest);
    game.CloseDialogBox(DLG_EXCHANGE);
    EXPECT_EQ(game.bagItemLocked[4], 0);
    EXPECT_EQ(game.bagItemLocked[0], 1);
}

// An exchange that starts with an item a request still holds (a sale's price query, a drop
// waiting for its answer) lists it by its bag index, and the item stays busy until both the
// request's answer and the exchange have ended: the price offer that answers the query is no
// sale to offer any more.
TEST_F(ExchangeTest, AnItemARequestHoldsIsOfferedAndStaysBusyUntilBothEnd) {
    struct Row {
        const char* name;
        int holder;
        bool answerFirst;  // the request's answer comes before the exchange ends
    };
    const Row rows[] = {
        {"a price query answered by an offer", kHeldByPriceQuery, true},
        {"a price query answered after the exchange", kHeldByPriceQuery, false},
        {"a drop answered by the item's new count", kHeldByRequest, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        town_test::PutItem(game, 2, "Ring", 1, 1);
        game.bagItems[2]->count = 3;
        HoldBagItem(game, 2, row.holder);
        Start({1002, "Ring"});
        EXPECT_EQ(game.exchangeEntries[0].bagSlot, 2);
        EXPECT_TRUE(ExchangeOffersBagItem(game, 2));
        const auto answer = [&] {
            if (row.holder == kHeldByPriceQuery) {
                MessageBytes m(MSG_NOTIFY, NOTIFY_SELL_OFFER);
                m.U32(2).U32(100).U32(50).U32(1);
                DispatchNotification(game, m.data(), m.size());
            } else {
                MessageBytes m(MSG_NOTIFY, NOTIFY_ITEM_COUNT);
                m.U16(2).U32(2).U8(1);
                DispatchNotification(game, m.data(), m.size());
            }
        };
        if (row.answerFirst) {
            answer();
            // No sale is offered for the ring on offer: the exchange holds it now.
            EXPECT_EQ(game.dialogOpen[DLG_SELL_CONFIRM], 0);
            EXPECT_EQ(BagItemHolder(game, 2), DLG_EXCHANGE);
            EXPECT_EQ(BagItemRequest(game, 2), kHeldByNobody);
            game.CloseDialogBox(DLG_EXCHANGE);
        } else {
            game.CloseDialogBox(DLG_EXCHANGE);
            EXPECT_EQ(BagItemHolder(game, 2), row.holder);
            answer();
            game.CloseDialogBox(DLG_SELL_CONFIRM);
        }
        EXPECT_EQ(BagItemHolder(game, 2), kHeldByNobody);
        f.Sent();
    }
}

// Once the stall is open its rows stay: an exchange that starts with a listed item leaves the
// row in place and sends nothing for the stall; the exchange names the item, which it takes
// when the stall closes, and frees when it ends.
TEST_F(ExchangeTest, AnItemOnTheOpenStallKeepsItsRowWhileTheExchangeOffersIt) {
    town_test::PutItem(game, 3, "Ring", 1, 1);
    game.ResetMarketForNewCharacter();
    game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
    PutOnOwnStall(game, 3, 70);
    HoldBagItem(game, 3, DLG_OWN_MARKET);
    ASSERT_EQ(game.ownMarketSlots[0].bagIndex, 3);
    const CDialogBox& stall = game.dialogs[DLG_OWN_MARKET];
    DlgOwnMarketClick(game, stall.x + 30, stall.y + 345);  // the opening the server answers
    MessageBytes open(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE);
    open.U8(1);
    DispatchNotification(game, open.data(), open.size());
    ASSERT_EQ(game.marketOpen, 1);
    f.Sent();

    Start({1003, "Ring"});
    EXPECT_EQ(game.ownMarketSlots[0].bagIndex, 3);
    EXPECT_EQ(game.exchangeEntries[0].bagSlot, 3);
    EXPECT_EQ(BagItemHolder(game, 3), DLG_OWN_MARKET);
    EXPECT_TRUE(f.Sent().empty());

    MessageBytes closed(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE);
    closed.U8(0);
    DispatchNotification(game, closed.data(), closed.size());
    EXPECT_EQ(BagItemHolder(game, 3), DLG_EXCHANGE);
    game.CloseDialogBox(DLG_EXCHANGE);
    EXPECT_EQ(BagItemHolder(game, 3), kHeldByNobody);
}

TEST_F(ExchangeTest, BadServerInputIsIgnored) {
    Start({1001, "Dagger"});
    Add({20, "Gold"});
    struct Case {
        const char* name;
        uint16_t code;
        MessageBytes body;
    };
    MessageBytes shortOffer = OfferBody({1002, "Axe"});
    std::string cut = shortOffer.bytes();
    cut.pop_back();
    const Case cases[] = {
        {"a start naming a bag index past the bag", NOTIFY_EXCHANGE_START,
         OfferBody({1050, "Axe"})},
        {"a start naming an empty bag slot", NOTIFY_EXCHANGE_START, OfferBody({1020, "Axe"})},
        {"a start one short", NOTIFY_EXCHANGE_START, MessageBytes().Raw(cut)},
        {"an added item one short", NOTIFY_EXCHANGE_ITEM_ADDED, MessageBytes().Raw(cut)},
        {"a removal past the own last entry", NOTIFY_EXCHANGE_ITEM_REMOVED, MessageBytes().U8(1)},
        {"a removal past the partner's last entry", NOTIFY_EXCHANGE_ITEM_REMOVED,
         MessageBytes().U8(21)},
        {"a removal outside the entries", NOTIFY_EXCHANGE_ITEM_REMOVED, MessageBytes().U8(0xC8)},
        {"a removal without its entry", NOTIFY_EXCHANGE_ITEM_REMOVED, MessageBytes()},
    };
    for (const Case& c : cases) {
        Notify(c.code, c.body);
        EXPECT_EQ(game.ownExchangeLast, 0) << c.name;
        EXPECT_EQ(game.partnerExchangeLast, 0) << c.name;
        EXPECT_STREQ(game.exchangeEntries[0].name, "Dagger") << c.name;
        EXPECT_EQ(game.bagItemLocked[1], 1) << c.name;
        EXPECT_EQ(Log().size(), 2u) << c.name;
    }
    // A character name that fills its field keeps its terminator. The open exchange takes the
    // start's item as the next one.
    Start({20, "Axe", 1, 100, 5, "Brisabella"});
    EXPECT_STREQ(game.exchangePartnerName, "Brisabella");
    EXPECT_STREQ(game.exchangeEntries[21].characterName, "Brisabella");
}

}  // namespace
