// The game object: construction defaults, the mode machine, the frame dispatch, leaving the
// world, the reset before a character enters the world, the idle release, the restore of lost
// sprites and the release at shutdown.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/loader.h"
#include "media/screen_mode.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "platform/key_value_store.h"
#include "support/archive_fixture.h"
#include "support/headless_client.h"
#include "world/effect.h"
#include "world/map_data.h"

namespace {

using test_support::HeadlessClient;
using test_support::QueuedIds;

// Works on a CGame with no App around it, so messages that the game posts stay in the queue for
// the test to look at and nothing destroys the window or drives the frames.
class GameTest : public ::testing::Test {
  protected:
    // The game is built before the settings file is written. That is in time for ResetGameState,
    // which a test calls later.
    GameTest() : game(std::make_unique<CGame>(client.host())) {
        // The settings file that a reset reads opens no dialog (without a file, the defaults
        // open the guide map).
        client.data().WriteFile("DATA/Settings.cfg", "GuideMap = 0\r\n");
    }

    platform::HeadlessPlatform& host() { return client.host(); }

    // client is declared first because the game is built on its host; it is therefore destroyed
    // last.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

// The start values that behaviour depends on before anything sets them: the loader first, the
// display's first size, sound and commands off until the initialisation, the player standing,
// and the "nothing" markers (-1, 255) where 0 would name a real slot, row or town.
TEST_F(GameTest, ConstructionDefaults) {
    // int64_t holds both -1 and 255 as they are, whatever the width and sign of the field, so one
    // loop can compare them all. In a narrower type the two marks could become the same value.
    struct Row {
        const char* field;
        int64_t actual;
        int64_t expected;
    };
    const CGame& g = *game;
    const Row rows[] = {
        {"gameMode", g.gameMode, MODE_LOADING},
        {"screen mode", GetScreenMode(), SCREEN_MODE_640X480},
        {"screenSize800Requested", g.screenSize800Requested, 1},
        {"screenSize640Requested", g.screenSize640Requested, 0},
        {"screenSize1024Requested", g.screenSize1024Requested, 0},
        {"soundOn", g.soundOn, 0},
        {"musicOn", g.musicOn, 0},
        {"appActive", g.appActive, 0},
        {"commandReady", g.commandReady, 0},
        {"currentCommand (standing)", g.currentCommand, 80},
        {"tradeBallKind", g.tradeBallKind, -1},
        {"selectedTradeRow", g.selectedTradeRow, -1},
        {"selectedQuestRow", g.selectedQuestRow, -1},
        {"enchantDropdownChoice", g.enchantDropdownChoice, -1},
        {"selectedMobType", g.selectedMobType, -1},
        {"summonEventRound", g.summonEventRound, 255},
        {"summonEventRounds", g.summonEventRounds, 255},
        {"summonEventValue", g.summonEventValue, -1},
        {"selectedMagic (nothing stored)", g.selectedMagic, -1},
        {"hotkeys[4] (nothing stored)", g.hotkeys[4], -1},
        // Never stored: unbound all the same, or emptying bag slot 0 releases its F12.
        {"hotkeys[5] (never stored)", g.hotkeys[5], -1},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.field;

    for (const int32_t extra : g.dialogs[DLG_ENCHANTING].extras) EXPECT_EQ(extra, -1);
    for (const CTopListEntry& entry : g.topLists) {
        EXPECT_EQ(entry.town, 255);
        EXPECT_EQ(entry.count, -1);
        EXPECT_EQ(entry.name[0], '\0');
    }
}

TEST_F(GameTest, SetGameModeRestartsTheScreenAndTurnsServerSelectionIntoLogin) {
    struct Row {
        int8_t requested;
        int8_t held;
    };
    // The server selection has to stay last: every turn fills worldName with x again, and the
    // check after the loop sees only what the final turn left.
    const Row rows[] = {{MODE_MAIN_MENU, MODE_MAIN_MENU},
                        {MODE_IN_WORLD, MODE_IN_WORLD},
                        {MODE_TERMINATED, MODE_TERMINATED},
                        {MODE_SELECT_SERVER, MODE_LOGIN}};
    for (const Row& row : rows) {
        std::memset(game->worldName, 'x', sizeof(game->worldName));
        game->screenFrame = 7;
        game->frameTime = 123456;
        game->SetGameMode(row.requested);
        EXPECT_EQ(game->gameMode, row.held);
        EXPECT_EQ(game->screenFrame, 0);
        // The start time of a mode is the frameTime of the running frame, not a new reading of the
        // clock.
        EXPECT_EQ(game->modeStartTime, 123456u);
    }
    // Only the server selection rewrites the world name, all 32 bytes of it.
    char expected[32] = "RUV";
    // The initialiser fills the 29 characters after RUV with zeros, so memcmp fails if even one x
    // of the earlier fill is left.
    EXPECT_EQ(std::memcmp(game->worldName, expected, sizeof(expected)), 0);
}

TEST_F(GameTest, RunFrameRunsTheScreenOfTheMode) {
    ASSERT_EQ(game->Init(""), 1);
    struct Row {
        int8_t mode;
        bool draws;
    };
    // Modes 21 and -3 lie outside the values used and must fall through without drawing, like 16,
    // 18 and 19 in between. Even these take the new frameTime, as the last check of the loop
    // shows.
    const Row rows[] = {
        {MODE_TERMINATED, false},
        {MODE_MAIN_MENU, true},
        {MODE_CONNECTING, true},
        {MODE_LOADING, true},
        {MODE_WAITING_INIT_DATA, false},
        {MODE_IN_WORLD, true},
        {MODE_CONNECTION_LOST, true},
        {MODE_MESSAGE, true},
        {MODE_CREATE_ACCOUNT, true},
        {MODE_LOGIN, true},
        {MODE_CHARACTER_IN_USE, true},
        {MODE_SELECT_CHARACTER, true},
        {MODE_CREATE_CHARACTER, true},
        {MODE_WAITING_RESPONSE, true},
        {MODE_DELETE_CHARACTER, true},
        {MODE_LOGIN_RESULT, true},
        {MODE_CHANGE_PASSWORD, true},
        {16, false},
        {MODE_VERSION_MISMATCH, true},
        {18, false},
        {19, false},
        {MODE_SELECT_SERVER, true},
        {21, false},
        {-3, false},
    };
    // No logout is counting down, as the reset before every entry leaves it.
    game->logoutCountdown = 255;
    for (const Row& row : rows) {
        // Held directly: SetGameMode would turn the server selection into the login.
        game->gameMode = row.mode;
        // The clock has to move before each frame; otherwise frameTime could match it merely
        // because an earlier row had set it.
        host().fakeClock().Advance(16);
        // PresentCount only grows, so the frames of one row are the difference.
        const int before = host().PresentCount();
        game->RunFrame();
        EXPECT_EQ(host().PresentCount() - before, row.draws ? 1 : 0) << int{row.mode};
        EXPECT_EQ(game->frameTime, host().fakeClock().NowMs()) << int{row.mode};
    }
}

TEST_F(GameTest, QuitScreenAsksForTheWindowToGo) {
    ASSERT_EQ(game->Init(""), 1);
    game->SetGameMode(MODE_QUIT);
    // The farewell picture stays for 99 frames; the hundredth asks for the window to go.
    for (int frame = 1; frame < 100; ++frame) game->RunFrame();
    // The loop ran frames 1 to 99, and none of them may post the request.
    EXPECT_TRUE(QueuedIds(host().events()).empty());
    game->RunFrame();
    EXPECT_EQ(QueuedIds(host().events()), std::vector<uint32_t>{platform::kMsgDestroy});
    // The mode changes at once, while the window is left to whoever handles kMsgDestroy; later
    // frames therefore draw nothing and cannot ask twice.
    EXPECT_EQ(game->gameMode, MODE_TERMINATED);
}

TEST_F(GameTest, LoaderStepsThroughItsProgressValuesToTheMainMenu) {
    std::vector<int> seen;
    // Each value is noted before the call that works on it, so the last entry, 100, is the step
    // that leads to the main menu. 40 calls are more than the 27 needed and stop a loader that is
    // stuck.
    for (int call = 0; call < 40 && game->gameMode == MODE_LOADING; ++call) {
        seen.push_back(game->loadingStep);
        ScreenLoading(*game, false);
    }
    ASSERT_EQ(seen.size(), 27u);
    EXPECT_EQ(seen[1], 4);
    // Entry 1 is 4 and entry 24 is 96, which is 4 for each step; the last two steps go up by 2
    // only, giving 27 calls.
    EXPECT_EQ(seen[24], 96);
    EXPECT_EQ(seen[25], 98);
    EXPECT_EQ(seen[26], 100);
    EXPECT_EQ(game->gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game->loadingStep, 100);

    // A value that is no step does nothing.
    game->SetGameMode(MODE_LOADING);
    // 5 lies between the steps 4 and 8, so the loader has to match its steps exactly; one that
    // tested a range would move on from here.
    game->loadingStep = 5;
    ScreenLoading(*game, false);
    EXPECT_EQ(game->loadingStep, 5);
    EXPECT_EQ(game->gameMode, MODE_LOADING);
}

// A playing buffer of the headless mixer, advanced so that its position is not 0.
std::unique_ptr<CSoundBuffer> PlayingSound(platform::AudioDevice& audio, const char* name) {
    auto sound = std::make_unique<CSoundBuffer>();
    platform::WaveFormat format;
    sound->buffers[0] = audio.CreateBuffer(format, 44100, name);
    // CreateBuffer can return null. The object then comes back with an empty buffers[0], so a
    // caller has to check before it uses the buffer.
    if (sound->buffers[0] != nullptr) {
        sound->buffers[0]->SetPosition(100);
        sound->buffers[0]->Play(true);
    }
    return sound;
}

TEST_F(GameTest, LeavingTheWorldDropsTheConnectionAndStopsRainAndMusic) {
    game->SetGameMode(MODE_IN_WORLD);
    game->gameSocket = std::make_unique<XSocket>();
    game->escapePressed = 1;
    // Set by hand because Init is not run here and the constructor leaves music off; with these at
    // 0 the test might never reach the code that stops the buffers.
    game->soundAvailable = 1;
    game->musicOn = 1;
    game->soundsE[38] = PlayingSound(host().audio(), "E38");
    game->music = PlayingSound(host().audio(), "music");
    ASSERT_NE(game->soundsE[38]->buffers[0], nullptr);

    game->OnLeaveWorldRequest();
    EXPECT_EQ(game->gameMode, MODE_QUIT);
    EXPECT_EQ(game->gameSocket, nullptr);
    EXPECT_EQ(game->escapePressed, 0);
    for (CSoundBuffer* sound : {game->soundsE[38].get(), game->music.get()}) {
        EXPECT_FALSE(sound->buffers[0]->IsPlaying());
        // Position 0 and not just silence is needed: the buffers were put at 100 before they
        // played, so a stop without a rewind would show here.
        EXPECT_EQ(sound->buffers[0]->Position(), 0u);
    }
}

TEST_F(GameTest, LeavingTheWorldOutsideTheWorldDoesNothing) {
    for (const int8_t mode : {MODE_MAIN_MENU, MODE_LOGIN, MODE_LOADING}) {
        game->SetGameMode(mode);
        game->gameSocket = std::make_unique<XSocket>();
        game->OnLeaveWorldRequest();
        EXPECT_EQ(game->gameMode, mode);
        EXPECT_NE(game->gameSocket, nullptr);
    }
}

// Leaves traces of a played character in every part that the reset covers.
void Dirty(CGame& g) {
    // The values differ from what the reset sets, such as 4 against 255 for the logout countdown;
    // a field dirtied with its own reset value would let a missing reset pass.
    g.forcedLogout = 1;
    g.logoutCountdown = 4;
    g.changeCityCountdown = 3;
    g.currentCommand = 11;
    g.pendingTarget = 7;
    g.skillInUseIndex = 2;
    g.blockedCellX = 3;
    g.textInputActive = 1;
    // static, because textInputBuffer goes on pointing to it after this function returns.
    static char buffer[8] = "abc";
    g.textInputBuffer = buffer;
    g.guildRank = 2;
    std::strcpy(g.guildName, "Guild");
    g.learnedMagics[5] = 1;
    g.effects[2] = std::make_unique<CEffect>();
    g.bagItems[3] = std::make_unique<CItem>();
    g.killMessages[0] = std::make_unique<CMsg>();
    for (int id = 0; id < 100; ++id) {
        g.dialogOpen[id] = 1;
        // Gives 1 to 86, never 0, so an emptied slot can be told from one left alone. Slots 97, 98
        // and 99 get 12, 13 and 14, which the reset has to keep.
        g.dialogOrder[id] = static_cast<int8_t>(id % 86 + 1);
        g.dialogs[id].values[17] = 9;
        g.dialogs[id].view = 3;
        g.dialogs[id].scrollDragging = 1;
        // Each dialog gets its own x, so the reset test can see that positions stay.
        g.dialogs[id].x = static_cast<int16_t>(id);
    }
    g.sellList[4] = CSellListEntry{6, 2};
    g.quickBarSlots[1] = 4;
    g.chatChannelShown[24] = 24;
    std::strcpy(g.upperEventLines[5].text, "line");
    g.portalX[10] = 5;
    g.partyMemberNames[15][0] = 'p';
    g.achievements[3].done = 1;
    g.achievements[3].progress = 50;
    std::strcpy(g.achievements[3].title, "Title");
    g.dialogCloseValues[1] = 4;
    // What the notifications report.
    g.contribution = 12;
    g.lastDamageTime = 900;
    g.effectFuryOfWar = 1;
    g.exchangeConfirmed = 1;
    g.exchangePartnerConfirmed = 1;
    g.currentQuestSlot = 3;
    g.craftResult = 40;
    g.rebirthLevel = 2;
    g.lightShards = 5;
    g.fragments[8] = 7;
    g.serverEventFlags[2] = 1;
    std::strcpy(g.guildMembersOnline[99].name, "member");
    // The count goes with the entry at index 99, the last of 100; the reset has to clear both
    // count and names.
    g.guildMembersOnlineCount = 100;
    std::strcpy(g.friends[18].name, "friend");
    g.friendLast = 18;
    g.pingResponseTime = 77;
    g.motionUnlockCount = 2;
}

// The values that the reset sets, as one list to compare whole resets with.
std::vector<int64_t> Fingerprint(const CGame& g) {
    // Pointers go in as set or not set: their addresses say nothing about the state and could
    // differ between two equal resets.
    std::vector<int64_t> out = {g.forcedLogout,
                                g.logoutCountdown,
                                g.changeCityCountdown,
                                g.currentCommand,
                                g.pendingTarget,
                                g.skillInUseIndex,
                                g.blockedCellX,
                                g.textInputActive,
                                g.textInputBuffer != nullptr,
                                g.guildRank,
                                g.guildName[0],
                                g.learnedMagics[5],
                                g.effects[2] != nullptr,
                                g.bagItems[3] != nullptr,
                                g.killMessages[0] != nullptr,
                                g.backgroundDirty,
                                g.objectLayerTime,
                                g.groundItemLimit,
                                g.showGlares,
                                g.exchangeWarning,
                                g.quickBarDragTime,
                                g.flagEventValueB,
                                g.warEventResult,
                                g.counterScoreShown,
                                g.teleportPointX,
                                g.partyMemberNames[15][0],
                                g.dialogCloseValues[1]};
    for (int id = 0; id < 100; ++id) {
        out.push_back(g.dialogOpen[id]);
        out.push_back(g.dialogOrder[id]);
        out.push_back(g.dialogs[id].values[17]);
        out.push_back(g.dialogs[id].values[0]);
        out.push_back(g.dialogs[id].view);
        out.push_back(g.dialogs[id].scrollDragging);
        out.push_back(g.dialogs[id].x);
    }
    for (const CSellListEntry& entry : g.sellList) out.push_back(entry.bagSlot);
    for (const int16_t slot : g.quickBarSlots) out.push_back(slot);
    for (const int16_t shown : g.chatChannelShown) out.push_back(shown);
    for (const CEventLine& line : g.upperEventLines) out.push_back(line.text[0] + line.time);
    for (const int32_t x : g.portalX) out.push_back(x);
    for (const CGuildNameCacheEntry& entry : g.guildNameCache) out.push_back(entry.rank);
    for (const CCounterScoreRow& row : g.counterScoreboard) out.push_back(row.kills);
    for (const CShopPage& page : g.shopPages) out.push_back(page.firstItem);
    for (const CMarketSlot& slot : g.ownMarketSlots) out.push_back(slot.bagIndex);
    // Packs both into one number: done 1 with progress 50 gives 1050. The pair stays readable as
    // long as progress is below 1000.
    for (const CAchievement& a : g.achievements) out.push_back(a.done * 1000 + a.progress);
    return out;
}

TEST_F(GameTest, ResetGameStateEmptiesThePreviousCharacter) {
    Dirty(*game);
    // Tells two time sources apart: the event lines must be stamped with this 4242, while
    // objectLayerTime must be read from the host clock.
    game->frameTime = 4242;
    game->ResetGameState();
    const CGame& g = *game;

    EXPECT_EQ(g.forcedLogout, 0);
    EXPECT_EQ(g.logoutCountdown, 255);
    EXPECT_EQ(g.changeCityCountdown, 255);
    EXPECT_EQ(g.currentCommand, 80);
    EXPECT_EQ(g.pendingTarget, -1);
    EXPECT_EQ(g.skillInUseIndex, -1);
    EXPECT_EQ(g.blockedCellX, -1);
    EXPECT_EQ(g.textInputActive, 0);
    EXPECT_EQ(g.textInputBuffer, nullptr);
    EXPECT_EQ(g.guildRank, -1);
    EXPECT_EQ(g.guildName[0], '\0');
    EXPECT_EQ(g.learnedMagics[5], 0);
    EXPECT_EQ(g.effects[2], nullptr);
    EXPECT_EQ(g.bagItems[3], nullptr);
    EXPECT_EQ(g.killMessages[0], nullptr);
    EXPECT_EQ(g.backgroundDirty, 1);
    EXPECT_EQ(g.objectLayerTime, host().fakeClock().NowMs());

    // Dialogs: all closed, the managed slots emptied, the last three kept; positions stay.
    for (int id = 0; id < 100; ++id) {
        EXPECT_EQ(g.dialogOpen[id], 0);
        EXPECT_EQ(g.dialogs[id].values[17], 0);
        EXPECT_EQ(g.dialogs[id].view, 0);
        EXPECT_EQ(g.dialogs[id].scrollDragging, 0);
        EXPECT_EQ(g.dialogs[id].x, id);
    }
    // The reset clears slots 0 to 96 and no further. A start puts the bottom panel, dialog 30,
    // into slot 99, so clearing all 100 would lose it.
    for (int slot = 0; slot < 97; ++slot) EXPECT_EQ(g.dialogOrder[slot], 0) << slot;
    EXPECT_EQ(g.dialogOrder[97], 97 % 86 + 1);
    EXPECT_EQ(g.dialogOrder[98], 98 % 86 + 1);
    EXPECT_EQ(g.dialogOrder[99], 99 % 86 + 1);
    // Not all dialog values return to 0: this one has to be set again after the clearing.
    EXPECT_EQ(g.dialogs[DLG_KILL_LIST].values[0], 2);
    EXPECT_EQ(g.sellList[4].bagSlot, -1);
    EXPECT_EQ(g.sellList[4].count, 0);
    EXPECT_EQ(g.quickBarSlots[1], -1);
    EXPECT_EQ(g.quickBarDragTime, 0xFFFFFFFFu);
    EXPECT_EQ(g.chatChannelShown[24], 99);
    EXPECT_EQ(g.upperEventLines[5].text[0], '\0');
    EXPECT_EQ(g.upperEventLines[5].time, 4242u);
    EXPECT_EQ(g.guildNameCache[0].rank, -1);
    EXPECT_EQ(g.shopPages[49].firstItem, -1);
    EXPECT_EQ(g.ownMarketSlots[18].bagIndex, -1);
    EXPECT_EQ(g.exchangeWarning, -1);
    EXPECT_EQ(g.dialogCloseValues[1], 0);

    // War, party and events.
    EXPECT_EQ(g.portalX[10], -1);
    EXPECT_EQ(g.teleportPointX, -1);
    EXPECT_EQ(g.partyMemberNames[15][0], '\0');
    EXPECT_EQ(g.counterScoreboard[9].level, -1);
    EXPECT_EQ(g.counterScoreShown, 1);
    EXPECT_EQ(g.flagEventValueB, 255);
    EXPECT_EQ(g.warEventResult, -1);
    EXPECT_EQ(g.achievements[3].done, 0);
    EXPECT_EQ(g.achievements[3].progress, 0);
    // The title survives while done and progress are cleared, so the reset must not wipe whole
    // entries.
    EXPECT_STREQ(g.achievements[3].title, "Title");

    // What the notifications reported: counters, exchange and quest, enchanting materials,
    // the guild and friend lists, and the pending motion unlocks.
    EXPECT_EQ(g.contribution, 0);
    EXPECT_EQ(g.lastDamageTime, 0u);
    EXPECT_EQ(g.effectFuryOfWar, 0);
    EXPECT_EQ(g.exchangeConfirmed, 0);
    EXPECT_EQ(g.exchangePartnerConfirmed, 0);
    EXPECT_EQ(g.currentQuestSlot, 0);
    EXPECT_EQ(g.craftResult, 0);
    EXPECT_EQ(g.rebirthLevel, 0);
    EXPECT_EQ(g.lightShards, 0);
    EXPECT_EQ(g.fragments[8], 0);
    EXPECT_EQ(g.serverEventFlags[2], 0);
    EXPECT_EQ(g.guildMembersOnline[99].name[0], '\0');
    EXPECT_EQ(g.guildMembersOnlineCount, 0);
    EXPECT_EQ(g.friends[18].name[0], '\0');
    EXPECT_EQ(g.friendLast, -1);
    EXPECT_EQ(g.pingResponseTime, 0u);
    EXPECT_EQ(g.motionUnlockCount, 0);

    // Settings.
    EXPECT_EQ(g.groundItemLimit, 100);
    // The fixture's settings file names only GuideMap, so these are the values that a reset gives
    // to settings absent from the file.
    EXPECT_EQ(g.showGlares, 1);
    EXPECT_EQ(g.transparentBag, 0);
}

TEST_F(GameTest, ResetGameStateTwiceIsOnce) {
    Dirty(*game);
    game->ResetGameState();
    const std::vector<int64_t> once = Fingerprint(*game);
    game->ResetGameState();
    // Catches a reset that builds on the old state, for example by toggling or adding to a value.
    // The times compare equal too, because neither the fake clock nor frameTime moves between the
    // two resets.
    EXPECT_EQ(Fingerprint(*game), once);
}

TEST_F(GameTest, IdleReleaseOfSpriteSurfaces) {
    struct Row {
        const char* name;
        int table;  // 0 sprites, 1 tiles, 2 effects
        uint32_t lastUse;
        uint8_t busy;
        uint8_t needsBuild;
        bool released;
    };
    constexpr uint32_t kNow = 100000;
    // The limit is more than 60 s: with the frame at 100000, a last use at 40000 is kept and one
    // at 39000 is released. A busy sprite is kept whatever its age.
    const Row rows[] = {
        {"drawn 59 s ago", 0, kNow - 59000, 0, 0, false},
        {"drawn exactly 60 s ago", 0, kNow - 60000, 0, 0, false},
        {"drawn 61 s ago", 0, kNow - 61000, 0, 0, true},
        {"drawn 61 s ago but busy", 0, kNow - 61000, 1, 0, false},
        {"not built", 0, kNow - 61000, 0, 1, false},
        {"tile drawn 61 s ago", 1, kNow - 61000, 0, 0, true},
        {"effect drawn 61 s ago", 2, kNow - 61000, 0, 0, true},
        {"drawn just before the clock wrapped", 0, 0xFFFFFF00u, 0, 0, false},
        // A sprite drawn later in the frame than the frame's start is fresh, not 49 days old.
        {"drawn 1 ms after the frame began", 0, kNow + 1, 0, 0, false},
        {"effect drawn 1 ms after the frame began", 2, kNow + 1, 0, 0, false},
    };
    game->frameTime = kNow;
    std::unique_ptr<CSprite>* slots[3] = {&game->sprites[7], &game->tileSprites[7],
                                          &game->effectSprites[7]};
    for (const Row& row : rows) {
        // This row needs a clock that has wrapped. From 0xFFFFFF00 to 1000 the unsigned difference
        // is 256 + 1000 = 1256 ms, so the sprite is fresh although its stamp is the larger number.
        if (row.lastUse == 0xFFFFFF00u) game->frameTime = 1000;
        std::unique_ptr<CSprite>& slot = *slots[row.table];
        slot = std::make_unique<CSprite>();
        // Given to the row that is not built as well, so that a wrong release would be seen there
        // too.
        slot->surface = std::make_unique<platform::Surface>(4, 4);
        slot->lastUseTime = row.lastUse;
        slot->busy = row.busy;
        slot->needsBuild = row.needsBuild;
        game->ReleaseIdleResources();
        EXPECT_EQ(slot->surface == nullptr, row.released) << row.name;
        if (row.released) {
            // A release must set needsBuild together with dropping the surface, or the sprite
            // would count as built with no surface to draw.
            EXPECT_EQ(slot->needsBuild, 1) << row.name;
        }
        slot.reset();
        // Undoes the wrapped clock, so that the following rows are measured from kNow again.
        game->frameTime = kNow;
    }
}

TEST_F(GameTest, IdleReleaseOfSoundBuffers) {
    struct Row {
        const char* name;
        char bank;
        uint32_t age;
        int32_t looping;
        bool released;
    };
    // A looping sound is kept whatever its age, here 900 s, because lastPlayTime is when it
    // started and not when it was last heard.
    const Row rows[] = {
        {"played 29 s ago", 'E', 29000, 0, false},
        {"played 31 s ago", 'C', 31000, 0, true},
        {"monster sound played 31 s ago", 'M', 31000, 0, true},
        {"looping, started long ago", 'E', 900000, 1, false},
        // A sound started after the frame began (age below 0) has only just begun to play.
        {"started 5 ms after the frame began", 'E', static_cast<uint32_t>(-5), 0, false},
        {"monster sound started 1 ms after the frame began", 'M', static_cast<uint32_t>(-1), 0,
         false},
    };
    constexpr uint32_t kNow = 1000000;
    game->frameTime = kNow;
    for (const Row& row : rows) {
        auto& bank = row.bank == 'C'   ? game->soundsC
                     : row.bank == 'M' ? game->soundsM
                                       : game->soundsE;
        bank[12] = PlayingSound(host().audio(), row.name);
        // The subtraction wraps on purpose: an age of -5 as unsigned puts lastPlayTime at 1000005,
        // 5 ms after the frame.
        bank[12]->lastPlayTime = kNow - row.age;
        bank[12]->looping = row.looping;
        game->ReleaseIdleResources();
        // Only the buffer goes; the CSoundBuffer object stays in its bank.
        EXPECT_EQ(bank[12]->buffers[0] == nullptr, row.released) << row.name;
        bank[12].reset();
    }

    game->music = PlayingSound(host().audio(), "music");
    // That makes the music 1000 s old, far past the limit for the banks, and it still has to keep
    // its buffer.
    game->music->lastPlayTime = 0;
    game->ReleaseIdleResources();
    EXPECT_NE(game->music->buffers[0], nullptr);
}

TEST_F(GameTest, RestoreSpritesCoversEveryTable) {
    client.data().WriteFile(
        "sprites/lost.pak",
        test_support::EncodeArchive(
            {{{{1, 0, 1, 1, 0, 0}}, test_support::EncodeRgbBmp({{{255, 0, 255}, {9, 9, 9}}})}},
            false));
    // Slot 27499 lies far up the table, so a restore that stopped after the first slots would be
    // noticed.
    game->LoadSpriteArchive("lost", 27499, 1, false, true);
    game->LoadTileSpriteArchive("lost", 3, 1, false, true);
    game->LoadEffectSpriteArchive("lost", 3, 1, false, true);
    // The raw pointers are used again after the restore, so RestoreSprites has to mend the sprites
    // in place and not replace them.
    const std::vector<CSprite*> lost = {game->sprites[27499].get(), game->tileSprites[3].get(),
                                        game->effectSprites[3].get()};
    for (CSprite* sprite : lost) {
        ASSERT_NE(sprite, nullptr);
        ASSERT_TRUE(sprite->BuildSurface());
        sprite->surface->SetLost(true);
    }
    game->RestoreSprites();
    for (CSprite* sprite : lost) EXPECT_FALSE(sprite->surface->IsLost());
}

TEST_F(GameTest, ShutdownSavesShortcutsAndReleasesEverything) {
    game->selectedMagic = 12;
    // One object at a time in different places, several at high indexes such as 999 and 1199, so
    // that a release loop that ends early leaves something behind.
    game->sprites[0] = std::make_unique<CSprite>();
    game->tileSprites[999] = std::make_unique<CSprite>();
    game->soundsM[199] = std::make_unique<CSoundBuffer>();
    game->music = std::make_unique<CSoundBuffer>();
    game->characters[3] = std::make_unique<CCharInfo>();
    game->bankItems[200] = std::make_unique<CItem>();
    game->floatingTexts[499] = std::make_unique<CMsg>();
    game->itemNames[1199] = std::make_unique<CItemName>();
    game->buildableItems[0] = std::make_unique<CBuildItem>();
    game->mapData = std::make_unique<CMapData>(*game);
    game->gameSocket = std::make_unique<XSocket>();
    game->loginSocket = std::make_unique<XSocket>();
    game->shopItemInfo = std::make_unique<CItem>();

    game->Shutdown();
    EXPECT_EQ(game->gameMode, MODE_TERMINATED);
    // Init was never run here, and the shortcuts are saved all the same: 12 is stored as 13.
    EXPECT_EQ(host().store().GetNumber("Software\\Orvantique\\Kestrovia\\Settings", "Magic"), 13u);
    EXPECT_EQ(game->sprites[0], nullptr);
    EXPECT_EQ(game->tileSprites[999], nullptr);
    EXPECT_EQ(game->soundsM[199], nullptr);
    EXPECT_EQ(game->music, nullptr);
    EXPECT_EQ(game->characters[3], nullptr);
    EXPECT_EQ(game->bankItems[200], nullptr);
    EXPECT_EQ(game->floatingTexts[499], nullptr);
    EXPECT_EQ(game->itemNames[1199], nullptr);
    EXPECT_EQ(game->buildableItems[0], nullptr);
    EXPECT_EQ(game->mapData, nullptr);
    EXPECT_EQ(game->gameSocket, nullptr);
    EXPECT_EQ(game->loginSocket, nullptr);
    EXPECT_EQ(game->shopItemInfo, nullptr);
}

}  // namespace
