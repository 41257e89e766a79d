// 16-bit surfaces in ordinary memory: allocation with a padded pitch, fill, and the clipped
// opaque and colour-keyed copies between surfaces.
#include "platform/surface.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KV_AVX512_KEYS 1
#include <immintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {

namespace {

// keys[i] = NextKey(keys[i], whole, what[i], drawKey) for i below n, where what[i] is from[i],
// or firstPlace + i without a source.
void MixKeysPlain(uint64_t* keys, int n, const uint64_t* from, uint64_t firstPlace,
                  uint64_t drawKey, bool whole) {
    for (int i = 0; i < n; ++i) {
        const uint64_t what = from != nullptr ? from[i] : firstPlace + static_cast<uint64_t>(i);
        keys[i] = Surface::NextKey(keys[i], whole, what, drawKey);
    }
}

#ifdef KV_AVX512_KEYS
// The same eight rows at a time, the last few under a mask.
[[gnu::target("avx512f,avx512dq")]] void MixKeysAvx512(uint64_t* keys, int n, const uint64_t* from,
                                                       uint64_t firstPlace, uint64_t drawKey,
                                                       bool whole) {
    const __m512i step = _mm512_set1_epi64(static_cast<long long>(Surface::kKeyStep));
    const __m512i start = _mm512_set1_epi64(static_cast<long long>(Surface::kWholeKey));
    const __m512i draw = _mm512_set1_epi64(static_cast<long long>(drawKey));
    const __m512i eight = _mm512_set1_epi64(8);
    __m512i place = _mm512_add_epi64(_mm512_set1_epi64(static_cast<long long>(firstPlace)),
                                     _mm512_setr_epi64(0, 1, 2, 3, 4, 5, 6, 7));
    for (int i = 0; i < n; i += 8) {
        const __mmask8 rows =
            n - i >= 8 ? __mmask8{0xFF} : static_cast<__mmask8>((1u << (n - i)) - 1);
        const __m512i old =
            whole ? start : _mm512_mullo_epi64(_mm512_maskz_loadu_epi64(rows, keys + i), step);
        const __m512i what = from != nullptr ? _mm512_maskz_loadu_epi64(rows, from + i) : place;
        _mm512_mask_storeu_epi64(keys + i, rows,
                                 _mm512_xor_si512(old, _mm512_add_epi64(what, draw)));
        place = _mm512_add_epi64(place, eight);
    }
}
#endif

using MixKeys = void (*)(uint64_t*, int, const uint64_t*, uint64_t, uint64_t, bool);

// The processor's way, chosen once.
MixKeys MixKeysOf() {
#ifdef KV_AVX512_KEYS
    static const MixKeys chosen =
        __builtin_cpu_supports("avx512dq") ? &MixKeysAvx512 : &MixKeysPlain;
    return chosen;
#else
    return &MixKeysPlain;
#endif
}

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
    pixels_.assign(static_cast<size_t>(pitch_) * static_cast<size_t>(height_), 0);
    // A new surface's rows have not been shown anywhere.
    keys_.resize(static_cast<size_t>(height_));
    GiveNewKeys(0, height_);
}

void Surface::GiveNewKeys(int top, int bottom) {
    // Keys never given before: a count of the calls, mixed apart from the keys draws make.
    static std::atomic<uint64_t> calls{0};
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    if (top >= bottom) return;
    const uint64_t base =
        MixKey(0x13198A2E03707344ULL, calls.fetch_add(1, std::memory_order_relaxed));
    for (int y = top; y < bottom; ++y) keys_[static_cast<size_t>(y)] = MixKey(base, y);
}

uint64_t Surface::WrittenPixels(int top, int bottom, int width) const {
    top = std::max(top, 0);
    bottom = std::min(bottom, height_);
    if (top >= bottom || width <= 0) return 0;
    return static_cast<uint64_t>(bottom - top) * static_cast<uint64_t>(width);
}

void Surface::KeyRows(int top, int bottom, int width, uint64_t drawKey, const Surface* source,
                      int sourceTop, bool whole) {
    if (top < 0) {
        sourceTop -= top;
        top = 0;
    }
    bottom = std::min(bottom, height_);
    if (top >= bottom) return;
    pixelsWritten_ += WrittenPixels(top, bottom, width);
    // A source row outside its surface names nothing: those rows are given new keys.
    if (source != nullptr &&
        (sourceTop < 0 || sourceTop + (bottom - top) > source->height_ || source == this)) {
        GiveNewKeys(top, bottom);
        return;
    }
    // Per row a multiply and two adds: a sprite's box is many rows, and the frame's draws key
    // some hundred thousand a frame. The old key's multiple (a bijection of it) takes in the
    // draw's key plus what the row was drawn from, so that a draw differing in one parameter,
    // one source row, or over another row, never gives the same key.
    const uint64_t* const from = source != nullptr ? source->keys_.data() + sourceTop : nullptr;
    MixKeysOf()(keys_.data() + top, bottom - top, from, static_cast<uint64_t>(sourceTop), drawKey,
                whole);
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
        // Rows read from and written to at once: the keys say nothing of what came of them.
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
