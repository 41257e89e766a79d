// The one reader of the frames the client sent.
#include "support/client_frames.h"

namespace test_support {

namespace {

// Takes the lowest byte first: 34 12 with width 2 gives 0x1234. Bytes past the end count as zero.
uint32_t Le(const std::string& bytes, size_t at, size_t width) {
    uint32_t value = 0;
    for (size_t i = 0; i < width && at + i < bytes.size(); ++i) {
        // Without the uint8_t cast, a byte of 0x80 or more would sign-extend over the higher bits
        // where char is signed.
        value |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + i])) << (8 * i);
    }
    return value;
}

}  // namespace

uint32_t ClientFrame::U32(size_t offset) const {
    // The whole field must fit: in a 6-byte body offset 2 is read, but offset 3 gives 0, not Le's
    // partial value.
    return offset + 4 <= body.size() ? Le(body, offset, 4) : 0;
}

uint16_t ClientFrame::U16(size_t offset) const {
    return offset + 2 <= body.size() ? static_cast<uint16_t>(Le(body, offset, 2)) : 0;
}

std::string ClientFrame::TextAt(size_t offset, size_t width) const {
    if (offset >= body.size()) return {};
    const std::string field = body.substr(offset, width);
    // With no zero in the field, find gives npos and the whole field is kept.
    return field.substr(0, field.find('\0'));
}

std::vector<ClientFrame> TakeClientFrames(std::string& pending, const ScrambleKey& key,
                                          const std::string& server, int connection) {
    std::vector<ClientFrame> frames;
    while (pending.size() >= kFrameHeaderSize) {
        const size_t length = FrameLengthOf(reinterpret_cast<const uint8_t*>(pending.data()));
        // A length of 0 would erase nothing and loop forever; any length below the header size
        // would wrap the body's subtraction.
        if (length < kFrameHeaderSize || pending.size() < length) break;
        ClientFrame frame;
        frame.server = server;
        frame.connection = connection;
        frame.keyByte = static_cast<uint8_t>(pending[0]);
        frame.body = pending.substr(kFrameHeaderSize, length - kFrameHeaderSize);
        UnscrambleBody(reinterpret_cast<uint8_t*>(frame.body.data()), frame.body.size(), key);
        frame.msgId = Le(frame.body, 0, 4);
        frame.subType = static_cast<uint16_t>(Le(frame.body, 4, 2));
        pending.erase(0, length);
        frames.push_back(std::move(frame));
    }
    return frames;
}

std::vector<ClientFrame> ReadClientFrames(platform::MemoryNet& net, platform::PeerId peer,
                                          const ScrambleKey& key) {
    // An unfinished last frame is dropped with this local string; TakeClientFrames on a kept
    // buffer carries it over.
    std::string sent = net.ReadSent(peer);
    return TakeClientFrames(sent, key);
}

}  // namespace test_support
