// The scrolled lists of the market place and the trades: a thumb on the right edge, dragged
// with the left button or moved by the wheel, over a band of 275 pixels.
#pragma once

class CGame;

// Draws the thumb when the list holds more rows than it shows, follows a drag on the bar and
// the wheel while the dialog is on top, then keeps the first shown row within the list.
void ScrollDialogList(CGame& game, int dialogId, int rows, int shown, int mouseX, int mouseY,
                      int wheel, int leftButton);
