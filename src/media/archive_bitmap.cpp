// CArchiveBitmap: reading and checking the BMP of a sprite archive entry, and its conversion
// into 16-bit surface pixels.
#include "media/archive_bitmap.h"

#include <array>
#include <cstring>
#include <memory>

#include "media/pixel_format.h"
#include "platform/files.h"
#include "platform/surface.h"

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kMaxColors = 256;

// Assembles the value byte by byte, low byte first, so the result depends neither on the host's
// byte order nor on the alignment of p: the bytes 36 04 give 0x0436.
uint16_t U16At(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t U32At(const uint8_t* p) {
    // Each byte is widened to unsigned before its shift; a top byte of 128 or more shifted by 24
    // as a plain int would overflow into the sign bit.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// Where the top bits of each 8-bit component go in a 16-bit pixel.
struct PixelLayout {
    // Green needs no shift of its own, since it starts at bit 5 in all three layouts; only its
    // width differs, 6 bits when 2 low bits are dropped and 5 bits when 3 are.
    int redShift;
    int greenDrop;  // low bits of green that do not fit
    int blueShift;
};

constexpr PixelLayout kLayout565{11, 2, 0};
constexpr PixelLayout kLayout555{10, 3, 0};
constexpr PixelLayout kLayoutBgr{0, 2, 11};

const PixelLayout& LayoutOf(uint8_t pixelFormat) {
    if (pixelFormat == PIXEL_FORMAT_555) return kLayout555;
    if (pixelFormat == PIXEL_FORMAT_BGR) return kLayoutBgr;
    return kLayout565;
}

// With kLayout565, (255, 128, 8) gives 31 << 11 | 32 << 5 | 1 = 0xFC01; with kLayout555 it gives
// 31 << 10 | 16 << 5 | 1 = 0x7E01.
uint16_t Pack(const PixelLayout& layout, uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>((r >> 3) << layout.redShift | (g >> layout.greenDrop) << 5 |
                                 (b >> 3) << layout.blueShift);
}

}  // namespace

CArchiveBitmap::LoadResult CArchiveBitmap::Load(const platform::FileSystem& files,
                                                std::string_view gamePath, uint32_t fileOffset) {
    // Clearing comes first, so that each failing return leaves an empty picture, which
    // DrawToSurface skips, and not the one loaded before.
    data.clear();
    width = height = colorCount = bitCount = 0;
    const std::unique_ptr<platform::File> file = files.Open(gamePath, platform::FileMode::kRead);
    if (file == nullptr) return LoadResult::kNoArchive;

    const int64_t size = file->Size();
    uint8_t header[kFileHeaderSize];
    // The sum is made in 64 bits: an offset near the top of uint32_t would wrap in 32 bits and
    // pass the test. The read runs only once the range is known to fit.
    if (size < 0 || static_cast<int64_t>(fileOffset) + kFileHeaderSize > size ||
        file->ReadAt(fileOffset, header, sizeof(header)) != sizeof(header)) {
        return LoadResult::kBad;
    }
    // bfSize counts the whole BMP; all of it must lie in the archive.
    const uint32_t bfSize = U32At(header + 2);
    // The lower bound of 54 bytes also keeps the subtraction below from wrapping, and the upper
    // one limits the allocation to what the archive can hold.
    if (bfSize < kFileHeaderSize + kInfoHeaderSize ||
        static_cast<int64_t>(fileOffset) + bfSize > size) {
        return LoadResult::kBad;
    }
    // The file header is not kept, so offsets into data count from the info header. The header's
    // own offset to the bits is not consulted; Parse places them directly after the colour table.
    std::vector<uint8_t> block(bfSize - kFileHeaderSize);
    if (file->ReadAt(int64_t{fileOffset} + kFileHeaderSize, block.data(), block.size()) !=
        block.size()) {
        return LoadResult::kBad;
    }
    return Parse(std::move(block)) ? LoadResult::kOk : LoadResult::kBad;
}

// Checks everything on local values and fills the members only at the end, so a refused block
// leaves the picture empty. DrawToSurface relies on these checks and tests no bounds while it
// reads.
bool CArchiveBitmap::Parse(std::vector<uint8_t> block) {
    data.clear();
    width = height = colorCount = bitCount = 0;
    if (block.size() < kInfoHeaderSize) return false;
    const uint8_t* const p = block.data();
    const uint32_t biSize = U32At(p);
    const int32_t biWidth = static_cast<int32_t>(U32At(p + 4));
    const int32_t biHeight = static_cast<int32_t>(U32At(p + 8));
    const uint16_t biBitCount = U16At(p + 14);
    const uint32_t biCompression = U32At(p + 16);
    const uint32_t biClrUsed = U32At(p + 32);

    // Info headers longer than 40 bytes are accepted; their extra fields are skipped because the
    // colour table is looked for at biSize.
    if (biSize < kInfoHeaderSize || biSize > block.size()) return false;
    // A negative height is a top-down picture; compressed bits are not read either.
    if (biWidth <= 0 || biHeight <= 0 || biCompression != kBiRgb) return false;
    // The side limit makes the later casts to uint16_t lossless, and the 64-bit product keeps the
    // area test itself from overflowing.
    if (biWidth > kMaxBitmapSide || biHeight > kMaxBitmapSide ||
        int64_t{biWidth} * biHeight > kMaxBitmapArea) {
        return false;
    }
    uint32_t colors = 0;
    switch (biBitCount) {
        case 1:
        case 4:
        case 8:
            // A count of 0 stands for the full table of the depth: 2, 16 or 256 entries.
            colors = biClrUsed != 0 ? biClrUsed : 1u << biBitCount;
            break;
        case 24:
            colors = biClrUsed;  // an optional colour table that the bits do not use
            break;
        default:
            return false;
    }
    if (colors > kMaxColors) return false;

    // Rows are padded to whole 32-bit words. A 24-bit row of 5 pixels has 120 bits, and (120 + 31)
    // / 32 * 4 gives 16 bytes, the last one padding.
    const uint64_t stride = (uint64_t{static_cast<uint32_t>(biWidth)} * biBitCount + 31) / 32 * 4;
    // Table entries take 4 bytes each, so a 40-byte header with 256 colours puts the bits at 40 +
    // 1024 = 1064.
    const uint64_t bitsOffset = uint64_t{biSize} + 4 * uint64_t{colors};
    if (bitsOffset + stride * static_cast<uint32_t>(biHeight) > block.size()) return false;

    width = static_cast<uint16_t>(biWidth);
    height = static_cast<uint16_t>(biHeight);
    colorCount = static_cast<uint16_t>(colors);
    bitCount = biBitCount;
    bitsOffset_ = static_cast<uint32_t>(bitsOffset);
    stride_ = static_cast<uint32_t>(stride);
    // The move comes last because p points into block until here; the empty data is also what
    // marks a picture as not loaded.
    data = std::move(block);
    return true;
}

void CArchiveBitmap::DrawToSurface(platform::Surface& surface, uint8_t pixelFormat) const {
    if (data.empty() || surface.Width() < width || surface.Height() < height) return;
    const PixelLayout& layout = LayoutOf(pixelFormat);

    // The colour table in surface pixels; indices past the table give black.
    std::array<uint16_t, 256> palette{};
    if (bitCount <= 8) {
        // The first field of the block is biSize, the header's length, so it is also the offset of
        // the colour table.
        const uint8_t* const table = data.data() + uint32_t{U32At(data.data())};
        const int used = colorCount < 256 ? colorCount : 256;
        for (int i = 0; i < used; ++i) {
            const uint8_t* const c = table + 4 * i;  // stored B, G, R, 0
            palette[static_cast<size_t>(i)] = Pack(layout, c[2], c[1], c[0]);
        }
    }

    // The pitch is added to a uint16_t pointer, so it is counted in pixels here, not bytes.
    const int pitch = surface.Pitch();
    uint16_t* const pixels = surface.Pixels();
    for (int fileRow = 0; fileRow < height; ++fileRow) {
        // Rows are stored bottom-up.
        uint16_t* const out = pixels + static_cast<size_t>(height - 1 - fileRow) * pitch;
        const uint8_t* const in = data.data() + bitsOffset_ + size_t{stride_} * fileRow;
        switch (bitCount) {
            case 24:
                for (int x = 0; x < width; ++x) {
                    const uint8_t* const c = in + 3 * x;
                    out[x] = Pack(layout, c[2], c[1], c[0]);
                }
                break;
            case 8:
                for (int x = 0; x < width; ++x) out[x] = palette[in[x]];
                break;
            case 4:
                for (int x = 0; x < width; ++x) {
                    // The left pixel of each pair sits in the high four bits: a byte 0xA3 gives
                    // index 10, then 3.
                    out[x] = palette[(in[x >> 1] >> ((x & 1) != 0 ? 0 : 4)) & 0x0F];
                }
                break;
            case 1:
                // The leftmost pixel is the highest bit: x = 10 reads byte 1 shifted right by 5.
                for (int x = 0; x < width; ++x) out[x] = palette[(in[x >> 3] >> (7 - (x & 7))) & 1];
                break;
            default:
                return;
        }
    }
}
