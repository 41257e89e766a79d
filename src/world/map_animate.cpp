// The frame table (how many frames each motion of each owner type has and how long each lasts)
// and CMapData::Animate, the pass that steps the view window's occupants, corpses, auras and
// dynamic objects and plays the sounds and effects tied to their frames.
#include "world/map_animate.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>

#include "actors/actors.h"
#include "config/protocol_choices.h"
#include "core/game.h"
#include "media/screen_mode.h"
#include "media/sound.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

// ---- The frame table ----

// Player bodies, owner types 1-6 alike.
struct PlayerTiming {
    // A motion's row gives its last frame and the delay of one advance, not the number of frames.
    // {7, 37} runs frames 0 to 7, and since a player body holds each frame for two advances, an
    // attack takes 16 advances of 37 ms, about 592 ms.
    int8_t motion;
    CMotionTiming timing;
};
// FillFrameTable copies these to types 1 to 6. A motion left out keeps last frame 0 and time 0, so
// StepOccupant would end it at its first step to frame 1.
constexpr PlayerTiming kPlayerTimings[] = {
    {MOTION_ATTACK, {7, 37}}, {MOTION_MOVE, {7, 29}},        {MOTION_DAMAGE, {7, 32}},
    {MOTION_MAGIC, {15, 40}}, {MOTION_PICK_UP, {3, 41}},     {MOTION_DYING, {12, 40}},
    {MOTION_RUN, {7, 19}},    {MOTION_DAMAGE_MOVE, {3, 24}}, {MOTION_ATTACK_MOVE, {12, 38}},
    {MOTION_STOP, {14, 32}},
};

// NPCs and monsters: the five motions they have; the others keep 0/0.
struct MonsterTimingRow {
    // Inner braces give a range and a bare number a single type, so {{29, 30}, {101, 102}, 113}
    // names five types.
    OwnerTypes types;
    // Unlike player bodies, these step a frame on every advance: {3, 90} shows frames 0 to 3 and
    // ends after four advances, about 360 ms. A pair of 0/0 ends the motion on the first pass with
    // a later time.
    CMotionTiming attack, move, damage, dying, stop;
};

// Every row that has a type is applied in turn, so a type named twice would take the timings of
// the later row. This is the reverse of kMonsterSounds, where the first row wins.
constexpr MonsterTimingRow kMonsterTimings[] = {
    {{{7, 9}}, {0, 0}, {7, 0}, {0, 0}, {0, 0}, {0, 0}},
    {{10}, {3, 90}, {7, 130}, {7, 150}, {7, 240}, {3, 240}},
    {{11}, {3, 90}, {7, 100}, {7, 150}, {7, 180}, {3, 150}},
    {{12}, {3, 120}, {7, 110}, {7, 150}, {7, 180}, {3, 210}},
    {{13}, {3, 90}, {7, 100}, {7, 150}, {7, 180}, {3, 210}},
    {{14}, {3, 120}, {7, 90}, {7, 150}, {7, 180}, {3, 180}},
    {{15}, {3, 150}, {7, 150}, {3, 180}, {7, 180}, {7, 180}},
    {{16}, {3, 120}, {7, 70}, {7, 150}, {7, 180}, {3, 120}},
    {{17}, {3, 120}, {7, 50}, {7, 150}, {7, 180}, {3, 120}},
    {{18}, {3, 150}, {7, 140}, {7, 150}, {7, 180}, {3, 210}},
    {{{19, 20}}, {3, 150}, {7, 150}, {3, 180}, {7, 180}, {7, 250}},
    {{{21, 23}, {125, 127}}, {3, 120}, {7, 90}, {7, 150}, {7, 180}, {3, 250}},
    {{24}, {0, 0}, {7, 0}, {0, 0}, {0, 0}, {7, 150}},
    {{{25, 26}}, {0, 0}, {7, 0}, {0, 0}, {0, 0}, {7, 250}},
    {{27, 100, 112}, {3, 120}, {7, 50}, {7, 120}, {7, 180}, {3, 250}},
    {{28}, {5, 60}, {7, 130}, {7, 120}, {9, 100}, {3, 250}},
    {{{29, 30}, {101, 102}, 113}, {5, 120}, {7, 100}, {7, 120}, {9, 100}, {3, 250}},
    {{31, 103, 119}, {7, 120}, {7, 100}, {7, 120}, {9, 100}, {3, 250}},
    {{32}, {7, 120}, {7, 100}, {7, 120}, {11, 100}, {3, 250}},
    {{33}, {7, 120}, {7, 120}, {7, 120}, {11, 100}, {3, 250}},
    {{34}, {3, 90}, {7, 150}, {7, 150}, {7, 240}, {3, 240}},
    {{35}, {3, 80}, {3, 20}, {7, 80}, {7, 80}, {9, 80}},
    {{{36, 41}}, {3, 120}, {0, 80}, {0, 150}, {6, 200}, {0, 250}},
    {{42}, {3, 120}, {0, 80}, {0, 150}, {0, 200}, {0, 250}},
    {{{43, 50}, 105, {108, 109}, 121}, {7, 60}, {7, 100}, {10, 120}, {9, 100}, {7, 250}},
    {{51}, {4, 60}, {7, 100}, {0, 120}, {6, 100}, {0, 250}},
    {{52, 118}, {9, 70}, {7, 100}, {7, 120}, {14, 100}, {7, 250}},
    {{53, 106}, {12, 60}, {7, 100}, {7, 120}, {10, 70}, {7, 250}},
    {{54}, {9, 60}, {7, 100}, {7, 120}, {10, 100}, {7, 250}},
    {{55}, {7, 100}, {7, 70}, {7, 100}, {10, 150}, {7, 250}},
    {{56}, {7, 60}, {7, 100}, {7, 100}, {10, 150}, {7, 250}},
    {{57, 94}, {7, 100}, {7, 100}, {7, 100}, {10, 150}, {7, 300}},
    {{{58, 59}, {70, 71}, {74, 80}, 107, 117}, {7, 100}, {7, 90}, {7, 100}, {10, 150}, {7, 250}},
    {{60, 104}, {7, 100}, {7, 120}, {7, 100}, {10, 150}, {7, 250}},
    {{61}, {7, 120}, {7, 70}, {7, 60}, {10, 150}, {7, 200}},
    {{62}, {7, 60}, {7, 70}, {7, 60}, {10, 150}, {7, 200}},
    {{63}, {7, 80}, {7, 60}, {7, 60}, {8, 150}, {7, 200}},
    {{64}, {0, 200}, {7, 200}, {0, 200}, {0, 200}, {0, 200}},
    {{65}, {7, 105}, {7, 140}, {7, 60}, {10, 150}, {7, 200}},
    {{66}, {7, 80}, {7, 90}, {7, 60}, {18, 65}, {7, 100}},
    {{67}, {3, 80}, {7, 120}, {3, 60}, {6, 65}, {3, 200}},
    {{68, 129}, {3, 80}, {3, 90}, {3, 60}, {6, 65}, {3, 200}},
    {{69}, {3, 80}, {7, 90}, {3, 60}, {6, 65}, {3, 200}},
    {{72}, {7, 80}, {7, 90}, {7, 60}, {10, 65}, {7, 100}},
    {{73, 128}, {7, 100}, {7, 90}, {7, 100}, {10, 150}, {7, 150}},
    {{81, 120}, {7, 100}, {7, 90}, {7, 100}, {18, 180}, {7, 200}},
    {{{82, 89}}, {7, 100}, {7, 90}, {7, 100}, {10, 180}, {7, 250}},
    {{90}, {3, 150}, {7, 100}, {3, 180}, {7, 180}, {7, 180}},
    {{91}, {0, 0}, {7, 0}, {7, 100}, {10, 180}, {7, 250}},
    {{92}, {0, 120}, {3, 80}, {0, 150}, {0, 200}, {0, 250}},
    {{93}, {3, 90}, {7, 120}, {7, 150}, {7, 240}, {3, 240}},
    {{95}, {3, 90}, {7, 90}, {7, 150}, {7, 180}, {3, 150}},
    {{96}, {3, 150}, {7, 100}, {7, 150}, {7, 180}, {3, 210}},
    {{97}, {3, 120}, {7, 100}, {7, 150}, {7, 180}, {3, 200}},
    {{{98, 99}, 115, {122, 124}}, {3, 120}, {7, 80}, {7, 150}, {7, 180}, {3, 250}},
    {{110}, {3, 120}, {7, 80}, {7, 150}, {7, 180}, {7, 40}},
    {{111}, {3, 150}, {7, 100}, {3, 180}, {7, 180}, {7, 115}},
    {{114}, {7, 100}, {7, 90}, {7, 100}, {10, 150}, {7, 200}},
    {{116}, {5, 60}, {7, 100}, {7, 120}, {9, 100}, {3, 250}},
    {{{130, 131}}, {3, 150}, {7, 150}, {3, 180}, {7, 180}, {3, 250}},
};

// ---- Sounds and effects tied to frames ----

constexpr OwnerTypes kPlayers{{1, 6}};
constexpr OwnerTypes kMen{{1, 3}};
constexpr OwnerTypes kWomen{{4, 6}};

// The letter comes last here but before the number in FrameCue, so that the many cues without a
// sound can leave it out. Only the kinds that play the cue's own sound read the letter.
constexpr FrameCue Cue(OwnerTypes types, int8_t motion, uint16_t frames, bool toggle, CueKind kind,
                       int16_t number = 0, char letter = 0) {
    return FrameCue{types, motion, frames, toggle, kind, letter, number};
}
// The kind defaults to a plain panned sound. Pass another kind where the sound must be centred or
// depends on a condition, as the strike sounds do.
constexpr FrameCue SoundCue(OwnerTypes types, int8_t motion, uint16_t frames, bool toggle,
                            char letter, int16_t number, CueKind kind = CueKind::kSound) {
    return FrameCue{types, motion, frames, toggle, kind, letter, number};
}

// Fires only while the cell's frameToggle is set. A player body shows a frame for two advances and
// the toggle is set on the second, so such a cue runs once per frame. A monster steps on every
// advance, so there the toggle it started the motion with decides which of its frames can fire.
constexpr bool kToggle = true;
// Fires on every advance that lands on the frame. On a player body that is twice per frame, so an
// effect listed this way is added twice.
constexpr bool kEvery = false;

// RunFrameCues runs every row that matches, in table order, so rows for the same motion and frame
// add up. A player's attack at frame 5 gives the shot, the sparks and perhaps the weapon sound. An
// empty frame mask, as on the standing sparkle, stands for any frame.
constexpr FrameCue kFrameCues[] = {
    // Player bodies and the owner types that move like them.
    Cue(kPlayers, MOTION_STOP, FrameBits({1, 5}), kEvery, CueKind::kSparks),
    SoundCue({{1, 6}, 46, {53, 54}}, MOTION_MOVE, FrameBits({1, 5}), kToggle, 'C', 8),
    Cue({{1, 6}, 46, {53, 54}}, MOTION_MOVE, FrameBits({1, 5}), kToggle, CueKind::kStepSparks),
    Cue({{1, 6}, 44}, MOTION_RUN, FrameBits({1, 5}), kEvery, CueKind::kStepDust),
    Cue({{1, 6}, 44}, MOTION_RUN, FrameBits({1, 5}), kEvery, CueKind::kStepSparks),
    SoundCue({{1, 6}, 44}, MOTION_RUN, FrameBits({1, 5}), kToggle, 'C', 10),
    SoundCue(kPlayers, MOTION_ATTACK_MOVE, FrameBits({2}), kToggle, 'C', 4, CueKind::kSoundCentred),
    Cue(kPlayers, MOTION_ATTACK_MOVE, FrameBits({2}), kEvery, CueKind::kStepSparks),
    Cue(kPlayers, MOTION_ATTACK_MOVE, FrameBits({4}), kEvery, CueKind::kDustBurst),
    SoundCue(kPlayers, MOTION_ATTACK_MOVE, FrameBits({4}), kToggle, 'C', 11),
    Cue(kPlayers, MOTION_ATTACK_MOVE, FrameBits({5}), kToggle, CueKind::kLungeWeaponSound),
    Cue(kPlayers, MOTION_ATTACK, FrameBits({2}), kEvery, CueKind::kSetStrikeEffect),
    SoundCue(kMen, MOTION_ATTACK, FrameBits({2}), kToggle, 'C', 23, CueKind::kStrikeSound),
    SoundCue(kWomen, MOTION_ATTACK, FrameBits({2}), kToggle, 'C', 24, CueKind::kStrikeSound),
    Cue(kPlayers, MOTION_ATTACK, FrameBits({5}), kEvery, CueKind::kShot),
    Cue(kPlayers, MOTION_ATTACK, FrameBits({5}), kEvery, CueKind::kSparks),
    Cue(kPlayers, MOTION_ATTACK, FrameBits({2, 3, 5}), kToggle, CueKind::kWeaponSound),
    Cue({{1, 6}, {44, 46}}, MOTION_DAMAGE, FrameBits({4}), kToggle, CueKind::kHitSound),
    Cue({{1, 6}, {44, 46}}, MOTION_DAMAGE, FrameBits({4}), kEvery, CueKind::kHitEffect, 4),
    SoundCue({{1, 3}, {44, 46}}, MOTION_DAMAGE, FrameBits({5}), kToggle, 'C', 12),
    SoundCue(kWomen, MOTION_DAMAGE, FrameBits({5}), kToggle, 'C', 13),
    Cue({{7, 43}, {47, 199}}, MOTION_DAMAGE, FrameBits({4}), kToggle, CueKind::kHitSound),
    Cue({{7, 43}, {47, 199}}, MOTION_DAMAGE, FrameBits({4}), kEvery, CueKind::kMonsterHitEffect),
    Cue({{1, 199}}, MOTION_DAMAGE_MOVE, FrameBits({1}), kToggle, CueKind::kHitSound),
    Cue({{1, 199}}, MOTION_DAMAGE_MOVE, FrameBits({1}), kEvery, CueKind::kHitEffect, 4),
    SoundCue(kMen, MOTION_DAMAGE_MOVE, FrameBits({2}), kToggle, 'C', 12),
    SoundCue(kWomen, MOTION_DAMAGE_MOVE, FrameBits({2}), kToggle, 'C', 13),
    SoundCue(kPlayers, MOTION_MAGIC, FrameBits({1}), kToggle, 'C', 16),
    Cue(kPlayers, MOTION_MAGIC, FrameBits({1}), kEvery, CueKind::kSparks),
    Cue(kPlayers, MOTION_MAGIC, FrameBits({1}), kEvery, CueKind::kCastEffects),
    Cue({{1, 6}, {44, 46}, 54}, MOTION_DYING, FrameBits({6}), kToggle, CueKind::kHitSound),
    Cue({{1, 6}, {44, 46}, 54}, MOTION_DYING, FrameBits({6}), kEvery, CueKind::kHitEffect, 12),
    SoundCue({{1, 3}, {44, 46}}, MOTION_DYING, FrameBits({7}), kToggle, 'C', 14),
    SoundCue({{4, 6}, 54}, MOTION_DYING, FrameBits({7}), kToggle, 'C', 15),
    Cue({{7, 43}, {47, 53}, {55, 199}}, MOTION_DYING, FrameBits({4}), kToggle, CueKind::kHitSound),
    Cue({{7, 43}, {47, 53}, {55, 199}}, MOTION_DYING, FrameBits({4}), kEvery, CueKind::kHitEffect,
        12),
    // NPCs and monsters.
    Cue({{40, 42}, 92}, MOTION_STOP, 0, kEvery, CueKind::kStandingSparkle),
    Cue({65}, MOTION_STOP, FrameBits({3}), kEvery, CueKind::kEffectPair, 75),
    Cue({65}, MOTION_STOP, FrameBits({2}), kEvery, CueKind::kEffectPair, 76),
    Cue({65}, MOTION_STOP, FrameBits({1}), kEvery, CueKind::kEffectPair, 77),
    Cue({{36, 42}, 87, 89, 92}, MOTION_DYING, FrameBits({3}), kEvery, CueKind::kDeathBurst),
    Cue({51}, MOTION_DYING, FrameBits({1}), kEvery, CueKind::kDeathBurst),
    Cue({52}, MOTION_DYING, FrameBits({11}), kEvery, CueKind::kDeathBurst),
    Cue({65}, MOTION_DYING, FrameBits({5}), kEvery, CueKind::kEffectAtPixel, 74),
    Cue({65}, MOTION_ATTACK, FrameBits({2}), kEvery, CueKind::kEffectAtTarget, 73),
    Cue({87}, MOTION_ATTACK, FrameBits({2}), kEvery, CueKind::kEffectAtTarget, 250),
    Cue({89}, MOTION_ATTACK, FrameBits({2}), kEvery, CueKind::kEffectAtTarget, 2),
};

// ---- Monster sounds ----

constexpr MonsterSound kSilent{};
// An empty frame mask would make the sound fire on every advance of the motion, as CueFires takes
// 0 for any frame.
constexpr MonsterSound Sound(char letter, int number, uint16_t frames, bool toggle = false) {
    return MonsterSound{letter, static_cast<int16_t>(number), frames, toggle};
}
// No toggle is asked for: a monster changes frame on every advance, so naming one frame already
// plays the sound once per run of the motion.
constexpr MonsterSound M(int number, int frame = 1) {
    return Sound(SOUND_MONSTER, number, FrameBits({frame}));
}
// The frame is fixed at 1. A character sound at another frame has to be built with Sound, as the
// row of type 54 does.
constexpr MonsterSound C(int number, bool toggle = false) {
    return Sound(SOUND_CHARACTER, number, FrameBits({1}), toggle);
}
// The rule of the types that name no sound of their own.
constexpr MonsterSound kDefaultWalk = Sound(SOUND_CHARACTER, 8, FrameBits({1, 3}));
// With the toggle, a run that starts at frame 0 with frameToggle clear sounds at frames 1 and 3,
// since the toggle is set on odd frames. A run that starts with it set has it clear on both and
// stays silent.
constexpr MonsterSound kDefaultAttack = Sound(SOUND_CHARACTER, 8, FrameBits({1, 3}), kToggle);
// Has the same dependence on the toggle as the default attack, here at frame 5.
constexpr MonsterSound kDefaultDying = Sound(SOUND_CHARACTER, 15, FrameBits({5}), kToggle);

// Four consecutive monster sounds from a base: walk, attack, damage, dying.
constexpr MonsterSoundRow Based(OwnerTypes types, int base) {
    // Damage and damage-move share one number and differ in the frame, since a short move may
    // never reach frame 5. Base 1 gives walk 1, attack 2, damage 3 at frame 5, damage-move 3 at
    // frame 2 and dying 4 at frame 5.
    return {types, M(base), M(base + 1), M(base + 2, 5), M(base + 2, 2), M(base + 3, 5)};
}
// Damage-move sounds as damage.
constexpr MonsterSoundRow Row(OwnerTypes types, MonsterSound walk, MonsterSound attack,
                              MonsterSound damage, MonsterSound dying) {
    // The damage sound keeps its own frame in both columns, so a type that needs different frames
    // or a silent column must spell out its row.
    return {types, walk, attack, damage, damage, dying};
}

// FindMonsterSounds takes the first row that has the type, so the catch-all 7 to 199 must stay
// last; moved up, it would hide the rows below it. A kSilent column is final and does not fall
// back to the default sound. Type 15 is named in no other row and so gets the defaults.
constexpr MonsterSoundRow kMonsterSounds[] = {
    Based({10, 93}, 1),
    Based({27, 100}, 5),
    Based({14, 48}, 9),
    Based({11, 95}, 13),
    Based({18, 96}, 17),
    Based({17}, 21),
    Based({22, 98, {121, 122}}, 25),
    Based({16, 43, 97}, 29),
    Based({12, 65}, 33),
    Based({23, 99}, 37),
    Based({13}, 41),
    Based({28}, 46),
    Based({29, 101}, 51),
    Based({30, 102}, 55),
    Based({31, 103}, 59),
    Based({32}, 63),
    Based({33}, 67),
    Row({55}, M(71), M(75), M(79), M(83)),
    Row({56}, M(72), M(76), M(80), M(84)),
    Row({57, 94}, M(73), M(77), M(81), M(85)),
    Row({58}, M(87), M(88), M(89), M(90)),
    Row({59, 107}, M(91), M(92), M(93), M(94)),
    Row({60, 104}, M(95), M(96), M(97), M(98)),
    Row({61}, C(11), C(11, kToggle), M(69), M(65)),
    Row({62}, M(87), M(68), M(78), M(94)),
    {{63}, M(25), C(4, kToggle), C(13, kToggle), kSilent, kSilent},
    {{73, 128}, M(106), M(107), kSilent, kSilent, M(105)},
    Row({70}, M(130), M(131), M(128), M(129)),
    Row({71}, M(117), M(119), M(116), M(129)),
    Row({72}, M(114), M(115), M(112), M(113)),
    Row({74}, M(87), M(100), M(101), M(98)),
    Row({75}, M(126), M(127), M(124), M(125)),
    Row({76}, M(122), M(123), M(120), M(121)),
    Row({77}, M(91), M(78), M(89), M(90)),
    {{78}, M(46), M(104), M(102), M(101), M(103)},
    Row({79}, M(134), M(135), M(132), M(133)),
    Row({80}, M(110), M(111), M(108), M(109)),
    Row({81}, M(136), M(137), M(138), M(139)),
    Row({82}, M(149), kDefaultAttack, M(116), M(129)),
    {{83}, M(142), M(140), Sound(SOUND_MONSTER, 143, FrameBits({1}), kToggle), M(143), M(141)},
    {{84}, C(10, kToggle), C(8), C(7), C(7, kToggle), M(150)},
    Row({85}, M(147), M(145), M(148), M(146)),
    {{86}, kDefaultWalk, M(151), kSilent, kSilent, M(152)},
    {{87}, kDefaultWalk, M(153), kSilent, kSilent, M(154)},
    {{88}, M(87), M(78), Sound(SOUND_MONSTER, 144, FrameBits({1}), kToggle), M(144), M(94)},
    {{89}, kDefaultWalk, M(155), kSilent, kSilent, M(156)},
    {{{36, 42}, 51, 91, 92}, kDefaultWalk, kDefaultAttack, kSilent, kSilent, kSilent},
    Row({120}, kDefaultWalk, M(137), M(138), M(139)),
    {{{34, 35}}, kDefaultWalk, kDefaultAttack, M(2, 5), kSilent, M(4, 5)},
    // 44 to 46, 53 and 54 walk, take damage and die as player bodies (the cue table).
    {{44}, kDefaultWalk, C(2, kToggle), kSilent, kSilent, kSilent},
    {{45}, M(63), C(2, kToggle), kSilent, kSilent, kSilent},
    {{46}, kSilent, C(2, kToggle), kSilent, kSilent, kSilent},
    {{47, 111}, M(33), kDefaultAttack, kSilent, kSilent, M(36, 5)},
    {{49, 108}, M(41), M(42), M(43, 5), kSilent, M(44, 5)},
    {{50, 109}, M(1), C(1, kToggle), kSilent, kSilent, M(58, 5)},
    {{52}, M(37), C(2, kToggle), M(43, 5), kSilent, M(44, 5)},
    {{53}, kSilent, Sound(SOUND_EFFECT, 46, FrameBits({1})), M(3, 5), kSilent, M(39, 5)},
    {{54},
     kSilent,
     C(3, kToggle),
     Sound(SOUND_CHARACTER, 13, FrameBits({5}), kToggle),
     kSilent,
     kSilent},
    {{66}, kDefaultWalk, kDefaultAttack, kSilent, kSilent, Sound(SOUND_EFFECT, 7, FrameBits({1}))},
    {{105}, kDefaultWalk, kDefaultAttack, M(11, 5), M(11, 2), M(12, 5)},
    {{106}, kDefaultWalk, kDefaultAttack, M(3, 5), kSilent, kDefaultDying},
    // Every other NPC and monster.
    {{{7, 199}}, kDefaultWalk, kDefaultAttack, kSilent, kSilent, kDefaultDying},
};

// ---- Dynamic objects ----

// What a dynamic object does once its frame passes its limit.
enum class AtLimit : uint8_t {
    // With a limit of 127 the frame, held in an int8_t, can never pass it; it runs on from 127 to
    // -128.
    kCount,   // nothing: the frame keeps counting
    // The frame to return to need not be 0: type 7 plays 0 to 7 once and then repeats 4 to 7.
    kWrap,    // back to the row's frame
    // The random start keeps objects that change in the same step from running in unison
    // afterwards.
    kBecome,  // becomes the row's type at a random frame 0-7
    // The step ends at once, so no extra runs for an object that has just gone.
    kRemove,  // the object goes
};
// What else it does on its 100-ms step.
enum class DynamicExtra : uint8_t {
    kNone,
    // It sounds once per loop: type 1 wraps after frame 23, so it crackles every 24 steps.
    kCrackle,  // effect sound 9 at frame 1
    kDrift,    // at most once per 100 ms of its own time: smoke and a drift about the centre
    // The roll is made on each step whatever the frame is.
    kSmoke,    // one step in 12: smoke at the pixel and offset
    kBlaze,    // crackle at frame 1, flames every sixth frame
};
struct DynamicRule {
    // Two types can share a rule. A rule for one type repeats it, because FindDynamicRule compares
    // both entries and a 0 would name the empty object.
    int16_t types[2];
    // The limit is the last frame shown: with 23 the object shows frames 0 to 23 and the count of
    // 24 triggers the rule.
    int8_t limit;  // the rule fires at a frame above this
    AtLimit atLimit;
    int8_t value;  // the frame of kWrap, the type of kBecome
    DynamicExtra extra;
};
// A type that is missing here still counts its frame but has no limit and no extra. The types that
// kBecome leads to, 11 and 17, have a row of their own, which keeps their random start frame
// looping within 0 to 7.
constexpr DynamicRule kDynamicRules[] = {
    {{1, 14}, 23, AtLimit::kWrap, 0, DynamicExtra::kCrackle},
    {{2, 2}, 14, AtLimit::kWrap, 0, DynamicExtra::kDrift},
    {{3, 3}, 127, AtLimit::kCount, 0, DynamicExtra::kSmoke},
    {{6, 6}, 3, AtLimit::kWrap, 0, DynamicExtra::kNone},
    {{7, 7}, 7, AtLimit::kWrap, 4, DynamicExtra::kNone},
    {{8, 15}, 9, AtLimit::kWrap, 0, DynamicExtra::kNone},
    {{9, 9}, 12, AtLimit::kWrap, 0, DynamicExtra::kNone},
    // Frames of type 10 start at -7..4 and count up, so "above 7" is its frame 8.
    {{10, 10}, 7, AtLimit::kBecome, 11, DynamicExtra::kNone},
    {{11, 17}, 7, AtLimit::kWrap, 0, DynamicExtra::kNone},
    {{12, 12}, 7, AtLimit::kRemove, 0, DynamicExtra::kNone},
    {{13, 13}, 27, AtLimit::kWrap, 0, DynamicExtra::kBlaze},
    {{16, 16}, 7, AtLimit::kBecome, 17, DynamicExtra::kNone},
};

// ---- The pass ----

constexpr int32_t kStatusFrozen = 0x40;
// A step needs more than this much time, so it comes after 151 ms at the earliest.
// MsUntilNextChange uses the same value and must stay in agreement with StepCorpse.
constexpr int kCorpseFrameTime = 150;
constexpr int kLastCorpseFrame = 10;
// Any frame above 127 counts as steady: StepCorpse leaves it alone until something else sets a
// frame of 127 or less.
constexpr uint8_t kSteadyCorpseFrame = 255;

// How far past the view offset a cell is still seen, per screen mode.
struct VisibleReach {
    // CurrentVisibleReach looks the row up by this mode.
    int16_t screenMode;
    // The bound is inclusive: with 25 columns an occupant at column 25 from the view offset still
    // counts as seen, and one at 26 does not.
    int columns;
    int rows;
};
// The first row also serves any mode that is not listed, so the order matters.
constexpr VisibleReach kVisibleReaches[] = {
    {SCREEN_MODE_800X600, 25, 20},
    {SCREEN_MODE_1024X768, 32, 24},
    {SCREEN_MODE_640X480, 20, 15},
};
const VisibleReach& CurrentVisibleReach() {
    for (const VisibleReach& reach : kVisibleReaches) {
        if (reach.screenMode == GetScreenMode()) return reach;
    }
    return kVisibleReaches[0];
}

// One window cell as the pass sees it.
struct CellAt {
    // Both references point at live state, and the rest is worked out for one cell. Build a new
    // one for each cell and do not keep it beyond the pass.
    CGame& game;
    CTile& cell;
    int column;
    int row;
    int cellX;  // map cell
    int cellY;
    int pixelX;  // map pixel of the cell
    int pixelY;
    // Half the sum of the column and row distances to the player, rounded down.
    int distance;  // of its sounds
    // 1000 for each column to the right of the player, negative to the left.
    int pan;
};

// Centring drops only the pan; the distance still counts.
void PlayAt(const CellAt& at, char letter, int number, bool centred) {
    at.game.PlaySoundEffect(letter, number, at.distance, centred ? 0 : at.pan);
}

// The meaning of a to d depends on the effect type, and nothing here converts them: types 1 and
// 250 are given map cells, types 13 and 54 map pixels. The type is narrowed to 16 bits and the
// start frame to 8. A negative start frame is how callers stagger effects added together.
void Effect(CGame& game, int type, int a, int b, int c, int d, int startFrame, int param) {
    game.AddEffect(static_cast<int16_t>(type), a, b, c, d, static_cast<int8_t>(startFrame), param);
}

// ---- The 100-ms step ----

void StepAura(CTile& cell) {
    // The aura belongs to the cell and steps whether or not anyone stands there.
    ++cell.ownerEffectFrame;
    if (cell.ownerEffectFrame <= cell.ownerEffectFrameCount) return;
    // The loop skips the opening frames, which play only once. With a count of 14, kind 1 goes
    // from 14 back to 4. A kind not named here simply counts on past its limit.
    if (cell.ownerEffectKind == 1) cell.ownerEffectFrame = 4;
    if (cell.ownerEffectKind == 2 || cell.ownerEffectKind == 4) cell.ownerEffectFrame = 3;
}

// Null means that the type has no limit and no extra, and the caller then leaves it at the bare
// frame count.
const DynamicRule* FindDynamicRule(int type) {
    for (const DynamicRule& rule : kDynamicRules) {
        if (rule.types[0] == type || rule.types[1] == type) return &rule;
    }
    return nullptr;
}

// A drifting object (a cloud of smoke) pulls its speed 2 toward the cell centre per axis.
void Drift(const CellAt& at) {
    // Work from the offset as it was at the start of the step: the smoke, the direction and the
    // move must all see the same position.
    CTile& cell = at.cell;
    const int offsetX = cell.dynamicOffset[0];
    const int offsetY = cell.dynamicOffset[1];
    // On average one step in 15 leaves smoke, at the place the object is about to leave.
    if (at.game.host.random().Below(15) == 0) {
        Effect(at.game, 13, at.pixelX + offsetX, at.pixelY + offsetY, 0, 0, 0, 1);
    }
    int dx = 0;
    int dy = 0;
    // The direction runs from the offset to 0, 0, so the pull always points at the cell centre. At
    // offset 10, 0 with speed 3, 0 and a step of -1, 0, the speed becomes 1 and the offset 11. The
    // next step gives speed -1 and offset 10, so the object swings back rather than stopping.
    DirectionStep(at.game.misc.GetDirection(offsetX, offsetY, 0, 0), dx, dy);
    // The clamp limits the movement to 12 pixels per axis and step, which also keeps the speed
    // within its int8_t.
    const int speedX = std::clamp(cell.dynamicSpeed[0] + 2 * dx, -12, 12);
    const int speedY = std::clamp(cell.dynamicSpeed[1] + 2 * dy, -12, 12);
    cell.dynamicSpeed[0] = static_cast<int8_t>(speedX);
    cell.dynamicSpeed[1] = static_cast<int8_t>(speedY);
    cell.dynamicOffset[0] = static_cast<int8_t>(offsetX + speedX);
    cell.dynamicOffset[1] = static_cast<int8_t>(offsetY + speedY);
}

// Called on the 100-ms step only. The order is count, limit, extra, so the extras see the frame
// that will be shown and not the one that passed the limit.
void StepDynamicObject(const CellAt& at, uint32_t now) {
    CTile& cell = at.cell;
    if (cell.dynamicType == 0) return;
    cell.dynamicFrame = static_cast<int8_t>(cell.dynamicFrame + 1);
    const DynamicRule* const rule = FindDynamicRule(cell.dynamicType);
    if (rule == nullptr) return;
    if (rule->extra == DynamicExtra::kDrift) {
        // The frame has already counted on at this point; the limit check waits for a step that
        // gets past this test.
        if (now - cell.dynamicFrameTime < 100) return;
        cell.dynamicFrameTime = now;
    }
    if (cell.dynamicFrame > rule->limit) {
        switch (rule->atLimit) {
            case AtLimit::kCount:
                break;
            case AtLimit::kWrap:
                cell.dynamicFrame = rule->value;
                break;
            case AtLimit::kBecome:
                // The rule pointer still names the old type's row, so the rest of this step uses
                // the old extra. The new type's rule applies from the next step.
                cell.dynamicType = rule->value;
                cell.dynamicFrame = static_cast<int8_t>(at.game.host.random().Below(8));
                break;
            case AtLimit::kRemove:
                cell.dynamicType = 0;
                return;
        }
    }
    // Read only now, since the limit may have changed it. For type 1, frame 24 has become 0 here,
    // and the crackle follows one step later at frame 1.
    const int frame = cell.dynamicFrame;
    const bool crackles =
        rule->extra == DynamicExtra::kCrackle || rule->extra == DynamicExtra::kBlaze;
    if (crackles && frame == 1) PlayAt(at, SOUND_EFFECT, 9, true);
    switch (rule->extra) {
        case DynamicExtra::kDrift:
            Drift(at);
            break;
        case DynamicExtra::kSmoke:
            if (at.game.host.random().Below(12) == 0) {
                Effect(at.game, 13, at.pixelX + cell.dynamicOffset[0],
                       at.pixelY + cell.dynamicOffset[1], 0, 0, 0, 1);
            }
            break;
        case DynamicExtra::kBlaze:
            // Type 13 loops over frames 0 to 27, so the flames come at 0, 6, 12, 18 and 24, five
            // times per loop.
            if (frame % 6 == 0) {
                const int shift = at.game.host.random().Below(10);
                Effect(at.game, 65, at.pixelX + shift, at.pixelY, 0, 0, 0, 0);
                Effect(at.game, 67, at.pixelX, at.pixelY, 0, 0, 0, 0);
            }
            break;
        case DynamicExtra::kNone:
        case DynamicExtra::kCrackle:
            break;
    }
}

// ---- Corpses ----

// A fading corpse steps a frame every 150 ms and vanishes after frame 10; true on a step. The
// cell's frame is then steady again, as in an empty cell, so that a corpse record placed there
// later (which keeps the cell's frame) does not fade out at once.
bool StepCorpse(CTile& cell, uint32_t now) {
    // An empty cell and a steady corpse both stop here, so the frame time of neither is touched.
    if (cell.corpseType == 0 || cell.corpseFrame > 127) return false;
    if (now - cell.corpseFrameTime <= static_cast<uint32_t>(kCorpseFrameTime)) return false;
    ++cell.corpseFrame;
    // Set to now rather than moved on by 150, so a late pass stretches the fade and does not make
    // later frames catch up. A fade from frame 0 vanishes at its eleventh step.
    cell.corpseFrameTime = now;
    if (cell.corpseFrame > kLastCorpseFrame) {
        cell.corpseId = 0;
        cell.corpseType = 0;
        std::memset(cell.corpseName, 0, sizeof cell.corpseName);
        cell.corpseFrame = kSteadyCorpseFrame;
    }
    return true;
}

// ---- Occupants: sounds and effects ----

// The body's position in a step: back toward the cell it came from.
void StepPosition(const CellAt& at, int& x, int& y) {
    int dx = 0;
    int dy = 0;
    DirectionStep(at.cell.ownerDirection, dx, dy);
    // A cell is 32 pixels and each frame covers 4. At frame 1 the body is 28 pixels behind its
    // cell, at frame 5 it is 12, and frame 8 would be the cell itself. DirectionStep gives the
    // step of the direction faced, so subtracting it goes back.
    const int back = 32 - 4 * at.cell.ownerFrame;
    x = at.pixelX - dx * back;
    y = at.pixelY - dy * back;
}

// Start frames from 0 down to -7 spread sparks that are added in the same pass over several
// frames.
void Spark(CGame& game, int x, int y) {
    const int startFrame = -game.host.random().Below(8);
    Effect(game, 54, x, y, 0, 0, startFrame, 0);
}

// The sparks of a body's glare (appearance word 4) and of its companion (status bits 8-15).
void Sparks(const CellAt& at, int x, int y) {
    const CTile& cell = at.cell;
    // Invisibility must suppress both kinds of spark, since either would give away where the body
    // stands.
    if ((static_cast<uint32_t>(cell.ownerStatus) & OWNER_STATUS_INVISIBLE) != 0) return;
    CGame& game = at.game;
    if ((cell.ownerAppearance[3] & 0xF) != 0) {
        // Attacking and casting bodies give two sparks of glare, any other motion one.
        const bool two = cell.ownerMotion == MOTION_ATTACK || cell.ownerMotion == MOTION_MAGIC;
        for (int i = 0; i < (two ? 2 : 1); ++i) {
            const int sx = x - 10 + game.host.random().Below(20);
            const int sy = y - 5 - game.host.random().Below(50);
            Spark(game, sx, sy);
        }
    }
    const int rate = (cell.ownerStatus >> 8) & 0xF;
    const int companion = (cell.ownerStatus >> 12) & 0xF;
    // The roll is 0 to 5, so a rate of 3 succeeds half the time, 0 never and 6 or more always. The
    // roll comes before the companion test, so it uses up a random number even without a
    // companion.
    if (game.host.random().Below(6) < rate && companion != 0) {
        // The companion's side follows the facing: directions 1 to 3 put the sparks at x - 25 to x
        // - 11, the others at x + 10 to x + 24.
        const bool west = cell.ownerDirection >= 1 && cell.ownerDirection <= 3;
        for (int i = 0; i < 8; ++i) {
            const int sx = (west ? x - 25 : x + 10) + game.host.random().Below(15);
            const int sy = y - 40 - game.host.random().Below(30);
            Spark(game, sx, sy);
        }
    }
}

// Dust in the dry, splashes in the rain.
int DustEffect(const CGame& game) {
    return game.weather >= 1 && game.weather <= 3 ? 32 : 14;
}

// Reads the second motion parameter as damage: 1 to 39 gives 6, 40 to 59 gives 7, and anything
// else, including 0 and 60 or more, gives 5. RunCue also uses the result 7 to choose a monster's
// hit effect, so changing these numbers changes that choice too.
int HitSoundNumber(const CTile& cell) {
    const int damage = cell.ownerMotionParams[1];
    if (damage >= 1 && damage <= 39) return 6;
    if (damage >= 40 && damage <= 59) return 7;
    return 5;
}

// The code is bits 4 to 11 of appearance word 2. 0x1152 gives 0x15, which is 21, and WeaponSoundOf
// turns that into sound 18 at frame 2.
int WeaponCode(const CTile& cell) {
    return (static_cast<uint16_t>(cell.ownerAppearance[1]) >> 4) & 0xFF;
}
// Any value in the top four bits counts as drawn; 0x1152 is drawn and 0x0152 is not.
bool WeaponDrawn(const CTile& cell) {
    return (static_cast<uint16_t>(cell.ownerAppearance[1]) & 0xF000) != 0;
}

// The swing sound of a weapon code and the attack frame it plays at; number 0 for none.
struct WeaponSound {
    int number;
    // The kWeaponSound cue runs only at frames 2, 3 and 5. A frame used here must be in that cue's
    // mask too, or the sound is never heard.
    int frame;
};
WeaponSound WeaponSoundOf(int code) {
    if (code >= 1 && code <= 2) return {1, 5};
    if (code >= 3 && code <= 19) return {2, 5};
    if ((code >= 20 && code <= 39) || (code >= 51 && code <= 70)) return {18, 2};
    if (code >= 40 && code <= 50) return {3, 3};
    // Code 0 and codes above 70 have no swing sound.
    return {0, 0};
}

// Runs one cue that has already matched the cell's motion and frame. The motion parameters mean
// different things per motion: an attack holds the target's offset and then an effect type, while
// a hit holds its damage second. Each case must therefore read only those that fit the motions its
// cue is listed for.
void RunCue(const FrameCue& cue, const CellAt& at) {
    CGame& game = at.game;
    const CTile& cell = at.cell;
    const int p1 = cell.ownerMotionParams[0];
    const int p2 = cell.ownerMotionParams[1];
    const int p3 = cell.ownerMotionParams[2];
    // A target is stored relative to the attacker's cell, so at cell 100 an offset of -3 names 97.
    // The value makes sense only in the cases that are used for attacks.
    const int targetX = at.cellX + p1;
    const int targetY = at.cellY + p2;
    int stepX = 0;
    int stepY = 0;
    StepPosition(at, stepX, stepY);
    switch (cue.kind) {
        case CueKind::kSound:
        case CueKind::kSoundCentred:
            PlayAt(at, cue.letter, cue.number, cue.kind == CueKind::kSoundCentred);
            break;
        case CueKind::kHitSound:
            PlayAt(at, SOUND_CHARACTER, HitSoundNumber(cell), false);
            break;
        case CueKind::kWeaponSound: {
            const WeaponSound sound = WeaponSoundOf(WeaponCode(cell));
            // The cue covers the frames of all weapons, so the weapon's own frame is checked here.
            // Without that check the one swing would sound at frames 2, 3 and 5.
            if (WeaponDrawn(cell) && sound.number != 0 && sound.frame == cell.ownerFrame) {
                PlayAt(at, SOUND_CHARACTER, sound.number, false);
            }
            break;
        }
        case CueKind::kLungeWeaponSound: {
            // The lunge has one frame for all weapons, so the weapon's attack frame is not
            // compared, and neither is whether it is drawn.
            const WeaponSound sound = WeaponSoundOf(WeaponCode(cell));
            if (sound.number != 0) PlayAt(at, SOUND_CHARACTER, sound.number, false);
            break;
        }
        case CueKind::kSparks:
            Sparks(at, at.pixelX, at.pixelY);
            break;
        case CueKind::kStepSparks:
            Sparks(at, stepX, stepY);
            break;
        case CueKind::kStepDust:
            Effect(game, DustEffect(game), stepX, stepY, 0, 0, 0, 0);
            break;
        case CueKind::kDustBurst:
            for (int i = 0; i < 5; ++i) {
                const int x = at.pixelX - 10 + game.host.random().Below(20);
                const int y = at.pixelY - 10 + game.host.random().Below(20);
                Effect(game, DustEffect(game), x, y, 0, 0, 0, 0);
            }
            break;
        case CueKind::kHitEffect:
            Effect(game, 1, at.cellX, at.cellY, 0, 0, 0, cue.number);
            break;
        case CueKind::kMonsterHitEffect:
            // Damage of 40 to 59 is the range that gives sound 7. It shows effect 14 at the map
            // pixel; any other damage shows effect 1, which takes the map cell.
            if (HitSoundNumber(cell) == 7) {
                Effect(game, 14, at.pixelX, at.pixelY, 0, 0, 0, cell.ownerType);
            } else {
                Effect(game, 1, at.cellX, at.cellY, 0, 0, 0, 4);
            }
            break;
        case CueKind::kSetStrikeEffect:
        case CueKind::kCastEffects: {
            const bool strike = cue.kind == CueKind::kSetStrikeEffect;
            // A strike shows the set only when its effect type is above 19, the same bound that
            // kStrikeSound uses.
            if (strike && p3 <= 19) break;
            // Gives 0 for anything but a player body wearing a full set. On a male body, word
            // 0x8593 splits into armour 8, leggings 5, helm 9 and hauberk 3, which is kind 1, so a
            // strike shows effect 243.
            const int set = game.GetArmourSetKind(static_cast<uint16_t>(cell.ownerAppearance[2]),
                                                  static_cast<uint16_t>(cell.ownerAppearance[3]),
                                                  static_cast<int8_t>(cell.ownerType));
            // Sets 1 and 3 show on a strike, sets 2 and 4 on a cast.
            const int effect = strike ? (set == 1   ? 243
                                         : set == 3 ? 246
                                                    : 0)
                                      : (set == 2   ? 242
                                         : set == 4 ? 245
                                                    : 0);
            if (effect != 0) Effect(game, effect, at.cellX, at.cellY, at.cellX, at.cellY, 0, 1);
            // These two depend on the first parameter and not on the set. A value of 82 passes
            // both tests and gets both effects.
            if (!strike && p1 >= 70) Effect(game, 57, at.pixelX, at.pixelY, 0, 0, 0, 0);
            if (!strike && p1 == 82) Effect(game, 244, at.pixelX, at.pixelY, 0, 0, 0, 0);
            break;
        }
        case CueKind::kStrikeSound:
            if (p3 > 19) PlayAt(at, cue.letter, cue.number, false);
            break;
        case CueKind::kShot:
            if (!WeaponDrawn(cell)) break;
            // Type 1 adds nothing beyond the common effect below. Any other type first sends its
            // own effect to the target, with a sound when it is above 19, and the common effect
            // still follows.
            if (p3 != 1) {
                Effect(game, p3, at.cellX, at.cellY, targetX, targetY, 0, cell.ownerType);
                if (p3 > 19) PlayAt(at, SOUND_EFFECT, 43, false);
            }
            Effect(game, WeaponCode(cell) == 15 ? 81 : 250, at.cellX, at.cellY, targetX, targetY, 0,
                   cell.ownerType);
            break;
        case CueKind::kStandingSparkle:
            // Rolled on every advance of the standing motion, as the cue has no frame mask, so a
            // burst comes once in 40 advances on average.
            if (game.host.random().Below(40) != 0) break;
            for (int i = 0; i < 4; ++i) {
                const int x = at.pixelX - 30 + game.host.random().Below(60);
                const int y = at.pixelY - 5 - game.host.random().Below(100);
                const int startFrame = -game.host.random().Below(12);
                Effect(game, 54, x, y, 0, 0, startFrame, 0);
            }
            break;
        case CueKind::kEffectPair:
            for (int i = 0; i < 2; ++i) {
                const int x = at.pixelX - 20 + game.host.random().Below(40);
                const int y = at.pixelY - 20 + game.host.random().Below(40);
                Effect(game, cue.number, x, y, 0, 0, 0, 1);
            }
            break;
        case CueKind::kDeathBurst:
            // One burst is nine effects: one at the centre, five within about 5 pixels of it and
            // three within about 30. Those eight start at frame 0 or -1, so they do not all open
            // together.
            Effect(game, 66, at.pixelX, at.pixelY, 0, 0, 0, 0);
            for (int i = 0; i < 5; ++i) {
                const int x = at.pixelX + 5 - game.host.random().Below(10);
                const int y = at.pixelY + 5 - game.host.random().Below(10);
                const int startFrame = -game.host.random().Below(2);
                Effect(game, 12, x, y, 0, 0, startFrame, 1);
            }
            for (int i = 0; i < 3; ++i) {
                const int x = at.pixelX + 30 - game.host.random().Below(60);
                const int y = at.pixelY + 30 - game.host.random().Below(60);
                const int startFrame = -game.host.random().Below(2);
                Effect(game, 65, x, y, 0, 0, startFrame, 1);
            }
            break;
        case CueKind::kEffectAtPixel:
            Effect(game, cue.number, at.pixelX, at.pixelY, 0, 0, 0, 0);
            break;
        case CueKind::kEffectAtTarget:
            Effect(game, cue.number, at.cellX, at.cellY, targetX, targetY, 0, cell.ownerType);
            break;
    }
}

// Bit n of the mask stands for frame n, so frames 1 and 5 make 0x22. The mask has 16 bits, and the
// test against 15 must come before the shift, because ownerFrame can be large enough to make the
// shift undefined.
bool CueFires(uint16_t frames, bool toggle, const CTile& cell) {
    if (frames != 0 && (cell.ownerFrame > 15 || (frames & (1u << cell.ownerFrame)) == 0)) {
        return false;
    }
    // StepOccupant has already flipped the toggle when this is asked, so the value belongs to the
    // advance just made.
    return !toggle || cell.frameToggle != 0;
}

// Motions without a column of their own, such as standing, give null, which the caller treats as
// silence.
const MonsterSound* MonsterSoundOf(const MonsterSoundRow& row, int motion) {
    switch (motion) {
        case MOTION_MOVE:
            return &row.walk;
        case MOTION_ATTACK:
            return &row.attack;
        case MOTION_DAMAGE:
            return &row.damage;
        case MOTION_DAMAGE_MOVE:
            return &row.damageMove;
        case MOTION_DYING:
            return &row.dying;
        default:
            return nullptr;
    }
}

// Every sound and effect tied to the occupant's motion and (new) frame.
void RunFrameCues(const CellAt& at) {
    // Expects the frame and toggle of this advance to be stored already. The cue table and the
    // monster sounds are independent, so a type with an entry in both plays both; that is why
    // types 44 to 46 are silent where the cue table covers them.
    const CTile& cell = at.cell;
    for (const FrameCue& cue : kFrameCues) {
        if (cue.motion == cell.ownerMotion && cue.types.Has(cell.ownerType) &&
            CueFires(cue.frames, cue.toggle, cell)) {
            RunCue(cue, at);
        }
    }
    const MonsterSoundRow* const row = FindMonsterSounds(cell.ownerType);
    const MonsterSound* const sound =
        row != nullptr ? MonsterSoundOf(*row, cell.ownerMotion) : nullptr;
    // A letter of 0 marks a silent column.
    if (sound != nullptr && sound->letter != 0 && CueFires(sound->frames, sound->toggle, cell)) {
        PlayAt(at, sound->letter, sound->number, false);
    }
}

// ---- Occupants: timing ----

enum class Advance : uint8_t { kNone, kOther, kPlayer, kPlayerEnded };

// The result is never negative, because the callers cast it to unsigned: -17 would become a huge
// delay and stop the cell from ever advancing. That value can arise from a magic motion with time
// 0 at full skill.
int FrameDelay(const CMapData& map, const CTile& cell, const CMotionTiming& timing) {
    int delay = timing.frameTime;
    const int motion = cell.ownerMotion;
    if (motion == MOTION_ATTACK || motion == MOTION_ATTACK_MOVE)
        delay += 12 * (cell.ownerStatus & 0xF);
    // At full magic skill a player's cast frame drops from 40 to 23 ms per advance.
    if (motion == MOTION_MAGIC && map.game->skillLevels[kSkillMagic] == 100) delay -= 17;
    // The quarter is taken of the table's time, not of the delay so far. A player's attack with 3
    // in the low status bits is 37 + 36 = 73 ms, and frozen it is 73 + 9 = 82 ms.
    if ((cell.ownerStatus & kStatusFrozen) != 0) delay += timing.frameTime / 4;
    // A magic frame shorter than the master's 17 ms still advances, once per pass.
    return std::max(delay, 0);
}

// A dying occupant's last frame leaves its corpse: steady, with the look and the text link,
// remembered as a corpse. The aura stays for whoever comes next.
void LeaveCorpse(CMapData& map, CTile& cell, int x, int y) {
    // The copy and the remembering both read the occupant, so they must come before the clearing
    // below; otherwise the corpse would be empty and recorded under id 0.
    CopyOccupantToCorpse(cell);
    cell.corpseAdminLevel = cell.ownerAdminLevel;
    map.RememberObject(cell.ownerId, x, y, ObjectPlace::kCorpse);
    cell.ownerId = 0;
    cell.ownerType = 0;
    std::memset(cell.ownerAppearance, 0, sizeof cell.ownerAppearance);
    std::memset(cell.ownerColours, 0, sizeof cell.ownerColours);
    cell.ownerStatus = 0;
    cell.ownerAdminLevel = 0;
    std::memset(cell.ownerName, 0, sizeof cell.ownerName);
    // The corpse has taken the link over, so the cell must not name the same text twice.
    cell.ownerTextIndex = 0;
}

// Advances the occupant by one step at most, then handles the end of its motion, then runs the
// cues of the resulting frame. The return value tells Animate whether anything moved and whether
// it was the player.
Advance StepOccupant(CMapData& map, const CellAt& at, const char* playerName) {
    CTile& cell = at.cell;
    if (cell.ownerType == 0) return Advance::kNone;
    const CMotionTiming timing = FrameTimingOf(map.frameTable, cell.ownerType, cell.ownerMotion);
    const int delay = FrameDelay(map, cell, timing);
    // Unsigned subtraction keeps the difference right when the millisecond clock wraps around.
    if (map.now - cell.ownerFrameTime <= static_cast<uint32_t>(delay)) return Advance::kNone;

    // A player body shows each frame for two advances.
    const bool steps = !IsPlayerType(cell.ownerType) || cell.frameToggle != 0;
    // Kept as an int so that the comparison with the last frame below sees the true count. For a
    // player, frameToggle 0 keeps the frame and 1 moves it on, so each number appears twice.
    const int frame = cell.ownerFrame + (steps ? 1 : 0);
    cell.ownerFrame = static_cast<uint8_t>(frame);
    cell.frameToggle = cell.frameToggle != 0 ? 0 : 1;
    // Moved on by the delay rather than set to now, so late passes catch up one frame each. With a
    // delay of 90, last time 1000 and now 1300, the time becomes 1090 and the next pass steps
    // again.
    cell.ownerFrameTime += static_cast<uint32_t>(delay);

    Advance advance = Advance::kOther;
    // Only the first 10 characters count. A null name means that no occupant is taken for the
    // player.
    const bool isPlayer =
        playerName != nullptr && std::strncmp(cell.ownerName, playerName, 10) == 0;
    if (isPlayer) {
        advance = Advance::kPlayer;
        // The lag is how far the gap between two player advances exceeded the delay: 45 ms against
        // 29 gives 16. An advance in good time leaves the old value standing.
        const uint32_t since = map.now - map.playerFrameTime;
        if (since > static_cast<uint32_t>(delay))
            map.playerLag = static_cast<int32_t>(since) - delay;
        map.playerFrameTime = map.now;
    }

    if (frame > timing.lastFrame) {
        const VisibleReach& reach = CurrentVisibleReach();
        const int column = at.column - map.viewOffsetX;
        const int row = at.row - map.viewOffsetY;
        // An occupant whose motion ends out of view is dropped from the cell, and so leaves no
        // corpse there even when it was dying. While its motion still runs it is kept, wherever it
        // is.
        if (column < 0 || column > reach.columns || row < 0 || row > reach.rows) {
            map.DeleteOwnerText(at.cellX, at.cellY);
            cell.ownerId = 0;
            cell.ownerType = 0;
            std::memset(cell.ownerName, 0, sizeof cell.ownerName);
            return advance;
        }
        // The cell has no occupant after this, so the function returns before the cues, which
        // would find no type to match.
        if (cell.ownerMotion == MOTION_DYING) {
            LeaveCorpse(map, cell, at.cellX, at.cellY);
            return advance;
        }
        // A finished stand passes here too, so standing loops by starting itself again, and for
        // the player each loop reports kPlayerEnded.
        cell.ownerMotion = MOTION_STOP;
        cell.ownerFrame = 0;
        // Starting from now gives the first standing frame its full delay instead of making it
        // catch up for the motion before.
        cell.ownerFrameTime = map.now;
        if (isPlayer) advance = Advance::kPlayerEnded;
    }
    RunFrameCues(at);
    return advance;
}

}  // namespace

// The view is of a constant table that lives as long as the program, so callers may keep it.
std::span<const FrameCue> FrameCues() {
    return kFrameCues;
}

std::span<const MonsterSoundRow> MonsterSoundRows() {
    return kMonsterSounds;
}

// Player bodies have their sounds in the cue table and get null, as does any type outside 7 to
// 199. The search stops at the first match, which the order of the table relies on.
const MonsterSoundRow* FindMonsterSounds(int ownerType) {
    if (IsPlayerType(ownerType)) return nullptr;
    for (const MonsterSoundRow& row : kMonsterSounds) {
        if (row.types.Has(ownerType)) return &row;
    }
    return nullptr;
}

// Rebuilds the whole table, so nothing from an earlier fill survives. The order is needed: the
// clearing first, then the general walk, then the rows that replace it.
void FillFrameTable(MotionFrameTable& table) {
    table = {};
    // A type without a row still walks through frames 0 to 7, with time 0, so it steps on every
    // pass that has a later time.
    for (auto& row : table) row[MOTION_MOVE].lastFrame = 7;
    for (int type = 1; type <= 6; ++type) {
        for (const PlayerTiming& entry : kPlayerTimings) table[type][entry.motion] = entry.timing;
    }
    for (const MonsterTimingRow& row : kMonsterTimings) {
        // Starts at 7 so that no monster row can overwrite the player timings set above.
        for (int type = 7; type < kOwnerTypes; ++type) {
            if (!row.types.Has(type)) continue;
            auto& timings = table[type];
            timings[MOTION_ATTACK] = row.attack;
            timings[MOTION_MOVE] = row.move;
            timings[MOTION_DAMAGE] = row.damage;
            timings[MOTION_DYING] = row.dying;
            timings[MOTION_STOP] = row.stop;
        }
    }
}

// Out-of-range codes are answered with 0/0 instead of being read outside the table, so an occupant
// with such a motion ends it at its first step and goes back to standing.
CMotionTiming FrameTimingOf(const MotionFrameTable& table, int ownerType, int motion) {
    if (ownerType < 0 || ownerType >= kOwnerTypes || motion < 0 || motion >= kMotionCodes)
        return {};
    return table[static_cast<size_t>(ownerType)][static_cast<size_t>(motion)];
}

// Nothing advanced for this long: the pass reports a redraw anyway.
constexpr uint32_t kIdleRedrawMs = 40;

// Returns 0 when nothing changed, -1 when something other than the player advanced or a redraw is
// due, 1 when the player advanced and 2 when the player's motion ended.
int CMapData::Animate(const char* playerName) {
    CGame& g = *game;
    now = g.host.clock().NowMs();
    // Without this the first pass would measure its idle time from a moment that was never
    // recorded.
    if (!activityTimeSet) {
        lastActivityTime = now;
        activityTimeSet = true;
    }
    // Set before the cells are stepped, because StepOccupant judges by it whether an occupant is
    // still in view. Like the player's column and row below, it is relative to the window's corner
    // at the pivot.
    viewOffsetX = static_cast<int16_t>(g.mapOriginX - pivotX);
    viewOffsetY = static_cast<int16_t>(g.mapOriginY - pivotY);
    const int playerColumn = g.playerX - pivotX;
    const int playerRow = g.playerY - pivotY;
    // Measured before the loop, which moves lastActivityTime to now whenever something advances.
    const uint32_t idle = now - lastActivityTime;
    // One flag for the whole pass, so all auras and objects step together. A long gap gives a
    // single step, not several.
    const bool tick = now - lastTickTime > 100;

    int result = 0;
    const auto activity = [&] {
        lastActivityTime = now;
        // Only a 0 is replaced, so a player result from an earlier cell survives the activity of
        // later ones.
        if (result == 0) result = -1;
    };
    for (int c = 0; c < kViewColumns; ++c) {
        for (int r = 0; r < kViewRows; ++r) {
            CTile& cell = cells[static_cast<size_t>(c)][static_cast<size_t>(r)];
            const int cellX = pivotX + c;
            const int cellY = pivotY + r;
            // With the player at column 10, row 8, a cell at column 13, row 12 has distance (4 +
            // 3) / 2 = 3 and pan 3000.
            const CellAt at{g,
                            cell,
                            c,
                            r,
                            cellX,
                            cellY,
                            32 * cellX,
                            32 * cellY,
                            (std::abs(playerRow - r) + std::abs(playerColumn - c)) / 2,
                            (c - playerColumn) * 1000};
            if (tick) {
                StepAura(cell);
                StepDynamicObject(at, now);
            }
            // Runs before the occupant, so a corpse left in this pass is not stepped until the
            // next.
            if (StepCorpse(cell, now)) activity();
            switch (StepOccupant(*this, at, playerName)) {
                case Advance::kNone:
                    break;
                case Advance::kOther:
                    activity();
                    break;
                case Advance::kPlayer:
                    lastActivityTime = now;
                    result = 1;
                    break;
                case Advance::kPlayerEnded:
                    lastActivityTime = now;
                    result = 2;
                    break;
            }
        }
    }
    if (idle > kIdleRedrawMs) {
        // Restarts the wait, so a quiet scene reports a redraw about every 40 ms and not on every
        // pass.
        lastActivityTime = now;
        if (result == 0) result = -1;
    }
    if (tick) lastTickTime = now;
    return result;
}

// Predicts Animate without changing anything, so its conditions must match those of StepCorpse and
// StepOccupant. Before the first pass it answers 0. The parameter hides the member of the same
// name, so the times are compared with the caller's clock and not with the last pass.
uint32_t CMapData::MsUntilNextChange(uint32_t now) const {
    if (!activityTimeSet) return 0;
    // A step comes on the first pass whose time lies beyond its last time plus its delay.
    uint32_t soonest = UINT32_MAX;
    const auto due = [&](uint32_t last, uint32_t delay) {
        // The extra 1 follows from the strict comparison in the steps. With a delay of 90, 60 ms
        // elapsed leave 31 to wait, 90 leave 1 and 91 leave none.
        const uint32_t since = now - last;
        soonest = std::min(soonest, since > delay ? 0 : delay + 1 - since);
    };
    // This caps the answer at 41 ms whatever the cells hold. Auras and dynamic objects have no
    // term of their own here.
    due(lastActivityTime, kIdleRedrawMs);
    for (const auto& column : cells) {
        for (const CTile& cell : column) {
            if (cell.corpseType != 0 && cell.corpseFrame <= 127) {
                due(cell.corpseFrameTime, kCorpseFrameTime);
            }
            if (cell.ownerType != 0) {
                const CMotionTiming timing =
                    FrameTimingOf(frameTable, cell.ownerType, cell.ownerMotion);
                // Uses the same FrameDelay as the step itself, so attack slowing, magic skill and
                // freezing are part of the forecast.
                due(cell.ownerFrameTime, static_cast<uint32_t>(FrameDelay(*this, cell, timing)));
            }
        }
    }
    return soonest;
}
