// The stacking order of the dialogs.
#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"

void RemoveFromDialogOrder(DialogOrder& order, int id) {
    for (int slot = 0; slot <= kLastManagedSlot; ++slot) {
        if (order[slot] == id) order[slot] = 0;
    }
    for (int slot = 1; slot <= kLastManagedSlot; ++slot) {
        if (order[slot - 1] == 0 && order[slot] != 0) {
            order[slot - 1] = order[slot];
            order[slot] = 0;
        }
    }
}

int PushOnDialogOrder(DialogOrder& order, int id) {
    for (int slot = 0; slot <= kLastManagedSlot; ++slot) {
        if (order[slot] == 0) {
            order[slot] = static_cast<int8_t>(id);
            return slot;
        }
    }
    return kNoDialogSlot;
}

int CGame::TopmostDialog() const {
    // The bottom panel's slot is not looked at: it is there for the whole run.
    for (int slot = kLastManagedSlot; slot >= 0; --slot) {
        if (dialogOrder[slot] != 0) return dialogOrder[slot];
    }
    return 0;
}
