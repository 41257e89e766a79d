// What the three bar styles share: the player's derived maxima and the gauge widths, the
// experience progress, the weapon-skill counter, the effect icons and the buttons' actions.
#pragma once

#include <cstddef>
#include <cstdint>

class CGame;

// A value worked out wide, held at the ends of int: the level and the item bonuses come from
// the server as any 32-bit values, so sums and multiples of them are.
int HeldInInt(int64_t value);

// The maxima of the player's points, from level, stats and their item and rank bonuses.
int MaxHp(const CGame& game);
int MaxMp(const CGame& game);
int MaxSp(const CGame& game);

// Lowers the player's HP, MP and SP to their maxima where they are above them.
void LowerPointsToMaxima(CGame& game);

// The width of a cover drawn over the empty part of a gauge full pixels wide: full minus the
// filled part, within 0..full. A maximum of 0 (a character of level and stats 0) shows an
// empty gauge.
int CoverWidth(int64_t value, int64_t maximum, int full);
// The width of a gauge's fill: the filled part, within 0..full; 0 for a maximum of 0.
int FillWidth(int64_t value, int64_t maximum, int full);

// How far the player is into the level: the experience done past the level's start (cur)
// and the experience the level spans.
struct LevelProgress {
    int64_t cur;
    int64_t span;
};
LevelProgress ProgressInLevel(const CGame& game);

// The full panel's text of the experience: "Exp: %d(100.00%)" once the next level is
// reached, else what is left with the percentage done.
void FormatExperience(const CGame& game, char* out, size_t size);
// The compact bar's text of the experience (while Ctrl is held): what is left to the next
// level and the tenths of a percent done.
void FormatExperienceTenths(const CGame& game, char* out, size_t size);
// The experience done in the level, at most its span (the compact bar's gauge).
int64_t DoneInLevel(const CGame& game);

// The weapon-skill counter (shown while the player holds critical hits) with the glow of a
// mastered weapon while Alt is held; the glow is frame glowFrame of the panel's sprite.
struct SkillCounterPlace {
    int sprite;
    int glowFrame;
    int glowX, glowY;
    int textX, textY;
};
void DrawSkillCounter(CGame& game, const SkillCounterPlace& place);

// The icons of the five magical effects on the player, in the screen size's column; and the
// one rule of the cursor the panels apply after them.
void DrawEffectIcons(CGame& game);

// The combat button: asks the server to switch peace and combat mode; atOnce also switches
// the flag without waiting for the server. With the click sound.
void PressCombatButton(CGame& game, bool atOnce);
// The war icon during a crusade: the duty's dialog (soldier, constructor, commander), by a
// table of the caller's; true when a crusade runs (the icon then does nothing else).
bool OpenCrusadeDutyDialog(CGame& game, const int (&dialogByDuty)[4]);
