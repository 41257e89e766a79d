// DXC_ddraw::SaveSurfaceToBmp: a surface written as a 16-bit BMP file (BI_BITFIELDS with the
// display's three masks, rows bottom-up) for screenshots.
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "media/display.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace {

// Turns a surface into a complete 16-bit bitmap in memory, then writes it in file order: file
// header, info header, colour masks, pixel rows. The file header goes out twice, first as a zero
// placeholder and again at the start of the file once the pixel offset and total size are known
// from the file position. Header fields and pixels pass through little-endian byte writers, so
// neither struct padding nor host byte order reaches the file. A failing step reports its number
// to the debug output and ends the save with false.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint16_t kBitmapType = 0x4D42;  // "BM"
constexpr uint32_t kBiBitfields = 3;

// Failure steps, as the debugger output numbers them.
enum ScreenshotStep {
    kStepSurfaceDc = 1,
    kStepFileCreate = 8,
    kStepFileHeader = 9,
    kStepInfoHeader = 10,
    kStepColourEntries = 11,
    kStepBits = 12,
    kStepHeaderRewrite = 13,
};

// The header fields of the bitmap, as the device's description of the surface gives them.
struct BitmapInfoHeader {
    uint32_t size = kInfoHeaderSize;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 16;
    uint32_t compression = kBiBitfields;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

// Low byte first; bits above 16 are dropped, which Put32 relies on for its lower half. 0x4D42
// becomes the bytes 0x42, 0x4D.
void Put16(uint8_t* at, uint32_t v) {
    at[0] = static_cast<uint8_t>(v);
    at[1] = static_cast<uint8_t>(v >> 8);
}

void Put32(uint8_t* at, uint32_t v) {
    Put16(at, v);
    Put16(at + 2, v >> 16);
}

void WriteFileHeader(uint8_t (&out)[kFileHeaderSize], uint32_t fileSize, uint32_t bitsOffset) {
    // Bytes 6 to 9 are reserved and set by no later line, so the clearing is what makes them zero.
    std::memset(out, 0, sizeof(out));
    Put16(out, kBitmapType);
    Put32(out + 2, fileSize);
    Put32(out + 10, bitsOffset);
}

void WriteInfoHeader(uint8_t (&out)[kInfoHeaderSize], const BitmapInfoHeader& h) {
    // The eleven fields cover all 40 bytes without a gap, so the buffer needs no clearing first.
    Put32(out, h.size);
    Put32(out + 4, static_cast<uint32_t>(h.width));
    Put32(out + 8, static_cast<uint32_t>(h.height));
    Put16(out + 12, h.planes);
    Put16(out + 14, h.bitCount);
    Put32(out + 16, h.compression);
    Put32(out + 20, h.sizeImage);
    Put32(out + 24, static_cast<uint32_t>(h.xPelsPerMeter));
    Put32(out + 28, static_cast<uint32_t>(h.yPelsPerMeter));
    Put32(out + 32, h.clrUsed);
    Put32(out + 36, h.clrImportant);
}

// How many 4-byte colour entries follow the info header.
uint32_t ColourEntryCount(const BitmapInfoHeader& h) {
    // An explicit count wins over the defaults. The header built for a screenshot has clrUsed 0
    // and BI_BITFIELDS, giving 3 entries, the 12 bytes that hold the masks.
    if (h.clrUsed != 0) return h.clrUsed;
    if (h.compression == kBiBitfields) return 3;
    if (h.bitCount <= 8) return 1u << h.bitCount;
    return 0;
}

bool WriteAll(platform::File& file, const void* data, size_t bytes) {
    // A short write counts as a failure, not only a write of nothing.
    return file.Write(data, bytes) == bytes;
}

}  // namespace

bool DXC_ddraw::SaveSurfaceToBmp(const char* path, const platform::Surface* surface) {
    if (path == nullptr || surface == nullptr) return false;
    const auto fail = [this](int step) {
        char line[40];
        std::snprintf(line, sizeof(line), "Screenshot error #%i\r\n", step);
        host_.DebugOutput(line);
        return false;
    };
    // A lost surface gives no device context to copy from.
    if (surface->IsLost()) return fail(kStepSurfaceDc);

    BitmapInfoHeader info;
    info.width = surface->Width();
    // A positive height is what tells a BMP reader that the rows run bottom-up.
    info.height = surface->Height();
    // Rounds a row up to 4 bytes: 5 pixels take 10 bytes, (10 + 3) & ~3 gives 12.
    const size_t rowBytes = (static_cast<size_t>(info.width) * 2 + 3) & ~static_cast<size_t>(3);
    info.sizeImage = static_cast<uint32_t>(rowBytes * static_cast<size_t>(info.height));

    const uint32_t masks[3] = {masks_.red, masks_.green, masks_.blue};
    const uint32_t entryCount = ColourEntryCount(info);
    std::vector<uint8_t> entries(static_cast<size_t>(entryCount) * 4, 0);
    for (uint32_t i = 0; i < entryCount && i < 3; ++i) Put32(entries.data() + i * 4, masks[i]);

    // Rows bottom-up, each padded to a multiple of 4 bytes.
    std::vector<uint8_t> bits(info.sizeImage, 0);
    for (int32_t row = 0; row < info.height; ++row) {
        // The pitch counts 16-bit pixels here, not bytes, since it is added to a uint16_t pointer.
        // File row 0 reads surface row height - 1.
        const uint16_t* const source =
            std::as_const(*surface).Pixels() +
            static_cast<size_t>(info.height - 1 - row) * surface->Pitch();
        uint8_t* const target = bits.data() + static_cast<size_t>(row) * rowBytes;
        for (int32_t x = 0; x < info.width; ++x) Put16(target + x * 2, source[x]);
    }

    // Opened only after the pixels are gathered, so a lost surface creates no file.
    const std::unique_ptr<platform::File> file =
        host_.files().Open(path, platform::FileMode::kWrite);
    if (file == nullptr) return fail(kStepFileCreate);

    uint8_t fileHeader[kFileHeaderSize];
    WriteFileHeader(fileHeader, 0, 0);
    if (!WriteAll(*file, fileHeader, sizeof(fileHeader))) return fail(kStepFileHeader);
    uint8_t infoHeader[kInfoHeaderSize];
    WriteInfoHeader(infoHeader, info);
    if (!WriteAll(*file, infoHeader, sizeof(infoHeader))) return fail(kStepInfoHeader);
    if (!WriteAll(*file, entries.data(), entries.size())) return fail(kStepColourEntries);
    // With three masks this is 14 + 40 + 12 = 66.
    const int64_t bitsOffset = file->Tell();
    if (!WriteAll(*file, bits.data(), bits.size())) return fail(kStepBits);
    const int64_t fileSize = file->Tell();

    WriteFileHeader(fileHeader, static_cast<uint32_t>(fileSize), static_cast<uint32_t>(bitsOffset));
    // The file is buffered: the flush is where a full disk shows.
    if (!file->Seek(0) || !WriteAll(*file, fileHeader, sizeof(fileHeader)) || !file->Flush()) {
        return fail(kStepHeaderRewrite);
    }
    host_.DebugOutput("Screenshot Success\r\n");
    return true;
}
