// The rows of the edition features' dialogs still to be built: their layout, set-up and
// clean-up, how they are pressed and closed, and stand-in handlers.
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "net/message_ids.h"
#include "ui/bag_items.h"
#include "ui/dialog_kit.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"
#include "ui/ui.h"
#include "ui_town/dlg_shop.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kMarketLayout = {269, 380, {{50, 30}, {50, 30}, {50, 30}}};
constexpr DialogLayout kEnchantingLayout = {353, 414, {{60, 50}, {60, 50}, {60, 50}}};
constexpr DialogLayout kSmallQuestionLayout = {269, 120, {{345, 190}, {345, 190}, {345, 190}}};

// ---- Lists with a view row ----

// The page to show comes as the mode; the dialog starts in mode 0.
int ViewTakesModeThenModeZero(CGame&, CDialogBox& box, int mode, int, int) {
    box.view = static_cast<int16_t>(mode);
    box.mode = 0;
    return kOpenGoesOn;
}

int NpcTalkExtraSetUp(CGame&, CDialogBox& box, int, int, int) {
    box.values[0] = 0;
    return kOpenGoesOn;
}

// ---- Enchanting and stone craft ----

void ResetDropDown(CGame& game) {
    ResetEnchantDropdown(game);
}

int EnchantingSetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    box.values[0] = -1;
    box.values[1] = -1;
    for (int32_t& extra : box.extras) extra = -1;
    box.values[14] = 0;
    ResetDropDown(game);
    return kOpenGoesOn;
}

// Frees the bag item a slot holds and empties the slot.
void ReleaseSlot(CGame& game, int32_t& slot) {
    if (slot < 0 || slot >= static_cast<int32_t>(std::size(game.bagItemLocked))) return;
    FreeBagSlot(game, slot);
    slot = -1;
}

void EnchantingCleanUp(CGame& game, CDialogBox& box) {
    ReleaseSlot(game, box.values[0]);
    ReleaseSlot(game, box.values[1]);
    ResetDropDown(game);
    for (int32_t& extra : box.extras) ReleaseSlot(game, extra);
}

}  // namespace

// A record the NPC talk keeps beside its own; never drawn.
extern const DialogRow kDlgNpcTalkExtraRow = {
    .id = DLG_NPC_TALK_EXTRA,
    .setUp = NpcTalkExtraSetUp,
};

// placeholder: enchanting comes with its issue.
extern const DialogRow kDlgEnchantingRow = {
    .id = DLG_ENCHANTING,
    .draw = PendingDraw,
    .click = PendingClick,
    .drop = PendingDrop,
    .setUp = EnchantingSetUp,
    .cleanUp = EnchantingCleanUp,
    .layout = &kEnchantingLayout,
};

// ---- What the server changes of the enchanting and stone craft dialogs ----

void ReleaseExtractionSlot(CGame& game, int entry) {
    CDialogBox& box = game.dialogs[DLG_ENCHANTING];
    if (entry >= 0 && static_cast<size_t>(entry) < std::size(box.extras)) {
        ReleaseSlot(game, box.extras[entry]);
    }
}

void CloseEnchantingPanel(CGame& game) {
    constexpr size_t kStateValue = 14;
    CDialogBox& box = game.dialogs[DLG_ENCHANTING];
    ReleaseSlot(game, box.values[0]);
    for (int32_t& entry : box.extras) ReleaseSlot(game, entry);
    box.values[kStateValue] = 0;
    ResetDropDown(game);
}

int TakeStoneResult(CGame& game, int slot, bool success) {
    constexpr int16_t kAsking = 1;
    constexpr int16_t kWaiting = 2;
    constexpr int16_t kApplied = 3;
    CDialogBox& box = game.dialogs[DLG_STONE_CRAFT];
    if (game.dialogOpen[DLG_STONE_CRAFT] == 0 || box.mode != kWaiting) return 0;
    if (!success) {
        box.mode = kAsking;
        return 1;
    }
    if (slot < 0 || static_cast<size_t>(slot) >= game.bagItems.size()) return 0;
    const int32_t held = box.values[0];
    if (held != -1 && held != slot) UnlockBagItem(game, held);
    box.values[0] = slot;
    LockBagItem(game, slot);
    box.mode = kApplied;
    return 2;
}
