// The shop (DLG_SHOP): what the coin and trade shops and the side menu share with it.
#pragma once

#include "ui/dialog_box.h"

class CGame;

// A newly opened shop: no currency chosen yet, the goods of the shop numbered by the low byte
// of mode, the first page (or the page list when the goods have pages) and nothing chosen.
void OpenShopGoods(CGame& game, CDialogBox& box, int mode);
// The set-up of the shops priced in kills, contributions or coins: as the shop's, and the
// shop number kept in value 5, which a purchase sends back.
int OpenPricedShop(CGame& game, CDialogBox& box, int mode, int value1, int value2);
// The shops and the side menu exclude each other: opening one of them (box) closes the
// others.
int CloseOtherShops(CGame& game, CDialogBox& box);
// The shop's choice (its values 0 to 5) cleared, as the NPC menu opens.
void ClearShopChoice(CGame& game);
// A shop's goods go when it closes.
void ClearShopOnClose(CGame& game, CDialogBox& box);
// The scroll-bar thumb of a shop's goods list, (x, y) relative to the box.
bool ShopScrollThumb(const CDialogBox& box, int x, int y);
