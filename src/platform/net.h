// The network: non-blocking IPv4 TCP sockets whose events are posted to the event queue, in the
// manner of asynchronous select: connect, read, write and close events carry the socket handle in
// wParam and MakeSocketEvent(event, error) in lParam. Handles are never reused, so an event that
// arrives for a socket that was closed or replaced names a handle nobody holds any more.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct pollfd;

namespace platform {

class EventQueue;

using SocketHandle = uintptr_t;
inline constexpr SocketHandle kInvalidSocket = 0;

// Error codes, numbered as the game's socket code expects them.
inline constexpr int kNetWouldBlock = 10035;
inline constexpr int kNetInProgress = 10036;
inline constexpr int kNetNotSocket = 10038;
inline constexpr int kNetInvalid = 10022;
inline constexpr int kNetConnAborted = 10053;
inline constexpr int kNetConnReset = 10054;
inline constexpr int kNetNotConnected = 10057;
inline constexpr int kNetTimedOut = 10060;
inline constexpr int kNetConnRefused = 10061;
inline constexpr int kNetHostUnreachable = 10065;
inline constexpr int kNetHostNotFound = 11001;
inline constexpr int kNetOtherError = 10004;

inline constexpr int kShutdownSend = 1;
inline constexpr uint32_t kAddressNone = 0xFFFFFFFF;

// The network as the game sees it. Two backends: SocketNet over real sockets, and MemoryNet
// (platform/memory_net.h), an in-memory network whose far ends a test plays.
class Net {
  public:
    virtual ~Net() = default;

    // A new TCP socket, non-blocking; kInvalidSocket on failure (LastError tells why).
    virtual SocketHandle CreateTcp() = 0;
    // From now on the socket's events in eventMask are posted as messages with id messageId.
    // A read event is posted again while unread bytes remain after a read; a write event comes
    // once the connection is up and again after a send met a full buffer and room came back.
    virtual int Select(SocketHandle socket, uint32_t messageId, uint32_t eventMask) = 0;
    // Starts a connect to an IPv4 address in network byte order. Returns 0 when it connected
    // at once, -1 otherwise, with LastError() kNetWouldBlock while it goes on.
    virtual int Connect(SocketHandle socket, uint32_t addressNetOrder, uint16_t port) = 0;
    // The same connect, started by the event poll once delayMs have passed on the queue's
    // clock (a retry that should not hammer a server that refused). Its outcome arrives as a
    // connect event like any other; closing the socket before then cancels it.
    virtual int ConnectAfter(SocketHandle socket, uint32_t addressNetOrder, uint16_t port,
                             uint32_t delayMs) = 0;
    // Bytes sent, or -1 (kNetWouldBlock when the buffer is full).
    virtual int Send(SocketHandle socket, const void* data, int length) = 0;
    // Bytes read, 0 when the peer closed, or -1 (kNetWouldBlock when nothing is there).
    virtual int Recv(SocketHandle socket, void* data, int length) = 0;
    virtual int Shutdown(SocketHandle socket, int how) = 0;
    virtual int Close(SocketHandle socket) = 0;
    virtual int SetNoDelay(SocketHandle socket, bool on) = 0;
    int LastError() const { return lastError_; }

    // Dotted IPv4 text to an address in network byte order; kAddressNone when it is not one.
    static uint32_t ParseIpv4(const std::string& text);
    // Name to IPv4 address (network byte order); false when it cannot be resolved.
    virtual bool Resolve(const std::string& host, uint32_t& addressNetOrder) = 0;

    // Checks the selected sockets, waiting at most waitMs, and posts their due events.
    // Returns true when at least one event was posted. Called by the event queue.
    virtual bool PollEvents(uint32_t waitMs) = 0;
    // PollEvents whose wait also ends when the descriptor `watched` turns readable (the window
    // system's connection: one wait then serves input and sockets alike); `readable` tells
    // whether it did. A network without sockets of the system never watches it.
    virtual bool PollEventsWatching(uint32_t waitMs, int /*watched*/, bool& readable) {
        readable = false;
        return PollEvents(waitMs);
    }
    // Whether any selected socket could still report something (the queue then waits on
    // sockets too).
    virtual bool HasSelected() const = 0;
    // Whether events come only from this thread's own calls and the queue's clock, never while
    // the queue sleeps: the queue then never waits on the network in real time.
    virtual bool IsInMemory() const { return false; }
    // The queue-clock time of the next event that time alone brings (a delayed connect); false
    // when none. Only an in-memory network has them: a fake clock may jump there.
    virtual bool NextDueMs(uint32_t& /*dueMs*/) const { return false; }

  protected:
    Net() = default;
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    int lastError_ = 0;
};

// Non-blocking IPv4 TCP sockets of the system.
class SocketNet final : public Net {
  public:
    explicit SocketNet(EventQueue& queue);
    ~SocketNet() override;

    SocketHandle CreateTcp() override;
    int Select(SocketHandle socket, uint32_t messageId, uint32_t eventMask) override;
    int Connect(SocketHandle socket, uint32_t addressNetOrder, uint16_t port) override;
    int ConnectAfter(SocketHandle socket, uint32_t addressNetOrder, uint16_t port,
                     uint32_t delayMs) override;
    int Send(SocketHandle socket, const void* data, int length) override;
    int Recv(SocketHandle socket, void* data, int length) override;
    int Shutdown(SocketHandle socket, int how) override;
    int Close(SocketHandle socket) override;
    int SetNoDelay(SocketHandle socket, bool on) override;
    bool Resolve(const std::string& host, uint32_t& addressNetOrder) override;
    bool PollEvents(uint32_t waitMs) override;
    bool PollEventsWatching(uint32_t waitMs, int watched, bool& readable) override;
    bool HasSelected() const override;

  private:
    struct Entry;
    Entry* Find(SocketHandle socket);
    void SetErrorFromErrno(int err);
    // Starts the delayed connects that are due; lowers waitMs to the time until the next one.
    void StartDueConnects(uint32_t& waitMs);

    EventQueue& queue_;
    std::map<SocketHandle, Entry*> sockets_;
    // The descriptors of a poll and the sockets they belong to, kept between polls so that a
    // poll allocates nothing.
    std::vector<pollfd> pollFds_;
    std::vector<SocketHandle> pollHandles_;
    SocketHandle nextHandle_ = 1;
};

}  // namespace platform
