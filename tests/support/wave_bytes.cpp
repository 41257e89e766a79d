// Wave file bytes for tests.
#include "support/wave_bytes.h"

namespace test_support {

// Low byte first whatever the host's byte order, since the value is masked and shifted: 0x1234
// becomes 34 12. The braces build a string of exactly two characters, so a zero byte is kept.
std::string LittleEndian16(uint16_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string LittleEndian32(uint32_t value) {
    return LittleEndian16(static_cast<uint16_t>(value & 0xFFFF)) +
           LittleEndian16(static_cast<uint16_t>(value >> 16));
}

std::string FormatBody(const WaveFormatFields& fields) {
    // With 2 channels of 16 bits, a blockAlign of 0 becomes 2 * 16 / 8 = 4, and 11025 samples a
    // second then give a byte rate of 44100. A value set by the caller feeds into that byte rate
    // too.
    const uint16_t blockAlign =
        fields.blockAlign != 0 ? fields.blockAlign
                               : static_cast<uint16_t>(fields.channels * fields.bitsPerSample / 8);
    return LittleEndian16(fields.formatTag) + LittleEndian16(fields.channels) +
           LittleEndian32(fields.samplesPerSec) +
           LittleEndian32(fields.samplesPerSec * blockAlign) + LittleEndian16(blockAlign) +
           LittleEndian16(fields.bitsPerSample);
}

std::string Chunk(std::string_view tag, std::string_view body) {
    return Chunk(tag, body, static_cast<uint32_t>(body.size()));
}

std::string Chunk(std::string_view tag, std::string_view body, uint32_t declaredSize) {
    std::string chunk(tag);
    chunk += LittleEndian32(declaredSize);
    chunk += body;
    // The pad follows the real body, not declaredSize, and is left out of the size field: a 3-byte
    // body declares 3 but takes 4 bytes.
    if (body.size() % 2 != 0) chunk += '\0';
    return chunk;
}

std::string RiffWave(const std::vector<std::string>& chunks) {
    std::string rest = "WAVE";
    for (const std::string& chunk : chunks) rest += chunk;
    // The size leaves out the first 8 bytes: PcmWave with 8 sample bytes declares 4 + 24 + 16 = 44
    // in a file of 52.
    return "RIFF" + LittleEndian32(static_cast<uint32_t>(rest.size())) + rest;
}

std::string PcmWave(const WaveFormatFields& fields, std::string_view samples) {
    return RiffWave({Chunk("fmt ", FormatBody(fields)), Chunk("data", samples)});
}

}  // namespace test_support
