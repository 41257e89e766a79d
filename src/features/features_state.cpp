// The edition features' start values and their reset for a new character.
#include "features/features_state.h"

namespace {

void ClearTopLists(CTopListEntry (&topLists)[90]) {
    for (CTopListEntry& entry : topLists) {
        entry = CTopListEntry{};
        entry.town = 255;
        entry.count = -1;
    }
}

}  // namespace

FeaturesState::FeaturesState() {
    ClearTopLists(topLists);
}

void FeaturesState::ResetFeaturesForNewCharacter() {
    ResetMarketForNewCharacter();
    // The lists and events the server reported, and the hunt bag it filled, are told anew to
    // the next character.
    ClearTopLists(topLists);
    topListsAsked = 0;
    for (int32_t& running : allEksEvents) running = 0;
    for (int32_t& running : warEvents) running = 0;
    huntBag = CHuntBag{};
    for (auto& message : killMessages) message.reset();
    quickBarSize = 0;
    for (int16_t& slot : quickBarSlots) slot = -1;
    quickBarDragTime = 0xFFFFFFFF;

    currentEvent = 0;
    for (auto* table : {&aresdenEventWins, &elvineEventWins, &eventDraws, &eventLastWinner}) {
        for (int32_t& value : *table) value = 0;
    }
    for (int32_t& value : eventTotals) value = 0;
    for (int32_t& value : flagEventValues) value = 0;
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
    // The summon event and the Deathmatch top list the last session was told of.
    summonEventRound = 255;
    summonEventRounds = 255;
    summonEventValue = -1;
    deathmatchTop.clear();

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

    // The rank values and the ranks of the players around are told anew to the next
    // character; until then no rank points show and no name plate uses the old list.
    rankPoints = 0;
    rankLevel = 0;
    rankExperience = 0;
    rankValue2 = 0;
    // The stats the majesty dialog lowered, beside the pool and changes the player's own reset
    // clears.
    majestyDialogState = 0;
    rankPointsLeft = 0;
    rankAllocStr = 0;
    rankAllocDex = 0;
    rankAllocInt = 0;
    rankAllocMag = 0;
    nearbyRanks.clear();
    rebirthLevel = 0;
    rebirthStatus = 0;
    rebirthEnabled = 0;
    lightShards = 0;
    strongShards = 0;
    for (int32_t& count : fragments) count = 0;
    for (int32_t& flag : serverEventFlags) flag = 0;
    for (CGuildMemberOnline& member : guildMembersOnline) member = CGuildMemberOnline{};
    guildMembersOnlineCount = 0;
    for (CFriendEntry& entry : friends) entry = CFriendEntry{};
    friendLast = -1;
    friendListOwner[0] = '\0';
    // The taken quests are the last character's: a request naming one by its index would reach
    // the next character's own list on the server. The server's offers are nobody's and stay.
    ownQuests.clear();
    selectedOwnQuestRow = -1;
    // The trade offers the server listed, and the one chosen among them.
    tradeList.clear();
    selectedTradeRow = -1;
    // The side menu's panel as a fresh game has it: closed, not sliding, no page shown.
    sideMenuSlide = 0;
    sideMenuSlideTime = 0xFFFFFFFF;
    sideMenuUpperPageShown = 0;
    sideMenuLowerPageShown = 0;
    sideMenuClosingFirst = 0;
}
