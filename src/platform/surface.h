// 16-bit surfaces in ordinary memory: a stable pixel pointer and pitch for direct pixel access,
// an optional source colour key, clipped opaque and keyed copies, and a lost flag.
#pragma once

#include <cstdint>
#include <cstring>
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
    // also across a loss and a restore. Taking the pixels for writing marks every row written
    // (see below); a writer that says where it writes takes the pixels with RowsFor and marks
    // its rows itself.
    int Pitch() const { return pitch_; }
    uint16_t* Pixels() {
        MarkRows(0, height_, 0);
        return pixels_.data();
    }
    const uint16_t* Pixels() const { return pixels_.data(); }

    // ---- Written rows ----
    // Every row records, for each reader of the surface, whether it was written since that
    // reader took the rows last: a write sets every reader's mark on the rows it writes (one
    // byte a row), and a reader takes the rows marked for it and clears its own marks. The
    // present converts only the rows written since it showed the frame last, without comparing
    // any pixels. A new surface's rows are marked for every reader.
    enum Reader : int {
        // The display's present of the frame.
        kPresentReader = 0,
        // A copy of the frame kept elsewhere (the frame benchmark's window frame).
        kCopyReader = 1,
    };
    bool RowWritten(int y, Reader reader) const {
        return (written_[static_cast<size_t>(y)] & (1u << reader)) != 0;
    }
    // The reader took every row: its marks are cleared.
    void TakeRows(Reader reader);
    // The pixels for a writer that marks the rows it writes itself, with MarkRows or MarkRow.
    uint16_t* RowsFor() { return pixels_.data(); }
    // Rows top to bottom - 1 (held to the surface) are written, `width` pixels of each.
    void MarkRows(int top, int bottom, int width) {
        top = top < 0 ? 0 : top;
        bottom = bottom > height_ ? height_ : bottom;
        if (top >= bottom) return;
        std::memset(written_.data() + top, kEveryReader, static_cast<size_t>(bottom - top));
        if (width > 0) {
            pixelsWritten_ += static_cast<uint64_t>(bottom - top) * static_cast<uint64_t>(width);
        }
    }
    // MarkRows for the one row y: the writers that go row by row (shadows, single pixels, the
    // ground cache's clears) call it for every row they touch.
    void MarkRow(int y, int width) {
        if (y < 0 || y >= height_) return;
        written_[static_cast<size_t>(y)] = kEveryReader;
        if (width > 0) pixelsWritten_ += static_cast<uint64_t>(width);
    }
    // The pixels (as Pixels()), rows top to bottom - 1 of them marked as MarkRows marks them.
    uint16_t* RowsToWrite(int top, int bottom, int width) {
        MarkRows(top, bottom, width);
        return pixels_.data();
    }
    // Pixels written over the surface's life, as the writers said (a row's pixels counted once
    // per write; Pixels() counts none): the benchmarks' measure of what a frame's draws write.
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

    static constexpr uint8_t kEveryReader = 0xFF;
    // One byte a row, a bit for each reader that has not taken the row since it was written.
    std::vector<uint8_t> written_;
    uint64_t pixelsWritten_ = 0;
};

}  // namespace platform
