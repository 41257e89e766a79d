// The 16-bit pixel layouts the display can report, how a pixel splits into its components and
// is put together again, and the masks that halve or quarter a whole pixel in one step.
#pragma once

#include <cstdint>

inline constexpr uint8_t PIXEL_FORMAT_565 = 1;
inline constexpr uint8_t PIXEL_FORMAT_555 = 2;
// Red in the low bits: nothing is drawn per pixel in this layout.
inline constexpr uint8_t PIXEL_FORMAT_BGR = 3;

// A colour value as the texts and colour splitting take it: 0x00BBGGRR.
constexpr uint32_t RGB(int r, int g, int b) {
    return static_cast<uint32_t>((r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16);
}

// A colour by its components, as the text drawers take it. It stands wherever a colour value
// (0x00BBGGRR) is taken, so one named colour serves both kinds of drawer.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
    constexpr operator uint32_t() const { return RGB(r, g, b); }
};

// Red masks by which the layouts are told apart.
inline constexpr uint32_t kRedMask565 = 0xF800;
inline constexpr uint32_t kRedMask555 = 0x7C00;
inline constexpr uint32_t kRedMaskBgr = 0x001F;

// Each component halved (truncating) or quartered in one step.
inline constexpr uint16_t kHalfMask565 = 0x7BEF;
inline constexpr uint16_t kHalfMask555 = 0x3DEF;
inline constexpr uint16_t kQuarterMask565 = 0x39E7;
inline constexpr uint16_t kQuarterMask555 = 0x1CE7;

// Whether per-pixel drawing works in this layout.
constexpr bool IsDrawableFormat(uint8_t format) {
    return format == PIXEL_FORMAT_565 || format == PIXEL_FORMAT_555;
}

// Components of a pixel: 5-bit red and blue; green 6 bits in 565, 5 bits in 555.
struct PixelComponents {
    int r = 0;
    int g = 0;
    int b = 0;
};

constexpr PixelComponents SplitPixel(uint8_t format, uint16_t p) {
    if (format == PIXEL_FORMAT_565) return {p >> 11, (p >> 5) & 63, p & 31};
    return {(p >> 10) & 31, (p >> 5) & 31, p & 31};
}

constexpr uint16_t ComposePixel(uint8_t format, int r, int g, int b) {
    const int redShift = format == PIXEL_FORMAT_565 ? 11 : 10;
    return static_cast<uint16_t>(r << redShift | g << 5 | b);
}

constexpr uint16_t HalfPixel(uint8_t format, uint16_t p) {
    return static_cast<uint16_t>((p >> 1) &
                                 (format == PIXEL_FORMAT_565 ? kHalfMask565 : kHalfMask555));
}

constexpr uint16_t QuarterPixel(uint8_t format, uint16_t p) {
    return static_cast<uint16_t>((p >> 2) &
                                 (format == PIXEL_FORMAT_565 ? kQuarterMask565 : kQuarterMask555));
}
