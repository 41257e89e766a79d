// The state of the character drawing: the cache of guild names shown over other characters.
#pragma once

#include <cstdint>

// One cached answer to "which guild is this character in".
struct CGuildNameCacheEntry {
    uint32_t time = 0;  // frame time of the last use
    int32_t rank = 0;   // -1 none or not yet answered, 0 guild master, above 0 member
    char name[12] = {};
    char guildName[24] = {};
};

struct ActorsState {
    CGuildNameCacheEntry guildNameCache[100];

    // ---- Drawing record: filled by the caller before each draw of a character ----
    // (The four appearance words, drawAppearance, are the data state's.)
    int16_t drawOwnerType = 0;
    int8_t drawDirection = 0;
    int32_t drawColourA = 0;
    char drawName[12] = {};
    int8_t drawMotion = 0;
    int16_t drawFrame = 0;

    // No guild name of the previous character's world is kept.
    void ResetGuildNamesForNewCharacter() {
        for (CGuildNameCacheEntry& entry : guildNameCache) {
            entry = CGuildNameCacheEntry{};
            entry.rank = -1;
        }
    }
};
