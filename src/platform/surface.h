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
    // also across a loss and a restore.
    int Pitch() const { return pitch_; }
    uint16_t* Pixels() { return pixels_.data(); }
    const uint16_t* Pixels() const { return pixels_.data(); }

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
};

}  // namespace platform
