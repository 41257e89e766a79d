// Dropping a bag item outside the dialogs: handed to an owner within reach (through the NPC
// menu, the quantity entry or at once), or thrown on the ground after the quantity entry or
// the drop confirmation, which remembers the names already confirmed; and the drop on the own
// market stall, which asks for the item's price.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/bag_items.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

constexpr int kReach = 8;
constexpr int kRememberedNames = 21;

bool IsStack(const CItem& item) {
    return (item.kind == ITEM_KIND_STACK || item.kind == ITEM_KIND_ARROW) && item.count > 1;
}

// The owner under the cursor when it stands within reach; false when there is none.
bool FindTarget(CGame& game, ItemDropTarget& target) {
    if (game.focusX == 0 || game.focusY == 0) return false;
    if (std::abs(game.playerX - game.focusX) > kReach ||
        std::abs(game.playerY - game.focusY) > kReach) {
        return false;
    }
    target.cellX = game.focusX;
    target.cellY = game.focusY;
    char ownerName[24] = {};
    int32_t status = 0;
    if (game.mapData != nullptr) {
        game.mapData->GetOwnerAt(target.cellX, target.cellY, ownerName, &target.ownerType, &status,
                                 &target.objectId);
    }
    SetCellObject(game, target.objectId);
    std::snprintf(target.name, sizeof target.name, "%s", ownerName);
    return true;
}

// Why an item may not go on the own stall; null when it may.
const char* StallRefusal(const CGame& game, int bagIndex, const CItem& item) {
    for (const CMarketSlot& slot : game.ownMarketSlots) {
        if (slot.bagIndex == bagIndex) return "That is already on the list.";
    }
    if (const char* const refusal = SaleRefusal(item, false)) return refusal;
    if (IsStack(item)) return "You Can't sell this item.";
    return nullptr;
}

void NameByType(CGame& game, ItemDropTarget& target) {
    if (target.ownerType < 10) return;
    NpcName npcName = {};
    game.NpcDisplayName(target.ownerType, npcName);
    std::snprintf(target.name, sizeof target.name, "%s", npcName);
}

}  // namespace

const char* SaleRefusal(const CItem& item, bool consumablesWearOut) {
    if (std::strcmp(item.name, "Gold") == 0) return "You cannot sell gold.";
    if (item.endurance == 0 && (consumablesWearOut || item.kind != ITEM_KIND_CONSUMABLE)) {
        return "Item %s: You can't sell an exhausted item.";
    }
    return nullptr;
}

void CGame::DropItemOnWorld(int bagIndex, int mouseX, int mouseY) {
    if (CanUseBagItem(*this, bagIndex) == 0) return;
    const CItem& item = *BagItemAt(*this, bagIndex);
    ItemDropTarget target;
    if (FindTarget(*this, target)) {
        if (std::strncmp(target.name, playerName, kCharacterNameChars) == 0) return;
        NameByType(*this, target);
        const int16_t type = target.ownerType;
        if (IsStack(item)) {
            OpenQuantityEntry(*this, bagIndex, item.count, &target, mouseX, mouseY);
        } else if (const int menu = NpcOfferModeFor(type); menu != 0) {
            OpenNpcOffer(*this, menu, bagIndex, target, mouseX, mouseY);
        } else {
            // Held until the server answers the give.
            HoldBagItem(*this, bagIndex, kHeldByRequest);
            SendGiveItem(*this, bagIndex, 1, target.cellX, target.cellY, 0);
        }
    } else if (IsStack(item)) {
        OpenQuantityEntry(*this, bagIndex, item.count, nullptr, mouseX, mouseY);
    } else if (ShouldConfirmDrop(*this, item.name) == 1) {
        OpenDropConfirm(*this, bagIndex, mouseX, mouseY);
    } else {
        HoldBagItem(*this, bagIndex, kHeldByRequest);
        SendItemDrop(*this, bagIndex, 1);
    }
}

int ShouldConfirmDrop(CGame& game, const char* itemName) {
    const int n = game.noRepeatRequestCount;
    if (n < 0 || n >= kRememberedNames) return 1;
    for (int i = 0; i < n; ++i) {
        if (std::strcmp(game.noRepeatRequestNames[i], itemName) == 0) {
            return game.noRepeatRequests != 0 ? 0 : 1;
        }
    }
    std::snprintf(game.noRepeatRequestNames[n], sizeof game.noRepeatRequestNames[n], "%s",
                  itemName);
    game.noRepeatRequestCount = n + 1;
    return 1;
}

void DlgOwnMarketDrop(CGame& game, int mouseX, int mouseY) {
    const int bagIndex = game.dragSource;
    const CItem* const item = BagItemAt(game, bagIndex);
    if (item == nullptr || BagItemBusy(game, bagIndex) || game.currentCommand < 0) return;
    if (RefusedWhileCountOpen(game)) return;
    if (const char* const refusal = StallRefusal(game, bagIndex, *item)) {
        ItemText name;
        ItemText line1;
        ItemText line2;
        game.GetItemDescription(*item, name, line1, line2);
        char text[256];
        std::snprintf(text, sizeof text, refusal, name);
        AddNotice(game, text);
        return;
    }
    bool hasFreeSlot = false;
    for (const CMarketSlot& slot : game.ownMarketSlots) {
        hasFreeSlot = hasFreeSlot || slot.bagIndex == -1;
    }
    if (!hasFreeSlot) {
        // The stall holds nineteen; the message keeps its figure of twelve.
        AddNotice(game, "You cannot sell more than 12 items at the same time.");
        return;
    }
    OpenOwnStallPriceEntry(game, bagIndex, item->count, mouseX, mouseY);
}

void ForgetNoRepeatRequests(CGame& game) {
    game.noRepeatRequestCount = 0;
    game.noRepeatRequests = 0;
}
