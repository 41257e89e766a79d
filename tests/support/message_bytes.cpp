// Message bytes for tests: the body builder, server frames, hex text, and the record lines of the
// test server's decoder.
#include "support/message_bytes.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace test_support {

namespace {

// The value after "key": in a JSON line; "" when the key is not there. Strings come without
// their quotes (the record's strings hold no escapes: names and hex only).
std::string JsonValue(const std::string& line, const char* key, bool last = false) {
    // The tag includes the colon and one blank, so only lines written with exactly that spacing
    // match.
    const std::string tag = std::string("\"") + key + "\": ";
    // Searching from the end finds the last field of that name, even when the same tag occurs
    // earlier in the line.
    const size_t at = last ? line.rfind(tag) : line.find(tag);
    if (at == std::string::npos) return {};
    size_t start = at + tag.size();
    if (start < line.size() && line[start] == '"') {
        ++start;
        return line.substr(start, line.find('"', start) - start);
    }
    // A bare value ends at the next comma or brace: "key_byte": 7, gives 7.
    const size_t end = line.find_first_of(",}", start);
    return line.substr(start, end - start);
}

}  // namespace

ScrambleKey CountingKey() {
    ScrambleKey key{};
    for (size_t k = 0; k < key.size(); ++k) key[k] = static_cast<uint8_t>(0x10 + k);
    return key;
}

MessageBytes& MessageBytes::U8(uint32_t v) {
    // Only the low eight bits are kept, which lets U16 and U32 pass shifted values on unmasked:
    // U16(0x1234) appends 34 12.
    bytes_.push_back(static_cast<char>(v & 0xFF));
    return *this;
}

MessageBytes& MessageBytes::Text(std::string_view text, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    return *this;
}

MessageBytes& MessageBytes::Zeros(size_t n) {
    bytes_.append(n, '\0');
    return *this;
}

MessageBytes& MessageBytes::Raw(std::string_view bytes) {
    bytes_.append(bytes);
    return *this;
}

// The fields add up to 65 bytes: 10 name, 1, 8, then 2 + 2 + 2 around gender and level, 4, 12, 4,
// 10 zeros and 10 map. The filler values differ from one another, so a reader at a wrong offset
// gets a visibly wrong number. Level 5 also writes 500 in the 32-bit field after it.
MessageBytes& MessageBytes::LongRecord(const char* name, uint16_t gender, uint16_t level,
                                       const char* map) {
    Text(name, 10).U8(1);
    for (int i = 0; i < 4; ++i) U16(0x100 + i);
    U16(gender).U16(2).U16(level).U32(level * 100u);
    for (int i = 0; i < 6; ++i) U16(10 + i);
    U32(0xABCD).Zeros(10);
    return Text(map, 10);
}

MessageBytes& MessageBytes::ShortRecord(const char* name) {
    // 10 + 1 + 39 makes the 50 bytes of the short form.
    return Text(name, 10).U8(0).Zeros(39);
}

// Takes 26 bytes: three 32-bit values, 13 zeros and the count. The count is signed so that a test
// can send a negative one; -1 goes out as FF.
MessageBytes& MessageBytes::LoginHead(int32_t v1, int32_t v2, int32_t v3, int8_t count) {
    U32(static_cast<uint32_t>(v1)).U32(static_cast<uint32_t>(v2)).U32(static_cast<uint32_t>(v3));
    return Zeros(13).U8(static_cast<uint8_t>(count));
}

MessageBytes LoginReply(uint16_t code) {
    return MessageBytes(0x12345678, code);
}

std::string ServerFrame(std::string_view body, const ScrambleKey& key, uint8_t keyByte) {
    std::string frame(kFrameHeaderSize, '\0');
    WriteFrameHeader(reinterpret_cast<uint8_t*>(frame.data()), keyByte, body.size());
    // The body is scrambled in a copy, as the caller's view is read-only; the header stays
    // unscrambled.
    std::string scrambled(body);
    ScrambleBody(reinterpret_cast<uint8_t*>(scrambled.data()), scrambled.size(), key);
    return frame + scrambled;
}

std::string RawFrame(uint16_t length, std::string_view rest) {
    // The length is not checked against rest, so a test can announce more or fewer bytes than
    // follow. Length 0x0102 gives the prefix 01 02 01.
    std::string frame = {'\x01', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    return frame.append(rest);
}

std::string Hex(std::string_view spaced) {
    std::string out;
    for (const char c : spaced) {
        if (c != ' ') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

std::string HexOf(std::string_view bytes) {
    std::string out;
    char pair[3];
    for (const char c : bytes) {
        // The cast stops a byte from 0x80 up being sign-extended to more than two digits; pair
        // holds two digits and the ending zero.
        std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
        out += pair;
    }
    return out;
}

std::string BytesOfHex(std::string_view spaced) {
    const std::string hex = Hex(spaced);
    std::string out;
    // An odd digit left at the end is ignored: "0a 0" gives one byte. std::stoi throws on a pair
    // that does not start with a hex digit.
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        out += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return out;
}

std::string HexText(std::string_view text, size_t width) {
    // "ab" in a width of 4 gives "61620000".
    return HexOf(MessageBytes().Text(text, width).bytes());
}

std::vector<DecodedMessage> ParseRecordLines(const std::string& text) {
    std::vector<DecodedMessage> out;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Other output may stand between the records; only lines that open with a brace are
        // parsed.
        if (line.empty() || line[0] != '{') continue;
        DecodedMessage message;
        message.server = JsonValue(line, "server");
        // A missing number yields an empty string, which atoi turns into 0.
        message.connection = std::atoi(JsonValue(line, "connection").c_str());
        message.keyByte = std::atoi(JsonValue(line, "key_byte").c_str());
        message.name = JsonValue(line, "name");
        // An unquoted JSON null arrives as the text null and is turned into the empty name.
        if (message.name == "null") message.name.clear();
        message.body = JsonValue(line, "body", /*last=*/true);
        out.push_back(message);
    }
    return out;
}

// A file that cannot be opened gives an empty list, just like a file without records.
std::vector<DecodedMessage> ReadRecordFile(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return ParseRecordLines(text.str());
}

}  // namespace test_support
