// A recorder of where texts land: installed as the display's font for its lifetime, it draws
// through the real face and keeps, for every line drawn (each line of a centred, wrapped text
// too), its origin, its text, its measured width and the box its ink covers on the screen; and,
// for every call the face gets, the cell it fills and its colour.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "media/display.h"
#include "platform/surface.h"
#include "platform/text.h"
#include "support/sprite_draw_log.h"

namespace test_support {

class TextPlaceLog final : public platform::Font {
  public:
    // Inclusive pixel box; empty when right < left.
    struct Box {
        int left = 0, top = 0, right = -1, bottom = -1;
        bool Empty() const { return right < left || bottom < top; }
    };
    struct Line {
        int x;
        int y;
        std::string text;
        int width;             // the face's advance width
        Box ink;               // where its ink lies on the screen
        size_t spritesBefore;  // sprite draws recorded before it (with a sprite log)
    };
    // One call as the face got it: a whole text, wrapped or not.
    struct Drawn {
        Box cell;  // its measured width by one cell; a wrapped text's box by its lines
        std::string text;
        uint16_t colour;
    };

    // With a sprite log, each line keeps how many sprites were drawn before it, so that a
    // sprite drawn over it later can be found.
    TextPlaceLog(DXC_ddraw& display, const platform::Font& face,
                 const SpriteDrawLog* sprites = nullptr)
        : display_(display), previous_(display.font), face_(face), sprites_(sprites) {
        display.font = this;
    }
    // Through the display's own face.
    explicit TextPlaceLog(DXC_ddraw& display, const SpriteDrawLog* sprites = nullptr)
        : TextPlaceLog(display, *display.font, sprites) {}
    ~TextPlaceLog() override { display_.font = previous_; }
    TextPlaceLog(const TextPlaceLog&) = delete;
    TextPlaceLog& operator=(const TextPlaceLog&) = delete;

    int CellHeight() const override { return face_.CellHeight(); }
    int Ascent() const override { return face_.Ascent(); }
    platform::TextSize Measure(std::string_view text) const override { return face_.Measure(text); }
    void Draw(platform::Surface& target, int x, int y, std::string_view text,
              uint16_t colour) const override {
        face_.Draw(target, x, y, text, colour);
        drawn.push_back({{x, y, x + face_.Measure(text).width - 1, y + CellHeight() - 1},
                         std::string(text),
                         colour});
        Keep(x, y, text);
    }
    // The face lays the lines out; each line's ink is read back from a scratch copy of the
    // drawing, band by band (one cell per line), and kept as "text" or "text#<line>".
    int DrawCentredWrapped(platform::Surface& target, const platform::Rect& rect,
                           std::string_view text, uint16_t colour) const override {
        const int height = face_.DrawCentredWrapped(target, rect, text, colour);
        drawn.push_back({{rect.left, rect.top, rect.right - 1, rect.top + height - 1},
                         std::string(text),
                         colour});
        platform::Surface scratch(target.Width(), target.Height());
        scratch.Fill(0);
        face_.DrawCentredWrapped(scratch, rect, text, 0xFFFF);
        const int count = height / CellHeight();
        for (int k = 0; k < count; ++k) {
            const int top = rect.top + k * CellHeight();
            const Box ink = InkIn(scratch, 0, top, scratch.Width(), CellHeight());
            std::string name(text);
            if (count > 1) name += "#" + std::to_string(k + 1);
            lines.push_back({ink.Empty() ? rect.left : ink.left, top, name,
                             ink.Empty() ? 0 : ink.right - ink.left + 1, ink, SpriteCount()});
        }
        return height;
    }

    mutable std::vector<Line> lines;
    mutable std::vector<Drawn> drawn;

  private:
    // Where ink lies in a band of a surface drawn on a background of 0, in surface pixels.
    static Box InkIn(const platform::Surface& s, int left, int top, int width, int height) {
        Box box{1 << 30, 1 << 30, -1, -1};
        for (int row = std::max(0, top); row < std::min(s.Height(), top + height); ++row) {
            for (int col = std::max(0, left); col < std::min(s.Width(), left + width); ++col) {
                if (s.Pixels()[row * s.Pitch() + col] == 0) continue;
                box.left = std::min(box.left, col);
                box.right = std::max(box.right, col);
                box.top = std::min(box.top, row);
                box.bottom = std::max(box.bottom, row);
            }
        }
        return box.right < 0 ? Box{} : box;
    }
    // The ink box of a text drawn at (0, 0), found once per text.
    Box InkAtOrigin(std::string_view text) const {
        const auto found = inkCache_.find(text);
        if (found != inkCache_.end()) return found->second;
        constexpr int kMargin = 8;
        platform::Surface scratch(face_.Measure(text).width + 2 * kMargin, CellHeight());
        scratch.Fill(0);
        face_.Draw(scratch, kMargin, 0, text, 0xFFFF);
        Box box = InkIn(scratch, 0, 0, scratch.Width(), scratch.Height());
        if (!box.Empty()) box = {box.left - kMargin, box.top, box.right - kMargin, box.bottom};
        inkCache_.emplace(std::string(text), box);
        return box;
    }
    size_t SpriteCount() const { return sprites_ != nullptr ? sprites_->draws.size() : 0; }
    // A text with wide gaps (two blanks or more, where a value is drawn in between) is kept as
    // its pieces, each at its own place.
    void Keep(int x, int y, std::string_view text) const {
        size_t start = 0;
        while (start < text.size()) {
            size_t gap = text.find("  ", start);
            if (gap == std::string_view::npos) gap = text.size();
            const std::string_view piece = text.substr(start, gap - start);
            const int pieceX = x + face_.Measure(text.substr(0, start)).width;
            Box ink = InkAtOrigin(piece);
            if (!ink.Empty()) {
                ink = {ink.left + pieceX, ink.top + y, ink.right + pieceX, ink.bottom + y};
            }
            if (!piece.empty()) {
                lines.push_back({pieceX, y, std::string(piece), face_.Measure(piece).width, ink,
                                 SpriteCount()});
            }
            start = text.find_first_not_of(' ', gap);
            if (start == std::string_view::npos) break;
        }
    }

    DXC_ddraw& display_;
    const platform::Font* previous_;
    const platform::Font& face_;
    const SpriteDrawLog* sprites_;
    mutable std::map<std::string, Box, std::less<>> inkCache_;
};

// A drawn text again, alone, in white on the surface whose top-left corner stands at (ox, oy)
// of the screen, as it was drawn: at a point (one cell high, its measured width) or wrapped in
// its rectangle. True for a text drawn at a point.
inline bool DrawAlone(const platform::Font& face, const TextPlaceLog::Drawn& d,
                      platform::Surface& s, int ox = 0, int oy = 0) {
    const bool atPoint = d.cell.bottom - d.cell.top + 1 == face.CellHeight() &&
                         d.cell.right - d.cell.left + 1 == face.Measure(d.text).width;
    if (atPoint) {
        face.Draw(s, d.cell.left - ox, d.cell.top - oy, d.text, 0xFFFF);
    } else {
        face.DrawCentredWrapped(
            s, {d.cell.left - ox, d.cell.top - oy, d.cell.right + 1 - ox, d.cell.bottom + 1 - oy},
            d.text, 0xFFFF);
    }
    return atPoint;
}

// Whether a later copy of the i-th text starts within two pixels of it: its shadow and bold
// passes come before the last copy, which is the one a check reads.
inline bool LaterPassFollows(const std::vector<TextPlaceLog::Drawn>& drawn, size_t i) {
    for (size_t j = i + 1; j < drawn.size(); ++j) {
        if (drawn[j].text == drawn[i].text &&
            std::abs(drawn[j].cell.left - drawn[i].cell.left) <= 2 &&
            std::abs(drawn[j].cell.top - drawn[i].cell.top) <= 2) {
            return true;
        }
    }
    return false;
}

}  // namespace test_support
