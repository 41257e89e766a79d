// A town dialog keeps its page and values in its own row of the dialog table, which is no
// finding; the rest of ui/'s state is still ui/'s to change.
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"

void ShowTownPage(CGame& game, int page) {
    CDialogBox& box = game.dialogs[DLG_TOWN];
    box.values[0] = page;
    game.dialogs[DLG_TOWN].values[1] = 0;
    game.cursor = page;  // foreign
}

extern const DialogRow kDlgTownRow = {
    .id = DLG_TOWN,
    .draw = nullptr,
};
