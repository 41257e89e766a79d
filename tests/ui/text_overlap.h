// Texts as the eye sees them on a drawn frame, for the checks that no two texts overlap and none
// leaves its dialog: the display face's lines (from a text place log) with their shadow and bold
// copies merged, the bitmap fonts' texts read back from the sprite draws of their glyphs, and the
// named collisions a check allows.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/bitmap_font.h"
#include "media/sprite_slots.h"
#include "media/text_draw.h"
#include "support/sprite_draw_log.h"
#include "support/text_place_log.h"

namespace text_overlap {

using Box = test_support::TextPlaceLog::Box;
using SpriteDraw = test_support::SpriteDrawLog::Draw;

// A text as the eye sees it: its own draw and the copies one pixel beside it (shadow, bold).
struct Text {
    std::string text;
    int x, y;
    Box ink;
    size_t spritesBefore;  // sprite draws before its last copy
    bool bitmap = false;   // drawn with a bitmap font's glyphs
};

inline bool Overlap(const Box& a, const Box& b) {
    return !a.Empty() && !b.Empty() && a.left <= b.right && b.left <= a.right &&
           a.top <= b.bottom && b.top <= a.bottom;
}

inline void Grow(Box& box, const Box& more) {
    if (more.Empty()) return;
    if (box.Empty()) {
        box = more;
        return;
    }
    box.left = std::min(box.left, more.left);
    box.top = std::min(box.top, more.top);
    box.right = std::max(box.right, more.right);
    box.bottom = std::max(box.bottom, more.bottom);
}

// Texts in drawing order, a copy one pixel from an earlier one of the same text merged into it.
inline std::vector<Text> MergeCopies(const std::vector<Text>& drawn) {
    std::vector<Text> texts;
    for (const Text& line : drawn) {
        if (line.ink.Empty()) continue;
        bool merged = false;
        for (Text& t : texts) {
            // A bold copy may differ by a last character ("Win Key" and "Win Key.").
            const bool sameText =
                t.text == line.text ||
                (t.y == line.y && (t.text.starts_with(line.text) || line.text.starts_with(t.text)));
            if (sameText && std::abs(t.x - line.x) <= 1 && std::abs(t.y - line.y) <= 1) {
                Grow(t.ink, line.ink);
                t.spritesBefore = std::max(t.spritesBefore, line.spritesBefore);
                merged = true;
                break;
            }
        }
        if (!merged) texts.push_back(line);
    }
    return texts;
}

inline std::vector<Text> FaceTexts(const std::vector<test_support::TextPlaceLog::Line>& lines) {
    std::vector<Text> texts;
    for (const auto& line : lines) {
        texts.push_back({line.text, line.x, line.y, line.ink, line.spritesBefore});
    }
    return texts;
}

inline std::vector<Text> MergeCopies(const std::vector<test_support::TextPlaceLog::Line>& lines) {
    return MergeCopies(FaceTexts(lines));
}

// The box a recorded sprite draw covers; empty for a missing frame.
inline Box SpriteBox(const SpriteDraw& d) {
    if (d.sprite == nullptr || !d.frameExists || d.sprite->frames == nullptr) return {};
    const CSpriteFrame& f = d.sprite->frames[d.frame];
    const int left = d.x + f.pivotX;
    const int top = d.y + f.pivotY;
    return {left, top, left + f.width - 1, top + f.height - 1};
}

// The character a bitmap font's glyph frame shows, and the pen advance it had; 0 for a frame of
// no font.
struct Glyph {
    char c = 0;
    int advance = 0;
};
inline Glyph GlyphOf(const CGame& game, const SpriteDraw& d) {
    const auto is = [&](int slot) {
        return d.sprite != nullptr && d.sprite == game.SpriteAt(slot);
    };
    if (is(SPRITE_FONT_TITLE)) {
        const char c = static_cast<char>(d.frame + 33);
        return {c, TitleFontAdvance(static_cast<uint8_t>(c))};
    }
    if (is(SPRITE_FONT_PLAIN) || is(SPRITE_FONT_STYLES)) {
        const Box box = SpriteBox(d);
        return {static_cast<char>(d.frame % kStyledFontGlyphs + 32), box.right - box.left + 1};
    }
    if (is(SPRITE_FONT_DIGITS) && d.frame >= 6 && d.frame <= 15) {
        const char c = static_cast<char>(d.frame + 42);
        return {c, DigitFontAdvance(static_cast<uint8_t>(c))};
    }
    return {};
}

// The bitmap fonts' texts: each run of glyph draws of one font whose pen does not go back (the
// copies of a glyph one or two pixels aside are part of its run) is one text, its blanks put
// back where the pen moved on by a blank's advance or more.
inline std::vector<Text> BitmapTexts(const CGame& game, const std::vector<SpriteDraw>& draws) {
    std::vector<Text> texts;
    const CSprite* font = nullptr;
    int lastX = 0, lastY = 0, glyphX = 0, glyphAdvance = 0;
    for (size_t i = 0; i < draws.size(); ++i) {
        const SpriteDraw& d = draws[i];
        const Glyph glyph = GlyphOf(game, d);
        if (glyph.c == 0) {
            font = nullptr;
            continue;
        }
        // Two blanks' advance or more between glyphs part two texts drawn on one line.
        const bool goesOn = font == d.sprite && d.x >= lastX - 2 && std::abs(d.y - lastY) <= 1 &&
                            d.x - glyphX < glyphAdvance + 10;
        if (!goesOn) {
            texts.push_back({"", d.x, d.y, {}, i, true});
            glyphX = d.x;
            glyphAdvance = 0;
        }
        Text& text = texts.back();
        // The first copy of a glyph names it; its other copies lie within two pixels of it.
        if (text.text.empty() || d.x > glyphX + 2) {
            if (!text.text.empty() && d.x - glyphX >= glyphAdvance + 5) text.text += ' ';
            text.text += glyph.c;
            glyphX = d.x;
            glyphAdvance = glyph.advance;
        }
        Grow(text.ink, SpriteBox(d));
        font = d.sprite;
        lastX = d.x;
        lastY = d.y;
    }
    return texts;
}

// Every text of a frame in drawing order: the face's lines and the bitmap texts between them.
inline std::vector<Text> FrameTexts(const CGame& game,
                                    const std::vector<test_support::TextPlaceLog::Line>& lines,
                                    const std::vector<SpriteDraw>& draws) {
    struct Keyed {
        size_t key;
        Text text;
    };
    std::vector<Keyed> keyed;
    // A line drawn after k sprites comes before sprite k; a glyph run starts at its sprite.
    for (Text& t : FaceTexts(lines)) keyed.push_back({2 * t.spritesBefore, std::move(t)});
    for (Text& t : BitmapTexts(game, draws))
        keyed.push_back({2 * t.spritesBefore + 1, std::move(t)});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<Text> texts;
    for (Keyed& k : keyed) texts.push_back(std::move(k.text));
    return MergeCopies(texts);
}

// Whether the width estimate, put in place of the face's width, would overlap too: then the
// places themselves are too close, whatever the face.
inline int EstimatedRight(const Text& t) {
    if (t.bitmap) return t.ink.right;
    const std::string inked = t.text.substr(0, t.text.find_last_not_of(' ') + 1);
    return t.x + GetTextWidth(inked.c_str()) - 5 - 1;
}
inline bool EstimateOverlaps(const Text& a, const Text& b) {
    const Box ea{a.x, a.ink.top, EstimatedRight(a), a.ink.bottom};
    const Box eb{b.x, b.ink.top, EstimatedRight(b), b.ink.bottom};
    return Overlap(ea, eb);
}

// A collision that stays, by the start of the scene's name and the texts involved ("" for the
// dialog's edge, "sprite <name>" for a sprite drawn over the text), each named with its cause
// where the table is written.
struct Allowed {
    std::string scene;
    const char* first;
    const char* second;
};

template <typename Table>
bool IsAllowed(const Table& table, const std::string& scene, const std::string& a,
               const std::string& b) {
    for (const Allowed& allowed : table) {
        if (!scene.starts_with(allowed.scene)) continue;
        if ((a == allowed.first && b == allowed.second) ||
            (a == allowed.second && b == allowed.first)) {
            return true;
        }
    }
    return false;
}

inline std::string Where(const Text& t, const Box& origin) {
    return "\"" + t.text + "\" at " + std::to_string(t.x - origin.left) + "," +
           std::to_string(t.y - origin.top);
}

inline std::string Join(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

}  // namespace text_overlap
