// Message bytes for tests: a little-endian builder of message bodies and login records, server
// frames, hex text, and the client's frames as the test server's decoder reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "net/frame_codec.h"

namespace test_support {

// key[k] = 0x10 + k: short enough to work scrambled bytes out by hand.
ScrambleKey CountingKey();

// A message body built field by field, little-endian as on the wire.
class MessageBytes {
  public:
    MessageBytes() = default;
    // A message header: the id, then the sub-type (a login reply's code).
    MessageBytes(uint32_t id, uint16_t subType) { U32(id).U16(subType); }

    MessageBytes& U8(uint32_t v);
    MessageBytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    MessageBytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    // text in a field of width bytes, padded with zeros (cut when longer).
    MessageBytes& Text(std::string_view text, size_t width);
    MessageBytes& Zeros(size_t n);
    MessageBytes& Raw(std::string_view bytes);

    // A login reply's character records: the long form (65 bytes) and the short one (50
    // bytes, of which only the name counts).
    MessageBytes& LongRecord(const char* name, uint16_t gender, uint16_t level, const char* map);
    MessageBytes& ShortRecord(const char* name);
    // The head of an accepted login's character list: the version triple, the unused fields
    // and the count.
    MessageBytes& LoginHead(int32_t v1, int32_t v2, int32_t v3, int8_t count);

    const std::string& bytes() const { return bytes_; }
    const uint8_t* data() const { return reinterpret_cast<const uint8_t*>(bytes_.data()); }
    uint32_t size() const { return static_cast<uint32_t>(bytes_.size()); }

  private:
    std::string bytes_;
};

// A login reply: any id (the client reads only the code at +4), then the body.
MessageBytes LoginReply(uint16_t code);

// A frame as a server sends it: key byte, length, four reserved bytes, the scrambled body.
std::string ServerFrame(std::string_view body, const ScrambleKey& key, uint8_t keyByte = 1);
// A frame prefix announcing `length` (key byte 1), followed by rest as it stands.
std::string RawFrame(uint16_t length, std::string_view rest);

// Hex text of spaced hex pairs with the blanks dropped, lower case ("0A 0b" -> "0a0b").
std::string Hex(std::string_view spaced);
// Hex text of bytes, and of a text in a zero-padded field of width bytes.
std::string HexOf(std::string_view bytes);
// The bytes of spaced hex pairs ("0a 0b" -> "\x0a\x0b").
std::string BytesOfHex(std::string_view spaced);
std::string HexText(std::string_view text, size_t width);

// A client message as the test server's decoder saw it (one JSON line of its record).
struct DecodedMessage {
    std::string server;  // "login" or "game"
    int connection = 0;  // the connection's number on that server, from 0
    int keyByte = -1;
    std::string name;  // the message's name, "" when the decoder did not know it
    std::string body;  // the body in hex, passwords masked as 2a bytes
};

// What the client wrote on one connection, whole.
struct CapturedStream {
    std::string server;  // "login" or "game"
    std::string bytes;
};

// The record lines the test server wrote with --record, or printed as its decoder.
std::vector<DecodedMessage> ParseRecordLines(const std::string& text);
std::vector<DecodedMessage> ReadRecordFile(const std::string& path);

// Runs the test server's decoder (tests/server/decode.py) once over captured streams. With
// check, a message it cannot decode whole or whose length is not its layout's, and a stream
// that ends inside a frame, add a line to failures.
std::vector<DecodedMessage> DecodeClientStreams(const std::vector<CapturedStream>& streams,
                                                bool check, std::vector<std::string>* failures);

}  // namespace test_support
