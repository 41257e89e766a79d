// The text dialog (DLG_TEXT): a page of a content file.
#include "core/game.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{20, 65}, {80, 120}, {93, 152}}};

// The file number comes as the mode; 0 keeps the lines that are there.
void DlgTextSetUp(CGame& game, CDialogBox&, int mode, int, int) {
    if (mode != 0) game.LoadTextDialogContents(mode);
}

}  // namespace

// placeholder: the set-up's content and the layout; the drawing, the clicks, the scroll-bar
// thumb and the rest of the set-up come with the dialog.
extern const DialogRow kDlgTextRow = {
    .id = DLG_TEXT,
    .setUp = DlgTextSetUp,
    .layout = &kLayout,
};
