// Another town dialog of the same folder: its own record is its to write, the town dialog's
// is not (lines marked foreign), also through a helper that returns the record or one that is
// handed the id (the call is the site). A record by an id that is not a constant is a site
// too; a record handed in by reference, or handed out by ui/, keeps the rule for the dialog
// folders: any of their files may write it.
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "ui/ui.h"

namespace {

CDialogBox& List(CGame& game) {
    return game.dialogs[DLG_TOWN_LIST];
}
int& TownPage(CGame& game) {
    return game.dialogs[DLG_TOWN].values[3];
}
void ClearFirst(CDialogBox& box) {
    box.values[0] = 0;
}
void SetFirst(CGame& game, int id) {
    game.dialogs[static_cast<size_t>(id)].values[0] = 1;
}
void SetFirstOf(CGame& game, int id) {
    SetFirst(game, id);
}

}  // namespace

void ShowTownList(CGame& game, int id) {
    game.dialogs[DLG_TOWN_LIST].values[0] = 1;
    List(game).values[1] = 1;
    game.dialogs[DLG_TOWN].values[1] = 2;  // foreign
    CDialogBox& town = game.dialogs[static_cast<size_t>(DLG_TOWN)];
    town.values[2] = 3;                                   // foreign
    TownPage(game) = 4;                                   // foreign
    ClearFirst(game.dialogs.at(DLG_TOWN));                // foreign
    game.dialogs[static_cast<size_t>(id)].values[0] = 4;  // foreign
    ClearFirst(game.dialogs[static_cast<size_t>(id)]);    // foreign
    DialogAt(game, id).values[1] = 5;
    SetFirst(game, DLG_TOWN);    // foreign
    SetFirstOf(game, DLG_TOWN);  // foreign
    SetFirst(game, DLG_TOWN_LIST);
    SetFirstOf(game, DLG_TOWN_LIST);
    MarkDialog(game, DLG_BAG);  // foreign
    MarkDialog(game, DLG_TOWN_LIST);
    OpenDialogBox(game, DLG_TOWN);
    int seen = game.dialogs[DLG_TOWN].values[0] + TownPage(game);
    game.dialogs[DLG_TOWN_LIST].values[1] = seen;
}

extern const DialogRow kDlgTownListRow = {.id = DLG_TOWN_LIST};
