// The named senders of the bag (drops, moves, equipment, uses, gives, spells and skills) and of
// crafting.
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/send_checks.h"
#include "net/senders.h"

using send_checks::BagItem;
using send_checks::Named;
using send_checks::StackCount;
using send_checks::Within;

namespace {

// The six ingredient slots of a dialog: each empty (-1) or a bag index that holds an item.
bool SlotsHoldItems(CGame& game, const char* sender, int dialogId) {
    for (int i = 0; i < 6; ++i) {
        const int32_t slot = game.dialogs[dialogId].values[i];
        if (slot != -1 && BagItem(game, sender, slot) == nullptr) return false;
    }
    return true;
}

// A give or an exchange offer: a bag item, a count within its stack, a target that is an id.
int SendHandOver(CGame& game, const char* sender, uint16_t command, int32_t bagIndex, int32_t count,
                 int32_t cellX, int32_t cellY, int32_t targetId) {
    const CItem* const item = BagItem(game, sender, bagIndex);
    if (item == nullptr || !StackCount(game, sender, *item, count) ||
        !Within(game, sender, "target id", targetId, 0, INT32_MAX)) {
        return 0;
    }
    return SendTextCommand(game, command, static_cast<uint8_t>(bagIndex), count, cellX, cellY,
                           item->name, targetId);
}

}  // namespace

// ---- The bag ----

int SendItemDrop(CGame& game, int32_t bagIndex, int32_t count) {
    const CItem* const item = BagItem(game, "item drop", bagIndex);
    if (item == nullptr || !StackCount(game, "item drop", *item, count)) return 0;
    return SendTextCommand(game, CMD_ITEM_DROP, 0, bagIndex, count, 0, item->name, 0);
}

int SendItemPosition(CGame& game, int32_t bagIndex, int32_t x, int32_t y) {
    if (BagItem(game, "item position", bagIndex) == nullptr) return 0;
    return game.SendGameMessage(MSG_ITEM_POSITION, 0, static_cast<uint8_t>(bagIndex), x, y, 0,
                                nullptr, 0);
}

int SendEquipItem(CGame& game, int32_t bagIndex) {
    if (BagItem(game, "equip item", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_EQUIP_ITEM, bagIndex);
}

int SendReleaseItem(CGame& game, int32_t bagIndex) {
    if (BagItem(game, "release item", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_RELEASE_ITEM, bagIndex);
}

int SendUseItem(CGame& game, int32_t bagIndex) {
    if (BagItem(game, "use item", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_USE_ITEM, bagIndex);
}

int SendUseItemAt(CGame& game, int32_t bagIndex, int32_t cellX, int32_t cellY,
                  int32_t targetBagIndex) {
    if (BagItem(game, "use item", bagIndex) == nullptr) return 0;
    if (targetBagIndex != -1 && BagItem(game, "use item on", targetBagIndex) == nullptr) return 0;
    // The long form, with an empty text.
    return SendTextCommand(game, CMD_USE_ITEM, 0, bagIndex, cellX, cellY, "", targetBagIndex);
}

int SendUseCandy(CGame& game, int32_t bagIndex) {
    if (BagItem(game, "use candy", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_USE_CANDY, bagIndex);
}

int SendMagicCast(CGame& game, int32_t cellX, int32_t cellY, int32_t spell) {
    return SendCommand(game, CMD_MAGIC_CAST, cellX, cellY, spell);
}

int SendUseSkill(CGame& game, int32_t skill) {
    const int32_t last = static_cast<int32_t>(game.skills.size()) - 1;
    if (!Within(game, "use skill", "skill", skill, 0, last)) return 0;
    return SendCommand(game, CMD_USE_SKILL, skill);
}

int SendSelectSkill(CGame& game, int32_t skill) {
    const int32_t last = static_cast<int32_t>(game.skills.size()) - 1;
    if (!Within(game, "select skill", "skill", skill, 0, last)) return 0;
    return SendCommand(game, CMD_SELECT_SKILL, skill);
}

int SendFish(CGame& game) {
    return SendCommand(game, CMD_FISH);
}

int SendGiveItem(CGame& game, int32_t bagIndex, int32_t count, int32_t cellX, int32_t cellY,
                 int32_t targetId) {
    return SendHandOver(game, "give item", CMD_GIVE_ITEM, bagIndex, count, cellX, cellY, targetId);
}

int SendExchangeRequest(CGame& game, int32_t bagIndex, int32_t count, int32_t cellX, int32_t cellY,
                        int32_t targetId) {
    return SendHandOver(game, "exchange request", CMD_EXCHANGE_REQUEST, bagIndex, count, cellX,
                        cellY, targetId);
}

// ---- Crafting ----

int SendSlatesCombine(CGame& game) {
    if (!SlotsHoldItems(game, "slates combine", DLG_SLATES)) return 0;
    return SendCommand(game, CMD_SLATES_COMBINE);
}

int SendMixPotion(CGame& game) {
    if (!SlotsHoldItems(game, "mix potion", DLG_MANUFACTURE)) return 0;
    return SendCommand(game, CMD_MIX_POTION);
}

int SendManufacture(CGame& game, const char* itemName) {
    if (!Named(game, "manufacture", "item name", itemName) ||
        !SlotsHoldItems(game, "manufacture", DLG_MANUFACTURE)) {
        return 0;
    }
    return SendTextCommand(game, CMD_MANUFACTURE, 0, 0, 0, 0, itemName, 0);
}

int SendCraft(CGame& game) {
    if (!SlotsHoldItems(game, "craft", DLG_MANUFACTURE)) return 0;
    return SendCommand(game, CMD_CRAFT);
}

int SendItemUpgrade(CGame& game, int32_t bagIndex) {
    if (BagItem(game, "item upgrade", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_ITEM_UPGRADE, bagIndex);
}

int SendApplyStone(CGame& game, int32_t bagIndex, int32_t stoneKind) {
    if (BagItem(game, "apply stone", bagIndex) == nullptr) return 0;
    return SendCommand(game, CMD_APPLY_STONE, bagIndex, stoneKind);
}

int SendRecipeCraft(CGame& game, int32_t recipe) {
    if (!Within(game, "recipe craft", "recipe", recipe, 0, INT32_MAX)) return 0;
    return SendCommand(game, CMD_RECIPE_CRAFT, recipe);
}

int SendRecipeBuy(CGame& game, int32_t recipe) {
    if (!Within(game, "recipe buy", "recipe", recipe, 0, INT32_MAX)) return 0;
    return SendCommand(game, CMD_RECIPE_BUY, recipe);
}

int SendEnchantExtract(CGame& game) {
    return game.SendGameMessage(MSG_ENCHANT_EXTRACT, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendEnchantUpgrade(CGame& game, int32_t bagIndex, int32_t kind, int32_t value) {
    if (BagItem(game, "enchant upgrade", bagIndex) == nullptr) return 0;
    return game.SendGameMessage(MSG_ENCHANT_UPGRADE, 0, 0, bagIndex, kind, value, nullptr, 0);
}
