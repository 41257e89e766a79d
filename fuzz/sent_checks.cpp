// The watched connection of a harness's game and the check of what was sent on it.
#include "sent_checks.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "core/game.h"
#include "core/window_messages.h"
#include "net/frame_codec.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "platform/messages.h"
#include "sent_bounds.h"

namespace fuzz_support {

namespace {

// A port of the in-memory network no harness listens on otherwise.
constexpr uint16_t kWatchedPort = 9736;

// Null while nothing is watched, which turns CheckSentMessages into a no-op. The network belongs
// to the host, so ForgetWatchedSocket must run before that host goes.
platform::MemoryNet* watchedNet = nullptr;
platform::PeerId watchedPeer = platform::kNoPeer;
// Bytes read from the peer that do not yet make a whole frame; they stay here from one check to
// the next.
std::string pending;

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "invariant broken: a message left that its table refuses: %s\n",
                 why.c_str());
    std::abort();
}

}  // namespace

bool ConnectWatchedSocket(platform::HeadlessPlatform& host, CGame& game) {
    // Forgetting first means an early return below leaves nothing watched, and no leftover bytes
    // of an older connection run into the new stream.
    ForgetWatchedSocket();
    platform::MemoryNet* const net = host.memoryNet();
    if (net == nullptr) return false;
    net->Listen(platform::Net::ParseIpv4("127.0.0.1"), kWatchedPort);
    game.gameSocket = std::make_unique<XSocket>(host.net(), game.clientConfig.scrambleKey);
    if (game.gameSocket->Connect("127.0.0.1", kWatchedPort, kMsgGameSocket) != 1) return false;
    game.gameSocket->AllocateBuffers();
    platform::Message m;
    // Connection events reach the socket only through this loop, so it must run before writable is
    // tested. It empties the host's queue: messages with another id are dropped.
    while (host.events().Poll(m)) {
        if (m.id == kMsgGameSocket) game.gameSocket->HandleEvent(m.wParam, m.lParam);
    }
    if (game.gameSocket->writable != 1) return false;
    watchedPeer = net->Accept(kWatchedPort);
    watchedNet = net;
    return watchedPeer != platform::kNoPeer;
}

void ForgetWatchedSocket() {
    watchedNet = nullptr;
    watchedPeer = platform::kNoPeer;
    pending.clear();
}

void CheckSentMessages(const CGame& game) {
    if (watchedNet == nullptr) return;
    pending += watchedNet->ReadSent(watchedPeer);
    while (pending.size() >= kFrameHeaderSize) {
        const size_t length = FrameLengthOf(reinterpret_cast<const uint8_t*>(pending.data()));
        // Without this stop the subtraction below would wrap round, and a length of 0 would erase
        // nothing and loop forever.
        if (length < kFrameHeaderSize) Fail("a frame shorter than its header");
        // With 40 bytes pending of a 60-byte frame, all 40 wait for the next check.
        if (pending.size() < length) break;
        std::string body = pending.substr(kFrameHeaderSize, length - kFrameHeaderSize);
        pending.erase(0, length);
        UnscrambleBody(reinterpret_cast<uint8_t*>(body.data()), body.size(),
                       game.clientConfig.scrambleKey);
        const std::optional<sent_bounds::Wire> wire =
            sent_bounds::Decode(reinterpret_cast<const uint8_t*>(body.data()), body.size());
        if (!wire) Fail("a message of " + std::to_string(body.size()) + " bytes has no layout");
        // The rules are judged against the game as it is now, not as it was at sending, so check
        // before later steps change the bag or the lists.
        const std::string why = sent_bounds::Refusal(game, *wire);
        if (!why.empty()) Fail(why);
    }
}

}  // namespace fuzz_support
