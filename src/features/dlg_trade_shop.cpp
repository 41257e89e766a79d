// The trade shop (DLG_TRADE_SHOP, "%s Trade"): a shop frame for goods priced in enemy kills,
// contributions or coins; it opens as the shop does.
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"
#include "ui_town/dlg_shop.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

void Presets(CDialogBox& box) {
    box.values[0] = -1;
    box.values[1] = -1;
}

}  // namespace

// placeholder: the trade shop's drawing and clicks come with its issue.
extern const DialogRow kDlgTradeShopRow = {
    .id = DLG_TRADE_SHOP,
    .draw = PendingDraw,
    .click = PendingClick,
    .everyOpen = CloseOtherShops,
    .setUp = OpenPricedShop,
    .cleanUp = ClearShopOnClose,
    .layout = &kLayout,
    .presets = Presets,
    .onScrollThumb = ShopScrollThumb,
};
