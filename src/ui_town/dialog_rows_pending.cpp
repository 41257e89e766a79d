// The rows of the town, trade, social and war dialogs still to be built: their layout, set-up
// and clean-up, how they are pressed, dragged and closed, and stand-in handlers.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"
#include "ui_town/dlg_shop.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kWarehouseLayout = {258, 339, {{60, 50}, {60, 50}, {60, 50}}};
constexpr DialogLayout kSellConfirmLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};
constexpr DialogLayout kSellListLayout = {258, 339, {{170, 70}, {170, 70}, {170, 70}}};
constexpr DialogLayout kItemHandoverLayout = {291, 413, {{0, 0}, {0, 0}, {0, 0}}};

// ---- Warehouse: opens with the bag and asks for its first page ----

int WarehouseSetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.mode = 0;
    box.view = 0;
    game.OpenDialogBox(DLG_INVENTORY, 0, 0, 0, nullptr);
    game.warehousePage = 0;
    game.SendGameMessage(MSG_COMMON_COMMAND, CMD_WAREHOUSE_PAGE, 0, 0, 0, 0, nullptr, 0);
    return kOpenGoesOn;
}

// A negative mode waits for the server: the warehouse stays.
bool WarehouseBusy(const CDialogBox& box) {
    return box.mode < 0;
}

void WarehousePresets(CDialogBox& box) {
    box.values[0] = 12;
}

bool ShopOpen(const CGame& game) {
    return game.dialogOpen[DLG_SHOP] != 0;
}

bool WarehouseOpen(const CGame& game) {
    return game.dialogOpen[DLG_WAREHOUSE] != 0;
}

// ---- Sell confirmation ----

int SellConfirmSetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2) {
    box.values[0] = value1;
    box.mode = static_cast<int16_t>(mode);
    box.values[1] = value2;
    if (mode == 2) {
        box.x = game.dialogs[DLG_SHOP].x;
        box.y = game.dialogs[DLG_SHOP].y;
    }
    return kOpenGoesOn;
}

bool SellConfirmWaiting(const CDialogBox& box) {
    return box.mode >= 3;
}

// ---- Quest, sell list, crusade duty, item upgrade ----

void SellListCleanUp(CGame& game, CDialogBox&) {
    for (CSellListEntry& entry : game.sellList) {
        FreeBagSlot(game, entry.bagSlot);
        entry.bagSlot = -1;
        entry.count = 0;
    }
}

}  // namespace

// placeholder: the warehouse comes with its issue.
extern const DialogRow kDlgWarehouseRow = {
    .id = DLG_WAREHOUSE,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = WarehouseSetUp,
    .refusesClose = WarehouseBusy,
    .layout = &kWarehouseLayout,
    .presets = WarehousePresets,
    .onScrollThumb = ListScrollThumb,
    .closedInsteadOfDrawn = ShopOpen,
};

// placeholder: the sell and repair confirmation comes with its issue.
extern const DialogRow kDlgSellConfirmRow = {
    .id = DLG_SELL_CONFIRM,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = SellConfirmSetUp,
    .layout = &kSellConfirmLayout,
    .survivesRightPress = SellConfirmWaiting,
    .closedInsteadOfDrawn = WarehouseOpen,
};

// placeholder: the sell list comes with its issue.
extern const DialogRow kDlgSellListRow = {
    .id = DLG_SELL_LIST,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .cleanUp = SellListCleanUp,
    .layout = &kSellListLayout,
};

// The pending hand-over of a bag item: a record only, never drawn or dragged.
extern const DialogRow kDlgItemHandoverRow = {
    .id = DLG_ITEM_HANDOVER,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kItemHandoverLayout,
    .neverDragged = true,
};

// ---- What the keys, the world and the server change of the town dialogs ----

void TurnWarehousePage(CGame& game, int page) {
    game.dialogs[DLG_WAREHOUSE].mode = static_cast<int16_t>(page);
    game.warehousePage = static_cast<int16_t>(page);
}

void RestoreWarehousePage(CGame& game) {
    game.dialogs[DLG_WAREHOUSE].mode = game.warehousePage;
}

void EndMarketPriceEntry(CGame& game) {
    game.dialogs[DLG_QUANTITY].values[10] = 0;
}

void SetItemHandoverTarget(CGame& game, int type, int objectId, int cellX, int cellY) {
    CDialogBox& handover = game.dialogs[DLG_ITEM_HANDOVER];
    handover.values[2] = type;
    handover.values[3] = objectId;
    handover.values[4] = cellX;
    handover.values[5] = cellY;
}

void SetManufactureResultValue(CGame& game, int32_t value) {
    game.dialogs[DLG_MANUFACTURE].values[0] = value;
}

void SetItemUpgradeMode(CGame& game, int16_t mode) {
    if (game.dialogOpen[DLG_ITEM_UPGRADE] != 0) game.dialogs[DLG_ITEM_UPGRADE].mode = mode;
}

void ShowPartyPage(CGame& game, int16_t mode) {
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    game.dialogs[DLG_PARTY].mode = mode;
}

void ShowPartyInvitation(CGame& game, const char* inviter) {
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[DLG_PARTY];
    box.mode = 1;
    std::memset(box.text, 0, 32);
    std::memcpy(box.text, inviter, std::min<size_t>(std::strlen(inviter), 31));
}
