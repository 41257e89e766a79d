// The NPC talk dialog (DLG_NPC_TALK): what a town NPC says, from a content file.
#include "core/game.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{337, 57}, {460, 128}, {641, 192}}};

// The talk of value1 is content file value1 + 20; 100 and 241 load none.
void DlgNpcTalkSetUp(CGame& game, CDialogBox&, int, int value1, int) {
    if (value1 != 100 && value1 != 241) game.LoadNpcTalkContents(value1 + 20);
}

}  // namespace

// placeholder: the set-up's content and the layout; the drawing, the clicks, the scroll-bar
// thumb, the clean-up and the rest of the set-up come with the dialog.
extern const DialogRow kDlgNpcTalkRow = {
    .id = DLG_NPC_TALK,
    .setUp = DlgNpcTalkSetUp,
    .layout = &kLayout,
};
