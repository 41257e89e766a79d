// The state of the town, trade, social and war dialogs: warehouse, sell list, exchange,
// guild requests, quests, the crusade and the party.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/game_records.h"
#include "ui_town/town_records.h"

struct TownState {
    // ---- Warehouse, selling and manufacture ----
    int8_t shopPriceModifier = 0;  // the map's price change in percent
    std::array<std::unique_ptr<CItem>, 201> bankItems;
    std::array<std::unique_ptr<CBuildItem>, 150> buildableItems;
    CSellListEntry sellList[12];
    int16_t warehousePage = 0;   // the page the warehouse dialog shows
    char quantityText[12] = {};  // the number typed into the quantity dialog

    // ---- Exchange ----
    CExchangeEntry exchangeEntries[40];
    int16_t ownExchangeLast = 0;      // -1 none
    int16_t partnerExchangeLast = 0;  // -1 none
    // Bag items offered and held by the exchange, waiting for the server to list them; they
    // take room on the own side meanwhile.
    int16_t exchangeAddsWaiting[20] = {};
    int16_t exchangeAddsWaitingCount = 0;
    int32_t exchangeWeightWarning = 0;
    int8_t exchangeWarning = 0;  // kind 1..4, -1 none
    int32_t exchangePartnerConfirmed = 0;
    int32_t exchangeConfirmed = 0;
    CExchangeLogLine exchangeLog[3];
    char exchangePartnerName[11] = {};  // the partner's character name and its terminator

    // ---- Guild and quests ----
    CGuildRequest guildRequests[100];
    int32_t arenaRequest = 0;  // the arena the pending booking asks for; 0 none
    CQuestStatus questSlots[3];
    int16_t currentQuestSlot = 0;
    char heroItemScratch[100] = {};  // the hero item waiting for confirmation in the city hall
    CTeleportDestination teleportDestinations[37];
    int32_t teleportCount = 0;  // -1 while a list is awaited
    int32_t craftResult = 0;    // the contribution cost of the pending craft

    // ---- Crusade ----
    int32_t crusadeActive = 0;
    int32_t crusadeDuty = 0;
    int32_t crusadePoints = 0;
    int32_t killNoticeValue = 0;
    uint32_t crusadeMapInfoTime = 0;
    CCrusadeStructure crusadeStructures[300];
    char crusadeStructureMap[12] = {};
    char commanderTeleportMap[12] = {};
    char constructionMapName[12] = {};
    int32_t teleportPointX = 0;
    int32_t teleportPointY = 0;
    int32_t constructionPointX = 0;
    int32_t constructionPointY = 0;

    // ---- Party ----
    int32_t partyState = 0;
    char partyMemberNames[16][12] = {};  // entry 0 the leader
    CPartyMemberPosition partyMemberPositions[15];

    // Empties the warehouse, sell list, exchange, guild requests, quests, crusade and party
    // of the previous character.
    void ResetTownForNewCharacter();
};
