// CEventLine: one line of the upper or lower list of event lines.
#pragma once

#include <cstdint>

class CGame;

// Event-line types besides the chat channels. Types 10 to 15 go to the lower list.
inline constexpr int kEventLineNotice = 10;  // the player's own notices
inline constexpr int kEventLineEnemyKilled = 11;
inline constexpr int kEventLineHighlight = 12;   // highlighted texts and the kill list's echo
inline constexpr int kEventLineChangeCity = 14;  // the change-city countdown
inline constexpr int kEventLineQuestDone = 15;
inline constexpr int kEventLineFirstLower = 10;
inline constexpr int kEventLineLastLower = 15;

// A notice of the player's own (kEventLineNotice), forced into the lower list at once: the one
// way every folder tells the player what his action did.
void AddNotice(CGame& game, const char* text);
// The same notice, formatted; the text is cut to what an event line keeps.
void AddNoticef(CGame& game, const char* format, ...) __attribute__((format(printf, 2, 3)));

struct CEventLine {
    uint32_t time = 0;  // when the line was added, ms
    uint8_t type = 0;   // chat channel or notice kind: selects the list and the colour
    char text[96] = {};
};
