// 16-bit surfaces in ordinary memory: a stable pixel pointer and pitch for direct pixel access,
// an optional source colour key, clipped opaque and keyed copies, and a lost flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// A rectangle with exclusive right and bottom edges.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Results of surface and display operations.
inline constexpr int kOk = 0;
inline constexpr int kErrSurfaceLost = -1;
inline constexpr int kErrInvalid = -2;

class Surface {
  public:
    // The width is kept as asked; the pitch may be larger. Pixels start black (0).
    Surface(int width, int height);
    ~Surface();
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels per row; pixel (x, y) is Pixels()[y * Pitch() + x]. Stable for the surface's life,
    // also across a loss and a restore. Taking the pixels for writing records every row as
    // written; a writer that knows its rows takes them with RowsToWrite or marks them.
    int Pitch() const { return pitch_; }
    uint16_t* Pixels() {
        MarkRows(0, height_, width_);
        return pixels_.data();
    }
    const uint16_t* Pixels() const { return pixels_.data(); }

    // ---- The record of written rows ----
    // Every write of pixels marks the rows it wrote, so that a present shows those rows and no
    // others, without comparing any. Writers through a pointer kept from Pixels() mark their rows
    // themselves. The record holds until the present clears it.
    //
    // The pixels (as Pixels()), rows top to bottom - 1 of them recorded as written, `width`
    // pixels in each.
    uint16_t* RowsToWrite(int top, int bottom, int width) {
        MarkRows(top, bottom, width);
        return pixels_.data();
    }
    // Records rows top to bottom - 1 (held to the surface) as written, `width` pixels in each.
    void MarkRows(int top, int bottom, int width) {
        top = top < 0 ? 0 : top;
        bottom = bottom > height_ ? height_ : bottom;
        if (top >= bottom) return;
        for (int y = top; y < bottom; ++y) written_[static_cast<size_t>(y)] = 1;
        writtenTop_ = top < writtenTop_ ? top : writtenTop_;
        writtenBottom_ = bottom > writtenBottom_ ? bottom : writtenBottom_;
        pixelsWritten_ += static_cast<uint64_t>(bottom - top) * static_cast<uint64_t>(width);
    }
    // Whether row y was written since the record was last cleared.
    bool RowWritten(int y) const { return written_[static_cast<size_t>(y)] != 0; }
    // The first and one past the last written row; equal when none was written.
    int WrittenTop() const { return writtenTop_ < writtenBottom_ ? writtenTop_ : 0; }
    int WrittenBottom() const { return writtenTop_ < writtenBottom_ ? writtenBottom_ : 0; }
    void ClearWritten();
    // Pixels written over the surface's life, as the writers marked them (a row's pixels counted
    // once per write): the benchmarks' measure of what a frame's draws write.
    uint64_t PixelsWritten() const { return pixelsWritten_; }

    void SetColorKey(std::optional<uint16_t> key) { colorKey_ = key; }
    std::optional<uint16_t> ColorKey() const { return colorKey_; }

    // A lost surface refuses copies until restored. Tests and the display set it.
    bool IsLost() const { return lost_; }
    void SetLost(bool lost) { lost_ = lost; }
    // Clears the lost flag; the contents are undefined afterwards (they are kept here).
    int Restore();

    void Fill(uint16_t value);

    // Copies src's srcRect to (x, y), clipped to both surfaces. With keyed set, source pixels
    // equal to the source's colour key are skipped (nothing is skipped when src has no key).
    // Returns kOk, kErrSurfaceLost when either surface is lost, kErrInvalid for a bad rectangle.
    int Blt(int x, int y, const Surface& src, const Rect& srcRect, bool keyed);

  private:
    int width_;
    int height_;
    int pitch_;
    std::vector<uint16_t> pixels_;
    std::optional<uint16_t> colorKey_;
    bool lost_ = false;
    // One flag a row, and the rows between which flags are set.
    std::vector<uint8_t> written_;
    int writtenTop_ = 0;
    int writtenBottom_ = 0;
    uint64_t pixelsWritten_ = 0;
};

}  // namespace platform
