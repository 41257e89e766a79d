// 16-bit surfaces in ordinary memory: allocation with a padded pitch, fill, and the clipped
// opaque and colour-keyed copies between surfaces.
#include "platform/surface.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// Rows are padded to a multiple of 4 pixels, as the display's surfaces are. Rows a multiple of
// 1 kB long get one cache line more: at such a pitch the rows of a sprite's box all fall into
// the same few sets of the processor's first-level cache and evict each other, so that every
// layer drawn over the same place would fetch its destination again.
int PitchOf(int width) {
    constexpr int kAliasingPixels = 512;
    constexpr int kCacheLinePixels = 32;
    const int pitch = (width + 3) & ~3;
    return pitch % kAliasingPixels == 0 && pitch > 0 ? pitch + kCacheLinePixels : pitch;
}

}  // namespace

Surface::Surface(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), pitch_(PitchOf(width_)) {
    static std::atomic<uint64_t> surfaces{0};
    serial_ = surfaces.fetch_add(1, std::memory_order_relaxed) + 1;
    const auto rows = static_cast<size_t>(height_);
    pixels_.assign(static_cast<size_t>(pitch_) * rows, 0);
    edges_.assign(rows + 1, 0);
    // A new surface's rows have not been taken by any reader.
    rows_.assign(rows, kMarkedForEvery);
    for (ReaderRows& reader : readers_) {
        reader.taken.assign(rows, 0);
        reader.shown.assign(rows, 0);
        reader.known.assign(rows, 0);
        reader.changed.assign(rows, 1);
    }
}

void Surface::TakeRows(Reader reader) {
    const auto bit = static_cast<uint8_t>(1u << reader);
    const auto wholeBit = static_cast<uint8_t>(bit << kWholeShift);
    // Draws made since the reader's last take on both sides of another reader's take, which
    // counted the draws again: the count no longer tells their order.
    ReaderRows& self = readers_[reader];
    const bool mixed = self.mixed || (self.resetSince && draws_ > self.resetAt);
    const size_t rows = static_cast<size_t>(height_);
    // Plain pointers: the compiler need not fetch them again after each byte stored.
    const uint64_t* const edges = edges_.data();
    uint8_t* const flags = rows_.data();
    uint64_t* const taken = self.taken.data();
    uint64_t* const shown = self.shown.data();
    uint8_t* const known = self.known.data();
    uint8_t* const changed = self.changed.data();
    uint64_t sum = 0;
    for (size_t y = 0; y < rows; ++y) {
        sum += edges[y];
        // The signatures of the draws over the row since the last take.
        const uint64_t since = sum - taken[y];
        taken[y] = sum;
        const uint8_t row = flags[y];
        flags[y] = static_cast<uint8_t>(row & ~(bit | wholeBit));
        if (mixed || (row & bit) != 0) {
            known[y] = 0;
            changed[y] = 1;
        } else if ((row & wholeBit) != 0) {
            changed[y] = static_cast<uint8_t>(known[y] == 0 || shown[y] != since);
            shown[y] = since;
            known[y] = 1;
        } else if (since == 0) {
            // Nothing was drawn over it.
            changed[y] = 0;
        } else {
            known[y] = 0;
            changed[y] = 1;
        }
    }
    // The draws are counted again from this take on; for the other readers with draws since
    // their own take, the draws after this one are counted from another start.
    for (ReaderRows& other : readers_) {
        if (&other == &self || other.drawsTaken >= draws_) continue;
        if (!other.resetSince) {
            other.resetSince = true;
            other.resetAt = draws_;
        } else if (draws_ > other.resetAt) {
            other.mixed = true;
        }
    }
    countedFrom_ = draws_;
    self.drawsTaken = draws_;
    self.mixed = false;
    self.resetSince = false;
}

Surface::~Surface() = default;

int Surface::Restore() {
    lost_ = false;
    return kOk;
}

void Surface::Fill(uint16_t value) {
    SetRows(0, height_, width_, DrawKey(0xF111, value));
    std::fill(pixels_.begin(), pixels_.end(), value);
}

int Surface::Blt(int x, int y, const Surface& src, const Rect& srcRect, bool keyed) {
    if (lost_ || src.lost_) return kErrSurfaceLost;
    if (srcRect.right < srcRect.left || srcRect.bottom < srcRect.top) return kErrInvalid;

    // Work in 64 bits so that extreme coordinates cannot overflow while clipping.
    int64_t sx0 = srcRect.left, sy0 = srcRect.top, sx1 = srcRect.right, sy1 = srcRect.bottom;
    int64_t dx = x, dy = y;

    // Clip the source rectangle to the source surface, moving the destination along.
    if (sx0 < 0) {
        dx -= sx0;
        sx0 = 0;
    }
    if (sy0 < 0) {
        dy -= sy0;
        sy0 = 0;
    }
    sx1 = std::min<int64_t>(sx1, src.width_);
    sy1 = std::min<int64_t>(sy1, src.height_);
    // Clip the destination to this surface, moving the source along.
    if (dx < 0) {
        sx0 -= dx;
        dx = 0;
    }
    if (dy < 0) {
        sy0 -= dy;
        dy = 0;
    }
    sx1 = std::min<int64_t>(sx1, sx0 + (width_ - dx));
    sy1 = std::min<int64_t>(sy1, sy0 + (height_ - dy));
    if (sx1 <= sx0 || sy1 <= sy0) return kOk;

    const int w = static_cast<int>(sx1 - sx0);
    const int h = static_cast<int>(sy1 - sy0);
    const int srcX = static_cast<int>(sx0), srcY = static_cast<int>(sy0);
    const int dstX = static_cast<int>(dx), dstY = static_cast<int>(dy);

    // A copy within one surface may overlap: walk rows (and pixels) away from the overlap.
    const bool same = (&src == this);
    const bool bottomUp = same && dstY > srcY;
    const bool rightToLeft = same && dstY == srcY && dstX > srcX;
    const bool useKey = keyed && src.colorKey_.has_value();
    const uint16_t key = useKey ? *src.colorKey_ : 0;
    if (same) {
        MarkRows(dstY, dstY + h, w);
    } else {
        const uint64_t drawKey = DrawKey(0xB17, srcX, dstX, w, useKey, key);
        if (!useKey && dstX == 0 && w == width_) {
            SetRows(dstY, dstY + h, w, drawKey, &src, srcY);
        } else {
            MixRows(dstY, dstY + h, w, drawKey, &src, srcY);
        }
    }

    for (int i = 0; i < h; ++i) {
        const int row = bottomUp ? h - 1 - i : i;
        const uint16_t* s =
            src.pixels_.data() + static_cast<size_t>(srcY + row) * src.pitch_ + srcX;
        uint16_t* d = pixels_.data() + static_cast<size_t>(dstY + row) * pitch_ + dstX;
        if (!useKey) {
            if (same) {
                std::memmove(d, s, static_cast<size_t>(w) * sizeof(uint16_t));
            } else {
                std::memcpy(d, s, static_cast<size_t>(w) * sizeof(uint16_t));
            }
        } else if (rightToLeft) {
            for (int k = w - 1; k >= 0; --k) {
                if (s[k] != key) d[k] = s[k];
            }
        } else {
            for (int k = 0; k < w; ++k) {
                if (s[k] != key) d[k] = s[k];
            }
        }
    }
    return kOk;
}

}  // namespace platform
