// The coin shop (DLG_COIN_SHOP, "Trade Coin"): a shop frame for goods priced in enemy kills,
// contributions or coins; it opens as the shop does.
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"
#include "ui_town/dlg_shop.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

}  // namespace

// placeholder: the coin shop's drawing and clicks come with its issue.
extern const DialogRow kDlgCoinShopRow = {
    .id = DLG_COIN_SHOP,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = CloseOtherShops,
    .setUp = OpenPricedShop,
    .cleanUp = ClearShopOnClose,
    .layout = &kLayout,
    .onScrollThumb = ShopScrollThumb,
};
