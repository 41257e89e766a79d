// The wire frame of both server connections: the 7-byte frame header and the payload
// scrambling that both directions apply to the body.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The 7 bytes in front of every body: a key byte carried in clear, the u16 frame length
// (header included) and 4 reserved bytes that carry no meaning.
inline constexpr size_t kFrameHeaderSize = 7;
// What a receiver reads before it knows the frame's length: key byte and frame length.
inline constexpr size_t kFramePrefixSize = 3;
// The largest body that may be sent, and the largest frame rest (frame length - 3) received.
inline constexpr int kMaxFrameBody = 30000;
// Receive and send buffers: one whole frame of the largest body.
inline constexpr size_t kFrameBufferSize = kMaxFrameBody + 8;

// The shared scrambling key: 35 bytes, of which the first 33 take part.
inline constexpr size_t kScrambleKeySize = 35;
using ScrambleKey = std::array<uint8_t, kScrambleKeySize>;

// Key index of body byte i: 0, 1, ... 32, 31, ... 1, 0, 1, ... (period 64).
inline constexpr size_t ScrambleKeyIndex(size_t i) {
    const size_t m = i % 64;
    return m <= 32 ? m : 64 - m;
}

// The key as the scrambling walks it: entry i of keyAt is the key byte of body position i (the
// walk repeats every 64 bytes, the position terms every 256), entry i of addedAt the term the
// scrambling adds there, that key byte XOR i. Built once per key by whoever scrambles many
// bodies with it.
inline constexpr size_t kScrambleWalkPeriod = 256;
struct ScrambleWalk {
    alignas(32) std::array<uint8_t, kScrambleWalkPeriod> keyAt;
    alignas(32) std::array<uint8_t, kScrambleWalkPeriod> addedAt;
};
ScrambleWalk WalkScrambleKey(const ScrambleKey& key);

// Both work in place on a body of n bytes; all arithmetic is on 8 bits.
void ScrambleBody(uint8_t* body, size_t n, const ScrambleWalk& walk);
void UnscrambleBody(uint8_t* body, size_t n, const ScrambleWalk& walk);
// Scrambles the n bytes of body into out (the sender's frame) in the same pass that copies
// them; out may be body itself.
void ScrambleBodyInto(uint8_t* out, const uint8_t* body, size_t n, const ScrambleWalk& walk);
inline void ScrambleBody(uint8_t* body, size_t n, const ScrambleKey& key) {
    ScrambleBody(body, n, WalkScrambleKey(key));
}
inline void UnscrambleBody(uint8_t* body, size_t n, const ScrambleKey& key) {
    UnscrambleBody(body, n, WalkScrambleKey(key));
}

// Writes the header of a frame for a body of bodyLength bytes (at most kMaxFrameBody).
void WriteFrameHeader(uint8_t* frame, uint8_t keyByte, size_t bodyLength);
// The frame length announced by the first 3 bytes of a frame.
inline uint16_t FrameLengthOf(const uint8_t* frame) {
    return static_cast<uint16_t>(frame[1] | frame[2] << 8);
}
