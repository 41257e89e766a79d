// The shop (DLG_SHOP): what the coin and trade shops and the side menu share with it.
#pragma once

#include <cstdint>

#include "ui/dialog_box.h"

class CGame;
class CItem;

// A shop record's values (DLG_SHOP, DLG_COIN_SHOP, DLG_TRADE_SHOP): the page of goods shown (-1
// none yet), the quantity to buy, and the shop number of a priced shop.
inline constexpr int kShopPageSlot = 0;
inline constexpr int kShopQuantitySlot = 2;
inline constexpr int kShopNumberSlot = 5;

// A newly opened shop: no currency chosen yet, the goods of the shop numbered by the low byte
// of mode, the first page (or the page list when the goods have pages) and nothing chosen.
void OpenShopGoods(CGame& game, CDialogBox& box, int mode);
// The set-up of the shops priced in kills, contributions or coins: as the shop's, and the
// shop number kept in kShopNumberSlot, which a purchase sends back.
int OpenPricedShop(CGame& game, CDialogBox& box, int mode, int value1, int value2);
// The shops and the side menu exclude each other: opening one of them (box) closes the
// others.
int CloseOtherShops(CGame& game, CDialogBox& box);
// The shop's choice (its values 0 to 5) cleared, as the NPC menu opens.
void ClearShopChoice(CGame& game);
// A shop's goods go when it closes.
void ClearShopOnClose(CGame& game, CDialogBox& box);
// The scroll-bar thumb of a shop's goods list, (x, y) relative to the box.
bool ShopScrollThumb(const CGame& game, const CDialogBox& box, int x, int y);

// ---- The shop pages every shop shows (DLG_SHOP, DLG_COIN_SHOP, DLG_TRADE_SHOP) ----
// Each takes the shop dialog's id, its corner (x, y) and the mouse; the owning dialog calls the
// pair of its mode: -1 the page list, 0 the item list, n > 0 the detail page of item n - 1.
// The draws of the list and the detail page scroll by the wheel while the shop is top-most;
// the list's draw also moves its scroll bar while the left button is held on it.
void DrawShopPageList(CGame& game, int dialogId, int x, int y, int mouseX, int mouseY);
void ClickShopPageList(CGame& game, int dialogId, int x, int y, int mouseX, int mouseY);
void DrawShopItemList(CGame& game, int dialogId, int x, int y, int mouseX, int mouseY, int wheel,
                      int leftButton);
void ClickShopItemList(CGame& game, int dialogId, int x, int y, int mouseX, int mouseY);
void DrawShopItemDetail(CGame& game, int dialogId, int x, int y, int mouseX, int mouseY, int wheel);
void ClickShopItemDetail(CGame& game, int dialogId, int x, int y, int mouseX, int mouseY);
// The pages of a shop dialog by its mode, at the dialog's corner.
void DrawShopPagesByMode(CGame& game, int dialogId, int mouseX, int mouseY, int wheel,
                         int leftButton);
void ClickShopPagesByMode(CGame& game, int dialogId, int mouseX, int mouseY);
// The gold price a shop shows for a list price: the map's change in percent, less one percent
// for every four points of charisma above 10 (more below it), never below half the list price
// less one.
int32_t ShopGoldPrice(int32_t listPrice, int modifier, int charisma);
// The warning line of an item's detail page, the first that applies (strength, stat, body,
// level); null when none does. text holds a formatted warning.
const char* ShopItemWarning(const CGame& game, const CItem& item, char (&text)[96]);

// The town shop's handlers.
void DlgShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgShopClick(CGame& game, int mouseX, int mouseY);
