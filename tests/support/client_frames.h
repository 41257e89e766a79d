// The one reader of the frames the client sent, for the tests that check its messages: whole
// frames taken from the bytes, bodies unscrambled, the header's id and sub-type read out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "net/frame_codec.h"
#include "platform/memory_net.h"

namespace test_support {

// A message the client sent, its body unscrambled.
struct ClientFrame {
    std::string server;  // "login" or "game"
    int connection = 0;
    uint8_t keyByte = 0;
    uint32_t msgId = 0;
    uint16_t subType = 0;
    std::string body;  // the whole message, its id first
    // Little-endian fields of the body; 0 past its end.
    uint32_t U32(size_t offset) const;
    uint16_t U16(size_t offset) const;
    // The fixed-width text field at offset, up to its first zero.
    std::string TextAt(size_t offset, size_t width) const;
};

// Takes every whole frame from the front of pending and leaves a frame not yet whole there. A
// frame whose length is shorter than its header stops the reading: the bytes stay for the test
// server's decoder to report.
std::vector<ClientFrame> TakeClientFrames(std::string& pending, const ScrambleKey& key,
                                          const std::string& server = "game", int connection = 0);

// The whole frames the client sent to the peer since the last read of its bytes.
std::vector<ClientFrame> ReadClientFrames(platform::MemoryNet& net, platform::PeerId peer,
                                          const ScrambleKey& key);

}  // namespace test_support
