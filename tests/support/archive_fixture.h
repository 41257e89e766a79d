// Builds sprite archives and their BMP pictures for tests, damaged ones included, and a small
// headless display with a data tree on which sprites are loaded and drawn.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/display.h"
#include "media/sprite.h"
#include "platform/headless_host.h"
#include "support/display_host.h"
#include "support/platform_temp_dir.h"

namespace test_support {

struct Rgb {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
};

// Deliberate faults of a BMP; the default is a sound picture. Set with the chained setters,
// e.g. BmpDamage().Width(40000).
struct BmpDamage {
    bool topDown = false;          // negative biHeight, rows stored top row first
    uint32_t compression = 0;      // biCompression written over uncompressed bits
    bool clrUsedZero = false;      // biClrUsed 0 with the full implied colour table
    std::optional<int32_t> width;  // biWidth / biHeight written over the real ones
    std::optional<int32_t> height;
    std::optional<uint16_t> bitCount;  // biBitCount written over the real one
    std::optional<uint32_t> infoSize;  // biSize written over 40

    BmpDamage& TopDown() { return topDown = true, *this; }
    BmpDamage& Compression(uint32_t v) { return compression = v, *this; }
    BmpDamage& ClrUsedZero() { return clrUsedZero = true, *this; }
    BmpDamage& Width(int32_t v) { return width = v, *this; }
    BmpDamage& Height(int32_t v) { return height = v, *this; }
    BmpDamage& BitCount(uint16_t v) { return bitCount = v, *this; }
    BmpDamage& InfoSize(uint32_t v) { return infoSize = v, *this; }
};

// A BMP file of palette indices (1, 4 or 8 bits), rows given top to bottom.
std::string EncodeIndexedBmp(const std::vector<std::vector<uint8_t>>& rows, int bits,
                             const std::vector<Rgb>& palette, const BmpDamage& damage = {});
// A 24-bit BMP file, rows given top to bottom.
std::string EncodeRgbBmp(const std::vector<std::vector<Rgb>>& rows, const BmpDamage& damage = {});

struct FrameSpec {
    uint16_t x = 0;
    uint16_t y = 0;
    int16_t width = 0;
    int16_t height = 0;
    int16_t pivotX = 0;
    int16_t pivotY = 0;
};

struct EntrySpec {
    std::vector<FrameSpec> frames;
    std::string bmp;
};

// Deliberate faults of an archive; the default is a sound archive. Set with the chained
// setters, e.g. ArchiveDamage().TruncateTo(38).
struct ArchiveDamage {
    std::optional<uint32_t> count;         // entry count stored in place of the real one
    std::optional<uint32_t> countWord;     // raw word at offset 20, past the .apk transform
    std::map<int, uint32_t> blockOffsets;  // entry -> block offset in its index entry
    std::map<int, uint32_t> frameCounts;   // entry -> frame count written in its block
    std::optional<size_t> truncateTo;      // keep only this many bytes

    ArchiveDamage& Count(uint32_t v) { return count = v, *this; }
    ArchiveDamage& CountWord(uint32_t v) { return countWord = v, *this; }
    ArchiveDamage& BlockOffset(int entry, uint32_t v) { return blockOffsets[entry] = v, *this; }
    ArchiveDamage& FrameCount(int entry, uint32_t v) { return frameCounts[entry] = v, *this; }
    ArchiveDamage& TruncateTo(size_t v) { return truncateTo = v, *this; }
};

// An archive: 20 tag bytes, the count, the index (8-byte entries for a .pak, 77 for an .apk
// unless indexEntrySize says otherwise), then each entry's block.
std::string EncodeArchive(const std::vector<EntrySpec>& entries, bool apk, int indexEntrySize = 0,
                          const ArchiveDamage& damage = {});
// Where entry `entry`'s block starts in an archive that EncodeArchive writes.
uint32_t BlockOffsetOf(const std::vector<EntrySpec>& entries, bool apk, int entry,
                       int indexEntrySize = 0);

// The bytes of a file of tests/media/golden; "" when it cannot be read.
std::string GoldenFile(std::string_view name);

// A picture of w x h pixels whose top-left pixel is magenta (the key), with key pixels every
// few pixels in its upper half and every eleventh in its lower half, and every other pixel of
// a colour that differs from its neighbours.
std::vector<std::vector<Rgb>> PatternPicture(int w, int h);

// A headless display of 640x480 in a pixel layout, over a data tree of its own, with the
// blend and colour tables built.
class SpriteTestBed {
  public:
    explicit SpriteTestBed(platform::PixelLayout layout = platform::PixelLayout::k565);
    ~SpriteTestBed();

    DXC_ddraw& display() { return *display_; }
    platform::HeadlessPlatform& host() { return host_.headless(); }
    const PlatformTempDir& data() const { return host_.data(); }

    // Writes an archive at a game path such as "sprites/boxes.pak".
    void WriteFile(std::string_view relative, std::string_view bytes) const;
    void RemoveFile(std::string_view relative) const;
    // Entry `index` of the archive at "sprites/<name>.<pak|apk>"; null when the archive does
    // not open or the entry is damaged.
    std::unique_ptr<CSprite> Sprite(std::string_view name, bool isPak, int index,
                                    bool followsDayNight = false, bool smallIndex = true);
    // A sprite of one entry with the given picture and frames, written as "<name>.pak".
    std::unique_ptr<CSprite> SpriteOf(std::string_view name, const std::vector<FrameSpec>& frames,
                                      const std::string& bmp, bool followsDayNight = false);

    // The drawing surface's pixel at (x, y).
    uint16_t Pixel(int x, int y) const;
    void FillScreen(uint16_t value);

  private:
    DisplayHost host_;
    std::unique_ptr<DXC_ddraw> display_;
};

}  // namespace test_support
