// The frame header and the payload scrambling of the wire frame.
#include "net/frame_codec.h"

#include <array>
#include <cstring>

namespace {

// The scrambling works on a block of body bytes at once with the compiler's vector extension:
// blocks of 16 bytes (SSE2 or NEON registers) everywhere, of 32 where the processor has AVX2,
// and the body's rest in blocks of 8 and 4 and single bytes.
template <size_t W>
struct BytesOf;
template <>
struct BytesOf<4> {
    using Type = uint8_t __attribute__((vector_size(4)));
};
template <>
struct BytesOf<8> {
    using Type = uint8_t __attribute__((vector_size(8)));
};
template <>
struct BytesOf<16> {
    using Type = uint8_t __attribute__((vector_size(16)));
};
template <>
struct BytesOf<32> {
    using Type = uint8_t __attribute__((vector_size(32)));
};
template <size_t W>
using Bytes = typename BytesOf<W>::Type;

// Entry i is i: the low 8 bits of body position i, read W at a time like the key walk.
constexpr std::array<uint8_t, kScrambleWalkPeriod> kPositionAt = [] {
    std::array<uint8_t, kScrambleWalkPeriod> at{};
    for (size_t i = 0; i < at.size(); ++i) at[i] = static_cast<uint8_t>(i);
    return at;
}();

// Sending: b + (k ^ i), then ^ (n - i) ^ k. Receiving undoes it in the reverse order.
// (The vectors go by reference: passing 32-byte vectors by value between functions compiled
// for different processors is not the same call.)
struct Scramble {
    template <typename B>
    static inline __attribute__((always_inline)) void Apply(B& b, const B& added, const B& xored) {
        b = static_cast<B>(static_cast<B>(b + added) ^ xored);
    }
};
struct Unscramble {
    template <typename B>
    static inline __attribute__((always_inline)) void Apply(B& b, const B& added, const B& xored) {
        b = static_cast<B>(static_cast<B>(b ^ xored) - added);
    }
};

// One block of W body bytes from position i on: for each, with key byte k of its position,
// added = k ^ i and xored = (n - i) ^ k, all on 8 bits.
template <typename Step, size_t W>
inline __attribute__((always_inline)) void Block(Bytes<W>& b, const uint8_t* from, size_t i,
                                                 uint8_t n8, const ScrambleWalk& walk) {
    const size_t t = i % kScrambleWalkPeriod;
    Bytes<W> k, added, position;
    std::memcpy(&k, walk.keyAt.data() + t, W);
    std::memcpy(&added, walk.addedAt.data() + t, W);
    std::memcpy(&position, kPositionAt.data() + t, W);
    std::memcpy(&b, from + i, W);
    const Bytes<W> xored = static_cast<Bytes<W>>(n8 - position) ^ k;
    Step::Apply(b, added, xored);
}

template <typename Step>
inline __attribute__((always_inline)) void ApplyBytes(uint8_t* out, const uint8_t* from,
                                                      size_t begin, size_t n,
                                                      const ScrambleWalk& walk) {
    const uint8_t n8 = static_cast<uint8_t>(n);
    for (size_t i = begin; i < n; ++i) {
        const uint8_t k = walk.keyAt[i % kScrambleWalkPeriod];
        const uint8_t position = static_cast<uint8_t>(i);
        uint8_t b = from[i];
        Step::Apply(b, walk.addedAt[i % kScrambleWalkPeriod],
                    static_cast<uint8_t>(static_cast<uint8_t>(n8 - position) ^ k));
        out[i] = b;
    }
}

// The body from position i on in blocks of W bytes, then its rest in smaller blocks, so that
// no two blocks overlap (a block read back soon after it was written comes whole from the
// processor's store buffer).
template <typename Step, size_t W>
inline __attribute__((always_inline)) void ApplyBlocks(uint8_t* out, const uint8_t* from, size_t i,
                                                       size_t n, const ScrambleWalk& walk) {
    const uint8_t n8 = static_cast<uint8_t>(n);
    for (; i + W <= n; i += W) {
        Bytes<W> b;
        Block<Step, W>(b, from, i, n8, walk);
        std::memcpy(out + i, &b, W);
    }
    if constexpr (W > 4) {
        ApplyBlocks<Step, W / 2>(out, from, i, n, walk);
    } else {
        ApplyBytes<Step>(out, from, i, n, walk);
    }
}

template <typename Step>
inline __attribute__((always_inline)) void ApplyDefault(uint8_t* out, const uint8_t* from, size_t n,
                                                        const ScrambleWalk& walk) {
    ApplyBlocks<Step, 16>(out, from, 0, n, walk);
}

#if defined(__x86_64__) || defined(__i386__)
template <typename Step>
__attribute__((target("avx2"))) void ApplyAvx2(uint8_t* out, const uint8_t* from, size_t n,
                                               const ScrambleWalk& walk) {
    ApplyBlocks<Step, 32>(out, from, 0, n, walk);
}

template <typename Step>
using ApplyFunction = void (*)(uint8_t*, const uint8_t*, size_t, const ScrambleWalk&);

template <typename Step>
void ApplyDefaultCall(uint8_t* out, const uint8_t* from, size_t n, const ScrambleWalk& walk) {
    ApplyDefault<Step>(out, from, n, walk);
}

// Picked once: the wider blocks where the processor has them. Both give the same bytes.
template <typename Step>
__attribute__((noinline)) ApplyFunction<Step> Chosen() {
    static const ApplyFunction<Step> chosen = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") ? &ApplyAvx2<Step> : &ApplyDefaultCall<Step>;
    }();
    return chosen;
}

template <typename Step>
inline __attribute__((always_inline)) void Apply(uint8_t* out, const uint8_t* from, size_t n,
                                                 const ScrambleWalk& walk) {
    // A short body is done before a wider block would pay for the call.
    if (n < 64) {
        ApplyDefault<Step>(out, from, n, walk);
        return;
    }
    Chosen<Step>()(out, from, n, walk);
}
#else
template <typename Step>
inline __attribute__((always_inline)) void Apply(uint8_t* out, const uint8_t* from, size_t n,
                                                 const ScrambleWalk& walk) {
    ApplyDefault<Step>(out, from, n, walk);
}
#endif

}  // namespace

ScrambleWalk WalkScrambleKey(const ScrambleKey& key) {
    ScrambleWalk walk;
    for (size_t i = 0; i < walk.keyAt.size(); ++i) {
        walk.keyAt[i] = key[ScrambleKeyIndex(i)];
        walk.addedAt[i] = static_cast<uint8_t>(walk.keyAt[i] ^ i);
    }
    return walk;
}

void ScrambleBody(uint8_t* body, size_t n, const ScrambleWalk& walk) {
    Apply<Scramble>(body, body, n, walk);
}

void ScrambleBodyInto(uint8_t* out, const uint8_t* body, size_t n, const ScrambleWalk& walk) {
    Apply<Scramble>(out, body, n, walk);
}

void UnscrambleBody(uint8_t* body, size_t n, const ScrambleWalk& walk) {
    Apply<Unscramble>(body, body, n, walk);
}

void WriteFrameHeader(uint8_t* frame, uint8_t keyByte, size_t bodyLength) {
    const size_t length = bodyLength + kFrameHeaderSize;
    frame[0] = keyByte;
    frame[1] = static_cast<uint8_t>(length);
    frame[2] = static_cast<uint8_t>(length >> 8);
    // The reserved bytes are left as the buffer holds them: the receiver skips them.
}
