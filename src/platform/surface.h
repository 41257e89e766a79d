// 16-bit surfaces in ordinary memory: a stable pixel pointer and pitch for direct pixel access,
// an optional source colour key, clipped opaque and keyed copies, and a lost flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Keys are made by mixing: MixKey(h, v) changes whenever h or v alone changes (it is a bijection
// in each), and takes the order of a chain of values into account.
constexpr uint64_t MixKey(uint64_t h, uint64_t v) {
    const uint64_t x = (((h << 21) | (h >> 43)) ^ v) * 0x9E3779B97F4A7C15ULL;
    return x ^ (x >> 32);
}

// Odd factors, one for each place in a draw's key.
inline constexpr uint64_t kKeyFactors[] = {
    0x9E3779B97F4A7C15ULL, 0xBF58476D1CE4E5B9ULL, 0x94D049BB133111EBULL, 0xD6E8FEB86659FD93ULL,
    0xC2B2AE3D27D4EB4FULL, 0x165667B19E3779F9ULL, 0xFF51AFD7ED558CCDULL, 0xC4CEB9FE1A85EC53ULL,
    0x87C37B91114253D5ULL, 0x4CF5AD432745937FULL, 0xA0761D6478BD642FULL, 0xE7037ED1A0B428DBULL};

// The key of a draw from its parameters: every value that decides what the draw writes, each
// times the factor of its place, the products XORed. A multiple by an odd factor is a bijection,
// so the key changes whenever one parameter alone changes; the products are independent of each
// other, so a key costs a multiply and an XOR a parameter.
template <typename... Parts>
constexpr uint64_t DrawKey(Parts... parts) {
    static_assert(sizeof...(Parts) <= std::size(kKeyFactors), "too many parts for a draw key");
    uint64_t h = 0;
    size_t place = 0;
    ((h ^= static_cast<uint64_t>(parts) * kKeyFactors[place++]), ...);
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
    // also across a loss and a restore. Taking the pixels for writing marks every row written
    // (see below); a writer that says where and what it draws takes the pixels with RowsFor and
    // records its rows itself.
    int Pitch() const { return pitch_; }
    uint16_t* Pixels() {
        MarkRows(0, height_, 0);
        return pixels_.data();
    }
    const uint16_t* Pixels() const { return pixels_.data(); }

    // ---- What the rows hold ----
    // A reader of the surface (the present) takes the rows and learns which of them may hold
    // other pixels than when it took them last, without comparing any pixels.
    //
    // A draw that says what it draws gives its rows a signature: its key (every parameter that
    // decides its pixels), where it lands, the rows it reads and what its source holds, and its
    // place among the draws since the last take. The signature is added at the draw's first row
    // and taken off after its last (one add each, whatever its height); a take sums them down
    // the rows. A draw that writes every pixel of its rows whatever they held (SetRows) makes
    // the rows' pixels a function of the draws from it on alone: a row that such a draw wrote
    // since the last take, and whose sum of signatures is the one it had when it was last so
    // written and taken, holds what it held then. A row nothing was drawn on holds what it held.
    // Every other row, and every row a write that does not say what it drew touched (MarkRows,
    // Pixels()), may differ.
    enum Reader : int {
        // The display's present of the frame.
        kPresentReader = 0,
        // A copy of the frame kept elsewhere (the frame benchmark's window frame).
        kCopyReader = 1,
    };
    // Takes the rows for the reader: RowChanged then tells which may differ from what they held
    // at its last take. The draws are counted again from the take on; a reader whose draws
    // since its own take were counted from two takes finds every row changed.
    void TakeRows(Reader reader);
    // After the reader's take: whether row y may hold other pixels than at the take before.
    bool RowChanged(int y, Reader reader) const {
        return readers_[reader].changed[static_cast<size_t>(y)] != 0;
    }
    // The pixels for a writer that records the rows it writes itself, with MixRows, SetRows or
    // MarkRows.
    uint16_t* RowsFor() { return pixels_.data(); }
    // Rows top to bottom - 1 (held to the surface), `width` pixels of each, written by a draw
    // over what they held: row y's pixels follow from what it held, from `drawKey`, and from
    // the source's row sourceTop + (y - top), or without a source from the row's place in the
    // draw. A draw from the surface onto itself says nothing and marks its rows.
    void MixRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source = nullptr,
                 int sourceTop = 0) {
        SignRows(top, bottom, width, drawKey, source, sourceTop, false);
    }
    // As MixRows, for a draw that wrote every pixel of its rows whatever they held.
    void SetRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source = nullptr,
                 int sourceTop = 0) {
        SignRows(top, bottom, width, drawKey, source, sourceTop, true);
    }
    // A write of rows top to bottom - 1 (held to the surface), `width` pixels of each, that does
    // not say what it drew: its rows are marked changed for every reader.
    void MarkRows(int top, int bottom, int width) {
        ++version_;
        top = top < 0 ? 0 : top;
        bottom = bottom > height_ ? height_ : bottom;
        if (top >= bottom) return;
        std::memset(rows_.data() + top, kMarkedForEvery, static_cast<size_t>(bottom - top));
        CountWritten(bottom - top, width);
    }
    // MarkRows for the one row y: the writers that go row by row call it for every row they
    // touch.
    void MarkRow(int y, int width) {
        ++version_;
        if (y < 0 || y >= height_) return;
        rows_[static_cast<size_t>(y)] = kMarkedForEvery;
        CountWritten(1, width);
    }
    // The pixels (as Pixels()), rows top to bottom - 1 of them marked as MarkRows marks them.
    uint16_t* RowsToWrite(int top, int bottom, int width) {
        MarkRows(top, bottom, width);
        return pixels_.data();
    }
    // Counts `rows` rows of `width` pixels written (see PixelsWritten).
    void CountWritten(int rows, int width) {
        if (rows > 0 && width > 0) {
            pixelsWritten_ += static_cast<uint64_t>(rows) * static_cast<uint64_t>(width);
        }
    }
    // A name of what the surface's pixels hold now: another after every write, and never the
    // name of another surface's pixels. A draw from this surface takes it into its signature.
    uint64_t ContentKey() const {
        return serial_ * 0xA24BAED4963EE407ULL ^ version_ * 0x9FB21C651E98DF25ULL;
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
    void SignRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source,
                  int sourceTop, bool whole);

    int width_;
    int height_;
    int pitch_;
    std::vector<uint16_t> pixels_;
    std::optional<uint16_t> colorKey_;
    bool lost_ = false;

    static constexpr int kReaders = 2;
    static constexpr uint8_t kEveryReader = (1u << kReaders) - 1;
    // A row's bits: for each reader, a write that said nothing touched the row since the reader
    // took it (the low bits), and a draw wrote all of it (the bits above). A mark leaves none of
    // the second kind: the row has changed for every reader whatever was drawn over it.
    static constexpr uint8_t kMarkedForEvery = kEveryReader;
    static constexpr int kWholeShift = kReaders;
    // This surface's number among all surfaces made, and its writes so far.
    uint64_t serial_ = 0;
    uint64_t version_ = 0;
    // The signatures, added at each draw's first row and taken off after its last (one more
    // entry than rows): summed down to a row they give the sum of the signatures of every draw
    // ever made over it. The draws since the last take, counted.
    std::vector<uint64_t> edges_;
    // The draws over the surface's life; their count at the last take, from which the draws
    // since are counted.
    uint64_t draws_ = 0;
    uint64_t countedFrom_ = 0;
    // One byte a row (see kMarkedForEvery).
    std::vector<uint8_t> rows_;
    // What a reader knows of each row: the sum of signatures when it took the rows last, the sum
    // of the draws since a take before that, which wrote the row whole and made the pixels the
    // reader saw (with whether it is known), and whether the row changed at its last take.
    struct ReaderRows {
        std::vector<uint64_t> taken;
        std::vector<uint64_t> shown;
        std::vector<uint8_t> known;
        std::vector<uint8_t> changed;
        // The draws' count at the reader's last take; whether draws since then were counted
        // from two takes of others; the count at the first take of another since the reader's
        // that had draws of the reader's before it.
        uint64_t drawsTaken = 0;
        bool mixed = false;
        bool resetSince = false;
        uint64_t resetAt = 0;
    };
    ReaderRows readers_[kReaders];
    uint64_t pixelsWritten_ = 0;
};

// Inline, for every draw pays it: a call would cost a draw of a few pixels as much again.
[[gnu::always_inline]] inline void Surface::SignRows(int top, int bottom, int width,
                                                     uint64_t drawKey, const Surface* source,
                                                     int sourceTop, bool whole) {
    // Rows read while they are written: what they held decides what they hold.
    if (source == this) {
        MarkRows(top, bottom, width);
        return;
    }
    ++version_;
    const int first = top < 0 ? 0 : top;
    const int end = bottom > height_ ? height_ : bottom;
    if (first >= end) return;
    CountWritten(end - first, width);
    // The draw's key with where it lands, the rows it reads, what its source holds, and its place
    // among the draws since the last take (so that the order of the draws counts), each a
    // bijection of its own; then spread over all the bits, so that two different lists of draws
    // give the same sum only by chance.
    const uint64_t place =
        uint64_t{static_cast<uint32_t>(top)} << 32 | static_cast<uint32_t>(bottom);
    const uint64_t read = uint64_t{static_cast<uint32_t>(sourceTop)} << 1 | (whole ? 1u : 0u);
    uint64_t x = drawKey ^ place * 0xD1B54A32D192ED03ULL ^ read * 0xAEF17502108EF2D9ULL ^
                 (++draws_ - countedFrom_) * 0xDB4F0B9175AE2165ULL ^
                 (source != nullptr ? source->ContentKey() : 0);
    x = (x ^ (x >> 32)) * 0xBF58476D1CE4E5B9ULL;
    const uint64_t signature = x ^ (x >> 29);
    edges_[static_cast<size_t>(first)] += signature;
    edges_[static_cast<size_t>(end)] -= signature;
    if (whole) {
        for (int y = first; y < end; ++y) {
            rows_[static_cast<size_t>(y)] |= static_cast<uint8_t>(kEveryReader << kWholeShift);
        }
    }
}

}  // namespace platform
