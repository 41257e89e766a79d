// The row walk shared by the sprite blitters: a clipped box of a sprite surface visited row by
// row, either as whole rows or through the opaque runs that the sprite keeps per picture row;
// and the pixel copies the plain blitters use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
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

// Copies the pixels [src, srcEnd) to [dst, dstEnd), at least kSpan and at most twice kSpan of
// them: the first kSpan and the last kSpan, which overlap in the middle, each in moves of V
// (a vector or a plain integer). Source and destination never overlap. The ends cost the walk
// nothing: it steps its packed pixels to srcEnd. No vector passes a function's boundary, so
// that no calling convention depends on the vector units the caller was built for.
template <typename V, int kSpan>
[[gnu::always_inline]] inline void CopyEnds(uint16_t* dst, uint16_t* dstEnd, const uint16_t* src,
                                            const uint16_t* srcEnd) {
    constexpr int kLanes = static_cast<int>(sizeof(V) / sizeof(uint16_t));
    static_assert(kSpan % kLanes == 0);
    // At most four steps, unrolled.
#pragma GCC unroll 4
    for (int i = 0; i < kSpan; i += kLanes) {
        V head;
        V tail;
        std::memcpy(&head, src + i, sizeof(V));
        std::memcpy(&tail, srcEnd - kSpan + i, sizeof(V));
        std::memcpy(dst + i, &head, sizeof(V));
        std::memcpy(dstEnd - kSpan + i, &tail, sizeof(V));
    }
}

// Copies n pixels. Runs of a sprite vary in length from row to row, so they are copied
// inline by size class, with moves from both ends that overlap in the middle: a loop whose
// count changes every row costs a mispredicted exit each time, and a library call costs
// more than so short a copy. kMove is the widest move in bytes of the code that calls it: 16
// everywhere, 32 or 64 in code built for 256- or 512-bit vectors (see the keyed copy's walk),
// where a run of 16 to 63 pixels takes two or four moves instead of four or eight. Wider
// vector types must not reach code built without them: the compiler would pass them through
// memory.
template <int kMove = 16>
[[gnu::always_inline]] inline void CopyPixels(uint16_t* dst, const uint16_t* src, int n) {
    // The widest moves for 32 and for 16 pixels.
    using Wide = std::conditional_t<kMove >= 64, Pixels32,
                                    std::conditional_t<kMove >= 32, Pixels16, Pixels8>>;
    using Half = std::conditional_t<kMove >= 32, Pixels16, Pixels8>;
    const uint16_t* const srcEnd = src + n;
    uint16_t* const dstEnd = dst + n;
    // The most common runs first: 32 to 63 pixels, tested with one compare.
    if (static_cast<unsigned>(n - 32) < 32) {
        CopyEnds<Wide, 32>(dst, dstEnd, src, srcEnd);
    } else if (n >= 64) {
        if constexpr (kMove >= 32) {
            // With wide moves, longer runs are copied inline 64 pixels at a time, the last 64
            // overlapping the ones before, rather than by a library call: without a call, the
            // walk keeps its values in registers that a call would take. Up to 128 pixels, the
            // first and the last 64 need no loop.
            if (n <= 128) {
                CopyEnds<Wide, 32>(dst, dst + 64, src, src + 64);
            } else {
                // Past the first 64 pixels the stores start on a boundary of the move's width:
                // a wide store that straddles two cache lines costs two, and a long run would
                // pay that on every one of its moves.
                CopyEnds<Wide, 32>(dst, dst + 64, src, src + 64);
                const auto misaligned = reinterpret_cast<uintptr_t>(dst + 64) % kMove;
                const int skip = 64 - static_cast<int>(misaligned / sizeof(uint16_t));
                for (int i = skip; i + 64 < n; i += 64) {
                    CopyEnds<Wide, 32>(dst + i, dst + i + 64, src + i, src + i + 64);
                }
            }
            CopyEnds<Wide, 32>(dstEnd - 64, dstEnd, srcEnd - 64, srcEnd);
        } else {
            std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint16_t));
        }
    } else if (n >= 16) {
        CopyEnds<Half, 16>(dst, dstEnd, src, srcEnd);
    } else if (n >= 8) {
        CopyEnds<Pixels8, 8>(dst, dstEnd, src, srcEnd);
    } else if (n >= 4) {
        CopyEnds<uint64_t, 4>(dst, dstEnd, src, srcEnd);
    } else if (n >= 2) {
        CopyEnds<uint32_t, 2>(dst, dstEnd, src, srcEnd);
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
// The paths the blitters took on this processor, in words (benchmarks print it).
std::string ChosenPaths();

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

// Quarters n pixels ((p >> 2) & mask), eight at a time; each pixel once. Quartering twice is not
// quartering once, so the last eight of a row longer than eight are worked out from the row as
// it was, before the steps before them change any, and written last.
inline void QuarterPixels(uint16_t* dst, int n, uint16_t mask) {
    if (n < 8) {
        for (int i = 0; i < n; ++i) dst[i] = static_cast<uint16_t>((dst[i] >> 2) & mask);
        return;
    }
    const Pixels8 masks = Pixels8{} + mask;
    const Pixels8 last = (Load8(dst + n - 8) >> 2) & masks;
    for (int i = 0; i + 8 < n; i += 8) Store8(dst + i, (Load8(dst + i) >> 2) & masks);
    Store8(dst + n - 8, last);
}

// Quarters the n destination pixels whose source pixel differs from the key ((p >> 2) & mask,
// the mask keeping each component's own bits), eight at a time. Quartering twice is not
// quartering once, so as above the last eight of a row longer than eight are worked out from
// the row as it was and written last; shorter rows go one by one.
inline void QuarterUnderOpaque(uint16_t* dst, const uint16_t* src, int n, uint16_t key,
                               uint16_t mask) {
    if (n < 8) {
        for (int i = 0; i < n; ++i) {
            if (src[i] != key) dst[i] = static_cast<uint16_t>((dst[i] >> 2) & mask);
        }
        return;
    }
    const Pixels8 keys = Pixels8{} + key;
    const Pixels8 masks = Pixels8{} + mask;
    const auto quarter = [&](int at) {
        const Pixels8 d = Load8(dst + at);
        const Pixels8 opaque = reinterpret_cast<Pixels8>(Load8(src + at) != keys);
        return (((d >> 2) & masks) & opaque) | (d & ~opaque);
    };
    const Pixels8 last = quarter(n - 8);
    for (int i = 0; i + 8 < n; i += 8) Store8(dst + i, quarter(i));
    Store8(dst + n - 8, last);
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
    if (h <= 0) return;
    // The rows are stepped through as pointers, the walk's few live values kept in registers;
    // no pointer is formed past the last row.
    const ptrdiff_t srcStep = srcPitch;
    const ptrdiff_t dstStep = dstPitch;
    const uint16_t* srcRow = srcPixels + sy * srcStep + sx;
    uint16_t* dstRow = dstPixels + dy * dstStep + dx;
    if (table.rows == nullptr) {
        for (int left = h;; srcRow += srcStep, dstRow += dstStep) {
            whole(dstRow, srcRow, w);
            if (--left == 0) return;
        }
    }
    // The rows of an area keep their runs, and the runs their pixels, one after the other, so
    // both are read as streams from the box's first row on. Runs count their columns from the
    // area's left edge.
    const CSprite::RowRuns* rows = table.rows;
    const CSprite::RowRuns* const rowsEnd = rows + h;
    const CSprite::OpaqueRun* it = table.runs + table.firstRun;
    const uint16_t* src = table.packed + table.firstPacked;
    // The box's columns in the area's columns.
    const int boxFrom = sx - table.left;
    const int boxTo = boxFrom + w;
    auto walk = [&](auto cut, auto dense) __attribute__((always_inline)) {
        // Where the box holds all of the area's columns, the area's left edge lies in each of
        // its rows: the walk steps that point instead, and a run starts at it plus its start.
        constexpr bool kCut = decltype(cut)::value;
        const int toBox = kCut ? 0 : boxFrom;
        uint16_t* dst = dstRow - toBox;
        for (;;) {
            const CSprite::RowRuns info = *rows;
            const auto one = [&](const CSprite::OpaqueRun& r) __attribute__((always_inline)) {
                const uint16_t* const next = src + r.length;
                if constexpr (kCut) {
                    const int from = std::max<int>(r.start, boxFrom);
                    const int to = std::min<int>(r.start + r.length, boxTo);
                    if (to > from) run(dst + (from - boxFrom), src + (from - r.start), to - from);
                } else {
                    run(dst + r.start, src, r.length);
                }
                src = next;
            };
            if (decltype(dense)::value && info.dense != 0) {
                whole(dst + toBox, srcRow, w);
            } else if (info.count == 1) {
                // Most rows hold one run: it is copied without the loop over a row's runs.
                one(*it++);
            } else {
                for (const CSprite::OpaqueRun* const rowLast = it + info.count; it != rowLast;
                     ++it) {
                    one(*it);
                }
            }
            if (++rows == rowsEnd) return;
            srcRow += srcStep;
            dst += dstStep;
        }
    };
    // Runs are cut to the box only when it leaves out some of the area's columns, and rows are
    // tested for density only in an area that has dense rows.
    const bool allColumns = boxFrom <= 0 && sx + w >= table.right;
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
