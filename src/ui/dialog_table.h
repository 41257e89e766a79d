// The dialog table: one row per dialog id that has a file of its own, with its handlers, its
// set-up and clean-up, its default layout and how a press and a right press treat it. Each
// dialog's file exports its row; ui/dialog_list.cpp names them all, and the generic code of
// the framework (opening, layout, the dispatchers) reads them through DialogRowOf.
#pragma once

#include <cstdint>
#include <span>

#include "ui/dialog_box.h"

class CGame;

struct DialogPlace {
    int16_t x;
    int16_t y;
};

// A dialog's default size and its top-left corner at 640x480, 800x600 and 1024x768.
struct DialogLayout {
    int16_t width;
    int16_t height;
    DialogPlace at[3];
};

// Rows are written with designated initialisers: what a row leaves out is null or false, so
// a field added here later changes no row.
struct DialogRow {
    int id = 0;

    // The handlers; a null one is skipped. Every handler gets the mouse position; the draw
    // handler also the wheel value and the left button, which most dialogs ignore.
    void (*draw)(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) = nullptr;
    void (*click)(CGame& game, int mouseX, int mouseY) = nullptr;
    void (*doubleClick)(CGame& game, int mouseX, int mouseY) = nullptr;
    // Item picking: non-zero when the press picked an item and set the drag state; zero lets
    // the box be dragged.
    int (*press)(CGame& game, int mouseX, int mouseY) = nullptr;
    void (*drop)(CGame& game, int mouseX, int mouseY) = nullptr;

    // Runs when the dialog is newly opened, after the box took the mode and the first two
    // values given to CGame::OpenDialogBox.
    void (*setUp)(CGame& game, CDialogBox& box, int mode, int value1, int value2) = nullptr;
    void (*cleanUp)(CGame& game, CDialogBox& box) = nullptr;
    // The default position and size; null: the framework's table of the dialogs still to be
    // built holds it, or the dialog has none.
    const DialogLayout* layout = nullptr;

    // A left press on the box, (x, y) relative to its corner: true when the point lies on
    // the scroll-bar thumb, which the press then takes instead of the box.
    bool (*onScrollThumb)(const CDialogBox& box, int x, int y) = nullptr;
    // The box is never dragged: a press on it is taken, and it stays where it is.
    bool neverDragged = false;
    // A right press on the box leaves it open while this holds; null: it closes.
    bool (*survivesRightPress)(const CDialogBox& box) = nullptr;
};

// Every row of ui/dialog_list.cpp, in the list's order.
std::span<const DialogRow* const> DialogRows();
// The row of a dialog id; null for an id without a row of its own.
const DialogRow* DialogRowOf(int id);
