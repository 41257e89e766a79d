// CGame::ResetGameState: empties everything of the previous character, so that the next one
// enters the world with the state of a fresh start.
#include <cstring>

#include "core/game.h"
#include "world/motion_codes.h"

namespace {

template <typename Table>
void EmptyTable(Table& table) {
    for (auto& slot : table) slot.reset();
}

template <typename T, size_t N>
void Fill(T (&array)[N], T value) {
    for (T& element : array) element = value;
}

}  // namespace

void CGame::ResetGameState() {
    // Commands and input.
    autoAttack = 0;
    commandLockTime = 0;
    textInputActive = 0;
    textInputBuffer = nullptr;
    worldEntryFlag = 0;
    currentCommand = MOTION_STOP;
    unconfirmedCommands = 0;
    targeting = 0;
    pendingTarget = -1;
    combatMode = 0;
    runMode = 0;
    mousePressState = 0;
    lastClickTime = 0;
    dragKind = 0;
    skillInUse = 0;
    itemUseInProgress = 0;
    skillInUseIndex = -1;
    lagStrikes = 0;
    critCount = 0;
    attackSkillFlag = 0;
    pathRetry = 0;
    blockedCellX = -1;
    blockedCellY = -1;
    messagesBlocked = 0;
    helpDialogPending = 0;
    logoutCountdown = 255;
    logoutCountdownTime = 0;
    // A logout the server forced on the previous character must not make the next one deaf
    // to the close request.
    forcedLogout = 0;
    changeCityCountdown = 255;
    changeCityCountdownTime = 0;

    // Scene.
    groundCacheX = 0;
    groundCacheY = 0;
    backgroundDirty = 1;
    weather = 0;
    weatherActive = 0;
    weatherStepTime = 0;
    objectLayerTime = host.clock().NowMs();
    glarePulse = 0;
    glarePulseRising = 0;
    glarePulse3 = 0;
    glarePulse3Rising = 0;
    isNight = 0;
    mapEnvironment = 0;
    onFightMap = 0;
    illusionActive = 0;
    illusionOwnerType = 0;
    observing = 0;
    knockbackDirection = 0;
    knockbackDamage = 0;
    mapDataFlag = 0;
    playerAdminByte = 0;
    lookObjectId = 0;

    // The player's own character.
    std::memset(homeTown, 0, sizeof(homeTown));
    std::memset(guildName, 0, sizeof(guildName));
    guildRank = -1;
    std::memset(learnedMagics, 0, sizeof(learnedMagics));
    std::memset(skillLevels, 0, sizeof(skillLevels));
    statPointsLeft = 0;
    Fill(statChanges, int16_t{0});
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

    // Owned lists.
    EmptyTable(effects);
    EmptyTable(floatingTexts);
    EmptyTable(chatHistory);
    EmptyTable(whisperTargets);
    EmptyTable(shopItems);
    EmptyTable(bagItems);
    EmptyTable(bankItems);
    EmptyTable(marketBuyItems);
    EmptyTable(textDialogLines);
    EmptyTable(npcTalkLines);
    EmptyTable(killMessages);

    // Dialogs: all closed without their clean-up; the bottom panel keeps its slot.
    Fill(dialogOpen, int32_t{0});
    for (int slot = 0; slot < kLastManagedSlot; ++slot) dialogOrder[slot] = 0;
    for (CDialogBox& box : dialogs) {
        box.values[17] = 0;
        box.view = 0;
        box.scrollDragging = 0;
    }
    dialogs[DLG_KILL_LIST].values[0] = 2;
    for (CSellListEntry& entry : sellList) entry = CSellListEntry{-1, 0};
    for (CMarketSlot& slot : ownMarketSlots) {
        slot = CMarketSlot{};
        slot.bagIndex = -1;
    }
    for (CShopPage& page : shopPages) page = CShopPage{-1, -1, {}};
    ownExchangeLast = -1;
    partnerExchangeLast = -1;
    exchangeWeightWarning = 0;
    exchangeWarning = -1;
    quickBarSize = 0;
    Fill(quickBarSlots, int16_t{-1});
    quickBarDragTime = 0xFFFFFFFF;
    Fill(chatChannelShown, int16_t{99});
    std::memset(bannerText, 0, sizeof(bannerText));
    bannerSeconds = 0;
    bannerStartTime = 0;
    for (CGuildNameCacheEntry& entry : guildNameCache) {
        entry = CGuildNameCacheEntry{};
        entry.rank = -1;
    }
    for (CGuildRequest& request : guildRequests) request = CGuildRequest{};
    for (CEventLine& line : upperEventLines) line = CEventLine{frameTime, 0, {}};
    for (CEventLine& line : lowerEventLines) line = CEventLine{frameTime, 0, {}};
    for (CQuestStatus& slot : questSlots) slot = CQuestStatus{};
    Fill(dialogCloseValues, int32_t{0});

    // War, party and events.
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
    std::memset(portalMaps, 0, sizeof(portalMaps));
    Fill(portalX, int32_t{-1});
    Fill(portalY, int32_t{-1});
    std::memset(partyMemberNames, 0, sizeof(partyMemberNames));
    for (CPartyMemberPosition& position : partyMemberPositions) position = CPartyMemberPosition{};
    partyState = 0;
    Fill(aresdenEventWins, int32_t{0});
    Fill(elvineEventWins, int32_t{0});
    Fill(eventDraws, int32_t{0});
    Fill(eventLastWinner, int32_t{0});
    Fill(eventTotals, int32_t{0});
    Fill(flagEventValues, int32_t{0});
    flagEventState = 0;
    flagEventValueA = 0;
    flagEventValueB = 255;
    defenseEventState = 255;
    towerEventState = 255;
    towerEventValue = 255;
    aresdenDefense = -1;
    elvineDefense = -1;
    warEventState = -1;
    warEventResult = -1;
    aresdenRelicHealth = -1;
    elvineRelicHealth = -1;
    aresdenScore = -1;
    elvineScore = -1;
    currentEvent = 0;
    for (CCounterScoreRow& row : counterScoreboard) row = CCounterScoreRow{{}, -1, -1, -1};
    counterKills = 0;
    counterDeaths = 0;
    counterScoreShown = 1;
    for (CAchievement& achievement : achievements) {
        achievement.done = 0;
        achievement.progress = 0;
    }
    achievementsDone = 0;
    rankUpAvailable = 0;

    // Settings: the alternative sprite sets are switched off so that the settings file
    // switches them on again where it asks for them.
    transparentBag = 0;
    lowSprites = 0;
    redSteps = 0;
    candySize = 0;
    LoadSettings();
    groundItemLimit = 100;
    showItemBoxes = 1;
    showAfk = 1;
    showSteps = 1;
    hideTrees = 1;
    showColours = 1;
    showShadows = 1;
    showStars = 1;
    showGlares = 1;
}
