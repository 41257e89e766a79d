// The town folder's changes file: the named changes of the town's dialogs write their
// records, which is no finding; the bag's record belongs to a dialog of ui/.
#include "core/game.h"
#include "kit/dialog_ids.h"

void SetTownPage(CGame& game, int page) {
    game.dialogs[DLG_TOWN].values[0] = page;
    game.dialogs[DLG_TOWN_LIST].values[0] = page;
    game.dialogs[DLG_BAG].values[1] = page;  // foreign
}
