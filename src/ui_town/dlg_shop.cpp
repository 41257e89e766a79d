// The shop (DLG_SHOP): a town shop's goods, bought for gold.
#include "ui_town/dlg_shop.h"

#include "core/game.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

}  // namespace

void DlgShopSetUp(CGame& game, CDialogBox&, int mode, int, int) {
    game.shopCurrency = -1;
    game.LoadShopContents(static_cast<int8_t>(mode));
}

// placeholder: the set-up's contents and the layout; the drawing, the clicks, the scroll-bar
// thumb, the clean-up and the rest of the set-up come with the dialog.
extern const DialogRow kDlgShopRow = {
    .id = DLG_SHOP,
    .setUp = DlgShopSetUp,
    .layout = &kLayout,
};
