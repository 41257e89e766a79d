// The dialog dispatchers: generic over the dialog table, they know no dialog by name.
#include <cstdint>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/media.h"

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
// The least time between two right presses that act on a box: after one at 1000, a press at 1299
// is ignored and one at 1300 is taken.
constexpr uint32_t kRightCloseGapMs = 300;

// A row with nothing filled in: a dialog without handlers, dragged like any box.
constexpr DialogRow kNoRow = {};

// Lets callers test handlers without a null check on the row. The reference stays valid because
// kNoRow is a constant of static lifetime.
const DialogRow& RowOrNone(int id) {
    const DialogRow* const row = DialogRowOf(id);
    return row != nullptr ? *row : kNoRow;
}

// The box under the point, tested from slot 99 (the bottom panel) down to slot 0: the
// topmost box whose rectangle, with what its dialog draws past it, holds the point; 0 when
// none. A press counts the border as inside, a click or a drop does not.
int HitDialog(const CGame& game, int x, int y, bool borderInside) {
    // DrawOpenDialogs paints from slot 0 upwards, so this opposite scan meets the box painted last
    // first.
    for (int slot = kDialogCount - 1; slot >= 0; --slot) {
        const int id = game.dialogOrder[slot];
        if (id <= 0) continue;
        const CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
        const DialogRow& row = RowOrNone(id);
        const int right = box.x + box.width + row.drawnPastRight;
        const int bottom = box.y + box.height + row.drawnPastBottom;
        // With x 100, width 200 and nothing drawn past it, a press hits from 100 to 300 and a
        // click from 101 to 299.
        const bool hit = borderInside ? x >= box.x && x <= right && y >= box.y && y <= bottom
                                      : x > box.x && x < right && y > box.y && y < bottom;
        if (hit) return id;
    }
    return 0;
}

// Returns 0 when no dialog takes the press, 1 when one does, and -1 when a scroll thumb holds it.
// The row's handlers are asked in a fixed order, and a box drag starts only if none of them claims
// or refuses the press.
int LeftPress(CGame& game, int x, int y) {
    const int id = HitDialog(game, x, y, true);
    if (id == 0) return 0;
    game.OpenDialogBox(id, 0, 0, 0, nullptr);
    CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
    game.pressX = static_cast<int16_t>(x);
    game.pressY = static_cast<int16_t>(y);
    // The grip inside the box, taken after OpenDialogBox so that it fits the position the box has
    // then. A box at x 100 pressed at 130 gives 30, and MoveDraggedDialog with the mouse at 180
    // puts it at 150.
    game.dragOffsetX = static_cast<int16_t>(x - box.x);
    game.dragOffsetY = static_cast<int16_t>(y - box.y);

    const DialogRow& row = RowOrNone(id);
    if (row.press != nullptr && row.press(game, x, y) != 0) return 1;
    if (row.onScrollThumb != nullptr) {
        if (row.onScrollThumb(game, box, x - box.x, y - box.y)) {
            box.scrollDragging = 1;
            return -1;
        }
        // A thumb still marked as held keeps the press even off the thumb, so the box is not
        // dragged along with it.
        if (box.scrollDragging == 1) return -1;
    }
    // A refusal is reported like a press that hit no box, although the press point and grip are
    // already stored.
    if (row.takesPress != nullptr && !row.takesPress(game)) return 0;
    if (row.neverDragged) return 1;
    game.dragKind = kDragBox;
    game.dragSource = static_cast<int16_t>(id);
    return 1;
}

// A press that hits no box leaves the time mark alone. One on a box that survives it still
// restarts the gap and counts as taken.
int RightPress(CGame& game, int x, int y) {
    if (game.drawTime - game.rightCloseTime < kRightCloseGapMs) return 0;
    const int id = HitDialog(game, x, y, false);
    if (id == 0) return 0;
    const DialogRow& row = RowOrNone(id);
    const CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
    if (row.survivesRightPress == nullptr || !row.survivesRightPress(box)) {
        game.CloseDialogBox(id);
    }
    game.rightCloseTime = game.drawTime;
    return 1;
}

}  // namespace

void DrawDialog(CGame& game, int id, int mouseX, int mouseY, int wheel, int leftButton) {
    const DialogRow* const row = DialogRowOf(id);
    if (row == nullptr) return;
    // Asked before drawing, so a dialog whose condition has ended closes without being painted
    // once more.
    if (row->closedInsteadOfDrawn != nullptr && row->closedInsteadOfDrawn(game)) {
        game.CloseDialogBox(id);
        return;
    }
    if (row->draw != nullptr) row->draw(game, mouseX, mouseY, wheel, leftButton);
}

void DrawOpenDialogs(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    // Returns before ConsumeWheel, so while observing the wheel is not consumed here.
    if (game.observing == 1) return;
    ConsumeWheel(game);
    for (int slot = 0; slot < kDialogCount; ++slot) {
        const int id = game.dialogOrder[slot];
        // Closing compacts the order: the entry that moves into this slot waits a frame.
        if (id > 0) DrawDialog(game, id, mouseX, mouseY, wheel, leftButton);
    }
}

// A hit counts as taken even when the dialog has no click handler, so the caller can tell it from
// a click on the world.
int DispatchDialogClick(CGame& game, int mouseX, int mouseY) {
    ConsumeWheel(game);
    const int id = HitDialog(game, mouseX, mouseY, false);
    if (id == 0) return 0;
    const DialogRow& row = RowOrNone(id);
    if (row.click != nullptr) row.click(game, mouseX, mouseY);
    return 1;
}

int DispatchDialogDoubleClick(CGame& game, int mouseX, int mouseY) {
    const int id = HitDialog(game, mouseX, mouseY, false);
    if (id == 0) return 0;
    const DialogRow& row = RowOrNone(id);
    if (row.doubleClick != nullptr) row.doubleClick(game, mouseX, mouseY);
    return 1;
}

int DispatchDialogPress(CGame& game, int mouseX, int mouseY, int button) {
    switch (button) {
        case kLeftButton:
            return LeftPress(game, mouseX, mouseY);
        case kRightButton:
            return RightPress(game, mouseX, mouseY);
        default:
            return 0;
    }
}

int DispatchItemDrop(CGame& game, int mouseX, int mouseY) {
    const int id = HitDialog(game, mouseX, mouseY, false);
    if (id != 0) {
        game.OpenDialogBox(id, 0, 0, 0, nullptr);
        const DialogRow& row = RowOrNone(id);
        if (row.drop != nullptr) row.drop(game, mouseX, mouseY);
        return 1;
    }
    // The mark means the drop was already dealt with: it is used up here and the item does not go
    // to the world.
    if (game.dropHandled != 0) {
        game.dropHandled = 0;
        return 0;
    }
    // For an item drag, dragSource names the item; for a box drag the same field holds the dialog
    // id.
    game.DropItemOnWorld(static_cast<uint8_t>(game.dragSource), mouseX, mouseY);
    return 0;
}

void MoveDraggedDialog(CGame& game, int mouseX, int mouseY) {
    if (game.dragKind != kDragBox) return;
    const int id = game.dragSource;
    // dragSource is used as an index into dialogs below, so an id outside 1..kDialogCount - 1 must
    // stop here.
    if (id <= 0 || id >= kDialogCount) return;
    const DialogRow& row = RowOrNone(id);
    if (row.neverDragged) return;
    CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
    box.x = static_cast<int16_t>(mouseX - game.dragOffsetX);
    box.y = static_cast<int16_t>(mouseY - game.dragOffsetY);
    if (row.onDragged != nullptr) row.onDragged(game, box);
}

void EndDrag(CGame& game) {
    game.dragKind = kDragNothing;
    // A drop-handled mark belongs to the drag that set it, wherever that drag was let go.
    game.dropHandled = 0;
}

// Returns false only when this move lets go of a box drag, which happens for rows with
// dragLetGoOnMove.
bool MovePressPoint(CGame& game, int x, int y) {
    game.pressX = static_cast<int16_t>(x);
    game.pressY = static_cast<int16_t>(y);
    // The drag kind is tested first because dragSource is a dialog id only during a box drag.
    if (game.dragKind != kDragBox || !RowOrNone(game.dragSource).dragLetGoOnMove) return true;
    game.dragKind = kDragNothing;
    return false;
}

// Uses the same border rule as clicks and drops, so a point exactly on the edge belongs to no
// dialog here.
int DialogUnderPoint(const CGame& game, int x, int y) {
    return HitDialog(game, x, y, false);
}
