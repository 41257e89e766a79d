// Non-blocking IPv4 TCP sockets on POSIX, with their connect, read, write and close events
// posted to the event queue the way asynchronous select posts them to a window.
#include "platform/net.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/event_queue.h"
#include "platform/messages.h"
#include "platform/socket_entry.h"

namespace platform {

// Keeps a table of non-blocking sockets under handles of its own and turns what poll reports about
// them into messages on the event queue. Calls such as Connect, Send and Recv act on the
// descriptor at once and leave flags in the socket's entry; PollEventsWatching reads those flags
// to choose what to wait for, then posts connect, read, write and close events. A socket needs a
// Select with a non-zero mask before polling looks at it. Failed calls leave their code in
// lastError_, translated from errno where the system gave one.
struct SocketNet::Entry : SocketEntryState {
    int fd = -1;
};

namespace {

// errno values and the codes the game's socket code knows them by.
struct ErrnoCode {
    int err;
    int code;
};
// Several errno values may share one code: EPIPE from a send and ECONNRESET from a recv both
// become kNetConnReset, so the game handles a dropped connection in one way.
constexpr ErrnoCode kErrnoCodes[] = {
    {EAGAIN, kNetWouldBlock},
#if EWOULDBLOCK != EAGAIN
    {EWOULDBLOCK, kNetWouldBlock},
#endif
    {EINPROGRESS, kNetWouldBlock},  // a non-blocking connect that goes on
    {EALREADY, kNetInProgress},
    {EBADF, kNetNotSocket},
    {ENOTSOCK, kNetNotSocket},
    {EINVAL, kNetInvalid},
    {EAFNOSUPPORT, kNetInvalid},
    {EISCONN, kNetInvalid},
    {ECONNABORTED, kNetConnAborted},
    {ECONNRESET, kNetConnReset},
    {EPIPE, kNetConnReset},
    {ENOTCONN, kNetNotConnected},
    {ETIMEDOUT, kNetTimedOut},
    {ECONNREFUSED, kNetConnRefused},
    {EHOSTUNREACH, kNetHostUnreachable},
    {ENETUNREACH, kNetHostUnreachable},
};

// An errno with no row, such as ENOMEM, becomes kNetOtherError.
int CodeOfErrno(int err) {
    for (const ErrnoCode& row : kErrnoCodes) {
        if (row.err == err) return row.code;
    }
    return kNetOtherError;
}

// Connect failures that an asynchronous connect reports through its event, not its return.
bool IsConnectOutcome(int err) {
    return err == ECONNREFUSED || err == ETIMEDOUT || err == EHOSTUNREACH || err == ENETUNREACH;
}

}  // namespace

SocketNet::SocketNet(EventQueue& queue) : queue_(queue) {}

SocketNet::~SocketNet() {
    // The map holds plain pointers that this class owns, so sockets still open at the end are
    // closed and their entries freed here.
    for (auto& [handle, entry] : sockets_) {
        if (entry->fd >= 0) close(entry->fd);
        delete entry;
    }
}

// Sets lastError_ itself when the handle is unknown or already closed, so callers only have to
// return -1.
SocketNet::Entry* SocketNet::Find(SocketHandle socket) {
    const auto it = sockets_.find(socket);
    if (it == sockets_.end()) {
        lastError_ = kNetNotSocket;
        return nullptr;
    }
    return it->second;
}

void SocketNet::SetErrorFromErrno(int err) {
    lastError_ = CodeOfErrno(err);
}

SocketHandle SocketNet::CreateTcp() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        SetErrorFromErrno(errno);
        return kInvalidSocket;
    }
    Entry* entry = new Entry;
    entry->fd = fd;
    // Handles come from a counter, not from the descriptor, because the system reuses descriptor
    // numbers: a queued message for a closed socket must not seem to belong to a newer one.
    const SocketHandle handle = nextHandle_++;
    sockets_[handle] = entry;
    return handle;
}

int SocketNet::Select(SocketHandle socket, uint32_t messageId, uint32_t eventMask) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    entry->Register(messageId, eventMask);
    return 0;
}

int SocketNet::Connect(SocketHandle socket, uint32_t addressNetOrder, uint16_t port) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = addressNetOrder;
    const int result =
        connect(entry->fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    const int err = result == 0 ? 0 : errno;
    // Any other failure leaves the entry's state as it was; StartDueConnects relies on that return
    // to tell a connect that could not start from one under way.
    if (result != 0 && err != EINPROGRESS && !IsConnectOutcome(err)) {
        SetErrorFromErrno(err);
        return -1;
    }
    entry->state = Entry::State::kConnecting;
    // An immediate ECONNREFUSED is kept here as kNetConnRefused while the caller sees -1 with
    // kNetWouldBlock, just as for a connect still going on; the next poll of a selected socket
    // posts the refusal.
    entry->pendingConnectError = IsConnectOutcome(err) ? CodeOfErrno(err) : 0;
    entry->readArmed = true;
    entry->writeWanted = false;
    entry->closePosted = false;
    if (result == 0) return 0;  // connected at once: the connect event still follows
    lastError_ = kNetWouldBlock;
    return -1;
}

int SocketNet::ConnectAfter(SocketHandle socket, uint32_t addressNetOrder, uint16_t port,
                            uint32_t delayMs) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    entry->ScheduleConnect(addressNetOrder, port, queue_.clock().NowMs() + delayMs);
    lastError_ = kNetWouldBlock;
    return -1;
}

void SocketNet::StartDueConnects(uint32_t& waitMs) {
    const uint32_t now = queue_.clock().NowMs();
    for (auto& [handle, entry] : sockets_) {
        if (entry->state != Entry::State::kDelayed) continue;
        // The signed difference stays right when the millisecond clock wraps: with now at
        // 0xFFFFFFF0 and a delay of 32, the due time is 0x10 and left is 32. Delays must therefore
        // stay below 2^31 ms.
        const int32_t left = static_cast<int32_t>(entry->delayedDueMs - now);
        if (left > 0) {
            // Shortens the caller's wait so that poll returns in time to start this connect.
            waitMs = std::min<uint32_t>(waitMs, static_cast<uint32_t>(left));
            continue;
        }
        // A connect that cannot even start is reported through the connect event too.
        if (Connect(handle, entry->delayedAddress, entry->delayedPort) != 0 &&
            lastError_ != kNetWouldBlock) {
            // Connect returned early and left the state at kDelayed; without this change every
            // later poll would try again. The stored error is posted further on in the same poll
            // if the socket is selected.
            entry->state = Entry::State::kConnecting;
            entry->pendingConnectError = lastError_;
        }
        waitMs = 0;
    }
}

int SocketNet::Send(SocketHandle socket, const void* data, int length) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (length < 0 || (data == nullptr && length > 0)) {
        lastError_ = kNetInvalid;
        return -1;
    }
    // MSG_NOSIGNAL makes a write to a closed connection fail with EPIPE instead of raising
    // SIGPIPE, which ends the process by default. The count returned can be less than length, and
    // the caller must send the rest.
    const ssize_t sent = send(entry->fd, data, static_cast<size_t>(length), MSG_NOSIGNAL);
    if (sent < 0) {
        const int err = errno;
        // Only a send that would block asks for a write event; a partial send does not, so the
        // caller has to go on sending until it gets kNetWouldBlock.
        if (err == EAGAIN || err == EWOULDBLOCK) entry->writeWanted = true;
        SetErrorFromErrno(err);
        return -1;
    }
    return static_cast<int>(sent);
}

int SocketNet::Recv(SocketHandle socket, void* data, int length) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (length < 0 || (data == nullptr && length > 0)) {
        lastError_ = kNetInvalid;
        return -1;
    }
    // Reading re-enables the read event: the next poll posts it again while bytes remain.
    entry->readArmed = true;
    const ssize_t got = recv(entry->fd, data, static_cast<size_t>(length), 0);
    if (got < 0) {
        SetErrorFromErrno(errno);
        return -1;
    }
    return static_cast<int>(got);
}

int SocketNet::Shutdown(SocketHandle socket, int how) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    // Indexed by how: 0 stops receiving, 1 stops sending, 2 stops both. The range check has to
    // come before the lookup.
    static constexpr int kHows[] = {SHUT_RD, SHUT_WR, SHUT_RDWR};
    if (how < 0 || how > 2) {
        lastError_ = kNetInvalid;
        return -1;
    }
    if (shutdown(entry->fd, kHows[how]) != 0) {
        SetErrorFromErrno(errno);
        return -1;
    }
    return 0;
}

int SocketNet::Close(SocketHandle socket) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    // Messages already queued for this socket are not withdrawn; a handler that uses the old
    // handle gets kNetNotSocket from Find.
    close(entry->fd);
    sockets_.erase(socket);
    delete entry;
    return 0;
}

int SocketNet::SetNoDelay(SocketHandle socket, bool on) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    const int value = on ? 1 : 0;
    if (setsockopt(entry->fd, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) != 0) {
        SetErrorFromErrno(errno);
        return -1;
    }
    return 0;
}

uint32_t Net::ParseIpv4(const std::string& text) {
    if (text.find('\0') != std::string::npos) return kAddressNone;
    in_addr address{};
    if (inet_pton(AF_INET, text.c_str(), &address) != 1) return kAddressNone;
    return address.s_addr;
}

// Blocks while the system looks the name up. The first IPv4 address found is used, every failure
// becomes kNetHostNotFound, and addressNetOrder is written only on success.
bool SocketNet::Resolve(const std::string& host, uint32_t& addressNetOrder) {
    if (host.empty() || host.find('\0') != std::string::npos) {
        lastError_ = kNetHostNotFound;
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        lastError_ = kNetHostNotFound;
        return false;
    }
    addressNetOrder = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

// True while a selected socket could still report something: a connect under way, a read
// event armed, or a write event due.
bool SocketNet::HasSelected() const {
    for (const auto& [handle, entry] : sockets_) {
        if (entry->MayReport()) return true;
    }
    return false;
}

bool SocketNet::PollEvents(uint32_t waitMs) {
    bool readable = false;
    return PollEventsWatching(waitMs, -1, readable);
}

bool SocketNet::PollEventsWatching(uint32_t waitMs, int watched, bool& readable) {
    readable = false;
    bool posted = false;
    const auto post = [&](const Entry& entry, SocketHandle handle, uint32_t event, int error) {
        // Callers change the entry's state whether or not the mask lets the event through, so an
        // event masked out here is not posted later.
        if ((entry.eventMask & event) == 0) return;
        queue_.Post(entry.messageId, handle, MakeSocketEvent(event, static_cast<uint32_t>(error)));
        posted = true;
    };

    // Runs before the descriptor list is built, so a connect started now is polled in this same
    // call.
    StartDueConnects(waitMs);
    std::vector<pollfd>& fds = pollFds_;
    std::vector<SocketHandle>& handles = pollHandles_;
    fds.clear();
    handles.clear();
    for (auto& [handle, entry] : sockets_) {
        if (entry->eventMask == 0) continue;
        short events = 0;
        if (entry->state == Entry::State::kConnecting) {
            if (entry->pendingConnectError != 0) {
                entry->state = Entry::State::kFailed;
                post(*entry, handle, kSocketConnect, entry->pendingConnectError);
                continue;
            }
            // A pending connect becomes writable when it ends, whether it succeeded or failed;
            // SO_ERROR tells which further down.
            events = POLLOUT;
        } else if (entry->state == Entry::State::kConnected) {
            // After a read event the socket is not polled for input until Recv arms it again;
            // otherwise unread bytes would end every wait at once and fill the queue with repeats.
            if (entry->readArmed && !entry->closePosted) events |= POLLIN;
            if (entry->writeWanted) events |= POLLOUT;
        }
        // poll reports errors and hang-ups even when no events are asked for, so an idle socket
        // left in the list could cut every wait short.
        if (events == 0) continue;
        fds.push_back(pollfd{entry->fd, events, 0});
        handles.push_back(handle);
    }

    // Events already posted must not be held up by a wait. The cap also keeps a huge waitMs from
    // turning into a negative timeout, which poll takes as forever.
    const int timeout = posted ? 0 : static_cast<int>(std::min<uint32_t>(waitMs, 60000));
    const size_t socketCount = fds.size();
    // The watched descriptor goes last; it only ends the wait.
    if (watched >= 0) fds.push_back(pollfd{watched, POLLIN, 0});
    if (fds.empty()) {
        if (timeout > 0) poll(nullptr, 0, timeout);
        return posted;
    }
    if (poll(fds.data(), fds.size(), timeout) <= 0) return posted;
    readable = watched >= 0 && fds[socketCount].revents != 0;

    for (size_t i = 0; i < socketCount; ++i) {
        const short revents = fds[i].revents;
        if (revents == 0) continue;
        const SocketHandle handle = handles[i];
        // handles runs parallel to the first socketCount items of fds, and nothing in this
        // function removes a socket in between, so the lookup finds its entry.
        Entry& entry = *sockets_.at(handle);
        const short ready = POLLERR | POLLHUP;

        if (entry.state == Entry::State::kConnecting) {
            int soError = 0;
            socklen_t size = sizeof soError;
            if (getsockopt(entry.fd, SOL_SOCKET, SO_ERROR, &soError, &size) != 0) soError = errno;
            if (soError != 0) {
                entry.state = Entry::State::kFailed;
                post(entry, handle, kSocketConnect, CodeOfErrno(soError));
                continue;
            }
            entry.state = Entry::State::kConnected;
            post(entry, handle, kSocketConnect, 0);
            // Follows the connect event to say that sending may start; after it, write events come
            // only when a send has met a full buffer.
            post(entry, handle, kSocketWrite, 0);
            continue;
        }

        if ((fds[i].events & POLLIN) != 0 && (revents & (POLLIN | ready)) != 0) {
            char byte = 0;
            // Peeking one byte tells data, end of stream and error apart without consuming
            // anything. While bytes are left the result is a read event, so the close is posted
            // only after the client has read them all.
            const ssize_t peeked = recv(entry.fd, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (peeked > 0) {
                entry.readArmed = false;
                post(entry, handle, kSocketRead, 0);
            } else if (peeked == 0) {
                // Stops further polling for input, since a finished stream stays readable and
                // would post the close again on each poll.
                entry.closePosted = true;
                post(entry, handle, kSocketClose, 0);
            } else if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                entry.closePosted = true;
                post(entry, handle, kSocketClose, CodeOfErrno(errno));
            }
        }
        if ((fds[i].events & POLLOUT) != 0 && (revents & (POLLOUT | ready)) != 0) {
            entry.writeWanted = false;
            post(entry, handle, kSocketWrite, 0);
        }
    }
    return posted;
}

}  // namespace platform
