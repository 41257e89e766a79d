// CArchiveBitmap: the BMP picture of one sprite archive entry, read from the archive, checked,
// and converted into the 16-bit pixels of a sprite surface.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
class Surface;
}  // namespace platform

// The most pixels a sprite picture may have on each side: its surface pitch, the side rounded
// up to a multiple of 4, must fit a signed 16-bit value.
inline constexpr int kMaxBitmapSide = 32764;
// The most pixels a sprite picture may have in all (a 32 MB surface).
inline constexpr int64_t kMaxBitmapArea = int64_t{1} << 24;

class CArchiveBitmap {
  public:
    enum class LoadResult {
        kOk,
        kNoArchive,  // the archive did not open: it may be there later
        kBad,        // the bytes are not a picture this reader accepts; they will not change
    };

    CArchiveBitmap() = default;
    CArchiveBitmap(const CArchiveBitmap&) = delete;
    CArchiveBitmap& operator=(const CArchiveBitmap&) = delete;

    // Reads the BMP that starts at fileOffset of the archive at gamePath: its 14-byte file
    // header, then bfSize - 14 bytes of info header, colour table and bits.
    LoadResult Load(const platform::FileSystem& files, std::string_view gamePath,
                    uint32_t fileOffset);
    // Takes the bytes that follow the file header (info header, colour table, bits) and
    // checks them. Only uncompressed bottom-up pictures of 1, 4, 8 or 24 bits per pixel with
    // every row present are accepted.
    bool Parse(std::vector<uint8_t> block);

    // Writes the picture into the top-left width x height pixels of the surface, each 8-bit
    // component keeping its top bits in the layout of pixelFormat (565 unless 555 or BGR).
    // Nothing when the surface is smaller than the picture.
    void DrawToSurface(platform::Surface& surface, uint8_t pixelFormat) const;

    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t colorCount = 0;
    uint16_t bitCount = 0;
    // Info header, colour table and bits, as they follow the file header.
    std::vector<uint8_t> data;

  private:
    uint32_t bitsOffset_ = 0;  // in data
    uint32_t stride_ = 0;      // bytes per stored row
};
