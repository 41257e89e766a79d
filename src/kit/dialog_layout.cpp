// CGame::InitDialogLayout: the default position and size of every dialog for the screen size,
// from the dialogs' rows, the values a few rows preset, and what a row starts again with it.
#include <cstring>

#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"

namespace {

// The bottom panel spans the screen's width along its bottom edge.
struct PanelPlace {
    int16_t x;
    int16_t y;
    int16_t width;
    int16_t height;
};
constexpr std::array<PanelPlace, 3> kBottomPanel = {{
    {0, 427, 640, 53},
    {0, 548, 800, 57},
    {0, 716, 1024, 52},
}};

bool SameAtEverySize(const DialogLayout& layout) {
    for (const DialogPlace& place : layout.at) {
        if (place.x != layout.at[0].x || place.y != layout.at[0].y) return false;
    }
    return true;
}

// Without a known screen size (column -1) only a layout that does not depend on it is written.
void ApplyLayout(CDialogBox& box, const DialogLayout& layout, int column) {
    if (column < 0 && !SameAtEverySize(layout)) return;
    const DialogPlace& place = layout.at[column < 0 ? 0 : column];
    box.x = place.x;
    box.y = place.y;
    box.width = layout.width;
    box.height = layout.height;
}

void ApplyPanelPlace(CDialogBox& box, int column) {
    if (column < 0) return;
    const PanelPlace& panel = kBottomPanel[static_cast<size_t>(column)];
    box.x = panel.x;
    box.y = panel.y;
    box.width = panel.width;
    box.height = panel.height;
}

}  // namespace

void CGame::InitDialogLayout() {
    const int column = ScreenColumn();
    for (const DialogRow* const row : DialogRows()) {
        CDialogBox& box = dialogs[static_cast<size_t>(row->id)];
        if (row->placement == DialogPlacement::kBottomPanel) {
            ApplyPanelPlace(box, column);
        } else if (row->layout != nullptr) {
            ApplyLayout(box, *row->layout, column);
        }
        if (row->presets != nullptr) row->presets(box);
        if (row->onLayout != nullptr) row->onLayout(*this);
    }
}
