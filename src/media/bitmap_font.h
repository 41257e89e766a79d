// Bitmap fonts: sprite sets whose frames are glyphs, where each font finds a character's
// glyph, and how far each character moves the pen.
#pragma once

#include <cstdint>

#include "media/sprite_slots.h"

// Glyphs per style of SPRITE_FONT_STYLES.
inline constexpr int kStyledFontGlyphs = 95;

// Longest texts the bitmap-font routines draw; longer ones are cut there.
inline constexpr int kBitmapTextMax = 99;
inline constexpr int kStyledBitmapTextMax = 127;
inline constexpr int kBitmapDigitsMax = 199;
inline constexpr int kSpacedBitmapTextMax = 199;

// Pen advance of a character in the title font: its fixed width for 33..122, else 5.
int TitleFontAdvance(uint8_t c);
// How far the spaced title-font routine's pen moves over a text (at most its longest), without
// the spacing after the last character: the width the text takes on the screen.
int SpacedBitmapTextWidth(const char* text);
// Pen advance in the digit font: 6, 4 for the digit one, 0 for anything but a digit (which is
// skipped).
int DigitFontAdvance(uint8_t c);
