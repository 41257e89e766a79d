// The payload scrambling against bytes worked out by hand, the walk of the key index, the
// 8-bit wrap of the position terms, and the round trip for every body length.
#include "net/frame_codec.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/message_bytes.h"

namespace {

using test_support::CountingKey;  // key[k] = 0x10 + k keeps the hand computations short

TEST(FrameCodecTest, KeyIndexTurnsAt32AndAt0) {
    const size_t expected[][2] = {{0, 0},  {1, 1},  {32, 32}, {33, 31},
                                  {63, 1}, {64, 0}, {65, 1},  {69, 5}};
    for (const auto& [i, k] : expected) EXPECT_EQ(ScrambleKeyIndex(i), k) << "byte " << i;
}

TEST(FrameCodecTest, ScrambledBytesMatchHandComputedValues) {
    // Each row: body length n, a byte position i, the byte there before and after scrambling.
    // b' = ((b + (key[k] ^ i)) ^ (n - i) ^ key[k]) on 8 bits, k the key index of i.
    struct Row {
        const char* name;
        size_t n;
        size_t i;
        uint8_t before;
        uint8_t after;
    };
    const Row rows[] = {
        {"first byte", 2, 0, 0x41, 0x43},              // 0x41+0x10=0x51; ^2=0x53; ^0x10=0x43
        {"second byte", 2, 1, 0x42, 0x42},             // 0x42+(0x11^1)=0x52; ^1=0x53; ^0x11=0x42
        {"sum wraps", 1, 0, 0xFF, 0x1E},               // 0xFF+0x10=0x0F; ^1=0x0E; ^0x10=0x1E
        {"index 33 uses key 31", 70, 33, 0x00, 0x04},  // 0x2F^0x21=0x0E; ^37=0x2B; ^0x2F=0x04
        {"index 64 uses key 0", 70, 64, 0x00, 0x46},   // 0x10^0x40=0x50; ^6=0x56; ^0x10=0x46
        {"n - i on 8 bits", 300, 0, 0x00, 0x2C},       // 0x10; ^(300&255=44)=0x3C; ^0x10=0x2C
        {"i on 8 bits", 300, 256, 0x00, 0x2C},         // i&255=0, key 0, n-i=44: as byte 0
    };
    const ScrambleKey key = CountingKey();
    for (const Row& row : rows) {
        std::vector<uint8_t> body(row.n, 0);
        body[row.i] = row.before;
        ScrambleBody(body.data(), body.size(), key);
        EXPECT_EQ(body[row.i], row.after) << row.name;
        UnscrambleBody(body.data(), body.size(), key);
        EXPECT_EQ(body[row.i], row.before) << row.name;
    }
}

TEST(FrameCodecTest, UnscrambleRestoresEveryLength) {
    ScrambleKey key{};
    for (size_t k = 0; k < key.size(); ++k) key[k] = static_cast<uint8_t>(k * 37 + 11);
    std::vector<uint8_t> original(kMaxFrameBody);
    for (size_t i = 0; i < original.size(); ++i)
        original[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    for (size_t n = 1; n <= original.size(); n += (n < 600 ? 1 : 997)) {
        std::vector<uint8_t> body(original.begin(), original.begin() + static_cast<long>(n));
        ScrambleBody(body.data(), n, key);
        UnscrambleBody(body.data(), n, key);
        ASSERT_TRUE(std::equal(body.begin(), body.end(), original.begin())) << "length " << n;
    }
}

TEST(FrameCodecTest, WholeBodiesMatchTheByteRule) {
    // Every byte of bodies of every length up to a few periods of the position terms, and of
    // the largest, scrambled as a whole against the rule applied byte by byte; also when the
    // scrambled copy goes to another buffer, which is left alone past the body.
    ScrambleKey key{};
    for (size_t k = 0; k < key.size(); ++k) key[k] = static_cast<uint8_t>(k * 91 + 3);
    const auto byRule = [&key](std::vector<uint8_t> body) {
        const size_t n = body.size();
        for (size_t i = 0; i < n; ++i) {
            const uint8_t k = key[ScrambleKeyIndex(i)];
            const uint8_t added = static_cast<uint8_t>(k ^ i);
            body[i] = static_cast<uint8_t>(static_cast<uint8_t>(body[i] + added) ^
                                           static_cast<uint8_t>(n - i) ^ k);
        }
        return body;
    };
    const ScrambleWalk walk = WalkScrambleKey(key);
    std::vector<size_t> lengths;
    for (size_t n = 0; n <= 800; ++n) lengths.push_back(n);
    lengths.insert(lengths.end(), {4095, 4097, static_cast<size_t>(kMaxFrameBody)});
    for (const size_t n : lengths) {
        std::vector<uint8_t> original(n);
        for (size_t i = 0; i < n; ++i) original[i] = static_cast<uint8_t>(i * 13 + (i >> 5));
        const std::vector<uint8_t> expected = byRule(original);
        std::vector<uint8_t> inPlace = original;
        ScrambleBody(inPlace.data(), n, walk);
        ASSERT_EQ(inPlace, expected) << "in place, length " << n;
        std::vector<uint8_t> copied(n + 1, 0xEE);
        ScrambleBodyInto(copied.data(), original.data(), n, walk);
        ASSERT_EQ(copied.back(), 0xEE) << "past the body, length " << n;
        copied.pop_back();
        ASSERT_EQ(copied, expected) << "into a frame, length " << n;
        UnscrambleBody(inPlace.data(), n, walk);
        ASSERT_EQ(inPlace, original) << "unscrambled, length " << n;
    }
}

TEST(FrameCodecTest, HeaderCarriesKeyByteAndWholeLength) {
    uint8_t frame[kFrameHeaderSize] = {0, 0, 0, 9, 9, 9, 9};
    WriteFrameHeader(frame, 0xA5, 300);
    const uint8_t expected[] = {0xA5, 0x33, 0x01, 9, 9, 9, 9};  // 307, reserved untouched
    EXPECT_TRUE(std::equal(std::begin(frame), std::end(frame), std::begin(expected)));
    EXPECT_EQ(FrameLengthOf(frame), 307);
}

}  // namespace
