// The changes other subsystems make to the drawing state: the record filled before each draw,
// the answers that fill the guild-name cache and the NPC health.
#include <cstring>

#include "actors/actors.h"
#include "core/game.h"
#include "world/motion_codes.h"

void SetDrawingRecord(CGame& game, const DrawingLook& look) {
    game.ClearDrawingRecord();
    game.drawObjectId = look.objectId;
    game.drawOwnerType = look.ownerType;
    game.drawMotion = look.motion;
    game.drawDirection = look.direction;
    game.drawFrame = look.frame;
    game.drawAdminLevel = look.adminLevel;
    std::memcpy(game.drawAppearance, look.appearance, sizeof game.drawAppearance);
    game.drawColourA = look.colourA;
    game.drawColourB = look.colourB;
    game.drawStatus = look.status;
    game.drawChatIndex = look.chatIndex;
    game.drawValue3 = look.value3;
    game.drawEffectValue = look.effectValue;
    game.drawBodyRect = look.bodyRect;
    std::memcpy(game.drawName, look.name, sizeof game.drawName);
}

void HighlightDrawnCorpse(CGame& game) {
    game.drawMotion = MOTION_CORPSE_HIGHLIGHT;
}

void SetNpcHealth(CGame& game, int32_t health, int32_t maximum) {
    game.npcHealth = health;
    game.npcMaxHealth = maximum;
    game.npcHealthValid = 1;
}

void AllowNpcHealthRequest(CGame& game) {
    game.npcHealthRequestDue = 1;
}

void StoreGuildName(CGame& game, int entry, int rank, const char (&guildName)[21]) {
    if (entry < 0 || entry >= kGuildNameCacheSize) return;
    CGuildNameCacheEntry& cached = game.guildNameCache[entry];
    cached.rank = rank;
    std::memset(cached.guildName, 0, sizeof cached.guildName);
    std::memcpy(cached.guildName, guildName, sizeof guildName);
}
