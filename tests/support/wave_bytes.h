// Builds the bytes of wave files for tests: a plain 44-byte PCM file, or a RIFF/WAVE file of
// chosen chunks, each padded to an even length as the format asks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// The fields of a "fmt " chunk; blockAlign 0 means channels * bits / 8.
struct WaveFormatFields {
    uint16_t formatTag = 1;  // PCM
    uint16_t channels = 1;
    uint32_t samplesPerSec = 11025;
    uint16_t bitsPerSample = 8;
    uint16_t blockAlign = 0;
};

std::string LittleEndian16(uint16_t value);
std::string LittleEndian32(uint32_t value);

// The 16-byte body of a plain "fmt " chunk.
std::string FormatBody(const WaveFormatFields& fields);
// A chunk: the tag, the size of body (or declaredSize when given) and the body, plus a pad
// byte when the body's length is odd.
std::string Chunk(std::string_view tag, std::string_view body);
std::string Chunk(std::string_view tag, std::string_view body, uint32_t declaredSize);
// "RIFF", the size of the rest, "WAVE", then the chunks as given.
std::string RiffWave(const std::vector<std::string>& chunks);
// The canonical file: a 16-byte "fmt " chunk, then "data" with the samples.
std::string PcmWave(const WaveFormatFields& fields, std::string_view samples);

}  // namespace test_support
