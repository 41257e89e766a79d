// ui/ writes its own state: none of this is a finding, except a town dialog's record, which
// only the town dialog's own file and its folder's changes file write.
#include <cstring>

#include "core/game.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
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
