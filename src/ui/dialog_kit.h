// What the dialogs and the head-up display share: the bar styles, the screen-size column of
// per-size tables, the click sound, point tests and toggling a dialog.
#pragma once

#include <array>
#include <cstddef>

#include "ui/dialog_box.h"

class CGame;

// Bar styles (CGame::hudStyle): the full bottom panel, the compact icon bar, gauges only.
inline constexpr int BAR_BIG = 0;
inline constexpr int BAR_SMALL = 1;
inline constexpr int BAR_OFF = 2;

// The column of a per-size table: 0 for 640x480, 1 for 800x600, 2 for 1024x768; -1 for a
// screen mode that is none of the three.
int ScreenColumn();

// The entry of a per-size table for the screen size; the first for an unknown size.
template <typename T>
const T& ForScreenSize(const std::array<T, 3>& table) {
    const int column = ScreenColumn();
    return table[static_cast<size_t>(column < 0 ? 0 : column)];
}

// The click of every dialog button.
void PlayClickSound(CGame& game);

// Whether (x, y) lies in the box, both edges included.
inline bool InsideBox(int x, int y, int left, int top, int right, int bottom) {
    return x >= left && x <= right && y >= top && y <= bottom;
}

// An area of a dialog from its corner, edges included.
struct DialogArea {
    int left, top, right, bottom;
};
inline bool InDialogArea(const CDialogBox& box, int mouseX, int mouseY, const DialogArea& a) {
    return mouseX >= box.x + a.left && mouseX <= box.x + a.right && mouseY >= box.y + a.top &&
           mouseY <= box.y + a.bottom;
}

// Closes the dialog when it is open, else opens it with all arguments 0.
void ToggleDialog(CGame& game, int id);
