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

struct Read {
    int result;
    std::vector<uint8_t> message;
};

// Feeds the stream to a fresh reader; pieceSize gives the size of the next piece (0 = all the
// reader wants).
template <typename PieceSize>
std::vector<Read> ReadStream(const uint8_t* data, size_t size, PieceSize pieceSize) {
    XSocket socket;
    socket.AllocateBuffers();
    std::vector<Read> reads;
    std::vector<uint8_t> message(kMaxFrameBody);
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
        Read read{result, {}};
        if (result == XS_MESSAGE_READY) {
            const uint32_t length = socket.DecodeMessageInto(message.data(), message.size());
            if (length > static_cast<uint32_t>(kMaxFrameBody)) std::abort();
            read.message.assign(message.begin(), message.begin() + length);
        }
        reads.push_back(std::move(read));
    }
    return reads;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    uint32_t seed = data[0] * 2654435761u + 1;
    const auto randomPiece = [&] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<size_t>((seed >> 16) % 9 + 1);
    };
    const auto wholePiece = [] { return size_t{0}; };
    const std::vector<Read> chunked = ReadStream(data + 1, size - 1, randomPiece);
    const std::vector<Read> whole = ReadStream(data + 1, size - 1, wholePiece);
    if (chunked.size() != whole.size()) std::abort();
    for (size_t i = 0; i < chunked.size(); ++i) {
        if (chunked[i].result != whole[i].result || chunked[i].message != whole[i].message)
            std::abort();
    }
    return 0;
}
