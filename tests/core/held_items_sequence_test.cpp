// Walks the item dialogs in seeded, replayable sequences of steps (drops on the world, on a
// player and on NPCs, on the sell list, exchange, warehouse, own stall, market place, stone
// craft, upgrade, alchemy bowl, slates and hunt bag; counts and prices typed, cancelled and left
// open; dialogs opened and closed in any order; uses from the quick bar and its Ctrl drag; worn
// items dragged from the character dialog; enchanting; the drop confirmation; logouts; server
// answers sent, refused, sent twice, sent after their dialog closed or never sent) and checks the
// held-item rule after every step, from the names the dialogs export and the requests on the wire:
//   - a busy item has exactly one holder: the open dialog that names it, or a request still
//     waiting for its answer;
//   - the dialog that names an item is its holder (the exceptions: NamerKeepsItemFree);
//   - an item a waiting use, give, drop or exchange offer named stays busy until the answer;
//   - a request names an item its sender holds (a free item for the uses that hold none), and
//     an exchange offer goes out only while the exchange is open;
//   - no count or price entry is open whose target dialog has closed.
// The fixed rows are sequences that broke the rule once; the random walks look for others.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/frame_fixture.h"
#include "core/hot_keys.h"
#include "features/market_dialogs.h"
#include "fresh_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "platform/messages.h"
#include "reopened_dialogs.h"
#include "support/bag_fixture.h"
#include "support/message_bytes.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

using frame_test::FrameFixture;
using frame_test::Sent;
using fuzz_support::ShownDialog;
using test_support::MessageBytes;

// The bag: one item of each kind the dialogs treat apart.
enum Slot : int {
    kCandy,
    kArrows,
    kSword,
    kRing,
    kDagger,
    kBolts,
    kHerb,
    kDye,
    kScroll,
    kSlate,
    kItems
};
struct ItemSpec {
    const char* name;
    uint8_t kind;
    uint8_t equip;
    int32_t count;
    int16_t frame = 0;
};
constexpr ItemSpec kBag[kItems] = {
    {"RedCandy", ITEM_KIND_CONSUMABLE, 0, 1},
    {"Arrow", ITEM_KIND_ARROW, 0, 50},
    {"Sword", ITEM_KIND_EQUIPMENT, 8, 1},
    {"Ring", ITEM_KIND_EQUIPMENT, 10, 1},
    {"Dagger", ITEM_KIND_EQUIPMENT, 8, 1},
    {"Bolt", ITEM_KIND_STACK, 0, 30},
    {"Herb", 0, 0, 1},
    {"Dye", ITEM_KIND_ON_ITEM, 0, 1},
    {"Scroll", ITEM_KIND_POSITION, 0, 1},
    {"Slate", ITEM_KIND_TOOL, 0, 1, 151},
};

// Where a world drop lands: the ground, a player, the shop keeper, the warehouse keeper.
enum Target : int { kGround, kPlayer, kShop, kKeeper, kTargets };
struct Owner {
    int dx, dy;
    int16_t type;
    int32_t id;
    const char* name;
};
constexpr Owner kOwners[kTargets] = {{0, 0, 0, 0, ""},
                                     {2, 0, 1, 501, "Brynja"},
                                     {3, 1, 15, 502, "Keeper"},
                                     {1, 3, 20, 503, "Howard"}};

// The dialogs a bag item is dropped on.
enum Box : int {
    kSellList,
    kExchange,
    kWarehouse,
    kStall,
    kMarket,
    kStone,
    kUpgrade,
    kBowl,
    kSlates,
    kHuntBag,
    kEnchanting,
    kRecipes,  // the manufacture's recipe list: nothing is dropped on it, it shows the bag
    kBoxes
};
constexpr int kBoxIds[kBoxes] = {DLG_SELL_LIST,    DLG_EXCHANGE,     DLG_WAREHOUSE,
                                 DLG_OWN_MARKET,   DLG_MARKET_PLACE, DLG_STONE_CRAFT,
                                 DLG_ITEM_UPGRADE, DLG_MANUFACTURE,  DLG_SLATES,
                                 DLG_HUNT_BAG,     DLG_ENCHANTING,   DLG_MANUFACTURE};
constexpr const char* kBoxNames[kBoxes] = {"sell list",    "exchange",    "warehouse",  "stall",
                                           "market place", "stone craft", "upgrade",    "bowl",
                                           "slates",       "hunt bag",    "enchanting", "recipes"};

// One step of a walk.
enum class Act {
    kWorldDrop,      // a: slot, b: target
    kBoxDrop,        // a: slot, b: box
    kOpen,           // b: box
    kClose,          // b: box
    kEnter,          // a: the number typed (0, 20, 500)
    kCancelCount,    // the count or price entry closed
    kMenuFirst,      // the offer menu's first button (Give, Sell, Deposit)
    kMenuSecond,     // its second (Exchange, Repair)
    kMenuClose,      // the offer menu closed
    kConfirmYes,     // the sale offer's Yes
    kConfirmNo,      // and its No
    kUse,            // the candy key: a use that waits for the server
    kAnswer,         // the server answers the oldest waiting request
    kRefuse,         // the server refuses it (a sale) or drops it unanswered
    kArrival,        // a: a stack of which more arrives
    kLoseAndRefill,  // a: the server takes the slot's item; another arrives in its place
    kExchangeEnds,   // the partner cancels the exchange
    kTryNow,         // the bowl's "Try Now!" or the slates' "Casting", then six seconds
    kQuickUse,       // a: the item used from the quick bar
    kPickItem,       // a: the bag item an armed item is used on
    kMapClick,       // the map position an armed item is used on
    kDropYes,        // the drop confirmation's Yes
    kDropNo,         // and its No
    kLogout,         // the session ends (a logout or a lost connection) and the next begins
    kLateAdd,        // a: the server lists the item in the exchange, open or not
    kAnswerAgain,    // the last answer comes a second time
    kWornDrop,       // a: slot, worn first, then dragged from the character dialog onto box b
    kCtrlDrag,       // a: slot, put on the quick bar and dragged off it with Ctrl onto box b
    kEnchant,        // the enchanting upgrade asked for and confirmed
    kExchangeWith,   // a: slot (-1: the b-th busy one); the server starts an exchange with it or
                     // lists it in the open one
    kStallOpen,      // the stall's open button (b: which currency)
    kStallAnswer,    // the server opens the stall it was asked to open, or says again it is
    kStallRefuse,    // the server refuses the opening (its stall closed)
    kActs,
    // Steps only the bounded sequences take (the random walks draw from those above):
    kRightPress,   // b: the dialog closed by the right press on its box
    kCloseDialog,  // b: the dialog closed by the framework's close
    kDepositFull,  // the warehouse keeper refuses the oldest deposit
};
struct Step {
    Act act;
    int a = 0;
    int b = 0;
};

// The steps that are one click on a dialog's button, where the dialog draws it.
struct Button {
    Act act;
    int dialog;
    int dx, dy;
};
constexpr Button kButtons[] = {
    {Act::kMenuFirst, DLG_NPC_MENU, 50, 62},       {Act::kConfirmYes, DLG_SELL_CONFIRM, 50, 300},
    {Act::kConfirmNo, DLG_SELL_CONFIRM, 180, 300}, {Act::kDropYes, DLG_DROP_CONFIRM, 40, 60},
    {Act::kDropNo, DLG_DROP_CONFIRM, 180, 60},
};

std::string Describe(const Step& s) {
    static const char* const kActNames[] = {
        "drop on world",   "drop on box",   "open",         "close",      "enter",
        "cancel count",    "menu first",    "menu second",  "menu close", "confirm yes",
        "confirm no",      "use",           "answer",       "refuse",     "arrival",
        "lose and refill", "exchange ends", "try now",      "quick use",  "pick item",
        "map click",       "drop yes",      "drop no",      "logout",     "late add",
        "answer again",    "worn drop",     "ctrl drag",    "enchant",    "exchange with",
        "stall open",      "stall answer",  "stall refuse", "",           "right press",
        "close dialog",    "deposit full"};
    char text[96];
    const char* what = kActNames[static_cast<int>(s.act)];
    switch (s.act) {
        case Act::kWorldDrop:
            std::snprintf(text, sizeof text, "%s %s on %d", what, kBag[s.a].name, s.b);
            break;
        case Act::kBoxDrop:
        case Act::kWornDrop:
        case Act::kCtrlDrag:
            std::snprintf(text, sizeof text, "%s %s on %s", what, kBag[s.a].name, kBoxNames[s.b]);
            break;
        case Act::kOpen:
        case Act::kClose:
            std::snprintf(text, sizeof text, "%s %s", what, kBoxNames[s.b]);
            break;
        case Act::kRightPress:
        case Act::kCloseDialog:
            std::snprintf(text, sizeof text, "%s %d", what, s.b);
            break;
        case Act::kQuickUse:
        case Act::kPickItem:
        case Act::kLateAdd:
            std::snprintf(text, sizeof text, "%s %s", what, kBag[s.a].name);
            break;
        case Act::kExchangeWith:
            if (s.a < 0) {
                std::snprintf(text, sizeof text, "%s busy item %d", what, s.b);
            } else {
                std::snprintf(text, sizeof text, "%s %s", what, kBag[s.a].name);
            }
            break;
        case Act::kEnter:
        case Act::kArrival:
        case Act::kLoseAndRefill:
            std::snprintf(text, sizeof text, "%s %d", what, s.a);
            break;
        default:
            std::snprintf(text, sizeof text, "%s", what);
    }
    return text;
}

// A request of the client that names a bag item, until the server answers it.
struct Waiting {
    uint16_t command;
    int slot;
    int count;
    bool deposit = false;  // a give to the warehouse keeper
};

// The server's side of the stall and the exchange: what the client told it and what it
// answered. The requests still waiting (the walk's waiting list) are the rest of what it holds.
struct ServerStall {
    bool asked = false;     // an opening went out; its answer is still to come
    bool open = false;      // the server's stall sells its rows
    std::vector<int> rows;  // the bag slots the client listed with the opening
};
struct ServerExchange {
    bool open = false;
    std::vector<int> listed;  // the own offers the server listed
};

bool Contains(const std::vector<int>& list, int value) {
    for (const int v : list) {
        if (v == value) return true;
    }
    return false;
}

// A waiting request that keeps its item committed on the server's side until its answer: a
// sale, a repair, a drop, a give or deposit, a use, an offer to the exchange. A price query
// commits nothing yet.
bool Commits(uint16_t command) {
    switch (command) {
        case CMD_SELL_ITEM:
        case CMD_REPAIR_ITEM:
        case CMD_ITEM_DROP:
        case CMD_GIVE_ITEM:
        case CMD_USE_CANDY:
        case CMD_USE_ITEM:
        case CMD_EXCHANGE_ADD:
            return true;
        default:
            return false;
    }
}

class HeldItemsSequenceTest : public FrameFixture {
  protected:
    HeldItemsSequenceTest() {
        Reset();
        StartSession();
        game->rankFlagA = 1;
        game->hp = 100;
        AddRecipes();
        Frame(16);
        SentMessages();
    }

    // What each session of the walk starts with: the character's name, its party, and the
    // owners around it.
    void StartSession() {
        // A name no folder can take (it has a space), so that the quick bar keeps its slots in
        // memory: Shortcuts.txt, written on every Ctrl drag, is the quick bar tests' to check,
        // and writing it took most of the walks' time.
        std::snprintf(game->playerName, sizeof game->playerName, "%s", "Aldric Two");
        // The player leads a party of one, so that the hunt bag takes items.
        std::snprintf(game->partyMemberNames[0], sizeof game->partyMemberNames[0], "%s",
                      game->playerName);
        for (int t = kPlayer; t < kTargets; ++t) {
            const Owner& o = kOwners[t];
            OwnerLook look;
            look.type = o.type;
            char name[12] = {};
            std::snprintf(name, sizeof name, "%s", o.name);
            map().SetOwner(o.id, kPlayerX + o.dx, kPlayerY + o.dy, look, name, 80, 0, 0, 0, 0, 0);
        }
    }

    // Two recipes of the bag's items, so that the recipe list marks what the bag holds.
    void AddRecipes() {
        const struct {
            const char* name;
            const char* first;
            int32_t firstCount;
            const char* second;
            int32_t secondCount;
        } recipes[] = {{"Potion", "Herb", 1, "Arrow", 20}, {"Blade", "Sword", 1, "Bolt", 30}};
        for (size_t i = 0; i < std::size(recipes); ++i) {
            auto recipe = std::make_unique<CBuildItem>();
            std::snprintf(recipe->name, sizeof recipe->name, "%s", recipes[i].name);
            std::snprintf(recipe->ingredientNames[0], sizeof recipe->ingredientNames[0], "%s",
                          recipes[i].first);
            recipe->ingredientCounts[0] = recipes[i].firstCount;
            std::snprintf(recipe->ingredientNames[1], sizeof recipe->ingredientNames[1], "%s",
                          recipes[i].second);
            recipe->ingredientCounts[1] = recipes[i].secondCount;
            game->buildItems[i] = std::move(recipe);
        }
    }

    void Fill(int slot, const ItemSpec& spec) {
        auto item = std::make_unique<CItem>();
        std::snprintf(item->name, sizeof item->name, "%s", spec.name);
        item->kind = spec.kind;
        item->equipPosition = spec.equip;
        item->count = spec.count;
        item->spriteFrame = spec.frame;
        item->endurance = 100;
        item->maxEndurance = 100;
        game->bagItems[static_cast<size_t>(slot)] = std::move(item);
    }

    // A server message, with the dialog it finds open and leaves topmost noted (it may have
    // opened it again). In a walk played again for a fresh opening, the message of it is played
    // on the dialog closed, and the walk stops there.
    void Notify(const MessageBytes& m) {
        const int message = messages_++;
        if (fresh_ != nullptr && fresh_->played) return;
        bool wasOpen[kDialogCount];
        for (int id = 0; id < kDialogCount; ++id) wasOpen[id] = IsOpen(id);
        const bool target = fresh_ != nullptr && fresh_->message == message;
        if (target) {
            game->CloseDialogBox(fresh_->dialog);
            if (IsOpen(fresh_->dialog)) fresh_->dialog = 0;  // it refuses its close
        }
        DispatchNotification(*game, m.data(), m.size());
        if (target) {
            fresh_->played = true;
            if (fresh_->dialog != 0)
                fresh_->shown = fuzz_support::ShowDialog(*game, fresh_->dialog);
            return;
        }
        // An opening raises its dialog: only the topmost may have been opened (a raise of the
        // topmost shows nothing, and what an opening writes may lie outside what is drawn).
        const int top = game->TopmostDialog();
        if (top <= 0 || top >= kDialogCount || !wasOpen[top]) return;
        reopenings_.push_back({message, top, fuzz_support::ShowDialog(*game, top)});
    }

    // The item notice of the server (obtained), for a stack joining its namesake or an item
    // coming into the first free slot.
    void Obtain(const char* name, uint8_t kind, uint8_t equip, int32_t count) {
        MessageBytes m(MSG_NOTIFY, NOTIFY_ITEM_OBTAINED);
        m.U8(1).Text(name, 20).U32(static_cast<uint32_t>(count)).U8(kind).U8(equip).U8(0);
        m.U16(0).U8(0).U16(100).U16(10).U16(1).U16(0).U8(0).U16(0).U32(0).U8(0);
        Notify(m);
    }

    void OfferInExchange(int slot, int count, bool start) {
        const CItem* const item = game->bagItems[static_cast<size_t>(slot)].get();
        // The server lists the item in its exchange: the one it starts, or the one open.
        if (start) exchange_ = ServerExchange{true, {}};
        if (exchange_.open) exchange_.listed.push_back(slot);
        MessageBytes m(MSG_NOTIFY, start ? NOTIFY_EXCHANGE_START : NOTIFY_EXCHANGE_ITEM_ADDED);
        m.U16(static_cast<uint32_t>(slot + 1000)).U16(1).U16(0).U32(static_cast<uint32_t>(count));
        m.U8(0).U32(100).U32(100).U16(0).Text(item != nullptr ? item->name : "", 20);
        m.Text("Brynja", 10).U32(0).U8(0);
        Notify(m);
    }

    void StartExchange() {
        exchange_ = ServerExchange{true, {}};
        MessageBytes m(MSG_NOTIFY, NOTIFY_EXCHANGE_START);
        m.U16(3).U16(1).U16(0).U32(1).U8(0).U32(100).U32(100).U16(0).Text("Shield", 20);
        m.Text("Brynja", 10).U32(0).U8(0);
        Notify(m);
    }

    void Click(int id, int dx, int dy) {
        const DialogRow* const row = DialogRowOf(id);
        const CDialogBox& box = game->dialogs[static_cast<size_t>(id)];
        if (!IsOpen(id)) return;
        if (row != nullptr && row->click != nullptr) row->click(*game, box.x + dx, box.y + dy);
    }

    bool IsOpen(int id) const { return game->dialogOpen[id] != 0; }

    // The same bag for every walk: the dialogs closed, every item free, no answer awaited.
    // Each walk starts as a new character would: no dialog open and no sale or repair whose
    // answer is still to come from the last walk.
    void Reset() {
        for (int id = 1; id < kDialogCount; ++id) game->CloseDialogBox(id);
        ResetDialogsForNewCharacter(game->dialogs);
        RefillBag();
        refusedBefore_ = RefusedSends(*game);
        messages_ = 0;
    }

    // The bag of the walks, every item free, no answer awaited and nothing sent.
    void RefillBag() {
        EmptyBag(*game);
        for (int slot = 0; slot < kItems; ++slot) {
            Fill(slot, kBag[slot]);
            test_support::BringBagItemToFront(*game, slot);
        }
        waiting_.clear();
        answered_ = false;
        stall_ = ServerStall{};
        exchange_ = ServerExchange{};
        SentMessages();
    }
    bool Busy(int slot) const { return game->bagItemLocked[slot] != 0; }

    // The session ends with whatever was open or on its way, and the next enters the world
    // with the same bag.
    void Logout() {
        // The reset keeps the map and its owners. The character screen that the session passes
        // through closes the stall of the character that left, as the server does.
        game->ResetGameState();
        game->ForgetOwnStallOpen();
        test_support::EnterWorldAtWindow(*game, kPivotX, kPivotY, Now());
        StartSession();
        RefillBag();
    }

    // ---- The server's side ----

    // Where the server holds the slot's item committed, or empty when nowhere: on the open
    // stall, in the exchange (listed, or offered and waiting for its listing), in a request
    // waiting for its answer.
    std::string Committed(int slot) const {
        std::string where;
        if (stall_.open && Contains(stall_.rows, slot)) where += "stall ";
        if (exchange_.open && Contains(exchange_.listed, slot)) where += "exchange ";
        for (const Waiting& w : waiting_) {
            if (w.slot != slot || !Commits(w.command)) continue;
            char text[24];
            std::snprintf(text, sizeof text, "request %04X ", w.command);
            where += text;
        }
        return where;
    }

    // The slots a message of the client names as items it acts on (uses, drops, sells, gives,
    // offers), with whether it is the bowl's mix.
    static std::vector<int> NamedSlots(const Sent& m) {
        if (m.id == MSG_STALL_ITEM) return {static_cast<uint16_t>(m.I16(6))};
        if (m.id != MSG_COMMON_COMMAND) return {};
        switch (m.sub) {
            case CMD_GIVE_ITEM:
            case CMD_EXCHANGE_REQUEST:
                return {static_cast<uint8_t>(m.body[10])};
            case CMD_ITEM_DROP:
            case CMD_EXCHANGE_ADD:
            case CMD_USE_CANDY:
            case CMD_SELL_QUERY:
            case CMD_REPAIR_QUERY:
            case CMD_SELL_ITEM:
            case CMD_REPAIR_ITEM:
            case CMD_USE_ITEM:
            case CMD_HUNT_BAG_ADD:
                return {m.I32(11)};
            case CMD_MIX_POTION:
            case CMD_SLATES_COMBINE: {
                std::vector<int> slots;
                for (size_t at = 11; at < 17; ++at) {
                    const int slot = static_cast<int8_t>(m.body[at]);
                    if (slot != -1) slots.push_back(slot);
                }
                return slots;
            }
            default:
                return {};
        }
    }

    // The client's messages of the step, told to the server: the stall's opening, rows and
    // closing, and the exchange's cancel. An item the server holds committed before the step is
    // not used, dropped, sold, given or offered again, but for the bowl's stack of more than
    // one, which the bowl keeps free, so that it may mix units of a stack given meanwhile.
    std::string TellServer(const std::vector<Sent>& sent, const std::string (&before)[kItems]) {
        std::string fault;
        char text[160];
        for (const Sent& m : sent) {
            for (const int slot : NamedSlots(m)) {
                if (slot < 0 || slot >= kItems || before[slot].empty()) continue;
                const CItem* const item = game->bagItems[static_cast<size_t>(slot)].get();
                const bool bowlStack = m.sub == CMD_MIX_POTION && item != nullptr &&
                                       item->kind == ITEM_KIND_STACK && item->count > 1;
                if (bowlStack) continue;
                std::snprintf(text, sizeof text,
                              "message %04X:%04X names slot %d, committed (%s); ", m.id & 0xFFFF,
                              m.sub, slot, before[slot].c_str());
                fault += text;
            }
            if (m.id == MSG_STALL_STATE) {
                if (m.I16(6) == STALL_CLOSED) {
                    stall_ = ServerStall{};
                } else {
                    stall_ = ServerStall{true, false, {}};
                }
            } else if (m.id == MSG_STALL_ITEM) {
                if (stall_.asked) stall_.rows.push_back(static_cast<uint16_t>(m.I16(6)));
            } else if (m.id == MSG_COMMON_COMMAND && m.sub == CMD_EXCHANGE_CANCEL) {
                exchange_ = ServerExchange{};
            }
        }
        return fault;
    }

    // The client's view against the server's: every item the server holds committed is busy
    // and shown where it is committed (the stall's rows, the exchange's offers), and every row
    // the player sees of the stall and the exchange is one the server has.
    std::string CheckServer() {
        std::string fault;
        char text[128];
        BagItemNamers namers;
        ListBagItemNamers(*game, namers);
        const auto shows = [&](int dialog, int slot) {
            for (int i = 0; i < namers.count; ++i) {
                if (namers.at[i].dialog == dialog && namers.at[i].slot == slot) return true;
            }
            return false;
        };
        for (int slot = 0; slot < kItems; ++slot) {
            if (game->bagItems[static_cast<size_t>(slot)] == nullptr) continue;
            const std::string where = Committed(slot);
            if (!where.empty() && !Busy(slot)) {
                std::snprintf(text, sizeof text, "slot %d committed (%s) but free; ", slot,
                              where.c_str());
                fault += text;
            }
            if (stall_.open && Contains(stall_.rows, slot) && !shows(DLG_OWN_MARKET, slot)) {
                std::snprintf(text, sizeof text, "slot %d on the server's stall, no row shown; ",
                              slot);
                fault += text;
            }
            bool offered = exchange_.open && Contains(exchange_.listed, slot);
            for (const Waiting& w : waiting_) {
                offered = offered || (w.command == CMD_EXCHANGE_ADD && w.slot == slot);
            }
            if (offered && !shows(DLG_EXCHANGE, slot)) {
                std::snprintf(text, sizeof text, "slot %d offered in the exchange, not named; ",
                              slot);
                fault += text;
            }
            if (shows(DLG_OWN_MARKET, slot) && game->marketOpen != 0 &&
                !(stall_.open && Contains(stall_.rows, slot))) {
                std::snprintf(text, sizeof text, "slot %d shown on a stall the server lacks; ",
                              slot);
                fault += text;
            }
            if (shows(DLG_EXCHANGE, slot) && !offered) {
                std::snprintf(text, sizeof text,
                              "slot %d shown in an exchange offer the server "
                              "lacks; ",
                              slot);
                fault += text;
            }
        }
        if (game->marketOpen != 0 && !stall_.open)
            fault += "the stall shown open, closed on the server; ";
        if (stall_.open && !IsOpen(DLG_OWN_MARKET))
            fault += "the server's stall open, its dialog closed; ";
        if (IsOpen(DLG_EXCHANGE) != exchange_.open) {
            fault += exchange_.open ? "the server's exchange open, its dialog closed; "
                                    : "an exchange shown that the server ended; ";
        }
        return fault;
    }

    // The bowl's or the slates' start, then the seconds they shake before they send.
    void TryNow() {
        if (IsOpen(DLG_MANUFACTURE)) Click(DLG_MANUFACTURE, 70, 190);
        if (IsOpen(DLG_SLATES)) Click(DLG_SLATES, 125, 155);
        // Only the two dialogs' draws count the seconds: the world need not be drawn.
        for (int i = 0; i < 6; ++i) {
            Advance(1100);
            game->drawTime = Now();
            for (const int id : {DLG_MANUFACTURE, DLG_SLATES}) {
                const DialogRow* const row = DialogRowOf(id);
                if (IsOpen(id) && row != nullptr && row->draw != nullptr)
                    row->draw(*game, 0, 0, 0, 0);
            }
        }
    }

    // ---- The steps ----

    void Run(const Step& s) {
        for (const Button& button : kButtons) {
            if (button.act != s.act) continue;
            Click(button.dialog, button.dx, button.dy);
            return;
        }
        switch (s.act) {
            case Act::kWorldDrop: {
                const Owner& o = kOwners[s.b];
                game->focusX = static_cast<int16_t>(s.b == kGround ? 0 : kPlayerX + o.dx);
                game->focusY = static_cast<int16_t>(s.b == kGround ? 0 : kPlayerY + o.dy);
                game->DropItemOnWorld(s.a, 300, 300);
                break;
            }
            case Act::kBoxDrop:
                game->dragKind = kDragItem;
                game->dragSource = static_cast<int16_t>(s.a);
                DropDragged(s.b);
                break;
            case Act::kWornDrop:
                WornDrop(s.a, s.b);
                break;
            case Act::kCtrlDrag:
                CtrlDrag(s.a, s.b);
                break;
            case Act::kEnchant:
                // The first upgrade of the list, then the confirmation's Yes.
                game->enchantDropdownChoice = 0;
                Click(DLG_ENCHANTING, 100, 365);
                Click(DLG_ENCHANTING, 100, 365);
                break;
            case Act::kOpen:
                OpenBox(s.b);
                break;
            case Act::kClose:
                // The exchange closes as the player closes it: its cancel button tells the
                // server.
                if (s.b == kExchange) {
                    Click(DLG_EXCHANGE, 230, 375);
                } else {
                    game->CloseDialogBox(kBoxIds[s.b]);
                }
                break;
            case Act::kEnter:
                if (!IsOpen(DLG_QUANTITY)) break;
                std::snprintf(game->quantityText, sizeof game->quantityText, "%d", s.a);
                game->enterPressed = 1;
                Frame(16);
                break;
            case Act::kCancelCount:
                game->CloseDialogBox(DLG_QUANTITY);
                break;
            case Act::kMenuSecond:
                Click(DLG_NPC_MENU, game->dialogs[DLG_NPC_MENU].mode == 1 ? 170 : 140, 62);
                break;
            case Act::kMenuClose:
                game->CloseDialogBox(DLG_NPC_MENU);
                break;
            case Act::kUse:
                RunHotKey(*game, platform::vk::kInsert, false);
                break;
            case Act::kAnswer:
            case Act::kRefuse:
                Answer(s.act == Act::kAnswer);
                break;
            case Act::kArrival:
                // More of a stack ends the requests that wait on it (a use, a give, a drop); the
                // dialogs that hold it keep it.
                Obtain(kBag[s.a].name, kBag[s.a].kind, 0, 10);
                for (auto it = waiting_.begin(); it != waiting_.end();) {
                    const bool ends =
                        it->slot == s.a &&
                        (it->command == CMD_USE_CANDY || it->command == CMD_USE_ITEM ||
                         it->command == CMD_GIVE_ITEM || it->command == CMD_ITEM_DROP);
                    it = ends ? waiting_.erase(it) : it + 1;
                }
                break;
            case Act::kLoseAndRefill:
                LoseAndRefill(s.a);
                break;
            case Act::kExchangeEnds:
                exchange_ = ServerExchange{};
                Notify(MessageBytes(MSG_NOTIFY, NOTIFY_EXCHANGE_CANCELLED));
                break;
            case Act::kExchangeWith:
                ExchangeWith(s.a, s.b);
                break;
            case Act::kStallOpen:
                Click(DLG_OWN_MARKET, s.b % 2 == 0 ? 30 : 105, 345);
                break;
            case Act::kStallAnswer:
                // A server answers an opening it was asked for, and may say so twice; it never
                // opens a stall no one asked for.
                if (stall_.asked || stall_.open) {
                    stall_.asked = false;
                    stall_.open = true;
                    StallState(1);
                }
                break;
            case Act::kStallRefuse:
                if (stall_.asked) {
                    stall_ = ServerStall{};
                    StallState(0);
                }
                break;
            case Act::kTryNow:
                TryNow();
                break;
            case Act::kQuickUse:
                UseBagItemFromQuickBar(*game, s.a);
                break;
            case Act::kPickItem:
                if (game->targeting != 0 && game->pendingTarget < kBagSlots) {
                    game->UseSelectionAt(0, 0, s.a);
                }
                break;
            case Act::kMapClick:
                if (game->targeting != 0 && game->pendingTarget < kBagSlots) {
                    game->UseSelectionAt(kPlayerX + 1, kPlayerY, -1);
                }
                break;
            case Act::kLogout:
                Logout();
                break;
            case Act::kLateAdd:
                // A notice that may come after the exchange closed: the server's exchange has
                // no item listed then.
                if (game->bagItems[static_cast<size_t>(s.a)] != nullptr) {
                    OfferInExchange(s.a, 1, false);
                }
                break;
            case Act::kAnswerAgain:
                if (!answered_) break;
                // The answer names only its item: coming while the same request waits again on
                // the same item, the client takes it for that request's answer, as it must (the
                // answers pair with their requests by order), and the walk counts it so. A sale's
                // and a repair's price queries keep one record (the request table's).
                for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
                    const bool query =
                        [](uint16_t c) {
                            return c == CMD_SELL_QUERY || c == CMD_REPAIR_QUERY;
                        }(it->command) &&
                        (lastAnswer_.command == CMD_SELL_QUERY ||
                         lastAnswer_.command == CMD_REPAIR_QUERY);
                    if ((it->command != lastAnswer_.command && !query) ||
                        it->slot != lastAnswer_.slot) {
                        continue;
                    }
                    waiting_.erase(it);
                    break;
                }
                Reply(lastAnswer_, lastAccept_);
                break;
            case Act::kRightPress:
                if (IsOpen(s.b)) {
                    const CDialogBox& box = game->dialogs[static_cast<size_t>(s.b)];
                    game->drawTime += 1000;
                    DispatchDialogPress(*game, box.x + 2, box.y + 2, 2);
                }
                break;
            case Act::kCloseDialog:
                game->CloseDialogBox(s.b);
                break;
            case Act::kDepositFull:
                // The keeper refuses the oldest deposit still waiting: its item stays.
                for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
                    if (!it->deposit) continue;
                    waiting_.erase(it);
                    Notify(MessageBytes(MSG_NOTIFY, NOTIFY_DEPOSIT_FULL));
                    break;
                }
                break;
            default:  // the buttons, clicked above
                break;
        }
    }

    void StallState(int state) {
        MessageBytes m(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE);
        m.U8(static_cast<uint32_t>(state));
        Notify(m);
    }

    // The server starts an exchange whose first own offer is the slot's item (the partner
    // accepted an exchange asked for with it), or lists it in the exchange already open. Slot
    // -1 picks the b-th busy item: what a stall, a list or a request holds.
    void ExchangeWith(int slot, int b) {
        if (slot < 0) {
            std::vector<int> busy;
            for (int i = 0; i < kItems; ++i) {
                if (Busy(i)) busy.push_back(i);
            }
            slot = busy.empty() ? kRing : busy[static_cast<size_t>(b) % busy.size()];
        }
        if (game->bagItems[static_cast<size_t>(slot)] == nullptr) return;
        OfferInExchange(slot, 1, !IsOpen(DLG_EXCHANGE));
    }

    // The item being dragged let go over box b, when it is open.
    void DropDragged(int b) {
        const int id = kBoxIds[b];
        const DialogRow* const row = DialogRowOf(id);
        if (IsOpen(id) && game->dragKind == kDragItem && row != nullptr && row->drop != nullptr) {
            const CDialogBox& box = game->dialogs[static_cast<size_t>(id)];
            row->drop(*game, box.x + 40, box.y + 60);
        }
        game->dragKind = kDragNothing;
    }

    // A worn item: the character dialog takes it on (as a drop on it does), and its press picks
    // it up again by its bag index.
    void WornDrop(int slot, int b) {
        const CItem* const item = game->bagItems[static_cast<size_t>(slot)].get();
        if (item == nullptr || item->equipPosition == 0) return;
        const DialogRow* const character = DialogRowOf(DLG_CHARACTER);
        game->OpenDialogBox(DLG_CHARACTER, 0, 0, 0, nullptr);
        if (game->bagItemEquipped[slot] == 0 && character != nullptr && character->drop) {
            game->dragKind = kDragItem;
            game->dragSource = static_cast<int16_t>(slot);
            character->drop(*game, 0, 0);
            game->dragKind = kDragNothing;
        }
        if (game->bagItemEquipped[slot] == 0) return;
        game->dragKind = kDragItem;
        game->dragSource = static_cast<int16_t>(game->equippedItems[item->equipPosition]);
        DropDragged(b);
    }

    // The item on the first slot of the quick bar, picked off it with Ctrl held.
    void CtrlDrag(int slot, int b) {
        game->quickBarSize = 3;
        game->OpenDialogBox(DLG_QUICK_BAR, 0, 0, 0, nullptr);
        game->quickBarSlots[0] = static_cast<int16_t>(slot);
        const CDialogBox& bar = game->dialogs[DLG_QUICK_BAR];
        const DialogRow* const row = DialogRowOf(DLG_QUICK_BAR);
        game->ctrlDown = 1;
        if (row != nullptr && row->press != nullptr) row->press(*game, bar.x + 20, bar.y + 20);
        game->ctrlDown = 0;
        DropDragged(b);
    }

    void OpenBox(int b) {
        const int id = kBoxIds[b];
        if (IsOpen(id)) return;
        switch (b) {
            case kExchange:
                StartExchange();
                break;
            case kMarket:
                game->OpenDialogBox(id, 0, 0, 0, nullptr);
                game->dialogs[DLG_MARKET_PLACE].mode = 1;  // the posting page
                break;
            case kUpgrade:
                game->OpenDialogBox(id, 6, 0, 0, nullptr);  // the normal upgrade page
                break;
            case kWarehouse: {
                // Opened from the keeper's menu: the click on him recorded whom it gives to.
                const Owner& keeper = kOwners[kKeeper];
                SetItemHandoverTarget(*game, keeper.type, keeper.id, kPlayerX + keeper.dx,
                                      kPlayerY + keeper.dy);
                game->OpenDialogBox(id, 0, 0, 0, nullptr);
                break;
            }
            case kRecipes:
                game->OpenDialogBox(id, 3, 0, 0, nullptr);  // the recipe list
                break;
            case kBowl:
            case kSlates:
            case kEnchanting:
                game->OpenDialogBox(id, 1, 0, 0, nullptr);  // alchemy; the slates; upgrading
                break;
            default:
                game->OpenDialogBox(id, 0, 0, 0, nullptr);
        }
    }

    // The server takes the item (it was dropped) and another item arrives in its slot.
    void LoseAndRefill(int slot) {
        if (game->bagItems[static_cast<size_t>(slot)] == nullptr) return;
        MessageBytes lost(MSG_NOTIFY, NOTIFY_ITEM_DROPPED);
        lost.U16(static_cast<uint32_t>(slot)).U32(1);
        Notify(lost);
        Forget(slot);
        // The item the server took is on no stall and in no exchange of its any more.
        std::erase(stall_.rows, slot);
        std::erase(exchange_.listed, slot);
        Obtain(kBag[slot].name, kBag[slot].kind, kBag[slot].equip, kBag[slot].count);
    }

    // The requests gone out name no item of a slot that emptied.
    void Forget(int slot) {
        for (auto it = waiting_.begin(); it != waiting_.end();) {
            it = it->slot == slot ? waiting_.erase(it) : it + 1;
        }
    }

    // The server's answer to the oldest waiting request: accepted, or refused (a sale query or
    // an exchange request refused, anything else left unanswered: it waits on, behind the
    // others).
    void Answer(bool accept) {
        if (waiting_.empty()) return;
        const Waiting w = waiting_.front();
        waiting_.pop_front();
        if (game->bagItems[static_cast<size_t>(w.slot)] == nullptr) return;
        const bool unanswered = !accept && w.command != CMD_SELL_QUERY &&
                                w.command != CMD_REPAIR_QUERY &&
                                w.command != CMD_EXCHANGE_REQUEST && w.command != CMD_SELL_ITEM &&
                                w.command != CMD_REPAIR_ITEM;
        if (unanswered) {
            waiting_.push_back(w);
            return;
        }
        lastAnswer_ = w;
        lastAccept_ = accept;
        answered_ = true;
        Reply(w, accept);
    }

    // The server's notices that answer the request.
    void Reply(const Waiting& w, bool accept) {
        const CItem* const item = game->bagItems[static_cast<size_t>(w.slot)].get();
        if (item == nullptr) return;
        switch (w.command) {
            case CMD_USE_CANDY:
            case CMD_USE_ITEM:
            case CMD_ITEM_DROP:
            case CMD_GIVE_ITEM: {
                // The server keeps the rest of a stack and frees it; a whole item goes.
                if (w.count < item->count) {
                    MessageBytes m(MSG_NOTIFY, NOTIFY_ITEM_COUNT);
                    m.U16(static_cast<uint32_t>(w.slot))
                        .U32(static_cast<uint32_t>(item->count - w.count))
                        .U8(1);
                    Notify(m);
                } else {
                    LoseAndRefill(w.slot);
                }
                return;
            }
            case CMD_EXCHANGE_ADD:
                if (IsOpen(DLG_EXCHANGE)) OfferInExchange(w.slot, w.count, false);
                return;
            case CMD_EXCHANGE_REQUEST:
                if (accept && !IsOpen(DLG_EXCHANGE)) OfferInExchange(w.slot, w.count, true);
                return;
            case CMD_SELL_QUERY: {
                MessageBytes m(MSG_NOTIFY, accept ? NOTIFY_SELL_OFFER : NOTIFY_SELL_REFUSED);
                if (accept) {
                    m.U32(static_cast<uint32_t>(w.slot))
                        .U32(100)
                        .U32(50)
                        .U32(static_cast<uint32_t>(w.count));
                } else {
                    m.U16(static_cast<uint32_t>(w.slot)).U16(1);
                }
                Notify(m);
                return;
            }
            case CMD_REPAIR_QUERY: {
                MessageBytes m(MSG_NOTIFY, accept ? NOTIFY_REPAIR_OFFER : NOTIFY_REPAIR_REFUSED);
                if (accept) {
                    m.U32(static_cast<uint32_t>(w.slot)).U32(50).U32(20);
                } else {
                    m.U16(static_cast<uint32_t>(w.slot)).U16(1);
                }
                Notify(m);
                return;
            }
            case CMD_REPAIR_ITEM: {
                MessageBytes m(MSG_NOTIFY, NOTIFY_ITEM_REPAIRED);
                m.U32(static_cast<uint32_t>(w.slot)).U16(100);
                Notify(m);
                return;
            }
            case CMD_SELL_ITEM:
                if (accept) LoseAndRefill(w.slot);
                Notify(MessageBytes(MSG_NOTIFY, NOTIFY_SELL_CONFIRM_CLOSE));
                return;
            default:
                return;
        }
    }

    // ---- The rule ----

    int Holder(int slot) const { return BagItemHolder(*game, slot); }

    // The item requests of the step: each names an item its sender held before or after it (a
    // free one for the uses that hold none); those that leave it busy wait for the answer.
    std::string TakeRequests(const int (&before)[kBagSlots], const std::vector<Sent>& sent) {
        std::string fault;
        char text[112];
        for (const Sent& m : sent) {
            if (m.id != MSG_COMMON_COMMAND) continue;
            std::vector<int> slots;
            int count = 1;
            // The holders that may send it: before the step, or after it.
            std::vector<int> sentBefore;
            std::vector<int> heldAfter;
            bool free = false;
            switch (m.sub) {
                case CMD_GIVE_ITEM:
                    slots = {static_cast<uint8_t>(m.body[10])};
                    count = m.I32(11);
                    // A give or deposit keeps its item until the answer, from whichever
                    // dialog sent it.
                    heldAfter = {kHeldByRequest};
                    break;
                case CMD_EXCHANGE_REQUEST:
                    slots = {static_cast<uint8_t>(m.body[10])};
                    count = m.I32(11);
                    sentBefore = {DLG_NPC_MENU};
                    break;
                case CMD_ITEM_DROP:
                    slots = {m.I32(11)};
                    count = m.I32(15);
                    heldAfter = {kHeldByRequest};
                    break;
                case CMD_EXCHANGE_ADD:
                    slots = {m.I32(11)};
                    count = m.I32(15);
                    heldAfter = {DLG_EXCHANGE};
                    break;
                case CMD_USE_CANDY:
                    slots = {m.I32(11)};
                    heldAfter = {kHeldByRequest};
                    break;
                case CMD_SELL_QUERY:
                case CMD_REPAIR_QUERY:
                    slots = {m.I32(11)};
                    count = m.sub == CMD_SELL_QUERY ? m.I32(19) : 1;
                    heldAfter = {kHeldByPriceQuery};
                    break;
                case CMD_SELL_ITEM:
                case CMD_REPAIR_ITEM:
                    slots = {m.I32(11)};
                    sentBefore = {DLG_SELL_CONFIRM};
                    heldAfter = {DLG_SELL_CONFIRM};
                    break;
                case CMD_MIX_POTION:
                case CMD_SLATES_COMBINE:
                    for (size_t at = 11; at < 17; ++at) {
                        const int slot = static_cast<int8_t>(m.body[at]);
                        if (slot != -1) slots.push_back(slot);
                    }
                    sentBefore = {m.sub == CMD_MIX_POTION ? DLG_MANUFACTURE : DLG_SLATES};
                    break;
                case CMD_USE_ITEM:
                case CMD_HUNT_BAG_ADD:
                    // A use holds its item from free (a consumable, until the answer) or not.
                    slots = {m.I32(11)};
                    free = true;
                    break;
                default:
                    continue;
            }
            for (const int slot : slots) {
                if (slot < 0 || slot >= kBagSlots) {
                    std::snprintf(text, sizeof text, "request %04X names no bag slot (%d); ", m.sub,
                                  slot);
                    fault += text;
                    continue;
                }
                const auto in = [](const std::vector<int>& list, int holder) {
                    for (const int h : list) {
                        if (h == holder) return true;
                    }
                    return false;
                };
                // The bowl keeps a stack of more than one free.
                const bool keptFree = before[slot] == kHeldByNobody &&
                                      NamerKeepsItemFree(*game, DLG_MANUFACTURE, slot) &&
                                      m.sub == CMD_MIX_POTION;
                const bool sound =
                    free ? before[slot] == kHeldByNobody
                         : keptFree || in(sentBefore, before[slot]) || in(heldAfter, Holder(slot));
                if (!sound) {
                    std::snprintf(text, sizeof text,
                                  "request %04X names slot %d, held by %d before, %d after; ",
                                  m.sub, slot, before[slot], Holder(slot));
                    fault += text;
                }
                if (m.sub == CMD_EXCHANGE_ADD && !IsOpen(DLG_EXCHANGE)) {
                    std::snprintf(text, sizeof text, "exchange offer of slot %d with no exchange; ",
                                  slot);
                    fault += text;
                }
                if (Busy(slot) || m.sub == CMD_SELL_QUERY || m.sub == CMD_REPAIR_QUERY ||
                    m.sub == CMD_EXCHANGE_REQUEST || m.sub == CMD_SELL_ITEM ||
                    m.sub == CMD_REPAIR_ITEM) {
                    if (m.sub != CMD_HUNT_BAG_ADD && m.sub != CMD_MIX_POTION &&
                        m.sub != CMD_SLATES_COMBINE) {
                        // A give to anyone but the player beside is a deposit with the keeper.
                        const Owner& player = kOwners[kPlayer];
                        const bool deposit =
                            m.sub == CMD_GIVE_ITEM && (m.I32(15) != kPlayerX + player.dx ||
                                                       m.I32(19) != kPlayerY + player.dy);
                        waiting_.push_back({m.sub, slot, count, deposit});
                    }
                }
            }
        }
        return fault;
    }

    // Who keeps the item of a waiting request until its answer: the request itself, or the
    // dialog that sent it (an exchange offer, a sale or repair under way).
    static int KeptBy(uint16_t command) {
        switch (command) {
            case CMD_USE_CANDY:
            case CMD_USE_ITEM:
            case CMD_ITEM_DROP:
            case CMD_GIVE_ITEM:
                return kHeldByRequest;
            case CMD_SELL_QUERY:
            case CMD_REPAIR_QUERY:
                return kHeldByPriceQuery;
            case CMD_EXCHANGE_ADD:
                return DLG_EXCHANGE;
            case CMD_SELL_ITEM:
            case CMD_REPAIR_ITEM:
                return DLG_SELL_CONFIRM;
            default:
                return kHeldByNobody;
        }
    }

    // The rule after a step; empty when it holds.
    std::string Check(const int (&before)[kBagSlots], const std::string (&committed)[kItems]) {
        const std::vector<Sent> sent = SentMessages();
        std::string fault = TakeRequests(before, sent);
        fault += TellServer(sent, committed);
        // Offers to an exchange that ended wait for nothing.
        if (!IsOpen(DLG_EXCHANGE) || !exchange_.open) {
            for (auto it = waiting_.begin(); it != waiting_.end();) {
                it = it->command == CMD_EXCHANGE_ADD ? waiting_.erase(it) : it + 1;
            }
        }
        BagItemNamers namers;
        ListBagItemNamers(*game, namers);
        char text[112];
        // A sender refused a message that named something invalid (a slot without its item).
        if (RefusedSends(*game) != refusedBefore_) {
            std::snprintf(text, sizeof text, "%u sends refused; ",
                          RefusedSends(*game) - refusedBefore_);
            fault += text;
        }
        for (int i = 0; i < namers.count; ++i) {
            const BagItemNamer& n = namers.at[i];
            if (NamerKeepsItemFree(*game, n.dialog, n.slot)) continue;
            if (NamerWaitsForItem(*game, n.dialog, n.slot)) continue;
            if (Holder(n.slot) != n.dialog) {
                std::snprintf(text, sizeof text, "slot %d named by dialog %d but held by %d; ",
                              n.slot, n.dialog, Holder(n.slot));
                fault += text;
            }
        }
        for (int slot = 0; slot < kBagSlots; ++slot) {
            const int holder = Holder(slot);
            bool named = false;    // by its holder
            bool offered = false;  // by the sale or repair confirmation
            for (int i = 0; i < namers.count; ++i) {
                if (namers.at[i].slot != slot) continue;
                named = named || namers.at[i].dialog == holder;
                offered = offered || namers.at[i].dialog == DLG_SELL_CONFIRM;
            }
            bool waits = false;  // a waiting request that its holder sent
            bool holds = false;  // a request that keeps its item until answered
            for (const Waiting& w : waiting_) {
                if (w.slot != slot) continue;
                // A sale or repair whose confirmation closed before the answer keeps its item
                // as a request of its own, also while the confirmation shows the next offer.
                const bool handedOn =
                    (w.command == CMD_SELL_ITEM || w.command == CMD_REPAIR_ITEM) &&
                    holder == kHeldByRequest && !offered;
                waits = waits || KeptBy(w.command) == holder || handedOn;
                holds = holds || KeptBy(w.command) != kHeldByNobody;
            }
            // A dialog names what it holds, also while the server's answer is awaited; only a
            // request holds an item by waiting alone.
            const bool requestHold = holder == kHeldByRequest || holder == kHeldByPriceQuery;
            if (holder != kHeldByNobody && !named && (!requestHold || !waits)) {
                std::snprintf(text, sizeof text,
                              "slot %d held by %d, which neither names nor waits; ", slot, holder);
                fault += text;
            }
            if (holds && !Busy(slot)) {
                std::snprintf(text, sizeof text, "slot %d freed while a request waits; ", slot);
                fault += text;
            }
        }
        const int target = QuantityTargetDialog(*game);
        if (target != 0 && !IsOpen(target)) {
            std::snprintf(text, sizeof text, "a count open for dialog %d, closed; ", target);
            fault += text;
        }
        // An open dialog shows what an opening now would show of the bag.
        if (const char* const stale = fuzz_support::StaleDialogList(*game)) {
            fault += std::string(stale) + " is stale; ";
        }
        return fault + CheckServer();
    }

    // Runs the steps, checking after each; the first fault with the steps that led to it.
    std::string Walk(const std::vector<Step>& steps) {
        std::string trail;
        for (size_t ran = 1; ran <= steps.size(); ++ran) {
            const Step& s = steps[ran - 1];
            int before[kBagSlots];
            for (int slot = 0; slot < kBagSlots; ++slot) before[slot] = Holder(slot);
            std::string committed[kItems];
            for (int slot = 0; slot < kItems; ++slot) committed[slot] = Committed(slot);
            Run(s);
            trail += Describe(s) + "; ";
            const std::string fault = Check(before, committed);
            if (fresh_ == nullptr && std::getenv("KV_HELD_TRACE") != nullptr) {
                std::string busy;
                for (int slot = 0; slot < kItems; ++slot) busy += Busy(slot) ? '1' : '0';
                std::string waits;
                for (const Waiting& w : waiting_) {
                    char one[24];
                    std::snprintf(one, sizeof one, " %04X@%d", w.command, w.slot);
                    waits += one;
                }
                std::fprintf(stderr, "%-40s busy %s waiting%s\n", Describe(s).c_str(), busy.c_str(),
                             waits.c_str());
            }
            if (!fault.empty()) return fault + "after: " + trail;
            if (fresh_ == nullptr) {
                const std::string reopened = ReopenedAsFresh(steps, ran);
                if (!reopened.empty()) return reopened + "after: " + trail;
            }
        }
        return "";
    }

    // The dialogs the last step's messages may have opened again, each compared with what the
    // same message shows when it opens the dialog closed: the walk played again up to the
    // message in a game of its own, the dialog closed before it.
    std::string ReopenedAsFresh(const std::vector<Step>& steps, size_t ran);

    // A walk played again up to a message that found the dialog open, the dialog closed before
    // it: what the message shows of it then.
    struct FreshOpening {
        int message = 0;
        int dialog = 0;
        bool played = false;
        ShownDialog shown;
    };
    // A message that found the dialog open and changed or raised it, and what it then showed.
    struct Reopening {
        int message = 0;
        int dialog = 0;
        ShownDialog shown;
    };
    FreshOpening* fresh_ = nullptr;
    std::unique_ptr<HeldItemsSequenceTest> freshWalk_;  // made at the first reopening
    std::vector<Reopening> reopenings_;                 // of the step running
    int messages_ = 0;                                  // the server's messages of this walk

    std::deque<Waiting> waiting_;
    ServerStall stall_;
    ServerExchange exchange_;
    uint32_t refusedBefore_ = 0;  // the refusals counted before this walk
    Waiting lastAnswer_{};
    bool lastAccept_ = false;
    bool answered_ = false;
};

Step Drop(int slot, int target) {
    return {Act::kWorldDrop, slot, target};
}
Step On(int slot, int box) {
    return {Act::kBoxDrop, slot, box};
}
Step OpenBoxStep(int box) {
    return {Act::kOpen, 0, box};
}
Step CloseBoxStep(int box) {
    return {Act::kClose, 0, box};
}
Step Enter(int n) {
    return {Act::kEnter, n, 0};
}
Step Do(Act act, int a = 0) {
    return {act, a, 0};
}
Step StartExchangeWith(int slot) {
    return {Act::kExchangeWith, slot, 0};
}

TEST_F(HeldItemsSequenceTest, SequencesThatOnceBrokeTheRule) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"a closed offer menu frees its last offer again",
         {Drop(kCandy, kPlayer), Do(Act::kMenuClose), Do(Act::kUse), Drop(kRing, kPlayer)}},
        {"two exchange drops in one round trip",
         {OpenBoxStep(kExchange), On(kRing, kExchange), On(kDagger, kExchange), Do(Act::kAnswer),
          Do(Act::kAnswer)}},
        {"an exchange add never confirmed",
         {OpenBoxStep(kExchange), On(kRing, kExchange), CloseBoxStep(kExchange)}},
        {"an exchange names a single item and a counted stack until their listing",
         {OpenBoxStep(kExchange), On(kRing, kExchange), On(kArrows, kExchange), Enter(20),
          Do(Act::kAnswer), Do(Act::kAnswer)}},
        {"a second drop while a count is open",
         {OpenBoxStep(kStall), Drop(kArrows, kGround), On(kSword, kStall), Enter(20)}},
        {"a sell-list count redirected to the exchange",
         {OpenBoxStep(kSellList), OpenBoxStep(kExchange), On(kArrows, kSellList),
          On(kBolts, kExchange), Enter(20)}},
        {"a refused warehouse drop changes the deposit",
         {OpenBoxStep(kWarehouse), On(kArrows, kWarehouse), On(kDagger, kWarehouse), Enter(30)}},
        {"a count completed after the exchange ended",
         {OpenBoxStep(kExchange), On(kArrows, kExchange), Do(Act::kExchangeEnds), Enter(20)}},
        {"a count completed after the sell list closed",
         {OpenBoxStep(kSellList), On(kArrows, kSellList), CloseBoxStep(kSellList), Enter(20)}},
        {"the stone craft takes an item the sell list holds",
         {OpenBoxStep(kSellList), On(kSword, kSellList), OpenBoxStep(kStone), On(kSword, kStone),
          CloseBoxStep(kStone)}},
        {"the sale offer's No frees an item the sell list took",
         {Drop(kSword, kShop), Do(Act::kMenuFirst), Do(Act::kAnswer), OpenBoxStep(kSellList),
          On(kSword, kSellList), Do(Act::kConfirmNo)}},
        {"more of a listed stack arrives",
         {OpenBoxStep(kSellList), On(kArrows, kSellList), Enter(20), Do(Act::kArrival, kArrows)}},
        {"a refused sale query lets go of a use sent meanwhile",
         {Drop(kCandy, kShop), Do(Act::kMenuFirst), Do(Act::kUse), Do(Act::kRefuse)}},
        {"a price offer for an item another menu took",
         {Drop(kRing, kShop), Do(Act::kMenuFirst), Drop(kRing, kShop), Do(Act::kAnswer),
          Do(Act::kMenuClose)}},
        {"more of a stack does not end its sale query",
         {Drop(kArrows, kShop), Enter(20), Do(Act::kMenuFirst), Do(Act::kArrival, kArrows)}},
        {"a repair asked, offered and done",
         {Drop(kSword, kShop), Do(Act::kMenuSecond), Do(Act::kAnswer), Do(Act::kConfirmYes),
          Do(Act::kAnswer)}},
        {"the upgrade lets go of what took its item's slot",
         {OpenBoxStep(kUpgrade), On(kSword, kUpgrade), Do(Act::kLoseAndRefill, kSword),
          OpenBoxStep(kSellList), On(kSword, kSellList), CloseBoxStep(kUpgrade)}},
        {"the bowl mixes what took a lost ingredient's slot",
         {OpenBoxStep(kBowl), On(kHerb, kBowl), Do(Act::kLoseAndRefill, kHerb), Do(Act::kTryNow)}},
        {"the slates combine what took a lost slate's slot",
         {OpenBoxStep(kSlates), On(kSlate, kSlates), Do(Act::kLoseAndRefill, kSlate)}},
        {"an exchange starts with an item the sell list took",
         {Drop(kRing, kPlayer), Do(Act::kMenuSecond), OpenBoxStep(kSellList), On(kRing, kSellList),
          Do(Act::kAnswer)}},
        {"an exchange starts with an item the drop confirmation holds",
         {Drop(kRing, kPlayer), Do(Act::kMenuSecond), Drop(kRing, kGround), Do(Act::kAnswer),
          Do(Act::kDropYes)}},
        {"a price offer ignored while another sale runs",
         {Drop(kDagger, kShop), Do(Act::kMenuFirst), Drop(kRing, kShop), Do(Act::kMenuFirst),
          Do(Act::kAnswer), Do(Act::kConfirmYes), Do(Act::kAnswer), Do(Act::kAnswer)}},
        {"the quick bar uses a listed dye",
         {OpenBoxStep(kSellList), On(kDye, kSellList), Do(Act::kQuickUse, kDye),
          Do(Act::kPickItem, kSword)}},
        {"a scroll armed, then listed, then used on the map",
         {Do(Act::kQuickUse, kScroll), OpenBoxStep(kSellList), On(kScroll, kSellList),
          Do(Act::kMapClick)}},
        {"the hunt bag takes a listed item",
         {OpenBoxStep(kSellList), On(kSword, kSellList), OpenBoxStep(kHuntBag),
          On(kSword, kHuntBag)}},
        {"a market-place price left open at logout",
         {OpenBoxStep(kMarket), On(kRing, kMarket), Do(Act::kLogout), Drop(kArrows, kGround)}},
        {"an exchange notice after the exchange closed",
         {OpenBoxStep(kExchange), On(kRing, kExchange), CloseBoxStep(kExchange),
          Do(Act::kLateAdd, kRing)}},
        {"a count outlives its warehouse",
         {OpenBoxStep(kWarehouse), On(kArrows, kWarehouse), CloseBoxStep(kWarehouse), Enter(20)}},
        {"the offer menu's give waits for its answer",
         {Drop(kRing, kPlayer), Do(Act::kMenuFirst), Do(Act::kAnswer)}},
        {"the offer menu's deposit waits for its answer",
         {Drop(kRing, kKeeper), Do(Act::kMenuFirst), Do(Act::kAnswer)}},
        {"a sale under way when an exchange starts",
         {Drop(kSword, kShop), Do(Act::kMenuFirst), Do(Act::kAnswer), Do(Act::kConfirmYes),
          OpenBoxStep(kExchange), Do(Act::kRefuse)}},
        {"a repair under way when the slates open",
         {Drop(kSword, kShop), Do(Act::kMenuSecond), Do(Act::kAnswer), Do(Act::kConfirmYes),
          OpenBoxStep(kSlates), Do(Act::kAnswer)}},
        {"a sale refusal that comes again after the item went to the drop confirmation",
         {Drop(kRing, kShop), Do(Act::kMenuFirst), Do(Act::kRefuse), Drop(kRing, kGround),
          Do(Act::kAnswerAgain)}},
        {"a second sale closed early before the first is refused",
         {Drop(kSword, kShop), Do(Act::kMenuFirst), Drop(kDagger, kShop), Do(Act::kMenuFirst),
          Do(Act::kAnswer), Do(Act::kConfirmYes), OpenBoxStep(kExchange), Do(Act::kAnswer),
          Do(Act::kConfirmYes), OpenBoxStep(kSlates), Do(Act::kRefuse), Do(Act::kAnswer)}},
        {"a stack counted down while the recipe list shows it",
         {Drop(kBolts, kGround), Enter(20), OpenBoxStep(kRecipes), Do(Act::kAnswer)}},
        {"a second sale closed early before the first is sold",
         {Drop(kSword, kShop), Do(Act::kMenuFirst), Drop(kDagger, kShop), Do(Act::kMenuFirst),
          Do(Act::kAnswer), Do(Act::kConfirmYes), OpenBoxStep(kExchange), Do(Act::kAnswer),
          Do(Act::kConfirmYes), OpenBoxStep(kSlates), Do(Act::kAnswer), Do(Act::kRefuse)}},
    };
    for (const Row& row : rows) {
        Reset();
        EXPECT_EQ(Walk(row.steps), "") << row.name;
    }
}

// Sequences in which the client once disagreed with what the server was told: an item the
// server holds committed (on the open stall, in the exchange, in a waiting request) was free,
// not shown where it is committed, or shown where the server has no such row.
TEST_F(HeldItemsSequenceTest, SequencesThatOnceDisagreedWithTheServer) {
    struct Row {
        const char* name;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        {"an exchange starts with an item a price query holds, then the offer comes",
         {Drop(kRing, kShop), Do(Act::kMenuFirst), StartExchangeWith(kRing), Do(Act::kAnswer),
          Do(Act::kConfirmYes)}},
        {"an exchange starts with an item on the open stall",
         {OpenBoxStep(kStall), On(kRing, kStall), Enter(500), Do(Act::kStallOpen),
          Do(Act::kStallAnswer), StartExchangeWith(kRing), CloseBoxStep(kStall),
          Do(Act::kExchangeEnds)}},
        {"an exchange starts with an item a drop waits on, and ends before the answer",
         {Drop(kRing, kGround), Do(Act::kDropYes), StartExchangeWith(kRing), Do(Act::kExchangeEnds),
          Do(Act::kAnswer)}},
        {"a listed item stays listed when the sell list closes",
         {OpenBoxStep(kSellList), On(kRing, kSellList), CloseBoxStep(kSellList),
          Drop(kRing, kPlayer)}},
        {"the stall's opening answered after its dialog closed",
         {OpenBoxStep(kStall), On(kRing, kStall), Enter(500), Do(Act::kStallOpen),
          CloseBoxStep(kStall), Do(Act::kStallAnswer), Drop(kRing, kPlayer)}},
        {"the exchange lists an item whose repair runs, then ends before the repair's answer",
         {Drop(kRing, kShop), Do(Act::kMenuSecond), OpenBoxStep(kExchange), Do(Act::kAnswer),
          Do(Act::kConfirmYes), Do(Act::kLateAdd, kRing), Do(Act::kExchangeEnds),
          Do(Act::kAnswer)}},
        {"the exchange lists an item whose sale runs, the sale answered first",
         {Drop(kRing, kShop), Do(Act::kMenuFirst), OpenBoxStep(kExchange), Do(Act::kAnswer),
          Do(Act::kConfirmYes), Do(Act::kLateAdd, kRing), Do(Act::kRefuse),
          Do(Act::kExchangeEnds)}},
        {"the stall's open button pressed again while its opening waits",
         {OpenBoxStep(kStall), On(kRing, kStall), Enter(500), Do(Act::kStallOpen),
          StartExchangeWith(kRing), Do(Act::kStallOpen)}},
        {"the stall closed, reopened and answered twice",
         {OpenBoxStep(kStall), On(kSword, kStall), Enter(500), Do(Act::kStallOpen),
          Do(Act::kStallAnswer), CloseBoxStep(kStall), OpenBoxStep(kStall), On(kRing, kStall),
          Enter(20), Do(Act::kStallOpen), Do(Act::kStallAnswer), Do(Act::kStallAnswer),
          On(kDagger, kStall)}},
    };
    for (const Row& row : rows) {
        Reset();
        EXPECT_EQ(Walk(row.steps), "") << row.name;
    }
}

// A game of its own for the fresh openings, walked from the start of each walk as the tests' own
// game is.
class FreshWalk final : public HeldItemsSequenceTest {
    void TestBody() override {}
};

std::string HeldItemsSequenceTest::ReopenedAsFresh(const std::vector<Step>& steps, size_t ran) {
    std::vector<Reopening> reopenings;
    reopenings.swap(reopenings_);
    const std::vector<Step> prefix(steps.begin(), steps.begin() + static_cast<long>(ran));
    for (const Reopening& reopened : reopenings) {
        FreshOpening fresh;
        fresh.message = reopened.message;
        fresh.dialog = reopened.dialog;
        if (freshWalk_ == nullptr) freshWalk_ = std::make_unique<FreshWalk>();
        freshWalk_->Reset();
        freshWalk_->fresh_ = &fresh;
        freshWalk_->Walk(prefix);
        // A message that does not open the dialog closed is no opening.
        if (!fresh.played || !fresh.shown.open) continue;
        const std::string difference =
            fuzz_support::ReopenDifference(reopened.dialog, reopened.shown, fresh.shown);
        if (!difference.empty()) {
            return "dialog " + std::to_string(reopened.dialog) + " reopened by message " +
                   std::to_string(reopened.message) +
                   " shows what a fresh opening does not: " + difference;
        }
    }
    return "";
}

// Random walks over every step; each seed replays alone by its number.
TEST_F(HeldItemsSequenceTest, RandomWalksKeepTheRule) {
    constexpr int kSteps = 40;
    int failed = 0;
    // KV_HELD_SEED replays one seed alone (with KV_HELD_TRACE, step by step); KV_HELD_SEEDS
    // walks more seeds than the suite does.
    const char* const only = std::getenv("KV_HELD_SEED");
    const char* const more = std::getenv("KV_HELD_SEEDS");
    const int seeds = only != nullptr ? std::atoi(only) : more != nullptr ? std::atoi(more) : 3000;
    for (int seed = 1; seed <= seeds && failed < 20; ++seed) {
        if (only != nullptr && std::atoi(only) != seed) continue;
        Reset();
        std::mt19937 random(static_cast<uint32_t>(seed));
        const auto pick = [&](int n) {
            return static_cast<int>(random() % static_cast<uint32_t>(n));
        };
        std::vector<Step> steps;
        for (int i = 0; i < kSteps; ++i) {
            const Act act = static_cast<Act>(pick(static_cast<int>(Act::kActs)));
            Step s{act, 0, 0};
            switch (act) {
                case Act::kWorldDrop:
                    s = Drop(pick(kItems), pick(kTargets));
                    break;
                case Act::kBoxDrop:
                case Act::kWornDrop:
                case Act::kCtrlDrag:
                    s = {act, pick(kItems), pick(kBoxes)};
                    break;
                case Act::kOpen:
                case Act::kClose:
                    s.b = pick(kBoxes);
                    break;
                case Act::kEnter: {
                    constexpr int kTyped[] = {0, 20, 500};
                    s.a = kTyped[pick(3)];
                    break;
                }
                case Act::kArrival:
                    s.a = pick(2) == 0 ? kArrows : kBolts;
                    break;
                case Act::kLoseAndRefill:
                case Act::kQuickUse:
                case Act::kPickItem:
                case Act::kLateAdd:
                    s.a = pick(kItems);
                    break;
                case Act::kExchangeWith:
                    // Half the exchanges start with an item something holds already.
                    s.a = pick(2) == 0 ? -1 : pick(kItems);
                    s.b = pick(kItems);
                    break;
                case Act::kStallOpen:
                    s.b = pick(2);
                    break;
                default:
                    break;
            }
            steps.push_back(s);
        }
        const std::string fault = Walk(steps);
        if (!fault.empty()) {
            ++failed;
            ADD_FAILURE() << "seed " << seed << ": " << fault;
        }
    }
}

// Every short sequence of one scenario's steps and answers, from a fixed start: the
// interleavings a random walk rarely makes (a box closed while its answer is on its way and
// opened again, an answer late, twice or never) are each walked once.
class HeldItemScenarios : public HeldItemsSequenceTest {
  protected:
    // One letter of a scenario's alphabet: a player's act (as the steps that make it), a close,
    // or one answer of the server.
    struct Letter {
        const char* name;
        std::vector<Step> steps;
    };
    struct Scenario {
        std::vector<Step> start;
        std::vector<Letter> letters;
        int length;  // every sequence of this many letters (and so every shorter one) is walked
    };

    // Walks every sequence of the scenario's length; the walk checks after every step, so a
    // shorter sequence is checked as the start of the longer ones. The first faults found are
    // named with their letters. KV_HELD_LENGTH walks longer (or shorter) sequences;
    // KV_HELD_LETTERS ("0,6,1,7") walks one sequence alone (with KV_HELD_TRACE, step by step).
    void WalkEverySequence(const Scenario& scenario) {
        const char* const longer = std::getenv("KV_HELD_LENGTH");
        const char* const only = std::getenv("KV_HELD_LETTERS");
        const int length = longer != nullptr ? std::atoi(longer) : scenario.length;
        const size_t letters = scenario.letters.size();
        std::vector<size_t> at(static_cast<size_t>(length), 0);
        if (only != nullptr) {
            at.clear();
            for (const char* p = only; *p != '\0'; p += *p == ',' ? 1 : 0) {
                char* end = nullptr;
                at.push_back(std::strtoul(p, &end, 10) % letters);
                p = end;
            }
        }
        int failed = 0;
        for (bool more = true; more && failed < 5;) {
            std::vector<Step> steps = scenario.start;
            std::string named;
            for (const size_t letter : at) {
                const Letter& l = scenario.letters[letter];
                steps.insert(steps.end(), l.steps.begin(), l.steps.end());
                named += std::string(l.name) + "; ";
            }
            Reset();
            const std::string fault = Walk(steps);
            if (!fault.empty()) {
                ++failed;
                ADD_FAILURE() << named << "\n" << fault;
            }
            // The next sequence, as an odometer over the letters.
            more = false;
            if (only != nullptr) break;
            for (size_t i = at.size(); i-- > 0;) {
                if (++at[i] < letters) {
                    more = true;
                    break;
                }
                at[i] = 0;
            }
        }
    }

    static Step Press(int dialog) { return {Act::kRightPress, 0, dialog}; }
};

// The own stall, its ring listed and priced: opened, closed by its button's way or by a right
// press, shown again, another row listed, the opening answered in time, late, twice or never,
// refused, an exchange started with the listed ring, a logout.
TEST_F(HeldItemScenarios, TheStall) {
    WalkEverySequence({{OpenBoxStep(kStall), On(kRing, kStall), Enter(500)},
                       {{"open", {Do(Act::kStallOpen)}},
                        {"close", {CloseBoxStep(kStall)}},
                        {"right press", {Press(DLG_OWN_MARKET)}},
                        {"show again", {OpenBoxStep(kStall)}},
                        {"list the sword", {On(kSword, kStall), Enter(20)}},
                        {"answer", {Do(Act::kStallAnswer)}},
                        {"refuse", {Do(Act::kStallRefuse)}},
                        {"exchange the ring", {StartExchangeWith(kRing)}},
                        {"logout", {Do(Act::kLogout)}}},
                       4});
}

// A counted stack: dropped on the ground, listed on the sell list (opened for it) or left in its
// count; the list closed and shown again; the drop answered, answered twice, more of the stack
// arriving; a logout.
TEST_F(HeldItemScenarios, ACount) {
    WalkEverySequence(
        {{},
         {{"drop 20 arrows", {Drop(kArrows, kGround), Enter(20)}},
          {"list 20 arrows", {OpenBoxStep(kSellList), On(kArrows, kSellList), Enter(20)}},
          {"count arrows", {OpenBoxStep(kSellList), On(kArrows, kSellList)}},
          {"cancel the count", {Do(Act::kCancelCount)}},
          {"close", {CloseBoxStep(kSellList)}},
          {"show again", {OpenBoxStep(kSellList)}},
          {"answer", {Do(Act::kAnswer)}},
          {"answer again", {Do(Act::kAnswerAgain)}},
          {"more arrives", {Do(Act::kArrival, kArrows)}},
          {"logout", {Do(Act::kLogout)}}},
         4});
}

// Sales and repairs at the shop: the sword priced or its repair asked, the ring priced beside
// it; the offer's Yes, No, right press; the exchange opened over it; the answers accepted,
// refused, twice; a logout.
TEST_F(HeldItemScenarios, TheSaleAndRepair) {
    WalkEverySequence({{},
                       {{"price the sword", {Drop(kSword, kShop), Do(Act::kMenuFirst)}},
                        {"repair the sword", {Drop(kSword, kShop), Do(Act::kMenuSecond)}},
                        {"price the ring", {Drop(kRing, kShop), Do(Act::kMenuFirst)}},
                        {"yes", {Do(Act::kConfirmYes)}},
                        {"no", {Do(Act::kConfirmNo)}},
                        {"right press", {Press(DLG_SELL_CONFIRM)}},
                        {"exchange opens", {OpenBoxStep(kExchange)}},
                        {"answer", {Do(Act::kAnswer)}},
                        {"refuse", {Do(Act::kRefuse)}},
                        {"answer again", {Do(Act::kAnswerAgain)}},
                        {"logout", {Do(Act::kLogout)}}},
                       4});
}

// The sword's sale offered: Yes, No, a right press, the exchange or the slates opened over it
// while it runs (closing its box), another query beside it; the answers in time, refused, twice,
// never; a logout.
TEST_F(HeldItemScenarios, ARunningSale) {
    WalkEverySequence({{Drop(kSword, kShop), Do(Act::kMenuFirst), Do(Act::kAnswer)},
                       {{"yes", {Do(Act::kConfirmYes)}},
                        {"no", {Do(Act::kConfirmNo)}},
                        {"right press", {Press(DLG_SELL_CONFIRM)}},
                        {"exchange opens", {OpenBoxStep(kExchange)}},
                        {"slates open", {OpenBoxStep(kSlates)}},
                        {"price the ring", {Drop(kRing, kShop), Do(Act::kMenuFirst)}},
                        {"answer", {Do(Act::kAnswer)}},
                        {"refuse", {Do(Act::kRefuse)}},
                        {"answer again", {Do(Act::kAnswerAgain)}},
                        {"logout", {Do(Act::kLogout)}}},
                       4});
}

// The exchange: started by the partner or asked for with the ring; the ring and a counted stack
// offered; cancelled by the player or the partner, by a right press; the offers listed, twice,
// after the close; a logout.
TEST_F(HeldItemScenarios, TheExchange) {
    WalkEverySequence({{},
                       {{"partner starts", {OpenBoxStep(kExchange)}},
                        {"ask with the ring", {Drop(kRing, kPlayer), Do(Act::kMenuSecond)}},
                        {"offer the ring", {On(kRing, kExchange)}},
                        {"offer 20 arrows", {On(kArrows, kExchange), Enter(20)}},
                        {"cancel", {CloseBoxStep(kExchange)}},
                        {"right press", {Press(DLG_EXCHANGE)}},
                        {"partner cancels", {Do(Act::kExchangeEnds)}},
                        {"answer", {Do(Act::kAnswer)}},
                        {"answer again", {Do(Act::kAnswerAgain)}},
                        {"ring listed late", {Do(Act::kLateAdd, kRing)}},
                        {"logout", {Do(Act::kLogout)}}},
                       4});
}

// The warehouse open: the ring and a counted stack deposited on it, the ring given to the keeper
// through his menu; the warehouse closed, by a right press, shown again; the deposits answered,
// refused by a full keeper, answered twice; a logout.
TEST_F(HeldItemScenarios, TheWarehouse) {
    WalkEverySequence({{OpenBoxStep(kWarehouse)},
                       {{"deposit the ring", {On(kRing, kWarehouse)}},
                        {"deposit 20 arrows", {On(kArrows, kWarehouse), Enter(20)}},
                        {"give the keeper the ring", {Drop(kRing, kKeeper), Do(Act::kMenuFirst)}},
                        {"close", {CloseBoxStep(kWarehouse)}},
                        {"right press", {Press(DLG_WAREHOUSE)}},
                        {"show again", {OpenBoxStep(kWarehouse)}},
                        {"answer", {Do(Act::kAnswer)}},
                        {"keeper full", {{Act::kDepositFull, 0, 0}}},
                        {"answer again", {Do(Act::kAnswerAgain)}},
                        {"logout", {Do(Act::kLogout)}}},
                       4});
}

}  // namespace
