// The quick bar's file "DATA\<character>\Shortcuts.txt": nine lines, one signed decimal slot
// value each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr int QUICKBAR_MAX_SLOTS = 9;
inline constexpr int16_t QUICKBAR_EMPTY = -1;
inline constexpr int QUICKBAR_SPELL_BASE = 100;

// The slots a file's text gives: all nine empty first, then one per line from the first line
// (a line of more than 19 characters counts as several lines of 19), each the signed decimal
// number it begins with (0 when it begins with none), held within the 16-bit range; lines
// past the ninth are ignored.
void ParseShortcuts(std::string_view text, int16_t (&slots)[QUICKBAR_MAX_SLOTS]);
// The file's text of the nine slots.
std::string ShortcutsText(const int16_t (&slots)[QUICKBAR_MAX_SLOTS]);
