// A record by its id, and a helper that clears values of the record whose id it is handed:
// the kit's own uses with an id it is handed are the framework's; a dialog's file calling
// them with another dialog's id writes that dialog's record (ui_town/dlg_party.cpp).
#include "core/game.h"
#include "kit/kit.h"

CDialogBox& KitRecord(CGame& game, int id) {
    return game.dialogs[static_cast<size_t>(id)];
}

void KitClearValues(CGame& game, int id) {
    game.dialogs[static_cast<size_t>(id)].values[2] = 0;
}

void KitReset(CGame& game, int id) {
    KitClearValues(game, id);
    KitRecord(game, id).values[0] = 0;
}
