// The in-memory network: sockets whose far ends are connections a test plays, with the events
// of the socket backend posted by each poll and delayed connects started on the queue's clock.
#include "platform/memory_net.h"

#include <algorithm>
#include <cstring>

#include "platform/event_queue.h"
#include "platform/messages.h"
#include "platform/socket_entry.h"

namespace platform {

// Plays both ends of TCP connections without a real socket: the client side goes through handles
// in sockets_, the test's side through peer ids, which are indexes into connections_. A connect
// only records its outcome; PollEvents later settles it and posts the message, and it also reports
// readable data, room to send and closing. Send appends to the connection's outgoing text, which
// the test reads, while Deliver queues pieces that Recv takes. Calls that fail on the client side
// return at once and leave their reason in lastError_, so nothing blocks.
struct MemoryNet::Entry : SocketEntryState {
    PeerId peer = kNoPeer;
};

// The state both ends share. Nothing here removes a connection once made, so peer ids stay valid
// and a test can still read what was sent after the client closed its socket.
struct MemoryNet::Connection {
    uint16_t port = 0;
    // Set by Accept, so that each connection is handed out once.
    bool taken = false;
    // Pieces for the client, oldest first; one Recv reads from the first piece only.
    std::deque<std::string> toClient;
    size_t frontRead = 0;  // bytes of the first piece already read
    std::string fromClient;
    size_t sentReadUpTo = 0;  // how much of fromClient ReadSent has handed out
    // An orderly end: pieces already queued can still be read. A reset, in contrast, throws them
    // away.
    bool peerClosed = false;
    bool peerReset = false;
    bool clientClosed = false;
    // Bytes Send may still take. The unlimited value is a marker and is not counted down.
    size_t sendRoom = kUnlimitedSend;
};

namespace {

// How far now is past the time, wrapping differences read as signed 32-bit values.
int32_t MsPast(uint32_t now, uint32_t time) {
    // Negative while the time lies ahead, and right across the clock's wrap: now 5 and time
    // 0xFFFFFFFB give 10. It holds for times less than 2^31 ms apart, about 24 days.
    return static_cast<int32_t>(now - time);
}

}  // namespace

MemoryNet::MemoryNet(EventQueue& queue) : queue_(queue) {}

// Defined here because destroying the owned entries needs their complete types, which this file
// defines.
MemoryNet::~MemoryNet() = default;

// Sets the error itself on an unknown handle, so callers just return -1.
MemoryNet::Entry* MemoryNet::Find(SocketHandle socket) {
    const auto it = sockets_.find(socket);
    if (it == sockets_.end()) {
        lastError_ = kNetNotSocket;
        return nullptr;
    }
    return it->second.get();
}

// An id out of range gives null and leaves lastError_ alone; each caller decides what that means.
MemoryNet::Connection* MemoryNet::PeerAt(PeerId peer) {
    if (peer < 0 || static_cast<size_t>(peer) >= connections_.size()) return nullptr;
    return connections_[static_cast<size_t>(peer)].get();
}

const MemoryNet::Connection* MemoryNet::PeerAt(PeerId peer) const {
    if (peer < 0 || static_cast<size_t>(peer) >= connections_.size()) return nullptr;
    return connections_[static_cast<size_t>(peer)].get();
}

// Handles count upward and a closed one is not given out again, so a message still queued for it
// does not name a newer socket.
SocketHandle MemoryNet::CreateTcp() {
    const SocketHandle handle = nextHandle_++;
    sockets_[handle] = std::make_unique<Entry>();
    return handle;
}

int MemoryNet::Select(SocketHandle socket, uint32_t messageId, uint32_t eventMask) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    entry->Register(messageId, eventMask);
    return 0;
}

// Resets what an earlier attempt on the same socket left behind. The attempt is counted before the
// outcome is known, so refused ones count too.
void MemoryNet::StartConnect(Entry& entry, uint32_t addressNetOrder, uint16_t port) {
    ++attempts_[port];
    entry.state = Entry::State::kConnecting;
    entry.readArmed = true;
    entry.writeWanted = false;
    entry.closePosted = false;
    entry.peer = kNoPeer;
    entry.pendingConnectError = 0;
    // Address and port must both match a Listen made before this moment. The refusal is only noted
    // here; PollEvents reports it, as a real non-blocking connect would.
    if (port == 0 || listening_.count({addressNetOrder, port}) == 0) {
        entry.pendingConnectError = kNetConnRefused;
        return;
    }
    auto connection = std::make_unique<Connection>();
    connection->port = port;
    // The id is taken before the push, so it equals the new index: with two connections present,
    // the next one is 2.
    entry.peer = static_cast<PeerId>(connections_.size());
    connections_.push_back(std::move(connection));
}

// Returns -1 even when the connect has started; kNetWouldBlock tells that case from a real
// failure. A socket whose earlier attempt failed may try again.
int MemoryNet::Connect(SocketHandle socket, uint32_t addressNetOrder, uint16_t port) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (entry->state == Entry::State::kConnecting) {
        lastError_ = kNetInProgress;
        return -1;
    }
    if (entry->state == Entry::State::kConnected) {
        lastError_ = kNetInvalid;
        return -1;
    }
    StartConnect(*entry, addressNetOrder, port);
    lastError_ = kNetWouldBlock;
    return -1;
}

int MemoryNet::ConnectAfter(SocketHandle socket, uint32_t addressNetOrder, uint16_t port,
                            uint32_t delayMs) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    // The sum may wrap past 32 bits, which MsPast allows for. The attempt is neither counted nor
    // checked against the listeners until it falls due.
    entry->ScheduleConnect(addressNetOrder, port, queue_.clock().NowMs() + delayMs);
    entry->peer = kNoPeer;
    lastError_ = kNetWouldBlock;
    return -1;
}

void MemoryNet::StartDueConnects() {
    const uint32_t now = queue_.clock().NowMs();
    for (auto& [handle, entry] : sockets_) {
        if (entry->state != Entry::State::kDelayed) continue;
        // A connect due exactly now gives 0 and starts.
        if (MsPast(now, entry->delayedDueMs) < 0) continue;
        StartConnect(*entry, entry->delayedAddress, entry->delayedPort);
    }
}

// Gives the earliest start still waiting, possibly one already past. dueMs is left untouched when
// the result is false.
bool MemoryNet::NextDueMs(uint32_t& dueMs) const {
    bool found = false;
    for (const auto& [handle, entry] : sockets_) {
        if (entry->state != Entry::State::kDelayed) continue;
        // Compared by signed difference so that order survives the wrap: 0xFFFFFFF0 comes before
        // 0x10, since the difference is -32.
        if (!found || MsPast(entry->delayedDueMs, dueMs) < 0) dueMs = entry->delayedDueMs;
        found = true;
    }
    return found;
}

int MemoryNet::Send(SocketHandle socket, const void* data, int length) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (length < 0 || (data == nullptr && length > 0)) {
        lastError_ = kNetInvalid;
        return -1;
    }
    Connection* connection = PeerAt(entry->peer);
    if (entry->state != Entry::State::kConnected || connection == nullptr ||
        connection->clientClosed) {
        lastError_ = kNetNotConnected;
        return -1;
    }
    if (connection->peerReset) {
        lastError_ = kNetConnReset;
        return -1;
    }
    if (length > 0 && connection->sendRoom == 0) {
        // Only a refused send asks for a write event. With room 4, a send of 10 takes 4 and
        // returns 4; the next one fails here, and PollEvents posts once LimitSend gives room
        // again.
        entry->writeWanted = true;
        lastError_ = kNetWouldBlock;
        return -1;
    }
    const size_t taken = std::min(static_cast<size_t>(length), connection->sendRoom);
    connection->fromClient.append(static_cast<const char*>(data), taken);
    if (connection->sendRoom != kUnlimitedSend) connection->sendRoom -= taken;
    return static_cast<int>(taken);
}

int MemoryNet::Recv(SocketHandle socket, void* data, int length) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (length < 0 || (data == nullptr && length > 0)) {
        lastError_ = kNetInvalid;
        return -1;
    }
    // Any valid read call re-arms the read event, even one that then fails. PollEvents posts one
    // event per such call, so data left over is announced again.
    entry->readArmed = true;
    Connection* connection = PeerAt(entry->peer);
    if (entry->state != Entry::State::kConnected || connection == nullptr) {
        lastError_ = kNetNotConnected;
        return -1;
    }
    if (connection->peerReset) {
        lastError_ = kNetConnReset;
        return -1;
    }
    if (connection->toClient.empty()) {
        // Tested only when no piece is left, so the client reads everything delivered before it
        // sees the end as 0.
        if (connection->peerClosed) return 0;
        lastError_ = kNetWouldBlock;
        return -1;
    }
    const std::string& piece = connection->toClient.front();
    // Never joins pieces: with "abc" and "de" queued, a read of 10 returns 3 and the next returns
    // 2. A read of 2 leaves frontRead at 2, and the following one returns the remaining byte.
    const size_t count =
        std::min(static_cast<size_t>(length), piece.size() - connection->frontRead);
    std::memcpy(data, piece.data() + connection->frontRead, count);
    connection->frontRead += count;
    if (connection->frontRead == piece.size()) {
        connection->toClient.pop_front();
        connection->frontRead = 0;
    }
    return static_cast<int>(count);
}

int MemoryNet::Shutdown(SocketHandle socket, int how) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (how < 0 || how > 2) {
        lastError_ = kNetInvalid;
        return -1;
    }
    Connection* connection = PeerAt(entry->peer);
    if (connection == nullptr) {
        lastError_ = kNetNotConnected;
        return -1;
    }
    // 0 ends receiving and changes nothing here; 1 and 2 end sending. The flag also makes Deliver
    // refuse new bytes, while pieces already queued stay readable.
    if (how != 0) connection->clientClosed = true;
    return 0;
}

int MemoryNet::Close(SocketHandle socket) {
    Entry* entry = Find(socket);
    if (entry == nullptr) return -1;
    if (Connection* connection = PeerAt(entry->peer)) connection->clientClosed = true;
    sockets_.erase(socket);
    return 0;
}

int MemoryNet::SetNoDelay(SocketHandle socket, bool) {
    return Find(socket) == nullptr ? -1 : 0;
}

// Makes no name lookup: besides "localhost", the host must be text that ParseIpv4 accepts. The
// output is untouched on failure.
bool MemoryNet::Resolve(const std::string& host, uint32_t& addressNetOrder) {
    const uint32_t address = ParseIpv4(host == "localhost" ? std::string("127.0.0.1") : host);
    if (address == kAddressNone) {
        lastError_ = kNetHostNotFound;
        return false;
    }
    addressNetOrder = address;
    return true;
}

bool MemoryNet::HasSelected() const {
    for (const auto& [handle, entry] : sockets_) {
        if (entry->MayReport()) return true;
    }
    return false;
}

// Makes one pass without waiting; the argument is ignored. The result tells whether a message was
// posted, not whether a state changed.
bool MemoryNet::PollEvents(uint32_t) {
    bool posted = false;
    const auto post = [&](const Entry& entry, SocketHandle handle, uint32_t event, int error) {
        // The mask filters messages only: the state changes around each call happen even when the
        // client did not ask for that event.
        if ((entry.eventMask & event) == 0) return;
        queue_.Post(entry.messageId, handle, MakeSocketEvent(event, static_cast<uint32_t>(error)));
        posted = true;
    };

    // Comes first so that a delayed connect falling due is started and reported in the same poll.
    StartDueConnects();
    for (auto& [handle, entryPtr] : sockets_) {
        Entry& entry = *entryPtr;
        // A connect on a socket with no events selected therefore stays pending until Select gives
        // it some.
        if (entry.eventMask == 0) continue;
        if (entry.state == Entry::State::kConnecting) {
            if (entry.pendingConnectError != 0) {
                entry.state = Entry::State::kFailed;
                post(entry, handle, kSocketConnect, entry.pendingConnectError);
                continue;
            }
            entry.state = Entry::State::kConnected;
            post(entry, handle, kSocketConnect, 0);
            post(entry, handle, kSocketWrite, 0);
            // Data already delivered waits for the next poll, so the connect event comes before
            // any read event.
            continue;
        }
        const Connection* connection = PeerAt(entry.peer);
        if (entry.state != Entry::State::kConnected || connection == nullptr) continue;
        // A reset goes before data, and data before an orderly close. After "hi" and CloseByPeer,
        // one poll posts a read; once Recv has taken it, the next posts the close, and closePosted
        // stops a second.
        if (entry.readArmed && !entry.closePosted) {
            if (connection->peerReset) {
                entry.closePosted = true;
                post(entry, handle, kSocketClose, kNetConnReset);
            } else if (!connection->toClient.empty()) {
                entry.readArmed = false;
                post(entry, handle, kSocketRead, 0);
            } else if (connection->peerClosed) {
                entry.closePosted = true;
                post(entry, handle, kSocketClose, 0);
            }
        }
        if (entry.writeWanted && connection->sendRoom > 0 && !connection->peerReset) {
            entry.writeWanted = false;
            post(entry, handle, kSocketWrite, 0);
        }
    }
    return posted;
}

// ---- the far end ----

void MemoryNet::Listen(uint32_t addressNetOrder, uint16_t port) {
    listening_.insert({addressNetOrder, port});
}

// Gives the oldest connection on the port not yet taken. It exists from the moment the connect
// starts, so this works before a poll has told the client.
PeerId MemoryNet::Accept(uint16_t port) {
    for (size_t i = 0; i < connections_.size(); ++i) {
        Connection& connection = *connections_[i];
        if (connection.port != port || connection.taken) continue;
        connection.taken = true;
        return static_cast<PeerId>(i);
    }
    return kNoPeer;
}

int MemoryNet::ConnectAttempts(uint16_t port) const {
    const auto it = attempts_.find(port);
    return it == attempts_.end() ? 0 : it->second;
}

// Returns only what came since the last call: after "ab" is read and "cd" sent, it gives "cd".
// AllSent still shows "abcd".
std::string MemoryNet::ReadSent(PeerId peer) {
    Connection* connection = PeerAt(peer);
    if (connection == nullptr) return {};
    std::string fresh = connection->fromClient.substr(connection->sentReadUpTo);
    connection->sentReadUpTo = connection->fromClient.size();
    return fresh;
}

const std::string& MemoryNet::AllSent(PeerId peer) const {
    // Gives the returned reference something lasting to refer to when the peer is unknown.
    static const std::string none;
    const Connection* connection = PeerAt(peer);
    return connection == nullptr ? none : connection->fromClient;
}

bool MemoryNet::Deliver(PeerId peer, std::string_view bytes, size_t chunk) {
    Connection* connection = PeerAt(peer);
    if (connection == nullptr || connection->peerClosed || connection->peerReset ||
        connection->clientClosed) {
        return false;
    }
    // Each piece is at most one Recv: 5 bytes with chunk 2 arrive as 2, 2 and 1. Empty input
    // queues nothing, so a piece is never empty and a step of 0 never loops.
    const size_t step = chunk == 0 ? bytes.size() : chunk;
    for (size_t at = 0; at < bytes.size(); at += step) {
        connection->toClient.emplace_back(bytes.substr(at, step));
    }
    return true;
}

void MemoryNet::CloseByPeer(PeerId peer) {
    if (Connection* connection = PeerAt(peer)) connection->peerClosed = true;
}

void MemoryNet::ResetByPeer(PeerId peer) {
    Connection* connection = PeerAt(peer);
    if (connection == nullptr) return;
    connection->peerReset = true;
    // Unread pieces are lost, and from here Send and Recv on the connection fail with
    // kNetConnReset.
    connection->toClient.clear();
    connection->frontRead = 0;
}

bool MemoryNet::ClientClosed(PeerId peer) const {
    const Connection* connection = PeerAt(peer);
    return connection != nullptr && connection->clientClosed;
}

// Sets the room instead of adding to it; 0 blocks sending until a later call raises it.
void MemoryNet::LimitSend(PeerId peer, size_t bytes) {
    if (Connection* connection = PeerAt(peer)) connection->sendRoom = bytes;
}

}  // namespace platform
