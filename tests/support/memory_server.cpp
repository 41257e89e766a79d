// The scripted login and game servers on the in-memory network.
#include "support/memory_server.h"

#include <cstring>

#include "platform/headless_host.h"

namespace test_support {

// Plays both servers over one in-memory network, which must outlive this object because only a
// reference is kept. Nothing happens by itself: the test sets the responders and calls Pump(),
// which accepts waiting connections, gathers new client bytes per link, cuts them into messages
// and delivers the framed answers.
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
        // Connections are numbered per server from 0, so a third login link gets 2 however many
        // game links exist.
        for (const Link& link : links_) number += link.server == server;
        links_.push_back(Link{server, number, peer, {}});
    }
}

void MemoryServer::Pump() {
    Take("login", loginPort_);
    Take("game", gamePort_);
    for (size_t i = 0; i < links_.size(); ++i) {
        // The pending bytes belong to the link and last between calls, so a message split over
        // several pumps can be completed.
        links_[i].pending += net_.ReadSent(links_[i].peer);
        for (const ClientFrame& frame :
             TakeClientFrames(links_[i].pending, key_, links_[i].server, links_[i].number)) {
            const Responder& responder = frame.server == "login" ? login_ : game_;
            // Without a responder the message is consumed and gets no answer.
            if (!responder) continue;
            const Answer answer = responder(frame);
            const platform::PeerId peer = links_[i].peer;
            for (const std::string& body : answer.bodies)
                net_.Deliver(peer, ServerFrame(body, key_));
            // The close comes after all bodies have been delivered.
            if (answer.close) net_.CloseByPeer(peer);
        }
    }
}

std::vector<CapturedStream> MemoryServer::Streams() const {
    std::vector<CapturedStream> out;
    // Links are never removed, so closed connections are listed too.
    for (const Link& link : links_) out.push_back({link.server, net_.AllSent(link.peer)});
    return out;
}

}  // namespace test_support
