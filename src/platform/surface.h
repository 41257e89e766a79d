// 16-bit surfaces in ordinary memory: a stable pixel pointer and pitch for direct pixel access,
// an optional source colour key, clipped opaque and keyed copies, and a lost flag.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Row keys are made by mixing: MixKey(h, v) changes whenever h or v alone changes (it is a
// bijection in each), and two different chains of draws meet in one key only by chance, once
// in 2^64.
constexpr uint64_t MixKey(uint64_t h, uint64_t v) {
    const uint64_t x = (((h << 21) | (h >> 43)) ^ v) * 0x9E3779B97F4A7C15ULL;
    return x ^ (x >> 32);
}

// The key of a draw from its parameters: every value that decides what the draw writes.
template <typename... Parts>
constexpr uint64_t DrawKey(Parts... parts) {
    uint64_t h = 0x243F6A8885A308D3ULL;
    ((h = MixKey(h, static_cast<uint64_t>(parts))), ...);
    return h;
}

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
    // also across a loss and a restore. Taking the pixels for writing gives every row a key
    // never given before (see below); a writer that says what it draws takes the pixels with
    // RowsFor and keys its rows itself.
    int Pitch() const { return pitch_; }
    uint16_t* Pixels() {
        GiveNewKeys(0, height_);
        return pixels_.data();
    }
    const uint16_t* Pixels() const { return pixels_.data(); }

    // ---- Row keys ----
    // Every row carries a key that names what it holds: two rows with the same key hold the same
    // pixels. A present keeps the keys it showed and converts only the rows whose key differs,
    // without comparing any pixels. A draw that says what it draws takes its key into the rows
    // it writes (MixRows, SetRows); a write that does not (Pixels(), MarkRows, RowsToWrite)
    // gives its rows keys never given before, so that whatever it wrote is shown.
    uint64_t RowKey(int y) const { return keys_[static_cast<size_t>(y)]; }
    // The pixels for a writer that keys the rows it writes itself, with MixRows or SetRows.
    uint16_t* RowsFor() { return pixels_.data(); }
    // Rows top to bottom - 1 (held to the surface), `width` pixels of each, written by a draw
    // over what they held: each row's key takes in `drawKey` and the key of the row it was drawn
    // from, source's row sourceTop + (y - top); without a source, the row's place in the draw
    // (sourceTop + (y - top)).
    void MixRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source = nullptr,
                 int sourceTop = 0) {
        KeyRows(top, bottom, width, drawKey, source, sourceTop, false);
    }
    // MixRows for the one row y, inline: the writers that key row by row (shadows, single
    // pixels, the ground cache's clears) call it for every row they touch.
    void MixRow(int y, int width, uint64_t drawKey, const Surface* source = nullptr,
                int sourceY = 0) {
        if (y < 0 || y >= height_) return;
        if (width > 0) pixelsWritten_ += static_cast<uint64_t>(width);
        uint64_t& key = keys_[static_cast<size_t>(y)];
        if (source == nullptr) {
            key = NextKey(key, false, static_cast<uint64_t>(sourceY), drawKey);
        } else if (source != this && sourceY >= 0 && sourceY < source->height_) {
            key = NextKey(key, false, source->keys_[static_cast<size_t>(sourceY)], drawKey);
        } else {
            GiveNewKeys(y, y + 1);
        }
    }
    // As MixRows, for a draw that wrote every pixel of its rows whatever they held: the rows'
    // keys start again from the draw's.
    void SetRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source = nullptr,
                 int sourceTop = 0) {
        KeyRows(top, bottom, width, drawKey, source, sourceTop, true);
    }
    // A write of rows top to bottom - 1 (held to the surface) that does not say what it drew,
    // `width` pixels in each: they get new keys.
    void MarkRows(int top, int bottom, int width) {
        GiveNewKeys(top, bottom);
        pixelsWritten_ += WrittenPixels(top, bottom, width);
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

    // A row's key after a draw over it is the old key's multiple by kKeyStep (a bijection of
    // it) with the draw's key plus what the row was drawn from mixed in; a draw over the whole
    // row starts from kWholeKey instead of the old key.
    static constexpr uint64_t kKeyStep = 0x9E3779B97F4A7C15ULL;
    static constexpr uint64_t kWholeKey = 0x452821E638D01377ULL;
    // That step: the key of a row that held `old` after a draw of drawKey over it, of what
    // `what` names (the source row's key, or the row's place in the draw).
    static constexpr uint64_t NextKey(uint64_t old, bool whole, uint64_t what, uint64_t drawKey) {
        return (whole ? kWholeKey : old * kKeyStep) ^ (what + drawKey);
    }

  private:
    int width_;
    int height_;
    int pitch_;
    std::vector<uint16_t> pixels_;
    std::optional<uint16_t> colorKey_;
    bool lost_ = false;
    void KeyRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source,
                 int sourceTop, bool whole);
    void GiveNewKeys(int top, int bottom);
    uint64_t WrittenPixels(int top, int bottom, int width) const;

    // One key a row.
    std::vector<uint64_t> keys_;
    uint64_t pixelsWritten_ = 0;
};

}  // namespace platform
