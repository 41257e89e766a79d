// The frame header and the payload scrambling of the wire frame.
#include "net/frame_codec.h"

#include <cstring>

namespace {

// Sixteen body bytes at once (the compiler's vector extension: SSE2 or NEON registers).
using Bytes16 = uint8_t __attribute__((vector_size(16)));
constexpr Bytes16 kIota = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};

// Applies step(byte, added, xored) to every body byte, where for body position i with key byte
// k: added = k ^ i and xored = (n - i) ^ k, all on 8 bits.
template <typename Step>
void ApplyScramble(uint8_t* body, size_t n, const ScrambleWalk& walk, Step step) {
    const uint8_t n8 = static_cast<uint8_t>(n);
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        const size_t t = i & 255;
        Bytes16 k, b;
        std::memcpy(&k, walk.keyAt.data() + t, 16);
        std::memcpy(&b, body + i, 16);
        const Bytes16 position = kIota + static_cast<uint8_t>(t);
        b = step(b, k ^ position, (n8 - position) ^ k);
        std::memcpy(body + i, &b, 16);
    }
    for (; i < n; ++i) {
        const uint8_t k = walk.keyAt[i & 255];
        const uint8_t position = static_cast<uint8_t>(i);
        body[i] = step(body[i], static_cast<uint8_t>(k ^ position),
                       static_cast<uint8_t>(static_cast<uint8_t>(n8 - position) ^ k));
    }
}

}  // namespace

ScrambleWalk WalkScrambleKey(const ScrambleKey& key) {
    ScrambleWalk walk;
    for (size_t i = 0; i < walk.keyAt.size(); ++i) walk.keyAt[i] = key[ScrambleKeyIndex(i)];
    return walk;
}

void ScrambleBody(uint8_t* body, size_t n, const ScrambleWalk& walk) {
    ApplyScramble(body, n, walk, [](auto b, auto added, auto xored) {
        return static_cast<decltype(b)>(static_cast<decltype(b)>(b + added) ^ xored);
    });
}

void UnscrambleBody(uint8_t* body, size_t n, const ScrambleWalk& walk) {
    ApplyScramble(body, n, walk, [](auto b, auto added, auto xored) {
        return static_cast<decltype(b)>(static_cast<decltype(b)>(b ^ xored) - added);
    });
}

void WriteFrameHeader(uint8_t* frame, uint8_t keyByte, size_t bodyLength) {
    const size_t length = bodyLength + kFrameHeaderSize;
    frame[0] = keyByte;
    frame[1] = static_cast<uint8_t>(length);
    frame[2] = static_cast<uint8_t>(length >> 8);
    // The reserved bytes are left as the buffer holds them: the receiver skips them.
}
