// The mute list: names whose chat the player does not want to see, kept per character in
// "MuteList.txt" in the character's folder under "DATA".
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class CGame;

// One muted name (at most 10 characters) and whether muting it is enabled.
struct CMuteEntry {
    char name[12] = {};
    int32_t enabled = 1;
};

struct MuteListState {
    static constexpr int kMutedMax = 19;
    CMuteEntry mutedNames[kMutedMax];
    int16_t mutedLast = -1;  // the last listed entry, -1 none
    // The character whose file the list was loaded from: a save writes only that file, so the
    // list of one character never lands in another's, nor an unloaded list over a file.
    char mutedListOwner[12] = {};

    void ResetMuteListForNewCharacter() {
        for (CMuteEntry& entry : mutedNames) entry = CMuteEntry{};
        mutedLast = -1;
        mutedListOwner[0] = '\0';
    }
};

// 1 when the sender (a name of up to 10 bytes, terminated or not) is an enabled entry of the
// mute list, compared on 10 bytes; never for the player's own name.
int IsMuted(const CGame& game, const char* sender);

// The entries of a mute list file's text, from the first: one per line with a name of 1 to 10
// characters (the line read up to 19 characters, the name up to its first blank), enabled when
// a '1' follows the blank. Stops when the table is full; the index of the last entry, -1 none.
int16_t ParseMuteList(std::string_view text, CMuteEntry (&entries)[MuteListState::kMutedMax]);
// The file's text of entries 0..last: "name 1" or "name 0" lines, as many as fit in 300 bytes.
std::string MuteListText(const CMuteEntry (&entries)[MuteListState::kMutedMax], int16_t last);
// The character's folder "DATA\<name>" for the per-character files, or nothing when the
// name (at most capacity bytes) cannot be a folder name.
std::optional<std::string> CharacterFolder(const char* playerName, size_t capacity);
