// The player's own state from the server: points, experience and level, stats, spells and
// skills, magic effects, counters, status values, achievements, the special ability and kills.
#include "net/notify_character.h"

#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "data/data.h"
#include "features/features.h"
#include "net/notify_codes.h"
#include "net/notify_common.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace {

constexpr uint8_t kBalloonNotice = 23;
constexpr uint8_t kBalloonSkill = 20;
constexpr int kPointsShown = 10;  // smaller changes of HP, MP and SP show nothing
constexpr int kLowHp = 20;
// These three sizes serve as bounds for indexes the server sends, and the first two are also the
// byte lengths of the lists in an abilities message. Changing one of those two moves every field
// behind its list.
constexpr size_t kSpells = 100;
constexpr size_t kSkills = 60;
constexpr size_t kAchievements = 30;

// The stored byte is read as signed, so only 1 to 127 count as running. Both 0 and a value such as
// 255, which reads as -1, mean that no countdown is under way.
bool CountdownRunning(uint8_t countdown) {
    return static_cast<int8_t>(countdown) > 0;
}

// A new value of HP, MP or SP: rises and falls of 10 or more are told.
void SetPoints(CGame& game, const uint8_t* message, uint32_t length, PlayerValue field,
               const char* name) {
    // The message brings the new total and not the change, as a signed 16-bit number. A short
    // message returns before anything is stored or told.
    MessageCursor c = CursorAt(message, length);
    const int16_t value = ReadI16(c);
    if (c.IsShort()) return;
    // The old value has to be taken before SetPlayerValue replaces it, because each test below
    // works on the difference.
    const int64_t old = PlayerValueOf(game, field);
    SetPlayerValue(game, field, value);
    // Differences in 64 bits: a value the server set directly may lie anywhere.
    const int64_t change = value - old;
    // With HP at 95, a message of 105 gives a change of 10 and the line "HP+ 10", while 104 gives
    // 9 and stays silent. A told gain returns here, as the rest concerns drops.
    if (change >= kPointsShown) {
        AddNoticef(game, "%s+ %lld", name, static_cast<long long>(change));
        game.PlaySoundEffect(SOUND_EFFECT, kSoundPointsGained, 0, 0);
        return;
    }
    // Only HP goes through this block; MP and SP fall to the last test. A small gain, from 1 to 9,
    // fails the second condition, while an unchanged value passes it.
    if (field == PlayerValue::kHp && value <= old) {
        // A forced logout keeps counting whatever happens to HP. The change of city below has no
        // such exception.
        if (CountdownRunning(game.logoutCountdown) && game.forcedLogout == 0) {
            StopLogoutCountdown(game);
            AddNotice(game, "Logout count cancels if HP decreases during the countdown.");
        }
        if (CountdownRunning(game.changeCityCountdown)) {
            StopChangeCityCountdown(game);
            NoticeLine(game, "ChangeCity Count cancels if HP decreases during the countdown.",
                       kEventLineChangeCity);
        }
        // Runs for small drops too, although a drop under 10 adds no "HP-" line. The low-HP
        // warning is also independent of the size of the drop: going from 20 to 19 gives it, and
        // each further drop below 20 repeats it.
        NotePlayerDamage(game);
        if (value < kLowHp) AddNotice(game, "Warning! HP is very low. Danger!!");
    }
    // A fall from 100 to 85 makes change -15, told as "HP- 15". For HP this line comes after the
    // countdown and low-HP notices.
    if (-change >= kPointsShown)
        AddNoticef(game, "%s- %lld", name, static_cast<long long>(-change));
}

// A kill asks for the automatic screenshot once the experience settled.
void MarkKill(CGame& game) {
    RequestLevelUpScreenshot(game);
}

// A spell list and the skill masteries from offset 6: 100 bytes, then 60.
bool ReadAbilities(CGame& game, MessageCursor& c) {
    // Both lists go into local arrays first, so a message that ends inside either of them changes
    // neither the spells nor the masteries. The caller learns of it through the false result.
    uint8_t spells[kSpells];
    uint8_t masteries[kSkills];
    GetBytes(c, spells, sizeof spells);
    GetBytes(c, masteries, sizeof masteries);
    if (c.IsShort()) return false;
    SetPlayerAbilities(game, spells, masteries);
    // The skill records get the levels as well, because OnNotifySkillLevel compares a new mastery
    // with the record's level wherever a record exists.
    for (size_t i = 0; i < kSkills; ++i) {
        SetSkillRecordLevel(game, static_cast<int>(i), masteries[i]);
    }
    return true;
}

// The magic effects on the player, switched on and off by (effect, kind).
enum class EffectExtra : uint8_t { kNone, kIllusion, kPoison };
// One row drives both directions. OnNotifyMagicEffectOn uses onText, onField with onValue, the
// icon and extra; OnNotifyMagicEffectOff uses offText, offField and extra. A null text or field
// skips just that step, so a row may set one field when switched on and clear another, or none,
// when switched off.
struct MagicEffectRow {
    int16_t effect;
    int16_t kind;  // -1: any kind not listed before
    const char* onText;
    const char* offText;
    int32_t CGame::*onField;  // set to onValue when switched on
    // Not every effect stores 1: the transformation row switches on by writing 0 to runMode.
    int32_t onValue;
    int32_t CGame::*offField;  // set to 0 when switched off
    int8_t icon;               // -1 none
    int16_t iconSeconds;
    EffectExtra extra;
};
// Turns a pointer to a base's member into a pointer to a member of CGame, so that fields from
// several state structs fit in one table column. The language allows this only while the struct is
// an unambiguous, non-virtual base of CGame.
constexpr int32_t CGame::*F(int32_t PlayerState::*field) {
    return static_cast<int32_t CGame::*>(field);
}
constexpr int32_t CGame::*W(int32_t WorldState::*field) {
    return static_cast<int32_t CGame::*>(field);
}
constexpr int32_t CGame::*M(int32_t MarketState::*field) {
    return static_cast<int32_t CGame::*>(field);
}
// Several rows share a field that is a plain flag and not a count: kinds 3 and 4 of effect 11 both
// use effectMagicProtection, so the off notice of either clears it. The order of the rows matters
// as well, since a row of kind -1 takes whatever the rows above it left.
constexpr MagicEffectRow kMagicEffects[] = {
    {11, 1, "You are completely protected from arrows!", "Protection from arrows has vanished.",
     F(&PlayerState::effectArrowProtection), 1, F(&PlayerState::effectArrowProtection), 3, 60,
     EffectExtra::kNone},
    {11, 2, "You are protected from magic!", "Protection from magic has vanished.",
     F(&PlayerState::effectMagicImmunity), 1, F(&PlayerState::effectMagicImmunity), 2, 60,
     EffectExtra::kNone},
    {11, 3, "Defense ratio increased by a magic shield!", "Defense shield effect has vanished.",
     F(&PlayerState::effectMagicProtection), 1, F(&PlayerState::effectMagicProtection), 4, 60,
     EffectExtra::kNone},
    {11, 4, "Defense ratio increased by a magic shield!", "Defense shield effect has vanished.",
     F(&PlayerState::effectMagicProtection), 1, F(&PlayerState::effectMagicProtection), 4, 60,
     EffectExtra::kNone},
    {11, 5, "You are completely protected from magic!",
     "Absolute Magic Protection has been vanished.", F(&PlayerState::effectMagicImmunity), 1,
     F(&PlayerState::effectMagicImmunity), 2, 60, EffectExtra::kNone},
    {12, 1, "You were bounded by a Hold Person spell! Unable to move!",
     "Hold person magic effect has vanished.", M(&MarketState::marketSetupActive), 1,
     M(&MarketState::marketSetupActive), -1, 0, EffectExtra::kNone},
    {12, 2, "You were bounded by a Paralysis spell! Unable to move!",
     "Paralysis magic effect has vanished.", M(&MarketState::marketSetupActive), 1,
     M(&MarketState::marketSetupActive), -1, 0, EffectExtra::kNone},
    {12, -1, nullptr, nullptr, M(&MarketState::marketSetupActive), 1, nullptr, -1, 0,
     EffectExtra::kNone},
    {13, 1, "You are now invisible, no one can see you!", "Invisibility magic effect has vanished.",
     F(&PlayerState::effectInvisibility), 1, F(&PlayerState::effectInvisibility), 1, 60,
     EffectExtra::kNone},
    {16, 1, "No one understands you because of language confusion magic!",
     "Language confuse magic effect has vanished.", nullptr, 0, nullptr, -1, 0, EffectExtra::kNone},
    {16, 2, "Confusion magic casted, impossible to determine player allegience.",
     "Confusion magic has vanished.", W(&WorldState::illusionActive), 1,
     W(&WorldState::illusionActive), -1, 0, EffectExtra::kNone},
    {16, 3, "Illusion magic casted, impossible to tell who is who!", "Illusion magic has vanished.",
     nullptr, 0, W(&WorldState::lookObjectId), -1, 0, EffectExtra::kIllusion},
    {16, 4, "You are thrown into confusion, and you are flustered yourself.",
     "At last, you gather your senses.", F(&PlayerState::confused), 1, F(&PlayerState::confused),
     -1, 0, EffectExtra::kNone},
    {17, -1, "You were poisoned!", "Poisoning cured!", F(&PlayerState::poisoned), 1,
     F(&PlayerState::poisoned), -1, 0, EffectExtra::kPoison},
    {18, 1, "Berserk Magic Casted!", "Berserk mode released.", F(&PlayerState::effectBerserk), 1,
     F(&PlayerState::effectBerserk), 0, 40, EffectExtra::kNone},
    {18, 2, "Fury Of War Magic Casted!", "Fury of war mode released.",
     F(&PlayerState::effectFuryOfWar), 1, F(&PlayerState::effectBerserk), -1, 0,
     EffectExtra::kNone},
    {20, 1, "Transformation magic effect, you have been transformed as a monster",
     "Transformation magic effect released.", W(&WorldState::runMode), 0, nullptr, -1, 0,
     EffectExtra::kNone},
    {23, -1, "You have been frozen! Your movement decreases to 50%.", "Freeze effect released.",
     nullptr, 0, nullptr, -1, 0, EffectExtra::kNone},
};

// The first matching row wins. (12, 2) finds the paralysis row, (12, 7) falls through to the
// textless row of kind -1 behind it, and (17, n) matches the poison row for every n. (11, 9) finds
// nothing, as effect 11 has no row of kind -1, and the result is null.
const MagicEffectRow* FindMagicEffect(int16_t effect, int16_t kind) {
    for (const MagicEffectRow& row : kMagicEffects) {
        if (row.effect == effect && (row.kind == kind || row.kind == -1)) return &row;
    }
    return nullptr;
}

// The counters set from one value: the value's width and the field.
struct CounterRow {
    uint16_t code;
    uint8_t width;  // bytes
    PlayerValue field;
};
// A counter may be sent under several codes, each with its own width, and all of them end in the
// same field. The width must be the one the code is sent with: one too large makes the message
// look short, so the value is dropped.
constexpr CounterRow kCounters[] = {
    {NOTIFY_CRIT_COUNT, 4, PlayerValue::kCritCount},
    {NOTIFY_CRIT_COUNT_ALT, 4, PlayerValue::kCritCount},
    {NOTIFY_CRIT_COUNT_8, 1, PlayerValue::kCritCount},
    {NOTIFY_CRIT_COUNT_16, 2, PlayerValue::kCritCount},
    {NOTIFY_ENEMY_KILLS_8, 1, PlayerValue::kEnemyKills},
    {NOTIFY_ENEMY_KILLS_16, 2, PlayerValue::kEnemyKills},
    {NOTIFY_ENEMY_KILLS_32, 4, PlayerValue::kEnemyKills},
    {NOTIFY_CONTRIBUTION_8, 1, PlayerValue::kContribution},
    {NOTIFY_CONTRIBUTION_16, 2, PlayerValue::kContribution},
    {NOTIFY_CONTRIBUTION_32, 4, PlayerValue::kContribution},
    {NOTIFY_COINS, 4, PlayerValue::kCoins},
    {NOTIFY_REPUTATION, 2, PlayerValue::kReputation},
};

// The special abilities a worn item gives: what using it says and what setting it says.
struct SpecialAbilityText {
    // The two texts follow different rules for the percent sign. `used` is itself the format
    // string and must hold exactly one %d, so a literal percent is written %%. `set` is passed as
    // an argument for %s and keeps a single %.
    uint16_t ability;
    const char* used;  // with the seconds it lasts
    const char* set;   // before ": Can use after ..."
};
constexpr SpecialAbilityText kSpecialAbilities[] = {
    {1, "Decrease enemy's HP by 50%%! Lasts %d seconds!",
     "Ability that decreases enemy's HP by 50%"},
    {2, "Freeze enemy! Lasts %d seconds!", "Ability that freezes enemy"},
    {3, "Paralyze enemy! Lasts %d seconds!", "Ability that paralyzes enemy"},
    {4, "Kill enemy at once! Lasts %d seconds!", "Ability that kills enemy at one time"},
    {5, "Earn same HP as you decrease enemy's HP! During %dSec!",
     "Ability that earns same HP as you decrease enemy's HP"},
    {50, "Exhaust enemy's weapon! Lasts %d seconds!", "Ability that exhausts enemy's weapon"},
    {51, "Protect from physical attack! Lasts %d seconds!",
     "Ability that protects from physical attack"},
    {52, "You are untouchable for %d seconds!", "Ability that makes character untouchable"},
};
// Has no row in the table above, so FindSpecialAbility returns null for it and
// OnNotifySpecialAbilityStatus words its notice separately.
constexpr uint16_t kIncantation = 55;
// A wait of 90 is told as 90 seconds and one of 91 as 91 / 60 = 1 minutes; the division drops the
// rest.
constexpr uint16_t kShortWaitSeconds = 91;  // from here on the wait is told in minutes

const SpecialAbilityText* FindSpecialAbility(uint16_t ability) {
    for (const SpecialAbilityText& row : kSpecialAbilities) {
        if (row.ability == ability) return &row;
    }
    return nullptr;
}

}  // namespace

// Works out the free points anew from the level and the six stats, without adding to or taking
// from the previous figure, so it can be called again without harm to the result. With level 1,
// stats that sum to 70 and no rebirth bonus it gives 3 - 70 + 67 = 0; at level 10 the same stats
// leave 27.
void ResetStatPoints(CGame& game) {
    const int64_t stats = game.strength + game.vitality + game.dexterity + game.intelligence +
                          game.magic + game.charisma;
    // In 64 bits: the level and the rebirth level are the server's values.
    const int64_t points = int64_t{game.level} * 3 - stats + 67 + game.GetRebirthStatBonus();
    SetFreeStatPoints(game, static_cast<int32_t>(points));
}

void OnNotifyHP(CGame& game, const uint8_t* message, uint32_t length) {
    SetPoints(game, message, length, PlayerValue::kHp, "HP");
}
// MP and SP share the reading and the 10-point rule with HP, but touch no countdown and give no
// low-value warning.
void OnNotifyMP(CGame& game, const uint8_t* message, uint32_t length) {
    SetPoints(game, message, length, PlayerValue::kMp, "MP");
}
void OnNotifySP(CGame& game, const uint8_t* message, uint32_t length) {
    SetPoints(game, message, length, PlayerValue::kSp, "SP");
}

void OnNotifyExperience(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t experience = ReadI32(c);
    if (c.IsShort()) return;
    // The message holds the new total, so the gain is the distance from the stored one, taken in
    // 64 bits because two 32-bit totals can lie further apart than an int32_t holds. The store at
    // the end must stay behind this.
    const long long change = static_cast<long long>(experience) - game.experience;
    if (change > 0) {
        AddNoticef(game, "Exp has been increased by %lldpoints.", change);
    } else {
        AddNoticef(game, "Exp has been decreased by %lldpoints.", -change);
    }
    SetPlayerValue(game, PlayerValue::kExperience, experience);
}

void OnNotifyLevelUp(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t level = ReadI32(c);
    if (c.IsShort()) return;
    SetPlayerValue(game, PlayerValue::kLevel, level);
    AddNoticef(game, "Level up!!! Level %d!", level);
    PlayFanfare(game);
    ShowPlayerBalloon(game, kBalloonNotice, "Level up!");
}

void OnNotifyPlayerDied(CGame& game, const uint8_t*, uint32_t) {
    MarkPlayerDead(game);
    game.StopUsingSkill();
    // ShowPlayerBalloon reports whether it could show the text. Only when it could not do the
    // event lines tell the player about the death and the restart button.
    if (!ShowPlayerBalloon(game, kBalloonNotice, "You Have Die!!")) {
        AddNotice(game, "You have died!  Click the restart button in system menu ");
        AddNotice(game, "to start again, or click the Log Out button to exit.");
    }
}

void OnNotifyPKPenalty(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t experience = ReadI32(c);
    const int32_t pkCount = ReadI32(c);
    if (c.IsShort()) return;
    AddNoticef(game,
               "You received a PK penalty because you killed an innocent player! PK-Count(%d)",
               pkCount);
    // The new total is stored in any case, but a loss is told only if there was one: from 5000 to
    // 4800 the line says 200 points.
    if (experience < game.experience) {
        AddNoticef(game, "Exp has been decreased by %lld points!",
                   static_cast<long long>(game.experience) - experience);
    }
    SetPlayerValue(game, PlayerValue::kExperience, experience);
}

void OnNotifyCriminalKill(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint16_t value = ReadU16(c);
    const uint16_t level = ReadU16(c);
    // One byte more than the 10-byte field, because GetText clears and fills width + 1 bytes and
    // so ends even a full-length name with a zero.
    char name[11];
    GetText(c, name, 10);
    c.Skip(4);
    const int32_t experience = ReadI32(c);
    if (c.IsShort()) return;
    AddNoticef(game, "Level %d win in a battle against the Criminal %s(%d)!", level, name, value);
    // The message carries the total experience after the kill. The difference from the stored
    // total feeds both this line and the prize gold line.
    const long long gained = static_cast<long long>(experience) - game.experience;
    AddNoticef(game, "Exp has been increased by %lldpoints.", gained);
    AddNoticef(game, "You can receive %lld prize gold.", gained);
    ShowPlayerBalloon(game, kBalloonNotice, "Enemy Kill!");
    MarkKill(game);
}

void OnNotifyEnemyKill(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int32_t experience = ReadI32(c);
    char name[11];
    GetText(c, name, 10);
    char guild[21];
    GetText(c, guild, 20);
    const int16_t rank = ReadI16(c);
    const int16_t count = ReadI16(c);
    if (c.IsShort()) return;
    // The banner shows how far the count rose since the last stored one: 12 after 9 gives "+3!".
    // An equal or lower count shows no banner but is still stored, so the next rise is measured
    // from it.
    if (count > game.killNoticeValue) {
        char banner[128];
        std::snprintf(banner, sizeof banner, "%s +%lld!", GameMessageText(game, 21),
                      static_cast<long long>(count) - game.killNoticeValue);
        game.ShowBanner(banner, 5);
    }
    SetKillNoticeValue(game, count);
    // A rank of -1 selects the line without a guild, in which case the guild text read above goes
    // unused.
    if (rank == -1) {
        NoticeLinef(game, kEventLineEnemyKilled, "You killed the enemy %s!", name);
    } else {
        NoticeLinef(game, kEventLineEnemyKilled, "You killed the enemy %s of %s guild!", name,
                    guild);
    }
    ShowPlayerBalloon(game, kBalloonNotice, "Enemy Kill!");
    // A negative total means that no experience is to be taken from this message, and the stored
    // value stays.
    if (experience >= 0) SetPlayerValue(game, PlayerValue::kExperience, experience);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
    MarkKill(game);
}

void OnNotifyHunger(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t level = ReadU8(c);
    if (c.IsShort()) return;
    struct HungerLine {
        uint8_t from, to;
        const char* text;
    };
    // Both ends of a range are included and the ranges do not overlap, so a level gives at most
    // one line. Level 23 reads "You are hungry...", while 26 to 30 and everything above 40 say
    // nothing.
    static constexpr HungerLine kLines[] = {{31, 40, "You are feeling hunger..."},
                                            {21, 25, "You are hungry..."},
                                            {16, 20, "You are very hungry..."},
                                            {11, 15, "You are starving..."},
                                            {0, 10, "You are starving to death!!!"}};
    for (const HungerLine& line : kLines) {
        if (level >= line.from && level <= line.to) AddNotice(game, line.text);
    }
}

void OnNotifyStatPoints(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t points = ReadI16(c);
    if (c.IsShort()) return;
    SetFreeStatPoints(game, points);
}

void OnNotifyStatsChanged(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    uint8_t stats[6];
    GetBytes(c, stats, sizeof stats);
    // This byte comes last, so the one check after it covers the whole body of 7 bytes: a message
    // that stops short of it changes no stat. Any value but 0 applies the stats without a notice.
    const uint8_t quiet = ReadU8(c);
    if (c.IsShort()) return;
    ApplyPlayerStats(game, stats);
    if (quiet == 0) AddNotice(game, "Your stat has been changed.");
}

void OnNotifyStatsUnchanged(CGame& game, const uint8_t* message, uint32_t length) {
    // Both codes lead to the same recount and the same text; they differ only in whether the
    // notice comes before or after ResetStatPoints. A message too short for a header reads as code
    // 0 and causes the recount alone.
    const uint16_t code = ReadMessageHeader(message, length).subType;
    if (code == NOTIFY_STATS_UNCHANGED) AddNotice(game, "Your stat has not been changed.");
    ResetStatPoints(game);
    if (code == NOTIFY_STATS_UNCHANGED_ALT) AddNotice(game, "Your stat has not been changed.");
}

void OnNotifyAbilities(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const bool changed = ReadMessageHeader(message, length).subType == NOTIFY_ABILITIES_CHANGED;
    // The quiet byte follows the two lists; read it first so a short body changes nothing.
    MessageCursor tail = CursorAt(message, length, kMessageHeaderSize + kSpells + kSkills);
    const uint8_t quiet = ReadU8(tail);
    // Only the "changed" code has to bring the quiet byte. For another code the message may end
    // after the two lists, and the zero read in its place is never used.
    if (changed && tail.IsShort()) return;
    if (!ReadAbilities(game, c)) return;
    // The manufacturing mastery decides which recipes the list offers.
    game.BuildCraftableList();
    if (changed && quiet == 0) AddNotice(game, "Your stat has been changed.");
}

void OnNotifyMagicLearned(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t spell = ReadI8(c);
    char name[31];
    GetText(c, name, 30);
    // The index is a signed byte, so 0xFF arrives as -1 and is refused by the first test, while
    // 100 to 127 are refused by the second. Only 0 to 99 reach LearnMagic.
    if (c.IsShort() || spell < 0 || static_cast<size_t>(spell) >= kSpells) return;
    LearnMagic(game, spell);
    AddNoticef(game, "Magic(%s): learned!", name);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
}

void OnNotifyMagicLearnFailed(CGame& game, const uint8_t* message, uint32_t length) {
    // Begins at offset 8, passing over the first two bytes of the body.
    MessageCursor c = CursorAt(message, length, kMessageHeaderSize + 2);
    char name[31];
    GetText(c, name, 30);
    const int32_t reason = ReadI32(c);
    const int32_t intNeeded = ReadI32(c);
    if (c.IsShort()) return;
    // A positive reason ends with the line about gold or INT. For zero or less the second line
    // names the INT required, the only use of intNeeded.
    if (reason > 0) {
        AddNoticef(game, "Magic (%s) :You failed learning magic! Insufficient Gold or Int .", name);
        return;
    }
    AddNoticef(game, "Magic (%s): You failed learning!", name);
    AddNoticef(game, "INT must be more than %d to learn.", intNeeded);
}

void OnNotifySkillLearned(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t skill = ReadI8(c);
    const int8_t mastery = ReadI8(c);
    if (c.IsShort() || skill < 0 || static_cast<size_t>(skill) >= kSkills) return;
    // A skill without a record is still learned: its name is left blank in the notice, and the
    // mastery is stored as usual.
    CSkill* const record = game.skills[static_cast<size_t>(skill)].get();
    AddNoticef(game, "Skill(%s): You have learned a new ability! The ability level is %d%%.",
               record != nullptr ? record->name : "", mastery);
    // The level goes to the skill's record and to the player's mastery list, and both must be set
    // before BuildCraftableList so that the recipes are chosen by the new level.
    SetSkillRecordLevel(game, skill, mastery);
    SetSkillMastery(game, skill, mastery);
    game.BuildCraftableList();
    game.PlaySoundEffect(SOUND_EFFECT, kSoundSuccess, 0, 0);
}

void OnNotifySkillLevel(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t skill = ReadI16(c);
    const int16_t mastery = ReadI16(c);
    if (c.IsShort() || skill < 0 || static_cast<size_t>(skill) >= kSkills) return;
    CSkill* const record = game.skills[static_cast<size_t>(skill)].get();
    // Taken before the two stores below, which would otherwise hide the change. The record's level
    // counts first, and the mastery list stands in when the skill has no record. The balloon
    // appears on a fall as well as a rise.
    const int32_t before = record != nullptr ? record->level : game.skillLevels[skill];
    if (mastery != before) ShowPlayerBalloon(game, kBalloonSkill, "");
    SetSkillRecordLevel(game, skill, mastery);
    SetSkillMastery(game, skill, mastery);
    // The manufacturing skill decides which recipes the list offers.
    game.BuildCraftableList();
}

void OnNotifySkillSelected(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t skill = ReadI16(c);
    if (c.IsShort()) return;
    SelectSkill(game, skill);
    // The skills dialog may ask again.
    EndSkillSelection(game);
}

void OnNotifyAbilityResult(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t result = ReadI16(c);
    if (c.IsShort()) return;
    // A result other than 0 or 1 adds no line, but the skill use ends all the same; otherwise the
    // client would go on treating it as under way.
    if (result == 0) AddNotice(game, "You failed the ability attempt.");
    if (result == 1) AddNotice(game, "You succeeded in using the ability!");
    EndSkillUse(game);
}

void OnNotifyMagicEffectOn(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t effect = ReadI16(c);
    const int16_t kind = ReadI16(c);
    c.Skip(2);
    // Used by the illusion row alone, yet required of every message: a body under 8 bytes is
    // ignored whatever its effect.
    const int16_t objectId = ReadI16(c);
    if (c.IsShort()) return;
    const MagicEffectRow* const row = FindMagicEffect(effect, kind);
    if (row == nullptr) return;
    if (row->onText != nullptr) AddNotice(game, row->onText);
    // `->` binds tighter than `.*`, so this reads the member pointer from the row first and then
    // applies it to the game.
    if (row->onField != nullptr) game.*row->onField = row->onValue;
    if (row->icon >= 0) SetMagicEffectIcon(game, row->icon, row->iconSeconds);
    if (row->extra == EffectExtra::kIllusion) game.CopyOwnerLook(objectId);
}

void OnNotifyMagicEffectOff(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t effect = ReadI16(c);
    const int16_t kind = ReadI16(c);
    if (c.IsShort()) return;
    const MagicEffectRow* const row = FindMagicEffect(effect, kind);
    if (row == nullptr) return;
    // Has to be worked out before offField is cleared below, because the poison row clears the
    // very field tested here. It keeps "Poisoning cured!" from appearing when the player was not
    // poisoned.
    const bool quiet = row->extra == EffectExtra::kPoison && game.poisoned == 0;
    if (row->offText != nullptr && !quiet) AddNotice(game, row->offText);
    if (row->offField != nullptr) game.*row->offField = 0;
}

void OnNotifySafeAttackMode(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t on = ReadI8(c);
    if (c.IsShort()) return;
    // The notice appears only when the mode really changes, so a repeated message is silent.
    // Values other than 0 and 1 leave the mode alone.
    if (on == 1) {
        if (game.safeAttackMode == 0) AddNotice(game, "Safe attack mode activated.");
        SetSafeAttackMode(game, 1);
    } else if (on == 0) {
        if (game.safeAttackMode != 0) AddNotice(game, "Safe attack mode inactivated.");
        SetSafeAttackMode(game, 0);
    }
}

void OnNotifyCounter(CGame& game, const uint8_t* message, uint32_t length) {
    const uint16_t code = ReadMessageHeader(message, length).subType;
    for (const CounterRow& row : kCounters) {
        if (row.code != code) continue;
        MessageCursor c = CursorAt(message, length);
        // The narrow forms are signed: a one-byte 0xFF is stored as -1, not 255. Any width other
        // than 1 or 2 is read as 4 bytes.
        const int32_t value = row.width == 1 ? ReadI8(c) : row.width == 2 ? ReadI16(c) : ReadI32(c);
        if (!c.IsShort()) SetPlayerValue(game, row.field, value);
        return;
    }
}

void OnNotifyStatusData(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    int32_t values[6];
    for (int32_t& value : values) value = ReadI32(c);
    // All six values, 24 bytes, must be there. A short answer applies nothing and also leaves the
    // command unconfirmed, since ConfirmCommand is reached only after the values are applied.
    if (c.IsShort()) return;
    ApplyPlayerStatusData(game, values);
    ConfirmCommand(game);
}

void OnNotifyStatusDefence(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    int8_t values[8];
    for (int8_t& value : values) value = ReadI8(c);
    const uint16_t special = ReadU16(c);
    if (c.IsShort()) return;
    ApplyPlayerDefence(game, values, special);
}

void OnNotifyStatusBonus(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // The reads are separate statements because each moves the cursor. Placed directly in the
    // call's argument list they could run in any order and mix up the fields.
    const uint16_t armour = ReadU16(c);
    const uint16_t physicalHit = ReadU16(c);
    const uint16_t magicHit = ReadU16(c);
    const uint8_t physicalDamage = ReadU8(c);
    const uint8_t magicDamage = ReadU8(c);
    if (c.IsShort()) return;
    ApplyPlayerBonus(game, armour, physicalHit, magicHit, physicalDamage, magicDamage);
}

void OnNotifyAchievementProgress(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int8_t index = ReadI8(c);
    const uint8_t percent = ReadU8(c);
    const uint8_t notice = ReadU8(c);
    // Accepts 0 to 29 only; the signed index makes bytes from 0x80 up negative, and the first
    // range test turns them away.
    if (c.IsShort() || index < 0 || static_cast<size_t>(index) >= kAchievements) return;
    SetAchievementProgress(game, index, percent, notice != 0);
}

void OnNotifySpecialAbilityReady(CGame& game, const uint8_t*, uint32_t) {
    // The flag is tested before it is set, so the sound and the notice come once and not again
    // while the ability stays ready.
    if (game.specialAbilityReady == 0) {
        game.PlaySoundEffect(SOUND_EFFECT, kSoundAbilityReady, 5, 0);
        AddNotice(game, "You can now use a special ability!");
    }
    SetSpecialAbilityReady(game, 1);
}

void OnNotifySpecialAbilityStatus(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t kind = ReadI16(c);
    const uint16_t ability = ReadU16(c);
    // What this number means depends on the kind. For 1 it is how long the effect lasts (for
    // kIncantation, the wait before the next use), for 2 the wait until first use, and for 3 the
    // wait until the ability returns.
    const uint16_t seconds = ReadU16(c);
    if (c.IsShort()) return;
    const SpecialAbilityText* const text = FindSpecialAbility(ability);
    const uint32_t now = game.host.clock().NowMs();
    switch (kind) {
        case 1:
            game.PlaySoundEffect(SOUND_EFFECT, kSoundAbilityUsed, 0, 0);
            AddNotice(game, "Use special ability!");
            // An ability without a line of its own adds none.
            if (text != nullptr) {
                AddNoticef(game, text->used, seconds);
            } else if (ability == kIncantation) {
                if (seconds < kShortWaitSeconds) {
                    AddNoticef(game,
                               "You cast a powerfull incantation, you can't use it again before "
                               "%d seconds.",
                               seconds);
                } else {
                    AddNoticef(game,
                               "You cast a powerfull incantation, you can't use it again before "
                               "%d minutes.",
                               seconds / 60);
                }
            }
            break;
        case 2:
            // Setting the ability that is already set gives no sound or text, but
            // SetSpecialAbility below still runs, so the new waiting time takes effect.
            if (ability != game.specialAbilityState) {
                game.PlaySoundEffect(SOUND_EFFECT, kSoundAbilitySet, 0, 0);
                AddNotice(game, "Special ability has been set!");
                if (text != nullptr) {
                    // The change to minutes comes at 60 here and not at kShortWaitSeconds: 59 is
                    // told as "59Sec", 60 as "1Min" and 150 as "2Min".
                    if (seconds < 60) {
                        AddNoticef(game, "%s: Can use after %dSec", text->set, seconds);
                    } else {
                        AddNoticef(game, "%s: Can use after %dMin", text->set, seconds / 60);
                    }
                }
            }
            SetSpecialAbility(game, ability, now, seconds);
            break;
        case 3:
            // Zero stands for the standard wait, 1200 seconds, which is the 20 minutes named in
            // the notice. The two must be changed together.
            if (seconds == 0) {
                SpendSpecialAbility(game, now, 1200);
                AddNotice(game, "Special ability has run out! Will be available in 20 minutes.");
            } else {
                SpendSpecialAbility(game, now, seconds);
                if (seconds < kShortWaitSeconds) {
                    AddNoticef(game,
                               "Special ability has run out! Will be available in %d seconds.",
                               seconds);
                } else {
                    AddNoticef(game,
                               "Special ability has run out! Will be available in %d minutes.",
                               seconds / 60);
                }
            }
            break;
        case 4:
            AddNotice(game, "Special ability has been released.");
            ReleaseSpecialAbility(game);
            break;
        case 5:
            game.PlaySoundEffect(SOUND_EFFECT, kSoundPendantOn, 0, 0);
            break;
        default:
            break;
    }
}

void OnNotifySlate(CGame& game, const uint8_t* message, uint32_t length) {
    struct SlateNotice {
        uint16_t code;
        const char* text;
        int32_t effect;
    };
    // The first three codes start an effect and store 1, and only the last stores 0. The stored
    // value therefore tells that some slate is at work, but not which one.
    static constexpr SlateNotice kSlates[] = {
        {NOTIFY_SLATE_INVINCIBLE,
         "You are invincible by divine protection of Kloness, the GOD OF JUSTICE.", 1},
        {NOTIFY_SLATE_MANA, "Your mana will be refilled by great Wizard.", 1},
        {NOTIFY_SLATE_EXPERIENCE,
         "You've got the wisdom. Now, the amount of experience, wich you get from enermy, is "
         "icreased.",
         1},
        {NOTIFY_SLATE_ENDED, "The effect of the prophecy-slate is disappeared.", 0},
    };
    const uint16_t code = ReadMessageHeader(message, length).subType;
    for (const SlateNotice& slate : kSlates) {
        if (slate.code != code) continue;
        AddNotice(game, slate.text);
        SetSlateEffect(game, slate.effect);
    }
}

void OnNotifyAngelicBonusReset(CGame& game, const uint8_t*, uint32_t) {
    ClearWornItemBonuses(game);
}

void OnNotifyDamageTaken(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const int16_t direction = ReadI16(c);
    const int32_t damage = ReadI32(c);
    if (c.IsShort()) return;
    SetKnockback(game, direction, damage);
}

void OnNotifyPlayModeChanged(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    // Room for the 10-byte field and its zero, so ChangeHomeTown receives a terminated text even
    // when the name fills the field.
    char town[11];
    GetText(c, town, 10);
    if (c.IsShort()) return;
    ChangeHomeTown(game, town);
    AddNotice(game, "Play mode has been changed.");
}
