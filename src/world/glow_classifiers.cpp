// The equipment glow classifiers (which colour and sprite of an equipment layer make it one of
// the glowing pieces) and the armour-set kind of a player body, both as data tables.
#include <array>
#include <cstdint>

#include "core/game.h"

namespace {

enum class GlowLayer : uint8_t {
    kWeapon,
    kHauberk,
    kShoes,
    kMantle,
    kLeggings,
    kArmour,
    kHelm,
    kShield
};

struct SpriteRange {
    int32_t first = 1;  // empty by default
    int32_t last = 0;
};

struct ColourKind {
    int16_t colour = 0;
    int16_t kind = 0;  // 0: an unused entry
};

// One classifier row: the colours it knows with the glow kind each gives, and the sprite
// numbers (male and female) in which they glow.
struct GlowRow {
    GlowLayer layer;
    std::array<ColourKind, 3> colours;
    std::array<SpriteRange, 6> ranges;
    // Another colour clears the caller's preset kind (every layer but the weapon).
    bool clearsOtherColours;
    // Every eighth number of a range (the pose 7 of each shield group) does not count.
    bool skipsEveryEighth;
};

constexpr std::array<ColourKind, 3> kArmourColours = {{{12, 3}, {15, 4}, {30, 5}}};

constexpr GlowRow kGlowRows[] = {
    {GlowLayer::kArmour, kArmourColours, {{{1815, 2035}, {11815, 12035}}}, true, false},
    {GlowLayer::kHauberk, kArmourColours, {{{2115, 2215}, {12115, 12230}}}, true, false},
    {GlowLayer::kLeggings, kArmourColours, {{{2315, 2445}, {12315, 12460}}}, true, false},
    {GlowLayer::kShoes, kArmourColours, {{{2515, 2585}, {12515, 12585}}}, true, false},
    {GlowLayer::kMantle, kArmourColours, {{{2615, 2805}, {12615, 12805}}}, true, false},
    {GlowLayer::kHelm, kArmourColours, {{{2815, 3035}, {12815, 13035}}}, true, false},
    {GlowLayer::kShield, {{{2, 2}}}, {{{6508, 6578}, {16508, 16578}}}, true, true},
    {GlowLayer::kWeapon, {{{2, 2}}}, {{{5368, 5423}, {15368, 15423}}}, false, false},
    {GlowLayer::kWeapon,
     {{{9, 3}}},
     {{{3896, 3951}, {4792, 4847}, {5368, 5423}, {13896, 13951}, {14792, 14847}, {15368, 15423}}},
     false,
     false},
};

bool InRanges(const GlowRow& row, int32_t sprite) {
    for (const SpriteRange& range : row.ranges) {
        if (sprite < range.first || sprite > range.last) continue;
        if (row.skipsEveryEighth && (sprite - range.first) % 8 == 7) continue;
        return true;
    }
    return false;
}

// Writes the kind of the first row of the layer whose colour and sprite match; a colour that
// no row of the layer knows clears the kind, unless the layer keeps it; a known colour outside
// the sprite ranges leaves it.
void ClassifyGlow(GlowLayer layer, int16_t colour, int32_t sprite, int16_t* glow) {
    if (glow == nullptr) return;
    bool knownColour = false;
    bool clears = false;
    for (const GlowRow& row : kGlowRows) {
        if (row.layer != layer) continue;
        clears = row.clearsOtherColours;
        for (const ColourKind& entry : row.colours) {
            if (entry.kind == 0 || entry.colour != colour) continue;
            knownColour = true;
            if (InRanges(row, sprite)) {
                *glow = entry.kind;
                return;
            }
        }
    }
    if (!knownColour && clears) *glow = 0;
}

// One complete armour set: the armour, leggings, helm and hauberk groups of appearance word 3
// on a male (owner types 1-3) or female (4-6) body.
struct ArmourSet {
    bool female;
    uint8_t armour, leggings, helm, hauberk;
    int8_t kind;
};

constexpr ArmourSet kArmourSets[] = {
    {false, 8, 5, 9, 3, 1},   {false, 9, 6, 10, 4, 1},  {false, 10, 5, 11, 3, 2},
    {false, 11, 6, 12, 4, 2}, {false, 12, 7, 13, 5, 3}, {false, 13, 7, 14, 5, 4},
    {false, 14, 8, 15, 6, 1}, {false, 15, 8, 2, 6, 2},  {true, 9, 6, 9, 4, 1},
    {true, 10, 7, 10, 5, 1},  {true, 11, 6, 11, 4, 2},  {true, 12, 7, 12, 5, 2},
    {true, 1, 8, 13, 6, 3},   {true, 13, 8, 14, 6, 4},  {true, 14, 9, 15, 7, 1},
    {true, 15, 9, 2, 7, 2},
};

}  // namespace

void CGame::GetWeaponGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kWeapon, colour, sprite, glow);
}
void CGame::GetHauberkGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kHauberk, colour, sprite, glow);
}
void CGame::GetShoesGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kShoes, colour, sprite, glow);
}
void CGame::GetMantleGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kMantle, colour, sprite, glow);
}
void CGame::GetLeggingsGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kLeggings, colour, sprite, glow);
}
void CGame::GetArmourGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kArmour, colour, sprite, glow);
}
void CGame::GetHelmGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kHelm, colour, sprite, glow);
}
void CGame::GetShieldGlow(int16_t colour, int32_t sprite, int16_t* glow) {
    ClassifyGlow(GlowLayer::kShield, colour, sprite, glow);
}

int CGame::GetArmourSetKind(uint16_t appearance3, uint16_t /*appearance4*/, int8_t ownerType) {
    if (ownerType < 1 || ownerType > 6) return 0;
    const bool female = ownerType >= 4;
    const int armour = (appearance3 >> 12) & 0xF;
    const int leggings = (appearance3 >> 8) & 0xF;
    const int helm = (appearance3 >> 4) & 0xF;
    const int hauberk = appearance3 & 0xF;
    for (const ArmourSet& set : kArmourSets) {
        if (set.female == female && set.armour == armour && set.leggings == leggings &&
            set.helm == helm && set.hauberk == hauberk) {
            return set.kind;
        }
    }
    return 0;
}
