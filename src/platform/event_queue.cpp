// The main window's message queue: posted messages in order, gathered from the backend's input,
// the network, the termination signals and the periodic timer's deadline.
#include "platform/event_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/net.h"

namespace platform {

namespace {

// The longest a real wait blocks in one call before it looks at the timer and signals again.
constexpr uint32_t kWaitSliceMs = 10;
// With a fake clock, how long (in real time) sockets are given before the clock jumps.
constexpr uint32_t kFakeClockSocketWaitMs = 20;

// Termination signals counted by the handler and turned into messages by the next gather.
// A lock-free atomic is async-signal-safe; the handler does nothing else.
std::atomic<uint32_t> pendingTerminations{0};
static_assert(std::atomic<uint32_t>::is_always_lock_free);

// The handlers that were in place before WatchTerminationSignals, restored by the queue that
// installed ours when it is destroyed.
struct SavedHandlers {
    bool saved = false;
    EventQueue* owner = nullptr;
    struct sigaction term {};
    struct sigaction interrupt {};
};
SavedHandlers savedHandlers;

extern "C" void OnTerminationSignal(int) {
    pendingTerminations.fetch_add(1, std::memory_order_relaxed);
}

// How far now is past the deadline, with wrapping differences read as signed 32-bit values.
int32_t MsPast(uint32_t now, uint32_t deadline) {
    return static_cast<int32_t>(now - deadline);
}

}  // namespace

EventQueue::EventQueue(Clock& clock, FakeClock* fakeClock) : clock_(clock), fakeClock_(fakeClock) {}

EventQueue::~EventQueue() {
    if (savedHandlers.saved && savedHandlers.owner == this) {
        sigaction(SIGTERM, &savedHandlers.term, nullptr);
        sigaction(SIGINT, &savedHandlers.interrupt, nullptr);
        savedHandlers = SavedHandlers{};
    }
}

void EventQueue::Post(uint32_t id, uintptr_t wParam, intptr_t lParam) {
    const std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back(Message{id, wParam, lParam});
}

void EventQueue::PostQuit(int exitCode) {
    Post(kMsgQuit, static_cast<uintptr_t>(exitCode), 0);
}

bool EventQueue::Poll(Message& out) {
    Gather(0);
    const std::lock_guard<std::mutex> lock(mutex_);
    if (messages_.empty()) return false;
    out = messages_.front();
    messages_.pop_front();
    return true;
}

bool EventQueue::HasPending() {
    Gather(0);
    return PendingCount() > 0;
}

void EventQueue::Wait() {
    Gather(0);
    if (PendingCount() > 0) return;

    const bool netInMemory = net_ != nullptr && net_->IsInMemory();
    if (fakeClock_ != nullptr) {
        // Real sockets get a short real wait: a server on the loopback answers within it, and
        // the fake clock does not run away from the conversation.
        if (!netInMemory && net_ != nullptr && net_->HasSelected()) {
            Gather(kFakeClockSocketWaitMs);
            if (PendingCount() > 0) return;
        }
        uint32_t deadline = 0;
        const bool timer = NextDeadline(deadline);
        // An in-memory network's next timed event (a delayed connect) is a deadline too.
        uint32_t netDue = 0;
        if (netInMemory && net_->NextDueMs(netDue) && (!timer || MsPast(netDue, deadline) < 0)) {
            if (MsPast(fakeClock_->NowMs(), netDue) < 0) fakeClock_->Set(netDue);
            Gather(0);
            return;
        }
        if (timer) {
            if (MsPast(fakeClock_->NowMs(), deadline) < 0) fakeClock_->Set(deadline);
            CheckTimer();
            return;
        }
        // No timer: nothing to jump to, so wait in real time like the real clock below.
    }

    for (;;) {
        // An in-memory network never brings anything while the queue sleeps.
        const bool sockets = !netInMemory && net_ != nullptr && net_->HasSelected();
        uint32_t deadline = 0;
        const bool timer = NextDeadline(deadline);
        if (!timer && !sockets && input_ == nullptr) return;  // nothing could ever arrive

        uint32_t slice = kWaitSliceMs;
        if (timer) {
            const int32_t past = MsPast(clock_.NowMs(), deadline);
            if (past >= 0) {
                Gather(0);
                if (PendingCount() > 0) return;
                continue;  // the timer was moved meanwhile
            }
            slice = std::min<uint32_t>(slice, static_cast<uint32_t>(-static_cast<int64_t>(past)));
        }

        WaitSlice(slice, sockets);
        if (PendingCount() > 0) return;
    }
}

void EventQueue::WaitUntil(uint32_t untilMs) {
    Gather(0);
    if (fakeClock_ != nullptr || PendingCount() > 0) return;
    const bool netInMemory = net_ != nullptr && net_->IsInMemory();
    for (;;) {
        const uint32_t now = clock_.NowMs();
        const int32_t left = -MsPast(now, untilMs);
        if (left <= 0) return;
        uint32_t slice = std::min<uint32_t>(kWaitSliceMs, static_cast<uint32_t>(left));
        uint32_t deadline = 0;
        if (NextDeadline(deadline)) {
            const int32_t past = MsPast(now, deadline);
            if (past >= 0) {
                Gather(0);
                if (PendingCount() > 0) return;
                continue;
            }
            slice = std::min<uint32_t>(slice, static_cast<uint32_t>(-static_cast<int64_t>(past)));
        }
        const bool sockets = !netInMemory && net_ != nullptr && net_->HasSelected();
        const bool input = WaitSlice(slice, sockets);
        if (input || PendingCount() > 0) return;
    }
}

bool EventQueue::WaitSlice(uint32_t slice, bool sockets) {
    bool input = false;
    const int handle = input_ != nullptr && sockets ? input_->WaitHandle() : -1;
    if (handle >= 0) {
        // One wait for the sockets and the window system's connection. The last gather pumped
        // every input that had come, so an input that stayed quiet needs no pump now; one that
        // turned readable is pumped, its first event held for the next gather.
        bool readable = false;
        net_->PollEventsWatching(slice, handle, readable);
        if (readable) input = input_->WaitForInput(0);
        CheckSignals();
        CheckTimer();
    } else if (input_ != nullptr && sockets) {
        // Neither wait can watch the other's events: split the slice between them.
        input = input_->WaitForInput(slice / 2);
        Gather(input ? 0 : slice - slice / 2);
    } else if (input_ != nullptr) {
        input = input_->WaitForInput(slice);
        Gather(0);
    } else if (sockets) {
        Gather(slice);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(slice));
        Gather(0);
    }
    return input;
}

uint32_t EventQueue::SetTimer(uint32_t msgId, uint32_t intervalMs) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (nextTimerId_ == 0) nextTimerId_ = 1;
    timerId_ = nextTimerId_++;
    timerMsg_ = msgId;
    timerInterval_ = std::max<uint32_t>(intervalMs, 1);
    timerDeadline_ = clock_.NowMs() + timerInterval_;
    return timerId_;
}

void EventQueue::KillTimer(uint32_t timerId) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (timerId != 0 && timerId == timerId_) timerId_ = 0;
}

bool EventQueue::NextDeadline(uint32_t& deadlineMs) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (timerId_ == 0) return false;
    deadlineMs = timerDeadline_;
    return true;
}

void EventQueue::DropIf(const std::function<bool(const Message&)>& drop) {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::erase_if(messages_, drop);
}

size_t EventQueue::PendingCount() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return messages_.size();
}

void EventQueue::WatchTerminationSignals() {
    if (watchingSignals_) return;
    watchingSignals_ = true;
    const bool first = !savedHandlers.saved;
    // A count left by an earlier queue's signals is not this queue's to report.
    if (first) pendingTerminations.store(0, std::memory_order_relaxed);
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    SavedHandlers saved;
    saved.owner = this;
    saved.saved = sigaction(SIGTERM, &action, &saved.term) == 0 &&
                  sigaction(SIGINT, &action, &saved.interrupt) == 0;
    if (first) savedHandlers = saved;
}

void EventQueue::Gather(uint32_t socketWaitMs) {
    if (input_ != nullptr) input_->Pump(*this);
    if (net_ != nullptr) net_->PollEvents(socketWaitMs);
    CheckSignals();
    CheckTimer();
}

void EventQueue::CheckTimer() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (timerId_ == 0) return;
    const uint32_t now = clock_.NowMs();
    const int32_t past = MsPast(now, timerDeadline_);
    if (past < 0) return;
    // One tick per gather however late the loop is; a loop more than a whole interval behind
    // starts the beat again from now instead of posting the missed ticks in a burst.
    messages_.push_back(Message{timerMsg_, timerId_, 0});
    if (static_cast<uint32_t>(past) >= timerInterval_) {
        timerDeadline_ = now + timerInterval_;
    } else {
        timerDeadline_ += timerInterval_;
    }
}

void EventQueue::CheckSignals() {
    if (!watchingSignals_) return;
    uint32_t count = pendingTerminations.exchange(0, std::memory_order_relaxed);
    for (; count > 0; --count) Post(kMsgTerminateRequest, 0, 0);
}

}  // namespace platform
