// A login server and a game server played on the headless platform's in-memory network: each
// message the client finishes is answered by a responder of the test, and every byte the client
// wrote is kept for the test server's decoder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "net/frame_codec.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/client_frames.h"
#include "support/message_bytes.h"

namespace test_support {

// What a server does about a message: sends these bodies framed, then closes when asked.
struct Answer {
    std::vector<std::string> bodies;
    bool close = false;
};
using Responder = std::function<Answer(const ClientFrame&)>;

class MemoryServer {
  public:
    // Listens on 127.0.0.1 at both ports; frames are scrambled with key.
    MemoryServer(platform::MemoryNet& net, const ScrambleKey& key, uint16_t loginPort,
                 uint16_t gamePort);

    void SetLogin(Responder responder) { login_ = std::move(responder); }
    void SetGame(Responder responder) { game_ = std::move(responder); }
    uint16_t LoginPort() const { return loginPort_; }
    uint16_t GamePort() const { return gamePort_; }

    // Takes the new connections and answers every message the client finished since.
    void Pump();
    // Every connection's bytes as the client wrote them, in the order they were made (for
    // DecodeClientStreams).
    std::vector<CapturedStream> Streams() const;

  private:
    struct Link {
        std::string server;
        int number = 0;
        platform::PeerId peer = platform::kNoPeer;
        std::string pending;
    };
    void Take(const std::string& server, uint16_t port);

    platform::MemoryNet& net_;
    ScrambleKey key_;
    uint16_t loginPort_;
    uint16_t gamePort_;
    Responder login_;
    Responder game_;
    std::vector<Link> links_;
};

}  // namespace test_support
