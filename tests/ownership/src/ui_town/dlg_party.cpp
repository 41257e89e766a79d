// The party dialog writes the shop's record by the routes that do not name the table in the
// open (lines marked foreign): through what the shop's file hands out, through the kit's
// record by an id, through a kit helper handed the shop's id, and through a pointer moved to
// the shop's record. The same routes to its own record, and opening the shop, are no finding.
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "ui_town/ui_town.h"

void ShowParty(CGame& game) {
    ShopRecord(game)->values[1] = 2;                  // foreign
    ShopValues(game)[2] = 3;                          // foreign
    KitRecord(game, DLG_SHOP).values[3] = 4;          // foreign
    KitClearValues(game, DLG_SHOP);                   // foreign
    (game.dialogs.data() + DLG_SHOP)->values[1] = 5;  // foreign
    (&game.dialogs[0] + DLG_SHOP)->text[0] = 0;       // foreign
    *(game.dialogs.begin() + DLG_SHOP) = {};          // foreign
    CDialogBox* shop = game.dialogs.data() + DLG_SHOP;
    shop->values[0] = 6;  // foreign

    KitRecord(game, DLG_PARTY).values[3] = 4;
    KitClearValues(game, DLG_PARTY);
    (game.dialogs.data() + DLG_PARTY)->values[1] = 5;
    CDialogBox* own = game.dialogs.data() + DLG_PARTY;
    own->values[0] = 6;
    OpenDialogBox(game, DLG_SHOP);
    int seen = KitRecord(game, DLG_SHOP).values[0] + ShopValues(game)[1];
    own->values[1] = seen;
}

extern const DialogRow kDlgPartyRow = {.id = DLG_PARTY};
