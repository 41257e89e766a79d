// What other subsystems may change of the world's state: the player's values, look and place
// as the server reports them, the command lock and the pending commands, the scene's redraw
// and clocks, the event portals and the floating texts.
#pragma once

#include <cstdint>

class CGame;
struct PlayerState;

// ---- Walking ----

// Sets CGame::walkSecondPass to the turn sense that a simulated walk to the destination
// favours (the guide map's click sets a destination and chooses it).
void ChooseTurnSense(CGame& game);

// ---- The player's values ----

// The single values the server (or a chat reply) sets by number.
enum class PlayerValue : uint8_t {
    kHp,
    kMp,
    kSp,
    kExperience,
    kLevel,
    kStatPointsLeft,
    kStrength,
    kVitality,
    kDexterity,
    kIntelligence,
    kMagic,
    kCharisma,
    kCoins,
    kReputation,
    kMajesticPoints,
    kContribution,
    kEnemyKills,
    kPrizeGold,
    kCritCount,
};
// Stores the value as the player's field holds it (the stats keep their low byte, the free
// stat points their low 16 bits).
void SetPlayerValue(CGame& game, PlayerValue which, int32_t value);
int32_t PlayerValueOf(const CGame& game, PlayerValue which);

// The six stats in the order strength, vitality, dexterity, intelligence, magic, charisma.
void ApplyPlayerStats(CGame& game, const uint8_t (&stats)[6]);
// The free stat points; the increases still pending in the level-up dialog are dropped.
void SetFreeStatPoints(CGame& game, int32_t points);
// One pending increase of a stat row (0..5, as in statChanges) by step points, taken from the
// free points.
void ChangePendingStat(CGame& game, int index, int step);
// The pending increases went to the server (or were given up): none is pending now.
void ClearPendingStats(CGame& game);
// The level-up dialog sent its changes without the majestic points.
void ForgetMajesticPointsSpent(CGame& game);
// The majesty dialog closed: its changes are gone.
void ClearMajestyChanged(CGame& game);

// ---- Majesty ----
// A stat was lowered in the majesty dialog since its cost was last worked out.
void MarkMajestyChanged(CGame& game);
// The majestic points the planned stat change costs.
void SetMajesticPointsSpent(CGame& game, int32_t points);

// The spell list (100 bytes) and the skill masteries (60 bytes).
void SetPlayerAbilities(CGame& game, const uint8_t (&spells)[100], const uint8_t (&masteries)[60]);
// One learned spell, and one skill's mastery; indexes outside the tables are ignored.
void LearnMagic(CGame& game, int spell);
void SetSkillMastery(CGame& game, int skill, int mastery);

// The counters of the status notice: coins, hours in game, monsters killed, deaths, players
// killed and quests completed.
void ApplyPlayerStatusData(CGame& game, const int32_t (&values)[6]);
// The defence values of the status notice: physical and magic absorption, HP and MP recovery,
// magic resistance, defence ratio, poison resistance, SP recovery; then the special defence.
void ApplyPlayerDefence(CGame& game, const int8_t (&values)[8], int32_t specialDefense);
// The attack values of the status notice.
void ApplyPlayerBonus(CGame& game, int32_t armour, int32_t physicalHit, int32_t magicHit,
                      int32_t physicalDamage, int32_t magicDamage);
// A worn item's stat bonus (bonusStr, bonusInt, bonusDex or bonusMag) set, or cleared with 0.
void SetWornItemBonus(CGame& game, int32_t PlayerState::*bonus, int32_t value);
// All four worn-item stat bonuses cleared.
void ClearWornItemBonuses(CGame& game);

// HP fell now.
void NotePlayerDamage(CGame& game);
// HP, MP and SP lowered to their maxima.
void LowerPlayerPoints(CGame& game, int32_t maxHp, int32_t maxMp, int32_t maxSp);
// The player died: no command, no HP, no item in use.
void MarkPlayerDead(CGame& game);
// The knock-back the server reported.
void SetKnockback(CGame& game, int32_t direction, int32_t damage);
// The home town (10 bytes, as the notice carries it) and the side it gives.
void ChangeHomeTown(CGame& game, const char (&town)[11]);
// The home town (up to 10 bytes, terminated) with the side flags a town rule decided for it.
struct HomeTownFlags {
    int32_t aresden = 0, elvine = 0, citizen = 0, hunter = 1;
};
void SetHomeTown(CGame& game, const char* town, const HomeTownFlags& flags);
// The arena the player reserved; 0 none.
void SetReservedArena(CGame& game, int32_t arena);

// ---- Guild ----
// The player's guild: its name (at most 20 bytes kept; empty for none) and rank (-1 none,
// 0 guild master, above 0 member).
void SetGuild(CGame& game, const char* name, int32_t rank);
void SetGuildRank(CGame& game, int32_t rank);

// ---- Rank ----
// The rank stat bonuses the server confirmed.
void SetRankBonuses(CGame& game, int16_t strength, int16_t dexterity, int16_t intelligence,
                    int16_t magic);
// The prophecy-slate effect: 1 on, 0 ended.
void SetSlateEffect(CGame& game, int32_t effect);
// The invisibility effect ended.
void EndInvisibility(CGame& game);

// ---- The special ability of a worn item ----
void SetSpecialAbilityReady(CGame& game, int32_t ready);
// The ability was set, with the seconds until it can be used.
void SetSpecialAbility(CGame& game, int32_t ability, uint32_t now, int32_t waitSeconds);
// The ability ran out; it can be used again after waitSeconds.
void SpendSpecialAbility(CGame& game, uint32_t now, int32_t waitSeconds);
void ReleaseSpecialAbility(CGame& game);

// The player's body type before a character is chosen, with the clockwise turn sense.
void SetStartUpPlayerType(CGame& game);

// ---- Commands ----
// The server granted the next motion: the player may send a command again.
void UnlockCommands(CGame& game);
// One motion sent, which the server has still to confirm.
void CountUnconfirmedCommand(CGame& game);
// One command the server confirmed.
void ConfirmCommand(CGame& game);
// The lag watch: strikes cleared, or one more counted (the new count returned).
void ClearLagStrikes(CGame& game);
int AddLagStrike(CGame& game);
// A bag item's use was sent, or the server reported it used.
void BeginItemUse(CGame& game);
void EndItemUse(CGame& game);
// A skill (fishing, manufacture, a position-targeted item) is in use, or ended.
void BeginSkillUse(CGame& game);
void EndSkillUse(CGame& game);
// The skill the server selected.
void SelectSkill(CGame& game, int32_t skill);
// The targeted selection of a bag item starts; or the targeting ends.
void BeginTargeting(CGame& game, int32_t bagIndex);
void EndTargeting(CGame& game);
// The targeted selection is given up: none pending.
void CancelTargeting(CGame& game);
// A spell is cast next: MOTION_MAGIC with the spell, its selection pending as the target.
void BeginCast(CGame& game, int32_t spell, int32_t selection);
// The help dialog opens with the next frame (1), or not (0).
void SetHelpDialogPending(CGame& game, int32_t pending);
// The Ctrl switches of auto attack, running, and the combat button.
void ToggleAutoAttack(CGame& game);
void ToggleRunMode(CGame& game);
void ToggleCombatMode(CGame& game);
// The player walks to the map cell when standing still (the guide map's click).
void SetDestination(CGame& game, int16_t x, int16_t y);
void StartWalk(CGame& game);
// The player stops where he stands.
void StopWalk(CGame& game);
// The live occupant under the cursor, as the map reported it.
void SetCellObject(CGame& game, int16_t objectId);
// The stall owner whose market the buy dialog shows is forgotten.
void ForgetMarketSeller(CGame& game);

// ---- Scene ----
// The map data of the start-up; left empty when its memory cannot be had.
void CreateWorldMap(CGame& game);
// The in-world frame's clock.
void StampDrawTime(CGame& game, uint32_t now);
// The next frame draws whatever the animation reports.
void RequestWorldRedraw(CGame& game);
// Steps the map's owners and the effects, and frees the next command when the player's
// motion ended.
void AnimateWorld(CGame& game);
// The in-world frame's glare pulses: each swings one step between 0 and 25.
void SwingGlarePulses(CGame& game);
// The selection screen's: one step each, toward 25 and 100 and back to 0.
void PulseSelectionGlares(CGame& game);
// Observer mode on (1) or off (0).
void SetObserving(CGame& game, int32_t on);
// An event portal (index checked by the caller): its map code (10 bytes) and cell; or none.
void SetEventPortal(CGame& game, int portal, const char (&code)[11], int32_t x, int32_t y);
void ClearEventPortal(CGame& game, int portal);
// A balloon of that kind over an owner at map cell (x, y), stamped with the draw time, in place
// of the owner's earlier texts; false when no floating-text slot is free. A balloon the map
// cannot attach is dropped again (and still counts as placed).
bool AttachBalloon(CGame& game, int32_t objectId, int x, int y, uint8_t kind, const char* text);
// The text a cell's link names is drawn at screen point (x, y), where its owner is: false when
// the link no longer names a text of that object (a stale link is cleared, as FollowTextLink
// does).
bool PlaceLinkedText(CGame& game, int32_t& link, int32_t objectId, int x, int y);

// ---- Game message handlers ----
// World entry: the join result, the character's values, its items and the world data, which
// loads the map and enters the world. Each handler gets the whole message and its length.

void OnMsgPlayerJoinResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerCharacter(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerItems(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgWorldData(CGame& game, const uint8_t* message, uint32_t length);

// The world messages: the view, occupants and their motions, ground items and map effects,
// dynamic objects, the motion replies and map steps. Each handler gets the whole message and
// its length.
void OnMsgMapViewEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgOwnerMotion(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgOwnerPresence(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgDynamicObject(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgMotionReply(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgMapStep(CGame& game, const uint8_t* message, uint32_t length);
