// The left button let go over the dialogs after a press one of them took: a click or a double
// click on the box under the mouse, or the end of a drag of a box, an item or a spell.
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

bool PressedBoxIs(const CGame& game, int id) {
    return game.dragKind == kDragBox && game.dragSource == id && game.dialogOpen[id] != 0;
}

}  // namespace

bool ReleaseDialogPress(CGame& game, int mouseX, int mouseY, bool repeatsLastClick) {
    // The level-up and majesty boxes take every release as a click: their buttons are
    // pressed quickly in a row.
    const bool clicksOnly = PressedBoxIs(game, DLG_LEVEL_UP) || PressedBoxIs(game, DLG_MAJESTY);
    const bool click = clicksOnly || !repeatsLastClick;
    if (click) {
        DispatchDialogClick(game, mouseX, mouseY);
    } else {
        DispatchDialogDoubleClick(game, mouseX, mouseY);
    }
    if (game.dragKind == kDragItem) DispatchItemDrop(game, mouseX, mouseY);
    // A spell lifted off the quick bar and let go where it was pressed lands there again.
    if (game.dragKind == kDragSpell) game.DropSpellOnDialog(mouseX, mouseY);
    EndDrag(game);
    return click;
}

void ReleaseDialogDrag(CGame& game, int mouseX, int mouseY) {
    switch (game.dragKind) {
        case kDragBox:
            if (game.dragSource == DLG_GUIDE_MAP) SnapGuideMap(game, mouseX, mouseY);
            if (game.dragSource == DLG_QUANTITY) RestartQuantityEntry(game);
            if (game.dragSource == DLG_GUILD_MENU) ResumeGuildNameEntry(game);
            break;
        case kDragItem:
            DispatchItemDrop(game, mouseX, mouseY);
            break;
        case kDragSpell:
            game.DropSpellOnDialog(mouseX, mouseY);
            break;
        default:
            break;
    }
    EndDrag(game);
}
