// A town dialog keeps its page and values in its own row of the dialog table, which is no
// finding; the rest of ui/'s state is still ui/'s to change.
#include "core/game.h"

void ShowTownPage(CGame& game, int page) {
    CDialogBox& box = game.dialogs[6];
    box.values[0] = page;
    game.dialogs[6].values[1] = 0;
    game.cursor = page;  // foreign
}
