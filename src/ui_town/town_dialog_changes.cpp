// The pending hand-over of a bag item (a record of the dialog table that is never drawn), and
// what the keys, the world and the server change of the town dialogs.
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
#include "ui_town/dlg_shop.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kItemHandoverLayout = {291, 413, {{0, 0}, {0, 0}, {0, 0}}};

}  // namespace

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
