// The trade shop (DLG_TRADE_SHOP, "%s Trade"): a shop frame for goods priced in enemy kills,
// contributions or coins, titled with the currency's name; it opens as the shop does and shows
// the shop pages by its mode.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "features/currency_shops.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

void Presets(CDialogBox& box) {
    box.values[kShopPageSlot] = -1;
    box.values[1] = -1;
}

}  // namespace

int TradeShopTitleX(int boxX, const char* currencyName) {
    const int length = static_cast<int>(strnlen(currencyName, 64));
    const int offset = length >= 10 ? 2 * length : length - 13;
    return boxX + 79 - offset;
}

void DlgTradeShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_TRADE_SHOP];
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x, box.y, BOX_LIST_BACKGROUND, 0, 0);
    char title[64];
    std::snprintf(title, sizeof title, "%.*s Trade", static_cast<int>(sizeof game.shopCurrencyName),
                  game.shopCurrencyName);
    const int left = TradeShopTitleX(box.x, game.shopCurrencyName);
    game.DrawBitmapText(left, box.y + 12, title, kUntinted);
    game.DrawBitmapText(left + 1, box.y + 13, title, kGold);
    DrawShopPagesByMode(game, game.dialogs[DLG_TRADE_SHOP], mouseX, mouseY, wheel, leftButton);
}

void DlgTradeShopClick(CGame& game, int mouseX, int mouseY) {
    ClickShopPagesByMode(game, game.dialogs[DLG_TRADE_SHOP], mouseX, mouseY);
}

extern const DialogRow kDlgTradeShopRow = {
    .id = DLG_TRADE_SHOP,
    .draw = DlgTradeShopDraw,
    .click = DlgTradeShopClick,
    .everyOpen = CloseOtherShops,
    .setUp = OpenPricedShop,
    .cleanUp = ClearShopOnClose,
    .layout = &kLayout,
    .presets = Presets,
    .onScrollThumb = ShopScrollThumb,
    .buyShopItem = BuyPricedShopItem,
};
