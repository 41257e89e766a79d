// The state of the character drawing: the drawing record filled before each owner, corpse or
// preview, the cache of guild names over other characters, and the focused NPC's health.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/surface.h"

// What a caller draws next: an owner, a corpse or a preview character. The name is the
// record's 12 bytes as they are.
struct DrawingLook {
    int16_t objectId = 0;
    int16_t ownerType = 0;
    int8_t motion = 0;
    int8_t direction = 0;
    int8_t frame = 0;
    uint8_t adminLevel = 0;
    int16_t appearance[4] = {};
    int32_t colourA = 0;
    int32_t colourB = 0;
    int32_t status = 0;
    int32_t chatIndex = 0;
    int32_t value3 = 0;
    int32_t effectValue = 0;
    char name[12] = {};
    platform::Rect bodyRect{-1, -1, -1, -1};
};

// One cached answer to "which guild is this character in".
struct CGuildNameCacheEntry {
    uint32_t time = 0;        // frame time of the last use
    int32_t rank = -1;        // -1 none or not yet answered, 0 guild master, above 0 member
    char name[12] = {};       // the first 10 bytes are the key
    char guildName[24] = {};  // empty until the answer arrives; "NONE" without a guild
};
inline constexpr int kGuildNameCacheSize = 100;

// The guild-name questions of one cache entry that the server has not answered yet, and how
// many of them asked for a name the entry no longer holds. The answer names only the entry and
// the server answers in the order it was asked, so those answers come first and are dropped.
struct GuildNameQueries {
    int32_t unanswered = 0;
    int32_t stale = 0;
};

// The NPC health requests that can wait for their answers at once.
inline constexpr int kNpcHealthQueries = 8;

struct ActorsState {
    CGuildNameCacheEntry guildNameCache[kGuildNameCacheSize];
    GuildNameQueries guildNameQueries[kGuildNameCacheSize];

    // ---- Drawing record: filled by the caller before each draw of an owner ----
    int16_t drawOwnerType = 0;       // 1-3 male, 4-6 female players, 10 and up NPCs and monsters
    int16_t drawAppearance[4] = {};  // appearance words 1 to 4
    int8_t drawMotion = 0;
    int8_t drawDirection = 0;  // 1 to 8; the drawers write the fixed facing of a few types
    int8_t drawFrame = 0;      // the motion's frame; the drawers write what they show
    uint8_t drawAdminLevel = 0;
    char drawName[12] = {};
    int32_t drawStatus = 0;  // the OWNER_STATUS_ bits
    int32_t drawColourA = 0;
    int32_t drawColourB = 0;
    int32_t drawChatIndex = 0;    // floating-text slot of the owner, 0 none
    int32_t drawValue3 = 0;       // aura kind
    int32_t drawEffectValue = 0;  // aura frame
    int16_t drawObjectId = 0;
    // Written: the screen rectangle of the body as drawn, top -1 when none was.
    platform::Rect drawBodyRect{-1, -1, -1, -1};

    // ---- Health of the NPC under the mouse ----
    // The answer of the server (its handler fills them), and the NPC they belong to.
    int32_t npcHealth = 0;
    int32_t npcMaxHealth = 0;
    uint8_t npcHealthValid = 0;
    int16_t npcHealthObjectId = 0;
    // Set every 2 s by the timer tick: the NPC label may ask again.
    uint8_t npcHealthRequestDue = 0;
    // The NPCs asked for whose answers have not come, oldest first. The answer names no NPC
    // and the server answers in the order it was asked: each answer is the oldest one's.
    int16_t npcHealthAsked[kNpcHealthQueries] = {};
    int32_t npcHealthAskedCount = 0;

    // Every field of the drawing record zeroed (the body rectangle emptied): no value of the
    // previous owner reaches the next one.
    void ClearDrawingRecord() {
        drawOwnerType = 0;
        std::memset(drawAppearance, 0, sizeof(drawAppearance));
        drawMotion = 0;
        drawDirection = 0;
        drawFrame = 0;
        drawAdminLevel = 0;
        std::memset(drawName, 0, sizeof(drawName));
        drawStatus = 0;
        drawColourA = 0;
        drawColourB = 0;
        drawChatIndex = 0;
        drawValue3 = 0;
        drawEffectValue = 0;
        drawObjectId = 0;
        drawBodyRect = {-1, -1, -1, -1};
    }

    // No guild name of the previous character's world is kept, and no question of the
    // previous connection waits for its answer.
    void ResetGuildNamesForNewCharacter() {
        for (CGuildNameCacheEntry& entry : guildNameCache) entry = CGuildNameCacheEntry{};
        for (GuildNameQueries& queries : guildNameQueries) queries = GuildNameQueries{};
    }

    // Every entry emptied while the connection goes on: the answers still to come asked for
    // names the entries no longer hold.
    void EmptyGuildNameCache() {
        for (CGuildNameCacheEntry& entry : guildNameCache) entry = CGuildNameCacheEntry{};
        for (GuildNameQueries& queries : guildNameQueries) queries.stale = queries.unanswered;
    }

    // The health the server gave for an NPC of the previous character's world, and which NPC
    // that was: the next world's first NPC is asked for at once, whatever its object id.
    void ResetNpcHealthForNewCharacter() {
        npcHealth = 0;
        npcMaxHealth = 0;
        npcHealthValid = 0;
        npcHealthObjectId = 0;
        std::memset(npcHealthAsked, 0, sizeof(npcHealthAsked));
        npcHealthAskedCount = 0;
    }
};
