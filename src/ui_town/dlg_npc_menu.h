// The NPC menu (DLG_NPC_MENU): the buttons each of its modes shows, for its handlers and tests.
#pragma once

#include <vector>

class CGame;

// What a button of the menu does.
enum class NpcMenuAction {
    kOpenService,  // the dialog, in its mode, that the NPC's menu holds
    kRebirth,
    kTalk,
    kGive,
    kExchange,
    kSell,
    kRepair,
    kRepairAll,
    kDeposit,
    kTradeMenu,
    kMarketPlace,
    kOpenSellList,
    kInert,  // drawn, without an action
    kCityHallOffer,
    kCraft,
    kRecipes,
    kQuestList,   // the quest list, on its menu
    kEnchanting,  // the enchanting dialog, on its extraction page
    kCoinShop,    // the coin shop with the coin trade goods
    kTradeShop,   // the trade shop with the enemy-kill trade goods
    kNextTalk,    // the NPC's talk page with its "Next" link
};

// One button: its label at x + labelX, y + 55 (y + 70 on the second row), and the mouse x range
// left < x < right (from the box's corner) that lights and clicks it, within its row's band.
struct NpcMenuButton {
    const char* label;
    int labelX;
    int left;
    int right;
    NpcMenuAction action;
    int row = 0;
};

// The buttons the open menu shows now, by its mode, the NPC it is about and what else is open.
std::vector<NpcMenuButton> NpcMenuButtons(const CGame& game);
// The title of an NPC's menu by owner type; empty for a type the menu does not know.
const char* NpcMenuTitle(int ownerType);

void DlgNpcMenuDraw(CGame& game, int mouseX, int mouseY);
void DlgNpcMenuClick(CGame& game, int mouseX, int mouseY);
