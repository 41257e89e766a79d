// The 16-bit pixel layouts the display can report.
#pragma once

#include <cstdint>

inline constexpr uint8_t PIXEL_FORMAT_565 = 1;
inline constexpr uint8_t PIXEL_FORMAT_555 = 2;
// Red in the low bits: nothing is drawn per pixel in this layout.
inline constexpr uint8_t PIXEL_FORMAT_BGR = 3;
