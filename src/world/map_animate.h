// The tables of the animation pass that tests read: the sounds and effects tied to frames of
// a motion, and the sounds of each monster's walk, attack, damage and death.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <span>

// An inclusive span of owner types; empty by default.
struct OwnerTypeSpan {
    int16_t first = 1;
    int16_t last = 0;
    constexpr OwnerTypeSpan() = default;
    constexpr OwnerTypeSpan(int type) : first(static_cast<int16_t>(type)), last(first) {}
    constexpr OwnerTypeSpan(int from, int to)
        : first(static_cast<int16_t>(from)), last(static_cast<int16_t>(to)) {}
};

// A set of owner types written as the tables name them: {{1, 6}, 46, {53, 54}}.
struct OwnerTypes {
    std::array<OwnerTypeSpan, 5> spans{};
    constexpr OwnerTypes() = default;
    constexpr OwnerTypes(std::initializer_list<OwnerTypeSpan> list) {
        size_t i = 0;
        for (const OwnerTypeSpan& span : list) {
            if (i < spans.size()) spans[i++] = span;
        }
    }
    constexpr bool Has(int type) const {
        for (const OwnerTypeSpan& span : spans) {
            if (type >= span.first && type <= span.last) return true;
        }
        return false;
    }
};

// Frames as a mask: bit f stands for frame f.
constexpr uint16_t FrameBits(std::initializer_list<int> frames) {
    uint16_t bits = 0;
    for (const int f : frames) bits = static_cast<uint16_t>(bits | (1u << f));
    return bits;
}

// What a cue sets off. Positions: the cell is the occupant's map cell, its pixel (32x, 32y);
// the body's position in a step lies back toward the cell it came from by 32 - 4 x frame.
enum class CueKind : uint8_t {
    kSound,             // the row's sound at the cell's distance and pan
    kSoundCentred,      // the row's sound at the cell's distance, pan 0
    kHitSound,          // C5, C6 or C7 by the damage (motion parameter 2)
    kWeaponSound,       // by the weapon code, at the frame the code gives, weapon drawn
    kLungeWeaponSound,  // by the weapon code, whatever the frame and the weapon state
    kSparks,            // the body's sparks at the cell's pixel
    kStepSparks,        // the body's sparks at its position in the step
    kStepDust,          // effect 32 in rain, else 14, at the position in the step
    kDustBurst,         // five of them round the cell's pixel
    kHitEffect,         // effect 1 at the cell, the row's number as parameter
    kMonsterHitEffect,  // effect 1 at the cell, or effect 14 at the pixel for a C7 hit
    kSetStrikeEffect,   // a strike (parameter 3 above 19): the armour set's effect
    kStrikeSound,       // a strike: the row's sound
    kShot,              // the weapon's shot from the cell toward the target cell
    kCastEffects,       // the armour set's cast effect and the great spells' effects
    kStandingSparkle,   // one advance in 40: four sparks round the body
    kEffectPair,        // two effects of the row's type round the pixel
    kDeathBurst,        // effect 66, five 12 and three 65 at the pixel
    kEffectAtPixel,     // one effect of the row's type at the pixel
    kEffectAtTarget,    // one effect of the row's type from the cell toward the target cell
};

// One sound or effect tied to frames of a motion of some owner types. With toggle it fires
// only when the frame toggle is set after the advance (once per shown frame of a player).
struct FrameCue {
    OwnerTypes types;
    int8_t motion = 0;
    uint16_t frames = 0;  // FrameBits; 0: on every advance
    bool toggle = false;
    CueKind kind = CueKind::kSound;
    char letter = 0;     // a sound's kind: 'C', 'M' or 'E'
    int16_t number = 0;  // a sound's number, an effect's type or parameter
};

std::span<const FrameCue> FrameCues();

// One monster sound: kind letter (0 for none), number, frames and the toggle rule.
struct MonsterSound {
    char letter = 0;
    int16_t number = 0;
    uint16_t frames = 0;
    bool toggle = false;
};

// The sounds of a group of NPC and monster types; the first row that has a type is its row.
struct MonsterSoundRow {
    OwnerTypes types;
    MonsterSound walk;
    MonsterSound attack;
    MonsterSound damage;
    MonsterSound damageMove;
    MonsterSound dying;
};

std::span<const MonsterSoundRow> MonsterSoundRows();
// The row of an owner type; null for player bodies and types outside 7..199.
const MonsterSoundRow* FindMonsterSounds(int ownerType);
