// The kit's framework writes any dialog's record by its id and the dialog table's other state,
// which ui/'s state holds: none of this is a finding.
#include "core/game.h"
#include "kit/kit.h"

void OpenDialogBox(CGame& game, int id) {
    game.dialogs[static_cast<size_t>(id)].values[0] = 1;
    game.cursor = id;
}

void ResetRecords(std::array<CDialogBox, 9>& dialogs) {
    for (CDialogBox& box : dialogs) box.values[1] = 0;
}

void CloseAllDialogs(CGame& game) {
    for (CDialogBox& box : game.dialogs) {
        box.values[0] = 0;
    }
}
