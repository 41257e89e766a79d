// The contrast ratio of two RGB 565 pixels, as the checks that texts read on their art measure
// it: each pixel's relative luminance with its channels widened to 8 bits as a capture shows
// them, then (lighter + 0.05) / (darker + 0.05).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace test_support {

inline double Luminance565(uint16_t p) {
    const auto linear = [](int v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(((p >> 11) & 0x1F) << 3) + 0.7152 * linear(((p >> 5) & 0x3F) << 2) +
           0.0722 * linear((p & 0x1F) << 3);
}

inline double Contrast565(uint16_t a, uint16_t b) {
    const double la = Luminance565(a);
    const double lb = Luminance565(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace test_support
