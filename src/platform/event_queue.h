// The message queue of the main window: posted messages, the backend's input, socket events,
// termination signals and one periodic timer kept as a deadline (not a thread).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/clock.h"
#include "platform/messages.h"

namespace platform {

class EventQueue;
class Net;

// What a backend plugs into the queue: its window and input events.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Moves the backend's pending input into the queue as messages. Never blocks.
    virtual void Pump(EventQueue& queue) = 0;
    // Blocks for at most timeoutMs or until backend input is pending; true when input came.
    virtual bool WaitForInput(uint32_t timeoutMs) = 0;
    // A descriptor that turns readable when input may have come (the window system's
    // connection), its pending input all pumped; -1 when there is none. The queue then waits
    // for it and the sockets in one wait, and pumps only when it turned readable.
    virtual int WaitHandle() { return -1; }
};

class EventQueue {
  public:
    // With a fake clock, Wait() moves the clock to the next timer deadline instead of sleeping.
    EventQueue(Clock& clock, FakeClock* fakeClock);
    ~EventQueue();
    EventQueue(const EventQueue&) = delete;
    EventQueue& operator=(const EventQueue&) = delete;

    void AttachInput(InputSource* input) { input_ = input; }
    void AttachNet(Net* net) { net_ = net; }

    // Appends a message. Safe from any thread.
    void Post(uint32_t id, uintptr_t wParam = 0, intptr_t lParam = 0);
    // Posts kMsgQuit with the exit code in wParam.
    void PostQuit(int exitCode);

    // Gathers what is due (input, sockets, signals, the timer) without blocking, then removes
    // and returns the oldest message. False when none is pending.
    bool Poll(Message& out);
    // Gathers like Poll and tells whether a message is pending, removing nothing.
    bool HasPending();
    // Blocks until a message is pending: input, a socket event, a signal or the timer deadline.
    // With a fake clock it never sleeps on the timer: the clock jumps to the deadline, or to an
    // in-memory network's delayed connect when that comes first. Returns at once when nothing
    // could ever arrive (no timer, no real socket, no input source).
    void Wait();
    // The rest of an idle loop: blocks until a message is pending, the backend's input moves
    // (a pointer moving posts no message, but the next frame reads it), or the clock reaches
    // untilMs, whichever comes first. With a fake clock it only gathers: a test's clock moves
    // when the test moves it.
    void WaitUntil(uint32_t untilMs);

    // A periodic timer that posts {msgId, timerId, 0} every intervalMs. Returns its id (never 0).
    uint32_t SetTimer(uint32_t msgId, uint32_t intervalMs);
    void KillTimer(uint32_t timerId);
    // The next deadline of the running timer, or false when none runs.
    bool NextDeadline(uint32_t& deadlineMs) const;

    // Removes every queued message for which drop returns true.
    void DropIf(const std::function<bool(const Message&)>& drop);
    size_t PendingCount() const;

    // SIGTERM and SIGINT post kMsgTerminateRequest instead of ending the process.
    void WatchTerminationSignals();

    Clock& clock() { return clock_; }

  private:
    void Gather(uint32_t socketWaitMs);
    // One real wait of at most sliceMs for input, sockets or signals; true when input came.
    bool WaitSlice(uint32_t sliceMs, bool sockets);
    void CheckTimer();
    void CheckSignals();

    Clock& clock_;
    FakeClock* fakeClock_;
    InputSource* input_ = nullptr;
    Net* net_ = nullptr;
    mutable std::mutex mutex_;
    std::deque<Message> messages_;
    uint32_t timerId_ = 0;
    uint32_t timerMsg_ = 0;
    uint32_t timerInterval_ = 0;
    uint32_t timerDeadline_ = 0;
    uint32_t nextTimerId_ = 1;
    bool watchingSignals_ = false;
};

}  // namespace platform
