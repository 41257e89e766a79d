// The wave file reader: good files in both sample formats, chunks found by their tags, the
// data chunk cut to the file, and every kind of refused file.
#include "media/wave_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/wave_bytes.h"

namespace {

using test_support::Chunk;
using test_support::FormatBody;
using test_support::LittleEndian16;
using test_support::LittleEndian32;
using test_support::PcmWave;
using test_support::RiffWave;
using test_support::WaveFormatFields;

// Both tests go through this helper. The source is built from a pointer into the caller's string
// and its size, so zero bytes inside a file count like the others. The string must outlive the
// source, which it does because the source ends with this call.
WaveHeader Read(const std::string& bytes) {
    MemoryWaveSource source(
        {reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<size_t>(bytes.size())});
    return ReadWaveHeader(source);
}

// An 8-bit mono file at 11025 Hz with four samples, written out by hand.
const std::string kGoldenMono8(
    "RIFF\x28\x00\x00\x00WAVE"
    "fmt \x10\x00\x00\x00"
    "\x01\x00\x01\x00\x11\x2B\x00\x00\x11\x2B\x00\x00\x01\x00\x08\x00"
    "data\x04\x00\x00\x00\x80\xFF\x00\x80",
    48);

// The last field is the block align. It is 0 here, yet the good files built from these fields must
// report 4, which is 2 channels times 16 bits over 8. A row that needs a contradictory value
// writes it out instead.
const WaveFormatFields kStereo16{1, 2, 22050, 16, 0};

// The fmt body of an extensible file: the plain fields, the extension size 22, the valid
// bits, the speaker mask and the sub-format GUID whose first two bytes are given.
std::string ExtensibleBody(uint16_t subFormat) {
    WaveFormatFields fields = kStereo16;
    fields.formatTag = 0xFFFE;
    // The body comes to 40 bytes: 16 plain ones, 2 for the extension size, then the 22 it
    // announces as 2 + 4 + 2 + 14. The explicit 14 keeps the zero bytes of the GUID's tail, since
    // the literal alone would end at its first one.
    return FormatBody(fields) + LittleEndian16(22) + LittleEndian16(16) + LittleEndian32(3) +
           LittleEndian16(subFormat) +
           std::string("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
}

TEST(WaveFileTest, GoodFilesGiveTheirFormatAndSamples) {
    // Eight bytes make two whole frames of 16-bit stereo, so no row here ends in a partial frame.
    const std::string samples8(8, '\x11');
    struct Row {
        const char* name;
        std::string bytes;
        uint16_t channels, bits;
        uint32_t rate;
        uint16_t blockAlign;
        uint64_t dataOffset;
        uint32_t dataBytes;
    };
    // Each data offset is the sum of what precedes the samples. A plain file gives 12 + (8 + 16) +
    // 8 = 44. With the skipped chunks it is 12 + (8 + 3 + 1 pad) + (8 + 16) + (8 + 4) + 8 = 68, so
    // forgetting the pad byte would miss the next tag. The last row must read normally although
    // its RIFF size is 0.
    const Row rows[] = {
        {"8-bit mono, by hand", kGoldenMono8, 1, 8, 11025, 1, 44, 4},
        {"16-bit stereo", PcmWave(kStereo16, samples8), 2, 16, 22050, 4, 44, 8},
        {"other chunks skipped, odd ones padded",
         RiffWave({Chunk("LIST", "abc"), Chunk("fmt ", FormatBody(kStereo16)),
                   Chunk("fact", std::string("\x02\x00\x00\x00", 4)), Chunk("data", samples8)}),
         2, 16, 22050, 4, 68, 8},
        {"format with an empty extension",
         RiffWave(
             {Chunk("fmt ", FormatBody(kStereo16) + LittleEndian16(0)), Chunk("data", samples8)}),
         2, 16, 22050, 4, 46, 8},
        {"extensible PCM", RiffWave({Chunk("fmt ", ExtensibleBody(1)), Chunk("data", samples8)}), 2,
         16, 22050, 4, 68, 8},
        {"data before format",
         RiffWave({Chunk("data", samples8), Chunk("fmt ", FormatBody(kStereo16))}), 2, 16, 22050, 4,
         20, 8},
        {"wrong size in the RIFF header",
         "RIFF" + LittleEndian32(0) + PcmWave(kStereo16, samples8).substr(8), 2, 16, 22050, 4, 44,
         8},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const WaveHeader header = Read(row.bytes);
        // A refused file stops the whole test here, because the fields compared below mean
        // something only when there is no error.
        ASSERT_EQ(header.error, WaveError::kNone) << WaveErrorText(header.error);
        EXPECT_EQ(header.format.channels, row.channels);
        EXPECT_EQ(header.format.bitsPerSample, row.bits);
        EXPECT_EQ(header.format.samplesPerSec, row.rate);
        EXPECT_EQ(header.format.blockAlign, row.blockAlign);
        EXPECT_EQ(header.dataOffset, row.dataOffset);
        EXPECT_EQ(header.dataBytes, row.dataBytes);
        // The samples must lie inside the file, and may end exactly at its end: the file written
        // by hand has 44 + 4 = 48 bytes.
        EXPECT_LE(header.dataOffset + header.dataBytes, row.bytes.size());
    }
}

TEST(WaveFileTest, FilesThatCannotBePlayedAreRefused) {
    const std::string fmt = Chunk("fmt ", FormatBody(kStereo16));
    const std::string samples = Chunk("data", std::string(8, '\x22'));
    // Pairs the given fields with a good data chunk, so that the format is the only reason to
    // refuse the file.
    auto withFormat = [&samples](const WaveFormatFields& fields) {
        return RiffWave({Chunk("fmt ", FormatBody(fields)), samples});
    };
    struct Row {
        const char* name;
        std::string bytes;
        WaveError error;
    };
    // The expected error also fixes which fault is reported. An empty data chunk has no samples,
    // but one that promises 1000 bytes is cut off. Three bytes are fewer than one 4-byte frame. A
    // block align of 3 contradicts mono 16-bit, which needs 2. In the last row the next chunk
    // would start at 20 + 0xFFFFFFFE, which wraps to 18 in 32 bits; the reader must find no format
    // rather than go back.
    const Row rows[] = {
        {"empty", "", WaveError::kNotRiffWave},
        {"shorter than the RIFF header", std::string("RIFF\x04\x00\x00\x00WAV", 11),
         WaveError::kNotRiffWave},
        {"not RIFF", "RIFX" + PcmWave(kStereo16, "1234").substr(4), WaveError::kNotRiffWave},
        {"RIFF but not WAVE", "RIFF" + LittleEndian32(4) + "AVI ", WaveError::kNotRiffWave},
        {"RIFF header only", RiffWave({}), WaveError::kNoFormat},
        {"header only, no samples", PcmWave(kStereo16, ""), WaveError::kNoSamples},
        {"header only, samples promised", RiffWave({fmt, Chunk("data", "", 1000)}),
         WaveError::kDataCutOff},
        {"data chunk longer than the file", RiffWave({fmt, Chunk("data", std::string(8, 'x'), 9)}),
         WaveError::kDataCutOff},
        {"data size of a streaming writer",
         RiffWave({fmt, Chunk("data", std::string(8, 'x'), 0xFFFFFFFF)}), WaveError::kDataCutOff},
        {"less than one sample frame", RiffWave({fmt, Chunk("data", "123")}),
         WaveError::kNoSamples},
        {"no data chunk", RiffWave({fmt, Chunk("LIST", "info")}), WaveError::kNoData},
        {"format chunk cut off",
         RiffWave({}) + "fmt " + LittleEndian32(16) + FormatBody(kStereo16).substr(0, 10),
         WaveError::kBadFormatChunk},
        {"format chunk too short",
         RiffWave({Chunk("fmt ", FormatBody(kStereo16).substr(0, 14)), samples}),
         WaveError::kBadFormatChunk},
        {"extensible without its extension",
         RiffWave({Chunk("fmt ", ExtensibleBody(1).substr(0, 18)), samples}),
         WaveError::kBadFormatChunk},
        {"floating point", withFormat({3, 2, 22050, 32, 0}), WaveError::kNotPcm},
        {"ADPCM", withFormat({2, 1, 22050, 4, 0}), WaveError::kNotPcm},
        {"extensible floating point", RiffWave({Chunk("fmt ", ExtensibleBody(3)), samples}),
         WaveError::kNotPcm},
        {"24 bits", withFormat({1, 2, 22050, 24, 0}), WaveError::kUnsupported},
        {"no channels", withFormat({1, 0, 22050, 16, 2}), WaveError::kUnsupported},
        {"three channels", withFormat({1, 3, 22050, 16, 0}), WaveError::kUnsupported},
        {"block align of another format", withFormat({1, 1, 22050, 16, 3}),
         WaveError::kUnsupported},
        {"no sample rate", withFormat({1, 2, 0, 16, 0}), WaveError::kUnsupported},
        {"a chunk size past the end hides the rest",
         RiffWave({Chunk("LIST", "ab", 0xFFFFFFFE), fmt, samples}), WaveError::kNoFormat},
    };
    for (const Row& row : rows) {
        const WaveHeader header = Read(row.bytes);
        // A mismatch does not stop the loop, so one run reports each wrong row with the error it
        // got.
        EXPECT_EQ(header.error, row.error) << row.name << ": " << WaveErrorText(header.error);
    }
}

}  // namespace
