// Dropping a bag item outside the dialogs: handed to an owner within reach (through the NPC
// menu, the quantity entry or at once), or thrown on the ground after the quantity entry or
// the drop confirmation, which remembers the names already confirmed; and the drop on the own
// market stall, which asks for the item's price.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "actors/actors.h"
#include "core/game.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "ui/bag_items.h"
#include "ui/dialog_ids.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

constexpr int kReach = 8;
constexpr int kRememberedNames = 21;
// The quantity dialog's count and price modes, and its pending action that lists an item on the
// own stall.
constexpr int16_t kCountMode = 1;
constexpr int16_t kQuantityPriceMode = 30;
constexpr int16_t kQuantityMarket = 1003;

struct DropTarget {
    int16_t cellX = 0;
    int16_t cellY = 0;
    int16_t ownerType = 0;
    int16_t objectId = 0;
    char name[24] = {};
};

bool IsStack(const CItem& item) {
    return (item.kind == ITEM_KIND_STACK || item.kind == ITEM_KIND_ARROW) && item.count > 1;
}

int16_t NotBelowZero(int value) {
    return static_cast<int16_t>(value < 0 ? 0 : value);
}

int16_t ClampTo(int value, int high) {
    return static_cast<int16_t>(value < 0 ? 0 : (value > high ? high : value));
}

// The quantity entry for a drop: the count of a stack, or with the price mode the price of an
// item put on the own stall; the target's cell, type, id and name wait in the dialog. The mode
// is set by each opening: a price entry of the stall does not outlive it.
void OpenQuantity(CGame& game, int bagIndex, const CItem& item, const DropTarget* target,
                  int mouseX, int mouseY, bool priceMode = false) {
    CDialogBox& box = game.dialogs[DLG_QUANTITY];
    if (priceMode) {
        box.mode = kQuantityPriceMode;
    } else if (game.dialogOpen[DLG_QUANTITY] == 0) {
        box.mode = kCountMode;
    }
    box.x = static_cast<int16_t>(mouseX - 140);
    box.y = NotBelowZero(mouseY - 70);
    box.values[0] = target != nullptr ? target->cellX : 0;
    box.values[1] = target != nullptr ? target->cellY : 0;
    box.values[2] = target != nullptr ? target->ownerType : 0;
    box.values[3] = target != nullptr ? target->objectId : 0;
    std::memset(box.text, 0, 32);
    if (target != nullptr) std::snprintf(box.text, 32, "%s", target->name);
    game.OpenDialogBox(DLG_QUANTITY, bagIndex, item.count, 0, nullptr);
}

void OpenNpcMenu(CGame& game, int bagIndex, const DropTarget& target, int menuMode, int mouseX,
                 int mouseY) {
    game.CloseDialogBox(DLG_NPC_MENU);
    const ScreenPixels screen = CurrentScreenPixels();
    CDialogBox& box = game.dialogs[DLG_NPC_MENU];
    box.values[2] = 1;
    box.values[3] = target.objectId;
    box.values[4] = target.cellX;
    box.values[5] = target.cellY;
    box.x = ClampTo(mouseX - 117, screen.w - 1 - 235);
    box.y = ClampTo(mouseY - 50, screen.h - 1 - 100);
    std::memset(box.text, 0, 32);
    std::snprintf(box.text, 32, "%s", target.name);
    game.OpenDialogBox(DLG_NPC_MENU, menuMode, bagIndex, target.ownerType, nullptr);
}

void OpenDropConfirm(CGame& game, int bagIndex, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_DROP_CONFIRM];
    box.x = static_cast<int16_t>(mouseX - 140);
    box.y = NotBelowZero(mouseY - 70);
    const int32_t values[5] = {0, 0, 1, 0, bagIndex};
    for (int i = 0; i < 5; ++i) box.values[i] = values[i];
    std::memset(box.text, 0, 32);
    game.OpenDialogBox(DLG_DROP_CONFIRM, bagIndex, 0, 0, nullptr);
}

// The owner under the cursor when it stands within reach; false when there is none.
bool FindTarget(CGame& game, DropTarget& target) {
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

void NameByType(CGame& game, DropTarget& target) {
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
    DropTarget target;
    if (FindTarget(*this, target)) {
        if (std::strncmp(target.name, playerName, kCharacterNameChars) == 0) return;
        NameByType(*this, target);
        const int16_t type = target.ownerType;
        if (IsStack(item)) {
            OpenQuantity(*this, bagIndex, item, &target, mouseX, mouseY);
        } else if (IsPlayerType(type)) {
            OpenNpcMenu(*this, bagIndex, target, 1, mouseX, mouseY);
        } else if (type == 15 || type == 24) {
            OpenNpcMenu(*this, bagIndex, target, 2, mouseX, mouseY);
        } else if (type == 20) {
            OpenNpcMenu(*this, bagIndex, target, 3, mouseX, mouseY);
        } else {
            SendGameMessage(MSG_COMMON_COMMAND, CMD_GIVE_ITEM, static_cast<uint8_t>(bagIndex), 1,
                            target.cellX, target.cellY, item.name, 0);
        }
    } else if (IsStack(item)) {
        OpenQuantity(*this, bagIndex, item, nullptr, mouseX, mouseY);
    } else if (ShouldConfirmDrop(*this, item.name) == 1) {
        OpenDropConfirm(*this, bagIndex, mouseX, mouseY);
    } else {
        SendGameMessage(MSG_COMMON_COMMAND, CMD_ITEM_DROP, 0, bagIndex, 1, 0, item.name, 0);
    }
    bagItemLocked[bagIndex] = 1;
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
    if (item == nullptr || game.bagItemLocked[bagIndex] != 0 || game.currentCommand < 0) return;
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
    DropTarget price;
    price.cellX = static_cast<int16_t>(game.playerX + 1);
    price.cellY = static_cast<int16_t>(game.playerY + 1);
    price.ownerType = kQuantityMarket;
    price.objectId = static_cast<int16_t>(bagIndex);
    OpenQuantity(game, bagIndex, *item, &price, mouseX, mouseY, true);
    game.bagItemLocked[bagIndex] = 1;
}

void ForgetNoRepeatRequests(CGame& game) {
    game.noRepeatRequestCount = 0;
    game.noRepeatRequests = 0;
}
