// The reach table: the dialog rows' draws and clicks, and the pages inside the dialogs whose
// draw and click pick what to run by what the dialog shows.
#include "dialog_reach.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/game.h"
#include "features/market_dialogs.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "ui/magic.h"
#include "ui/ui.h"

namespace fuzz_support {

namespace {

// What ran of each dialog row in this process.
bool drawRan[kDialogCount];
bool clickRan[kDialogCount];
bool dropRan[kDialogCount];

// Rows whose draw or click no input of a message harness runs, and why: in the small world of
// the world messages (an empty bag, no skills, no citizenship), or in every harness but the
// game messages' one that plays the page inputs.
enum class Where { kSmallWorld, kWithoutPages };
struct Unreached {
    int id;
    bool draw;  // the draw (else the click)
    Where where;
    const char* why;
};
constexpr const char* kWholeBag =
    "opens from the craftsman's check only for a bag with a recipe, its four materials and a "
    "base item set with a stone, which only the game messages' items message brings whole";
constexpr Unreached kUnreached[] = {
    {DLG_RECIPE_CRAFT, false, Where::kWithoutPages, kWholeBag},
    {DLG_DROP_CONFIRM, true, Where::kSmallWorld,
     "about a bag item, and the small world's bag is empty"},
    {DLG_DROP_CONFIRM, false, Where::kSmallWorld,
     "about a bag item, and the small world's bag is empty"},
    {DLG_QUANTITY, true, Where::kSmallWorld,
     "about a bag item, and the small world's bag is empty"},
    {DLG_QUANTITY, false, Where::kSmallWorld,
     "about a bag item, and the small world's bag is empty"},
    {DLG_MAGIC_SHOP, true, Where::kSmallWorld, "opens as an NPC's words without the magic skill"},
    {DLG_MAGIC_SHOP, false, Where::kSmallWorld, "opens as an NPC's words without the magic skill"},
    {DLG_CRUSADE_DUTY, true, Where::kSmallWorld, "refuses to open for a player who is no citizen"},
    {DLG_CRUSADE_DUTY, false, Where::kSmallWorld, "refuses to open for a player who is no citizen"},
};

bool Excepted(int id, bool draw, ReachScope scope) {
    for (const Unreached& entry : kUnreached) {
        const bool applies =
            entry.where == Where::kSmallWorld ? scope.smallWorld : !scope.innerPages;
        if (entry.id == id && entry.draw == draw && applies) return true;
    }
    return false;
}

// ---- The pages inside a dialog ----

template <int Id, int Mode>
bool ModeIs(const CGame& game) {
    return game.dialogs[Id].mode == Mode;
}

// The trades show the menu (kind 5), the ball conversion (kind 4) or a list, whose mode 1 is
// the question about its chosen row.
constexpr int kTradeBalls = 4;
constexpr int kTradeMenu = 5;
bool TradesMenu(const CGame& game) {
    return game.tradeListKind == kTradeMenu;
}
bool TradeBalls(const CGame& game) {
    return game.tradeListKind == kTradeBalls;
}
bool TradeList(const CGame& game) {
    return !TradesMenu(game) && !TradeBalls(game) && game.dialogs[DLG_TRADES].mode == 0;
}
bool TradeConfirm(const CGame& game) {
    return !TradesMenu(game) && !TradeBalls(game) && game.dialogs[DLG_TRADES].mode == 1;
}

// The friends dialog's tab is its mode; a tab's rows are drawn when its list has some.
bool FriendRows(const CGame& game) {
    return game.dialogs[DLG_FRIENDS].mode == 0 && game.friendLast >= 0;
}
bool MutedRows(const CGame& game) {
    return game.dialogs[DLG_FRIENDS].mode == 1 && game.mutedLast >= 0;
}
bool GuildRows(const CGame& game) {
    return game.dialogs[DLG_FRIENDS].mode == 2 && game.guildMembersOnlineCount > 0;
}

// The shop: its page list (mode -1), an item's detail (the mode is the item's slot + 1).
bool ShopItemDetail(const CGame& game) {
    const int mode = game.dialogs[DLG_SHOP].mode;
    return mode > 0 && static_cast<size_t>(mode) <= game.shopItems.size() &&
           game.shopItems[static_cast<size_t>(mode - 1)] != nullptr;
}

// The warehouse's list of a page (its mode; -1 waits for a take-out), and the row under the
// mouse that holds an item, whose details its draw shows: the rows lie across (x+30, x+210),
// 15 apart from y+110, twelve of them, from the list's view on (a page lists 20 at most).
constexpr int kWarehousePages = 10;
bool WarehouseList(const CGame& game) {
    const int mode = game.dialogs[DLG_WAREHOUSE].mode;
    return mode >= 0 && mode < kWarehousePages;
}
bool OverWarehouseItem(const CGame& game, int x, int y) {
    constexpr int kRowTop = 110;
    constexpr int kRowStep = 15;
    constexpr int kRows = 12;
    constexpr int kPageItems = 20;
    const CDialogBox& box = game.dialogs[DLG_WAREHOUSE];
    if (x <= box.x + 30 || x >= box.x + 210 || y < box.y + kRowTop) return false;
    const int row = (y - box.y - kRowTop) / kRowStep;
    int onPage = 0;
    for (const auto& item : game.bankItems) {
        onPage += item != nullptr && item->warehousePage == box.mode ? 1 : 0;
    }
    return row < kRows && box.view + row < std::min(onPage, kPageItems);
}

// The own stall's rows: the used slots (a run from the first); a click on one takes it off
// while the stall is not open.
bool StallRows(const CGame& game) {
    return game.ownMarketSlots[0].bagIndex != -1;
}
bool OverStallRow(const CGame& game, int x, int y) {
    const CDialogBox& box = game.dialogs[DLG_OWN_MARKET];
    for (int row = 0; row < kMarketSlots; ++row) {
        if (game.ownMarketSlots[row].bagIndex == -1) return false;
        if (OnMarketRow(box.x, box.y, x, y, row)) return game.marketOpen == 0;
    }
    return false;
}

// The spell book's page lists a learned spell (the page is the view, 0..9); the skills
// dialog's list (mode 0) shows the skills from its view on, whose last defined one lies past
// the view.
bool SpellRows(const CGame& game) {
    return !MagicPageSpells(game, game.dialogs[DLG_MAGIC].view).empty();
}
bool SkillRows(const CGame& game) {
    const CDialogBox& box = game.dialogs[DLG_SKILLS];
    return box.mode == 0 && SkillListSpan(game) > std::max<int>(box.view, 0);
}

// The side menu's page of a tab shows once the panel has slid open: the text pages (drop list,
// news, information), the Top 15, the commands and their majesty prices, the two settings pages.
bool SideMenuPageOpen(const CGame& game) {
    return game.sideMenuClosingFirst == 0 && game.sideMenuSlide == kSideMenuOpen;
}
template <int Tab>
bool SideMenuTab(const CGame& game) {
    return SideMenuPageOpen(game) && game.dialogs[DLG_SIDE_MENU].values[kSideMenuTabSlot] == Tab;
}
bool SideMenuTextPage(const CGame& game) {
    return SideMenuTab<SIDEMENU_DROP_LIST>(game) || SideMenuTab<SIDEMENU_NEWS>(game) ||
           SideMenuTab<SIDEMENU_INFORMATION>(game);
}
bool SettingsFirstPage(const CGame& game) {
    return SideMenuTab<SIDEMENU_SETTINGS>(game) && game.settingsFirstPage != 0;
}
bool SettingsSecondPage(const CGame& game) {
    return SideMenuTab<SIDEMENU_SETTINGS>(game) && game.settingsFirstPage == 0;
}

// A page inside a dialog: what its draw and its click run while `shown` holds (and, where
// `under` is set, only with the mouse over the part of the page it tells: a draw in a frame,
// with no point of the walk's, does not count then).
struct InnerPage {
    int id;
    const char* draw;   // null: the page draws nothing of its own
    const char* click;  // null: the page takes no click
    bool (*shown)(const CGame& game);
    bool (*under)(const CGame& game, int x, int y) = nullptr;
};
const InnerPage kInnerPages[] = {
    {DLG_CITY_HALL, "DrawMenu", "ClickMenu", ModeIs<DLG_CITY_HALL, 0>},
    {DLG_CITY_HALL, "the citizenship offer", "its question", ModeIs<DLG_CITY_HALL, 1>},
    {DLG_CITY_HALL, "the citizenship asked", nullptr, ModeIs<DLG_CITY_HALL, 2>},
    {DLG_CITY_HALL, "the citizenship granted", "its button", ModeIs<DLG_CITY_HALL, 3>},
    {DLG_CITY_HALL, "the citizenship refused", "its button", ModeIs<DLG_CITY_HALL, 4>},
    {DLG_CITY_HALL, "the prize gold", "its question", ModeIs<DLG_CITY_HALL, 5>},
    {DLG_CITY_HALL, "DrawHeroItems", "ClickHeroItems", ModeIs<DLG_CITY_HALL, 7>},
    {DLG_CITY_HALL, "DrawQuestCancel", "its question", ModeIs<DLG_CITY_HALL, 8>},
    {DLG_CITY_HALL, "DrawPlayMode", "its question", ModeIs<DLG_CITY_HALL, 9>},
    {DLG_CITY_HALL, "DrawTeleports", "ClickTeleports", ModeIs<DLG_CITY_HALL, 10>},
    {DLG_CITY_HALL, "DrawItemConfirm", "ClickItemConfirm", ModeIs<DLG_CITY_HALL, 11>},
    {DLG_CITY_HALL, "DrawDarkKnightItems", "ClickDarkKnightItems", ModeIs<DLG_CITY_HALL, 12>},
    {DLG_CITY_HALL, "DrawQuestCancelList", "ClickQuestCancelList", ModeIs<DLG_CITY_HALL, 13>},
    {DLG_CITY_HALL, "DrawOfficerMenu", "ClickOfficerMenu", ModeIs<DLG_CITY_HALL, 20>},
    {DLG_CITY_HALL, "DrawEditionHeroItems", "ClickEditionHeroItems", ModeIs<DLG_CITY_HALL, 21>},
    {DLG_TRADES, "the menu's DrawEntries", "ClickMenu", TradesMenu},
    {DLG_TRADES, "the balls' DrawEntries", "ClickBalls", TradeBalls},
    {DLG_TRADES, "DrawList", "ClickList", TradeList},
    {DLG_TRADES, "DrawConfirm", "ClickConfirm", TradeConfirm},
    {DLG_MARKET_PLACE, "DrawMenu", "ClickMenu", ModeIs<DLG_MARKET_PLACE, 0>},
    {DLG_MARKET_PLACE, "DrawPost", "ClickPost", ModeIs<DLG_MARKET_PLACE, 1>},
    {DLG_MARKET_PLACE, "DrawSellers", "the sellers' click", ModeIs<DLG_MARKET_PLACE, 2>},
    {DLG_MARKET_PLACE, "DrawListings", "the listings' click", ModeIs<DLG_MARKET_PLACE, 3>},
    {DLG_MARKET_PLACE, "DrawConfirm", "ClickConfirm", ModeIs<DLG_MARKET_PLACE, 4>},
    {DLG_MARKET_PLACE, "the own items' DrawListings", "their click", ModeIs<DLG_MARKET_PLACE, 5>},
    {DLG_MARKET_PLACE, "the removal's DrawConfirm", "ClickConfirm", ModeIs<DLG_MARKET_PLACE, 6>},
    {DLG_NPC_MENU, "a player's offer: DrawOfferLines", "Give, Exchange", ModeIs<DLG_NPC_MENU, 1>},
    {DLG_NPC_MENU, "a shop's offer: DrawOfferLines", "Sell, Repair", ModeIs<DLG_NPC_MENU, 2>},
    {DLG_NPC_MENU, "the warehouse's offer: DrawOfferLines", "Deposit", ModeIs<DLG_NPC_MENU, 3>},
    {DLG_FRIENDS, "DrawFriendRows", "a friend's row", FriendRows},
    {DLG_FRIENDS, "DrawMutedRows", "a muted name's row", MutedRows},
    {DLG_FRIENDS, "DrawGuildRows", "a guild member's row", GuildRows},
    {DLG_MANUFACTURE, "the alchemy's DrawPutting", "its click", ModeIs<DLG_MANUFACTURE, 1>},
    {DLG_MANUFACTURE, "the mixing's DrawPutting", nullptr, ModeIs<DLG_MANUFACTURE, 2>},
    {DLG_MANUFACTURE, "DrawList", "the recipe list's click", ModeIs<DLG_MANUFACTURE, 3>},
    {DLG_MANUFACTURE, "DrawRecipe", "the recipe's click", ModeIs<DLG_MANUFACTURE, 4>},
    {DLG_MANUFACTURE, "DrawManufacturing", nullptr, ModeIs<DLG_MANUFACTURE, 5>},
    {DLG_MANUFACTURE, "DrawResult", "the result's click", ModeIs<DLG_MANUFACTURE, 6>},
    {DLG_MANUFACTURE, "the crafting's DrawPutting", "its click", ModeIs<DLG_MANUFACTURE, 7>},
    {DLG_MANUFACTURE, "DrawCraftRunning", nullptr, ModeIs<DLG_MANUFACTURE, 8>},
    {DLG_ITEM_UPGRADE, "DrawMajestic", "its click", ModeIs<DLG_ITEM_UPGRADE, 1>},
    {DLG_ITEM_UPGRADE, "DrawRunning", nullptr, ModeIs<DLG_ITEM_UPGRADE, 2>},
    {DLG_ITEM_UPGRADE, "the success", "its Ok", ModeIs<DLG_ITEM_UPGRADE, 3>},
    {DLG_ITEM_UPGRADE, "the failure", "its Ok", ModeIs<DLG_ITEM_UPGRADE, 4>},
    {DLG_ITEM_UPGRADE, "DrawChoice", "its click", ModeIs<DLG_ITEM_UPGRADE, 5>},
    {DLG_ITEM_UPGRADE, "DrawNormal", "its click", ModeIs<DLG_ITEM_UPGRADE, 6>},
    {DLG_ITEM_UPGRADE, "the item gone", "its Ok", ModeIs<DLG_ITEM_UPGRADE, 7>},
    {DLG_ITEM_UPGRADE, "the no more", "its Ok", ModeIs<DLG_ITEM_UPGRADE, 8>},
    {DLG_ENCHANTING, "DrawExtractPage", "its click", ModeIs<DLG_ENCHANTING, 0>},
    {DLG_ENCHANTING, "DrawUpgradePage", "its click", ModeIs<DLG_ENCHANTING, 1>},
    {DLG_ENCHANTING, "DrawConfirmExtract", "its click", ModeIs<DLG_ENCHANTING, 2>},
    {DLG_ENCHANTING, "DrawConfirmUpgrade", "its click", ModeIs<DLG_ENCHANTING, 3>},
    {DLG_CRUSADE_DUTY, "DrawChoose", "ClickChoose", ModeIs<DLG_CRUSADE_DUTY, 1>},
    {DLG_CRUSADE_DUTY, "DrawAssigned", "ClickAssigned", ModeIs<DLG_CRUSADE_DUTY, 2>},
    {DLG_SHOP, "DrawShopPageList", "ClickShopPageList", ModeIs<DLG_SHOP, -1>},
    {DLG_SHOP, "DrawShopItemDetail", "ClickShopItemDetail", ShopItemDetail},
    {DLG_WAREHOUSE, "DrawDetails", nullptr, WarehouseList, OverWarehouseItem},
    {DLG_OWN_MARKET, "DrawRow", nullptr, StallRows},
    {DLG_OWN_MARKET, nullptr, "a row's removal", StallRows, OverStallRow},
    {DLG_MAGIC, "DrawSpellRow", nullptr, SpellRows},
    {DLG_SKILLS, "DrawSkillRow", nullptr, SkillRows},
    {DLG_SIDE_MENU, "DrawSideMenuTextPage", nullptr, SideMenuTextPage},
    {DLG_SIDE_MENU, "DrawTopLists", "ClickTopListSelect", SideMenuTab<SIDEMENU_TOP15>},
    {DLG_SIDE_MENU, "DrawCommandsMenu", "the commands' click", SideMenuTab<SIDEMENU_COMMANDS>},
    {DLG_SIDE_MENU, "DrawPricePage", "ClickPricePage", SideMenuTab<SIDEMENU_MAJESTY_COMMANDS>},
    {DLG_SIDE_MENU, "DrawSettingsPage1", "ClickSettingsPage1", SettingsFirstPage},
    {DLG_SIDE_MENU, "DrawSettingsPage2", "ClickSettingsPage2", SettingsSecondPage},
    {DLG_PARTY, "DrawMenu", "ClickMenu", ModeIs<DLG_PARTY, 0>},
    {DLG_PARTY, "DrawMembers", "ClickMembers", ModeIs<DLG_PARTY, 4>},
};
constexpr size_t kInnerPageCount = std::size(kInnerPages);
bool innerDrawRan[kInnerPageCount];
bool innerClickRan[kInnerPageCount];

// Where the mouse was for a draw or click; none for a frame's draws.
struct Pointer {
    int x = 0;
    int y = 0;
    bool known = false;
};

void NotePages(const CGame& game, int id, Pointer at, bool (&ran)[kInnerPageCount]) {
    for (size_t i = 0; i < kInnerPageCount; ++i) {
        const InnerPage& page = kInnerPages[i];
        if (page.id != id || !page.shown(game)) continue;
        if (page.under != nullptr && !(at.known && page.under(game, at.x, at.y))) continue;
        ran[i] = true;
    }
}

void NoteDrawn(const CGame& game, int id, Pointer at) {
    const DialogRow* const row = DialogRowOf(id);
    if (row == nullptr || row->draw == nullptr) return;
    if (row->closedInsteadOfDrawn != nullptr && row->closedInsteadOfDrawn(game)) return;
    if (id <= 0 || id >= kDialogCount) return;
    drawRan[id] = true;
    NotePages(game, id, at, innerDrawRan);
}

bool EveryInnerPageReached() {
    bool every = true;
    for (size_t i = 0; i < kInnerPageCount; ++i) {
        const InnerPage& page = kInnerPages[i];
        if (page.draw != nullptr && !innerDrawRan[i]) {
            std::fprintf(stderr, "dialog %d: %s never ran\n", page.id, page.draw);
            every = false;
        }
        if (page.click != nullptr && !innerClickRan[i]) {
            std::fprintf(stderr, "dialog %d: %s (the click of %s) never ran\n", page.id, page.click,
                         page.draw != nullptr ? page.draw : "its page");
            every = false;
        }
    }
    return every;
}

}  // namespace

void NoteClick(const CGame& game, int x, int y) {
    const int id = DialogUnderPoint(game, x, y);
    const DialogRow* const row = DialogRowOf(id);
    if (row == nullptr || row->click == nullptr) return;
    clickRan[id] = true;
    NotePages(game, id, {x, y, true}, innerClickRan);
}

void NoteDrop(const CGame& game, int x, int y) {
    const int id = DialogUnderPoint(game, x, y);
    const DialogRow* const row = DialogRowOf(id);
    if (row == nullptr || row->drop == nullptr) return;
    dropRan[id] = true;
}

void NoteDraw(const CGame& game, int id) {
    NoteDrawn(game, id, {});
}

void NoteDrawAt(const CGame& game, int id, int x, int y) {
    NoteDrawn(game, id, {x, y, true});
}

void NoteRowDraw(const CGame& game, int id, int x, int y) {
    if (id <= 0 || id >= kDialogCount) return;
    drawRan[id] = true;
    NotePages(game, id, {x, y, true}, innerDrawRan);
}

bool EveryDialogReached(ReachScope scope) {
    bool every = true;
    for (const DialogRow* const row : DialogRows()) {
        const int id = row->id;
        if (row->draw != nullptr && !drawRan[id] && !Excepted(id, true, scope)) {
            std::fprintf(stderr, "dialog %d: its draw never ran\n", id);
            every = false;
        }
        if (row->click != nullptr && !clickRan[id] && !Excepted(id, false, scope)) {
            std::fprintf(stderr, "dialog %d: its click never ran\n", id);
            every = false;
        }
    }
    // A bag item let go on each dialog that takes one: only the page inputs drop on a dialog.
    for (const DialogRow* const row : DialogRows()) {
        if (!scope.innerPages || row->drop == nullptr || dropRan[row->id]) continue;
        std::fprintf(stderr, "dialog %d: its drop never ran\n", row->id);
        every = false;
    }
    if (scope.innerPages && !EveryInnerPageReached()) every = false;
    return every;
}

}  // namespace fuzz_support
