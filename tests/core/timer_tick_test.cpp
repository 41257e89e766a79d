// The 200 ms tick on the fake clock: the keep-alive and the idle release every 8 s (not while
// loading), the in-world duties, the focus notices and the lag watch that drops a connection
// whose motions stay unconfirmed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/frame_fixture.h"
#include "kit/dialog_ids.h"
#include "net/message_ids.h"
#include "net/xsocket.h"
#include "platform/platform.h"

namespace {

using frame_test::FrameFixture;
using frame_test::Sent;

class TimerTickTest : public FrameFixture {
  protected:
    TimerTickTest() {
        Frame();  // the first frame in the world bases every stamp on now
        SentMessages();
    }
    int Count(const std::vector<uint32_t>& ids, uint32_t id) {
        return static_cast<int>(std::count(ids.begin(), ids.end(), id));
    }
};

TEST_F(TimerTickTest, KeepAliveEveryEightSecondsWithZeroAtItsSubTypePlace) {
    Ticks(7800);
    EXPECT_TRUE(SentMessages().empty()) << "not before 8 s";
    Ticks(400);
    std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_KEEP_ALIVE);
    EXPECT_EQ(sent[0].sub, 0) << "the server reads 0 at +4";
    Ticks(16400);
    EXPECT_EQ(Count(SentIds(), MSG_KEEP_ALIVE), 2);
}

TEST_F(TimerTickTest, NoKeepAliveWhileLoadingAndNoneWithoutConnection) {
    game->SetGameMode(MODE_LOADING);
    Ticks(20000);
    EXPECT_TRUE(SentMessages().empty());
    game->SetGameMode(MODE_MAIN_MENU);
    Ticks(200);
    EXPECT_EQ(Count(SentIds(), MSG_KEEP_ALIVE), 1) << "overdue: at once on a front-end screen";
    Ticks(8000);
    EXPECT_TRUE(SentMessages().empty());
    Ticks(400);
    EXPECT_EQ(Count(SentIds(), MSG_KEEP_ALIVE), 1);
    game->gameSocket->connected = 0;
    Ticks(16400);
    EXPECT_TRUE(SentMessages().empty());
}

TEST_F(TimerTickTest, IdleReleaseAfterItsTimeAndNotBefore) {
    // A sound not played for 30 s loses its buffers at the next 8-second step.
    auto sound = std::make_unique<CSoundBuffer>();
    sound->device = &client.host().audio();
    ASSERT_EQ(sound->CreateBuffer(0, 64, 11025, 8, 1, false), 1);
    sound->lastPlayTime = Now();
    CSoundBuffer& kept = *sound;
    game->soundsE[1] = std::move(sound);
    // The release measures idleness against the frame's time, which the frames keep.
    for (int step = 0; step < 3; ++step) {
        Ticks(8000);
        game->frameTime = Now();
    }
    EXPECT_NE(kept.buffers[0], nullptr) << "24 s is not idle yet";
    Ticks(8000);
    game->frameTime = Now();
    Ticks(8000);
    EXPECT_EQ(kept.buffers[0], nullptr);
}

TEST_F(TimerTickTest, NoIdleReleaseWhileInactiveOrLoading) {
    auto sound = std::make_unique<CSoundBuffer>();
    sound->device = &client.host().audio();
    ASSERT_EQ(sound->CreateBuffer(0, 64, 11025, 8, 1, false), 1);
    sound->lastPlayTime = Now();
    CSoundBuffer& kept = *sound;
    game->soundsE[1] = std::move(sound);
    Advance(60000);
    game->frameTime = Now();
    game->appActive = 0;
    Ticks(8400);
    EXPECT_NE(kept.buffers[0], nullptr);
    game->appActive = 1;
    game->SetGameMode(MODE_LOADING);
    Ticks(8400);
    EXPECT_NE(kept.buffers[0], nullptr);
}

TEST_F(TimerTickTest, WorldDutiesRunOnTheirIntervals) {
    game->crusadeActive = 1;
    game->crusadeDuty = 0;
    game->hp = 10;  // only a living citizen is asked
    game->isCitizen = 1;
    Ticks(1800);
    EXPECT_EQ(game->npcHealthRequestDue, 0);
    Ticks(400);
    EXPECT_EQ(game->npcHealthRequestDue, 1) << "every 2 s";
    EXPECT_EQ(game->dialogOpen[DLG_CRUSADE_DUTY], 0);
    Ticks(3000);
    EXPECT_EQ(game->dialogOpen[DLG_CRUSADE_DUTY], 1) << "every 5 s while the duty is unset";
    EXPECT_EQ(game->dialogs[DLG_CRUSADE_DUTY].mode, 1);
}

TEST_F(TimerTickTest, ALostMotionReplyIsRecoveredByTheFreeCommandNotice) {
    // The player sent a step and its reply never came: the command stays locked ...
    game->commandReady = 0;
    game->commandLockTime = Now();
    Ticks(1000);
    EXPECT_EQ(game->commandReady, 0);
    // ... until the server's free-command notice, which the next 150 ms duty turns into a
    // ready command.
    game->freeCommandPending = 1;
    Ticks(200);
    EXPECT_EQ(game->commandReady, 1);
    EXPECT_EQ(game->commandLockTime, 0u);
    EXPECT_EQ(game->freeCommandPending, 0);
}

TEST_F(TimerTickTest, FocusNoticesOncePerChangeAfterTheServerFellSilent) {
    game->appActive = 0;
    Ticks(2000);
    EXPECT_TRUE(SentMessages().empty()) << "the server spoke less than 2 s ago";
    Ticks(400);
    std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_WINDOW_FOCUS);
    EXPECT_EQ(sent[0].I32(6), 1);
    Ticks(1000);
    EXPECT_TRUE(SentMessages().empty()) << "still inactive: no second notice";
    game->appActive = 1;
    Ticks(200);
    sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].I32(6), 2);
}

// What the tick keeps of the server's notices and of what it told the server belongs to the
// character that got them: the next character starts as a fresh game does.
TEST_F(TimerTickTest, TheNextCharacterStartsWithoutTheNoticesOfTheLast) {
    game->appActive = 0;
    Ticks(2400);  // the server is told the window went inactive
    ASSERT_EQ(SentMessages().size(), 1u);
    game->freeCommandPending = 1;  // a free-command notice just before the logout
    game->appActive = 1;

    game->ResetGameState();
    game->SetGameMode(MODE_IN_WORLD);
    Frame();
    game->commandReady = 0;  // the next character's first step waits for its reply
    Ticks(2400);
    EXPECT_TRUE(SentMessages().empty()) << "the new server never heard of an inactive window";
    EXPECT_EQ(game->commandReady, 0);
    game->appActive = 0;
    Ticks(200);
    const std::vector<Sent> sent = SentMessages();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].id, MSG_WINDOW_FOCUS);
    EXPECT_EQ(sent[0].I32(6), 1);
}

TEST_F(TimerTickTest, SevenLagStrikesDropTheConnection) {
    game->unconfirmedCommands = 6;
    Ticks(2000);  // the silence passes 2 s at the next tick
    int ticks = 0;
    while (game->gameMode == MODE_IN_WORLD && ticks < 20) {
        Ticks(200);
        ++ticks;
    }
    EXPECT_EQ(ticks, 7) << "the seventh tick after the silence passed 2 s";
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_EQ(game->gameSocket, nullptr);
}

TEST_F(TimerTickTest, AConfirmationBelowSixResetsTheStrikes) {
    game->unconfirmedCommands = 6;
    Ticks(2000 + 5 * 200);
    EXPECT_EQ(game->lagStrikes, 5);
    game->unconfirmedCommands = 5;
    Ticks(200);
    EXPECT_EQ(game->lagStrikes, 0);
    EXPECT_EQ(game->gameMode, MODE_IN_WORLD);
}

TEST_F(TimerTickTest, TimeOutsideTheWorldFiresNoDuty) {
    game->SetGameMode(MODE_MAIN_MENU);
    Advance(60000);
    game->SetGameMode(MODE_IN_WORLD);
    Frame();
    game->unconfirmedCommands = 6;
    Ticks(200);
    EXPECT_EQ(game->npcHealthRequestDue, 0);
    EXPECT_EQ(game->lagStrikes, 0);
    EXPECT_TRUE(SentMessages().empty());
}

}  // namespace
