// The pieces the dialogs and the head-up display share.
#include "core/game.h"
#include "kit/kit.h"
#include "media/screen_mode.h"

// These helpers turn the screen mode into a table column and answer questions about dialogs by id.
// Ids below 1 or from kDialogCount up are turned away before they index the per-dialog arrays,
// which leaves 0 free to mean no dialog.
int ScreenColumn() {
    switch (GetScreenMode()) {
        case SCREEN_MODE_640X480:
            return 0;
        case SCREEN_MODE_800X600:
            return 1;
        case SCREEN_MODE_1024X768:
            return 2;
        default:
            return -1;
    }
}

void PlayClickSound(CGame& game) {
    game.PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
}

void ToggleDialog(CGame& game, int id) {
    if (id <= 0 || id >= kDialogCount) return;
    if (game.dialogOpen[id] != 0) {
        game.CloseDialogBox(id);
    } else {
        game.OpenDialogBox(id, 0, 0, 0, nullptr);
    }
}

bool DialogCoversArea(const CGame& game, int left, int top, int right, int bottom) {
    for (const int id : game.dialogOrder) {
        // Empty stacking slots hold 0, so this test skips them as well as closed dialogs.
        if (id <= 0 || id >= kDialogCount || game.dialogOpen[static_cast<size_t>(id)] == 0) {
            continue;
        }
        const CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
        // The last covered pixel is x + width - 1: a box at x 100, 50 wide, ends at 149, so an
        // area starting at 150 is not covered.
        if (box.x <= right && left <= box.x + box.width - 1 && box.y <= bottom &&
            top <= box.y + box.height - 1) {
            return true;
        }
    }
    return false;
}

int DialogIdOf(const CGame& game, const CDialogBox& box) {
    const CDialogBox* const first = game.dialogs.data();
    if (&box < first || &box >= first + kDialogCount) return 0;
    return static_cast<int>(&box - first);
}

bool DialogEntryTakesEnter(const CGame& game, const CDialogBox& box, const char* entryText) {
    return game.TopmostDialog() == DialogIdOf(game, box) ||
           (game.textInputActive != 0 && game.textInputBuffer == entryText);
}
