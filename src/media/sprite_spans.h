// The row walk shared by the sprite blitters: a clipped box of a sprite surface visited row by
// row, either as whole rows or through the opaque runs that the sprite keeps per picture row;
// and the pixel copies the plain blitters use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "media/sprite.h"

namespace sprite_spans {

// Eight pixels at once (the compiler's vector extension: SSE2 or NEON registers).
using Pixels8 = uint16_t __attribute__((vector_size(16)));

inline Pixels8 Load8(const uint16_t* p) {
    Pixels8 v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

inline void Store8(uint16_t* p, Pixels8 v) {
    std::memcpy(p, &v, sizeof(v));
}

// Sixteen and thirty-two pixels at once, for code built for 256- and 512-bit vectors only.
using Pixels16 = uint16_t __attribute__((vector_size(32)));
using Pixels32 = uint16_t __attribute__((vector_size(64)));

// The pixels and the signed 16-bit lanes of a vector of kBytes bytes (16, or 32 in code built
// for 256-bit vectors only): span code that works components out is written once for both.
template <int kBytes>
struct Lanes;
template <>
struct Lanes<16> {
    using Pixels = Pixels8;
    using Signed = int16_t __attribute__((vector_size(16)));
};
template <>
struct Lanes<32> {
    using Pixels = Pixels16;
    using Signed = int16_t __attribute__((vector_size(32)));
};

// Copies the first and the last lanes of V of n pixels (n at least V's lanes, at most twice
// them), both read before either is written. No vector passes a function's boundary, so that
// no calling convention depends on the vector units the caller was built for.
template <typename V>
[[gnu::always_inline]] inline void CopyEnds(uint16_t* dst, const uint16_t* src, int n) {
    constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(uint16_t));
    V a;
    V b;
    std::memcpy(&a, src, sizeof(V));
    std::memcpy(&b, src + n - kLanes, sizeof(V));
    std::memcpy(dst, &a, sizeof(V));
    std::memcpy(dst + n - kLanes, &b, sizeof(V));
}

// Copies n pixels. Runs of a sprite vary in length from row to row, so short ones are copied
// inline by size class, with moves from both ends that overlap in the middle: a loop whose
// count changes every row costs a mispredicted exit each time, and a library call costs
// more than so short a copy. Longer ones go to the library, which has wider moves. kMove is
// the widest move in bytes of the code that calls it: 16 everywhere, 32 or 64 in code built
// for 256- or 512-bit vectors (see the keyed copy's walk), where a run of 16 to 63 pixels
// takes two or four moves instead of four or eight. Wider vector types must not reach code
// built without them: the compiler would pass them through memory.
template <int kMove = 16>
[[gnu::always_inline]] inline void CopyPixels(uint16_t* dst, const uint16_t* src, int n) {
    if (n >= 64) {
        if constexpr (kMove >= 32) {
            // With wide moves, runs of up to 255 pixels are copied inline 64 pixels at a time
            // (eight moves, or four of 512 bits), the last 64 overlapping the ones before,
            // rather than by a library call.
            if (n < 256) {
                const auto copy64 = [](uint16_t* d, const uint16_t* s) {
                    if constexpr (kMove >= 64) {
                        CopyEnds<Pixels32>(d, s, 64);
                    } else {
                        CopyEnds<Pixels16>(d, s, 32);
                        CopyEnds<Pixels16>(d + 32, s + 32, 32);
                    }
                };
                for (int i = 0; i + 64 < n; i += 64) copy64(dst + i, src + i);
                copy64(dst + n - 64, src + n - 64);
                return;
            }
        }
        std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
    } else if (n >= 32) {
        if constexpr (kMove >= 64) {
            CopyEnds<Pixels32>(dst, src, n);
        } else if constexpr (kMove >= 32) {
            // The first 32 and the last 32 pixels, each as two moves of 16.
            CopyEnds<Pixels16>(dst, src, 32);
            CopyEnds<Pixels16>(dst + n - 32, src + n - 32, 32);
        } else {
            const Pixels8 a = Load8(src), b = Load8(src + 8), c = Load8(src + 16),
                          d = Load8(src + 24);
            const Pixels8 e = Load8(src + n - 32), f = Load8(src + n - 24), g = Load8(src + n - 16),
                          h = Load8(src + n - 8);
            Store8(dst, a);
            Store8(dst + 8, b);
            Store8(dst + 16, c);
            Store8(dst + 24, d);
            Store8(dst + n - 32, e);
            Store8(dst + n - 24, f);
            Store8(dst + n - 16, g);
            Store8(dst + n - 8, h);
        }
    } else if (n >= 16) {
        if constexpr (kMove >= 32) {
            CopyEnds<Pixels16>(dst, src, n);
        } else {
            const Pixels8 a = Load8(src), b = Load8(src + 8);
            const Pixels8 c = Load8(src + n - 16), d = Load8(src + n - 8);
            Store8(dst, a);
            Store8(dst + 8, b);
            Store8(dst + n - 16, c);
            Store8(dst + n - 8, d);
        }
    } else if (n >= 8) {
        const Pixels8 a = Load8(src), b = Load8(src + n - 8);
        Store8(dst, a);
        Store8(dst + n - 8, b);
    } else if (n >= 4) {
        uint64_t a, b;
        std::memcpy(&a, src, 8);
        std::memcpy(&b, src + n - 4, 8);
        std::memcpy(dst, &a, 8);
        std::memcpy(dst + n - 4, &b, 8);
    } else if (n >= 2) {
        uint32_t a, b;
        std::memcpy(&a, src, 4);
        std::memcpy(&b, src + n - 2, 4);
        std::memcpy(dst, &a, 4);
        std::memcpy(dst + n - 2, &b, 4);
    } else if (n == 1) {
        dst[0] = src[0];
    }
}

// The widest moves in bytes (16, 32 or 64) the span code may take: the keyed copy takes the
// widest the processor has within this limit, 64 at the start, and the blends that work
// components out take 32 bytes where that is allowed. Every width gives the same pixels: tests
// narrow it to check each.
void LimitSpanMoves(int bytes);
// The widest moves the span code takes now, in bytes: the processor's, within the limit.
int SpanMoves();

// CopyPixels as a callback of the row walk, always inlined there: a call per run would cost
// as much as a short run's copy.
template <int kMove = 16>
struct PixelCopy {
    [[gnu::always_inline]] void operator()(uint16_t* dst, const uint16_t* src, int n) const {
        CopyPixels<kMove>(dst, src, n);
    }
};

// Copies the n pixels that differ from the key, eight at a time. Writing a destination pixel
// back unchanged is harmless, so the last eight may overlap the ones before.
inline void CopyKeyed(uint16_t* dst, const uint16_t* src, int n, uint16_t key) {
    if (n < 8) {
        for (int i = 0; i < n; ++i) {
            if (src[i] != key) dst[i] = src[i];
        }
        return;
    }
    const Pixels8 keys = Pixels8{} + key;
    auto select = [&keys](uint16_t* d, const uint16_t* s) {
        const Pixels8 source = Load8(s);
        const Pixels8 opaque = reinterpret_cast<Pixels8>(source != keys);
        Store8(d, (source & opaque) | (Load8(d) & ~opaque));
    };
    for (int i = 0; i + 8 < n; i += 8) select(dst + i, src + i);
    select(dst + n - 8, src + n - 8);
}

// The lanes of the last eight of n pixels (n at least 8) from pixel `done` on: the ones the
// eight-at-a-time steps before them have not reached.
inline Pixels8 LanesFrom(int done, int n) {
    const Pixels8 lanes = {0, 1, 2, 3, 4, 5, 6, 7};
    return reinterpret_cast<Pixels8>(lanes >= static_cast<uint16_t>(done - (n - 8)));
}

// Quarters n pixels ((p >> 2) & mask), eight at a time; each pixel once. Quartering twice is not
// quartering once, so the last eight of a row longer than eight quarter only the lanes the
// steps before them left.
inline void QuarterPixels(uint16_t* dst, int n, uint16_t mask) {
    const Pixels8 masks = Pixels8{} + mask;
    int i = 0;
    for (; i + 8 <= n; i += 8) Store8(dst + i, (Load8(dst + i) >> 2) & masks);
    if (i == n) return;
    if (n > 8) {
        const Pixels8 d = Load8(dst + n - 8);
        const Pixels8 fresh = LanesFrom(i, n);
        Store8(dst + n - 8, (((d >> 2) & masks) & fresh) | (d & ~fresh));
        return;
    }
    for (; i < n; ++i) dst[i] = static_cast<uint16_t>((dst[i] >> 2) & mask);
}

// Quarters the n destination pixels whose source pixel differs from the key ((p >> 2) & mask,
// the mask keeping each component's own bits), eight at a time. Quartering twice is not
// quartering once, so no pixel is written twice: the last eight of a row longer than eight
// quarter only the lanes the steps before them left, and shorter rows go one by one.
inline void QuarterUnderOpaque(uint16_t* dst, const uint16_t* src, int n, uint16_t key,
                               uint16_t mask) {
    const Pixels8 keys = Pixels8{} + key;
    const Pixels8 masks = Pixels8{} + mask;
    const auto quarter = [&](int at, Pixels8 lanes) {
        const Pixels8 source = Load8(src + at);
        const Pixels8 d = Load8(dst + at);
        const Pixels8 opaque = reinterpret_cast<Pixels8>(source != keys) & lanes;
        Store8(dst + at, (((d >> 2) & masks) & opaque) | (d & ~opaque));
    };
    int i = 0;
    for (; i + 8 <= n; i += 8) quarter(i, ~Pixels8{});
    if (i == n) return;
    if (n > 8) {
        quarter(n - 8, LanesFrom(i, n));
        return;
    }
    for (; i < n; ++i) {
        if (src[i] != key) dst[i] = static_cast<uint16_t>((dst[i] >> 2) & mask);
    }
}

// A picture row whose runs are on average closer than this many pixels (a run and the gap
// after it) is drawn as a whole rather than run by run.
inline constexpr int kDenseRunSpacing = 8;

// The opaque runs of the rows of a box, from its first row on, in one run area of a sprite
// (CSprite keeps them): the rows, the runs and their packed pixels, and the area's columns.
// Without rows, the box has no runs.
struct RunTable {
    const CSprite::RowRuns* rows = nullptr;
    const CSprite::OpaqueRun* runs = nullptr;
    const uint16_t* packed = nullptr;
    int left = 0;
    int right = 0;
    // Where the box's first row's runs and pixels start.
    uint32_t firstRun = 0;
    uint32_t firstPacked = 0;
    // Some of the area's rows are dense.
    bool hasDense = true;
};

// A box of a sprite's surface drawn onto a target: both surfaces' pixels and pitches, the
// source and destination origins and the size, the run table of its rows (null for a walk of
// whole rows) and the colour key.
struct SpanBox {
    const uint16_t* pixels;
    int pitch;
    uint16_t* target;
    int targetPitch;
    int sx, sy, dx, dy, w, h;
    const RunTable* runs;
    uint16_t key;
};

// Walks the box: source columns [sx, sx + w) of rows sy .. sy + h - 1, drawn at (dx, dy).
// Without runs, whole(dst, src, count) gets every row. With them, sparse rows go run by
// run to run(dst, src, count), src pointing into the packed pixels, each run cut to the box
// when the box is narrower than the area; dense rows go whole to whole(dst, src, count), which
// must then skip key pixels itself. The walk is inlined whole into its caller, so that a caller
// built for wider vectors (the keyed copy's) gets its spans built for them too.
template <typename Run, typename Whole>
[[gnu::always_inline]] inline void ForEachSpan(const uint16_t* srcPixels, int srcPitch,
                                               uint16_t* dstPixels, int dstPitch, int sx, int sy,
                                               int dx, int dy, int w, int h, const RunTable& table,
                                               Run run, Whole whole) {
    const int x0 = sx;
    const int x1 = sx + w;
    auto srcRow = [=](int row) {
        return srcPixels + static_cast<ptrdiff_t>(sy + row) * srcPitch + x0;
    };
    auto dstRow = [=](int row) {
        return dstPixels + static_cast<ptrdiff_t>(dy + row) * dstPitch + dx;
    };
    if (table.rows == nullptr) {
        for (int row = 0; row < h; ++row) whole(dstRow(row), srcRow(row), w);
        return;
    }
    // The rows of an area keep their runs, and the runs their pixels, one after the other, so
    // both are read as streams from the box's first row on.
    const CSprite::RowRuns* const rows = table.rows;
    auto walk = [&](auto cut, auto dense) __attribute__((always_inline)) {
        const CSprite::OpaqueRun* it = table.runs + table.firstRun;
        const uint16_t* src = table.packed + table.firstPacked;
        for (int row = 0; row < h; ++row) {
            uint16_t* const dst = dstRow(row);
            const CSprite::RowRuns info = rows[row];
            if constexpr (decltype(dense)::value) {
                if (info.dense != 0) {
                    whole(dst, srcRow(row), w);
                    continue;
                }
            }
            const auto one = [&](const CSprite::OpaqueRun& r) __attribute__((always_inline)) {
                const int length = r.end - r.start;
                if constexpr (decltype(cut)::value) {
                    const int from = std::max<int>(r.start, x0);
                    const int to = std::min<int>(r.end, x1);
                    if (to > from) run(dst + (from - x0), src + (from - r.start), to - from);
                } else {
                    run(dst + (r.start - x0), src, length);
                }
                src += length;
            };
            // Most rows hold one run: it is copied without the loop over a row's runs.
            if (info.count == 1) {
                one(*it++);
                continue;
            }
            for (const CSprite::OpaqueRun* const rowLast = it + info.count; it != rowLast; ++it) {
                one(*it);
            }
        }
    };
    // Runs are cut to the box only when it leaves out some of the area's columns, and rows are
    // tested for density only in an area that has dense rows.
    const bool allColumns = x0 <= table.left && x1 >= table.right;
    if (allColumns && !table.hasDense) {
        walk(std::false_type{}, std::false_type{});
    } else if (allColumns) {
        walk(std::false_type{}, std::true_type{});
    } else if (!table.hasDense) {
        walk(std::true_type{}, std::false_type{});
    } else {
        walk(std::true_type{}, std::true_type{});
    }
}

}  // namespace sprite_spans
