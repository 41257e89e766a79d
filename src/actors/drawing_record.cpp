// The changes other subsystems make to the drawing state: the record filled before each draw,
// the answers that fill the guild-name cache and the NPC health.
#include <algorithm>
#include <cstring>
#include <type_traits>

#include "actors/actors.h"
#include "core/game.h"
#include "world/motion_codes.h"

namespace {

// Each field of the drawing record with its field of the look: one list for both directions.
template <typename Record, typename Look, typename Copy>
void PairDrawingFields(Record& record, Look& look, Copy copy) {
    copy(record.drawObjectId, look.objectId);
    copy(record.drawOwnerType, look.ownerType);
    copy(record.drawMotion, look.motion);
    copy(record.drawDirection, look.direction);
    copy(record.drawFrame, look.frame);
    copy(record.drawAdminLevel, look.adminLevel);
    copy(record.drawAppearance, look.appearance);
    copy(record.drawColourA, look.colourA);
    copy(record.drawColourB, look.colourB);
    copy(record.drawStatus, look.status);
    copy(record.drawChatIndex, look.chatIndex);
    copy(record.drawValue3, look.value3);
    copy(record.drawEffectValue, look.effectValue);
    copy(record.drawBodyRect, look.bodyRect);
    copy(record.drawName, look.name);
}

template <typename T>
void CopyField(T& to, const T& from) {
    if constexpr (std::is_array_v<T>) {
        std::memcpy(to, from, sizeof to);
    } else {
        to = from;
    }
}

}  // namespace

void SetDrawingRecord(CGame& game, const DrawingLook& look) {
    game.ClearDrawingRecord();
    PairDrawingFields(game, look, [](auto& field, const auto& value) { CopyField(field, value); });
}

DrawingLook DrawnLook(const CGame& game) {
    DrawingLook look;
    PairDrawingFields(game, look, [](const auto& field, auto& value) { CopyField(value, field); });
    return look;
}

void HighlightDrawnCorpse(CGame& game) {
    game.drawMotion = MOTION_CORPSE_HIGHLIGHT;
}

void SetNpcHealth(CGame& game, int32_t health, int32_t maximum) {
    // The answer is the oldest waiting request's: one that asked for another NPC than the one
    // in focus now, or an answer for which nothing was asked (a doubled one), is dropped.
    if (game.npcHealthAskedCount <= 0) return;
    const int16_t asked = game.npcHealthAsked[0];
    std::copy(std::begin(game.npcHealthAsked) + 1, std::end(game.npcHealthAsked),
              std::begin(game.npcHealthAsked));
    --game.npcHealthAskedCount;
    if (asked != game.npcHealthObjectId) return;
    game.npcHealth = health;
    game.npcMaxHealth = maximum;
    game.npcHealthValid = 1;
}

void AllowNpcHealthRequest(CGame& game) {
    game.npcHealthRequestDue = 1;
}

void StoreGuildName(CGame& game, int entry, int rank, const char (&guildName)[21]) {
    if (entry < 0 || entry >= kGuildNameCacheSize) return;
    // Only an answer to a question still waiting counts, and only when the entry holds the
    // name it asked for: a doubled answer, or one for the entry's earlier name, is dropped.
    GuildNameQueries& queries = game.guildNameQueries[entry];
    if (queries.unanswered <= 0) return;
    --queries.unanswered;
    if (queries.stale > 0) {
        --queries.stale;
        return;
    }
    CGuildNameCacheEntry& cached = game.guildNameCache[entry];
    cached.rank = rank;
    std::memset(cached.guildName, 0, sizeof cached.guildName);
    std::memcpy(cached.guildName, guildName, sizeof guildName);
}
