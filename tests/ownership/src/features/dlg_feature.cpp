// A features dialog writes its own record, and hands it to the kit; records by an id that is
// not a constant are sites (lines marked foreign), and so is the town dialog's record handed to
// the kit.
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"

void ClearBox(CDialogBox& box);

void ShowFeature(CGame& game, int first) {
    game.dialogs[DLG_FEATURE].values[0] = first;
    ClearBox(game.dialogs[DLG_FEATURE]);
    OpenDialogBox(game, DLG_FEATURE);
    for (int id = DLG_TOWN; id <= DLG_FEATURE; ++id) {
        game.dialogs[static_cast<size_t>(id)].values[1] = 0;  // foreign
    }
    ClearBox(game.dialogs[DLG_TOWN]);  // foreign
}

void ClearBox(CDialogBox& box) {
    box.values[2] = 0;
}

extern const DialogRow kDlgFeatureRow = {.id = DLG_FEATURE};
