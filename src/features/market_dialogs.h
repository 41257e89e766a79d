// The stall dialogs: the player's own stall (DLG_OWN_MARKET) and another player's stall that
// the player browses and buys from (DLG_MARKET_BUY).
#pragma once

#include <cstdint>

class CGame;

// The slots of a stall, the own one and a browsed one alike.
inline constexpr int kMarketSlots = 19;
// The stall's currency as the open buttons send it and the server names it.
inline constexpr int16_t STALL_CURRENCY_CONTRIBUTION = 1;
inline constexpr int16_t STALL_CURRENCY_COIN = 2;
inline constexpr int16_t STALL_CLOSED = -1;

// ---- The own stall ----
void DlgOwnMarketDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgOwnMarketClick(CGame& game, int mouseX, int mouseY);
// One MSG_STALL_ITEM per used slot, in slot order, with its bag index and price.
void SendMarketItems(CGame& game);

// ---- Another player's stall ----
void DlgMarketBuyDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgMarketBuyClick(CGame& game, int mouseX, int mouseY);

// The box a stall row shows under the mouse: the item's name in green and its non-empty
// description lines under it, the box's right and bottom edges kept on the screen.
void DrawMarketRowTooltip(CGame& game, int mouseX, int mouseY, const char* name, const char* line1,
                          const char* line2);
// Whether the mouse lies on stall row i (strictly between the sides, edges of the row's
// height included), relative to the dialog's corner.
bool OnMarketRow(int dialogX, int dialogY, int mouseX, int mouseY, int row);
