// The shop (DLG_SHOP): a town shop's goods, bought for gold.
#include "ui_town/dlg_shop.h"

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{70, 50}, {70, 50}, {70, 50}}};

constexpr int kShopDialogs[] = {DLG_SHOP, DLG_SIDE_MENU, DLG_COIN_SHOP, DLG_TRADE_SHOP};

// A value the opening sets beside the page shown, which no page of the shops reads.
constexpr int kShopSpareSlot = 1;

// The record's extra holding the shop number the shop opened with, which tells whose shop it is
// (the blacksmith's takes repair queries); kept apart from the values an NPC menu's opening
// clears.
constexpr int kOpenedShopExtra = 0;

int SetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    OpenShopGoods(game, box, mode);
    box.extras[kOpenedShopExtra] = mode;
    return kOpenGoesOn;
}

// The hand-over waiting for the shop (the blacksmith's repair offer) ends with it. A warehouse
// keeper met since then stays recorded: a warehouse opened from him next gives to him.
void CleanUp(CGame& game, CDialogBox&) {
    game.ClearShopContents();
    ClearBlacksmithHandover(game);
}

// A town shop sells for gold, by the item's name.
void BuyItem(CGame& game, const CDialogBox&, const CItem& item, int32_t quantity) {
    SendBuyItem(game, item.name, quantity);
}

constexpr int kBlacksmithShop = 2;
constexpr int32_t kBlacksmithType = 24;

}  // namespace

int32_t ShopBlacksmithId(const CGame& game) {
    const ItemHandover met = PendingItemHandover(game);
    if (game.dialogOpen[DLG_SHOP] == 0 ||
        game.dialogs[DLG_SHOP].extras[kOpenedShopExtra] != kBlacksmithShop ||
        met.type != kBlacksmithType) {
        return -1;
    }
    return met.objectId;
}

void OpenShopGoods(CGame& game, CDialogBox& box, int mode) {
    ForgetShopCurrency(game);
    game.LoadShopContents(static_cast<int8_t>(mode));
    box.mode = game.shopPages[0].firstItem != -1 ? -1 : 0;
    box.values[kShopPageSlot] = -1;
    box.values[kShopSpareSlot] = -1;
    box.values[kShopQuantitySlot] = 1;
    box.values[kDialogLastValue] = 1;
    box.view = 0;
}

int OpenPricedShop(CGame& game, CDialogBox& box, int mode, int, int) {
    OpenShopGoods(game, box, mode);
    box.values[kShopNumberSlot] = mode;
    return kOpenGoesOn;
}

int CloseOtherShops(CGame& game, CDialogBox& box) {
    const int openingId = static_cast<int>(&box - game.dialogs.data());
    for (const int id : kShopDialogs) {
        if (id != openingId && game.dialogOpen[id] != 0) game.CloseDialogBox(id);
    }
    return kOpenGoesOn;
}

void ClearShopOnClose(CGame& game, CDialogBox&) {
    game.ClearShopContents();
}

bool ShopScrollThumb(const CGame&, const CDialogBox& box, int x, int y) {
    return box.mode == 0 && OnShopScrollBar(x, y);
}

void DlgShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    const CDialogBox& box = game.dialogs[DLG_SHOP];
    const int x = box.x;
    const int y = box.y;
    game.DarkenBox(x, y, x + box.width, y + box.height);
    game.DrawBoxOutline(x, y, box.width, box.height);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Items for sale", kLightGrey);
    DrawShopPagesByMode(game, game.dialogs[DLG_SHOP], mouseX, mouseY, wheel, leftButton);
}

void DlgShopClick(CGame& game, int mouseX, int mouseY) {
    ClickShopPagesByMode(game, game.dialogs[DLG_SHOP], mouseX, mouseY);
}

extern const DialogRow kDlgShopRow = {
    .id = DLG_SHOP,
    .draw = DlgShopDraw,
    .click = DlgShopClick,
    .everyOpen = CloseOtherShops,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .onScrollThumb = ShopScrollThumb,
    // The shop and the warehouse are not open together: the warehouse drawn while the shop is
    // open closes, and so does the shop while the warehouse is open.
    .closedInsteadOfDrawn = WarehouseOpen,
    .buyShopItem = BuyItem,
};

void ClearShopChoice(CGame& game) {
    for (int i = 0; i <= 5; ++i) game.dialogs[DLG_SHOP].values[i] = 0;
}
