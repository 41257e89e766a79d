// DXC_ddraw's pixel primitives on the drawing surface: clearing, shaded and filled boxes, the
// framed box, single pixels, the highlight, and splitting a colour into components.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "media/display.h"
#include "media/screen_mode.h"

namespace {

// Fill colours of ShadeBox: 565, then every other format.
struct ShadeFill {
    int type;
    uint16_t colour565;
    uint16_t colourOther;
};
constexpr ShadeFill kShadeFills[] = {
    {SHADE_FILL_GREY, 0x38E7, 0x1CE7},
    {SHADE_FILL_DARK, 0x1863, 0x0C63},
};

// The colour of the framed box's border.
constexpr uint8_t kFrameR = 152;
constexpr uint8_t kFrameG = 123;
constexpr uint8_t kFrameB = 54;

// Middle grey added to a halved pixel by the highlight.
constexpr uint16_t kHighlightGrey565 = 0x4208;
constexpr uint16_t kHighlightGrey555 = 0x2108;

// Clips an inclusive box to columns 0..w-1 and rows 0..h-1, the corners taken as 16-bit
// values; false when nothing is left.
bool ClipBox(int& x1, int& y1, int& x2, int& y2, int w, int h) {
    x1 = static_cast<int16_t>(x1);
    y1 = static_cast<int16_t>(y1);
    x2 = static_cast<int16_t>(x2);
    y2 = static_cast<int16_t>(y2);
    if (x2 >= w) x2 = w - 1;
    if (x2 < 0) return false;
    if (x1 < 0) x1 = 0;
    if (x1 >= w) return false;
    if (y2 >= h) y2 = h - 1;
    if (y2 < 0) return false;
    if (y1 < 0) y1 = 0;
    if (y1 >= h) return false;
    return x1 <= x2 && y1 <= y2;
}

}  // namespace

bool DXC_ddraw::PixelArea(int wantWidth, int wantHeight, int* areaWidth, int* areaHeight) const {
    // The screen mode and the surface agree once Init has run; the surface's own size is
    // only a guard so that no write can leave its memory.
    if (drawPixels == nullptr || drawSurface == nullptr) return false;
    *areaWidth = std::min(wantWidth, drawSurface->Width());
    *areaHeight = std::min(wantHeight, drawSurface->Height());
    return *areaWidth > 0 && *areaHeight > 0;
}

bool DXC_ddraw::ScreenModeArea(int* areaWidth, int* areaHeight) const {
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return false;
    return PixelArea(w, h, areaWidth, areaHeight);
}

int DXC_ddraw::ClearDrawSurface() {
    if (drawSurface == nullptr) return platform::kErrInvalid;
    if (drawSurface->IsLost()) return platform::kErrSurfaceLost;
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return platform::kOk;
    const int rows = std::min(h, drawSurface->Height());
    drawSurface->SetRows(0, rows, drawSurface->Width(), platform::DrawKey(0xC1EA));
    std::memset(
        drawSurface->RowsFor(), 0,
        static_cast<size_t>(rows) * static_cast<size_t>(drawSurface->Pitch()) * sizeof(uint16_t));
    return platform::kOk;
}

void DXC_ddraw::HalveBox(int x1, int y1, int x2, int y2) {
    if (!IsDrawableFormat(pixelFormat)) return;
    // Four pixels at a time in a 64-bit word: shifted right by one, each pixel's lowest bit
    // moves into the top bit of the pixel below it, which the halving mask clears, so the word
    // holds the four halved pixels (a dialog's box is halved whole).
    const uint16_t mask = HalfPixel(pixelFormat, 0xFFFF);
    const uint64_t mask4 = mask * 0x0001000100010001ULL;
    drawSurface->MixRows(y1, y2 + 1, x2 + 1 - x1, platform::DrawKey(0x4A1F, x1, x2, pixelFormat));
    uint16_t* const pixels = drawPixels;
    const int stride = pitch;
    for (int y = y1; y <= y2; ++y) {
        uint16_t* const row = pixels + static_cast<ptrdiff_t>(y) * stride;
        int x = x1;
        for (; x + 3 <= x2; x += 4) {
            uint64_t four = 0;
            std::memcpy(&four, row + x, sizeof four);
            four = (four >> 1) & mask4;
            std::memcpy(row + x, &four, sizeof four);
        }
        for (; x <= x2; ++x) row[x] = static_cast<uint16_t>((row[x] >> 1) & mask);
    }
}

void DXC_ddraw::ShadeBox(int x1, int y1, int x2, int y2, int type) {
    int w = 0;
    int h = 0;
    if (!ScreenModeArea(&w, &h) || !ClipBox(x1, y1, x2, y2, w, h)) return;
    if (type == SHADE_HALF) {
        HalveBox(x1, y1, x2, y2);
        return;
    }
    for (const ShadeFill& fill : kShadeFills) {
        if (fill.type != type) continue;
        const uint16_t colour = pixelFormat == PIXEL_FORMAT_565 ? fill.colour565 : fill.colourOther;
        const uint64_t key = platform::DrawKey(0x5EAD, x1, x2, colour);
        if (x1 == 0 && x2 + 1 == drawSurface->Width()) {
            drawSurface->SetRows(y1, y2 + 1, x2 + 1 - x1, key);
        } else {
            drawSurface->MixRows(y1, y2 + 1, x2 + 1 - x1, key);
        }
        for (int y = y1; y <= y2; ++y) {
            std::fill(drawPixels + y * pitch + x1, drawPixels + y * pitch + x2 + 1, colour);
        }
    }
}

void DXC_ddraw::DarkenRect(int x1, int y1, int x2, int y2) {
    int w = 0;
    int h = 0;
    if (!ScreenModeArea(&w, &h) || !ClipBox(x1, y1, x2, y2, w, h)) return;
    HalveBox(x1, y1, x2, y2);
}

void DXC_ddraw::PutPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    x = static_cast<int16_t>(x);
    y = static_cast<int16_t>(y);
    int w = 0;
    int h = 0;
    if (!ScreenModeArea(&w, &h)) return;
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint16_t* const pixel = drawPixels + y * pitch + x;
    if (pixelFormat == PIXEL_FORMAT_565) {
        *pixel = ComposePixel(pixelFormat, r >> 3, g >> 2, b >> 3);
    } else if (pixelFormat == PIXEL_FORMAT_555) {
        *pixel = ComposePixel(pixelFormat, r >> 3, g >> 3, b >> 3);
    } else {
        return;
    }
    drawSurface->MixRows(y, y + 1, 1, platform::DrawKey(0x9E7, x, *pixel));
}

void DXC_ddraw::DrawFramedBox(int x1, int y1, int x2, int y2) {
    int w = 0;
    int h = 0;
    if (!PixelArea(width, height, &w, &h) || !ClipBox(x1, y1, x2, y2, w, h)) return;
    // The frame's two-pixel border as PutPixel puts it (within the screen mode's area, in the
    // frame colour), with the colour and the area worked out once for the box.
    int modeWidth = 0;
    int modeHeight = 0;
    if (IsDrawableFormat(pixelFormat) && ScreenModeArea(&modeWidth, &modeHeight)) {
        const int greenShift = pixelFormat == PIXEL_FORMAT_565 ? 2 : 3;
        const uint16_t colour =
            ComposePixel(pixelFormat, kFrameR >> 3, kFrameG >> greenShift, kFrameB >> 3);
        // The border's rows, as put reaches them (a box one row high reaches one further each
        // way).
        drawSurface->MixRows(
            std::min(y1, y2 - 1), std::max(y2, y1 + 1) + 1, x2 + 1 - x1,
            platform::DrawKey(0xF4A, x1, x2, y1, y2, colour, modeWidth, modeHeight), nullptr,
            std::min(y1, y2 - 1));
        const auto put = [&](int x, int y) {
            x = static_cast<int16_t>(x);
            y = static_cast<int16_t>(y);
            if (x < 0 || y < 0 || x >= modeWidth || y >= modeHeight) return;
            drawPixels[static_cast<ptrdiff_t>(y) * pitch + x] = colour;
        };
        for (int x = x1; x <= x2; ++x) {
            put(x, y1);
            put(x, y1 + 1);
            put(x, y2);
            put(x, y2 - 1);
        }
        for (int y = y1; y <= y2; ++y) {
            put(x1, y);
            put(x1 + 1, y);
            put(x2, y);
            put(x2 - 1, y);
        }
    }
    HalveBox(x1, y1, x2, y2);
}

void DXC_ddraw::HighlightPixel(int x, int y) {
    x = static_cast<int16_t>(x);
    y = static_cast<int16_t>(y);
    int w = 0;
    int h = 0;
    if (!PixelArea(width, height, &w, &h)) return;
    if (x < 0 || y < 0 || x > w - 1 || y > h - 1) return;
    drawSurface->MixRows(y, y + 1, 1, platform::DrawKey(0x1111, x, pixelFormat));
    uint16_t* const pixel = drawPixels + y * pitch + x;
    if (pixelFormat == PIXEL_FORMAT_565) {
        *pixel = static_cast<uint16_t>(HalfPixel(pixelFormat, *pixel) + kHighlightGrey565);
    } else if (pixelFormat == PIXEL_FORMAT_555) {
        *pixel = static_cast<uint16_t>(HalfPixel(pixelFormat, *pixel) + kHighlightGrey555);
    }
}

void DXC_ddraw::SplitColor(uint32_t colorRef, int16_t* r, int16_t* g, int16_t* b) const {
    if (pixelFormat == PIXEL_FORMAT_565) {
        *r = static_cast<int16_t>((colorRef >> 3) & 31);
        *g = static_cast<int16_t>((colorRef >> 10) & 63);
        *b = static_cast<int16_t>((colorRef >> 19) & 31);
    } else if (pixelFormat == PIXEL_FORMAT_555) {
        *r = static_cast<int16_t>((colorRef >> 3) & 31);
        *g = static_cast<int16_t>((colorRef >> 11) & 31);
        *b = static_cast<int16_t>((colorRef >> 19) & 31);
    }
}
