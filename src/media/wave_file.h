// The wave file reader: finds the format and sample chunks of a RIFF/WAVE file by their tags
// and accepts PCM of 8 or 16 bits in one or two channels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/audio.h"

enum class WaveError {
    kNone,
    kNotRiffWave,     // no "RIFF" ... "WAVE" header
    kNoFormat,        // no "fmt " chunk
    kBadFormatChunk,  // the "fmt " chunk is too short or runs past the end of the file
    kNotPcm,          // compressed or floating-point samples
    kUnsupported,     // not 8 or 16 bits, not 1 or 2 channels, a wrong block align, rate 0
    kNoData,          // no "data" chunk
    kNoSamples,       // the data chunk holds less than one sample frame
    kDataCutOff,      // the data chunk claims more bytes than the file holds
};

// A short English description of the error, for diagnostics.
const char* WaveErrorText(WaveError error);

struct WaveHeader {
    WaveError error = WaveError::kNone;
    platform::WaveFormat format;
    uint64_t dataOffset = 0;  // where the samples begin in the file
    uint32_t dataBytes = 0;   // sample bytes present there, never past the end of the file
};

// The bytes of a wave file, read at offsets: the reader asks only for chunk headers and the
// format chunk, so a file need not be read whole to find its samples.
class WaveSource {
  public:
    virtual ~WaveSource() = default;
    virtual uint64_t Size() const = 0;
    // Copies up to `bytes` bytes from `offset`; how many were copied.
    virtual size_t ReadAt(uint64_t offset, uint8_t* out, size_t bytes) = 0;
};

class MemoryWaveSource final : public WaveSource {
  public:
    explicit MemoryWaveSource(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint64_t Size() const override { return bytes_.size(); }
    size_t ReadAt(uint64_t offset, uint8_t* out, size_t bytes) override;

  private:
    std::span<const uint8_t> bytes_;
};

// Walks the chunks after the RIFF header (other chunks skipped, odd sizes padded to even) and
// takes the first "fmt " and "data" chunks. A data chunk that claims more bytes than the file
// holds is refused (kDataCutOff). error is kNone when the file can be played.
WaveHeader ReadWaveHeader(WaveSource& source);
