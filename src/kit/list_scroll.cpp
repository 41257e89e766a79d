// The thumb, drag and wheel of the market place's and the trades' lists, and the thumb drag
// every scrolled list shares.
#include "core/game.h"
#include "kit/kit.h"
#include "media/media.h"
#include "media/sprite_slots.h"

namespace {

// Draws and moves the scroll thumb of a list dialog, keeping the first shown row in box.view.
// ScrollDialogList draws the thumb from the stored row, then applies a drag through DragListThumb,
// then the wheel, and clamps the row last, so a new position shows on the thumb at the next call.
// DragListThumb takes its bar's measures from the caller and returns a row without storing it.
constexpr int kBarTop = 44;
constexpr int kBarBottom = 374;
constexpr int kBand = 275;
constexpr int kWheelNotch = 120;

// a / b rounded to the nearest whole number, halves up (a >= 0, b > 0).
int RoundedQuotient(int a, int b) {
    // Adding half the divisor before dividing rounds in whole numbers: 825 / 10 gives 1660 / 20 =
    // 83.
    return (2 * a + b) / (2 * b);
}

DialogArea ListScrollBarArea(const CDialogBox& box) {
    return {box.width - 13, kBarTop, box.width + 12, kBarBottom};
}

}  // namespace

bool OnListScrollBar(const CDialogBox& box, int x, int y) {
    const DialogArea a = ListScrollBarArea(box);
    return InsideBox(x, y, a.left, a.top, a.right, a.bottom);
}

std::optional<int> DragListThumb(CGame& game, CDialogBox& box, int last, const ListThumbBar& bar,
                                 int mouseX, int mouseY, int leftButton) {
    const int x = mouseX - box.x;
    const int y = mouseY - box.y;
    const DialogArea& a = bar.area;
    if (leftButton != 0 && last > 0 && game.TopmostDialog() == DialogIdOf(game, box) &&
        InsideBox(x, y, a.left, a.top, a.right, a.bottom)) {
        // The bar may reach below the band, so the row returned can exceed last: with last 10,
        // band 275 and y 330 below bandTop it is 12. The caller has to clamp it.
        const int travel = last * (y - bar.bandTop);
        return bar.rounded ? RoundedQuotient(travel, bar.band)
                           : static_cast<int>(travel / static_cast<double>(bar.band));
    }
    if (leftButton == 0 || last <= 0 || bar.letGoOffBar) box.scrollDragging = 0;
    return std::nullopt;
}

void ScrollDialogList(CGame& game, CDialogBox& box, int rows, int shown, int mouseX, int mouseY,
                      int wheel, int leftButton) {
    const int last = rows - shown;
    const bool onTop = game.TopmostDialog() == DialogIdOf(game, box);
    if (last > 0) {
        const int view = box.view < 0 ? 0 : box.view;
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + box.width - 13,
                                 box.y + kBarTop + RoundedQuotient(view * kBand, last),
                                 BOX_LIST_THUMB, 0, 0);
    }
    const ListThumbBar bar = {.area = ListScrollBarArea(box),
                              .bandTop = kBarTop,
                              .band = kBand,
                              .rounded = true,
                              .letGoOffBar = false};
    if (const std::optional<int> row =
            DragListThumb(game, box, last, bar, mouseX, mouseY, leftButton)) {
        box.view = static_cast<int16_t>(*row);
    }
    if (onTop && wheel != 0) {
        int view = box.view - wheel / kWheelNotch;
        // The lower bound comes second, so a list shorter than its window, where last is negative,
        // ends at 0.
        if (view > last) view = last;
        if (view < 0) view = 0;
        box.view = static_cast<int16_t>(view);
        ConsumeWheel(game);
    }
    if (last > 0 && box.view > last) box.view = static_cast<int16_t>(last);
    if (box.view < 0 || last <= 0) box.view = 0;
}
