// The thumb, drag and wheel of the market place's and the trades' lists.
#include "core/game.h"
#include "kit/kit.h"
#include "media/media.h"
#include "media/sprite_slots.h"

namespace {

constexpr int kBarTop = 44;
constexpr int kBarBottom = 374;
constexpr int kBand = 275;
constexpr int kThumbFrame = 7;
constexpr int kWheelNotch = 120;

// a / b rounded to the nearest whole number, halves up (a >= 0, b > 0).
int RoundedQuotient(int a, int b) {
    return (2 * a + b) / (2 * b);
}

}  // namespace

bool OnListScrollBar(const CDialogBox& box, int x, int y) {
    return InsideBox(x, y, box.width - 13, kBarTop, box.width + 12, kBarBottom);
}

void ScrollDialogList(CGame& game, CDialogBox& box, int rows, int shown, int mouseX, int mouseY,
                      int wheel, int leftButton) {
    const int last = rows - shown;
    const bool onTop = game.TopmostDialog() == DialogIdOf(game, box);
    if (last > 0) {
        const int view = box.view < 0 ? 0 : box.view;
        game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, box.x + box.width - 13,
                                 box.y + kBarTop + RoundedQuotient(view * kBand, last), kThumbFrame,
                                 0, 0);
    }
    if (leftButton == 0 || last <= 0) {
        box.scrollDragging = 0;
    } else if (onTop && OnListScrollBar(box, mouseX - box.x, mouseY - box.y)) {
        box.view = static_cast<int16_t>(RoundedQuotient(last * (mouseY - box.y - kBarTop), kBand));
    }
    if (onTop && wheel != 0) {
        int view = box.view - wheel / kWheelNotch;
        if (view > last) view = last;
        if (view < 0) view = 0;
        box.view = static_cast<int16_t>(view);
        ConsumeWheel(game);
    }
    if (last > 0 && box.view > last) box.view = static_cast<int16_t>(last);
    if (box.view < 0 || last <= 0) box.view = 0;
}
