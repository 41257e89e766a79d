// The wave file reader: the RIFF chunk walk and the checks of the PCM format.
#include "media/wave_file.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kRiffHeaderBytes = 12;  // "RIFF", u32 size, "WAVE"
constexpr size_t kChunkHeaderBytes = 8;  // tag, u32 size
constexpr uint32_t kPlainFormatBytes = 16;
constexpr uint32_t kExtensibleFormatBytes = 40;
constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// The sub-format of an extensible PCM file: the PCM tag in the first two bytes of the GUID
// {00000001-0000-0010-8000-00AA00389B71}, stored little-endian.
constexpr uint8_t kPcmSubFormat[16] = {0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00,
                                       0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

bool TagIs(const uint8_t* p, const char (&tag)[5]) {
    return std::memcmp(p, tag, 4) == 0;
}

// Checks the body of a "fmt " chunk (chunkBytes of it in body, at most 40 read) and fills
// the format.
WaveError ReadFormat(const uint8_t* body, uint32_t chunkBytes, platform::WaveFormat& format) {
    const uint16_t tag = U16(body);
    if (tag == kFormatExtensible) {
        // The extension (its size at 16, the sub-format at 24) must be there whole.
        if (chunkBytes < kExtensibleFormatBytes || U16(body + 16) < 22) {
            return WaveError::kBadFormatChunk;
        }
        if (std::memcmp(body + 24, kPcmSubFormat, sizeof kPcmSubFormat) != 0) {
            return WaveError::kNotPcm;
        }
    } else if (tag != kFormatPcm) {
        return WaveError::kNotPcm;
    }
    format.channels = U16(body + 2);
    format.samplesPerSec = U32(body + 4);
    format.blockAlign = U16(body + 12);
    format.bitsPerSample = U16(body + 14);
    if (format.channels < 1 || format.channels > 2) return WaveError::kUnsupported;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return WaveError::kUnsupported;
    if (format.blockAlign != format.channels * (format.bitsPerSample / 8)) {
        return WaveError::kUnsupported;
    }
    if (format.samplesPerSec == 0) return WaveError::kUnsupported;
    return WaveError::kNone;
}

WaveHeader Refused(WaveError error) {
    WaveHeader header;
    header.error = error;
    return header;
}

}  // namespace

const char* WaveErrorText(WaveError error) {
    switch (error) {
        case WaveError::kNone:
            return "a PCM wave file";
        case WaveError::kNotRiffWave:
            return "not a RIFF/WAVE file";
        case WaveError::kNoFormat:
            return "no format chunk";
        case WaveError::kBadFormatChunk:
            return "a format chunk that is too short or cut off";
        case WaveError::kNotPcm:
            return "not PCM samples";
        case WaveError::kUnsupported:
            return "not 8 or 16 bits in 1 or 2 channels";
        case WaveError::kNoData:
            return "no data chunk";
        case WaveError::kNoSamples:
            return "no whole sample in the data chunk";
        case WaveError::kDataCutOff:
            return "a data chunk that runs past the end of the file";
    }
    return "an unknown wave error";
}

size_t MemoryWaveSource::ReadAt(uint64_t offset, uint8_t* out, size_t bytes) {
    if (offset >= bytes_.size()) return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(bytes, bytes_.size() - offset));
    std::memcpy(out, bytes_.data() + offset, count);
    return count;
}

WaveHeader ReadWaveHeader(WaveSource& source) {
    const uint64_t size = source.Size();
    uint8_t riff[kRiffHeaderBytes];
    // The size in the RIFF header is not trusted: many writers leave it wrong, and the chunk
    // walk is bounded by the real size of the file instead.
    if (source.ReadAt(0, riff, sizeof riff) != sizeof riff || !TagIs(riff, "RIFF") ||
        !TagIs(riff + 8, "WAVE")) {
        return Refused(WaveError::kNotRiffWave);
    }

    WaveHeader header;
    bool haveFormat = false;
    bool haveData = false;
    uint64_t offset = kRiffHeaderBytes;
    while (!(haveFormat && haveData) && offset + kChunkHeaderBytes <= size) {
        uint8_t chunk[kChunkHeaderBytes];
        if (source.ReadAt(offset, chunk, sizeof chunk) != sizeof chunk) break;
        const uint32_t chunkBytes = U32(chunk + 4);
        const uint64_t body = offset + kChunkHeaderBytes;
        if (!haveFormat && TagIs(chunk, "fmt ")) {
            if (chunkBytes < kPlainFormatBytes || body + chunkBytes > size) {
                return Refused(WaveError::kBadFormatChunk);
            }
            uint8_t format[kExtensibleFormatBytes] = {};
            const size_t want = std::min(chunkBytes, kExtensibleFormatBytes);
            if (source.ReadAt(body, format, want) != want) {
                return Refused(WaveError::kBadFormatChunk);
            }
            const WaveError error = ReadFormat(format, chunkBytes, header.format);
            if (error != WaveError::kNone) return Refused(error);
            haveFormat = true;
        } else if (!haveData && TagIs(chunk, "data")) {
            // A cut-off file (or one whose writer never filled the size in) would play only
            // part of the sound, or noise: it is refused rather than played short.
            if (body + chunkBytes > size) return Refused(WaveError::kDataCutOff);
            header.dataOffset = body;
            header.dataBytes = chunkBytes;
            haveData = true;
        }
        // Chunks are padded to an even length.
        offset = body + chunkBytes + (chunkBytes & 1u);
    }
    if (!haveFormat) return Refused(WaveError::kNoFormat);
    if (!haveData) return Refused(WaveError::kNoData);
    if (header.dataBytes < header.format.blockAlign) return Refused(WaveError::kNoSamples);
    return header;
}
