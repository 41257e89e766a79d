// The frame, the clicks and the dialogs drawn one by one after a message.
#include "dialog_walk.h"

#include <cstdint>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/world_frame.h"
#include "game_invariants.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/dialog_dispatch.h"
#include "ui/dialog_ids.h"
#include "ui/dialog_table.h"
#include "ui/ui.h"
#include "world/world.h"

namespace fuzz_support {

namespace {

constexpr int kClicks = 3;
constexpr int kWheelNotch = 120;

// The input's bytes from its end, as many as it has, then zeros.
class TailBytes {
  public:
    TailBytes(const uint8_t* data, size_t size) : data_(data), left_(size) {}
    int Next() { return left_ > 0 ? data_[--left_] : 0; }

  private:
    const uint8_t* data_;
    size_t left_;
};

bool InWorld(const CGame& game) {
    return game.gameMode == MODE_IN_WORLD && game.mapData != nullptr;
}

// One whole in-world frame, the open dialogs drawn in it.
void Frame(CGame& game) {
    game.worldRedraw = 1;
    ScreenInWorld(game);
    CheckGameInvariants(game);
}

// A point inside the box, from two bytes (and a third for the high bits of each axis).
void PointIn(const CDialogBox& box, TailBytes& bytes, int& x, int& y) {
    const int width = box.width > 0 ? box.width : 1;
    const int height = box.height > 0 ? box.height : 1;
    const int high = bytes.Next();
    x = box.x + ((high & 0x0F) << 8 | bytes.Next()) % width;
    y = box.y + ((high >> 4) << 8 | bytes.Next()) % height;
}

// The open dialog at a place of the stacking order that a byte picks; 0 when none is open.
int OpenDialogOf(const CGame& game, int pick) {
    int open[kDialogCount];
    int count = 0;
    for (const int8_t id : game.dialogOrder) {
        if (id > 0 && id < kDialogCount) open[count++] = id;
    }
    return count > 0 ? open[pick % count] : 0;
}

// The wheel turned over the topmost dialog: only the topmost dialog scrolls with the wheel,
// so the fast walk draws that one alone, as a frame would draw it; the whole walk draws every
// open dialog.
void TurnWheel(CGame& game, int id, int x, int y, int notches, Walk walk) {
    if (walk == Walk::kEveryDialog) {
        DrawOpenDialogs(game, x, y, notches, 0);
    } else if (game.observing != 1) {
        DrawDialog(game, id, x, y, notches, 0);
    }
}

// Presses inside the topmost dialog, each released in an open dialog that the input picks (an
// item or spell picked up is let go there) or double clicked; then a wheel turn. The state is
// checked after each step; the cells (1,400 of them) are left to the caller. False when no
// dialog was open.
bool ClickTopmost(CGame& game, TailBytes& bytes, Walk walk) {
    for (int i = 0; i < kClicks && InWorld(game); ++i) {
        const int id = game.TopmostDialog();
        if (id <= 0 || id >= kDialogCount) return i > 0;
        int x = 0;
        int y = 0;
        PointIn(game.dialogs[static_cast<size_t>(id)], bytes, x, y);
        const int how = bytes.Next();
        if ((how & 3) == 3) {
            DispatchDialogDoubleClick(game, x, y);
            CheckGameState(game);
            continue;
        }
        DispatchDialogPress(game, x, y, (how & 3) == 2 ? 2 : 1);
        CheckGameState(game);
        const int target = OpenDialogOf(game, how >> 2);
        if (target != 0) PointIn(game.dialogs[static_cast<size_t>(target)], bytes, x, y);
        if (game.dragKind == kDragBox) MoveDraggedDialog(game, x, y);
        DispatchDialogClick(game, x, y);
        if (game.dragKind == kDragItem) DispatchItemDrop(game, x, y);
        if (game.dragKind == kDragSpell) game.DropSpellOnDialog(x, y);
        game.dragKind = kDragNothing;
        CheckGameState(game);
    }
    const int id = game.TopmostDialog();
    if (!InWorld(game) || id <= 0 || id >= kDialogCount) return true;
    int x = 0;
    int y = 0;
    PointIn(game.dialogs[static_cast<size_t>(id)], bytes, x, y);
    const int notches = (bytes.Next() & 1) != 0 ? kWheelNotch : -kWheelNotch;
    TurnWheel(game, id, x, y, notches, walk);
    CheckGameState(game);
    return true;
}

// Opened (where its set-up lets it), drawn once at a point of the input, and closed again.
void DrawClosedDialog(CGame& game, int id, TailBytes& bytes) {
    const DialogRow* const row = DialogRowOf(id);
    if (id == 0 || row == nullptr || row->draw == nullptr || game.dialogOpen[id] != 0) return;
    game.OpenDialogBox(id, 0, 0, 0, nullptr);
    if (game.dialogOpen[id] == 0) return;
    int x = 0;
    int y = 0;
    PointIn(game.dialogs[static_cast<size_t>(id)], bytes, x, y);
    row->draw(game, x, y, 0, 0);
    // Checked once closed: opened without the set-up of its opener, the dialog may name no item.
    // The cells, which a dialog's draw leaves alone, once after all of them.
    game.CloseDialogBox(id);
    CheckGameState(game);
}

// Every closed dialog, in id order. Each input starts from the same town, so what its message
// filled is there only in this input: every dialog is drawn over it, not a few.
void DrawClosedDialogs(CGame& game, TailBytes& bytes) {
    for (int id = 1; id < kDialogCount && InWorld(game); ++id) DrawClosedDialog(game, id, bytes);
    CheckWorldCells(game);
}

}  // namespace

void DrawAndClick(CGame& game, const uint8_t* data, size_t size, Walk walk) {
    if (!InWorld(game)) return;
    TailBytes bytes(data, size);
    if (walk == Walk::kOpenDialogs) {
        // No frame: the clicks see the time a frame would stamp (a right press closes a box only
        // some time after the last one it closed).
        StampDrawTime(game, game.host.clock().NowMs());
        // The cells were checked after the message.
        if (ClickTopmost(game, bytes, walk)) CheckWorldCells(game);
        return;
    }
    Frame(game);
    // The wheel turn draws the dialogs that the clicks left open; the frame checks the cells.
    ClickTopmost(game, bytes, walk);
    if (InWorld(game)) Frame(game);
    DrawClosedDialogs(game, bytes);
}

}  // namespace fuzz_support
