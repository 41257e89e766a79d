// The text dialog (DLG_TEXT): a page of a content file.
#include "core/game.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui/pending_handlers.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{20, 65}, {80, 120}, {93, 152}}};

// The file number comes as the mode; 0 keeps the lines that are there. The side menu and its
// confirmation give way to the page; a closed side menu is left alone, since its clean-up
// would empty the goods of a shop open beside the page.
int SetUp(CGame& game, CDialogBox& box, int mode, int, int) {
    for (const int id : {DLG_SIDE_MENU, DLG_CONFIRM}) {
        if (game.dialogOpen[id] != 0) game.CloseDialogBox(id);
    }
    if (mode != 0) game.LoadTextDialogContents(mode);
    box.mode = 0;
    box.view = 0;
    return kOpenGoesOn;
}

}  // namespace

// placeholder: the page's drawing and clicks come with the notice and text dialogs.
extern const DialogRow kDlgTextRow = {
    .id = DLG_TEXT,
    .draw = PendingDraw,
    .click = PendingClick,
    .setUp = SetUp,
    .layout = &kLayout,
    .onScrollThumb = ListScrollThumb,
};
