// Services of the player's dialogs and the town dialogs that the keys and the quantity dialog's
// Enter call before those dialogs exist: casting and the warehouse page count.
#include "core/game.h"

void CGame::StartCasting(int spell) {
    // placeholder: casting comes with the magic dialog.
    (void)spell;
}

int CGame::CountWarehousePageItems() const {
    // placeholder: the warehouse's pages come with the warehouse dialog; a page counts as empty.
    return 0;
}
