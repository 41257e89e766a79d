// The changes other subsystems make to the world's state (see world/world.h): the player's
// values as the server reports them, the command lock, and the scene's redraw, portals and
// balloons.
#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/game.h"
#include "core/table_index.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "world/floating_texts.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace {

// One step of a value swinging between low and high.
void SwingPulse(int32_t& value, int32_t& towardHigh, int32_t low, int32_t high) {
    // The turn is checked before the step, so a value that starts inside the range stays inside
    // it: 25 while rising clears the flag and gives 24, 0 while falling sets it and gives 1. The
    // limits are tested with >= and <=, so a value from outside is led back one step at a time.
    // PulseSelectionGlares can leave glarePulse at 60, which with a high of 25 turns downward and
    // becomes 59.
    if (towardHigh != 0) {
        if (value >= high) towardHigh = 0;
    } else if (value <= low) {
        towardHigh = 1;
    }
    value += towardHigh != 0 ? 1 : -1;
}

// What the in-world animation reports when the player's motion ended.
constexpr int32_t kPlayerMotionEnded = 2;

// The field of a value, const or not with the game object; null for a value of another width.
template <typename Game>
auto PlayerInt(Game& game, PlayerValue which) -> decltype(&game.hp) {
    switch (which) {
        case PlayerValue::kHp:
            return &game.hp;
        case PlayerValue::kMp:
            return &game.mp;
        case PlayerValue::kSp:
            return &game.sp;
        case PlayerValue::kExperience:
            return &game.experience;
        case PlayerValue::kLevel:
            return &game.level;
        case PlayerValue::kCoins:
            return &game.coins;
        case PlayerValue::kReputation:
            return &game.reputation;
        case PlayerValue::kMajesticPoints:
            return &game.majesticPoints;
        case PlayerValue::kContribution:
            return &game.contribution;
        case PlayerValue::kEnemyKills:
            return &game.enemyKills;
        case PlayerValue::kPrizeGold:
            return &game.prizeGold;
        case PlayerValue::kCritCount:
            return &game.critCount;
        // The stats and the free stat points end here. SetPlayerValue and PlayerValueOf take null
        // to mean that the value is stored elsewhere.
        default:
            return nullptr;
    }
}

// The counterpart of PlayerInt for the stats kept in one byte. The return type follows the
// constness of Game, so one template serves both the writing and the reading side. Null for
// anything but the six stats lets the callers go on to PlayerInt.
template <typename Game>
auto PlayerStat(Game& game, PlayerValue which) -> decltype(&game.strength) {
    switch (which) {
        case PlayerValue::kStrength:
            return &game.strength;
        case PlayerValue::kVitality:
            return &game.vitality;
        case PlayerValue::kDexterity:
            return &game.dexterity;
        case PlayerValue::kIntelligence:
            return &game.intelligence;
        case PlayerValue::kMagic:
            return &game.magic;
        case PlayerValue::kCharisma:
            return &game.charisma;
        default:
            return nullptr;
    }
}

}  // namespace

// ---- The player's values ----

void SetPlayerValue(CGame& game, PlayerValue which, int32_t value) {
    // The free stat points are a 16-bit field that neither lookup can point to, so they are
    // handled first. The casts wrap and do not clamp: 300 for a stat is stored as 44, and 70000
    // free points as 4464.
    if (which == PlayerValue::kStatPointsLeft) {
        game.statPointsLeft = static_cast<int16_t>(value);
    } else if (uint8_t* const stat = PlayerStat(game, which)) {
        *stat = static_cast<uint8_t>(value);
    } else if (int32_t* const field = PlayerInt(game, which)) {
        *field = value;
    }
}

// Looks in the same places as SetPlayerValue and widens what it finds, so a narrowed value reads
// back as it was stored, not as it was passed. A number that belongs to no field gives 0, which a
// caller cannot tell from a field holding 0.
int32_t PlayerValueOf(const CGame& game, PlayerValue which) {
    if (which == PlayerValue::kStatPointsLeft) return game.statPointsLeft;
    if (const uint8_t* const stat = PlayerStat(game, which)) return *stat;
    if (const int32_t* const field = PlayerInt(game, which)) return *field;
    return 0;
}

void ApplyPlayerStats(CGame& game, const uint8_t (&stats)[6]) {
    game.strength = stats[0];
    game.vitality = stats[1];
    game.dexterity = stats[2];
    game.intelligence = stats[3];
    game.magic = stats[4];
    game.charisma = stats[5];
}

void SetFreeStatPoints(CGame& game, int32_t points) {
    game.statPointsLeft = static_cast<int16_t>(points);
    // ChangePendingStat has already taken the pending increases out of the old total. The new
    // total replaces that reduced one, so increases left standing would no longer match it.
    for (int16_t& change : game.statChanges) change = 0;
}

void ChangePendingStat(CGame& game, int index, int step) {
    if (!IndexIn(game.statChanges, index)) return;
    // What is added to the row is taken from the free points, so their sum stays the same: with 5
    // free, a step of 1 gives 1 pending and 4 free, and a step of -1 restores both. Only the index
    // is checked here; whether the step can be afforded is for the caller to decide.
    int16_t& pending = game.statChanges[index];
    pending = static_cast<int16_t>(pending + step);
    game.statPointsLeft = static_cast<int16_t>(game.statPointsLeft - step);
}

void ClearPendingStats(CGame& game) {
    // statPointsLeft is not touched, so points taken for the increases are not handed back here.
    for (int16_t& change : game.statChanges) change = 0;
}

void ForgetMajesticPointsSpent(CGame& game) {
    game.majesticPointsSpent = 0;
}

void ClearMajestyChanged(CGame& game) {
    game.majestyChanged = 0;
}

void SetPlayerAbilities(CGame& game, const uint8_t (&spells)[100], const uint8_t (&masteries)[60]) {
    // The parameters are references to arrays, so sizeof gives the full 100 and 60 bytes and not
    // the size of a pointer. The whole tables are replaced, including spells that LearnMagic had
    // marked.
    std::memcpy(game.learnedMagics, spells, sizeof spells);
    std::memcpy(game.skillLevels, masteries, sizeof masteries);
}

void LearnMagic(CGame& game, int spell) {
    if (!IndexIn(game.learnedMagics, spell)) return;
    game.learnedMagics[spell] = 1;
}

void SetSkillMastery(CGame& game, int skill, int mastery) {
    if (!IndexIn(game.skillLevels, skill)) return;
    game.skillLevels[skill] = static_cast<uint8_t>(mastery);
}

void ApplyPlayerStatusData(CGame& game, const int32_t (&values)[6]) {
    game.coins = values[0];
    game.hoursInGame = values[1];
    game.mobsKilled = values[2];
    game.deaths = values[3];
    game.playersKilled = values[4];
    game.questsCompleted = values[5];
}

void ApplyPlayerDefence(CGame& game, const int8_t (&values)[8], int32_t specialDefense) {
    // The order of these pointers is the order of the incoming values, so the two must change
    // together. The values are signed bytes and keep their sign when widened: -5 is stored as -5,
    // not 251.
    int32_t* const fields[8] = {&game.physicalAbsorption, &game.magicAbsorption, &game.hpRecovery,
                                &game.mpRecovery,         &game.magicResistance, &game.defenseRatio,
                                &game.poisonResistance,   &game.spRecovery};
    for (size_t i = 0; i < 8; ++i) *fields[i] = values[i];
    game.specialDefense = specialDefense;
}

void ApplyPlayerBonus(CGame& game, int32_t armour, int32_t physicalHit, int32_t magicHit,
                      int32_t physicalDamage, int32_t magicDamage) {
    game.armourDefense = armour;
    game.physicalHitting = physicalHit;
    game.magicHitting = magicHit;
    game.physicalDamage = physicalDamage;
    game.magicDamage = magicDamage;
}

void SetWornItemBonus(CGame& game, int32_t PlayerState::*bonus, int32_t value) {
    // The caller picks the field through a pointer to member, for example &PlayerState::bonusStr,
    // so one function serves all four bonuses.
    game.*bonus = value;
}

void ClearWornItemBonuses(CGame& game) {
    game.bonusStr = 0;
    game.bonusInt = 0;
    game.bonusDex = 0;
    game.bonusMag = 0;
}

void NotePlayerDamage(CGame& game) {
    game.lastDamageTime = game.host.clock().NowMs();
}

void LowerPlayerPoints(CGame& game, int32_t maxHp, int32_t maxMp, int32_t maxSp) {
    // Only a value above its maximum changes: with a maximum of 60, 80 HP become 60 and 40 HP stay
    // 40.
    game.hp = std::min(game.hp, maxHp);
    game.mp = std::min(game.mp, maxMp);
    game.sp = std::min(game.sp, maxSp);
}

void MarkPlayerDead(CGame& game) {
    game.commandReady = 0;
    game.hp = 0;
    // As a signed byte 255 is -1, so code that tests for no command has to compare with -1 or
    // apply the same cast.
    game.currentCommand = static_cast<int8_t>(255);
    game.itemUseInProgress = 0;
}

void SetKnockback(CGame& game, int32_t direction, int32_t damage) {
    game.knockbackDirection = direction;
    game.knockbackDamage = damage;
}

void ChangeHomeTown(CGame& game, const char (&town)[11]) {
    // The play-mode notice sides by the town's prefix, as world entry does.
    struct TownSides {
        const char* prefix;
        HomeTownFlags flags;
    };
    // The flags stand in the order aresden, elvine, citizen, hunter. Only the prefix is compared,
    // so a longer name that begins with "elvine" still matches. No prefix begins another, so at
    // most one row fits and the loop needs no break.
    static constexpr TownSides kTowns[] = {{"aresden", {1, 0, 1, 0}},
                                           {"arehunter", {1, 0, 1, 1}},
                                           {"elvine", {0, 1, 1, 0}},
                                           {"elvhunter", {0, 1, 1, 1}}};
    // A town that matches no row keeps the defaults: no side, not a citizen, hunter set.
    HomeTownFlags flags;
    for (const TownSides& row : kTowns) {
        if (std::strncmp(town, row.prefix, std::strlen(row.prefix)) == 0) flags = row.flags;
    }
    SetHomeTown(game, town, flags);
}

void SetHomeTown(CGame& game, const char* town, const HomeTownFlags& flags) {
    // Clearing first removes the tail of a longer earlier name: "elvine" written over "arehunter"
    // would otherwise read "elvineter". The cap of 10 in strnlen keeps the copy from running on
    // when the name has no terminator within ten bytes.
    std::memset(game.homeTown, 0, sizeof game.homeTown);
    std::memcpy(game.homeTown, town, strnlen(town, 10));
    game.isAresden = flags.aresden;
    game.isElvine = flags.elvine;
    game.isCitizen = flags.citizen;
    game.isHunter = flags.hunter;
}

void SetReservedArena(CGame& game, int32_t arena) {
    game.reservedArena = arena;
}

void SetSlateEffect(CGame& game, int32_t effect) {
    game.slateEffect = effect;
}

void EndInvisibility(CGame& game) {
    game.effectInvisibility = 0;
}

// ---- The special ability of a worn item ----

void SetSpecialAbilityReady(CGame& game, int32_t ready) {
    game.specialAbilityReady = ready;
}

void SetSpecialAbility(CGame& game, int32_t ability, uint32_t now, int32_t waitSeconds) {
    game.specialAbilityState = ability;
    game.specialAbilityTime = now;
    // specialAbilityType receives the wait in seconds, which belongs with the stamp in
    // specialAbilityTime. The ability itself is in specialAbilityState.
    game.specialAbilityType = waitSeconds;
}

void SpendSpecialAbility(CGame& game, uint32_t now, int32_t waitSeconds) {
    // specialAbilityState is left as it is; ReleaseSpecialAbility is what clears it.
    game.specialAbilityReady = 0;
    game.specialAbilityTime = now;
    game.specialAbilityType = waitSeconds;
}

void ReleaseSpecialAbility(CGame& game) {
    game.specialAbilityState = 0;
}

void SetStartUpPlayerType(CGame& game) {
    game.playerType = 2;
    game.walkSecondPass = 0;
}

// ---- Commands ----

void UnlockCommands(CGame& game) {
    game.commandReady = 1;
    game.commandLockTime = 0;
}

void CountUnconfirmedCommand(CGame& game) {
    ++game.unconfirmedCommands;
}

void ConfirmCommand(CGame& game) {
    // A confirmation with nothing outstanding is ignored. A count of -1 would make the next
    // command sent look already confirmed.
    if (game.unconfirmedCommands > 0) --game.unconfirmedCommands;
}

void ClearLagStrikes(CGame& game) {
    game.lagStrikes = 0;
}

int AddLagStrike(CGame& game) {
    return ++game.lagStrikes;
}

void BeginItemUse(CGame& game) {
    game.itemUseInProgress = 1;
}

void EndItemUse(CGame& game) {
    game.itemUseInProgress = 0;
}

void BeginSkillUse(CGame& game) {
    game.skillInUse = 1;
}

void EndSkillUse(CGame& game) {
    game.skillInUse = 0;
}

void SelectSkill(CGame& game, int32_t skill) {
    game.skillInUseIndex = skill;
}

void BeginTargeting(CGame& game, int32_t bagIndex) {
    game.targeting = 1;
    game.pendingTarget = bagIndex;
}

void EndTargeting(CGame& game) {
    // pendingTarget is kept, so the selection can still be read after targeting ends.
    // CancelTargeting drops it too.
    game.targeting = 0;
}

void CancelTargeting(CGame& game) {
    game.targeting = 0;
    game.pendingTarget = -1;
}

void BeginCast(CGame& game, int32_t spell, int32_t selection) {
    game.currentCommand = MOTION_MAGIC;
    game.castSpell = spell;
    // The same field holds the bag index set by BeginTargeting, so whichever of the two runs later
    // decides what is pending.
    game.pendingTarget = selection;
}

void SetHelpDialogPending(CGame& game, int32_t pending) {
    game.helpDialogPending = pending;
}

void ToggleAutoAttack(CGame& game) {
    // This flips correctly only while the field holds 0 or 1, and ToggleRunMode relies on the
    // same. ToggleCombatMode takes any nonzero value as on.
    game.autoAttack = 1 - game.autoAttack;
}

void ToggleRunMode(CGame& game) {
    game.runMode = 1 - game.runMode;
}

void ToggleCombatMode(CGame& game) {
    game.combatMode = game.combatMode != 0 ? 0 : 1;
}

void SetDestination(CGame& game, int16_t x, int16_t y) {
    game.destinationX = x;
    game.destinationY = y;
}

void StartWalk(CGame& game) {
    // With no SP left the player walks even in run mode. The choice is made once, when the command
    // is set.
    game.currentCommand = game.runMode != 0 && game.sp > 0 ? MOTION_RUN : MOTION_MOVE;
}

void StopWalk(CGame& game) {
    // Making the player's own cell the destination leaves no earlier target to walk on to.
    game.destinationX = game.playerX;
    game.destinationY = game.playerY;
    game.currentCommand = MOTION_STOP;
}

void SetCellObject(CGame& game, int16_t objectId) {
    game.cellObjectId = objectId;
}

void ForgetMarketSeller(CGame& game) {
    std::memset(game.marketSellerName, 0, sizeof game.marketSellerName);
}

// ---- Scene ----

void CreateWorldMap(CGame& game) {
    // When the allocation fails, new gives null and mapData stays empty, which is why AnimateWorld
    // and AttachBalloon test it before use.
    game.mapData.reset(new (std::nothrow) CMapData(game));
}

void StampDrawTime(CGame& game, uint32_t now) {
    game.drawTime = now;
}

void RequestWorldRedraw(CGame& game) {
    game.worldRedraw = -1;
}

void AnimateWorld(CGame& game) {
    if (game.mapData != nullptr) game.worldRedraw = game.mapData->Animate(game.playerName);
    // UpdateEffects stands first in the condition so that the effects are stepped on every call,
    // whatever the map reported. Its result only raises a 0 to -1; a report of 2 is not
    // overwritten, so the end of the player's motion still reaches the branch that unlocks
    // commands.
    if (game.UpdateEffects() == 1 && game.worldRedraw == 0) {
        game.worldRedraw = -1;
    } else if (game.worldRedraw == kPlayerMotionEnded) {
        // The player may send the next step.
        UnlockCommands(game);
    }
}

void SwingGlarePulses(CGame& game) {
    SwingPulse(game.glarePulse3, game.glarePulse3Rising, 0, 25);
    SwingPulse(game.glarePulse, game.glarePulseRising, 0, 25);
}

void PulseSelectionGlares(CGame& game) {
    const auto pulse = [](int32_t& value, int32_t& towardLimit, int32_t limit) {
        // The limits are tested for equality, which is enough because the value moves by one and
        // so lands on them exactly. Between them the direction is kept.
        if (value == 0) towardLimit = 1;
        if (value == limit) towardLimit = 0;
        value += towardLimit != 0 ? 1 : -1;
    };
    // Each pulse has its own flag and limit, so they drift apart: a full swing up and back takes
    // 50 calls here and 200 for glarePulse.
    pulse(game.glarePulse3, game.glarePulse3Rising, 25);
    pulse(game.glarePulse, game.glarePulseRising, 100);
}

void SetObserving(CGame& game, int32_t on) {
    game.observing = on;
}

void SetEventPortal(CGame& game, int portal, const char (&code)[11], int32_t x, int32_t y) {
    // The check on portalX stands for portalY and portalMaps as well, since the three are used
    // with the same index.
    if (!IndexIn(game.portalX, portal)) return;
    game.portalX[portal] = x;
    game.portalY[portal] = y;
    // The whole row is copied, not just the text up to its terminator, so a row must not be longer
    // than the 11 bytes of code.
    std::memcpy(game.portalMaps[portal], code, sizeof game.portalMaps[portal]);
}

void ClearEventPortal(CGame& game, int portal) {
    if (!IndexIn(game.portalX, portal)) return;
    game.portalX[portal] = -1;
    game.portalY[portal] = -1;
    std::memset(game.portalMaps[portal], 0, sizeof game.portalMaps[portal]);
}

bool AttachBalloon(CGame& game, int32_t objectId, int x, int y, uint8_t kind, const char* text) {
    // This runs before the search so that a slot freed here can be used again at once. The owner's
    // earlier texts are gone even when the result is false.
    game.RemoveObjectTexts(objectId);
    // The search starts at 1, so slot 0 is never given to a balloon.
    for (size_t slot = 1; slot < kFloatingTextSlots; ++slot) {
        if (game.floatingTexts[slot] != nullptr) continue;
        auto balloon = std::make_unique<CMsg>(kind, text, static_cast<int32_t>(game.drawTime));
        balloon->objectId = objectId;
        // The map is given only the slot number, so the balloon has to be in the table before
        // AttachOwnerText is called.
        game.floatingTexts[slot] = std::move(balloon);
        if (game.mapData == nullptr ||
            game.mapData->AttachOwnerText(objectId, x, y, static_cast<int>(slot)) == 0) {
            game.floatingTexts[slot].reset();
        }
        return true;
    }
    // Reached only when every slot from 1 up is taken.
    return false;
}
