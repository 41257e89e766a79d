// The requests whose answers the client waits for (net/request_table.h), each answer played
// through the game-message dispatcher: with no request waiting it changes nothing; after a
// logout, or after the close of a dialog whose close ends the request, it changes nothing; and
// to a waiting request it does change what it answers, so that the other checks cannot pass on
// an answer that reaches nothing. "Changes nothing" is read over the dialogs' records (all but
// their extras, where several requests keep their waiting counts: a stale answer ends its own
// record) and open flags, the text entry, the bag and its holds, the warehouse, the guild, the
// home town, the teleports, the trade list, the NPC health and the notice lines.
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

    // What an answer could change, as text.
    std::string State() {
        std::string s;
        char line[160];
        const auto add = [&](const char* format, auto... values) {
            std::snprintf(line, sizeof line, format, values...);
            s += line;
        };
        for (int id = 0; id < static_cast<int>(std::size(game.dialogs)); ++id) {
            const CDialogBox& box = game.dialogs[id];
            add("dialog %d open %d mode %d view %d text %.128s scroll %d values", id,
                game.dialogOpen[id], box.mode, box.view, box.text, box.scrollDragging);
            for (const int32_t v : box.values) add(" %d", v);
            s += "\n";
        }
        add("input %d %p\n", game.textInputActive, static_cast<const void*>(game.textInputBuffer));
        add("guild %.22s rank %d arena %d\n", game.guildName, game.guildRank, game.reservedArena);
        for (int slot = 0; slot < 50; ++slot) {
            const CItem* item = BagItemAt(game, slot);
            if (item != nullptr) {
                add("bag %d %.20s count %d endurance %d attribute %u", slot, item->name,
                    item->count, item->endurance, item->attribute);
            }
            add(" holder %d request %d\n", BagItemHolder(game, slot), BagItemRequest(game, slot));
        }
        for (size_t i = 0; i < game.bankItems.size(); ++i) {
            if (game.bankItems[i] != nullptr) add("bank %zu %.20s\n", i, game.bankItems[i]->name);
        }
        add("trades page %d row %d:", game.tradeListKind, game.selectedTradeRow);
        for (const CTradeOffer& offer : game.tradeList) add(" %.21s", offer.name);
        add("\nnpc health %d/%d valid %d\n", game.npcHealth, game.npcMaxHealth,
            game.npcHealthValid);
        add("home %.10s citizen %d teleports %d\n", game.homeTown, game.isCitizen,
            game.teleportCount);
        add("stall open %d set up %d\n", game.marketOpen, game.marketSetupActive);
        for (const std::string& name : game.marketNames) add("seller %.10s\n", name.c_str());
        add("search %.10s\n", game.marketSearchText);
        for (const CMarketListing& l : game.marketListings) add("listing %d\n", l.listingId);
        for (size_t i = 0; i < game.marketBuyItems.size(); ++i) {
            if (game.marketBuyItems[i] != nullptr) {
                add("stall item %zu %.20s\n", i, game.marketBuyItems[i]->name);
            }
        }
        add("stall currency %d echo %d\n", game.marketBuyCurrency, game.marketStallEcho);
        for (const CEventLine& l : game.lowerEventLines) add("notice %.100s\n", l.text);
        return s;
    }
};

// The lines of after that differ from before's, for the failure message.
std::string Changed(const std::string& before, const std::string& after) {
    std::vector<std::string> a;
    std::vector<std::string> b;
    for (const auto& [text, lines] : {std::pair{&before, &a}, std::pair{&after, &b}}) {
        size_t start = 0;
        for (size_t end; (end = text->find('\n', start)) != std::string::npos; start = end + 1)
            lines->push_back(text->substr(start, end - start));
    }
    std::string changed;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string was = i < a.size() ? a[i] : "";
        const std::string is = i < b.size() ? b[i] : "";
        if (was != is) changed += "was: " + was + "\nnow: " + is + "\n";
    }
    return changed;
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

const Case kCases[] = {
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
    {"MSG_CITIZENSHIP_REQUEST", "granted",
     [](RequestTableTest& t) {
         t.game.isCitizen = 0;
         t.game.OpenDialogBox(DLG_CITY_HALL, 0, 0, 0, nullptr);
     },
     [](RequestTableTest& t) {
         t.Click(DLG_CITY_HALL, 100, 82);
         t.Click(DLG_CITY_HALL, 40, 300);
     },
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
};

// Rows whose answers are checked where their records are built, with the reason.
struct Elsewhere {
    const char* request;
    const char* where;
};
const Elsewhere kElsewhere[] = {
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

TEST(RequestTable, EveryRowHasItsCases) {
    std::set<std::string> covered;
    for (const Case& c : kCases) covered.insert(c.request);
    for (const Elsewhere& e : kElsewhere) covered.insert(e.request);
    for (const WaitedRequest& row : kWaitedRequests) {
        EXPECT_EQ(covered.count(row.request), 1u) << row.request;
    }
    EXPECT_EQ(covered.size(), kWaitedRequests.size());
}

// The answer changes what it answers while its request waits; with none waiting, after a
// logout, and after a close that ends the request, it changes nothing.
TEST(RequestTable, AnAnswerChangesNothingWithoutItsRequest) {
    struct Check {
        const char* name;
        bool ask;
        bool close;
        bool logout;
        bool changes;
    };
    const Check checks[] = {
        {"answered", true, false, false, true},
        {"none waiting", false, false, false, false},
        {"after a logout", true, false, true, false},
        {"after the close", true, true, false, false},
    };
    for (const Case& c : kCases) {
        for (const Check& check : checks) {
            if (check.close && (c.dialog == 0 || !c.closeEnds)) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + check.name);
            struct Game : RequestTableTest {
                void TestBody() override {}
            } t;
            c.setUp(t);
            if (check.ask) c.ask(t);
            if (check.close) t.game.CloseDialogBox(c.dialog);
            if (check.logout) {
                t.game.ResetGameState();
                c.setUp(t);
            }
            const std::string before = t.State();
            t.Dispatch(c.answer());
            const std::string changed = Changed(before, t.State());
            if (check.changes) {
                EXPECT_NE(changed, "");
            } else {
                EXPECT_EQ(changed, "");
            }
        }
    }
}

}  // namespace
