// Non-blocking IPv4 TCP sockets whose events are posted to the event queue, in the manner of
// asynchronous select: connect, read, write and close events carry the socket handle in wParam
// and MakeSocketEvent(event, error) in lParam. Handles are never reused, so an event that
// arrives for a socket that was closed or replaced names a handle nobody holds any more.
#pragma once

#include <cstdint>
#include <map>
#include <string>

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

class Net {
  public:
    explicit Net(EventQueue& queue);
    ~Net();
    Net(const Net&) = delete;
    Net& operator=(const Net&) = delete;

    // A new TCP socket, non-blocking; kInvalidSocket on failure (LastError tells why).
    SocketHandle CreateTcp();
    // From now on the socket's events in eventMask are posted as messages with id messageId.
    // A read event is posted again while unread bytes remain after a read; a write event comes
    // once the connection is up and again after a send met a full buffer and room came back.
    int Select(SocketHandle socket, uint32_t messageId, uint32_t eventMask);
    // Starts a connect to an IPv4 address in network byte order. Returns 0 when it connected
    // at once, -1 otherwise, with LastError() kNetWouldBlock while it goes on.
    int Connect(SocketHandle socket, uint32_t addressNetOrder, uint16_t port);
    // The same connect, started by the event poll once delayMs have passed on the queue's
    // clock (a retry that should not hammer a server that refused). Its outcome arrives as a
    // connect event like any other; closing the socket before then cancels it.
    int ConnectAfter(SocketHandle socket, uint32_t addressNetOrder, uint16_t port,
                     uint32_t delayMs);
    // Bytes sent, or -1 (kNetWouldBlock when the buffer is full).
    int Send(SocketHandle socket, const void* data, int length);
    // Bytes read, 0 when the peer closed, or -1 (kNetWouldBlock when nothing is there).
    int Recv(SocketHandle socket, void* data, int length);
    int Shutdown(SocketHandle socket, int how);
    int Close(SocketHandle socket);
    int SetNoDelay(SocketHandle socket, bool on);
    int LastError() const { return lastError_; }

    // Dotted IPv4 text to an address in network byte order; kAddressNone when it is not one.
    static uint32_t ParseIpv4(const std::string& text);
    // Name to IPv4 address (network byte order); false when it cannot be resolved.
    bool Resolve(const std::string& host, uint32_t& addressNetOrder);

    // Checks the selected sockets, waiting at most waitMs, and posts their due events.
    // Returns true when at least one event was posted. Called by the event queue.
    bool PollEvents(uint32_t waitMs);
    // Whether any socket is selected for events (the queue then waits on sockets too).
    bool HasSelected() const;

  private:
    struct Entry;
    Entry* Find(SocketHandle socket);
    void SetErrorFromErrno(int err);
    // Starts the delayed connects that are due; lowers waitMs to the time until the next one.
    void StartDueConnects(uint32_t& waitMs);

    EventQueue& queue_;
    std::map<SocketHandle, Entry*> sockets_;
    SocketHandle nextHandle_ = 1;
    int lastError_ = 0;
};

}  // namespace platform
