// The frame, the clicks and the dialogs drawn one by one after a message.
#include "dialog_walk.h"

#include <cstdint>
#include <cstdio>
#include <iterator>

#include "actors/actors.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/hot_keys.h"
#include "core/world_frame.h"
#include "dialog_reach.h"
#include "features/features.h"
#include "game_invariants.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "platform/clock.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace fuzz_support {

namespace {

constexpr int kClicks = 3;
constexpr int kWheelNotch = 120;
constexpr size_t kPageClickBytes = 5;
// A page click whose kind has this bit lets frames pass instead (1 + x % kMostWaitFrames of
// them, kFrameMs each), the topmost dialog drawn at each: what opens a sliding panel.
constexpr uint8_t kWaitKind = 0x80;
constexpr int kMostWaitFrames = 12;
constexpr uint32_t kFrameMs = 20;
// A page click whose kind has this bit (and not the wait bit) picks up the bag item of the slot
// its x names (modulo the bag) and lets it go at its point of the topmost dialog: outside the
// dialogs, on the ground or on an owner standing beside the player, or on the topmost dialog
// itself, as the kind's low bits pick (kDropTargets).
constexpr uint8_t kDropKind = 0x40;
// A page click whose kind has this bit (and neither of the two above) types the number its x
// holds into the text entry and presses Enter, with the mouse at its point: a count or price
// typed into the quantity entry and given, or a chat line.
constexpr uint8_t kTypeKind = 0x20;
// A page click whose kind has this bit (and none of the three above) does what its low bits pick
// of kPageActs, outside the dialogs.
constexpr uint8_t kActKind = 0x10;
enum class PageAct {
    kNextMessage,      // the input's next message arrives
    kCtrlFOverPlayer,  // Ctrl+F with the mouse over a player beside the player: a friend added
    kCtrlFOverNoOne,   // Ctrl+F with the mouse over no one: the friends dialog opened or closed
};
constexpr PageAct kPageActs[] = {PageAct::kNextMessage, PageAct::kCtrlFOverPlayer,
                                 PageAct::kCtrlFOverNoOne};

// What a bag item let go lands on: the ground (no owner), a player, the shop keepers' types,
// the warehouse keeper's and a monster (which an item is given to), or the topmost dialog.
constexpr int16_t kOnTopmostDialog = -1;
struct DropTarget {
    int16_t type;
    const char* name;
};
// The player beside the player character: a drop's target, and whom Ctrl+F makes a friend.
constexpr DropTarget kNearbyPlayer = {1, "Brisa"};
constexpr DropTarget kDropTargets[] = {
    {0, ""}, kNearbyPlayer, {15, ""}, {24, ""}, {20, ""}, {12, "Slime"}, {kOnTopmostDialog, ""},
};
// The ids of the owner placed for a drop: below 10000 a player's, above an NPC's.
constexpr int32_t kDropPlayerId = 9990;
constexpr int32_t kDropNpcId = 29990;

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
    if (game.observing != 1) {
        for (const int8_t open : game.dialogOrder) {
            if (open > 0) NoteDraw(game, open);
        }
    }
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
    if (game.observing == 1) return;
    if (walk == Walk::kEveryDialog) {
        for (const int8_t open : game.dialogOrder) {
            if (open > 0) NoteDrawAt(game, open, x, y);
        }
        DrawOpenDialogs(game, x, y, notches, 0);
    } else {
        NoteDrawAt(game, id, x, y);
        DrawDialog(game, id, x, y, notches, 0);
    }
}

// A left or right press at the point, or a double click (byte `how`); true when a release is to
// follow.
bool Press(CGame& game, int x, int y, int how) {
    if ((how & 3) == 3) {
        DispatchDialogDoubleClick(game, x, y);
        CheckGameState(game);
        return false;
    }
    DispatchDialogPress(game, x, y, (how & 3) == 2 ? 2 : 1);
    CheckGameState(game);
    return true;
}

// The press let go at the point: a dragged box moved there, the click dispatched, an item or
// spell picked up dropped there.
void Release(CGame& game, int x, int y) {
    if (game.dragKind == kDragBox) MoveDraggedDialog(game, x, y);
    NoteClick(game, x, y);
    DispatchDialogClick(game, x, y);
    if (game.dragKind == kDragItem) {
        NoteDrop(game, x, y);
        DispatchItemDrop(game, x, y);
    }
    if (game.dragKind == kDragSpell) game.DropSpellOnDialog(x, y);
    game.dragKind = kDragNothing;
    CheckGameState(game);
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
        if (!Press(game, x, y, how)) continue;
        const int target = OpenDialogOf(game, how >> 2);
        if (target != 0) PointIn(game.dialogs[static_cast<size_t>(target)], bytes, x, y);
        Release(game, x, y);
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
    NoteRowDraw(game, id, x, y);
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

// The dialogs about a bag item open only from what holds the item (the bag, the NPC menu's
// offers): opened alone, they may name a slot without one, which the client never does. The
// quantity and drop dialogs take the slot from the mode.
bool OpensAlone(const CGame& game, int id, int mode) {
    if (id == DLG_QUANTITY) return BagItemAt(game, mode) != nullptr;
    if (id == DLG_DROP_CONFIRM) return BagItemAt(game, mode) != nullptr && !BagItemBusy(game, mode);
    if (id == DLG_NPC_MENU) return mode < 1 || mode > 3;
    return true;
}

// An owner of the type placed on the cell right of the player, the mouse over it: the focus is
// its cell, and the drawing record its look, as the frame's object pass leaves them (the
// harnesses load no pictures, so no frame finds an owner under the mouse).
void PlaceOwnerInFocus(CGame& game, int16_t type, const char* name) {
    OwnerLook look;
    look.type = type;
    look.direction = 3;
    char ownerName[12] = {};
    std::snprintf(ownerName, sizeof ownerName, "%s", name);
    const int cellX = game.playerX + 1;
    const int cellY = game.playerY;
    const int32_t id = type < 10 ? kDropPlayerId : kDropNpcId;
    game.mapData->SetOwner(id, cellX, cellY, look, ownerName, MOTION_STOP, 0, 0, 0, 0, 0);
    game.focusX = static_cast<int16_t>(cellX);
    game.focusY = static_cast<int16_t>(cellY);
    DrawingLook drawn;
    drawn.objectId = static_cast<int16_t>(id);
    drawn.ownerType = type;
    drawn.motion = static_cast<int8_t>(MOTION_STOP);
    drawn.direction = 3;
    std::snprintf(drawn.name, sizeof drawn.name, "%s", ownerName);
    SetDrawingRecord(game, drawn);
}

// The bag item of the slot picked up, as a press on its picture in the bag picks it (the
// harnesses load no item pictures, so no press finds one), and let go on the target the byte
// picks: the topmost dialog at the point, or outside the dialogs, an owner of that type placed
// on the cell right of the player and under the cursor, or the ground. An empty, worn or busy
// slot is not picked up.
void DropBagItem(CGame& game, int slot, int pick, int x, int y) {
    if (BagItemAt(game, slot) == nullptr || game.bagItemEquipped[slot] != 0 ||
        BagItemBusy(game, slot)) {
        return;
    }
    game.dragKind = kDragItem;
    game.dragSource = static_cast<int16_t>(slot);
    const DropTarget& target = kDropTargets[static_cast<size_t>(pick) % std::size(kDropTargets)];
    if (target.type == kOnTopmostDialog) {
        NoteDrop(game, x, y);
        DispatchItemDrop(game, x, y);
        game.dragKind = kDragNothing;
        CheckGameState(game);
        return;
    }
    game.focusX = 0;
    game.focusY = 0;
    if (target.type != 0) PlaceOwnerInFocus(game, target.type, target.name);
    game.DropItemOnWorld(slot, x, y);
    game.dragKind = kDragNothing;
    CheckGameState(game);
}

// The number typed key by key into the text entry open (none: the keys go nowhere), then Enter
// pressed with the mouse at the point, as the frame's key handling gives it.
void TypeAndEnter(CGame& game, int number, int x, int y) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%d", number);
    for (const char* c = digits; *c != '\0'; ++c) {
        platform::Message key;
        key.id = platform::kMsgChar;
        key.wParam = static_cast<unsigned char>(*c);
        game.HandleTextInputMessage(key);
    }
    HandleWorldEnter(game, x, y);
    CheckGameState(game);
}

// What a page act does; the next message through `nextMessage`.
void RunPageAct(CGame& game, int pick, const std::function<void()>& nextMessage) {
    switch (kPageActs[static_cast<size_t>(pick) % std::size(kPageActs)]) {
        case PageAct::kNextMessage:
            nextMessage();
            return;
        case PageAct::kCtrlFOverPlayer:
            PlaceOwnerInFocus(game, kNearbyPlayer.type, kNearbyPlayer.name);
            break;
        case PageAct::kCtrlFOverNoOne:
            game.focusX = 0;
            game.focusY = 0;
            break;
    }
    RunHotKey(game, 'F', true);
    CheckGameState(game);
}

// Frames pass on the platform's clock, the topmost dialog drawn in each as the frame would.
void PassFrames(CGame& game, int frames) {
    auto* const headless = dynamic_cast<platform::HeadlessPlatform*>(&game.host);
    if (headless == nullptr) return;
    for (int i = 0; i < frames && InWorld(game); ++i) {
        headless->fakeClock().Advance(kFrameMs);
        DrawAfterMessage(game, Walk::kOpenDialogs);
    }
}

}  // namespace

// A dialog opened bare names the bag items its record's zeros point at. In play its opener holds
// such an item first, so the walk does the same, and closes the dialog when another holder has
// the item: no player can open it that way.
void HoldWhatItNames(CGame& game, int id) {
    BagItemNamers namers;
    ListBagItemNamers(game, namers);
    for (int i = 0; i < namers.count; ++i) {
        const BagItemNamer& n = namers.at[i];
        if (n.dialog != id || NamerKeepsItemFree(game, n.dialog, n.slot)) continue;
        if (HoldBagItem(game, n.slot, id)) continue;
        game.CloseDialogBox(id);
        return;
    }
}

void ChoosePage(CGame& game, int id, int mode, const uint8_t* clicks, size_t count,
                const std::function<void()>& nextMessage) {
    if (!InWorld(game)) return;
    StampDrawTime(game, game.host.clock().NowMs());
    if (id > 0 && id < kDialogCount && DialogRowOf(id) != nullptr && OpensAlone(game, id, mode)) {
        // The drop confirmation holds its item: it opens through the bag's opener, as if the
        // item were dropped in the middle of an 800x600 screen.
        if (id == DLG_DROP_CONFIRM) {
            OpenDropConfirm(game, mode, 400, 300);
        } else if (id == DLG_QUEST_OFFERS) {
            // The offers come as the answer to the list its opener asks for.
            AskForQuestOffers(game);
        } else {
            game.OpenDialogBox(id, mode, 0, 0, nullptr);
            HoldWhatItNames(game, id);
        }
        CheckGameState(game);
    }
    for (size_t i = 0; i < count && InWorld(game); ++i) {
        const uint8_t* const click = clicks + i * kPageClickBytes;
        // An act needs no dialog open; every other click is in the topmost one.
        if ((click[0] & (kWaitKind | kDropKind | kTypeKind | kActKind)) == kActKind) {
            RunPageAct(game, click[0] & ~kActKind, nextMessage);
            continue;
        }
        const int top = game.TopmostDialog();
        if (top <= 0 || top >= kDialogCount) continue;
        const CDialogBox& box = game.dialogs[static_cast<size_t>(top)];
        const int width = box.width > 0 ? box.width : 1;
        const int height = box.height > 0 ? box.height : 1;
        if ((click[0] & kWaitKind) != 0) {
            PassFrames(game, 1 + click[1] % kMostWaitFrames);
            continue;
        }
        const int x = box.x + (click[1] | click[2] << 8) % width;
        const int y = box.y + (click[3] | click[4] << 8) % height;
        if ((click[0] & kDropKind) != 0) {
            DropBagItem(game, click[1] % kBagSlots, click[0] & ~kDropKind, x, y);
        } else if ((click[0] & kTypeKind) != 0) {
            TypeAndEnter(game, click[1] | click[2] << 8, x, y);
        } else if (Press(game, x, y, click[0])) {
            Release(game, x, y);
        }
    }
}

void DrawAfterMessage(CGame& game, Walk walk) {
    if (!InWorld(game)) return;
    if (walk == Walk::kEveryDialog) {
        Frame(game);
        return;
    }
    const int id = game.TopmostDialog();
    if (id <= 0 || id >= kDialogCount || game.observing == 1) return;
    const CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
    StampDrawTime(game, game.host.clock().NowMs());
    const int x = box.x + box.width / 2;
    const int y = box.y + box.height / 2;
    NoteDrawAt(game, id, x, y);
    DrawDialog(game, id, x, y, 0, 0);
    CheckGameState(game);
}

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
