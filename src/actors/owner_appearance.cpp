// An owner's look: appearance fields, sprite sets and numbers, layer colours, tints and glares.
#include "actors/owner_appearance.h"

#include "core/game.h"

namespace {

// Turns an owner's type, appearance words and colour words into sprite numbers, tints and glare
// values, and draws sprites by number. Two tables drive it: kSets holds the number range of each
// sprite set, and kLayers ties a layer to its appearance field, set, base number, colour nibble
// and glare classifier. The number builders do no range check of their own; a number is tested
// against its set only when OwnerSprite or BlitOwnerSprite looks it up. No state is kept here:
// sprites, colour tables and settings are read from the CGame passed in.
constexpr int kFemaleOffset = 10000;
constexpr int kBodyBase = 500;
// Room for 15 poses of 8 directions per type; the body set of 720 numbers therefore holds types 1
// to 6.
constexpr int kBodyTypeStride = 120;
constexpr int kMonsterBase = 17000;
// Room for 7 poses of 8 directions per type.
constexpr int kMonsterTypeStride = 56;
constexpr int kMonsterFirstType = 10;
constexpr int kPoseStride = 8;
// One number per body pose: a garment sprite holds all directions, and LayerFrame picks the
// direction by frame.
constexpr int kGarmentGroupStride = 15;
// Room for 8 poses of 8 directions: unlike garments, a weapon has a sprite number for each
// direction.
constexpr int kWeaponGroupStride = 64;
// One number per shield pose; the direction is chosen by frame, as for garments.
constexpr int kShieldGroupStride = 8;
// Weapon groups past the last of the attack poses are no weapon.
constexpr int kLastWeaponGroup = 59;

struct SetRow {
    SpriteSet set;
    SpriteSetRange male;
    bool femaleOffset;  // the female set lies 10000 higher
};
// The sets as the loader numbers them. A garment set ends where the next begins, the helms
// (whose last groups reach past 3000) where 15 groups of 15 poses end.
constexpr SetRow kSets[] = {
    {SpriteSet::kBody, {500, 1220}, false},         {SpriteSet::kUnderwear, {1400, 1600}, true},
    {SpriteSet::kHair, {1600, 1800}, true},         {SpriteSet::kArmour, {1800, 2100}, true},
    {SpriteSet::kHauberk, {2100, 2300}, true},      {SpriteSet::kLeggings, {2300, 2500}, true},
    {SpriteSet::kShoes, {2500, 2600}, true},        {SpriteSet::kMantle, {2600, 2800}, true},
    {SpriteSet::kHelm, {2800, 3040}, true},         {SpriteSet::kWeapon, {3000, 6500}, true},
    {SpriteSet::kShield, {6500, 6628}, true},       {SpriteSet::kMonster, {17000, 26001}, false},
    {SpriteSet::kInterface, {0, 100}, false},       {SpriteSet::kNewCharacter, {200, 280}, false},
    {SpriteSet::kCompanion, {10800, 11000}, false},
};

// One row per layer, in OwnerLayer order: the appearance field of its group, its set and base,
// the place of its nibble in the colour words (-1: not coloured) and its glare classifier.
struct LayerRow {
    AppearanceField group;
    SpriteSet set;
    int base;
    int colourShift;
    GlowClassifier glow;
};
// Indexed by OwnerLayer, so rows and enumerators must keep the same order. A row left out would
// compile as zeros, which reads as colour shift 0 rather than as not coloured.
const std::array<LayerRow, kLayerCount> kLayers = {{
    {APPR1_UNDERWEAR, SpriteSet::kUnderwear, 1400, -1, nullptr},
    {APPR1_HAIR_STYLE, SpriteSet::kHair, 1600, -1, nullptr},
    {APPR3_ARMOUR, SpriteSet::kArmour, 1800, 20, &CGame::GetArmourGlow},
    {APPR3_HAUBERK, SpriteSet::kHauberk, 2100, 12, &CGame::GetHauberkGlow},
    {APPR3_LEGGINGS, SpriteSet::kLeggings, 2300, 8, &CGame::GetLeggingsGlow},
    {APPR4_SHOES, SpriteSet::kShoes, 2500, 4, &CGame::GetShoesGlow},
    {APPR4_MANTLE, SpriteSet::kMantle, 2600, 16, &CGame::GetMantleGlow},
    {APPR3_HELM, SpriteSet::kHelm, 2800, 0, &CGame::GetHelmGlow},
    {APPR2_WEAPON, SpriteSet::kWeapon, 3000, 28, &CGame::GetWeaponGlow},
    {APPR2_SHIELD, SpriteSet::kShield, 6500, 24, &CGame::GetShieldGlow},
}};

// The hair tint by hair colour index.
constexpr Tint kHairTints[16] = {
    {14, -5, -5}, {20, 0, 0},   {22, 13, -10}, {0, 10, 0},   {0, 0, 22},   {-5, -5, 15},
    {15, -5, 16}, {-6, -6, -6}, {10, 3, 10},   {10, 3, -10}, {-10, 3, 10}, {10, 3, 20},
    {21, 3, 3},   {3, 3, 25},   {3, 11, 3},    {6, 8, 0},
};

// The blitters' own names, which the recorder of draws reports.
constexpr const char* kBlitNames[] = {
    "Draw",           "DrawColorShifted",  "DrawAdditive", "DrawAdditive70",
    "DrawAdditive50", "DrawAdditive25",    "DrawAverage",  "DrawAdditiveColorShifted",
    "DrawShadow",     "DrawShadowClipped",
};

// The end is exclusive, so an empty range such as {0, 0} contains no number.
bool Contains(const SpriteSetRange& range, int number) {
    return number >= range.first && number < range.end;
}

// The result is 0 to 15; the word 0x30000000 with shift 28 gives 3.
int ColourNibble(int32_t word, int shift) {
    return static_cast<int>((static_cast<uint32_t>(word) >> shift) & 0xF);
}

// Levels 1 and 2 show the feature whatever the user chose, level 3 leaves it to the user's
// setting, and other levels hide it.
bool DetailShows(const CGame& game, int32_t userSetting) {
    return game.detailLevel == 1 || game.detailLevel == 2 ||
           (game.detailLevel == 3 && userSetting != 0);
}

}  // namespace

// The female offset moves both ends: the helms run from 2800 to 3040 for males and from 12800 to
// 13040 for females. Sets without the offset, such as the body, ignore the female flag.
SpriteSetRange SpriteSetBounds(SpriteSet set, bool female) {
    for (const SetRow& row : kSets) {
        if (row.set != set) continue;
        const int offset = female && row.femaleOffset ? kFemaleOffset : 0;
        return {row.male.first + offset, row.male.end + offset};
    }
    // A set without a row gets an empty range, so every lookup in it is refused.
    return {0, 0};
}

// Whether a number lies inside its set and inside the table.
bool InSetAndTable(const CGame& game, int number, SpriteSet set, bool female) {
    // Both tests are needed, since a set's range may reach past the end of the loaded table.
    return Contains(SpriteSetBounds(set, female), number) && number >= 0 &&
           static_cast<size_t>(number) < game.sprites.size();
}

// The pointer comes straight from the table's slot, so use it only while that slot keeps its
// sprite.
CSprite* OwnerSprite(const CGame& game, int number, SpriteSet set, bool female) {
    if (!InSetAndTable(game, number, set, female)) return nullptr;
    return game.sprites[static_cast<size_t>(number)].get();
}

// Effects have a table of their own and no sets, so only the table's bounds are checked.
CSprite* EffectSprite(const CGame& game, int number) {
    if (number < 0 || static_cast<size_t>(number) >= game.effectSprites.size()) return nullptr;
    return game.effectSprites[static_cast<size_t>(number)].get();
}

// The tint reaches the blitter only in the two colour-shifted modes; the other modes ignore it.
void BlitSprite(CSprite* sprite, Blit blit, int x, int y, int frame, Tint tint, uint32_t time) {
    if (sprite == nullptr) return;
    switch (blit) {
        case Blit::kDraw:
            sprite->Draw(x, y, frame, time);
            break;
        case Blit::kColorShifted:
            sprite->DrawColorShifted(x, y, frame, tint.r, tint.g, tint.b, time);
            break;
        case Blit::kAdditive:
            // The owner drawers pass 30 as the value the blitter ignores.
            sprite->DrawAdditive(x, y, frame, time, 30);
            break;
        case Blit::kAdditive70:
            sprite->DrawAdditive70(x, y, frame, time);
            break;
        case Blit::kAdditive50:
            sprite->DrawAdditive50(x, y, frame, time);
            break;
        case Blit::kAdditive25:
            sprite->DrawAdditive25(x, y, frame, time);
            break;
        case Blit::kAverage:
            sprite->DrawAverage(x, y, frame, time);
            break;
        case Blit::kAdditiveColorShifted:
            sprite->DrawAdditiveColorShifted(x, y, frame, tint.r, tint.g, tint.b, time);
            break;
        case Blit::kShadow:
            sprite->DrawShadow(x, y, frame, time);
            break;
        case Blit::kShadowClipped:
            sprite->DrawShadowClipped(x, y, frame, time);
            break;
    }
}

void BlitOwnerSprite(const CGame& game, int number, SpriteSet set, bool female, Blit blit, int x,
                     int y, int frame, Tint tint, uint32_t time) {
    CSprite* const sprite = OwnerSprite(game, number, set, female);
    if (sprite != nullptr) {
        BlitSprite(sprite, blit, x, y, frame, tint, time);
        return;
    }
    // A null sprite has two causes, so the range test is repeated here: an empty slot inside the
    // set is recorded, a refused number is dropped silently.
    if (spriteDrawRecorder == nullptr || !InSetAndTable(game, number, set, female)) return;
    const bool shifted = blit == Blit::kColorShifted || blit == Blit::kAdditiveColorShifted;
    // The name is looked up by the value of the Blit enumerator, so kBlitNames must follow the
    // order of the enum. The note is a named local so that it still exists during the record call
    // below.
    const SpriteBlitterNote note(kBlitNames[static_cast<size_t>(blit)], shifted ? tint.r : 0,
                                 shifted ? tint.g : 0, shifted ? tint.b : 0);
    RecordEmptySlotDraw(number, x, y, frame);
}

// An effect that is missing or out of range is skipped, and unlike an owner sprite it is not
// recorded.
void BlitEffect(const CGame& game, int number, Blit blit, int x, int y, int frame, Tint tint,
                uint32_t time) {
    BlitSprite(EffectSprite(game, number), blit, x, y, frame, tint, time);
}

// Types and directions count from 1, poses from 0. Type 2 in pose 3 facing 5 gives 500 + 120 + 24
// + 4 = 648.
int PlayerBodySprite(int ownerType, int pose, int direction) {
    return kBodyBase + (ownerType - 1) * kBodyTypeStride + kPoseStride * pose + (direction - 1);
}

// Type 12 in pose 1 facing 3 gives 17000 + 112 + 8 + 2 = 17122.
int MonsterBodySprite(int ownerType, int pose, int direction) {
    return kMonsterBase + kMonsterTypeStride * (ownerType - kMonsterFirstType) +
           kPoseStride * pose + (direction - 1);
}

// Reads each layer's group from the appearance words and builds its number from the base, the
// female offset, the group and the pose. Only the weapon's number includes the direction; the
// other layers get theirs later from LayerFrame.
PlayerLayers PlayerLayerSprites(int ownerType, const int16_t (&appearance)[4],
                                const PlayerPoses& poses, int direction) {
    PlayerLayers out;
    out.female = IsFemaleType(ownerType);
    const int offset = out.female ? kFemaleOffset : 0;
    for (size_t i = 0; i < kLayerCount; ++i) {
        const LayerRow& row = kLayers[i];
        const int group = AppearanceValue(appearance, row.group);
        int& sprite = out.sprite[i];
        // Not drawn unless a case below sets a number.
        sprite = -1;
        switch (static_cast<OwnerLayer>(i)) {
            // A female with hair group 2 in body pose 4 gets 1600 + 10000 + 30 + 4 = 11634.
            case kLayerUnderwear:
            case kLayerHair:
                // Drawn whatever the group, group 0 included.
                sprite = row.base + offset + kGarmentGroupStride * group + poses.body;
                break;
            case kLayerWeapon:
                // Group 5 in pose 2 facing 3 gives 3000 + 320 + 16 + 2 = 3338. Groups 55 to 59
                // pass this test but start at 6520, beyond the weapon set, so the lookup refuses
                // them.
                if (group != 0 && group <= kLastWeaponGroup && poses.weapon >= 0) {
                    sprite = row.base + offset + kWeaponGroupStride * group +
                             kPoseStride * poses.weapon + (direction - 1);
                }
                break;
            case kLayerShield:
                // Group 3 in pose 2 gives 6500 + 24 + 2 = 6526. The largest group, 15, ends at
                // 6627, the last number of the set.
                if (group != 0 && poses.shield >= 0) {
                    sprite = row.base + offset + kShieldGroupStride * group + poses.shield;
                }
                break;
            // The remaining garments treat group 0 as nothing worn. Armour group 4 in pose 6 gives
            // 1800 + 60 + 6 = 1866.
            default:
                if (group != 0)
                    sprite = row.base + offset + kGarmentGroupStride * group + poses.body;
                break;
        }
    }
    // This must follow the loop, which would otherwise set the armour's number again.
    if (AppearanceValue(appearance, APPR4_HIDE_ARMOUR) != 0) out.sprite[kLayerArmour] = -1;
    // DrawPlayerLayers reads this flag to decide whether the shoes go on before or after the
    // leggings.
    out.skirt = out.female && AppearanceValue(appearance, APPR3_LEGGINGS) == 1;
    return out;
}

// With 8 frames per direction, direction 3 and frame 5 give 16 + 5 = 21. Frame 8 would give 24,
// the first frame of direction 4, and so is refused.
int LayerFrame(int direction, int framesPerDirection, int frame) {
    if (frame < 0 || frame >= framesPerDirection) return -1;
    return (direction - 1) * framesPerDirection + frame;
}

SpriteSet LayerSpriteSet(OwnerLayer layer) {
    return kLayers[layer].set;
}

std::array<int8_t, kLayerCount> DecodeLayerColours(int32_t colourA, int32_t colourB) {
    std::array<int8_t, kLayerCount> out{};
    for (size_t i = 0; i < kLayerCount; ++i) {
        const int shift = kLayers[i].colourShift;
        // Layers that take no colour keep index 0; a shift by -1 would be undefined.
        if (shift < 0) continue;
        int colour = ColourNibble(colourA, shift);
        // Word B counts only where word A has a zero nibble. A nibble of 4 in B then gives 19,
        // which keeps the two ranges apart.
        if (colour == 0) {
            colour = ColourNibble(colourB, shift);
            if (colour != 0) colour += 15;
        }
        out[i] = static_cast<int8_t>(colour);
    }
    return out;
}

std::array<int8_t, kLayerCount> DecodeLayerColoursA(int32_t colourA) {
    std::array<int8_t, kLayerCount> out{};
    for (size_t i = 0; i < kLayerCount; ++i) {
        const int shift = kLayers[i].colourShift;
        if (shift >= 0) out[i] = static_cast<int8_t>(ColourNibble(colourA, shift));
    }
    return out;
}

// The shift is the colour's entry less entry 0 of the common table: 120 against 100 gives 20. The
// bound is taken from colourTableR alone, so the other tables must be at least as long. An index
// out of range gives no shift.
Tint LayerTint(const CGame& game, OwnerLayer layer, int colour) {
    if (colour <= 0 || static_cast<size_t>(colour) >= std::size(game.colourTableR)) return {};
    const auto c = static_cast<size_t>(colour);
    // Weapons have their own colour tables but are still measured against entry 0 of the common
    // ones.
    if (layer == kLayerWeapon) {
        return {game.weaponColourTableR[c] - game.colourTableR[0],
                game.weaponColourTableG[c] - game.colourTableG[0],
                game.weaponColourTableB[c] - game.colourTableB[0]};
    }
    return {game.colourTableR[c] - game.colourTableR[0],
            game.colourTableG[c] - game.colourTableG[0],
            game.colourTableB[c] - game.colourTableB[0]};
}

// AppearanceValue wants all four words, so the one given is padded with zeros. The four-bit index
// fits the 16 hair tints, so the tint is always filled.
Tint HairTint(const CGame& game, int16_t appearance1) {
    const int16_t words[4] = {appearance1, 0, 0, 0};
    Tint tint;
    game.GetColourTint(AppearanceValue(words, APPR1_HAIR_COLOUR), tint.r, tint.g, tint.b);
    return tint;
}

// Only the base entry is halved, not the difference: entries 100 and 60 give 100 - 30 = 70.
Tint FrozenTint(const CGame& game) {
    return {game.colourTableR[10] - game.colourTableR[0] / 2,
            game.colourTableG[10] - game.colourTableG[0] / 2,
            game.colourTableB[10] - game.colourTableB[0] / 2};
}

Tint AfterimageTint(const CGame& game) {
    // The tables are read as unsigned 16-bit entries.
    const auto entry = [](int16_t value) { return static_cast<int>(static_cast<uint16_t>(value)); };
    // Entries 100 and 60 give 100 - 20 = 80; a stored -1 would count as 65535.
    return {entry(game.colourTableR[10]) - entry(game.colourTableR[0]) / 3,
            entry(game.colourTableG[10]) - entry(game.colourTableG[0]) / 3,
            entry(game.colourTableB[10]) - entry(game.colourTableB[0]) / 3};
}

// The masks overlap, so one bit can feed several layers. The word 0x0011 gives shield 1, helm 1,
// hauberk 1, armour 17 and mantle 16, with 0 elsewhere. A garment shows a glare only for values 3
// to 5, so such a 17 draws nothing unless a classifier changes it.
std::array<int16_t, kLayerCount> GlarePresets(int16_t appearance4) {
    const int v = static_cast<uint16_t>(appearance4);
    std::array<int16_t, kLayerCount> out{};
    out[kLayerWeapon] = static_cast<int16_t>((v >> 2) & 3);
    out[kLayerShield] = static_cast<int16_t>(v & 3);
    out[kLayerHelm] = static_cast<int16_t>(v & 0xEF);
    out[kLayerArmour] = static_cast<int16_t>(v & 0x3F);
    out[kLayerHauberk] = static_cast<int16_t>(v & 0x0F);
    out[kLayerLeggings] = static_cast<int16_t>(v & 0x0E);
    out[kLayerMantle] = static_cast<int16_t>(v & 0x3E);
    out[kLayerShoes] = static_cast<int16_t>(v & 0xEE);
    return out;
}

GlowClassifier LayerGlowClassifier(OwnerLayer layer) {
    return kLayers[layer].glow;
}

bool ColoursShown(const CGame& game) {
    return DetailShows(game, game.showColours);
}
bool GlaresShown(const CGame& game) {
    return DetailShows(game, game.showGlares);
}
bool ShadowsShown(const CGame& game) {
    return DetailShows(game, game.showShadows);
}

// An index outside the table leaves the outputs untouched, so the caller must set them first, as
// HairTint does with its zeroed Tint.
void CGame::GetColourTint(int index, int& outR, int& outG, int& outB) const {
    if (index < 0 || index >= static_cast<int>(std::size(kHairTints))) return;
    const Tint& tint = kHairTints[index];
    outR = tint.r;
    outG = tint.g;
    outB = tint.b;
}
