// The message layout: packed little-endian fields at odd offsets, fixed-width names, signed and
// unsigned reads of the same bytes, and the bounds of both cursors.
#include "net/message_layout.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The five writes take 4 + 2 + 1 + 2 + 4 = 13 bytes with no padding, so the fields after the
// single byte start at odd offsets.
TEST(MessageLayoutTest, FieldsArePackedLittleEndian) {
    std::array<uint8_t, 16> buffer{};
    MessageWriter out(buffer.data(), buffer.size());
    // As four little-endian bytes this is 46 AC 00 00; the upper half must be written even though
    // it is zero.
    PutInt32(out, 0xAC46);
    PutInt16(out, 0);
    PutInt8(out, 7);
    PutInt16(out, 0x1234);  // at offset 7: bytes 7 and 8, low byte first
    PutInt32(out, 0x89ABCDEF);
    const std::array<uint8_t, 13> expected = {0x46, 0xAC, 0,    0,    0,    0,   7,
                                              0x34, 0x12, 0xEF, 0xCD, 0xAB, 0x89};
    ASSERT_EQ(out.Length(), expected.size());
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), buffer.begin()));
}

TEST(MessageLayoutTest, NameFieldsArePaddedAndReadBackWithATerminator) {
    std::array<uint8_t, 20> buffer;
    // Filled with a value other than zero, so the zeros after "Bob" must come from PutText and not
    // from a buffer that was empty already.
    buffer.fill(0xEE);
    MessageWriter out(buffer.data(), buffer.size());
    PutText(out, "Bob", 10);
    PutText(out, "Abcdefghij", 10);  // fills its field: no terminator on the wire
    // Both strings are built with an explicit length; otherwise the comparison would stop at the
    // first zero and miss the padding.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(buffer.data()), 10),
              std::string("Bob\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(buffer[19], 'j');

    MessageCursor in(buffer.data(), buffer.size());
    // One byte more than the field, because GetText adds a terminator after the ten characters.
    // "Abcdefghij" needs all eleven.
    char name[11];
    GetText(in, name, 10);
    EXPECT_STREQ(name, "Bob");
    GetText(in, name, 10);
    EXPECT_STREQ(name, "Abcdefghij");
    EXPECT_FALSE(in.IsShort());
}

TEST(MessageLayoutTest, SameBytesReadSignedAndUnsigned) {
    const uint8_t bytes[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80};
    MessageCursor in(bytes, sizeof bytes);
    uint16_t u16 = 0;
    int16_t i16 = 0;
    int8_t i8 = 0;
    GetInt16(in, u16);
    GetInt16(in, i16);
    // The reads and the skip take 2 + 2 + 2 + 1 = 7 bytes, the whole array. Ending exactly at the
    // end does not make the cursor short.
    in.Skip(2);
    GetInt8(in, i8);
    EXPECT_EQ(u16, 65535);
    EXPECT_EQ(i16, -1);
    EXPECT_EQ(i8, -128);
    EXPECT_FALSE(in.IsShort());
}

TEST(MessageLayoutTest, ReadingPastTheEndYieldsZerosAndMarksTheCursorShort) {
    const uint8_t bytes[] = {0x01, 0x02, 0x03};
    MessageCursor in(bytes, sizeof bytes);
    // Starts with all bits set, so the zero high byte in the result must have been written by the
    // read and is not left over.
    uint32_t value = 0xFFFFFFFF;
    GetInt32(in, value);
    EXPECT_EQ(value, 0x030201u);  // the missing high byte reads as zero
    EXPECT_TRUE(in.IsShort());
    // Once the cursor is short, later reads also store zero instead of leaving the variable as it
    // was.
    uint16_t after = 0xFFFF;
    GetInt16(in, after);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(MessageLayoutTest, WritingPastTheEndWritesNothing) {
    std::array<uint8_t, 5> buffer{};
    MessageWriter out(buffer.data(), buffer.size());
    PutInt32(out, 0x01020304);
    // One byte is still free, but a two-byte field is not split: the length stays 4 and the last
    // byte stays 0.
    PutInt16(out, 0xFFFF);  // does not fit
    EXPECT_TRUE(out.Overflowed());
    EXPECT_EQ(out.Length(), 4u);
    EXPECT_EQ(buffer[4], 0);
}

TEST(MessageLayoutTest, TerminatedTextsStopAtTheirZeroOrTheMessageEnd) {
    struct Row {
        const char* name;
        std::string bytes;
        size_t capacity;
        const char* expected;
        size_t remaining;
    };
    // The first row uses "hi" and its zero, 3 of 7 bytes, and leaves 4. In the last, a capacity of
    // 4 keeps three letters and a terminator, yet the cursor moves past the whole text, so the
    // next field is still read from the right place.
    const Row rows[] = {
        {"terminated", std::string("hi\0rest", 7), 16, "hi", 4},
        {"runs to the end", "open", 16, "open", 0},
        {"cut to the buffer", std::string("abcdef\0", 7), 4, "abc", 0},
    };
    for (const Row& row : rows) {
        MessageCursor in(reinterpret_cast<const uint8_t*>(row.bytes.data()), row.bytes.size());
        char text[16] = {};
        GetTerminatedText(in, text, row.capacity);
        EXPECT_STREQ(text, row.expected) << row.name;
        EXPECT_EQ(in.Remaining(), row.remaining) << row.name;
    }
}

TEST(MessageLayoutTest, HeaderOfAShortMessageIsEmpty) {
    const uint8_t message[] = {0x51, 0xDC, 0, 0, 0x14, 0x0F};
    const CMessageHeader header = ReadMessageHeader(message, sizeof message);
    EXPECT_EQ(header.msgId, 0xDC51u);
    EXPECT_EQ(header.subType, 0x0F14);
    // The header needs six bytes. With five, even the id, whose four bytes are all there, is given
    // as 0.
    EXPECT_EQ(ReadMessageHeader(message, 5).msgId, 0u);
}

// A count-driven list reads the records the sender counted, at most the whole ones present; a
// count of zero or less (a signed field read from the wire) reads none.
TEST(MessageLayoutTest, RecordsPresentHoldsTheCountToTheWholeRecordsThere) {
    const std::array<uint8_t, 10> body{};
    const MessageCursor cursor(body.data(), body.size());
    struct Row {
        int64_t count;
        size_t recordBytes;
        size_t expected;
    };
    // Ten bytes hold two whole records of 4, so a count of 3 is cut to 2 and the last two bytes
    // are ignored. A record size of 0 gives 0 instead of a division by zero, and negative counts
    // must not turn into huge unsigned ones.
    const Row rows[] = {
        {2, 4, 2}, {3, 4, 2}, {0, 4, 0}, {-1, 4, 0}, {-32768, 1, 0}, {5, 0, 0}, {10, 1, 10},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(RecordsPresent(row.count, cursor, row.recordBytes), row.expected)
            << row.count << " records of " << row.recordBytes;
    }
}

}  // namespace
