// CMouseInterface: click rectangles and the press and click rules.
#include "media/mouse_interface.h"

namespace {

// Edges do not count: with left 10 and right 20, x hits from 11 to 19.
bool StrictlyInside(const platform::Rect& rect, int x, int y) {
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

}  // namespace

void CMouseInterface::AddRect(int left, int top, int right, int bottom) {
    for (int slot = 1; slot < kSlotCount; ++slot) {
        if (rects[slot] != nullptr) continue;
        rects[slot] = std::make_unique<platform::Rect>(platform::Rect{left, top, right, bottom});
        return;
    }
}

int CMouseInterface::GetStatus(int x, int y, int buttonDown, int* result) {
    if (buttonDown != 0) {
        for (int slot = 1; slot < kSlotCount; ++slot) {
            if (rects[slot] == nullptr || !StrictlyInside(*rects[slot], x, y)) continue;
            // Rewritten on each frame the button is held over a rectangle, so dragging onto
            // another one moves the press there, while dragging off them all keeps the last one.
            pressedIndex = static_cast<uint8_t>(slot);
            *result = MOUSE_RECT_PRESSED;
            return slot;
        }
    } else if (pressedIndex != 0) {
        const int slot = pressedIndex;
        // Cleared before the test, so one release gives at most one click and a release outside
        // forgets the press.
        pressedIndex = 0;
        if (rects[slot] != nullptr && StrictlyInside(*rects[slot], x, y)) {
            *result = MOUSE_RECT_CLICKED;
            return slot;
        }
    }
    *result = 0;
    return 0;
}
