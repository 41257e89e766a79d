// Opening, raising and closing a dialog: the row's set-up and clean-up, the clamps that keep
// a box on the screen, and the stacking order.
#include <algorithm>
#include <cstring>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "media/screen_mode.h"

namespace {

// A dialog without a row of its own opens like every dialog without a set-up of its own.
constexpr DialogRow kPlainRow = {
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
};

// Where the clamps put a box: a coordinate beyond its limit is replaced by the clamp's value.
enum Clamp { kFirstOpen, kEveryOpen, kBar, kHidden, kClampKinds };

struct ClampColumn {
    int16_t yLimit;
    int16_t xLimit;
    int16_t y[kClampKinds];
    int16_t x[kClampKinds];
};

// 640x480, 800x600, 1024x768. The hidden placement puts the full panel's top edge on the
// screen's bottom edge.
constexpr std::array<ClampColumn, 3> kClamps = {{
    {400, 620, {300, 350, 427, 480}, {610, 620, 610, 640}},
    {520, 780, {420, 470, 547, 600}, {770, 780, 770, 800}},
    {688, 1004, {588, 638, 715, 768}, {994, 1004, 994, 1024}},
}};

void ApplyClamp(CDialogBox& box, Clamp clamp) {
    const int column = ScreenColumn();
    if (column < 0) return;
    const ClampColumn& limits = kClamps[static_cast<size_t>(column)];
    if (box.y > limits.yLimit) box.y = limits.y[clamp];
    if (box.x > limits.xLimit) box.x = limits.x[clamp];
}

// A box lying almost wholly left of or above the screen comes 20 pixels back.
void Nudge(CDialogBox& box) {
    if (box.x + box.width < 10) box.x = static_cast<int16_t>(box.x + 20);
    if (box.y + box.height < 10) box.y = static_cast<int16_t>(box.y + 20);
}

const DialogRow& RowOrPlain(int id) {
    const DialogRow* const row = DialogRowOf(id);
    return row != nullptr ? *row : kPlainRow;
}

}  // namespace

int CGame::OpenDialogBox(int id, int mode, int value1, int value2, const char* text) {
    if (id <= 0 || id >= kDialogCount) return kNoDialogSlot;
    const DialogRow& row = RowOrPlain(id);
    CDialogBox& box = dialogs[static_cast<size_t>(id)];
    const bool newlyOpened = dialogOpen[id] == 0;

    if (row.everyOpen != nullptr) {
        const int result = row.everyOpen(*this, box);
        if (result != kOpenGoesOn) return result;
    }
    if (newlyOpened && row.opensBeside > 0 && row.opensBeside < kDialogCount) {
        const CDialogBox& beside = dialogs[static_cast<size_t>(row.opensBeside)];
        box.x = static_cast<int16_t>(beside.x + 20);
        box.y = static_cast<int16_t>(beside.y + 20);
    }
    if (newlyOpened && row.setUp != nullptr) {
        const int result = row.setUp(*this, box, mode, value1, value2);
        if (result != kOpenGoesOn) return result;
    }

    const bool bottomPanel = row.placement == DialogPlacement::kBottomPanel;
    if (newlyOpened && !bottomPanel) {
        ApplyClamp(box, kFirstOpen);
        Nudge(box);
    }
    if (newlyOpened && bottomPanel && hudStyle != BAR_BIG) ApplyClamp(box, kHidden);
    dialogOpen[id] = 1;
    switch (row.placement) {
        case DialogPlacement::kClamped:
            ApplyClamp(box, kEveryOpen);
            Nudge(box);
            break;
        case DialogPlacement::kBottomPanel:
            if (hudStyle == BAR_BIG) {
                ApplyClamp(box, kBar);
                Nudge(box);
            }
            break;
        case DialogPlacement::kFirstOpenOnly:
            break;
    }

    if (text != nullptr) {
        std::strncpy(box.text, text, sizeof box.text - 1);
        box.text[sizeof box.text - 1] = '\0';
    }
    RemoveFromDialogOrder(dialogOrder, id);
    return PushOnDialogOrder(dialogOrder, id);
}

void CGame::CloseDialogBox(int id) {
    if (id <= 0 || id >= kDialogCount) return;
    const DialogRow& row = RowOrPlain(id);
    CDialogBox& box = dialogs[static_cast<size_t>(id)];
    if (row.refusesClose != nullptr && row.refusesClose(box)) return;
    if (row.cleanUp != nullptr) row.cleanUp(*this, box);
    // A closed dialog holds nothing: what its clean-up did not hand on is free again. Nor
    // does its text entry type on, nor its pick wait for a click in the world.
    if (dialogOpen[id] != 0) {
        KitReleaseHeldItems(*this, id);
        if (row.entryText != nullptr && textInputActive != 0 &&
            textInputBuffer == row.entryText(*this)) {
            EndTextInput();
        }
        if (row.pick != kNoPick && targeting != 0 && pendingTarget == row.pick) {
            KitCancelPick(*this);
        }
    }
    dialogOpen[id] = 0;
    RemoveFromDialogOrder(dialogOrder, id);
}

void ClearDialogCloseValues(CGame& game) {
    for (int32_t& value : game.dialogCloseValues) value = 0;
}

void ApplyHiddenPlacement(CDialogBox& box) {
    ApplyClamp(box, kHidden);
}

void PlaceBoxWhole(const CGame& game, CDialogBox& box, int x, int y, int width, int height) {
    const ScreenPixels screen = CurrentScreenPixels();
    int bottom = screen.h;
    // The full bottom panel covers the screen below its top: the box stays above it.
    if (game.hudStyle == BAR_BIG) {
        for (const DialogRow* const row : DialogRows()) {
            if (row->placement == DialogPlacement::kBottomPanel && game.dialogOpen[row->id] != 0) {
                bottom = std::min<int>(bottom, game.dialogs[static_cast<size_t>(row->id)].y);
            }
        }
    }
    const auto within = [](int value, int high) { return std::max(0, std::min(value, high)); };
    box.x = static_cast<int16_t>(within(x, screen.w - width));
    box.y = static_cast<int16_t>(within(y, bottom - height));
}

void ResetDialogsForNewCharacter(std::array<CDialogBox, kDialogCount>& dialogs) {
    for (CDialogBox& box : dialogs) {
        box.values[kDialogLastValue] = 0;
        box.view = 0;
        box.scrollDragging = 0;
    }
    for (const DialogRow* const row : DialogRows()) {
        if (row->forNewCharacter != nullptr) {
            row->forNewCharacter(dialogs[static_cast<size_t>(row->id)]);
        }
    }
}
