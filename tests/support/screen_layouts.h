// The three screen sizes with the full panel's top, and every size with every bar style: the
// rows of the tests that place boxes against the bottom panel.
#pragma once

#include <array>
#include <cstdint>

#include "kit/kit.h"
#include "media/screen_mode.h"

namespace screen_layouts {

struct Size {
    int16_t mode;
    int width, height, panelTop;
};

struct Row {
    Size size;
    int16_t barStyle;
};

inline constexpr Size k640 = {SCREEN_MODE_640X480, 640, 480, 427};
inline constexpr Size k800 = {SCREEN_MODE_800X600, 800, 600, 547};
inline constexpr Size k1024 = {SCREEN_MODE_1024X768, 1024, 768, 715};

inline constexpr std::array<Row, 9> kEverySizeAndBar = {{
    {k640, BAR_BIG},
    {k640, BAR_SMALL},
    {k640, BAR_OFF},
    {k800, BAR_BIG},
    {k800, BAR_SMALL},
    {k800, BAR_OFF},
    {k1024, BAR_BIG},
    {k1024, BAR_SMALL},
    {k1024, BAR_OFF},
}};

}  // namespace screen_layouts
