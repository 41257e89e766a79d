// A font whose every byte is 10 pixels wide and 16 high and that draws nothing: for the tests of
// text that fits, wraps or is cut by width.
#pragma once

#include <string_view>

#include "platform/text.h"

namespace test_support {

class FixedWidthFont : public platform::Font {
  public:
    int CellHeight() const override { return 16; }
    int Ascent() const override { return 12; }
    platform::TextSize Measure(std::string_view text) const override {
        return {static_cast<int>(text.size()) * 10, 16};
    }
    void Draw(platform::Surface&, int, int, std::string_view, uint16_t) const override {}
    int DrawCentredWrapped(platform::Surface&, const platform::Rect&, std::string_view,
                           uint16_t) const override {
        return 0;
    }
};

}  // namespace test_support
