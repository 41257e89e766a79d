// A recorder of the texts a game draws: installed as the display's font for its lifetime, it
// keeps each text with its place and pixel colour (centred texts at their rectangle's left edge).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "media/display.h"
#include "media/pixel_format.h"
#include "platform/text.h"

namespace test_support {

class TextDrawLog final : public platform::Font {
  public:
    struct Line {
        int x;
        int y;
        std::string text;
        uint16_t colour;
    };

    explicit TextDrawLog(DXC_ddraw& display) : display_(display), previous_(display.font) {
        display.font = this;
    }
    ~TextDrawLog() override { display_.font = previous_; }
    TextDrawLog(const TextDrawLog&) = delete;
    TextDrawLog& operator=(const TextDrawLog&) = delete;

    int CellHeight() const override { return 16; }
    int Ascent() const override { return 12; }
    platform::TextSize Measure(std::string_view text) const override {
        return {static_cast<int>(text.size()) * 6, 16};
    }
    void Draw(platform::Surface&, int x, int y, std::string_view text,
              uint16_t colour) const override {
        lines.push_back({x, y, std::string(text), colour});
    }
    int DrawCentredWrapped(platform::Surface&, const platform::Rect& rect, std::string_view text,
                           uint16_t colour) const override {
        lines.push_back({rect.left, rect.top, std::string(text), colour});
        return 16;
    }

    // The last draw of the text (a shadowed text's own colour comes after its shadows); null
    // when it was not drawn.
    const Line* Find(const std::string& text) const {
        const Line* found = nullptr;
        for (const Line& line : lines) {
            if (line.text == text) found = &line;
        }
        return found;
    }
    bool Has(const std::string& text) const { return Find(text) != nullptr; }
    // The pixel a colour is drawn with on this display.
    uint16_t Pixel(int r, int g, int b) const { return display_.ColorRefToPixel(RGB(r, g, b)); }
    // Whether the text was drawn last in that colour.
    bool DrawnIn(const std::string& text, int r, int g, int b) const {
        const Line* line = Find(text);
        return line != nullptr && line->colour == Pixel(r, g, b);
    }
    void Clear() { lines.clear(); }

    mutable std::vector<Line> lines;

  private:
    DXC_ddraw& display_;
    const platform::Font* previous_;
};

}  // namespace test_support
