// Display-font text of the game object (plain, shadowed, centred, masked) and the width
// estimate used to size boxes behind such text.
#pragma once

#include <cstdint>

// Styles of CGame::DrawMaskedText; any other value draws like TEXT_PLAIN.
inline constexpr int TEXT_BOLD = 0;
inline constexpr int TEXT_SHADOW = 1;
inline constexpr int TEXT_PLAIN = 2;

// The estimated pixel width of a text in the display font: 5 plus a fixed width per character
// (5 for a character outside 33..126). A null text counts as empty.
int16_t GetTextWidth(const char* text);
