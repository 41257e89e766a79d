// Turns rows of the game's 565 frame into the pixels of a 32-bit window surface exactly as SDL's
// software renderer would: the converter learns SDL's own result for every 565 value once, then
// converts with the cheapest way that gives those very pixels.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::sdl {

class FrameConverter {
  public:
    // Learns SDL's conversion into the pixel format `format` (an SDL_PIXELFORMAT_* value).
    // False, leaving the converter unusable, when the format is not 32 bits a pixel or SDL
    // cannot convert into it.
    bool Learn(uint32_t format);
    bool Ready() const { return way_ != Way::kNone; }
    uint32_t Format() const { return format_; }

    // Converts `count` pixels of a row.
    void ConvertRow(const uint16_t* source, uint32_t* target, int count) const;

    // How the learnt conversion is done, for tests and benchmarks: each component worked out
    // by the rule SDL's blitter follows, two tables of 256 entries (low and high byte), or one
    // table of 65,536 entries.
    enum class Way { kNone, kArithmetic, kByteTables, kFullTable };
    Way way() const { return way_; }

  private:
    Way way_ = Way::kNone;
    uint32_t format_ = 0;
    // kArithmetic: where each worked-out 8-bit component goes, and the bits every pixel has set.
    int redShift_ = 0;
    int greenShift_ = 0;
    int blueShift_ = 0;
    uint32_t fixedBits_ = 0;
    // The window's usual layout on a processor with AVX2: a walk of its own.
    bool xrgbAvx2_ = false;
    // kByteTables: entries 0-255 by the low byte, 256-511 by the high byte, OR-ed.
    // kFullTable: the pixel of each 565 value.
    std::vector<uint32_t> table_;
};

}  // namespace platform::sdl
