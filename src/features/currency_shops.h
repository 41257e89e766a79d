// The shops priced in enemy kills, contributions or coins: the coin shop (DLG_COIN_SHOP) and the
// currency trade shop (DLG_TRADE_SHOP), frames around the shop pages of the town shop.
#pragma once

class CGame;

void DlgCoinShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgCoinShopClick(CGame& game, int mouseX, int mouseY);
void DlgTradeShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgTradeShopClick(CGame& game, int mouseX, int mouseY);
// The left edge of the trade shop's title "%s Trade" from the box's x: further left for a long
// currency name.
int TradeShopTitleX(int boxX, const char* currencyName);
