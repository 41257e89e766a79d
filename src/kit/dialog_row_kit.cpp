// The set-up, clean-up and press pieces that many rows of the dialog table share.
#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"

// Small handlers that rows plug into the dialog table. The opening ones return kOpenGoesOn so that
// OpenDialogBox carries on to its clamps and the stacking order; the thumb tests take points
// relative to the box's corner, not the screen.
int EndTextEntryOnOpen(CGame& game, CDialogBox&) {
    game.EndTextInput();
    return kOpenGoesOn;
}

int ResetModeAndView(CGame&, CDialogBox& box, int, int, int) {
    box.mode = 0;
    box.view = 0;
    return kOpenGoesOn;
}

bool AlwaysSurvivesRightPress(const CDialogBox&) {
    return true;
}

bool ListScrollThumb(const CGame&, const CDialogBox&, int x, int y) {
    return InsideBox(x, y, 240, 40, 260, 320);
}

bool WideListScrollThumb(const CGame&, const CDialogBox&, int x, int y) {
    return InsideBox(x, y, 370, 73, 382, 335);
}

int ViewTakesMode(CGame&, CDialogBox& box, int mode, int, int) {
    box.view = static_cast<int16_t>(mode);
    return kOpenGoesOn;
}
