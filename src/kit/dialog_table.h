// The dialog table: one row per dialog id with its handlers, its set-up and clean-up, its
// default layout and how the framework places, presses, drags and closes it. Each dialog's
// file exports its row; ui/dialog_list.cpp names them all, and the generic code of the
// framework (opening, closing, layout, the dispatchers) reads them through DialogRowOf.
#pragma once

#include <cstdint>
#include <span>

#include "kit/dialog_box.h"

class CGame;
class CItem;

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

// What keeps a box on the screen when it opens.
enum class DialogPlacement : uint8_t {
    kClamped,        // the first-open clamp when newly opened, the every-open clamp on every call
    kBottomPanel,    // the bar clamp (full panel) or the hidden placement (other bar styles)
    kFirstOpenOnly,  // only the first-open clamp
};

// What a set-up returns to let the opening go on; any other value ends the opening, which
// returns that value (a refused opening, or one that opened another dialog instead).
inline constexpr int kOpenGoesOn = -1;
// The slot an opening returns when the id got no stacking slot.
inline constexpr int kNoDialogSlot = 98;
// A row that arms no pick in the world.
inline constexpr int32_t kNoPick = -1;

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

    // Opening: everyOpen runs on every call (opening or raising), setUp after it only when
    // the dialog is newly opened. Each returns kOpenGoesOn, or the result the opening ends
    // with at once.
    int (*everyOpen)(CGame& game, CDialogBox& box) = nullptr;
    int (*setUp)(CGame& game, CDialogBox& box, int mode, int value1, int value2) = nullptr;
    // Closing: while refusesClose holds the close does nothing; cleanUp runs on every close,
    // also of a closed dialog.
    bool (*refusesClose)(const CDialogBox& box) = nullptr;
    void (*cleanUp)(CGame& game, CDialogBox& box) = nullptr;
    // What the dialog starts that must not outlive it, ended by every close whatever way it
    // comes: the text its entry types into (null: it has no entry), and the pending target of
    // the pick it arms in the world (kNoPick: it arms none).
    const char* (*entryText)(const CGame& game) = nullptr;
    int32_t pick = kNoPick;

    // The default position and size; null: the dialog has none (or the layout code gives it).
    const DialogLayout* layout = nullptr;
    // Values the default layout presets in the record.
    void (*presets)(CDialogBox& box) = nullptr;
    // The record's own start values: atGameStart when the game object is made, forNewCharacter
    // in the reset for each new character.
    void (*atGameStart)(CDialogBox& box) = nullptr;
    void (*forNewCharacter)(CDialogBox& box) = nullptr;
    DialogPlacement placement = DialogPlacement::kClamped;

    // A left press on the box, (x, y) relative to its corner: true when the point lies on
    // the scroll-bar thumb, which the press then takes instead of the box. The game is given
    // for the dialogs whose page, and so whether the list shows, is kept outside the record.
    bool (*onScrollThumb)(const CGame& game, const CDialogBox& box, int x, int y) = nullptr;
    // How far the dialog draws past the right and bottom edges of its record: presses, clicks
    // and drops there are the dialog's as well, not the world's.
    int16_t drawnPastRight = 0;
    int16_t drawnPastBottom = 0;
    // The box is never dragged: a press on it is taken, and it stays where it is.
    bool neverDragged = false;
    // A left press on the box goes to the world unless this holds; null: the box takes it.
    bool (*takesPress)(const CGame& game) = nullptr;
    // Runs when the box is moved by a drag (a dialog typing text stops typing).
    void (*onDragged)(CGame& game, CDialogBox& box) = nullptr;
    // A right press on the box leaves it open while this holds; null: it closes.
    bool (*survivesRightPress)(const CDialogBox& box) = nullptr;
    // While this holds the draw pass closes the dialog instead of drawing it.
    bool (*closedInsteadOfDrawn)(const CGame& game) = nullptr;
    // A box drag of it is let go as soon as the press point moves: the box does not move.
    bool dragLetGoOnMove = false;
    // The dialog (an id) whose corner a newly opened box is placed 20 pixels right of and below,
    // before its set-up runs; 0: the box keeps its place.
    int8_t opensBeside = 0;
    // Runs where the default layout is laid out (start-up, a new screen size): the dialog's own
    // state that goes with the layout starts again.
    void (*onLayout)(CGame& game) = nullptr;
    // A purchase on the detail page of the shop pages (kit.h) this dialog shows; null: the
    // dialog sells nothing.
    void (*buyShopItem)(CGame& game, const CDialogBox& box, const CItem& item,
                        int32_t quantity) = nullptr;
    // Every left release after a press on the box is a click, never a double click: its
    // buttons are pressed quickly in a row.
    bool releasesAsClick = false;
    // Runs when a drag of the box is let go, with the mouse where it was let go (a box that
    // snaps to an edge, an entry that typing resumes in).
    void (*afterBoxDrag)(CGame& game, int mouseX, int mouseY) = nullptr;
};

// ---- What the dialogs' side gives the kit ----
// The kit lies below the folders of the dialogs and includes none of them. The list of rows
// (ui/dialog_list.cpp), the few services of the bag and the event lines that the framework and
// the shop pages use (ui/kit_services.cpp) and the shops' rule for the detail page's warning
// (ui_town/shop_rules.cpp) are declared here and defined there.

// Every row of ui/dialog_list.cpp, in the list's order.
std::span<const DialogRow* const> DialogRows();
// The row of a dialog id; null for an id without a row of its own.
const DialogRow* DialogRowOf(int id);
// The bag slots that hold no item.
int KitFreeBagSlots(const CGame& game);
// A notice of the player's own in the lower event list.
void KitNotice(CGame& game, const char* text);
// An item's picture as the bag draws it (not busy).
void KitDrawItemPicture(CGame& game, const CItem& item, int x, int y, uint32_t time);
// A closed dialog holds nothing: the bag items it held go free.
void KitReleaseHeldItems(CGame& game, int id);
// The pick armed in the world is given up: the next click in the world is no pick.
void KitCancelPick(CGame& game);
// The warning line of an item's detail page in the shop pages, the first that applies to the
// player (strength, stat, body, level); null when none does. text holds a formatted warning.
// The shops decide it (ui_town/shop_rules.cpp).
const char* ShopItemWarning(const CGame& game, const CItem& item, char (&text)[96]);

// Set-up pieces that many rows share.
// Ends any text entry (the opening of a dialog without a set-up of its own).
int EndTextEntryOnOpen(CGame& game, CDialogBox& box);
// mode and view back to 0 (the opening of a dialog without a set-up of its own).
int ResetModeAndView(CGame& game, CDialogBox& box, int mode, int value1, int value2);
// The view takes the mode argument (the bag slot or page the dialog is about).
int ViewTakesMode(CGame& game, CDialogBox& box, int mode, int value1, int value2);
// The right press never closes the box.
bool AlwaysSurvivesRightPress(const CDialogBox& box);
// The scroll-bar thumbs of the list dialogs: x 240..260, y 40..320 of the text pages and the
// warehouse; x 370..382, y 73..335 of the wider lists.
bool ListScrollThumb(const CGame& game, const CDialogBox& box, int x, int y);
bool WideListScrollThumb(const CGame& game, const CDialogBox& box, int x, int y);

// The row of an id that has no dialog to draw: it opens like a dialog without a set-up of its
// own, takes presses and clicks in its box, and is dragged unless neverDragged.
constexpr DialogRow RowWithoutDialog(int id, bool neverDragged) {
    return {.id = id,
            .everyOpen = EndTextEntryOnOpen,
            .setUp = ResetModeAndView,
            .neverDragged = neverDragged};
}
