// The left button let go over the dialogs after a press one of them took: a click or a double
// click on the box under the mouse, or the end of a drag of a box, an item or a spell.
#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "ui/ui.h"

namespace {

// The row of the box a left press took and is dragging; null for an item or a spell.
const DialogRow* PressedBoxRow(const CGame& game) {
    if (game.dragKind != kDragBox) return nullptr;
    const DialogRow* const row = DialogRowOf(game.dragSource);
    return row != nullptr && game.dialogOpen[row->id] != 0 ? row : nullptr;
}

}  // namespace

bool ReleaseDialogPress(CGame& game, int mouseX, int mouseY, bool repeatsLastClick) {
    const DialogRow* const pressed = PressedBoxRow(game);
    const bool click = (pressed != nullptr && pressed->releasesAsClick) || !repeatsLastClick;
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
        case kDragBox: {
            const DialogRow* const row = DialogRowOf(game.dragSource);
            if (row != nullptr && row->afterBoxDrag != nullptr) {
                row->afterBoxDrag(game, mouseX, mouseY);
            }
            break;
        }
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
