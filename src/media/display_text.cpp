// DXC_ddraw's text bracket: the display font drawing onto the drawing surface between
// BeginText and EndText, with colours given as 0x00BBGGRR.
#include <bit>

#include "media/display.h"

namespace {

// An 8-bit component placed into a mask of the pixel layout, keeping its top bits.
uint32_t IntoMask(uint32_t component8, uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask);
    const uint32_t value = bits >= 8 ? component8 << (bits - 8) : component8 >> (8 - bits);
    return (value << shift) & mask;
}

}  // namespace

uint16_t DXC_ddraw::ColorRefToPixel(uint32_t colorRef) const {
    const uint32_t r = colorRef & 0xFF;
    const uint32_t g = (colorRef >> 8) & 0xFF;
    const uint32_t b = (colorRef >> 16) & 0xFF;
    return static_cast<uint16_t>(IntoMask(r, masks_.red) | IntoMask(g, masks_.green) |
                                 IntoMask(b, masks_.blue));
}

void DXC_ddraw::BeginText() {
    textDC = drawSurface.get();
}

void DXC_ddraw::DrawTextAt(int x, int y, const char* text, uint32_t colorRef) {
    if (textDC == nullptr || font == nullptr || text == nullptr) return;
    font->Draw(*textDC, x, y, text, ColorRefToPixel(colorRef));
}

void DXC_ddraw::DrawTextInRect(const platform::Rect* rect, const char* text, uint32_t colorRef) {
    if (textDC == nullptr || font == nullptr || rect == nullptr || text == nullptr) return;
    font->DrawCentredWrapped(*textDC, *rect, text, ColorRefToPixel(colorRef));
}

void DXC_ddraw::EndText() {
    textDC = nullptr;
}
