// The tab labels of the dialogs with tabs.
#include "core/game.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "ui/ui.h"

// Draws one tab label in a colour picked afresh from the arguments on each call; it stores nothing
// and handles no click.
void DrawTabButton(CGame& game, int x, int y, int mouseX, int mouseY, const char* text,
                   bool selected) {
    constexpr int kWidth = 128;
    constexpr int kHeight = 23;
    // Selection is tested before the mouse, so a chosen tab keeps its colour under the pointer.
    if (selected) {
        game.DrawCenteredTitle(x, x + kWidth, y + 2, text, kChosenTab);
    } else if (InsideBox(mouseX, mouseY, x, y, x + kWidth, y + kHeight)) {
        game.DrawCenteredTitle(x, x + kWidth, y + 2, text, kGold);
    } else {
        game.DrawCenteredTitle(x, x + kWidth, y + 2, text, kRed);
    }
}
