// The bag's shared book-keeping: the drawing order, the use check, removing a slot, the arrow
// test, the item picture with its tint, and completing a targeted selection.
#include "ui/bag_items.h"

#include <cstdio>
#include <cstring>

#include "config/protocol_choices.h"
#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "ui_town/dlg_sell_confirm.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr int kSlateFrame = 155;
constexpr int kPartyPick = 200;
constexpr int kFirstSpellSelection = 100;
constexpr int kLastSpellSelection = 199;
constexpr uint32_t kStoneEffectBits = 0xF000;

// While one of these holds a bag item, no other item may be used.
constexpr int kTransactionDialogs[] = {DLG_QUANTITY,    DLG_NPC_MENU, DLG_SELL_CONFIRM,
                                       DLG_MANUFACTURE, DLG_EXCHANGE, DLG_SELL_LIST,
                                       DLG_DROP_CONFIRM};
constexpr const char* kStoneNames[] = {"RightStone", "SharpStone", "AncStone", "AgileStone",
                                       "CritStone"};
constexpr int kHotkeyNumbers[6] = {1, 2, 3, 10, 11, 12};

bool IsBagIndex(int bagIndex) {
    return bagIndex >= 0 && bagIndex < kBagSlots;
}

// One pass over entries 1 to 49 moves an entry down into an empty place below it: a single
// hole closes completely, several holes do not.
void CloseOrderHole(CGame& game) {
    for (int i = 1; i < kBagSlots; ++i) {
        if (game.bagOrder[i - 1] == kEmptyOrderEntry) {
            game.bagOrder[i - 1] = game.bagOrder[i];
            game.bagOrder[i] = kEmptyOrderEntry;
        }
    }
}

void TakeOutOfOrder(CGame& game, int bagIndex) {
    for (uint8_t& entry : game.bagOrder) {
        if (entry == bagIndex) entry = kEmptyOrderEntry;
    }
    CloseOrderHole(game);
}

// The one writer of the holders and of the busy flags that mirror them.
void SetHolder(CGame& game, int slot, int holder) {
    game.bagItemHolder[slot] = static_cast<int16_t>(holder);
    game.bagItemLocked[slot] = holder != kHeldByNobody ? 1 : 0;
}

bool IsRequestHolder(int holder) {
    return holder == kHeldByRequest || holder == kHeldByPriceQuery;
}

// The one writer of the waiting requests: a request (or none) waits for the slot's answer.
void SetRequest(CGame& game, int slot, int request) {
    game.bagItemRequest[slot] = static_cast<int16_t>(request);
    game.bagItemFreedByStack[slot] = 0;
    game.bagItemDepositOrder[slot] = 0;
}

// The server holds the item committed: a request waits for its answer, the sale or repair
// confirmation waits for the server to finish with it, or the stall lists it on the server, open
// or with its opening sent (its rows can no longer be taken off).
bool HeldCommitted(const CGame& game, int slot) {
    const int holder = game.bagItemHolder[slot];
    return IsRequestHolder(holder) || (holder == DLG_SELL_CONFIRM && SaleRunsOn(game, slot)) ||
           (holder == DLG_OWN_MARKET && OwnStallOnServer(game));
}

// The holder let go of the item: when the exchange lists it (it waited for the item), the
// exchange holds it now.
void HandOnToExchange(CGame& game, int slot, int from) {
    if (from != DLG_EXCHANGE && game.bagItemHolder[slot] == kHeldByNobody &&
        ExchangeOffersBagItem(game, slot)) {
        SetHolder(game, slot, DLG_EXCHANGE);
    }
}

bool IsStone(const char* name) {
    for (const char* stone : kStoneNames) {
        if (std::strcmp(name, stone) == 0) return true;
    }
    return false;
}

// Dialogs that hold the removed slot close, so that none of them names an empty slot.
void CloseDialogsHolding(CGame& game, int bagIndex) {
    const auto holds = [&](int id, int32_t value) {
        return game.dialogOpen[id] != 0 && value == bagIndex;
    };
    if (holds(DLG_DROP_CONFIRM, game.dialogs[DLG_DROP_CONFIRM].view)) {
        game.CloseDialogBox(DLG_DROP_CONFIRM);
    }
    if (holds(DLG_QUANTITY, game.dialogs[DLG_QUANTITY].view)) game.CloseDialogBox(DLG_QUANTITY);
    if (NpcMenuHoldsBagItem(game, bagIndex)) game.CloseDialogBox(DLG_NPC_MENU);
    // The enchanting dialog stays open but forgets the slot: an item that lands in it later
    // must not join the extraction list unseen. So do the lists and crafting dialogs, which
    // would otherwise act on that later item.
    ForgetEnchantingItem(game, bagIndex);
    ForgetSellListItem(game, bagIndex);
    ForgetExchangeItem(game, bagIndex);
    ForgetSaleOfferItem(game, bagIndex);
    ForgetUpgradeItem(game, bagIndex);
    ForgetStallItem(game, bagIndex);
    ForgetMarketPlaceItem(game, bagIndex);
    ForgetStoneCraftItem(game, bagIndex);
    ForgetManufactureItem(game, bagIndex);
    ForgetSlatesItem(game, bagIndex);
}

// An armed selection, a drag and the dialogs that hold the slot's item let go of it.
void LetNothingNameSlot(CGame& game, int bagIndex) {
    if (game.pendingTarget == bagIndex) CancelTargeting(game);
    if (game.dragKind == kDragItem && game.dragSource == bagIndex) game.dragKind = kDragNothing;
    CloseDialogsHolding(game, bagIndex);
}

void UseBagSelection(CGame& game, int cellX, int cellY, int target) {
    const int pending = game.pendingTarget;
    // An item that another dialog took after it was armed (listed, offered) is not used up.
    if (BagItemBusy(game, pending)) {
        CancelTargeting(game);
        return;
    }
    const CItem* const item = BagItemAt(game, pending);
    if (item != nullptr && IsStone(item->name)) {
        const CItem* const targetItem = BagItemAt(game, target);
        if (targetItem != nullptr && (targetItem->attribute & kStoneEffectBits) != 0) {
            OpenStoneReplace(game, target, pending);
            return;
        }
    }
    SendUseItemAt(game, pending, cellX, cellY, target);
    if (item != nullptr && item->kind == ITEM_KIND_POSITION) BeginSkillUse(game);
}

}  // namespace

CItem* BagItemAt(CGame& game, int bagIndex) {
    return IsBagIndex(bagIndex) ? game.bagItems[static_cast<size_t>(bagIndex)].get() : nullptr;
}

const CItem* BagItemAt(const CGame& game, int bagIndex) {
    return IsBagIndex(bagIndex) ? game.bagItems[static_cast<size_t>(bagIndex)].get() : nullptr;
}

void BringItemToFront(CGame& game, int bagIndex) {
    TakeOutOfOrder(game, bagIndex);
    for (uint8_t& entry : game.bagOrder) {
        if (entry == kEmptyOrderEntry) {
            entry = static_cast<uint8_t>(bagIndex);
            return;
        }
    }
}

int CanUseBagItem(CGame& game, int bagIndex) {
    const CItem* const item = BagItemAt(game, bagIndex);
    if (item == nullptr || game.currentCommand < 0 || game.messagesBlocked != 0 ||
        BagItemBusy(game, bagIndex)) {
        return 0;
    }
    if (item->spriteFrame == kSlateFrame && game.slateEffect == 1) {
        const bool slateMap = game.mapIndex >= 35 && game.mapIndex <= 37;
        AddNotice(game, slateMap ? "You cannot use it right here."
                                 : "You're already using another slate.");
        return 0;
    }
    for (const int id : kTransactionDialogs) {
        if (game.dialogOpen[id] != 0) {
            AddNotice(game, "Item transaction not finished.");
            return 0;
        }
    }
    return 1;
}

int CountBagItems(const CGame& game) {
    int count = 0;
    for (const auto& item : game.bagItems) count += item != nullptr ? 1 : 0;
    return count;
}

bool TintDeltas(const CGame& game, int c, bool weapon, int& dR, int& dG, int& dB) {
    if (c <= 0 || c >= static_cast<int>(std::size(game.colourTableR))) return false;
    dR = (weapon ? game.weaponColourTableR[c] : game.colourTableR[c]) - game.colourTableR[0];
    dG = (weapon ? game.weaponColourTableG[c] : game.colourTableG[c]) - game.colourTableG[0];
    dB = (weapon ? game.weaponColourTableB[c] : game.colourTableB[c]) - game.colourTableB[0];
    return true;
}

bool ItemTint(const CGame& game, const CItem& item, int& dR, int& dG, int& dB) {
    const bool weapon = item.equipPosition >= 7 && item.equipPosition <= 9;
    return TintDeltas(game, item.colour, weapon, dR, dG, dB);
}

void DrawItemPicture(CGame& game, const CItem& item, int x, int y, bool busy, uint32_t time) {
    const int entry = SPRITE_ITEM_PICTURES + item.sprite;
    if (entry < 0 || static_cast<size_t>(entry) >= game.sprites.size()) return;
    CSprite* const sprite = game.sprites[static_cast<size_t>(entry)].get();
    if (sprite == nullptr) return;
    int dR = 0;
    int dG = 0;
    int dB = 0;
    const bool tinted = ItemTint(game, item, dR, dG, dB);
    if (!busy) {
        if (tinted) {
            sprite->DrawColorShifted(x, y, item.spriteFrame, dR, dG, dB, time);
        } else {
            sprite->Draw(x, y, item.spriteFrame, time);
        }
    } else if (tinted) {
        sprite->DrawAdditiveColorShifted(x, y, item.spriteFrame, dR, dG, dB, time);
    } else {
        sprite->DrawAverage(x, y, item.spriteFrame, time);
    }
}

int CGame::HasArrows() const {
    for (const auto& item : bagItems) {
        if (item != nullptr && item->kind == ITEM_KIND_ARROW) return 1;
    }
    return 0;
}

void CGame::RemoveBagItem(int slot) {
    CItem* const item = BagItemAt(*this, slot);
    if (item == nullptr) return;
    for (size_t key = 0; key < std::size(hotkeys); ++key) {
        if (hotkeys[key] != slot) continue;
        ItemText name;
        ItemText line1;
        ItemText line2;
        GetItemDescription(*item, name, line1, line2);
        char text[400];
        std::snprintf(text, sizeof text, "Item (%s %s %s) : has been released from hotkey [F%d].",
                      name, line1, line2, kHotkeyNumbers[key]);
        AddNotice(*this, text);
        SetHotkeyBinding(*this, key, -1);
    }
    ForgetQuickBarItem(*this, slot);
    if (hotkeySelection == slot) SelectForHotkey(*this, -1);
    TakeOutOfOrder(*this, slot);
    // Nothing may keep naming the emptied slot: the worn view (with a pendant's bonus), an
    // armed selection, a drag and the dialogs that hold the item.
    for (int position = 0; position < kEquipPositions; ++position) {
        if (equippedItems[position] == slot) ReleaseEquipment(*this, position);
    }
    LetNothingNameSlot(*this, slot);
    bagItems[static_cast<size_t>(slot)].reset();
    bagItemEquipped[slot] = 0;
    SetHolder(*this, slot, kHeldByNobody);
    // The item's leaving is its request's answer (a drop, a use-up), or leaves it nothing to
    // answer about.
    SetRequest(*this, slot, kHeldByNobody);
}

void CGame::UseSelectionAt(int cellX, int cellY, int target) {
    const int pending = pendingTarget;
    if (pending >= kFirstSpellSelection && pending <= kLastSpellSelection) {
        SendMagicCast(*this, cellX, cellY,
                      pending - kFirstSpellSelection + MAGIC_CAST_SPELL_OFFSET);
    } else if (IsBagIndex(pending)) {
        UseBagSelection(*this, cellX, cellY, target);
    } else if (pending == kPartyPick) {
        PickPartyMember(*this);
    }
}

// ---- What other folders change of the bag ----

int BagItemHolder(const CGame& game, int slot) {
    return IsBagIndex(slot) ? game.bagItemHolder[slot] : kHeldByNobody;
}

bool BagItemBusy(const CGame& game, int slot) {
    return BagItemHolder(game, slot) != kHeldByNobody;
}

bool HoldBagItem(CGame& game, int slot, int holder) {
    if (!IsBagIndex(slot) || holder == kHeldByNobody) return false;
    if (game.bagItemHolder[slot] != kHeldByNobody && game.bagItemHolder[slot] != holder) {
        return false;
    }
    SetHolder(game, slot, holder);
    if (IsRequestHolder(holder)) SetRequest(game, slot, holder);
    return true;
}

bool PassBagItem(CGame& game, int slot, int from, int to) {
    if (BagItemHolder(game, slot) != from || from == kHeldByNobody) return false;
    SetHolder(game, slot, to);
    // A request passes its item on only when its answer came (a price offer); a request that
    // takes the item waits from now on.
    if (IsRequestHolder(from) && game.bagItemRequest[slot] == from) {
        SetRequest(game, slot, kHeldByNobody);
    }
    if (IsRequestHolder(to)) SetRequest(game, slot, to);
    return true;
}

void ReleaseBagItem(CGame& game, int slot, int holder) {
    if (BagItemHolder(game, slot) != holder || holder == kHeldByNobody) return;
    SetHolder(game, slot, kHeldByNobody);
    HandOnToExchange(game, slot, holder);
}

void EndItemRequest(CGame& game, int slot, int request) {
    if (!IsBagIndex(slot) || !IsRequestHolder(request)) return;
    if (game.bagItemRequest[slot] == request) SetRequest(game, slot, kHeldByNobody);
    ReleaseBagItem(game, slot, request);
}

void FreeForArrivingStack(CGame& game, int slot) {
    if (BagItemHolder(game, slot) != kHeldByRequest) return;
    SetHolder(game, slot, kHeldByNobody);
    if (game.bagItemRequest[slot] == kHeldByRequest) game.bagItemFreedByStack[slot] = 1;
    HandOnToExchange(game, slot, kHeldByRequest);
}

void MarkDepositRequest(CGame& game, int slot) {
    if (!IsBagIndex(slot) || game.bagItemRequest[slot] != kHeldByRequest) return;
    game.bagItemDepositOrder[slot] = ++game.lastDepositOrder;
}

void EndOldestDepositRequest(CGame& game) {
    int oldest = -1;
    for (int slot = 0; slot < kBagSlots; ++slot) {
        const uint32_t order = game.bagItemDepositOrder[slot];
        if (order != 0 && (oldest < 0 || order < game.bagItemDepositOrder[oldest])) oldest = slot;
    }
    if (oldest >= 0) EndItemRequest(game, oldest, kHeldByRequest);
}

int BagItemRequest(const CGame& game, int slot) {
    return IsBagIndex(slot) ? game.bagItemRequest[slot] : kHeldByNobody;
}

bool BagItemFreedByStack(const CGame& game, int slot) {
    return IsBagIndex(slot) && game.bagItemFreedByStack[slot] != 0;
}

void ReleaseBagItemsOf(CGame& game, int holder) {
    for (int slot = 0; slot < kBagSlots; ++slot) ReleaseBagItem(game, slot, holder);
}

void BagItemNamers::Add(const CGame& game, int dialog, int slot) {
    if (count >= kCapacity || BagItemAt(game, slot) == nullptr) return;
    at[count++] = {static_cast<int16_t>(dialog), static_cast<int16_t>(slot)};
}

void ListBagItemNamers(const CGame& game, BagItemNamers& out) {
    out.count = 0;
    NameDropConfirmItem(game, out);
    NameQuantityItem(game, out);
    NameNpcMenuItem(game, out);
    NameSaleOfferItem(game, out);
    NameSellListItems(game, out);
    NameExchangeItems(game, out);
    NameStallItems(game, out);
    NameMarketPlaceItem(game, out);
    NameStoneCraftItem(game, out);
    NameUpgradeItem(game, out);
    NameManufactureItems(game, out);
    NameSlatesItems(game, out);
    NameEnchantingItems(game, out);
}

bool NamerKeepsItemFree(const CGame& game, int dialog, int slot) {
    const CItem* const item = BagItemAt(game, slot);
    return dialog == DLG_MANUFACTURE && item != nullptr && item->kind == ITEM_KIND_STACK &&
           item->count > 1;
}

bool NamerWaitsForItem(const CGame& game, int dialog, int slot) {
    return dialog == DLG_EXCHANGE && BagItemAt(game, slot) != nullptr && HeldCommitted(game, slot);
}

bool TakeOverBagItem(CGame& game, int slot, int holder) {
    const int before = BagItemHolder(game, slot);
    if (BagItemAt(game, slot) == nullptr || holder == kHeldByNobody || HeldCommitted(game, slot)) {
        return false;
    }
    if (before != holder) {
        // Every other namer forgets the item, as though it had left the bag for them.
        CloseDialogsHolding(game, slot);
        if (game.pendingTarget == slot) CancelTargeting(game);
    }
    SetHolder(game, slot, holder);
    return true;
}

bool RefusedWhileCountOpen(CGame& game) {
    if (game.dialogOpen[DLG_QUANTITY] == 0) return false;
    AddNotice(game, "Item transaction not finished.");
    return true;
}

void PutBagItem(CGame& game, int slot, std::unique_ptr<CItem> item) {
    if (!IsBagIndex(slot)) return;
    game.bagItems[static_cast<size_t>(slot)] = std::move(item);
    SetHolder(game, slot, kHeldByNobody);
    SetRequest(game, slot, kHeldByNobody);
    game.bagItemEquipped[slot] = 0;
    for (uint8_t& entry : game.bagOrder) {
        if (entry != kEmptyOrderEntry) continue;
        entry = static_cast<uint8_t>(slot);
        break;
    }
}

void EmptyBag(CGame& game) {
    // The server's list of the bag replaces every item (a second list comes only from a faulty
    // server): nothing may keep naming an item it takes away.
    for (int slot = 0; slot < kBagSlots; ++slot) {
        if (game.bagItems[static_cast<size_t>(slot)] != nullptr) LetNothingNameSlot(game, slot);
    }
    std::memset(game.bagOrder, kEmptyOrderEntry, sizeof(game.bagOrder));
    for (int32_t& index : game.equippedItems) index = -1;
    for (int slot = 0; slot < kBagSlots; ++slot) {
        SetHolder(game, slot, kHeldByNobody);
        SetRequest(game, slot, kHeldByNobody);
    }
    for (auto& item : game.bagItems) item.reset();
    for (int32_t& worn : game.bagItemEquipped) worn = 0;
}

void LoadBagItem(CGame& game, size_t slot, std::unique_ptr<CItem> item, bool worn) {
    if (slot >= game.bagItems.size() || item == nullptr) return;
    const uint8_t position = item->equipPosition;
    game.bagItems[slot] = std::move(item);
    if (worn && position < kEquipPositions) {
        // Two items the server calls worn at one position: the later one is, the earlier one
        // no longer, so that the worn flags say what the worn table says.
        const int32_t before = game.equippedItems[position];
        if (IsBagIndex(before) && static_cast<size_t>(before) != slot) {
            game.bagItemEquipped[before] = 0;
        }
        game.bagItemEquipped[slot] = 1;
        game.equippedItems[position] = static_cast<int32_t>(slot);
    }
    game.bagOrder[slot] = static_cast<uint8_t>(slot);
}

void MarkBagItemUnworn(CGame& game, int slot) {
    const CItem* const item = BagItemAt(game, slot);
    if (item == nullptr) return;
    // The position is emptied only while it holds this item: another item may be worn there
    // now, and it stays worn.
    if (item->equipPosition < kEquipPositions && game.equippedItems[item->equipPosition] == slot) {
        game.equippedItems[item->equipPosition] = -1;
        // Taken off by the server's word (worn out, dropped, used up, given): a stat pendant
        // gives its bonus no longer, as when the player takes it off.
        ClearPendantBonus(game, *item);
    }
    game.bagItemEquipped[slot] = 0;
}

void AddToBagStack(CGame& game, int slot, int32_t count) {
    CItem* const item = BagItemAt(game, slot);
    if (item != nullptr) item->count = static_cast<int32_t>(int64_t{item->count} + count);
}

namespace {

template <typename Change>
void ChangeBagItem(CGame& game, int slot, Change change) {
    CItem* const item = BagItemAt(game, slot);
    if (item != nullptr) change(*item);
}

}  // namespace

void SetBagItemCount(CGame& game, int slot, int32_t count) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.count = count; });
}

void SetBagItemEndurance(CGame& game, int slot, int32_t endurance) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.endurance = endurance; });
}

void SetBagItemMaxEndurance(CGame& game, int slot, int32_t maximum) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.maxEndurance = maximum; });
}

void SetBagItemWeight(CGame& game, int slot, int32_t weight) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.weight = weight; });
}

void SetBagItemColour(CGame& game, int slot, uint8_t colour) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.colour = colour; });
}

void SetBagItemQuality(CGame& game, int slot, int16_t quality) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.craftQuality = quality; });
}

void SetBagItemAttribute(CGame& game, int slot, uint32_t attribute) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.attribute = attribute; });
}

void SetBagItemBonus(CGame& game, int slot, int16_t bonus) {
    ChangeBagItem(game, slot, [&](CItem& item) { item.bonusValue = bonus; });
}

void ChangeBagItemKind(CGame& game, int slot, const BagItemKind& to) {
    static_assert(sizeof to.name == sizeof CItem::name);
    ChangeBagItem(game, slot, [&](CItem& item) {
        item.kind = to.kind;
        item.endurance = to.endurance;
        item.sprite = to.sprite;
        item.spriteFrame = to.spriteFrame;
        item.colour = to.colour;
        item.craftQuality = to.craftQuality;
        item.attribute = to.attribute;
        std::memcpy(item.name, to.name, sizeof item.name);
    });
}
