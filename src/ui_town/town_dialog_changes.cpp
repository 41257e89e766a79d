// The pending hand-over of a bag item (a record of the dialog table that is never drawn), and
// what the keys, the world and the server change of the town dialogs.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "ui_town/dlg_manufacture.h"
#include "ui_town/dlg_party.h"
#include "ui_town/dlg_shop.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kItemHandoverLayout = {291, 413, {{0, 0}, {0, 0}, {0, 0}}};

// The item handover's values: the bag slot given, then the target's type, object id and cell.
enum HandoverSlot : int {
    kHandoverBagSlot = 0,
    kHandoverType = 2,
    kHandoverObjectId = 3,
    kHandoverCellX = 4,
    kHandoverCellY = 5,
};
constexpr int32_t kBlacksmithType = 24;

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

void SetItemHandoverTarget(CGame& game, int type, int objectId, int cellX, int cellY) {
    CDialogBox& handover = game.dialogs[DLG_ITEM_HANDOVER];
    handover.values[kHandoverType] = type;
    handover.values[kHandoverObjectId] = objectId;
    handover.values[kHandoverCellX] = cellX;
    handover.values[kHandoverCellY] = cellY;
}

void SetHandoverSlot(CGame& game, int slot) {
    game.dialogs[DLG_ITEM_HANDOVER].values[kHandoverBagSlot] = slot;
}

void ClearBlacksmithHandover(CGame& game) {
    CDialogBox& handover = game.dialogs[DLG_ITEM_HANDOVER];
    if (handover.values[kHandoverType] != kBlacksmithType) return;
    for (int i = kHandoverType; i <= kHandoverCellY; ++i) handover.values[i] = 0;
}

ItemHandover PendingItemHandover(const CGame& game) {
    const CDialogBox& handover = game.dialogs[DLG_ITEM_HANDOVER];
    return {handover.values[kHandoverBagSlot], handover.values[kHandoverType],
            handover.values[kHandoverObjectId], handover.values[kHandoverCellX],
            handover.values[kHandoverCellY]};
}

void SetManufactureResultValue(CGame& game, int32_t value) {
    game.dialogs[DLG_MANUFACTURE].values[kManufactureResultSlot] = value;
}

void SetItemUpgradeMode(CGame& game, int16_t mode) {
    if (game.dialogOpen[DLG_ITEM_UPGRADE] != 0) game.dialogs[DLG_ITEM_UPGRADE].mode = mode;
}

void ShowPartyPage(CGame& game, int16_t mode) {
    EndPartyPick(game);
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    game.dialogs[DLG_PARTY].mode = mode;
}

void ShowPartyInvitation(CGame& game, const char* inviter) {
    EndPartyPick(game);
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[DLG_PARTY];
    box.mode = 1;
    std::memset(box.text, 0, 32);
    std::memcpy(box.text, inviter, std::min<size_t>(std::strlen(inviter), 31));
}
