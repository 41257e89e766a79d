// The coin shop (DLG_COIN_SHOP, "Trade Coin"): a shop frame for goods priced in enemy kills,
// contributions or coins; it opens as the shop does and shows the shop pages by its mode.
#include "core/game.h"
#include "features/currency_shops.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

}  // namespace

void DlgCoinShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_COIN_SHOP];
    game.DrawDialogShade(box.x, box.y, DLG_COIN_SHOP);
    game.DrawCenteredTitle(box.x, box.x + box.width, box.y + 3, "Trade Coin", kWhite);
    DrawShopPagesByMode(game, game.dialogs[DLG_COIN_SHOP], mouseX, mouseY, wheel, leftButton);
}

void DlgCoinShopClick(CGame& game, int mouseX, int mouseY) {
    ClickShopPagesByMode(game, game.dialogs[DLG_COIN_SHOP], mouseX, mouseY);
}

extern const DialogRow kDlgCoinShopRow = {
    .id = DLG_COIN_SHOP,
    .draw = DlgCoinShopDraw,
    .click = DlgCoinShopClick,
    .everyOpen = CloseOtherShops,
    .setUp = OpenPricedShop,
    .cleanUp = ClearShopOnClose,
    .layout = &kLayout,
    .onScrollThumb = ShopScrollThumb,
    .buyShopItem = BuyPricedShopItem,
};
