// An owner's look as the drawers read it: appearance fields, layer colours and tints, glares,
// and the sprite sets with the one lookup that keeps every sprite number inside its own set.
#pragma once

#include <array>
#include <cstdint>

#include "actors/actors.h"

class CGame;
class CSprite;

// ---- Appearance words ----

// A field of one appearance word: word 0..3 (words 1 to 4), shift and mask.
struct AppearanceField {
    uint8_t word;
    uint8_t shift;
    uint16_t mask;
};
inline constexpr AppearanceField APPR1_UNDERWEAR{0, 0, 0xF};
inline constexpr AppearanceField APPR1_HAIR_COLOUR{0, 4, 0xF};
inline constexpr AppearanceField APPR1_HAIR_STYLE{0, 8, 0xF};
inline constexpr AppearanceField APPR2_SHIELD{1, 0, 0xF};
inline constexpr AppearanceField APPR2_WEAPON{1, 4, 0xFF};
inline constexpr AppearanceField APPR2_COMBAT{1, 12, 0xF};
inline constexpr AppearanceField APPR3_HAUBERK{2, 0, 0xF};
inline constexpr AppearanceField APPR3_HELM{2, 4, 0xF};
inline constexpr AppearanceField APPR3_LEGGINGS{2, 8, 0xF};
inline constexpr AppearanceField APPR3_ARMOUR{2, 12, 0xF};
inline constexpr AppearanceField APPR4_SHIELD_GLARE{3, 0, 0x3};
inline constexpr AppearanceField APPR4_WEAPON_GLARE{3, 2, 0x3};
inline constexpr AppearanceField APPR4_AURA{3, 4, 0x7};
inline constexpr AppearanceField APPR4_HIDE_ARMOUR{3, 7, 0x1};
inline constexpr AppearanceField APPR4_MANTLE{3, 8, 0xF};
inline constexpr AppearanceField APPR4_SHOES{3, 12, 0xF};

constexpr int AppearanceValue(const int16_t (&words)[4], AppearanceField field) {
    return (static_cast<uint16_t>(words[field.word]) >> field.shift) & field.mask;
}
// Appearance word 1 from its three fields (the creation form's choices).
constexpr int16_t ComposeAppearance1(int underwear, int hairColour, int hairStyle) {
    return static_cast<int16_t>((underwear & 0xF) | (hairColour & 0xF) << 4 |
                                (hairStyle & 0xF) << 8);
}

// ---- Layers ----

// The ten equipment and body layers of a player, in the order of their table rows.
enum OwnerLayer : uint8_t {
    kLayerUnderwear,
    kLayerHair,
    kLayerArmour,
    kLayerHauberk,
    kLayerLeggings,
    kLayerShoes,
    kLayerMantle,
    kLayerHelm,
    kLayerWeapon,
    kLayerShield,
    kLayerCount
};

// A signed colour shift in the display's component units.
struct Tint {
    int r = 0;
    int g = 0;
    int b = 0;
};

// One glare classifier of the world scene: (colour index, sprite number, glow by pointer).
using GlowClassifier = void (CGame::*)(int16_t, int32_t, int16_t*);

// ---- Sprite sets ----

// The sets of the main sprite table that owners are drawn from. A sprite number is looked up
// only inside its set, so that a number made from outside values never reaches a sprite of
// another set (a weapon group that runs into the shields, a monster type past the monsters).
enum class SpriteSet : uint8_t {
    kBody,
    kUnderwear,
    kHair,
    kArmour,
    kHauberk,
    kLeggings,
    kShoes,
    kMantle,
    kHelm,
    kWeapon,
    kShield,
    kMonster,
    kInterface,     // the status icons and the gauges below 100
    kNewCharacter,  // the creation form's bare body, hair and underwear
    kCompanion,     // the four companions beside players
};

// The set's numbers [first, end); female garments, weapons and shields lie 10000 higher.
struct SpriteSetRange {
    int first;
    int end;
};
SpriteSetRange SpriteSetBounds(SpriteSet set, bool female);

// The sprite of a number inside its set; null outside the set, outside the table or for an
// empty slot.
CSprite* OwnerSprite(const CGame& game, int number, SpriteSet set, bool female);
// The effect sprite of a number; null outside the effect table or for an empty slot.
CSprite* EffectSprite(const CGame& game, int number);

// The ways the drawers put a sprite on the screen.
enum class Blit : uint8_t {
    kDraw,
    kColorShifted,
    kAdditive,
    kAdditive70,
    kAdditive50,
    kAdditive25,
    kAverage,
    kAdditiveColorShifted,
    kShadow,
    kShadowClipped,
};
// Draws one frame with a blitter; nothing for a null sprite.
void BlitSprite(CSprite* sprite, Blit blit, int x, int y, int frame, Tint tint, uint32_t time);
// Draws sprite number of a set; a number inside its set whose slot is empty is told to the
// recorder of draws, so that missing art shows in tests.
void BlitOwnerSprite(const CGame& game, int number, SpriteSet set, bool female, Blit blit, int x,
                     int y, int frame, Tint tint, uint32_t time);
void BlitEffect(const CGame& game, int number, Blit blit, int x, int y, int frame, Tint tint,
                uint32_t time);

// ---- Sprite numbers ----

constexpr bool IsValidDirection(int direction) {
    return direction >= 1 && direction <= 8;
}
// The remainder of value / divisor, 0 .. divisor - 1 also for a negative value.
constexpr int PositiveMod(int64_t value, int divisor) {
    const int64_t r = value % divisor;
    return static_cast<int>(r < 0 ? r + divisor : r);
}

// The body of a player type in pose p facing direction d.
int PlayerBodySprite(int ownerType, int pose, int direction);
// The body of an NPC or monster type in pose m facing direction d (numbers below its set for
// types under 10, which the lookup then refuses).
int MonsterBodySprite(int ownerType, int pose, int direction);

// The poses of one motion for the body and garments, the weapon and the shield, and the
// frames per direction of the garments and shield; -1 for a weapon or shield not drawn.
struct PlayerPoses {
    int8_t body;
    int8_t weapon;
    int8_t shield;
    int8_t framesPerDirection;
};

// What a player wears, as sprite numbers for one pose (-1: the layer is not drawn), and the
// skirt that moves the shoes under the leggings.
struct PlayerLayers {
    std::array<int, kLayerCount> sprite{};
    bool female = false;
    bool skirt = false;
};
PlayerLayers PlayerLayerSprites(int ownerType, const int16_t (&appearance)[4],
                                const PlayerPoses& poses, int direction);

// The sprite set of a layer.
SpriteSet LayerSpriteSet(OwnerLayer layer);

// The garment and shield frame of a direction, or -1 when the frame is not one of the
// direction's frames (which would show another direction's picture).
int LayerFrame(int direction, int framesPerDirection, int frame);

// ---- Colours and glares ----

// The layer colour indexes of the two colour words, 0 none; the underwear and hair have none.
// A nibble of word A gives 1-15, else a nibble of word B gives 16-30.
std::array<int8_t, kLayerCount> DecodeLayerColours(int32_t colourA, int32_t colourB);
// The same from word A alone (the previews).
std::array<int8_t, kLayerCount> DecodeLayerColoursA(int32_t colourA);

// The colour shift of a layer with a colour index not 0.
Tint LayerTint(const CGame& game, OwnerLayer layer, int colour);
// The hair tint of a hair colour index (CGame::GetColourTint).
Tint HairTint(const CGame& game, int16_t appearance1);
// The tint of a frozen body: R[10] - (R[0] / 2), likewise G and B.
Tint FrozenTint(const CGame& game);
// The tint of an attack's afterimages: R[10] - (R[0] / 3), likewise G and B.
Tint AfterimageTint(const CGame& game);

// The glare presets of appearance word 4, before the classifiers look at the colours.
std::array<int16_t, kLayerCount> GlarePresets(int16_t appearance4);
// The classifier of a layer, null for the underwear and hair.
GlowClassifier LayerGlowClassifier(OwnerLayer layer);

// Whether the detail settings switch the layer colours, the glares and the shadows on.
bool ColoursShown(const CGame& game);
bool GlaresShown(const CGame& game);
bool ShadowsShown(const CGame& game);
