// The shop dialog hands out its record and its values: writing through them is no finding in
// the shop's own file, and a finding in any other (ui_town/dlg_party.cpp).
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "ui_town/ui_town.h"

CDialogBox* ShopRecord(CGame& game) {
    return &game.dialogs[DLG_SHOP];
}

int* ShopValues(CGame& game) {
    return game.dialogs[DLG_SHOP].values;
}

void ShowShop(CGame& game) {
    ShopRecord(game)->values[0] = 1;
    ShopValues(game)[1] = 2;
}

extern const DialogRow kDlgShopRow = {.id = DLG_SHOP};
