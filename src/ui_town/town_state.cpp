// The town dialogs' reset for a new character.
#include "ui_town/town_state.h"

#include <cstring>

void TownState::ResetTownForNewCharacter() {
    for (auto& item : bankItems) item.reset();
    for (CSellListEntry& entry : sellList) entry = CSellListEntry{-1, 0};
    ownExchangeLast = -1;
    partnerExchangeLast = -1;
    exchangeWeightWarning = 0;
    exchangeWarning = -1;
    exchangePartnerConfirmed = 0;
    exchangeConfirmed = 0;
    // An exchange started without a partner's name shows the name it keeps: never the last
    // character's partner.
    std::memset(exchangePartnerName, 0, sizeof(exchangePartnerName));
    // A deposit on the warehouse keeper goes to the page last shown: the next character's
    // warehouse opens on the first.
    warehousePage = 0;
    // No add of the last character's exchange waits for its listing.
    for (int16_t& slot : exchangeAddsWaiting) slot = 0;
    exchangeAddsWaitingCount = 0;
    for (CGuildRequest& request : guildRequests) request = CGuildRequest{};
    arenaRequest = 0;
    for (CQuestStatus& slot : questSlots) slot = CQuestStatus{};
    currentQuestSlot = 0;
    craftResult = 0;
    // No teleport list of the last connection is awaited.
    teleportCount = 0;

    crusadeActive = 0;
    crusadeDuty = 0;
    crusadePoints = 0;
    killNoticeValue = 0;
    crusadeMapInfoTime = 0;
    for (CCrusadeStructure& structure : crusadeStructures) structure = CCrusadeStructure{};
    std::memset(crusadeStructureMap, 0, sizeof(crusadeStructureMap));
    std::memset(commanderTeleportMap, 0, sizeof(commanderTeleportMap));
    std::memset(constructionMapName, 0, sizeof(constructionMapName));
    teleportPointX = -1;
    teleportPointY = -1;
    constructionPointX = -1;
    constructionPointY = -1;

    std::memset(partyMemberNames, 0, sizeof(partyMemberNames));
    for (CPartyMemberPosition& position : partyMemberPositions) position = CPartyMemberPosition{};
    partyState = 0;
}
