// Fuzzes the frame reader of XSocket: the input's first byte seeds the chunking and the rest is
// the received stream, fed in random-sized pieces. Whatever the chunking, the same frames must
// come out as when each read takes all the bytes the reader wants, and no body is longer than
// the largest frame allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/xsocket.h"

namespace {

// What a stream read gave: the results of the completed reads in order, and the bodies of
// the messages among them one after the other. Kept between inputs so that reading
// allocates nothing once the buffers have grown.
struct Reads {
    std::vector<int> results;
    std::vector<uint32_t> lengths;
    std::vector<uint8_t> bodies;

    bool operator==(const Reads&) const = default;
};

// Feeds the stream to a reader that starts at a frame's beginning; pieceSize gives the size of
// the next piece (0 = all the reader wants). One reader and one message buffer serve every
// input: making them per input would cost more than reading.
template <typename PieceSize>
void ReadStream(const uint8_t* data, size_t size, PieceSize pieceSize, Reads& reads) {
    static XSocket socket;
    static std::vector<uint8_t> message(kMaxFrameBody);
    if (socket.bufferCapacity == 0) socket.AllocateBuffers();
    socket.recvPhase = XSR_HEADER;
    socket.recvWanted = static_cast<int>(kFramePrefixSize);
    socket.recvCount = 0;
    reads.results.clear();
    reads.lengths.clear();
    reads.bodies.clear();
    while (size > 0) {
        size_t piece = pieceSize();
        const size_t wanted = static_cast<size_t>(socket.recvWanted);
        if (piece == 0 || piece > wanted) piece = wanted;
        if (piece > size) piece = size;
        std::copy(data, data + piece, socket.ReceiveSpace());
        data += piece;
        size -= piece;
        const int result = socket.TakeReceived(static_cast<int>(piece));
        if (result == XS_PARTIAL) continue;
        reads.results.push_back(result);
        if (result == XS_MESSAGE_READY) {
            const uint32_t length = socket.DecodeMessageInto(message.data(), message.size());
            if (length > static_cast<uint32_t>(kMaxFrameBody)) std::abort();
            reads.lengths.push_back(length);
            reads.bodies.insert(reads.bodies.end(), message.begin(), message.begin() + length);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint32_t seed = data[0] * 2654435761u + 1;
    // Half the pieces are 1 to 9 bytes, cutting headers and bodies anywhere; the others up to
    // 8 KB, so that the largest frames take a few dozen reads rather than thousands.
    const auto randomPiece = [&] {
        seed = seed * 1103515245u + 12345u;
        const uint32_t draw = seed >> 16;
        return static_cast<size_t>((draw & 1) != 0 ? (draw >> 1) % 9 + 1 : (draw >> 1) % 8192 + 1);
    };
    const auto wholePiece = [] { return size_t{0}; };
    static Reads chunked;
    static Reads whole;
    ReadStream(data + 1, size - 1, randomPiece, chunked);
    ReadStream(data + 1, size - 1, wholePiece, whole);
    if (!(chunked == whole)) std::abort();
    return 0;
}
