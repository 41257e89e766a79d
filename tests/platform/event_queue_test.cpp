// The event queue: order of posted messages, the periodic timer on a fake clock, quitting,
// dropping, the input source and termination signals.
#include "platform/event_queue.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Runs the event queue on two kinds of clock and checks what Poll hands out. With a FakeClock the
// same object is passed as both constructor arguments, so Wait moves the time itself and a test
// takes no real time; with a SteadyClock the second argument is null and Wait blocks for real.
// Messages get in by Post, by a timer that falls due, by an attached input source or by a signal,
// and the tests read them with Poll or Drain. ScriptedInput stands in for the input source and
// counts how often it is asked.
constexpr uint32_t kTick = 1524;
constexpr uint32_t kInterval = 200;

// Polls until the queue says it is empty. Poll also pumps the input source and delivers a due
// timer tick, so the result can hold more than was posted by hand.
std::vector<Message> Drain(EventQueue& queue) {
    std::vector<Message> out;
    Message m;
    while (queue.Poll(m)) out.push_back(m);
    return out;
}

// Taking const references lets a test write the expected message in place, as in Same(m,
// {kMsgQuit, 3, 0}).
bool Same(const Message& a, const Message& b) {
    return a.id == b.id && a.wParam == b.wParam && a.lParam == b.lParam;
}

TEST(EventQueue, PostedMessagesComeOutInOrder) {
    FakeClock clock(1000);
    EventQueue queue(clock, &clock);
    // Keys, a character and another id are mixed so that any sorting by kind would show. The
    // lParam of -1 checks that a negative value survives the trip.
    const std::vector<Message> posted = {{kMsgKeyDown, vk::kReturn, 0},
                                         {kMsgChar, 13, 0},
                                         {3024, 7, -1},
                                         {kMsgKeyUp, vk::kReturn, 0}};
    for (const Message& m : posted) queue.Post(m.id, m.wParam, m.lParam);
    EXPECT_EQ(queue.PendingCount(), posted.size());
    EXPECT_TRUE(queue.HasPending());
    EXPECT_EQ(queue.PendingCount(), posted.size()) << "HasPending removes nothing";
    const std::vector<Message> got = Drain(queue);
    ASSERT_EQ(got.size(), posted.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(Same(got[i], posted[i])) << "message " << i;
    EXPECT_FALSE(queue.HasPending());
}

TEST(EventQueue, PostQuitCarriesTheExitCode) {
    FakeClock clock;
    EventQueue queue(clock, &clock);
    queue.PostQuit(3);
    Message m;
    ASSERT_TRUE(queue.Poll(m));
    EXPECT_TRUE(Same(m, {kMsgQuit, 3, 0}));
}

TEST(EventQueue, DropIfRemovesOnlyMatchingMessages) {
    FakeClock clock;
    EventQueue queue(clock, &clock);
    // The wParam serves as a label: 1, 3 and 5 go out under 3025, 2 and 4 under 3024. After the
    // drop the odd labels must remain, still in posting order.
    for (uintptr_t w = 1; w <= 5; ++w) queue.Post(w % 2 == 0 ? 3024u : 3025u, w, 0);
    queue.DropIf([](const Message& m) { return m.id == 3024; });
    const std::vector<Message> got = Drain(queue);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].wParam, 1u);
    EXPECT_EQ(got[1].wParam, 3u);
    EXPECT_EQ(got[2].wParam, 5u);
}

TEST(EventQueue, TimerTicksEveryIntervalOfFakeTime) {
    // One step of a single running timeline: the steps share the clock and the timer, so their
    // order matters and a step's result depends on those before it.
    struct Step {
        const char* name;
        uint32_t advance;
        int ticks;
        uint32_t nextDeadlineFromNow;
    };
    // The clock starts at 5000 and the first deadline is 5200. The steps take the clock to 5199,
    // 5200, 5300, 5450, 5900 and 5900. At 5450 the deadline moves from 5400 to 5600, 150 away. At
    // 5900 adding 200 to 5600 would give 5800, already past, so the next deadline is 5900 + 200 =
    // 6100.
    const Step steps[] = {
        {"just before the deadline", 199, 0, 1},
        {"at the deadline", 1, 1, 200},
        {"half an interval on", 100, 0, 100},
        {"a little late", 150, 1, 150},       // the beat is kept: deadline moves by 200
        {"two intervals late", 450, 1, 200},  // one tick, then the beat starts from now
        {"nothing due right after", 0, 0, 200},
    };
    FakeClock clock(5000);
    EventQueue queue(clock, &clock);
    const uint32_t id = queue.SetTimer(kTick, kInterval);
    EXPECT_NE(id, 0u);
    for (const Step& step : steps) {
        clock.Advance(step.advance);
        const std::vector<Message> got = Drain(queue);
        ASSERT_EQ(static_cast<int>(got.size()), step.ticks) << step.name;
        // A tick is the message id given to SetTimer with the timer's own id in wParam.
        for (const Message& m : got) EXPECT_TRUE(Same(m, {kTick, id, 0})) << step.name;
        uint32_t deadline = 0;
        ASSERT_TRUE(queue.NextDeadline(deadline)) << step.name;
        // The deadline is an absolute clock time, so the time left is found by subtracting the
        // present time.
        EXPECT_EQ(deadline - clock.NowMs(), step.nextDeadlineFromNow) << step.name;
    }
}

TEST(EventQueue, WaitJumpsTheFakeClockToTheDeadline) {
    FakeClock clock(1000);
    EventQueue queue(clock, &clock);
    const uint32_t id = queue.SetTimer(kTick, kInterval);
    for (uint32_t n = 1; n <= 3; ++n) {
        // Wait moves the clock but leaves the tick in place for Poll. The clock reads 1200, 1400
        // and 1600 over the three rounds.
        queue.Wait();
        EXPECT_EQ(clock.NowMs(), 1000 + n * kInterval);
        Message m;
        ASSERT_TRUE(queue.Poll(m));
        EXPECT_TRUE(Same(m, {kTick, id, 0}));
        // The queue must be empty again here, otherwise the next Wait would return at once and the
        // clock would stand still.
        EXPECT_FALSE(queue.Poll(m));
    }
}

TEST(EventQueue, WaitReturnsAtOnceForAPendingMessage) {
    FakeClock clock(1000);
    EventQueue queue(clock, &clock);
    queue.SetTimer(kTick, kInterval);
    queue.Post(kMsgClose);
    // Without the posted message this call would carry the clock on to the deadline at 1200.
    queue.Wait();
    EXPECT_EQ(clock.NowMs(), 1000u) << "the clock stays while a message is pending";
}

TEST(EventQueue, TimerAcrossTheClockWrap) {
    // The deadline is 0xFFFFFF9C + 200, which wraps round to 100 and so is a smaller number than
    // the start time. The first advance takes the clock to 99, one short of it, and the second to
    // 100.
    FakeClock clock(0xFFFFFF9Cu);  // 100 ms before the wrap
    EventQueue queue(clock, &clock);
    const uint32_t id = queue.SetTimer(kTick, kInterval);
    clock.Advance(kInterval - 1);
    EXPECT_FALSE(queue.HasPending());
    clock.Advance(1);
    Message m;
    ASSERT_TRUE(queue.Poll(m));
    EXPECT_TRUE(Same(m, {kTick, id, 0}));
    EXPECT_EQ(clock.NowMs(), 100u);
}

TEST(EventQueue, KillTimerStopsTheTicks) {
    FakeClock clock(1000);
    EventQueue queue(clock, &clock);
    const uint32_t id = queue.SetTimer(kTick, kInterval);
    queue.KillTimer(id + 1);  // not the running timer: nothing changes
    uint32_t deadline = 0;
    EXPECT_TRUE(queue.NextDeadline(deadline));
    queue.KillTimer(id);
    // A false result means that no timer is running; killing the wrong id above had to leave it
    // true.
    EXPECT_FALSE(queue.NextDeadline(deadline));
    // Ten intervals go by to show that no ticks were saved up for the killed timer.
    clock.Advance(10 * kInterval);
    EXPECT_FALSE(queue.HasPending());
    queue.Wait();  // nothing could ever arrive: returns at once
    EXPECT_EQ(clock.NowMs(), 1000 + 10 * kInterval);
    const uint32_t again = queue.SetTimer(kTick, kInterval);
    EXPECT_NE(again, id) << "timer ids are not reused";
}

// An input source that delivers what a test put in it on the next pump.
class ScriptedInput final : public InputSource {
  public:
    // Clearing the list after posting keeps a later pump from delivering the same messages again,
    // which matters because Drain polls several times.
    void Pump(EventQueue& queue) override {
        for (const Message& m : pending) queue.Post(m.id, m.wParam, m.lParam);
        pending.clear();
        ++pumps;
    }
    // Ignores the timeout and returns at once, so a blocking wait turns into a count of calls. The
    // third call queues an activation message and reports input; the call numbered movesAt reports
    // input but queues nothing. As waits is raised first, a movesAt of 0 matches no call.
    bool WaitForInput(uint32_t) override {
        ++waits;
        if (waits == 3) pending.push_back({kMsgActivateApp, 1, 0});
        return waits == 3 || waits == movesAt;
    }
    std::vector<Message> pending;
    int pumps = 0;
    int waits = 0;
    int movesAt = 0;  // the wait on which input comes that posts nothing (a pointer move)
};

TEST(EventQueue, PollPumpsTheInputSource) {
    FakeClock clock(1000);
    EventQueue queue(clock, &clock);
    ScriptedInput input;
    queue.AttachInput(&input);
    input.pending = {{kMsgKeyDown, 'A', 0}, {kMsgKeyUp, 'A', 0}};
    // No test code calls Pump: the polling itself must fetch both keys from the source.
    const std::vector<Message> got = Drain(queue);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].id, kMsgKeyDown);
    EXPECT_EQ(got[1].id, kMsgKeyUp);
}

TEST(EventQueue, RealWaitBlocksOnTheInputSourceUntilInput) {
    SteadyClock clock;
    EventQueue queue(clock, nullptr);
    ScriptedInput input;
    queue.AttachInput(&input);
    // The first two calls of WaitForInput return false, so Wait has to go on; the third returns
    // true and ends it.
    queue.Wait();
    EXPECT_EQ(input.waits, 3);
    Message m;
    ASSERT_TRUE(queue.Poll(m));
    EXPECT_EQ(m.id, kMsgActivateApp);
}

TEST(EventQueue, RealWaitEndsWithTheTimerTick) {
    SteadyClock clock;
    EventQueue queue(clock, nullptr);
    const uint32_t id = queue.SetTimer(kTick, 30);
    queue.Wait();
    Message m;
    ASSERT_TRUE(queue.Poll(m));
    EXPECT_TRUE(Same(m, {kTick, id, 0}));
}

TEST(EventQueue, RealWaitSeesAMessagePostedFromAnotherThread) {
    SteadyClock clock;
    EventQueue queue(clock, nullptr);
    // The timer is a minute away, so a quick return with kMsgClose shows that the post ended the
    // wait and not a tick.
    queue.SetTimer(kTick, 60000);
    std::thread poster([&] {
        // The pause makes it likely that Wait is already blocking when the message comes. If the
        // post wins the race, Wait finds it pending and the test still holds.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        queue.Post(kMsgClose);
    });
    queue.Wait();
    // Joined before the first ASSERT, which may leave the function: destroying a thread that is
    // still joinable ends the program.
    poster.join();
    Message m;
    ASSERT_TRUE(queue.Poll(m));
    EXPECT_EQ(m.id, kMsgClose);
}

TEST(EventQueue, RestWithAFakeClockNeverBlocksNorMovesTheClock) {
    FakeClock clock(1000);
    EventQueue queue(clock, &clock);
    queue.SetTimer(kTick, 200);
    // Unlike Wait, WaitUntil leaves a fake clock alone: neither the tick due at 1200 nor the end
    // at 5000 is reached.
    queue.WaitUntil(5000);
    EXPECT_EQ(clock.NowMs(), 1000u);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(EventQueue, RestEndsAtItsTimeWhenNothingComes) {
    SteadyClock clock;
    EventQueue queue(clock, nullptr);
    queue.SetTimer(kTick, 60000);
    const uint32_t until = clock.NowMs() + 25;
    queue.WaitUntil(until);
    // The difference is read as signed so that the check also holds if the clock wraps between the
    // two readings.
    EXPECT_GE(static_cast<int32_t>(clock.NowMs() - until), 0);
    EXPECT_EQ(queue.PendingCount(), 0u);
}

TEST(EventQueue, RestEndsWithTheTimerTickOrInput) {
    SteadyClock clock;
    {
        // The tick comes before the rest's end.
        EventQueue queue(clock, nullptr);
        const uint32_t id = queue.SetTimer(kTick, 20);
        queue.WaitUntil(clock.NowMs() + 60000);
        Message m;
        ASSERT_TRUE(queue.Poll(m));
        EXPECT_TRUE(Same(m, {kTick, id, 0}));
    }
    {
        // Input that posts no message (a pointer move) ends the rest too: the frame reads it.
        EventQueue queue(clock, nullptr);
        queue.SetTimer(kTick, 60000);
        ScriptedInput input;
        // The second wait reports input without a message. Had the rest gone on, a third wait
        // would have queued the activation message, so the count of 2 and the empty queue together
        // show where it ended.
        input.movesAt = 2;
        queue.AttachInput(&input);
        queue.WaitUntil(clock.NowMs() + 60000);
        EXPECT_EQ(input.waits, 2);
        EXPECT_EQ(queue.PendingCount(), 0u);
    }
}

// A null new action makes sigaction read the current one without changing it. The word struct is
// needed because the type and the function share a name.
struct sigaction CurrentAction(int signal) {
    struct sigaction current {};
    sigaction(signal, nullptr, &current);
    return current;
}

TEST(EventQueue, TerminationSignalsBecomeMessages) {
    // The handlers before the test: the default ones, or ignored when the test runs under a
    // shell that ignores interrupts for background jobs.
    const struct sigaction term = CurrentAction(SIGTERM);
    const struct sigaction interrupt = CurrentAction(SIGINT);
    {
        FakeClock clock(1000);
        EventQueue queue(clock, &clock);
        queue.WatchTerminationSignals();
        // The handler has run by the time raise returns, so no waiting is needed before Drain. The
        // two SIGTERMs must arrive as two messages, not merged into one.
        std::raise(SIGTERM);
        std::raise(SIGINT);
        std::raise(SIGTERM);
        const std::vector<Message> got = Drain(queue);
        ASSERT_EQ(got.size(), 3u);
        for (const Message& m : got) EXPECT_EQ(m.id, kMsgTerminateRequest);
        EXPECT_FALSE(queue.HasPending()) << "each signal is reported once";
    }
    // Read after the block has destroyed the queue and before the lines below put the old handlers
    // back, since afterwards the comparison would hold in any case.
    const bool restored = CurrentAction(SIGTERM).sa_handler == term.sa_handler &&
                          CurrentAction(SIGINT).sa_handler == interrupt.sa_handler;
    sigaction(SIGTERM, &term, nullptr);
    sigaction(SIGINT, &interrupt, nullptr);
    EXPECT_TRUE(restored) << "the queue restores the handlers it replaced";
}

}  // namespace
}  // namespace platform
