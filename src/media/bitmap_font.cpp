// Bitmap-font text of the game object: title, spaced, styled and digit lettering drawn glyph
// by glyph with the font sprites, and the pen advances of the fonts.
#include "media/bitmap_font.h"

#include <cstring>
#include <string_view>

#include "core/game.h"

namespace {

constexpr int kTitleFirst = 33;
constexpr int kTitleLast = 122;
// The range starts at the space, unlike the title font's, and its 95 characters match
// kStyledFontGlyphs; the two must change together or the styles' frames no longer line up.
constexpr int kPlainFirst = 32;
constexpr int kPlainLast = 126;
constexpr int kDigitFirst = '0';
constexpr int kDigitLast = '9';
// '0' is 48, so it lands on frame 48 - 42 = 6.
constexpr int kDigitFrameBase = 42;  // frames 6..15 hold the digits
constexpr int kOtherAdvance = 5;
constexpr int kDigitAdvance = 6;
constexpr int kDigitOneAdvance = 4;
constexpr int kSpacedExtra = 2;

// Advances of the title font for the characters 33..122.
constexpr int8_t kTitleAdvances[kTitleLast - kTitleFirst + 1] = {
    8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,  8,   // 33..48
    6,  8,  7,  8,  8,  9,  10, 9,  7,  8,  8,  8,  8,  8,  8,  8,   // 49..64
    15, 16, 12, 17, 14, 15, 14, 16, 10, 13, 19, 10, 17, 17, 15, 14,  // 65..80
    15, 16, 13, 17, 16, 16, 20, 17, 16, 14, 8,  8,  8,  8,  8,  8,   // 81..96
    8,  6,  7,  8,  7,  7,  7,  7,  4,  7,  7,  4,  11, 7,  8,  8,   // 97..112
    7,  8,  6,  5,  8,  9,  14, 8,  9,  8,                           // 113..122
};

// The text cut to at most max characters: the routines work on a copy of that length.
std::string_view Bounded(const char* text, int max) {
    // The view refers to the caller's own bytes, so text must outlive the loop over it. strnlen
    // looks at no more than max bytes, so a buffer of that length needs no terminator.
    return std::string_view(text, strnlen(text, static_cast<size_t>(max)));
}

bool NoDeltas(int a, int b, int c) {
    return a == 0 && b == 0 && c == 0;
}

}  // namespace

// The range test guards the table index. 'A' is 65, so entry 32 gives 15; a space lies just below
// the range and takes 5.
int TitleFontAdvance(uint8_t c) {
    if (c < kTitleFirst || c > kTitleLast) return kOtherAdvance;
    return kTitleAdvances[c - kTitleFirst];
}

// Must use the same limit, advances and extra spacing as DrawSpacedBitmapText, or text placed by
// this width shifts. "AB" gives (15 + 2) + (16 + 2) = 35, less the trailing 2, so 33; null or
// empty text gives 0.
int SpacedBitmapTextWidth(const char* text) {
    if (text == nullptr) return 0;
    int width = 0;
    for (const char ch : Bounded(text, kSpacedBitmapTextMax)) {
        width += TitleFontAdvance(static_cast<uint8_t>(ch)) + kSpacedExtra;
    }
    return width > 0 ? width - kSpacedExtra : 0;
}

// The 0 doubles as the "not a digit" signal that DrawBitmapDigits tests, so no digit may be given
// an advance of 0.
int DigitFontAdvance(uint8_t c) {
    if (c < kDigitFirst || c > kDigitLast) return 0;
    return c == '1' ? kDigitOneAdvance : kDigitAdvance;
}

void CGame::DrawBitmapText(int x, int y, const char* text, int dR, int dG, int dB) {
    CSprite* const font = sprites[SPRITE_FONT_TITLE].get();
    if (font == nullptr || text == nullptr) return;
    for (const char ch : Bounded(text, kBitmapTextMax)) {
        // char may be signed; the cast turns bytes above 127 into 128..255, which fall outside the
        // glyph range instead of becoming negative.
        const uint8_t c = static_cast<uint8_t>(ch);
        if (c >= kTitleFirst && c <= kTitleLast) {
            // The edge copy is drawn before the letter, so that the letter covers it where they
            // overlap. Its offsets are added to the caller's deltas, so the edge follows the tint.
            const int frame = c - kTitleFirst;
            // A brighter copy one pixel to the right gives the letters their edge.
            font->DrawColorShifted(x + 1, y, frame, dR + 11, dG + 7, dB + 6, frameTime);
            if (NoDeltas(dR, dG, dB)) {
                font->Draw(x, y, frame, frameTime);
            } else {
                font->DrawColorShifted(x, y, frame, dR, dG, dB, frameTime);
            }
        }
        // The pen moves for characters without a glyph too, which is how a space leaves its gap.
        x += TitleFontAdvance(c);
    }
}

void CGame::DrawSpacedBitmapText(int x, int y, const char* text, int r, int g, int b) {
    CSprite* const font = sprites[SPRITE_FONT_TITLE].get();
    if (font == nullptr || text == nullptr) return;
    int16_t sr = 0;
    int16_t sg = 0;
    int16_t sb = 0;
    // The colour is split once for the whole text, through the display's SplitColor, and the parts
    // serve as the shift for each glyph.
    display.SplitColor(RGB(r, g, b), &sr, &sg, &sb);
    for (const char ch : Bounded(text, kSpacedBitmapTextMax)) {
        const uint8_t c = static_cast<uint8_t>(ch);
        if (c >= kTitleFirst && c <= kTitleLast) {
            const int frame = c - kTitleFirst;
            // The test is on the colour as given, before the split: (0, 0, 0) means the glyphs'
            // own colours, not black lettering.
            if (NoDeltas(r, g, b)) {
                font->Draw(x, y, frame, frameTime);
            } else {
                font->DrawColorShifted(x, y, frame, sr, sg, sb, frameTime);
            }
        }
        x += TitleFontAdvance(c) + kSpacedExtra;
    }
}

// Style -1 selects the plain font; other styles are consecutive blocks of 95 frames in one sprite.
// 'A' in style 2 is frame 2 * 95 + 65 - 32 = 223.
void CGame::DrawStyledBitmapText(int x, int y, const char* text, int dR, int dG, int dB,
                                 int additive, int style) {
    const bool plain = style == -1;
    CSprite* const font = sprites[plain ? SPRITE_FONT_PLAIN : SPRITE_FONT_STYLES].get();
    if (font == nullptr || text == nullptr) return;
    const int firstFrame = plain ? 0 : style * kStyledFontGlyphs;
    for (const char ch : Bounded(text, kStyledBitmapTextMax)) {
        const uint8_t c = static_cast<uint8_t>(ch);
        const int frame = firstFrame + c - kPlainFirst;
        // The advance is the glyph frame's width; a character without a glyph in this font's
        // frame table (outside 32..126, or a style the font does not have) advances 5.
        if (c < kPlainFirst || c > kPlainLast || frame < 0 || frame >= font->frameCount ||
            font->frames == nullptr) {
            x += kOtherAdvance;
            continue;
        }
        // Additive text is a single pass. Otherwise two unshifted copies go down first, one row
        // lower, and the glyph is drawn over them.
        if (additive != 0) {
            font->DrawAdditiveColorShifted(x, y, frame, dR, dG, dB, frameTime);
        } else {
            font->Draw(x, y + 1, frame, frameTime);
            font->Draw(x + 1, y + 1, frame, frameTime);
            if (NoDeltas(dR, dG, dB)) {
                font->Draw(x, y, frame, frameTime);
            } else {
                font->DrawColorShifted(x, y, frame, dR, dG, dB, frameTime);
            }
        }
        x += font->frames[frame].width;
    }
}

void CGame::DrawBitmapDigits(int x, int y, const char* text, int r, int g, int b) {
    CSprite* const font = sprites[SPRITE_FONT_DIGITS].get();
    if (font == nullptr || text == nullptr) return;
    int16_t sr = 0;
    int16_t sg = 0;
    int16_t sb = 0;
    misc.SplitColor(display.pixelFormat, RGB(r, g, b), &sr, &sg, &sb);
    // The limit counts characters of the text, including those that are skipped, not digits drawn.
    for (const char ch : Bounded(text, kBitmapDigitsMax)) {
        const uint8_t c = static_cast<uint8_t>(ch);
        const int advance = DigitFontAdvance(c);
        // Skipped characters do not move the pen, so "1:2" looks like "12": '1' is frame 7 and
        // advances 4, and '2' is frame 8 directly after it.
        if (advance == 0) continue;
        const int frame = c - kDigitFrameBase;
        // These two offset copies and the digit itself are all drawn additively.
        font->DrawAdditive(x + 2, y, frame, frameTime);
        font->DrawAdditive(x + 1, y + 1, frame, frameTime);
        if (NoDeltas(r, g, b)) {
            font->DrawAdditive(x, y, frame, frameTime);
        } else {
            font->DrawAdditiveColorShifted(x, y, frame, sr, sg, sb, frameTime);
        }
        x += advance;
    }
}

// Here the Rgb is a colour, which the int version splits before use.
void CGame::DrawSpacedBitmapText(int x, int y, const char* text, Rgb colour) {
    DrawSpacedBitmapText(x, y, text, colour.r, colour.g, colour.b);
}

void CGame::DrawBitmapDigits(int x, int y, const char* text, Rgb colour) {
    DrawBitmapDigits(x, y, text, colour.r, colour.g, colour.b);
}

// Here the Rgb holds deltas that reach the sprite calls unsplit, so a colour meant for the spaced
// or digit routines is not interchangeable with it.
void CGame::DrawBitmapText(int x, int y, const char* text, Rgb shift) {
    DrawBitmapText(x, y, text, shift.r, shift.g, shift.b);
}

// As with DrawBitmapText, shift is passed on as deltas; in the non-additive case a zero shift
// draws the glyph's own colours.
void CGame::DrawStyledBitmapText(int x, int y, const char* text, Rgb shift, int additive,
                                 int style) {
    DrawStyledBitmapText(x, y, text, shift.r, shift.g, shift.b, additive, style);
}
