// The scripted login and game servers on the in-memory network.
#include "support/memory_server.h"

#include <cstring>

#include "platform/headless_host.h"

namespace test_support {

namespace {

uint32_t Le(const std::string& bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && at + i < bytes.size(); ++i) {
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

}  // namespace

std::string ClientFrame::TextAt(size_t offset, size_t width) const {
    if (offset >= body.size()) return {};
    const std::string field = body.substr(offset, width);
    return field.substr(0, field.find('\0'));
}

MemoryServer::MemoryServer(platform::MemoryNet& net, const ScrambleKey& key, uint16_t loginPort,
                           uint16_t gamePort)
    : net_(net), key_(key), loginPort_(loginPort), gamePort_(gamePort) {
    const uint32_t loopback = platform::Net::ParseIpv4("127.0.0.1");
    net_.Listen(loopback, loginPort_);
    net_.Listen(loopback, gamePort_);
}

void MemoryServer::Take(const std::string& server, uint16_t port) {
    for (platform::PeerId peer = net_.Accept(port); peer != platform::kNoPeer;
         peer = net_.Accept(port)) {
        int number = 0;
        for (const Link& link : links_) number += link.server == server;
        links_.push_back(Link{server, number, peer, {}});
    }
}

void MemoryServer::Pump() {
    Take("login", loginPort_);
    Take("game", gamePort_);
    for (size_t i = 0; i < links_.size(); ++i) {
        links_[i].pending += net_.ReadSent(links_[i].peer);
        // Whole frames only; a frame out of range is left for the decoder to report.
        while (links_[i].pending.size() >= kFrameHeaderSize) {
            const std::string& pending = links_[i].pending;
            const size_t length = Le(pending, 1, 2);
            if (length < kFrameHeaderSize || pending.size() < length) break;
            ClientFrame frame;
            frame.server = links_[i].server;
            frame.connection = links_[i].number;
            frame.body = pending.substr(kFrameHeaderSize, length - kFrameHeaderSize);
            UnscrambleBody(reinterpret_cast<uint8_t*>(frame.body.data()), frame.body.size(), key_);
            frame.msgId = Le(frame.body, 0, 4);
            frame.subType = static_cast<uint16_t>(Le(frame.body, 4, 2));
            links_[i].pending.erase(0, length);
            const Responder& responder = frame.server == "login" ? login_ : game_;
            if (!responder) continue;
            const Answer answer = responder(frame);
            const platform::PeerId peer = links_[i].peer;
            for (const std::string& body : answer.bodies)
                net_.Deliver(peer, ServerFrame(body, key_));
            if (answer.close) net_.CloseByPeer(peer);
        }
    }
}

std::vector<CapturedStream> MemoryServer::Streams() const {
    std::vector<CapturedStream> out;
    for (const Link& link : links_) out.push_back({link.server, net_.AllSent(link.peer)});
    return out;
}

}  // namespace test_support
