// The coin shop (DLG_COIN_SHOP, "Trade Coin"): a shop frame for goods priced in enemy kills,
// contributions or coins; it opens as the shop does.
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui_town/dlg_shop.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

}  // namespace

// placeholder: the shop's set-up and the layout; the drawing, the clicks, the scroll-bar
// thumb, the clean-up and the rest of the set-up come with the dialog.
extern const DialogRow kDlgCoinShopRow = {
    .id = DLG_COIN_SHOP,
    .setUp = DlgShopSetUp,
    .layout = &kLayout,
};
