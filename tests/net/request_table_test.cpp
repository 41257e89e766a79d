// The requests whose answers the client waits for (net/request_table.h): every answer the table
// names, read from its answers column, played through the game-message dispatcher with no
// request waiting, after a logout, after the close of a dialog whose close ends the request, and
// a second time after it answered: each changes nothing; and to a waiting request it does change
// what it answers, so that the other checks cannot pass on an answer that reaches nothing.
// "Changes nothing" is read over the whole state an answer could change (answer_rule.h): the
// dialogs' records with their extras, the bag and its holds, the event lines and the sounds.
#include "net/request_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/actors.h"
#include "answer_rule.h"
#include "features/dlg_stone_craft.h"
#include "features/features.h"
#include "features/market_state.h"
#include "features/stones.h"
#include "kit/kit.h"
#include "net/common_commands.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "support/message_bytes.h"
#include "support/wave_bytes.h"
#include "ui/bag_fixture.h"
#include "ui_town/dlg_item_upgrade.h"
#include "ui_town/ui_town.h"

namespace {

using test_support::MessageBytes;

class RequestTableTest : public bag_test::BagTest {
  public:
    using BagTest::f;
    using BagTest::game;
    using BagTest::Put;

    // A click at (dx, dy) of the dialog's box.
    void Click(int id, int dx, int dy) {
        const CDialogBox& box = game.dialogs[id];
        DispatchDialogClick(game, box.x + dx, box.y + dy);
    }

    void Dispatch(const MessageBytes& m) {
        DispatchGameMessage(game, m.data(), static_cast<uint32_t>(m.size()));
    }

    // Every effect sound answers may play, so that a sound played shows in the state.
    void LoadSounds() {
        const test_support::WaveFormatFields mono8{1, 1, 11025, 8, 0};
        for (int n = 0; n < 50; ++n) {
            const std::string name = "E" + std::to_string(n) + ".wav";
            f.tree().Write("sounds/" + name, test_support::PcmWave(mono8, std::string(16, '\x40')));
            game.soundsE[static_cast<size_t>(n)] = std::make_unique<CSoundBuffer>(
                &f.host().audio(), &f.host(), ("sounds\\" + name).c_str(), 0);
        }
        game.soundAvailable = 1;
        game.soundOn = 1;
        game.soundVolume = 100;
    }

    std::string State() { return fuzz_support::AnswerState(game); }
};

// The state with the dialog's line cut after its record's values, so that its extras (a closed
// dialog's waiting counts) are left out; the whole state for -1.
std::string ExtrasOf(const std::string& state, int dialog) {
    if (dialog < 0) return state;
    const std::string head = "dialog " + std::to_string(dialog) + " ";
    const size_t at = state.find(head);
    if (at == std::string::npos) return state;
    const size_t extras = state.find(" extras", at);
    const size_t end = state.find('\n', at);
    if (extras == std::string::npos || extras > end) return state;
    return state.substr(0, extras) + state.substr(end);
}

struct Case {
    const char* request;  // the request table's row
    const char* name;
    void (*setUp)(RequestTableTest&);
    void (*ask)(RequestTableTest&);
    MessageBytes (*answer)();
    int dialog;      // the request's dialog, 0 when it has none or it cannot close meanwhile
    bool closeEnds;  // the close ends the request: a later answer changes nothing
};

constexpr int kGuildRows = 20;  // the main page's rows are 20 pixels apart from y 100

void GuildMenu(RequestTableTest& t, int32_t rank) {
    t.game.guildRank = rank;
    t.game.charisma = 10;
    t.game.level = 20;
    std::strcpy(t.game.guildName, "Iron");
    t.game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
}
void GuildMenuEntry(RequestTableTest& t, int entry) {
    t.Click(DLG_GUILD_MENU, 130, 100 + kGuildRows * entry);
}

void MenuWithoutGuild(RequestTableTest& t) {
    GuildMenu(t, -1);
}
void MenuOfMaster(RequestTableTest& t) {
    GuildMenu(t, 0);
}
void AskCreation(RequestTableTest& t) {
    GuildMenuEntry(t, 0);
    t.Click(DLG_GUILD_MENU, 60, 300);
}
void AskBreakUp(RequestTableTest& t) {
    GuildMenuEntry(t, 1);
    t.Click(DLG_GUILD_MENU, 60, 300);
}
void AskArena(RequestTableTest& t) {
    GuildMenuEntry(t, 4);
    t.Click(DLG_GUILD_MENU, 60, 205);  // arena 1
}
// Aplicar, and the animation's five seconds.
void AskStone(RequestTableTest& t) {
    t.Click(DLG_STONE_CRAFT, 40, 300);
    t.f.host().fakeClock().Set(t.f.host().clock().NowMs() + 6000);
    DlgStoneCraftDraw(t.game, 0, 0);
}
void BagSword(RequestTableTest& t) {
    t.Put(2, "Sword", ITEM_KIND_EQUIPMENT);
}
void AskPrice(RequestTableTest& t) {
    HoldBagItem(t.game, 2, kHeldByPriceQuery);
}

void StoneCraft(RequestTableTest& t) {
    constexpr uint32_t kHittingLevel3 = (uint32_t{STONE_HITTING} << 12) | (3u << 8);
    t.Put(0, "LongSword", ITEM_KIND_EQUIPMENT, 40, 30, 8).attribute = kHittingLevel3;
    for (int slot = 10; slot < 13; ++slot) t.Put(slot, "HitStone", ITEM_KIND_STACK).count = 5;
    t.game.OpenDialogBox(DLG_STONE_CRAFT, 0, 0, 0, nullptr);
    t.game.dragSource = 0;
    DlgStoneCraftDrop(t.game);
}

// The upgrade dialog's normal page with a sword chosen.
void UpgradePage(RequestTableTest& t) {
    t.Put(2, "Sword", ITEM_KIND_EQUIPMENT, 40, 30, 8);
    t.game.OpenDialogBox(DLG_ITEM_UPGRADE, 6, 0, 0, nullptr);
    t.game.dragSource = 2;
    DlgItemUpgradeDrop(t.game);
}
// Upgrade, and the animation's five seconds.
void AskUpgrade(RequestTableTest& t) {
    t.f.host().fakeClock().Set(10000);
    t.Click(DLG_ITEM_UPGRADE, 60, 300);
    t.f.host().fakeClock().Set(16000);
    DlgItemUpgradeDraw(t.game, 0, 0);
}

// The own stall with a sword listed, as the price entry leaves it.
void OwnStall(RequestTableTest& t) {
    t.Put(2, "Sword", ITEM_KIND_EQUIPMENT);
    t.game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
    HoldBagItem(t.game, 2, DLG_OWN_MARKET);
    PutOnOwnStall(t.game, 2, 100);
}

void MarketPlace(RequestTableTest& t) {
    std::strcpy(t.game.playerName, "Aldric");
    t.game.OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
}

// One listing of the market place's answer: its id, then the item's fields and price.
MessageBytes ListingAnswer() {
    MessageBytes m(MSG_MARKET_ITEM_LIST, 0);
    m.Text("Aldric", 10).U16(1).U32(7);
    for (int i = 0; i < 14; ++i) m.U32(0);
    return m;
}

MessageBytes StallItemAnswer() {
    MessageBytes m(MSG_NOTIFY, NOTIFY_STALL_ITEM);
    m.U16(0).U16(5).Text("Dagger", 20);
    for (int i = 0; i < 9; ++i) m.U32(0);  // the item's fields and price: 39 bytes
    m.U16(0).U8(0);
    return m;
}

// The sword priced: the sale offer shows, not yet answered by the player.
void OfferShown(RequestTableTest& t) {
    BagSword(t);
    AskPrice(t);
    t.Dispatch(MessageBytes(MSG_NOTIFY, NOTIFY_SELL_OFFER).U32(2).U32(100).U32(40).U32(1));
}

void TradesMenu(RequestTableTest& t) {
    ShowTradeList(t.game, 5);
    t.game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
}
MessageBytes TradeList(uint32_t id) {
    return MessageBytes(id, 0).U32(1).Text("EkSword", 21).U32(30).U16(0).U16(0).U16(0);
}

// A replaced item: the sword made a long sword.
MessageBytes Replaced(uint16_t code) {
    MessageBytes m(MSG_NOTIFY, code);
    m.U16(2).U8(ITEM_KIND_EQUIPMENT).U16(50).U16(1).U16(2).U8(0).U16(0).U32(0);
    return m.Text("LongSword", 20);
}

void GuildNameAsked(RequestTableTest& t) {
    std::strcpy(t.game.guildNameCache[0].name, "Brisa");
    t.game.guildNameQueries[0].unanswered = 1;
}

// The city hall of a player who is no citizen, and its citizenship question answered Yes.
void CityHallOfNonCitizen(RequestTableTest& t) {
    t.game.isCitizen = 0;
    t.game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
}
void AskCitizenship(RequestTableTest& t) {
    t.Click(DLG_CITY_HALL, 100, 82);
    t.Click(DLG_CITY_HALL, 40, 300);
}

// The own stall opened, answered, then closed with its Close: the close waits for its answer.
void StallClosed(RequestTableTest& t) {
    OwnStall(t);
    t.Click(DLG_OWN_MARKET, 30, 345);
    t.Dispatch(MessageBytes(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE).U8(1));
    t.Click(DLG_OWN_MARKET, 180, 345);
}

const Case kCases[] = {
    {"MSG_STALL_STATE (a close, STALL_CLOSED)", "stall closed", [](RequestTableTest&) {},
     StallClosed, [] { return MessageBytes(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE).U8(0); }, 0, false},
    {"MSG_TOP_LISTS_REQUEST", "top lists", [](RequestTableTest&) {},
     [](RequestTableTest& t) { RequestTopLists(t.game); },
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_TOP_LISTS).U8(0); }, 0, false},
    {"MSG_STALL_STATE (an opening) with its MSG_STALL_ITEM rows", "stall opened", OwnStall,
     [](RequestTableTest& t) { t.Click(DLG_OWN_MARKET, 30, 345); },
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE).U8(1); }, DLG_OWN_MARKET, true},
    {"MSG_MARKET_SELLER_LIST", "sellers", MarketPlace,
     [](RequestTableTest& t) { t.Click(DLG_MARKET_PLACE, 100, 100); },
     [] { return MessageBytes(MSG_MARKET_SELLER_LIST, 0).U16(1).Text("Brisa", 10); },
     DLG_MARKET_PLACE, true},
    {"MSG_MARKET_ITEM_LIST", "own listings", MarketPlace,
     [](RequestTableTest& t) { t.Click(DLG_MARKET_PLACE, 100, 130); }, ListingAnswer,
     DLG_MARKET_PLACE, true},
    {"MSG_STALL_OPEN", "stall item",
     [](RequestTableTest& t) { std::strcpy(t.game.marketSellerName, "Brisa"); },
     [](RequestTableTest& t) { t.game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr); },
     StallItemAnswer, DLG_MARKET_BUY, true},
    {"MSG_CREATE_GUILD", "made", MenuWithoutGuild, AskCreation,
     [] { return MessageBytes(MSG_CREATE_GUILD_RESULT, CMD_CONFIRM); }, DLG_GUILD_MENU, false},
    {"MSG_CREATE_GUILD", "refused", MenuWithoutGuild, AskCreation,
     [] { return MessageBytes(MSG_CREATE_GUILD_RESULT, CMD_REJECT); }, DLG_GUILD_MENU, false},
    {"MSG_DISBAND_GUILD", "broken up", MenuOfMaster, AskBreakUp,
     [] { return MessageBytes(MSG_DISBAND_GUILD_RESULT, CMD_CONFIRM); }, DLG_GUILD_MENU, false},
    {"MSG_DISBAND_GUILD", "break-up refused", MenuOfMaster, AskBreakUp,
     [] { return MessageBytes(MSG_DISBAND_GUILD_RESULT, CMD_REJECT); }, DLG_GUILD_MENU, false},
    {"MSG_BOOK_ARENA", "reserved", MenuOfMaster, AskArena,
     [] { return MessageBytes(MSG_ARENA_BOOKING, CMD_CONFIRM).U32(0); }, DLG_GUILD_MENU, false},
    {"MSG_BOOK_ARENA", "arena taken", MenuOfMaster, AskArena,
     [] { return MessageBytes(MSG_ARENA_BOOKING, CMD_REJECT).U32(0xFFFFFFFF); }, DLG_GUILD_MENU,
     false},
    {"/tradeek, /tradecoin, /tradecontrib, /trademajs", "enemy-kill list",
     [](RequestTableTest& t) {
         ShowTradeList(t.game, 5);
         t.game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
     },
     [](RequestTableTest& t) { t.Click(DLG_TRADES, 129, 62); },
     [] {
         return MessageBytes(MSG_TRADE_LIST_1, 0)
             .U32(1)
             .Text("EkSword", 21)
             .U32(30)
             .U16(0)
             .U16(0)
             .U16(0);
     },
     DLG_TRADES, true},
    {"CMD_ITEM_UPGRADE", "upgrade refused", UpgradePage, AskUpgrade,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_UPGRADE_REFUSED).U16(1); }, DLG_ITEM_UPGRADE,
     true},
    {"CMD_ITEM_UPGRADE", "upgrade failed", UpgradePage, AskUpgrade,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_UPGRADED).U16(2).U32(0).U32(0).U32(0); },
     DLG_ITEM_UPGRADE, true},
    {"CMD_APPLY_STONE", "applied", StoneCraft, AskStone,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_STONE_RESULT).U16(0).U32(0).U8(1); },
     DLG_STONE_CRAFT, true},
    {"CMD_APPLY_STONE", "failed", StoneCraft, AskStone,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_STONE_RESULT).U16(0).U32(0).U8(0); },
     DLG_STONE_CRAFT, true},
    {"MSG_TAKE_BANK_ITEM", "taken out",
     [](RequestTableTest& t) {
         auto item = std::make_unique<CItem>();
         std::strcpy(item->name, "Sword");
         item->kind = ITEM_KIND_EQUIPMENT;
         item->count = 1;
         t.game.bankItems[0] = std::move(item);
         // A second item, which a doubled answer would take in the first one's place.
         t.game.bankItems[1] = std::make_unique<CItem>();
         std::strcpy(t.game.bankItems[1]->name, "Shield");
         t.game.bankItems[1]->count = 1;
         t.game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
         t.game.OpenDialogBox(DLG_WAREHOUSE, 0, 0, 0, nullptr);
     },
     [](RequestTableTest& t) { t.Click(DLG_WAREHOUSE, 100, 115); },
     [] { return MessageBytes(MSG_TAKE_BANK_ITEM_RESULT, CMD_CONFIRM).U16(0).U8(5); }, 0, false},
    {"CMD_SELL_QUERY, CMD_REPAIR_QUERY", "sale offer", BagSword, AskPrice,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_SELL_OFFER).U32(2).U32(100).U32(40).U32(1); }, 0,
     false},
    {"CMD_SELL_QUERY, CMD_REPAIR_QUERY (refused)", "sale refused", BagSword, AskPrice,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_SELL_REFUSED).U16(2).U16(1); }, 0, false},
    {"CMD_GIVE_ITEM to the warehouse keeper (deposit)", "keeper refuses",
     [](RequestTableTest& t) { t.Put(3, "Sword", ITEM_KIND_EQUIPMENT); },
     [](RequestTableTest& t) {
         HoldBagItem(t.game, 3, kHeldByRequest);
         MarkDepositRequest(t.game, 3);
     },
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_DEPOSIT_FULL); }, 0, false},
    {"MSG_CITIZENSHIP_REQUEST", "granted", CityHallOfNonCitizen, AskCitizenship,
     [] { return MessageBytes(MSG_CITIZENSHIP_RESULT, 1).Text("aresden", 10); }, DLG_CITY_HALL,
     false},
    {"MSG_TELEPORT_LIST_REQUEST", "list",
     [](RequestTableTest& t) { t.game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr); },
     [](RequestTableTest& t) { t.Click(DLG_CITY_HALL, 100, 207); },
     [] {
         return MessageBytes(MSG_TELEPORT_LIST, 0)
             .U32(1)
             .U32(7)
             .Text("middleland", 10)
             .U32(1)
             .U32(2)
             .U32(1000)
             .U8(0)
             .U8(0);
     },
     DLG_CITY_HALL, false},
    {"MSG_NPC_HEALTH_REQUEST", "health", [](RequestTableTest&) {},
     [](RequestTableTest& t) { DrawNpcLabel(t.game, 100, 100, 10, 0, 77); },
     [] { return MessageBytes(MSG_NPC_HEALTH, 0).U32(50).U32(100); }, 0, false},
    {"CMD_SELL_QUERY, CMD_REPAIR_QUERY", "repair offer", BagSword, AskPrice,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_REPAIR_OFFER).U32(2).U32(50).U32(20); }, 0, false},
    {"CMD_SELL_QUERY, CMD_REPAIR_QUERY (refused)", "repair refused", BagSword, AskPrice,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_REPAIR_REFUSED).U16(2).U16(1); }, 0, false},
    // The sale's and repair's answers while an offer shows that no one has answered yet.
    {"CMD_SELL_ITEM, CMD_REPAIR_ITEM", "sale closed", OfferShown, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_SELL_CONFIRM_CLOSE); }, 0, false},
    {"CMD_SELL_ITEM, CMD_REPAIR_ITEM", "repaired", OfferShown, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_REPAIRED).U32(2).U16(100); }, 0, false},
    {"CMD_SELL_ITEM, CMD_REPAIR_ITEM", "not enough gold", OfferShown, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_NOT_ENOUGH_GOLD).U8(2); }, 0, false},
    {"CMD_GIVE_ITEM to the warehouse keeper (deposit)", "keeper takes it",
     [](RequestTableTest& t) { t.Put(3, "Sword", ITEM_KIND_EQUIPMENT); },
     [](RequestTableTest& t) {
         HoldBagItem(t.game, 3, kHeldByRequest);
         MarkDepositRequest(t.game, 3);
     },
     [] {
         return MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_GIVEN_TO_NPC).U16(3).U32(1).Text("Howard", 20);
     },
     0, false},
    {"CMD_GUILD_NAME_QUERY", "guild name", [](RequestTableTest&) {}, GuildNameAsked,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_GUILD_NAME).U16(1).U16(0).Text("Iron", 20); }, 0,
     false},
    {"MSG_CITIZENSHIP_REQUEST", "refused", CityHallOfNonCitizen, AskCitizenship,
     [] { return MessageBytes(MSG_CITIZENSHIP_RESULT, 0).Text("aresden", 10); }, DLG_CITY_HALL,
     false},
    {"/tradeek, /tradecoin, /tradecontrib, /trademajs", "coin list", TradesMenu, nullptr,
     [] { return TradeList(MSG_TRADE_LIST_2); }, DLG_TRADES, true},
    {"/tradeek, /tradecoin, /tradecontrib, /trademajs", "contribution list", TradesMenu, nullptr,
     [] { return TradeList(MSG_TRADE_LIST_3); }, DLG_TRADES, true},
    {"/tradeek, /tradecoin, /tradecontrib, /trademajs", "majesty list", TradesMenu, nullptr,
     [] { return TradeList(MSG_TRADE_LIST_4); }, DLG_TRADES, true},
    {"CMD_ITEM_UPGRADE", "replaced", UpgradePage, AskUpgrade,
     [] { return Replaced(NOTIFY_ITEM_REPLACED); }, DLG_ITEM_UPGRADE, true},
    {"CMD_ITEM_UPGRADE", "replaced (the other code)", UpgradePage, AskUpgrade,
     [] { return Replaced(NOTIFY_ITEM_REPLACED_ALT); }, DLG_ITEM_UPGRADE, true},
    {"CMD_ITEM_UPGRADE", "attribute", UpgradePage, AskUpgrade,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_ATTRIBUTE).U16(2).U32(0x100).U16(1); },
     DLG_ITEM_UPGRADE, true},
    {"CMD_MANUFACTURE", "made", [](RequestTableTest&) {}, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_MANUFACTURE_DONE).U16(50).U16(1); }, 0, false},
    {"CMD_MANUFACTURE", "not made", [](RequestTableTest&) {}, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_MANUFACTURE_FAILED); }, 0, false},
    {"CMD_CRAFT", "crafted", [](RequestTableTest&) {}, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_CRAFT_DONE); }, 0, false},
    {"CMD_CRAFT", "not crafted", [](RequestTableTest&) {}, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_CRAFT_FAILED).U32(1); }, 0, false},
    {"/getquests (sent by every opener of DLG_QUEST_OFFERS)", "offers", [](RequestTableTest&) {},
     nullptr,
     [] {
         MessageBytes m(MSG_QUEST_OFFERS, 0);
         m.U16(1);
         for (int i = 0; i < 64; ++i) m.U8(1);
         return m;
     },
     0, false},
    {"MSG_STALL_OPEN", "stall currency",
     [](RequestTableTest& t) { std::strcpy(t.game.marketSellerName, "Brisa"); },
     [](RequestTableTest& t) { t.game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr); },
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_STALL_CURRENCY).U16(2); }, DLG_MARKET_BUY, true},
    {"MSG_STALL_OPEN", "stall refresh",
     [](RequestTableTest& t) { std::strcpy(t.game.marketSellerName, "Brisa"); }, nullptr,
     [] { return MessageBytes(MSG_NOTIFY, NOTIFY_STALL_REFRESH).U8(0); }, DLG_MARKET_BUY, true},
};

// The rows whose answers' waiting record is built by a dialog's own counter or a running sale,
// which the cases above do not ask for: their answers are played here with none waiting, and
// checked while one waits where the record is built.
struct Elsewhere {
    const char* request;
    const char* where;
};
const Elsewhere kAnsweredElsewhere[] = {
    {"CMD_SELL_ITEM, CMD_REPAIR_ITEM",
     "ui_town/sell_test: the running sale's list (values of DLG_SELL_CONFIRM)"},
    {"CMD_USE_ITEM, CMD_ITEM_DROP, CMD_GIVE_ITEM",
     "ui/bag_messages_test and ui_town/held_items_test: the item notices end the hold"},
    {"CMD_GUILD_NAME_QUERY", "actors/owner_labels tests: the unanswered and stale counts"},
    {"MSG_TOP_LISTS_REQUEST", "net/notify_social_test: TheSixTopListsAnswerTheirOneRequestOnce"},
    {"CMD_MANUFACTURE",
     "ui_town/manufacture_test: AResultAnswersAManufactureThatWaits (sent by the dialog's "
     "counter)"},
    {"CMD_CRAFT", "net/notify_social_test: CraftingAnswers (sent by the dialog's counter)"},
    {"/getquests (sent by every opener of DLG_QUEST_OFFERS)",
     "features/quest_dialogs_test: AnOfferListAnswersTheOpeningThatAskedForIt"},
    {"MSG_STALL_STATE (a close, STALL_CLOSED)",
     "features/market_stall_test: AnAnswerToTheClosedStallLeavesTheStallSetUpSince (its answer "
     "changes nothing even while it waits)"},
};
// The one row whose answers the table names by no message: the item notices that end a use, a
// drop or a give.
constexpr const char* kNoNamedAnswer = "CMD_USE_ITEM, CMD_ITEM_DROP, CMD_GIVE_ITEM";

// The answer a case plays, as the table would name it.
fuzz_support::TableAnswer AnswerOf(const Case& c) {
    const MessageBytes m = c.answer();
    fuzz_support::TableAnswer answer;
    std::memcpy(&answer.msgId, m.data(), 4);
    if (answer.msgId == MSG_NOTIFY) std::memcpy(&answer.code, m.data() + 4, 2);
    return answer;
}

// Every answer the table names, row by row, has its case: the cases are drawn from the table's
// answers column, not from a list of their own.
TEST(RequestTable, EveryAnswerOfEveryRowHasItsCase) {
    for (const WaitedRequest& row : kWaitedRequests) {
        SCOPED_TRACE(row.request);
        const std::vector<fuzz_support::TableAnswer> answers =
            fuzz_support::AnswersOfRow(row.answers);
        if (std::strcmp(row.request, kNoNamedAnswer) == 0) {
            EXPECT_TRUE(answers.empty());
            continue;
        }
        EXPECT_FALSE(answers.empty()) << "no answer named: " << row.answers;
        bool asked = false;
        for (const fuzz_support::TableAnswer& answer : answers) {
            EXPECT_NE(answer.msgId, 0u) << answer.name << " is no message the client takes";
            bool found = false;
            for (const Case& c : kCases) {
                if (std::strcmp(c.request, row.request) != 0) continue;
                const fuzz_support::TableAnswer played = AnswerOf(c);
                found = found || (played.msgId == answer.msgId && played.code == answer.code);
                asked = asked || c.ask != nullptr;
            }
            EXPECT_TRUE(found) << "no case answers with " << answer.name;
        }
        bool elsewhere = false;
        for (const Elsewhere& e : kAnsweredElsewhere) {
            elsewhere = elsewhere || std::strcmp(e.request, row.request) == 0;
        }
        EXPECT_TRUE(asked || elsewhere) << "no case asks, and no test named where it is asked";
    }
    // Every case plays an answer of its own row.
    for (const Case& c : kCases) {
        bool ofRow = false;
        for (const WaitedRequest& row : kWaitedRequests) {
            if (std::strcmp(c.request, row.request) != 0) continue;
            for (const fuzz_support::TableAnswer& answer :
                 fuzz_support::AnswersOfRow(row.answers)) {
                const fuzz_support::TableAnswer played = AnswerOf(c);
                ofRow = ofRow || (played.msgId == answer.msgId && played.code == answer.code);
            }
        }
        EXPECT_TRUE(ofRow) << c.name << " plays no answer of its row " << c.request;
        // The harnesses know it for an answer by its bytes.
        const MessageBytes m = c.answer();
        EXPECT_TRUE(fuzz_support::IsTableAnswer(m.data(), m.size())) << c.name;
    }
}

// The answer changes what it answers while its request waits; with none waiting, after a
// logout, after a close that ends the request, and a second time after it answered, it changes
// nothing.
TEST(RequestTable, AnAnswerChangesNothingWithoutItsRequest) {
    struct Check {
        const char* name;
        bool ask;
        bool close;
        bool logout;
        bool twice;
        bool changes;
    };
    const Check checks[] = {
        {"answered", true, false, false, false, true},
        {"none waiting", false, false, false, false, false},
        {"after a logout", true, false, true, false, false},
        {"after the close", true, true, false, false, false},
        {"answered twice", true, false, false, true, false},
    };
    for (const Case& c : kCases) {
        for (const Check& check : checks) {
            if (check.ask && c.ask == nullptr) continue;
            if (check.close && (c.dialog == 0 || !c.closeEnds)) continue;
            SCOPED_TRACE(std::string(c.request) + ": " + c.name + ", " + check.name);
            struct Game : RequestTableTest {
                void TestBody() override {}
            } t;
            t.LoadSounds();
            c.setUp(t);
            if (check.ask) c.ask(t);
            if (check.close) t.game.CloseDialogBox(c.dialog);
            if (check.logout) {
                t.game.ResetGameState();
                c.setUp(t);
            }
            if (check.twice) t.Dispatch(c.answer());
            const std::string before = t.State();
            t.Dispatch(c.answer());
            const fuzz_support::TableAnswer answer = AnswerOf(c);
            // A stale answer after the close ends its own record: the closed dialog's extras
            // are left out.
            const char* const* mayChange = fuzz_support::UnaskedChanges(answer.msgId, answer.code);
            const std::string changed =
                fuzz_support::ChangedLines(ExtrasOf(before, check.close ? c.dialog : -1),
                                           ExtrasOf(t.State(), check.close ? c.dialog : -1),
                                           check.changes ? nullptr : mayChange);
            if (check.changes) {
                EXPECT_NE(changed, "");
            } else {
                EXPECT_EQ(changed, "");
            }
        }
    }
}

}  // namespace
