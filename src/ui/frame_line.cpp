// CGame::DrawFrameLine: the one-pixel lines in the dialog frame colour that box outlines are
// made of.
#include "core/game.h"

namespace {

constexpr int kFrameLineHorizontal = 1;
constexpr int kFrameLineVertical = 2;
constexpr uint8_t kFrameColourR = 73;
constexpr uint8_t kFrameColourG = 58;
constexpr uint8_t kFrameColourB = 42;

}  // namespace

void CGame::DrawFrameLine(int kind, int length, int x, int y) {
    if (kind != kFrameLineHorizontal && kind != kFrameLineVertical) return;
    const int stepX = kind == kFrameLineHorizontal ? 1 : 0;
    const int stepY = 1 - stepX;
    for (int i = 0; i < length; ++i) {
        display.PutPixel(x + i * stepX, y + i * stepY, kFrameColourR, kFrameColourG, kFrameColourB);
    }
}
