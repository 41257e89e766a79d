// The character drawing's own functions over the game object: the labels, gauges and the
// guild-name cache over owners, the overlays the motion cases call, and the NPC health request.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "actors/actors_state.h"

class CGame;

// ---- Owner types ----

// Player owner types are 1 to 6: 1 to 3 male, 4 to 6 female.
constexpr bool IsPlayerType(int ownerType) {
    return ownerType >= 1 && ownerType <= 6;
}
constexpr bool IsMaleType(int ownerType) {
    return ownerType >= 1 && ownerType <= 3;
}
constexpr bool IsFemaleType(int ownerType) {
    return ownerType >= 4 && ownerType <= 6;
}

// Empties the drawing record and fills it with the look: nothing of the owner drawn before
// reaches this one.
void SetDrawingRecord(CGame& game, const DrawingLook& look);
// The drawing record as the last draw left it (the frame and body rectangle it wrote included).
DrawingLook DrawnLook(const CGame& game);
// Marks the corpse just drawn as the focused one, whose label the highlighted redraw shows.
void HighlightDrawnCorpse(CGame& game);

// ---- Health of the NPC under the mouse ----

// The server's answer to the oldest health request still waiting; it counts only when that
// request asked for the NPC in focus now.
void SetNpcHealth(CGame& game, int32_t health, int32_t maximum);
// The timer's 2 s: the NPC label may ask for the health again.
void AllowNpcHealthRequest(CGame& game);

// ---- Labels, party gauges and the guild-name cache ----

inline constexpr size_t kLabelTextSize = 64;
enum class LabelStyle : uint8_t {
    kShadowed,      // display font with a black shadow, in the colour r, g, b
    kStyledBitmap,  // the styled bitmap font, colour-shifted by r, g, b
};
// One line of a label, dy pixels below the owner's drawing point.
struct LabelLine {
    int dy = 0;
    char text[kLabelTextSize] = {};
    int r = 0;
    int g = 0;
    int b = 0;
    LabelStyle style = LabelStyle::kShadowed;
};
// The lines of a label, top to bottom.
struct OwnerLabel {
    std::array<LabelLine, 6> lines;
    int count = 0;
    // Adds a line (the text cut to the line's size); nothing past the last line.
    void Add(int dy, const char* text, int r, int g, int b,
             LabelStyle style = LabelStyle::kShadowed);
};

// The lines of an NPC's or monster's label: name with suffixes, relation, special ability.
OwnerLabel NpcLabelLines(const CGame& game, int ownerType, int32_t status);
// The lines of a player's label: name, guild, citizenship and level. Another player's guild
// comes from the guild-name cache, which this consults and keeps, asking the server for a name
// it does not hold.
OwnerLabel PlayerLabelLines(CGame& game, const char* name, int32_t status, int objectId);
void DrawLabel(CGame& game, int x, int y, const OwnerLabel& label);

// The label under an NPC or monster whose drawing point is (x, y).
void DrawNpcLabel(CGame& game, int x, int y, int ownerType, int32_t status, int objectId);
// The label under a player; name is the owner record's name (10 characters used).
void DrawPlayerLabel(CGame& game, int x, int y, const char* name, int32_t status, int objectId);
// 1 when the 10-byte name is cached (index: its entry), 0 when it was not (index: the entry now
// reserved for it, the least recently used one).
int LookupGuildName(CGame& game, const char* name, int& index);
// The server's answer for a cache entry: the rank and the guild name as the message carried it
// (terminated, underscores already blanks). An entry outside the cache, an answer nothing
// waits for and one that asked for the entry's earlier name are ignored.
void StoreGuildName(CGame& game, int entry, int rank, const char (&guildName)[21]);
// Asks the game server for the hit points of an NPC; nothing without a game socket.
void RequestNpcHp(CGame& game, int objectId);
// 1 for the NPC types that show no hit-point bar.
int HasNoHpBar(int ownerType);
// The HP gauge over another party member of that party slot, and the three gauges over the
// player himself.
void DrawPartyMemberHpBar(CGame& game, int x, int y, int partySlot, uint32_t time);
void DrawPlayerBars(CGame& game, int x, int y, uint32_t time);
// The party bars that every owner and corpse gets at its drawing point: over a party member
// named like the owner, and the player's own gauges when no icon bar shows them.
void DrawPartyBarsOf(CGame& game, int x, int y, uint32_t time);

// ---- Overlays over owners ----

// The height of an owner type's head over its drawing point; 0 for a type outside the table.
int ownerHeightByType(int ownerType);
void DrawStatusAuras(CGame& game, int x, int y, uint32_t time, int ownerType);
void DrawStatusAnimation(CGame& game, int x, int y, uint32_t time, int ownerType);
void DrawCompanion(CGame& game, int spriteOffset, int x, int y, int frame, uint32_t time);
void DrawStatusIcon(CGame& game, int x, int y, uint32_t time);
void DrawAdminBadge(CGame& game, int x, int y, int adminLevel);
// Six thin bolts from the top of the screen down to (x, y).
void DrawLightningStrike(CGame& game, int x, int y);
// A field of bolts round (x, y).
void DrawLightningStorm(CGame& game, int x, int y);
