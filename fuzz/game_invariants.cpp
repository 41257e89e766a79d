// The invariants of a game object that the harnesses of handlers check after each input.
#include "game_invariants.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "fresh_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "net/net.h"
#include "sent_checks.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/map_data.h"

namespace fuzz_support {

namespace {

constexpr int kBagSlots = 50;
constexpr int kWarehousePages = 10;

[[noreturn]] void Fail(const char* what, long value) {
    std::fprintf(stderr, "invariant broken: %s (%ld)\n", what, value);
    std::abort();
}

void Within(const char* what, long value, long low, long high) {
    if (value < low || value > high) Fail(what, value);
}

template <size_t N>
void Terminated(const char* what, const char (&field)[N]) {
    if (std::memchr(field, '\0', N) == nullptr) Fail(what, static_cast<long>(N));
}

// A bag index or -1 (none).
void BagIndexOrNone(const char* what, long index) {
    Within(what, index, -1, kBagSlots - 1);
}

// A bag index that holds an item.
void BagItem(const char* what, const CGame& game, long index) {
    Within(what, index, 0, kBagSlots - 1);
    if (game.bagItems[static_cast<size_t>(index)] == nullptr) Fail(what, index);
}

// A bag index that holds an item, or -1.
void BagItemOrNone(const char* what, const CGame& game, long index) {
    if (index != -1) BagItem(what, game, index);
}

// A dialog is open when, and only when, the stacking order lists it.
void CheckOpenFlags(const CGame& game, const bool (&listed)[kDialogCount]) {
    for (int id = 1; id < kDialogCount; ++id) {
        if ((game.dialogOpen[id] != 0) != listed[id]) Fail("open flag against the order", id);
    }
}

// The first row a list dialog shows is not before its list: its draw and clicks read the rows
// from there on while they lie in the list (a view past the end shows nothing, and the
// opening's mode may set it so).
void ListView(const char* what, const CGame& game, int id) {
    if (game.dialogs[static_cast<size_t>(id)].view < 0) {
        Fail(what, game.dialogs[static_cast<size_t>(id)].view);
    }
}

void CheckListViews(const CGame& game) {
    if (game.dialogOpen[DLG_TRADES] != 0) ListView("trades view", game, DLG_TRADES);
    if (game.dialogOpen[DLG_MARKET_PLACE] != 0) {
        ListView("market place view", game, DLG_MARKET_PLACE);
    }
}

// What a dialog holds of the bag names a slot that holds an item: the sell list, the own
// offer of the exchange, the own market stall, and, while open, the upgrade's and the stone
// craft's item and the manufacture's ingredients.
void CheckDialogBagSlots(const CGame& game) {
    for (const CSellListEntry& entry : game.sellList) {
        BagItemOrNone("sell list item", game, entry.bagSlot);
    }
    for (size_t i = 0; i < 20; ++i) {
        BagItemOrNone("own exchange item", game, game.exchangeEntries[i].bagSlot);
    }
    for (const CMarketSlot& slot : game.ownMarketSlots) {
        BagItemOrNone("market slot item", game, slot.bagIndex);
    }
    if (game.dialogOpen[DLG_ITEM_UPGRADE] != 0) {
        BagItemOrNone("upgrade item", game, game.dialogs[DLG_ITEM_UPGRADE].values[0]);
    }
    if (game.dialogOpen[DLG_STONE_CRAFT] != 0) {
        BagItemOrNone("stone craft item", game, game.dialogs[DLG_STONE_CRAFT].values[0]);
    }
}

void CheckCounts(const CGame& game) {
    Within("mob spot count", game.mobSpotCount, 0, kMaxMobSpots);
    Within("remembered drop names", game.noRepeatRequestCount, 0,
           static_cast<long>(std::size(game.noRepeatRequestNames)));
    Within("last muted entry", game.mutedLast, -1, CGame::kMutedMax - 1);
    Within("last friend entry", game.friendLast, -1,
           static_cast<long>(std::size(game.friends)) - 1);
    Within("guild members online", game.guildMembersOnlineCount, 0,
           static_cast<long>(std::size(game.guildMembersOnline)));
    Within("hunt bag items", game.huntBag.itemCount, 0,
           static_cast<long>(std::size(game.huntBag.items)));
    Within("own exchange last", game.ownExchangeLast, -1, 19);
    Within("partner exchange last", game.partnerExchangeLast, -1, 19);
    Within("whisper mode", game.whisperMode, 0, static_cast<long>(std::size(game.whisperTargets)));
    Within("characters", game.characterCount, 0, static_cast<long>(game.characters.size()));
    Within("motion unlocks", game.motionUnlockCount, 0,
           static_cast<long>(std::size(game.motionUnlockDue)));
    Within("teleport destinations", game.teleportCount, -1,
           static_cast<long>(std::size(game.teleportDestinations)));
    Within("current quest slot", game.currentQuestSlot, 0,
           static_cast<long>(std::size(game.questSlots)) - 1);
    Within("warehouse page", game.warehousePage, 0, kWarehousePages - 1);
    if (game.marketPlaceItemSet) {
        BagItem("market posting bag index", game, game.marketPlaceBagIndex);
    }
}

}  // namespace

void CheckDialogs(const CGame& game) {
    bool listed[kDialogCount] = {};
    for (const int8_t id : game.dialogOrder) {
        Within("dialog id in the stacking order", id, 0, kDialogCount - 1);
        if (id == 0) continue;
        if (listed[id]) Fail("dialog listed twice in the stacking order", id);
        listed[id] = true;
    }
    for (const CDialogBox& box : game.dialogs) Terminated("dialog text", box.text);
    CheckOpenFlags(game, listed);
    CheckListViews(game);
}

namespace {

void CheckTexts(const CGame& game) {
    Terminated("player name", game.playerName);
    Terminated("map name", game.mapName);
    Terminated("map display name", game.mapDisplayName);
    Terminated("location name", game.locationName);
    Terminated("home town", game.homeTown);
    Terminated("guild name", game.guildName);
    Terminated("banner", game.bannerText);
    Terminated("mob spot map", game.mobSpotMap);
    Terminated("look name", game.lookName);
    Terminated("focus name", game.focusName);
    Terminated("quantity text", game.quantityText);
    Terminated("crusade structure map", game.crusadeStructureMap);
    Terminated("commander teleport map", game.commanderTeleportMap);
    Terminated("construction map", game.constructionMapName);
    for (const auto& name : game.noRepeatRequestNames) Terminated("drop name", name);
    for (const auto& line : game.chatHistoryLines) Terminated("chat history row", line.text);
    for (const auto& entry : game.mutedNames) Terminated("muted name", entry.name);
    for (const auto& entry : game.friends) Terminated("friend name", entry.name);
    for (const auto& member : game.guildMembersOnline) Terminated("guild member", member.name);
    for (const auto& name : game.partyMemberNames) Terminated("party member", name);
    for (const auto& position : game.partyMemberPositions) {
        Terminated("party member map", position.mapName);
    }
    for (const auto& request : game.guildRequests) Terminated("guild request", request.name);
    for (const auto& quest : game.questSlots) Terminated("quest map", quest.mapName);
    for (const auto& entry : game.exchangeEntries) {
        Terminated("exchange item", entry.name);
        Terminated("exchange character", entry.characterName);
    }
    Terminated("exchange partner", game.exchangePartnerName);
    for (const auto& line : game.exchangeLog) Terminated("exchange log", line.description);
    for (size_t i = 0; i < std::size(game.huntBag.items); ++i) {
        Terminated("hunt bag item", game.huntBag.items[i]);
        Terminated("hunt bag owner", game.huntBag.owners[i]);
        Terminated("hunt bag prize", game.huntBag.prizes[i]);
        Terminated("hunt bag winner", game.huntBag.winners[i]);
    }
    for (const auto& slot : game.ownMarketSlots) {
        Terminated("market slot name", slot.name);
        Terminated("market slot line", slot.line1);
        Terminated("market slot line", slot.line2);
    }
    for (const auto& item : game.bankItems) {
        if (item != nullptr) Terminated("warehouse item", item->name);
    }
    for (const auto& item : game.marketBuyItems) {
        if (item != nullptr) Terminated("market item", item->name);
    }
    for (const auto& listing : game.marketListings) Terminated("listing", listing.item.name);
    for (const CTradeOffer& offer : game.tradeList) Terminated("trade offer", offer.name);
    if (game.shopItemInfo != nullptr) Terminated("shop item", game.shopItemInfo->name);
}

}  // namespace

void CheckBag(const CGame& game) {
    // Before the first items message the order holds zeros, not empty entries: only an
    // occupied slot must not be listed twice.
    bool ordered[kBagSlots] = {};
    for (const uint8_t entry : game.bagOrder) {
        if (entry == 0xFF) continue;
        Within("bag order entry", entry, 0, kBagSlots - 1);
        if (game.bagItems[entry] == nullptr) continue;
        if (ordered[entry]) Fail("bag index twice in the order", entry);
        ordered[entry] = true;
    }
    for (size_t i = 0; i < game.bagItems.size(); ++i) {
        const CItem* const item = game.bagItems[i].get();
        Within("bag item worn flag", game.bagItemEquipped[i], 0, 1);
        if (item == nullptr) {
            if (game.bagItemEquipped[i] != 0) Fail("empty bag slot worn", static_cast<long>(i));
            continue;
        }
        Terminated("bag item name", item->name);
    }
    // Every item of the bag is drawn: its slot is in the order (once the first items message
    // has filled the order: before it the order holds only zeros; a full bag's has no empty
    // entry, but lists slots other than 0).
    const bool orderFilled = std::any_of(std::begin(game.bagOrder), std::end(game.bagOrder),
                                         [](uint8_t entry) { return entry != 0; });
    if (orderFilled) {
        for (size_t i = 0; i < game.bagItems.size(); ++i) {
            if (game.bagItems[i] != nullptr && !ordered[i]) {
                Fail("bag item missing from the order", static_cast<long>(i));
            }
        }
    }
    bool worn[kBagSlots] = {};
    for (size_t position = 0; position < std::size(game.equippedItems); ++position) {
        const int32_t index = game.equippedItems[position];
        if (index == -1) continue;
        BagIndexOrNone("worn bag index", index);
        const CItem* const item = game.bagItems[static_cast<size_t>(index)].get();
        if (item == nullptr) Fail("worn bag index without an item", index);
        if (item->equipPosition != position) Fail("worn item at another position", index);
        worn[index] = true;
    }
    // The worn flag of an item and the worn table say the same.
    for (int i = 0; i < kBagSlots; ++i) {
        if ((game.bagItemEquipped[i] != 0) != worn[i]) Fail("worn flag against the worn table", i);
    }
    for (const CSellListEntry& entry : game.sellList) {
        BagIndexOrNone("sell list bag index", entry.bagSlot);
    }
    for (const CMarketSlot& slot : game.ownMarketSlots) {
        BagIndexOrNone("market slot bag index", slot.bagIndex);
    }
}

void CheckItemReferences(const CGame& game) {
    const auto open = [&](int id) { return game.dialogOpen[id] != 0; };
    if (open(DLG_DROP_CONFIRM)) {
        BagItem("drop confirmation item", game, game.dialogs[DLG_DROP_CONFIRM].view);
    }
    if (open(DLG_QUANTITY)) BagItem("quantity item", game, game.dialogs[DLG_QUANTITY].view);
    const CDialogBox& npcMenu = game.dialogs[DLG_NPC_MENU];
    if (open(DLG_NPC_MENU) && npcMenu.mode >= 1 && npcMenu.mode <= 3) {
        BagItem("NPC menu item", game, npcMenu.values[0]);
    }
    if (open(DLG_ENCHANTING)) {
        const CDialogBox& box = game.dialogs[DLG_ENCHANTING];
        BagItemOrNone("enchanting item", game, box.values[0]);
        for (const int32_t entry : box.extras) BagItemOrNone("enchanting list item", game, entry);
    }
    if (game.dragKind == kDragItem) BagItem("dragged item", game, game.dragSource);
    if (game.targeting != 0 && game.pendingTarget >= 0 && game.pendingTarget < kBagSlots) {
        BagItem("item of the targeting", game, game.pendingTarget);
    }
}

// The held-item rule, read through the names the dialogs export: every busy bag item has one
// holder, its busy flag saying the same: the open dialog that names it, or a request waiting
// for its answer; the dialog that names an item holds it (but where it keeps it free on
// purpose); a request's hold has its request waiting, and a waiting request keeps its item
// (unless a stack that arrived onto it freed it); no count is open for a dialog that closed.
void CheckHeldItems(const CGame& game) {
    BagItemNamers namers;
    ListBagItemNamers(game, namers);
    bool namedByHolder[kBagSlots] = {};
    for (int i = 0; i < namers.count; ++i) {
        const BagItemNamer& n = namers.at[i];
        const int holder = BagItemHolder(game, n.slot);
        // A dialog that keeps its item free may still hold it from before (the bowl's item
        // whose stack grew since).
        if (holder == n.dialog) namedByHolder[n.slot] = true;
        if (holder != n.dialog && !NamerKeepsItemFree(game, n.dialog, n.slot) &&
            !NamerWaitsForItem(game, n.dialog, n.slot)) {
            Fail("a dialog names an item it does not hold", n.slot);
        }
    }
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const int holder = BagItemHolder(game, slot);
        if (holder != game.bagItemHolder[slot] ||
            (holder != kHeldByNobody) != (game.bagItemLocked[slot] != 0)) {
            Fail("busy flag against the holder", slot);
        }
        const int request = BagItemRequest(game, slot);
        const bool requestHold = holder == kHeldByRequest || holder == kHeldByPriceQuery;
        if (requestHold && request != holder)
            Fail("a request's hold with no request waiting", slot);
        if (request != kHeldByNobody && holder != request && !BagItemFreedByStack(game, slot)) {
            Fail("a waiting request's item not held by it", slot);
        }
        if (holder == kHeldByNobody || requestHold) continue;
        if (holder <= 0 || holder >= kDialogCount || game.dialogOpen[holder] == 0) {
            Fail("item held by a closed dialog", slot);
        }
        if (BagItemAt(game, slot) != nullptr && !namedByHolder[slot]) {
            Fail("item held by a dialog that does not name it", slot);
        }
    }
    const int target = QuantityTargetDialog(game);
    if (target > 0 && target < kDialogCount && game.dialogOpen[target] == 0) {
        Fail("a count open for a dialog that closed", target);
    }
}

// The stall and the exchange against their dialogs: the stall is marked open (by the server's
// notice) only while its dialog is open, whose close closes it; an own offer waiting for its
// listing is one the open exchange names, and none waits once the exchange has closed.
void CheckTradeDialogs(const CGame& game) {
    if (game.dialogOpen[DLG_OWN_MARKET] == 0 && game.marketOpen != 0) {
        Fail("a stall open with its dialog closed", game.marketOpen);
    }
    const int waiting = game.exchangeAddsWaitingCount;
    Within("exchange offers waiting", waiting, 0, 20);
    if (waiting > 0 && game.dialogOpen[DLG_EXCHANGE] == 0) {
        Fail("an offer waiting for a closed exchange", waiting);
    }
    BagItemNamers namers;
    ListBagItemNamers(game, namers);
    for (int i = 0; i < waiting; ++i) {
        const int slot = game.exchangeAddsWaiting[i];
        bool named = false;
        for (int n = 0; n < namers.count; ++n) {
            named = named || (namers.at[n].dialog == DLG_EXCHANGE && namers.at[n].slot == slot);
        }
        if (!named) Fail("an offer waiting for its listing that no one names", slot);
    }
}

void CheckWorldCells(const CGame& game) {
    if (game.mapData == nullptr || !game.mapData->hasWindow) return;
    const CMapData& map = *game.mapData;
    // An id seen in this check carries this check's number: no table to clear on every call.
    static uint32_t seenIn[kMapObjectIds];
    static uint32_t check = 0;
    ++check;
    const int slots = static_cast<int>(game.floatingTexts.size());
    for (int c = 0; c < kViewColumns; ++c) {
        for (int r = 0; r < kViewRows; ++r) {
            const CTile& cell = map.cells[c][r];
            const int x = map.pivotX + c;
            const int y = map.pivotY + r;
            const bool live = cell.ownerType != 0;
            const bool corpse = cell.corpseType != 0 && cell.corpseFrame == 255;
            for (const bool isCorpse : {false, true}) {
                if (!(isCorpse ? corpse : live)) continue;
                const int id = isCorpse ? cell.corpseId : cell.ownerId;
                Within("object id in a cell", id, 0, kMapObjectIds - 1);
                if (seenIn[id] == check) Fail("object id in two cells", id);
                seenIn[id] = check;
                const ObjectPlace place = isCorpse ? ObjectPlace::kCorpse : ObjectPlace::kLive;
                if (map.objectState[id] != place || map.objectX[id] != x || map.objectY[id] != y) {
                    Fail("position table disagrees with the cell", id);
                }
            }
            Within("owner text index", cell.ownerTextIndex, 0, slots - 1);
            Within("corpse text index", cell.corpseTextIndex, 0, slots - 1);
        }
    }
}

void CheckGameState(const CGame& game) {
    // A sender refused a message that named something invalid: the caller's fault.
    if (RefusedSends(game) != 0) Fail("a client message was refused", RefusedSends(game));
    // A message that left with a value its message must not carry, whatever its sender let by.
    CheckSentMessages(game);
    CheckBag(game);
    CheckDialogBagSlots(game);
    CheckItemReferences(game);
    CheckHeldItems(game);
    CheckTradeDialogs(game);
    CheckCounts(game);
    CheckDialogs(game);
    CheckTexts(game);
    CheckFreshDialogLists(game);
}

void CheckGameInvariants(const CGame& game) {
    CheckGameState(game);
    CheckWorldCells(game);
}

}  // namespace fuzz_support
