// The records of the edition features: top lists, the Counter scoreboard, achievements, the
// ranks of players nearby, quest definitions, the own market stall and the party hunt bag.
#pragma once

#include <cstdint>

// One row of a top list.
struct CTopListEntry {
    char name[11] = {};
    uint8_t town = 0;  // 1 and 2 the towns, anything else none
    char townText[8] = {};
    int32_t count = 0;
};

// One row of the Counter map's top ten.
struct CCounterScoreRow {
    char name[11] = {};
    int16_t kills = 0;
    int16_t deaths = 0;
    int16_t level = 0;
};

// One row of the Deathmatch list.
struct CDeathmatchEntry {
    char name[12] = {};  // at most 11 characters
    int32_t kills = 0;
    int32_t deaths = 0;
};

struct CAchievement {
    int32_t done = 0;
    int8_t progress = 0;  // percent
    char title[25] = {};
    char description[100] = {};
    char reward[50] = {};
};

// The rank of a player nearby, for the name plates and chat balloons.
struct CPlayerRankEntry {
    int32_t objectId = 0;
    int16_t rank = 0;
    int16_t level = 0;
    int16_t rebirthLevel = 0;
};

// Quest kinds: the file a quest definition came from.
inline constexpr int16_t QUEST_TYPE_CONTRIBUTION = 1;
inline constexpr int16_t QUEST_TYPE_ITEM = 2;
inline constexpr int16_t QUEST_TYPE_STATED = 3;

// One quest of the quest files, kept in the slot of its number.
struct CQuestDefinition {
    int16_t number = 0;  // 0: an empty slot
    int16_t side = 0;    // 1 the town "aresden", 2 the others
    int16_t targetType = 0;
    int32_t targetCount = 0;
    int16_t minLevel = 0;
    int16_t maxLevel = 0;
    int32_t contribution = 0;
    char mapName[20] = {};
    char rewardText[50] = {};
    int16_t type = 0;  // QUEST_TYPE_
    int16_t statCode = 0;
};

// One quest the server offers; the texts are terminated within their fields.
struct CQuestOffer {
    int16_t questId = 0;  // below 100 a contribution quest, from 100 an items quest
    char mobName[21] = {};
    char secondName[12] = {};
    char mapName[12] = {};
    int32_t kills = 0;
    int32_t value = 0;
    char reward[21] = {};  // "none" or "None": no reward
};

// One entry of a quest the character has taken; entries with equal ids form one quest.
struct CCharacterQuest {
    int16_t questId = 0;
    char mobName[21] = {};
    char secondName[12] = {};
    char mapName[12] = {};
    int32_t currentKills = 0;
    int32_t kills = 0;
    int32_t value = 0;
    char reward[21] = {};
    int16_t active = 0;     // 1 active, else paused
    int16_t completed = 0;  // 1 completed
};

// One slot of the player's own market stall.
struct CMarketSlot {
    int32_t bagIndex = 0;  // -1 free
    int32_t quantity = 0;
    int32_t price = 0;
    char name[64] = {};
    char line1[64] = {};
    char line2[64] = {};
};

// One offer of a trade list: a name beginning with '#' is a section heading. The name holds 21
// characters and a terminator.
struct CTradeOffer {
    char name[22] = {};
    int32_t price = 0;
    int16_t sprite = 0;
    int16_t spriteFrame = 0;
    int16_t colour = 0;  // a colour index; 0 none
};

// The party's shared loot pool and its raffle.
struct CHuntBag {
    char items[24][21] = {};
    char owners[24][13] = {};
    int32_t itemCounts[24] = {};
    int32_t itemAttributes[24] = {};
    uint8_t raffleRunning = 0;
    int32_t itemCount = 0;
    char prizes[24][21] = {};
    char winners[24][13] = {};
    int32_t prizeCounts[24] = {};
    int32_t prizeAttributes[24] = {};
    int32_t prizeTimes[24] = {};
    int32_t prizeCount = 0;
    uint8_t huntMode = 0;
    int32_t viewIndex = 0;
    int32_t viewTotal = 0;
};
