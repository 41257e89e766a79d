// Sprite archives and BMP pictures for tests, and the headless display they are drawn on.
#include "support/archive_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "media/apk_count.h"
#include "media/color_tables.h"
#include "media/screen_mode.h"
#include "media/sprite_archive.h"
#include "platform/platform.h"

namespace test_support {

namespace {

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;

// Low byte first whatever the machine's own byte order, as BMP files need: 0x1234 is written as 34
// 12.
void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// BMP rows are padded to a multiple of four bytes. Three pixels at 24 bits are 72 bits: (72 + 31)
// / 32 = 3 words, so 12 bytes for 9 bytes of colour.
uint32_t Stride(int width, int bits) {
    return static_cast<uint32_t>((width * bits + 31) / 32 * 4);
}

// File header, info header, colour table and the stored rows (already in stored order).
std::string AssembleBmp(int width, int height, int bits, uint32_t clrUsed,
                        const std::string& colorTable, const std::string& image,
                        const BmpDamage& damage) {
    // The pixels start right after the headers and the colour table. With 256 colours of four
    // bytes each that is 14 + 40 + 1024 = 1078.
    const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + colorTable.size();
    std::string out = "BM";
    PutU32(out, offBits + static_cast<uint32_t>(image.size()));
    PutU32(out, 0);
    PutU32(out, offBits);
    // The damage values replace only what the header says. The table and the rows keep their true
    // sizes, so a test can make the header disagree with the data behind it.
    PutU32(out, damage.infoSize.value_or(kInfoHeaderSize));
    PutU32(out, static_cast<uint32_t>(damage.width.value_or(width)));
    // A negative height marks rows stored from the top down. A height given in the damage is
    // written as it is, without this change of sign.
    PutU32(out, static_cast<uint32_t>(damage.height.value_or(damage.topDown ? -height : height)));
    PutU16(out, 1);
    PutU16(out, damage.bitCount.value_or(static_cast<uint16_t>(bits)));
    PutU32(out, damage.compression);
    PutU32(out, static_cast<uint32_t>(image.size()));
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, clrUsed);
    PutU32(out, 0);
    return out + colorTable + image;
}

// Rows are stored from the bottom up unless topDown is set, so three rows go out as 2, 1, 0. Each
// packed row is filled with zeros to the stride, which is taken from the first row's width, so the
// rows should have equal lengths.
template <typename Row, typename Pack>
std::string StoredRows(const std::vector<Row>& rows, bool topDown, uint32_t stride, Pack pack) {
    std::string image;
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[topDown ? i : rows.size() - 1 - i];
        std::string packed = pack(row);
        packed.resize(stride, '\0');
        image += packed;
    }
    return image;
}

}  // namespace

std::string EncodeIndexedBmp(const std::vector<std::vector<uint8_t>>& rows, int bits,
                             const std::vector<Rgb>& palette, const BmpDamage& damage) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    std::vector<Rgb> table = palette;
    // A colour count of zero in the header stands for the full table of the bit depth, so the
    // table is brought to that size, 16 entries at 4 bits. Otherwise a reader would take pixel
    // bytes for colours.
    if (damage.clrUsedZero) table.resize(size_t{1} << bits);
    std::string colorTable;
    for (const Rgb& c : table) {
        colorTable.push_back(static_cast<char>(c.b));
        colorTable.push_back(static_cast<char>(c.g));
        colorTable.push_back(static_cast<char>(c.r));
        colorTable.push_back('\0');
    }
    const int perByte = 8 / bits;
    const std::string image =
        StoredRows(rows, damage.topDown, Stride(width, bits), [&](const std::vector<uint8_t>& row) {
            std::string packed((row.size() + perByte - 1) / perByte, '\0');
            for (size_t i = 0; i < row.size(); ++i) {
                // The leftmost pixel takes the highest bits of its byte. At 4 bits the first pixel
                // is shifted by 4 and the second by 0. An index too large for the bit depth would
                // spill into its neighbour.
                const int shift = 8 - bits * (static_cast<int>(i % perByte) + 1);
                packed[i / perByte] = static_cast<char>(packed[i / perByte] | row[i] << shift);
            }
            return packed;
        });
    const uint32_t clrUsed = damage.clrUsedZero ? 0 : static_cast<uint32_t>(palette.size());
    return AssembleBmp(width, height, bits, clrUsed, colorTable, image, damage);
}

std::string EncodeRgbBmp(const std::vector<std::vector<Rgb>>& rows, const BmpDamage& damage) {
    const int height = static_cast<int>(rows.size());
    const int width = height > 0 ? static_cast<int>(rows[0].size()) : 0;
    const std::string image =
        StoredRows(rows, damage.topDown, Stride(width, 24), [](const std::vector<Rgb>& row) {
            std::string packed;
            for (const Rgb& c : row) {
                packed.push_back(static_cast<char>(c.b));
                packed.push_back(static_cast<char>(c.g));
                packed.push_back(static_cast<char>(c.r));
            }
            return packed;
        });
    return AssembleBmp(width, height, 24, 0, "", image, damage);
}

namespace {

// A positive size overrides the archive kind's own; zero or less selects the default.
uint32_t IndexEntrySize(bool apk, int indexEntrySize) {
    if (indexEntrySize > 0) return static_cast<uint32_t>(indexEntrySize);
    return apk ? kApkIndexEntrySize : kPakIndexEntrySize;
}

// This must match what EncodeArchive writes for a block: the tag and frame count, the frame
// records, the gap and the picture. If one changes without the other, every block after the first
// gets a wrong offset.
uint32_t BlockSize(const EntrySpec& entry) {
    return kBlockFramesOffset + kFrameRecordSize * static_cast<uint32_t>(entry.frames.size()) +
           kBlockBitmapGap + static_cast<uint32_t>(entry.bmp.size());
}

}  // namespace

// The blocks follow the index without gaps, so the offset is the end of the index plus the sizes
// of the earlier blocks; entry 2 adds blocks 0 and 1.
uint32_t BlockOffsetOf(const std::vector<EntrySpec>& entries, bool apk, int entry,
                       int indexEntrySize) {
    uint32_t offset = kArchiveIndexOffset +
                      IndexEntrySize(apk, indexEntrySize) * static_cast<uint32_t>(entries.size());
    for (int i = 0; i < entry; ++i) offset += BlockSize(entries[static_cast<size_t>(i)]);
    return offset;
}

std::string EncodeArchive(const std::vector<EntrySpec>& entries, bool apk, int indexEntrySize,
                          const ArchiveDamage& damage) {
    const uint32_t entrySize = IndexEntrySize(apk, indexEntrySize);
    // A damaged count changes only the stored number. The index and the blocks are still written
    // for the real entries.
    const uint32_t count = damage.count.value_or(static_cast<uint32_t>(entries.size()));
    std::string out = "KESTROVIA SPRITES";
    out.resize(kArchiveCountOffset, '\0');
    // The apk form stores the count multiplied and shifted, the pak form stores it plainly. A
    // damaged countWord is written raw and skips that step, unlike a damaged count.
    PutU32(out, damage.countWord.value_or(apk ? count * kApkCountFactor + kApkCountOffset : count));
    for (size_t i = 0; i < entries.size(); ++i) {
        const int entry = static_cast<int>(i);
        const auto patched = damage.blockOffsets.find(entry);
        PutU32(out, patched != damage.blockOffsets.end()
                        ? patched->second
                        : BlockOffsetOf(entries, apk, entry, indexEntrySize));
        // The offset fills the first four bytes of an index entry and zeros the rest, so an entry
        // size below four is not allowed.
        out.append(entrySize - 4, '\0');
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const EntrySpec& e = entries[i];
        std::string tag = "SET " + std::to_string(i);
        tag.resize(kBlockFrameCountOffset, '\0');
        out += tag;
        const auto patched = damage.frameCounts.find(static_cast<int>(i));
        PutU32(out, patched != damage.frameCounts.end() ? patched->second
                                                        : static_cast<uint32_t>(e.frames.size()));
        for (const FrameSpec& f : e.frames) {
            PutU16(out, f.x);
            PutU16(out, f.y);
            PutU16(out, static_cast<uint16_t>(f.width));
            PutU16(out, static_cast<uint16_t>(f.height));
            PutU16(out, static_cast<uint16_t>(f.pivotX));
            PutU16(out, static_cast<uint16_t>(f.pivotY));
        }
        out.append(kBlockBitmapGap, '\0');
        out += e.bmp;
    }
    // Cutting comes last so that it can end the file at any byte. A length beyond the end changes
    // nothing.
    if (damage.truncateTo.has_value() && *damage.truncateTo < out.size()) {
        out.resize(*damage.truncateTo);
    }
    return out;
}

std::string GoldenFile(std::string_view name) {
    // CTest names the source tree; run by hand, the tree this file was compiled from.
    const char* const root = std::getenv("KV_SOURCE_DIR");
    // Two steps up from this source file lead through tests/support to tests.
    const std::filesystem::path tests =
        root != nullptr ? std::filesystem::path(root) / "tests"
                        : std::filesystem::path(__FILE__).parent_path().parent_path();
    // A file that cannot be opened gives an empty string and no error, so a caller sees a wrong
    // name as empty contents.
    std::ifstream in(tests / "media" / "golden" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::vector<Rgb>> PatternPicture(int w, int h) {
    std::vector<std::vector<Rgb>> rows(static_cast<size_t>(h), std::vector<Rgb>(w));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The casts wrap at 256, so the colours repeat instead of saturating: at x = 7, y = 0
            // red is 288, stored as 32.
            Rgb c{static_cast<uint8_t>(x * 40 + y * 24 + 8),
                  static_cast<uint8_t>(x * 20 + y * 56 + 4),
                  static_cast<uint8_t>(x * 12 + y * 44 + 16)};
            // Reduced to 5, 6 and 5 bits, a colour in this range becomes the same pixel as the
            // magenta key, so testing for exact magenta would not be enough.
            if (c.r >= 248 && c.g < 4 && c.b >= 248) c.g = 128;  // never the key by chance
            // Short runs in the upper half, long ones in the lower.
            const bool key = y < h / 2 ? (x * 7 + y * 3) % 5 == 0 : (x + 2 * y) % 11 == 0;
            // In the upper half every fifth column is key, leaving at most four opaque pixels in a
            // row; in the lower half every eleventh is, leaving up to ten.
            if (key || (x == 0 && y == 0)) c = {255, 0, 255};
            rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
        }
    }
    return rows;
}

SpriteTestBed::SpriteTestBed(platform::PixelLayout layout) : host_(layout) {
    SetScreenMode(SCREEN_MODE_640X480);
    display_ = std::make_unique<DXC_ddraw>(host_);
    display_->Init(0, 1, 0);
    BuildColorTables();
    dayNightMode = DAYNIGHT_DAY;
}

// The day and night setting outlives the bed, so it is put back for whatever test comes next.
SpriteTestBed::~SpriteTestBed() {
    dayNightMode = DAYNIGHT_DAY;
}

void SpriteTestBed::WriteFile(std::string_view relative, std::string_view bytes) const {
    host_.data().WriteFile(relative, bytes);
}

// The error code overload does not throw, and its result is ignored, so removing a file that is
// not there is harmless.
void SpriteTestBed::RemoveFile(std::string_view relative) const {
    std::error_code error;
    std::filesystem::remove(std::filesystem::path(host_.data().Path()) / relative, error);
}

// Returns null when the archive cannot be opened. The archive object is released on return, after
// the sprite has been made from it.
std::unique_ptr<CSprite> SpriteTestBed::Sprite(std::string_view name, bool isPak, int index,
                                               bool followsDayNight, bool smallIndex) {
    const std::unique_ptr<SpriteArchiveFile> file =
        SpriteArchiveFile::Open(host_.files(), SpriteArchivePath(name, isPak));
    if (file == nullptr) return nullptr;
    const std::string base(name);
    return CSprite::FromArchive(*file, display_.get(), base.c_str(), index, followsDayNight,
                                smallIndex);
}

// The archive is written as a pak with a single entry, so the sprite is always index 0. Using a
// name again replaces the earlier file.
std::unique_ptr<CSprite> SpriteTestBed::SpriteOf(std::string_view name,
                                                 const std::vector<FrameSpec>& frames,
                                                 const std::string& bmp, bool followsDayNight) {
    WriteFile("sprites/" + std::string(name) + ".pak", EncodeArchive({{frames, bmp}}, false));
    return Sprite(name, true, 0, followsDayNight);
}

// The pitch is counted in pixels here, not in bytes, and the point must lie on the surface.
uint16_t SpriteTestBed::Pixel(int x, int y) const {
    return display_->drawPixels[static_cast<size_t>(y) * display_->pitch + x];
}

void SpriteTestBed::FillScreen(uint16_t value) {
    display_->drawSurface->Fill(value);
}

}  // namespace test_support
