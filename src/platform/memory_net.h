// An in-memory network for the headless platform: the game's side behaves as the socket backend
// does, and a test plays every far end (accepts, reads what the client wrote, writes, closes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/net.h"

namespace platform {

// A connection as its far end sees it; kNoPeer when there is none.
using PeerId = int;
inline constexpr PeerId kNoPeer = -1;
inline constexpr size_t kUnlimitedSend = static_cast<size_t>(-1);

// Nothing happens between two calls: a connect, a write or a close of the test's peer shows up
// as the events that the next poll posts, and delayed connects start when the queue's clock
// (a fake clock in tests) reaches them. Connects go to addresses the test listens on; any other
// is refused, as a closed port of a real host is.
class MemoryNet final : public Net {
  public:
    explicit MemoryNet(EventQueue& queue);
    ~MemoryNet() override;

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
    // Dotted addresses and "localhost"; any other name is not found.
    bool Resolve(const std::string& host, uint32_t& addressNetOrder) override;
    // Never waits: what is due is posted at once.
    bool PollEvents(uint32_t waitMs) override;
    bool HasSelected() const override;
    bool IsInMemory() const override { return true; }
    bool NextDueMs(uint32_t& dueMs) const override;

    // ---- the far end, played by a test ----

    // Connects to address:port are taken from now on.
    void Listen(uint32_t addressNetOrder, uint16_t port);
    // The oldest connection made to port that the test has not taken yet; kNoPeer when none.
    PeerId Accept(uint16_t port);
    // How many connects were started to port, refused ones included.
    int ConnectAttempts(uint16_t port) const;
    // The bytes the client sent since the last ReadSent, and every byte it ever sent.
    std::string ReadSent(PeerId peer);
    const std::string& AllSent(PeerId peer) const;
    // Bytes for the client. Each piece of `chunk` bytes (all in one piece when 0) arrives on
    // its own, as a segment does: one Recv never reads past the end of a piece.
    bool Deliver(PeerId peer, std::string_view bytes, size_t chunk = 0);
    // The far end closes in order (the client reads what is left, then the end), or resets
    // (what the client has not read is lost, and it reads an error).
    void CloseByPeer(PeerId peer);
    void ResetByPeer(PeerId peer);
    // Whether the client closed the socket or shut down its sending side.
    bool ClientClosed(PeerId peer) const;
    // From now on the client's sends take at most `bytes` more in all; a send that met the
    // limit gets a write event when room comes back.
    void LimitSend(PeerId peer, size_t bytes);

  private:
    struct Entry;
    struct Connection;
    Entry* Find(SocketHandle socket);
    Connection* PeerAt(PeerId peer);
    const Connection* PeerAt(PeerId peer) const;
    // Opens the connection (or notes the refusal) that the next poll reports.
    void StartConnect(Entry& entry, uint32_t addressNetOrder, uint16_t port);
    void StartDueConnects();

    EventQueue& queue_;
    std::map<SocketHandle, std::unique_ptr<Entry>> sockets_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::set<std::pair<uint32_t, uint16_t>> listening_;
    std::map<uint16_t, int> attempts_;
    SocketHandle nextHandle_ = 1;
};

}  // namespace platform
