// What the shops decide beside their pages: the warning an item's detail page gives this
// player, and how a priced shop (the coin and trade shops) sends a purchase.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "net/net.h"
#include "ui_town/ui_town.h"

namespace {

// The player's value of the stat an armour asks for, by its kind 10..15; 0 for another kind.
int PlayerStat(const CGame& game, int kind) {
    switch (kind) {
        case 10:
            return game.strength;
        case 11:
            return game.dexterity;
        case 12:
            return game.vitality;
        case 13:
            return game.intelligence;
        case 14:
            return game.magic;
        case 15:
            return game.charisma;
        default:
            return 0;
    }
}

}  // namespace

const char* ShopItemWarning(const CGame& game, const CItem& item, char (&text)[96]) {
    const int position = item.equipPosition;
    const bool armour = IsArmourPosition(position);
    if (armour || position == 7 || position == 8 || position == 9) {
        if (item.weight / 100 > game.strength) {
            std::snprintf(text, sizeof text, "*Your STR should be at least %d to use this item.",
                          item.weight / 100);
            return text;
        }
        if (armour && ArmourStatName(item.effectValues[3]) != nullptr &&
            PlayerStat(game, item.effectValues[3]) < item.effectValues[4]) {
            return "(Warning!) Your stat is too low for this item.";
        }
        if (armour && std::strstr(item.name, "(M)") != nullptr && game.playerType >= 4) {
            return "(Warning!) only for male.";
        }
        if (armour && std::strstr(item.name, "(W)") != nullptr && game.playerType < 4) {
            return "(Warning!) only for female.";
        }
    }
    if (item.levelLimit != 0 && game.level < item.levelLimit) {
        return "(Warning!) Your level is too low for this item.";
    }
    return nullptr;
}

void BuyPricedShopItem(CGame& game, const CDialogBox& box, const CItem& item, int32_t quantity) {
    SendTradeShopBuy(game, item.name, quantity, ~box.values[kShopNumberSlot]);
}
