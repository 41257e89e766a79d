// Fuzz harness of the wave file reader: any bytes give a header or a refusal, and an accepted
// header always names samples that lie inside the file in a format the mixer can play.
#include <cstdint>
#include <cstdlib>

#include "media/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MemoryWaveSource source({data, size});
    const WaveHeader header = ReadWaveHeader(source);
    if (header.error != WaveError::kNone) return 0;
    const platform::WaveFormat& format = header.format;
    const bool inside = header.dataOffset <= size && header.dataBytes <= size - header.dataOffset;
    const bool playable = (format.channels == 1 || format.channels == 2) &&
                          (format.bitsPerSample == 8 || format.bitsPerSample == 16) &&
                          format.blockAlign == format.channels * format.bitsPerSample / 8 &&
                          format.samplesPerSec != 0 && header.dataBytes >= format.blockAlign;
    if (!inside || !playable) std::abort();
    return 0;
}
