// The notifications of the player's own state: points, experience and level, stats and
// abilities, magic effects on the player, counters, status values, achievements, the special
// ability and the results of kills.
#pragma once

#include <cstdint>

class CGame;

void OnNotifyHP(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMP(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySP(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyExperience(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyLevelUp(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPlayerDied(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPKPenalty(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyCriminalKill(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyEnemyKill(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyHunger(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStatPoints(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStatsChanged(CGame& game, const uint8_t* message, uint32_t length);
// NOTIFY_STATS_UNCHANGED, NOTIFY_STATS_UNCHANGED_ALT and NOTIFY_STAT_CHANGES_RESET.
void OnNotifyStatsUnchanged(CGame& game, const uint8_t* message, uint32_t length);
// NOTIFY_ABILITIES_CHANGED (with its line) and NOTIFY_ABILITIES.
void OnNotifyAbilities(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMagicLearned(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMagicLearnFailed(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySkillLearned(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySkillLevel(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySkillSelected(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAbilityResult(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMagicEffectOn(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyMagicEffectOff(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySafeAttackMode(CGame& game, const uint8_t* message, uint32_t length);
// The counters set from one value of 8, 16 or 32 bits: critical attacks, enemy kills,
// contributions, coins and reputation, by code.
void OnNotifyCounter(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStatusData(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStatusDefence(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyStatusBonus(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAchievementProgress(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySpecialAbilityReady(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifySpecialAbilityStatus(CGame& game, const uint8_t* message, uint32_t length);
// The four prophecy-slate notices, by code.
void OnNotifySlate(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyAngelicBonusReset(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyDamageTaken(CGame& game, const uint8_t* message, uint32_t length);
void OnNotifyPlayModeChanged(CGame& game, const uint8_t* message, uint32_t length);

// The stat points left after the stat changes were dropped: level x 3 - the six stats + 67 +
// the rebirth bonus.
void ResetStatPoints(CGame& game);
