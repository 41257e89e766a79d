// The state of the edition features: markets, kill list, quick bar, top lists, achievements,
// the timed events, the Counter map, trades and the hunt bag.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/data_state.h"
#include "data/game_records.h"
#include "features/feature_records.h"
#include "features/market_state.h"

struct FeaturesState : MarketState {
    // ---- Content files read at start-up ----
    // The readers take the text of their files (it ends at its first zero byte); CGame reads
    // the files through the platform. Each returns 1 on success and 0 for a file the game
    // cannot start with; records read before a failure stay.
    // The quests of one file, by quest number. Item and stated quests take the shown name of
    // their reward item from the item names.
    int ParseQuestFile(const char* text, int16_t questType,
                       const decltype(DataState::itemNames)& itemNames);
    // The titles, descriptions and reward texts of the achievements, in file order.
    int ParseAchievements(const char* text);

    // ---- Kill list and quick bar ----
    std::array<std::unique_ptr<CMsg>, 300> killMessages;
    uint8_t quickBarSize = 0;
    int16_t quickBarSlots[9] = {};
    uint32_t quickBarDragTime = 0;

    // ---- Top lists and achievements ----
    CTopListEntry topLists[90];  // six lists of 15 rows
    int32_t topListsAsked = 0;   // requests for the top lists not answered yet
    CAchievement achievements[30];
    int16_t achievementsDone = 0;
    int32_t rankUpAvailable = 0;

    // ---- Timed events ----
    int32_t allEksEvents[3] = {};  // all-versus-all, all-EKs, all-DK-EKs running
    // City Vs City running, World War running, its start shown, World War Extreme running, its
    // start shown.
    int32_t warEvents[5] = {};
    int16_t currentEvent = 0;
    int32_t aresdenEventWins[10] = {};
    int32_t elvineEventWins[10] = {};
    int32_t eventDraws[10] = {};
    int32_t eventLastWinner[10] = {};
    int32_t eventTotals[4] = {};
    int32_t flagEventValues[3] = {};
    int32_t flagEventState = 0;
    int32_t flagEventValueA = 0;
    uint8_t flagEventValueB = 0;
    uint8_t defenseEventState = 0;
    uint8_t towerEventState = 0;
    uint8_t towerEventValue = 0;
    int32_t aresdenDefense = 0;
    int32_t elvineDefense = 0;
    int32_t warEventState = 0;
    int32_t warEventResult = 0;
    int32_t aresdenRelicHealth = 0;
    int32_t elvineRelicHealth = 0;
    int32_t aresdenScore = 0;
    int32_t elvineScore = 0;
    int32_t deathmatchKillGoal = 100;
    uint8_t summonEventRound = 255;
    uint8_t summonEventRounds = 255;
    int32_t summonEventValue = -1;
    std::vector<CDeathmatchEntry> deathmatchTop;

    // ---- Counter map ----
    CCounterScoreRow counterScoreboard[10];
    int32_t counterKills = 0;
    int32_t counterDeaths = 0;
    int32_t counterScoreShown = 0;

    // ---- Trades, quests, enchanting and the side menu ----
    int32_t tradeListKind = 5;
    int32_t tradeAmount = 1;
    int32_t tradeBallKind = -1;
    int32_t selectedTradeRow = -1;
    std::vector<CTradeOffer> tradeList;
    char tradeAmountText[9] = {};      // the ball amount typed: 8 characters and a terminator
    int32_t selectedQuestRow = -1;     // the offer the quest offers show, -1 none
    int32_t selectedOwnQuestRow = -1;  // the entry the character quests show, -1 none
    std::vector<CQuestOffer> offeredQuests;
    std::vector<CCharacterQuest> ownQuests;
    CQuestDefinition questRecords[500];
    // Entry c holds c when some stated quest of the last file read has stat code c.
    int16_t statedQuestStats[10] = {};
    uint8_t settingsFirstPage = 1;  // the settings tab shows page 1 (else page 2)
    int32_t newsRequested = 1;
    // The side menu's sliding panel: its open height (0 closed, 312 open), the draw time of its
    // last step (all bits set: not sliding), which row's page is shown, and whether it closes
    // before it opens again for the other row.
    int16_t sideMenuSlide = 0;
    uint32_t sideMenuSlideTime = 0xFFFFFFFF;
    int32_t sideMenuUpperPageShown = 0;
    int32_t sideMenuLowerPageShown = 0;
    int32_t sideMenuClosingFirst = 0;
    // Language of the bilingual dialogs: 1 English, 0 Spanish.
    int16_t englishText = 0;

    // ---- Majesty, rank and rebirth ----
    int16_t majestyDialogState = 0;
    int32_t rankPoints = 0;
    int16_t rankLevel = 0;
    int32_t rankExperience = 0;
    int32_t rankValue2 = 0;
    // The rank dialog: points not yet placed and the four bonuses being set.
    int16_t rankPointsLeft = 0;
    int16_t rankAllocStr = 0;
    int16_t rankAllocDex = 0;
    int16_t rankAllocInt = 0;
    int16_t rankAllocMag = 0;
    // The rank, level and rebirth level of the players nearby, as the server last listed them.
    std::vector<CPlayerRankEntry> nearbyRanks;
    int32_t rebirthLevel = 0;
    int32_t rebirthStatus = 0;
    int32_t rebirthEnabled = 0;

    // ---- Enchanting materials and the server's event flags ----
    int32_t lightShards = 0;
    int32_t strongShards = 0;
    int32_t fragments[9] = {};
    int16_t enchantValues[3] = {0, -1,
                                -1};  // chosen upgrade: kind (1 shard, 2 fragment), shard, stat
    char enchantCostText[200] = {};   // the chosen upgrade's price or refusal line
    // The upgrade page's drop-down list of stats.
    uint8_t enchantDropdownOpen = 0;
    int32_t enchantDropdownChoice = -1;  // the chosen entry, -1 none
    uint8_t enchantDropdownGuard = 0;    // the button press held now has acted already
    int16_t enchantDropdownHover = 0;    // 1: entry 0 chosen last, 2: another entry
    int32_t serverEventFlags[3] = {};    // quests x2, quests x3, PVP event

    // ---- Guild members online and friends ----
    struct CGuildMemberOnline {
        char name[11] = {};
        uint8_t rank = 0;  // 0 the guild master
    };
    CGuildMemberOnline guildMembersOnline[100];
    int32_t guildMembersOnlineCount = 0;
    struct CFriendEntry {
        char name[12] = {};
        int32_t online = 0;
    };
    CFriendEntry friends[19];
    int32_t friendLast = -1;  // the last listed entry, -1 none
    // The character whose file the list was read from, empty before the first read: a change
    // to the list starts from that character's file, and a save writes only that file.
    char friendListOwner[12] = {};

    // ---- Hunt bag ----
    CHuntBag huntBag;

    FeaturesState();
    // Empties the market, kill list, quick bar, event scores, Counter map, achievements,
    // rebirth and enchanting values, and the guild and friend lists of the previous character.
    void ResetFeaturesForNewCharacter();
};
