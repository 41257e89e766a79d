// The records of the town, trade, social and war dialogs: the sell list, the exchange, guild
// requests, quest slots, war buildings and party member positions.
#pragma once

#include <cstdint>

// One item chosen in the sell list dialog.
struct CSellListEntry {
    int32_t bagSlot = 0;  // -1 free
    int32_t count = 0;
};

// One item of an exchange between players: 0..19 the own offer, 20..39 the partner's.
struct CExchangeEntry {
    int32_t sprite = -1;  // -1 empty
    int32_t spriteFrame = -1;
    int32_t count = -1;
    int32_t colour = -1;
    int32_t endurance = -1;
    int32_t maxEndurance = -1;
    int32_t craftQuality = -1;  // purity + 100, or completion
    int32_t bagSlot = -1;       // the bag index of an own item
    uint32_t attribute = 0;
    char name[21] = {};           // the internal item name and its terminator
    char characterName[11] = {};  // the character name of the notification
    int8_t bonusValue = 0;
};

// One line of the exchange log.
struct CExchangeLogLine {
    int32_t side = 0;  // 1 own, 0 partner
    char description[80] = {};
    int32_t added = 0;  // 1 added, 0 removed
};

// One entry of the guild request queue; kind 0 marks a free entry.
struct CGuildRequest {
    char name[22] = {};
    uint8_t kind = 0;
};

// One of the three quest slots; targetType 0 = the slot holds no quest.
struct CQuestStatus {
    int32_t spareValue = 0;
    int16_t clientType = 0;
    int16_t kind = 0;
    int16_t reward = 0;
    int16_t targetType = 0;
    int16_t x = 0;
    int16_t y = 0;
    int16_t range = 0;
    int32_t remaining = 0;
    int32_t targetCount = 0;
    char mapName[22] = {};
};

// One destination of the city hall's teleport list.
struct CTeleportDestination {
    int32_t id = 0;
    char mapName[12] = {};
    int32_t x = 0;
    int32_t y = 0;
    int32_t cost = 0;
    int32_t eventPrice = 0;  // 1: listed under "Event Price Teleports"
    int32_t eventOnly = 0;   // 1: listed under "Event Teleports"
};

// One war building on the crusade map; type 0 = free entry.
struct CCrusadeStructure {
    int16_t x = 0;
    int16_t y = 0;
    uint8_t type = 0;
    uint8_t side = 0;
};

// Where a party member is.
struct CPartyMemberPosition {
    int32_t hpPercent = 0;
    int32_t x = 0;
    int32_t y = 0;
    char mapName[12] = {};
};
