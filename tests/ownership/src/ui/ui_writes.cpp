// ui/ writes its own state: none of this is a finding, except a town dialog's record, which
// only the town dialog's own file and its folder's changes file write, and records by an id
// that is not a constant (a loop), which are any dialog's. The whole table handed to the kit
// is the framework's to write.
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "ui/ui.h"

void FillChat(char* out) {
    out[0] = 0;
}

void SetCursor(CGame& game, int value) {
    game.cursor = value;
    game.dialogs[5].values[2] = 1;
    game.dialogs[DLG_BAG].values[0] = value;
    game.bagItems[0]->count = 0;
    std::memset(game.chat, 0, sizeof game.chat);
    game.list.push_back(1);
    ItemAt(game, 0)->count = value;
    ItemRef(game, 1).count = value;
    game.dialogs[DLG_TOWN].values[0] = value;  // foreign
    for (size_t id = 1; id < 4; ++id) {
        game.dialogs[id].values[3] = 0;  // foreign
    }
    for (CDialogBox& box : game.dialogs) {
        box.values[2] = 0;  // foreign
    }
    MarkDialog(game, DLG_BAG);
    ResetRecords(game.dialogs);
}

void MarkDialog(CGame& game, int id) {
    game.dialogs[static_cast<size_t>(id)].values[1] = 1;
}

CItem* ItemAt(CGame& game, int index) {
    return &game.items[static_cast<size_t>(index)];
}
const CItem* ItemAt(const CGame& game, int index) {
    return &game.items[static_cast<size_t>(index)];
}
CItem& ItemRef(CGame& game, int index) {
    return game.items[static_cast<size_t>(index)];
}
const CItem& ItemView(const CGame& game, int index) {
    return game.items[static_cast<size_t>(index)];
}

extern const DialogRow kDlgBagRow = RowWithoutDialog(DLG_BAG);
