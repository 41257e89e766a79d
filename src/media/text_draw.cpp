// Display-font text of the game object and GetTextWidth with its table of widths.
#include "media/text_draw.h"

#include <string>

#include "core/game.h"

namespace {

// The two codes bound the table and also size it: 126 - 33 + 1 = 94 entries, with entry 0 for code
// 33. Moving either bound means adding or removing widths at the same end, or characters would
// read their neighbours' widths.
constexpr int kFirstWidthCode = 33;
constexpr int kLastWidthCode = 126;
// The space (code 32) lies just below the table, so it gets this width too.
constexpr int kOtherCharacterWidth = 5;
constexpr int kWidthMargin = 5;

// Estimated widths of the characters 33..126.
constexpr int8_t kTextWidths[kLastWidthCode - kFirstWidthCode + 1] = {
    2,  4, 10, 7, 9, 7, 3,  2, 2, 6, 6, 3, 4,  2, 6, 6,   // 33..48
    4,  6, 6,  7, 6, 6, 7,  6, 6, 3, 3, 4, 5,  4, 6, 10,  // 49..64
    9,  6, 8,  8, 7, 5, 9,  7, 6, 8, 7, 5, 11, 9, 9, 6,   // 65..80
    10, 7, 7,  8, 8, 6, 12, 8, 7, 8, 3, 6, 4,  5, 7, 6,   // 81..96
    6,  6, 6,  6, 6, 6, 6,  6, 3, 6, 6, 3, 8,  6, 6, 6,   // 97..112
    7,  5, 5,  5, 6, 6, 8,  7, 7, 5,                      // 113..122
    4,  3, 5,  7,                                         // 123..126
};

// Black shadows and the dark shadow of the masked text.
constexpr uint32_t kBlack = 0;
// All three channels hold 5, so the value reads the same in either red-blue order.
constexpr uint32_t kMaskedShadow = 0x050505;
// A centred line's rectangle is 15 pixels high; the text is not clipped to it.
constexpr int kCentredLineHeight = 15;

}  // namespace

// "Hi" gives 5 + 7 + 3 = 15: the margin is added once per text, then 'H' (72) reads entry 39 and
// 'i' (105) entry 72.
int16_t GetTextWidth(const char* text) {
    int width = kWidthMargin;
    if (text == nullptr) return static_cast<int16_t>(width);
    for (const char* p = text; *p != '\0'; ++p) {
        // Bytes from 128 up become 128..255 and take the width for other characters, so a
        // multi-byte character counts 5 for each of its bytes.
        const int c = static_cast<unsigned char>(*p);
        width += (c >= kFirstWidthCode && c <= kLastWidthCode) ? kTextWidths[c - kFirstWidthCode]
                                                               : kOtherCharacterWidth;
    }
    return static_cast<int16_t>(width);
}

void CGame::DrawText(int x, int y, const char* text, uint32_t colorRef) {
    display.BeginText();
    display.DrawTextAt(x, y, text, colorRef);
    display.EndText();
}

// The three black copies go right, below and diagonally; the coloured text must come last so that
// it lies on top of them.
void CGame::DrawShadowedText(int x, int y, const char* text, int r, int g, int b) {
    display.BeginText();
    display.DrawTextAt(x + 1, y, text, kBlack);
    display.DrawTextAt(x, y + 1, text, kBlack);
    display.DrawTextAt(x + 1, y + 1, text, kBlack);
    display.DrawTextAt(x, y, text, RGB(r, g, b));
    display.EndText();
}

void CGame::DrawCenteredText(int left, int right, int top, const char* text, int r, int g, int b) {
    const platform::Rect rect{left, top, right, top + kCentredLineHeight};
    display.BeginText();
    display.DrawTextInRect(&rect, text, RGB(r, g, b));
    display.EndText();
}

// Each shadow shifts both side edges alike, keeping the width. With 100..200 the centre moves from
// 150 to 151; moving one edge alone would shift centred text by only half a pixel.
void CGame::DrawCenteredShadowedText(int left, int right, int top, const char* text, int r, int g,
                                     int b) {
    const int bottom = top + kCentredLineHeight;
    const platform::Rect shadows[] = {
        {left + 1, top, right + 1, bottom},
        {left, top + 1, right, bottom + 1},
        {left + 1, top + 1, right + 1, bottom + 1},
    };
    const platform::Rect rect{left, top, right, bottom};
    display.BeginText();
    for (const platform::Rect& shadow : shadows) display.DrawTextInRect(&shadow, text, kBlack);
    display.DrawTextInRect(&rect, text, RGB(r, g, b));
    display.EndText();
}

void CGame::DrawShadowedText(int x, int y, const char* text, Rgb colour) {
    DrawShadowedText(x, y, text, colour.r, colour.g, colour.b);
}

void CGame::DrawCenteredText(int left, int right, int top, const char* text, Rgb colour) {
    DrawCenteredText(left, right, top, text, colour.r, colour.g, colour.b);
}

void CGame::DrawCenteredShadowedText(int left, int right, int top, const char* text, Rgb colour) {
    DrawCenteredShadowedText(left, right, top, text, colour.r, colour.g, colour.b);
}

// A nonzero dcHeld means the caller has already begun the text drawing and ends it itself, so
// several calls can share one BeginText and EndText pair.
void CGame::DrawMaskedText(int x, int y, const char* text, uint32_t colorRef, int masked, int style,
                           int dcHeld) {
    // Leaving here keeps a null pointer out of std::string and comes before BeginText, so no
    // EndText is owed.
    if (text == nullptr || text[0] == '\0') return;
    // A password shows one '*' per character.
    const std::string shown =
        masked != 0 ? std::string(std::char_traits<char>::length(text), '*') : std::string(text);
    if (dcHeld == 0) display.BeginText();
    // Bold is the same text drawn twice in its own colour, one pixel apart; the second copy is the
    // shared draw below.
    if (style == TEXT_BOLD) {
        display.DrawTextAt(x + 1, y, shown.c_str(), colorRef);
    } else if (style == TEXT_SHADOW) {
        display.DrawTextAt(x, y + 1, shown.c_str(), kMaskedShadow);
        display.DrawTextAt(x + 1, y + 1, shown.c_str(), kMaskedShadow);
        display.DrawTextAt(x + 1, y, shown.c_str(), kMaskedShadow);
    }
    // Every style ends with this draw, which covers any shadow; an unknown style gets nothing
    // else.
    display.DrawTextAt(x, y, shown.c_str(), colorRef);
    if (dcHeld == 0) display.EndText();
}
