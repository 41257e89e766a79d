// The stacking order of the dialogs.
#include "core/game.h"

int CGame::TopmostDialog() const {
    // The bottom panel's slot is not looked at: it is there for the whole run.
    for (int slot = kLastManagedSlot; slot >= 0; --slot) {
        if (dialogOrder[slot] != 0) return dialogOrder[slot];
    }
    return 0;
}
