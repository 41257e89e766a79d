// The mute list's file "DATA\<character>\MuteList.txt": one line per entry, the name, a blank
// and 1 (muting enabled) or 0; the removal of one entry, and whether a sender is muted.
#include "features/mute_list.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/game.h"
#include "features/features.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxNameChars = 10;
// Lines are read with at most this many characters each; the rest of a longer line is dropped.
constexpr size_t kMaxLineChars = 19;
// The writer gathers all lines in one text of at most this size.
constexpr size_t kMaxFileText = 300;

}  // namespace

// The character's folder, or nothing when the name cannot be a folder name.
std::optional<std::string> CharacterFolder(const char* playerName, size_t capacity) {
    const size_t length = strnlen(playerName, capacity);
    if (length == 0 || length > kMaxNameChars) return std::nullopt;
    for (size_t i = 0; i < length; ++i) {
        const char c = playerName[i];
        const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                             (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!allowed) return std::nullopt;
    }
    return "DATA\\" + std::string(playerName, length);
}

int16_t ParseMuteList(std::string_view text, CMuteEntry (&entries)[MuteListState::kMutedMax]) {
    int16_t last = -1;
    size_t pos = 0;
    while (pos < text.size() && last + 1 < MuteListState::kMutedMax) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(pos, std::min(end - pos, kMaxLineChars));
        pos = end + 1;
        const size_t blank = line.find(' ');
        const std::string_view name = line.substr(0, blank);
        // A line without a name, or with a name no character can have, takes no entry.
        if (name.empty() || name.size() > kMaxNameChars) continue;
        CMuteEntry& entry = entries[++last];
        entry = CMuteEntry{};
        std::memcpy(entry.name, name.data(), name.size());
        entry.enabled =
            blank != std::string_view::npos && blank + 1 < line.size() && line[blank + 1] == '1';
    }
    return last;
}

std::string MuteListText(const CMuteEntry (&entries)[MuteListState::kMutedMax], int16_t last) {
    std::string text;
    for (int i = 0; i <= last && i < MuteListState::kMutedMax; ++i) {
        const CMuteEntry& entry = entries[i];
        std::string line(entry.name, strnlen(entry.name, kMaxNameChars));
        line += entry.enabled != 0 ? " 1\n" : " 0\n";
        if (text.size() + line.size() > kMaxFileText) break;
        text += line;
    }
    return text;
}

void CGame::LoadMuteList() {
    for (CMuteEntry& entry : mutedNames) entry = CMuteEntry{};
    mutedLast = -1;
    mutedListOwner[0] = '\0';
    const std::optional<std::string> folder = CharacterFolder(playerName, sizeof(playerName));
    if (!folder) return;
    std::memcpy(mutedListOwner, playerName, strnlen(playerName, kMaxNameChars));
    mutedListOwner[strnlen(playerName, kMaxNameChars)] = '\0';
    const std::optional<std::string> text = host.files().ReadText(*folder + "\\MuteList.txt");
    if (!text) return;
    mutedLast = ParseMuteList(*text, mutedNames);
}

void CGame::SaveMuteList() {
    const std::optional<std::string> folder = CharacterFolder(playerName, sizeof(playerName));
    if (!folder) return;
    // Only the list loaded for this character goes to its file.
    if (strncmp(mutedListOwner, playerName, sizeof(mutedListOwner)) != 0) return;
    const std::string text = MuteListText(mutedNames, mutedLast);
    host.files().CreateFolder("DATA");
    host.files().CreateFolder(*folder);
    host.files().WriteText(*folder + "\\MuteList.txt", text);
}

void CGame::RemoveMuted(int index) {
    if (index < 0 || index > mutedLast || index >= kMutedMax) return;
    for (int i = index; i < mutedLast; ++i) mutedNames[i] = mutedNames[i + 1];
    mutedNames[mutedLast] = CMuteEntry{};
    mutedNames[mutedLast].enabled = 0;
    --mutedLast;
}

int IsMuted(const CGame& game, const char* sender) {
    if (std::strncmp(sender, game.playerName, kMaxNameChars) == 0) return 0;
    for (int i = 0; i <= game.mutedLast && i < CGame::kMutedMax; ++i) {
        const CMuteEntry& entry = game.mutedNames[i];
        if (entry.enabled != 0 && std::strncmp(entry.name, sender, kMaxNameChars) == 0) return 1;
    }
    return 0;
}

bool AddMutedName(CGame& game, const char* name, bool freshEntry) {
    if (game.mutedLast + 1 >= CGame::kMutedMax) return false;
    ++game.mutedLast;
    CMuteEntry& entry = game.mutedNames[game.mutedLast];
    if (freshEntry) entry = CMuteEntry{};
    std::snprintf(entry.name, sizeof(entry.name), "%s", name);
    return true;
}
