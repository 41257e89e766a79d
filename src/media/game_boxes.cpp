// The game object's two box routines that only draw through the display: the outline in the
// dialog frame colour and the box darkened to a quarter.
#include "core/game.h"

void CGame::DrawRectOutline(int x, int y, int width, int height) {
    DrawFrameLine(1, width, x, y);
    DrawFrameLine(1, width, x, y + height);
    DrawFrameLine(2, height, x, y);
    // One pixel longer, so the bottom-right corner is closed.
    DrawFrameLine(2, height + 1, x + width, y);
}

void CGame::DarkenBox(int x1, int y1, int x2, int y2) {
    // Each halving truncates, so two give a quarter of the brightness.
    display.ShadeBox(x1, y1, x2, y2, SHADE_HALF);
    display.ShadeBox(x1, y1, x2, y2, SHADE_HALF);
}
