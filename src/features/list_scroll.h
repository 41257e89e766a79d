// The scrolled lists of the market place and the trades: a thumb on the right edge, dragged
// with the left button or moved by the wheel, over a band of 275 pixels.
#pragma once

class CGame;
struct CDialogBox;

// Draws the thumb when the list holds more rows than it shows, follows a drag on the bar and
// the wheel while the dialog is on top, then keeps the first shown row within the list.
void ScrollDialogList(CGame& game, int dialogId, int rows, int shown, int mouseX, int mouseY,
                      int wheel, int leftButton);
// The bar the thumb is dragged on, (x, y) relative to the box: from 13 pixels inside its right
// edge to 12 beyond it, rows 44 to 374, edges included.
bool OnListScrollBar(const CDialogBox& box, int x, int y);
