// Fuzzes the game socket's read path over the in-memory network: the input describes frames as
// a server writes them (and perhaps a frame of a bad length) and the points where the stream is
// cut into the pieces that the reads find. Whatever the cuts, the messages the game takes must
// be the bodies written, in order; a bad length must end the connection, as the client's rule
// for it says, and nothing after it may be read.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "net/frame_codec.h"
#include "net/socket_events.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "sample_town.h"

namespace {

constexpr uint16_t kPort = 9736;
// The largest body a frame may carry: its rest (the frame after the 3-byte prefix) fills the
// receive buffer.
constexpr size_t kLargestBody = kMaxFrameBody + kFramePrefixSize - kFrameHeaderSize;
// Bodies shorter than a message header are dropped: they are taken as empty.
constexpr size_t kMessageHeader = 6;
constexpr size_t kMostCuts = 8;
// The largest piece a cut gives.
constexpr size_t kLargestPiece = 8192;
// Frames in one stream: enough for several in one read and for every cut between them; more
// only make each input longer to write and read.
constexpr size_t kMostFrames = 16;
// Pieces cut as the input says; the rest of a longer stream arrives in the largest pieces, which
// still fall anywhere in its frames. Without this bound a stream of the largest frames cut into
// single bytes would take some 100,000 reads, and such inputs would set the harness's pace.
constexpr size_t kMostPieces = 64;

// Reads the input from its start: a byte, two bytes, or zeros past the end.
class Reader {
  public:
    Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool AtEnd() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    uint16_t Word() {
        const uint16_t low = Byte();
        return static_cast<uint16_t>(low | Byte() << 8);
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// The bytes i, i+1, i+2, ... (mod 256) of a body, from BodyBytes() + i: copied, not written one
// by one, as the harness's own loops run the fuzzer's instrumentation on every byte.
const uint8_t* BodyBytes() {
    static const std::vector<uint8_t> bytes = [] {
        std::vector<uint8_t> all(256 + kLargestBody);
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
        return all;
    }();
    return bytes.data();
}

// A body as the game must take it: its bytes are BodyBytes() + first, length of them (0 for a
// body shorter than a message header).
struct Body {
    uint8_t first = 0;
    size_t length = 0;
};

struct Stream {
    std::string bytes;         // as the server writes them
    std::vector<Body> bodies;  // what the game must take, in order
    bool badLength = false;    // the stream ends with a frame of a bad length
};

// Each frame: a control byte and a length. Control bit 7 makes the frame's announced length bad
// (below the prefix or past the buffer) and ends the stream; bit 6 lets the body be of any
// allowed length (else at most 300 bytes, which keeps most inputs quick). The body's bytes
// count from the control byte. Each frame is written in place at the stream's end. The stream
// is the last input's, emptied: its buffers keep their room from input to input, so that
// writing a stream allocates nothing once the largest has been written.
void WriteFrames(Reader& in, const ScrambleKey& key, Stream& stream) {
    stream.bytes.clear();
    stream.bodies.clear();
    stream.badLength = false;
    for (size_t frames = 0; frames < kMostFrames && !in.AtEnd(); ++frames) {
        const uint8_t control = in.Byte();
        const uint16_t length = in.Word();
        if ((control & 0x80) != 0) {
            const uint16_t announced =
                (control & 1) != 0
                    ? static_cast<uint16_t>(length % kFramePrefixSize)
                    : static_cast<uint16_t>(kLargestBody + kFrameHeaderSize + 1 + length % 1000);
            const uint8_t prefix[] = {control, static_cast<uint8_t>(announced & 0xFF),
                                      static_cast<uint8_t>(announced >> 8)};
            stream.bytes.append(reinterpret_cast<const char*>(prefix), sizeof prefix);
            stream.badLength = true;
            return;
        }
        const size_t body = (control & 0x40) != 0 ? length % (kLargestBody + 1) : length % 301;
        const size_t at = stream.bytes.size();
        stream.bytes.resize(at + kFrameHeaderSize + body);
        auto* const frame = reinterpret_cast<uint8_t*>(stream.bytes.data() + at);
        WriteFrameHeader(frame, control, body);
        std::memcpy(frame + kFrameHeaderSize, BodyBytes() + control, body);
        ScrambleBody(frame + kFrameHeaderSize, body, key);
        stream.bodies.push_back({control, body >= kMessageHeader ? body : 0});
    }
}

[[noreturn]] void Fail(const char* what, long value) {
    std::fprintf(stderr, "socket reads: %s (%ld)\n", what, value);
    std::abort();
}

}  // namespace

// AddressSanitizer holds freed memory back before reusing it (256 MB by default), so that a late
// use is caught; the receive buffers and streams of a few thousand inputs fill that, and every
// input then touches fresh pages. What one input frees fits many times in 16 MB, so a late use
// within an input is still caught.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // A new platform for every input: its in-memory network keeps every connection made on it,
    // so an input would otherwise leave allocations behind, which libFuzzer's leak check runs
    // again and scans the whole heap for.
    static fuzz_support::FreshGames games(fuzz_support::DataTree::kEmpty, 1);
    CGame& game = games.Renew();
    platform::HeadlessPlatform& host = games.fuzzHost().host();
    for (size_t i = 0; i < game.clientConfig.scrambleKey.size(); ++i) {
        game.clientConfig.scrambleKey[i] = static_cast<uint8_t>(i * 37 + 11);
    }

    // The cuts: 1 to 8 piece sizes, used in turn: 1 to 128 bytes, cutting prefixes and headers
    // anywhere, or multiples of 64 up to 8 KB, so that the largest frames take a few reads
    // rather than thousands.
    Reader in(data, size);
    std::vector<size_t> cuts(1 + in.Byte() % kMostCuts);
    for (size_t& cut : cuts) {
        const size_t byte = in.Byte();
        cut = byte < 128 ? byte + 1 : (byte - 127) * kLargestPiece / 128;
    }
    static Stream stream;
    WriteFrames(in, game.clientConfig.scrambleKey, stream);

    platform::MemoryNet& net = *host.memoryNet();
    net.Listen(platform::Net::ParseIpv4("127.0.0.1"), kPort);
    game.gameSocket = std::make_unique<XSocket>(host.net(), game.clientConfig.scrambleKey);
    if (game.gameSocket->Connect("127.0.0.1", kPort, kMsgGameSocket) != 1) Fail("connect", 0);
    game.gameSocket->AllocateBuffers();
    game.SetGameMode(MODE_IN_WORLD);

    // Each message taken is compared with the next body written as it comes, in the game's
    // own buffer.
    size_t taken = 0;
    const auto takeEvents = [&] {
        platform::Message m;
        while (host.events().Poll(m)) {
            if (m.id != kMsgGameSocket) continue;
            const SocketEvent event = TakeSocketEvent(game, false, m.wParam, m.lParam);
            if (event.kind != SocketEvent::kMessage) continue;
            if (taken == stream.bodies.size())
                Fail("more messages than written", static_cast<long>(taken));
            const Body& body = stream.bodies[taken];
            if (event.length != body.length ||
                std::memcmp(game.receivedMessage.data(), BodyBytes() + body.first, body.length) !=
                    0) {
                Fail("message differs from the body written", static_cast<long>(taken));
            }
            ++taken;
        }
    };
    takeEvents();
    const platform::PeerId peer = net.Accept(kPort);
    if (peer == platform::kNoPeer) Fail("no connection", 0);

    size_t at = 0;
    for (size_t piece = 0; at < stream.bytes.size(); ++piece) {
        const size_t cut = piece < kMostPieces ? cuts[piece % cuts.size()] : kLargestPiece;
        const size_t count = std::min(cut, stream.bytes.size() - at);
        net.Deliver(peer, std::string_view(stream.bytes).substr(at, count));
        at += count;
        takeEvents();
    }

    if (taken != stream.bodies.size()) Fail("messages taken", static_cast<long>(taken));
    if (stream.badLength) {
        if (game.gameSocket != nullptr) Fail("socket kept after a bad length", 0);
        if (game.gameMode != MODE_CONNECTION_LOST) Fail("mode after a bad length", game.gameMode);
    } else if (game.gameSocket == nullptr || game.gameMode != MODE_IN_WORLD) {
        Fail("connection ended without a bad length", game.gameMode);
    }
    // The game and its socket go with the input, which so frees all it allocated.
    games.End();
    return 0;
}
