// The player's own character: where it stands, its level and stats with the bonuses of worn
// items and rank, its magic and skills, its guild, and the effects on it. World entry fills
// it; the character messages and notifications change it.
#pragma once

#include <cstdint>
#include <cstring>

// Skill numbers (indexes of PlayerState::skillLevels) that the client itself reads.
inline constexpr int kSkillMagic = 4;
inline constexpr int kSkillAlchemy = 12;
inline constexpr int kSkillManufacturing = 13;

struct PlayerState {
    // ---- Place, kind and look ----
    int32_t playerObjectId = 0;  // the player's own occupant in the view
    int16_t playerX = 0;         // the player's map cell
    int16_t playerY = 0;
    int16_t destinationX = 0;  // the cell the player walks toward
    int16_t destinationY = 0;
    int8_t playerDirection = 0;
    int16_t playerType = 0;  // owner type 1 to 6
    int16_t playerAppearance[4] = {};
    int32_t playerColours[2] = {};
    int32_t playerStatus = 0;
    // Turn sense of the step choice: 0 clockwise after the direct direction, 1 counter-clockwise.
    int32_t walkSecondPass = 0;
    char homeTown[12] = {};
    char locationName[12] = {};  // the current location code

    // ---- Side: from the home town ----
    int32_t isAresden = 0;
    int32_t isElvine = 0;
    int32_t isCitizen = 0;
    int32_t isHunter = 0;

    // ---- Points, level and stats ----
    int32_t hp = 0;
    int32_t mp = 0;
    int32_t sp = 0;
    int32_t experience = 0;
    int32_t enemyKills = 0;
    int32_t prizeGold = 0;
    int32_t level = 0;
    int32_t maxLevel = 200;
    uint8_t strength = 0;
    uint8_t intelligence = 0;
    uint8_t vitality = 0;
    uint8_t dexterity = 0;
    uint8_t magic = 0;
    uint8_t charisma = 0;
    int32_t bonusStr = 0;  // stat bonuses of worn items
    int32_t bonusInt = 0;
    int32_t bonusDex = 0;
    int32_t bonusMag = 0;
    int16_t rankBonusStr = 0;
    int16_t rankBonusInt = 0;
    int16_t rankBonusDex = 0;
    int16_t rankBonusMag = 0;
    int16_t statPointsLeft = 0;
    int16_t statChanges[6] = {};
    int32_t majesticPoints = 0;
    int32_t majesticPointsSpent = 0;
    int32_t majestyChanged = 0;

    // ---- Guild, magic and skills ----
    char guildName[22] = {};
    int32_t guildRank = 0;  // -1 none, 0 master, above 0 member
    uint8_t learnedMagics[100] = {};
    uint8_t skillLevels[60] = {};

    // ---- Effects on the character and its derived values ----
    int32_t poisoned = 0;
    int32_t confused = 0;
    int32_t slateEffect = 0;
    int32_t effectBerserk = 0;
    int32_t effectInvisibility = 0;
    int32_t effectMagicImmunity = 0;
    int32_t effectArrowProtection = 0;
    int32_t effectMagicProtection = 0;
    int32_t specialAbilityReady = 0;
    int32_t specialAbilityState = 0;
    int32_t specialAbilityType = 0;
    uint32_t specialAbilityTime = 0;
    int32_t reservedArena = 0;
    int32_t spRecovery = 0;
    int32_t magicResistance = 0;
    int32_t mpRecovery = 0;
    int32_t physicalAbsorption = 0;
    int32_t magicAbsorption = 0;
    int32_t physicalDamage = 0;
    int32_t physicalHitting = 0;
    int32_t armourDefense = 0;

    // ---- Counters and status values the server's notifications report ----
    int32_t contribution = 0;
    int32_t coins = 0;
    int32_t reputation = 0;
    int32_t hoursInGame = 0;
    int32_t mobsKilled = 0;
    int32_t deaths = 0;
    int32_t playersKilled = 0;
    int32_t questsCompleted = 0;
    int32_t defenseRatio = 0;
    int32_t poisonResistance = 0;
    int32_t hpRecovery = 0;
    int32_t specialDefense = 0;
    int32_t magicHitting = 0;
    int32_t magicDamage = 0;
    int32_t effectFuryOfWar = 0;
    uint32_t lastDamageTime = 0;  // when HP last fell

    // What the previous character leaves behind is cleared before the next one enters. The
    // place, level and stats are not: world entry sets them.
    void ResetPlayerForNewCharacter() {
        std::memset(homeTown, 0, sizeof(homeTown));
        std::memset(guildName, 0, sizeof(guildName));
        guildRank = -1;
        std::memset(learnedMagics, 0, sizeof(learnedMagics));
        std::memset(skillLevels, 0, sizeof(skillLevels));
        statPointsLeft = 0;
        for (int16_t& change : statChanges) change = 0;
        majesticPoints = 0;
        majesticPointsSpent = 0;
        majestyChanged = 0;
        poisoned = 0;
        slateEffect = 0;
        effectBerserk = 0;
        effectInvisibility = 0;
        effectMagicImmunity = 0;
        effectArrowProtection = 0;
        effectMagicProtection = 0;
        specialAbilityReady = 0;
        specialAbilityState = 0;
        specialAbilityType = 0;
        specialAbilityTime = 0;
        reservedArena = 0;
        spRecovery = 0;
        magicResistance = 0;
        mpRecovery = 0;
        physicalAbsorption = 0;
        magicAbsorption = 0;
        physicalDamage = 0;
        physicalHitting = 0;
        armourDefense = 0;
        ResetCountersForNewCharacter();
    }

    // The counters the notifications report are the previous character's until the server
    // reports the next one's.
    void ResetCountersForNewCharacter() {
        contribution = 0;
        coins = 0;
        reputation = 0;
        hoursInGame = 0;
        mobsKilled = 0;
        deaths = 0;
        playersKilled = 0;
        questsCompleted = 0;
        defenseRatio = 0;
        poisonResistance = 0;
        hpRecovery = 0;
        specialDefense = 0;
        magicHitting = 0;
        magicDamage = 0;
        effectFuryOfWar = 0;
        lastDamageTime = 0;
    }
};
