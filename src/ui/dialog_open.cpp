// Opening a dialog box: the generic part, and the set-up of the dialog's row.
#include "core/game.h"
#include "ui/dialog_table.h"

int CGame::OpenDialogBox(int id, int mode, int value1, int value2, const char* text) {
    // placeholder: marks the box open and runs the set-up of a newly opened box; stacking,
    // layout and the set-ups that run on every call come with the dialog framework.
    (void)text;
    if (id <= 0 || id >= kDialogCount) return -1;
    CDialogBox& box = dialogs[static_cast<size_t>(id)];
    const bool newlyOpened = dialogOpen[id] == 0;
    dialogOpen[id] = 1;
    if (!newlyOpened) return 0;
    box.mode = static_cast<int16_t>(mode);
    box.values[0] = value1;
    box.values[1] = value2;
    const DialogRow* const row = DialogRowOf(id);
    if (row != nullptr && row->setUp != nullptr) row->setUp(*this, box, mode, value1, value2);
    return 0;
}

void CGame::CloseDialogBox(int id) {
    // placeholder: clears the open flag and runs the clean-up; the stacking order comes with
    // the dialog framework.
    if (id <= 0 || id >= kDialogCount || dialogOpen[id] == 0) return;
    dialogOpen[id] = 0;
    CDialogBox& box = dialogs[static_cast<size_t>(id)];
    const DialogRow* const row = DialogRowOf(id);
    if (row != nullptr && row->cleanUp != nullptr) row->cleanUp(*this, box);
}

void CGame::StopUsingSkill() {
    // placeholder: the event line and the closing of the skill dialogs come with the skills
    // dialog; the flag is cleared.
    skillInUse = 0;
}
