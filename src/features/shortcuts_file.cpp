// The quick bar's file "Shortcuts.txt" in the character's folder: the parser and writer of its
// text, and the loader and saver through the platform's files.
#include "features/shortcuts_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "core/game.h"
#include "features/mute_list.h"
#include "platform/platform.h"
#include "ui/ui.h"

namespace {

constexpr size_t kMaxLineChars = 19;
constexpr int kBagIndexes = 50;

// A line's leading number: blanks skipped, an optional sign, the digits up to the first
// other character, saturated to the 16-bit range (a saved -1 must read back as -1, and a huge
// number must not wrap round into a bag index).
int16_t LeadingNumber(std::string_view line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
    int32_t value = 0;
    for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
        value = std::min<int32_t>(value * 10 + (line[i] - '0'), 100000);
    }
    if (negative) value = -value;
    return static_cast<int16_t>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

void ParseShortcuts(std::string_view text, int16_t (&slots)[QUICKBAR_MAX_SLOTS]) {
    for (int16_t& slot : slots) slot = QUICKBAR_EMPTY;
    int next = 0;
    size_t pos = 0;
    while (pos < text.size() && next < QUICKBAR_MAX_SLOTS) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, end - pos);
        // A long line is read in pieces of 19 characters, each piece counting as a line.
        size_t piece = 0;
        do {
            slots[next++] = LeadingNumber(line.substr(piece, kMaxLineChars));
            piece += kMaxLineChars;
        } while (piece < line.size() && next < QUICKBAR_MAX_SLOTS);
        pos = end + 1;
    }
}

std::string ShortcutsText(const int16_t (&slots)[QUICKBAR_MAX_SLOTS]) {
    std::string text;
    for (const int16_t slot : slots) {
        char line[16];
        std::snprintf(line, sizeof line, "%d\n", slot);
        text += line;
    }
    return text;
}

void CGame::LoadShortcuts() {
    const std::optional<std::string> folder = CharacterFolder(playerName, sizeof(playerName));
    if (!folder) return;
    const std::optional<std::string> text = host.files().ReadText(*folder + "\\Shortcuts.txt");
    if (!text) return;
    ParseShortcuts(*text, quickBarSlots);
    // A bag index beyond the items the bag holds now names nothing of this bag.
    const int occupied = CountBagItems(*this);
    for (int16_t& slot : quickBarSlots) {
        if (slot < kBagIndexes && slot > occupied) slot = QUICKBAR_EMPTY;
    }
}

void CGame::SaveShortcuts() {
    const std::optional<std::string> folder = CharacterFolder(playerName, sizeof(playerName));
    if (!folder) return;
    host.files().CreateFolder("DATA");
    host.files().CreateFolder(*folder);
    host.files().WriteText(*folder + "\\Shortcuts.txt", ShortcutsText(quickBarSlots));
}
