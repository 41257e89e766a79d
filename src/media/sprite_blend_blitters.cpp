// CSprite blitters that work pixel by pixel on the drawing surface: additive light, half
// transparency, silhouettes, colour shifts, subtraction and the slanted shadows. They draw
// nothing in a pixel format other than 565 and 555.
#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "media/blend_tables.h"
#include "media/color_tables.h"
#include "media/display.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "media/sprite_spans.h"

namespace {

// Height of the bottom panel under the play area.
constexpr int kBottomPanelHeight = 53;

// The additive tables by strength: red/blue and green.
struct TablePair {
    const CBlendTable* r;
    const CBlendTable* g;
    CSprite::BlendRule rule;  // kTables: no shorter rule
};
const TablePair kAdditiveTables[] = {
    {&blendAdd100R, &blendAdd100G, CSprite::BlendRule::kAdd100},
    {&blendAdd70R, &blendAdd70G, CSprite::BlendRule::kTables},
    {&blendAdd50R, &blendAdd50G, CSprite::BlendRule::kAdd50},
    {&blendAdd25R, &blendAdd25G, CSprite::BlendRule::kAdd25},
};
constexpr int kAdd100 = 0;
constexpr int kAdd70 = 1;
constexpr int kAdd50 = 2;
constexpr int kAdd25 = 3;

// A pixel's components and their composition in 565 (true) or 555 (false).
template <bool k565>
struct Layout {
    static constexpr int kRedShift = k565 ? 11 : 10;
    static constexpr int kGreenMask = k565 ? 63 : 31;
    static int R(uint16_t p) { return (p >> kRedShift) & 31; }
    static int G(uint16_t p) { return (p >> 5) & kGreenMask; }
    static int B(uint16_t p) { return p & 31; }
    static uint16_t Compose(int r, int g, int b) {
        return static_cast<uint16_t>(r << kRedShift | g << 5 | b);
    }
};

// One pixel through a pair of 64 x 64 tables: the destination component picks the row, the
// source component the column; the low 16 bits of an entry are the result.
template <bool k565>
inline uint16_t BlendPixel(const int32_t* tr, const int32_t* tg, uint16_t s, uint16_t d) {
    using L = Layout<k565>;
    return L::Compose(tr[L::R(d) * 64 + L::R(s)] & 0xFFFF, tg[L::G(d) * 64 + L::G(s)] & 0xFFFF,
                      tr[L::B(d) * 64 + L::B(s)] & 0xFFFF);
}

// Blends n pixels through a table pair, eight at a time: the table positions of eight pixels
// are worked out at once in vector registers, then the tables are read one entry at a time.
// With masked set, key pixels keep the destination.
template <bool k565, bool masked>
void BlendSpan(const int32_t* tr, const int32_t* tg, uint16_t* dst, const uint16_t* src, int n,
               uint16_t key) {
    using sprite_spans::Load8;
    using sprite_spans::Pixels8;
    using sprite_spans::Store8;
    constexpr int kRedShift = Layout<k565>::kRedShift;
    const Pixels8 keys = Pixels8{} + key;
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const Pixels8 s = Load8(src + i);
        const Pixels8 d = Load8(dst + i);
        // Entry [dest * 64 + src] of each component.
        Pixels8 red;
        Pixels8 green;
        if constexpr (k565) {
            red = ((d >> 5) & 0x7C0) | (s >> 11);
            green = ((d << 1) & 0xFC0) | ((s >> 5) & 63);
        } else {
            red = ((d >> 4) & 0x7C0) | ((s >> 10) & 31);
            green = ((d << 1) & 0x7C0) | ((s >> 5) & 31);
        }
        const Pixels8 blue = ((d & 31) << 6) | (s & 31);
        uint16_t at[3][8];
        std::memcpy(at[0], &red, sizeof(red));
        std::memcpy(at[1], &green, sizeof(green));
        std::memcpy(at[2], &blue, sizeof(blue));
        uint16_t out[3][8];
        for (int k = 0; k < 8; ++k) {
            out[0][k] = static_cast<uint16_t>(tr[at[0][k]]);
            out[1][k] = static_cast<uint16_t>(tg[at[1][k]]);
            out[2][k] = static_cast<uint16_t>(tr[at[2][k]]);
        }
        Pixels8 result = (Load8(out[0]) << kRedShift) | (Load8(out[1]) << 5) | Load8(out[2]);
        if constexpr (masked) {
            const Pixels8 opaque = reinterpret_cast<Pixels8>(s != keys);
            result = (result & opaque) | (d & ~opaque);
        }
        Store8(dst + i, result);
    }
    for (; i < n; ++i) {
        if (!masked || src[i] != key) dst[i] = BlendPixel<k565>(tr, tg, src[i], dst[i]);
    }
}

// One component by a table pair's rule: the additive ones add the source component shifted
// right (halved or quartered, truncating) and cap the sum at the channel's maximum; the
// average halves the sum (never above the maximum). Works on single values and on eight.
template <CSprite::BlendRule rule, typename V>
inline V RuleComponent(V d, V s, V cap) {
    using R = CSprite::BlendRule;
    if constexpr (rule == R::kAverage) {
        return (d + s) >> 1;
    } else {
        constexpr int shift = rule == R::kAdd100 ? 0 : rule == R::kAdd50 ? 1 : 2;
        const V sum = d + (s >> shift);
        if constexpr (std::is_integral_v<V>) {
            return sum > cap ? cap : sum;
        } else {
            const V over = reinterpret_cast<V>(sum > cap);
            return (sum & ~over) | (cap & over);
        }
    }
}

// The smaller and the larger of two values, on single ints and on eight signed lanes.
template <typename V>
inline V Smaller(V a, V b) {
    if constexpr (std::is_integral_v<V>) {
        return std::min(a, b);
    } else {
        const V less = a < b;
        return (a & less) | (b & ~less);
    }
}
template <typename V>
inline V Larger(V a, V b) {
    if constexpr (std::is_integral_v<V>) {
        return std::max(a, b);
    } else {
        const V more = a > b;
        return (a & more) | (b & ~more);
    }
}

// Works n pixels out component by component, eight (or, with kBytes 32, sixteen) at a time in
// signed 16-bit lanes: rule(channel, d, s, cap) gives a component (channel 0 red, 1 green,
// 2 blue) from the destination's and the source's, the cap being the channel's maximum; the last
// pixels that do not fill a vector go one by one through the same rule on ints. With masked
// set, key pixels keep the destination.
template <bool k565, bool masked, int kBytes, typename Rule>
[[gnu::always_inline]] inline void ComponentSpan(uint16_t* dst, const uint16_t* src, int n,
                                                 uint16_t key, const Rule& rule) {
    using Pixels = typename sprite_spans::Lanes<kBytes>::Pixels;
    using Signed = typename sprite_spans::Lanes<kBytes>::Signed;
    constexpr int kLanes = kBytes / 2;
    using L = Layout<k565>;
    constexpr int kRedShift = L::kRedShift;
    const Pixels keys = Pixels{} + key;
    const Signed five = Signed{} + 31;
    const Signed greens = Signed{} + L::kGreenMask;
    const auto part = [](Pixels p, int shift, uint16_t mask) {
        return reinterpret_cast<Signed>((p >> shift) & mask);
    };
    int i = 0;
    for (; i + kLanes <= n; i += kLanes) {
        Pixels s;
        Pixels d;
        std::memcpy(&s, src + i, sizeof(s));
        std::memcpy(&d, dst + i, sizeof(d));
        const Signed r = rule(0, part(d, kRedShift, 31), part(s, kRedShift, 31), five);
        const Signed g = rule(1, part(d, 5, L::kGreenMask), part(s, 5, L::kGreenMask), greens);
        const Signed b = rule(2, part(d, 0, 31), part(s, 0, 31), five);
        Pixels result = (reinterpret_cast<Pixels>(r) << kRedShift) |
                        (reinterpret_cast<Pixels>(g) << 5) | reinterpret_cast<Pixels>(b);
        if constexpr (masked) {
            const Pixels opaque = reinterpret_cast<Pixels>(s != keys);
            result = (result & opaque) | (d & ~opaque);
        }
        std::memcpy(dst + i, &result, sizeof(result));
    }
    for (; i < n; ++i) {
        if (masked && src[i] == key) continue;
        const uint16_t s = src[i];
        const uint16_t d = dst[i];
        dst[i] = L::Compose(rule(0, L::R(d), L::R(s), 31), rule(1, L::G(d), L::G(s), L::kGreenMask),
                            rule(2, L::B(d), L::B(s), 31));
    }
}

// The span writer DrawBySpans takes, for a keyed draw that works each component out by `rule`
// (which must outlive the draw).
template <typename Rule>
auto ComponentSpans(const Rule& rule) {
    return [&rule](auto k565, auto masked, uint16_t key, auto bytes) {
        return [&rule, key](uint16_t* dst, const uint16_t* src, int count) {
            ComponentSpan<decltype(k565)::value, decltype(masked)::value, decltype(bytes)::value>(
                dst, src, count, key, rule);
        };
    };
}

// BlendSpan worked out by the rule the tables were built by: the same components, without
// the table reads.
template <bool k565, bool masked, int kBytes, CSprite::BlendRule rule>
[[gnu::always_inline]] inline void RuleSpan(uint16_t* dst, const uint16_t* src, int n,
                                            uint16_t key) {
    ComponentSpan<k565, masked, kBytes>(dst, src, n, key, [](int, auto d, auto s, auto cap) {
        return RuleComponent<rule>(d, s, cap);
    });
}

// The span writer of the subtractive blend: each destination component minus the source
// component plus its offset (that sum held to 0..63), never below 0, as the subtract tables
// give it; green takes greenOffset.
auto SubtractSpans(int offset, int greenOffset) {
    // Beyond -64 or 64 an offset takes every sum to the same end of 0..63.
    const auto held = [](int v) { return static_cast<int16_t>(std::clamp(v, -64, 64)); };
    const std::array<int16_t, 3> offsets = {held(offset), held(greenOffset), held(offset)};
    return [offsets](auto k565, auto masked, uint16_t key, auto bytes) {
        return [ offsets, key ](uint16_t * dst, const uint16_t* src, int count)
            __attribute__((always_inline)) {
            ComponentSpan<decltype(k565)::value, decltype(masked)::value, decltype(bytes)::value>(
                dst, src, count, key, [&offsets](int channel, auto d, auto s, auto) {
                    const auto zero = decltype(d){};
                    const auto taken = Smaller(Larger(s + offsets[channel], zero), zero + 63);
                    return Larger(d - taken, zero);
                });
        };
    };
}

// A box's span walk, in the display's layout: whole rows (without runs), or the sprite's runs
// and dense rows.
struct SpanWalk {
    sprite_spans::SpanBox box;
    bool k565;
};

// Walks the box with the spans of makeSpan(k565, masked, key, bytes): vectors of kBytes bytes.
// Runs and the rows of an unkeyed draw go to the unmasked one, the dense rows of a keyed draw
// to the masked one.
template <int kBytes, typename MakeSpan>
[[gnu::always_inline]] inline void WalkSpans(const SpanWalk& b, const MakeSpan& makeSpan) {
    const auto walk = [&](auto k565) __attribute__((always_inline)) {
        const sprite_spans::SpanBox& x = b.box;
        const std::integral_constant<int, kBytes> bytes;
        const auto all = makeSpan(k565, std::false_type{}, x.key, bytes);
        if (x.runs == nullptr) {
            sprite_spans::ForEachSpan(x.pixels, x.pitch, x.target, x.targetPitch, x.sx, x.sy, x.dx,
                                      x.dy, x.w, x.h, {}, all, all);
            return;
        }
        sprite_spans::ForEachSpan(x.pixels, x.pitch, x.target, x.targetPitch, x.sx, x.sy, x.dx,
                                  x.dy, x.w, x.h, *x.runs, all,
                                  makeSpan(k565, std::true_type{}, x.key, bytes));
    };
    if (b.k565) {
        walk(std::true_type{});
    } else {
        walk(std::false_type{});
    }
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define KV_WIDE_SPAN_WALKS 1
// The walk built for 256-bit vectors: the spans that work components out take sixteen pixels
// at a time. Everything it calls is inlined into it (flatten), so that no wide vector crosses a
// function's boundary.
template <typename MakeSpan>
__attribute__((target("avx2"), flatten)) void WalkSpansWide(const SpanWalk& b,
                                                            const MakeSpan& makeSpan) {
    WalkSpans<32>(b, makeSpan);
}
#endif

bool bottomPanelShown = true;

// The play area: the screen above the bottom panel, the whole screen while the panel is not
// shown.
platform::Rect PlayArea() {
    int w = 0;
    int h = 0;
    if (!GetScreenModeSize(GetScreenMode(), &w, &h)) return {0, 0, 0, 0};
    return {0, 0, w, bottomPanelShown ? h - kBottomPanelHeight : h};
}

platform::Rect Intersect(const platform::Rect& a, const platform::Rect& b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

}  // namespace

void SetBottomPanelShown(bool shown) {
    bottomPanelShown = shown;
}

template <typename MakeSpan>
void CSprite::ForEachSpan(const Target& target, const Box& box, bool keyed, uint64_t drawKey,
                          MakeSpan makeSpan) const {
    const sprite_spans::RunTable runs = keyed ? RunsFor(box) : sprite_spans::RunTable{};
    // The rows drawn take in what the spans do, with which tables, where, and the picture's rows.
    target.surface->MixRows(
        box.dy, box.dy + box.h, box.w,
        platform::DrawKey(
            drawKey,
            uint64_t{colorTablesBuilt} << 33 | uint64_t{blendTablesFormat} << 25 |
                uint64_t{display->pixelFormat} << 17 | uint64_t{colorKey} << 1 | (keyed ? 1u : 0u),
            uint64_t{static_cast<uint32_t>(box.sx)} << 32 | static_cast<uint32_t>(box.dx),
            static_cast<uint32_t>(box.w)),
        surface.get(), box.sy);
    const SpanWalk walk{{pixels, pitch, target.pixels, target.pitch, box.sx, box.sy, box.dx, box.dy,
                         box.w, box.h, keyed ? &runs : nullptr, colorKey},
                        display->pixelFormat == PIXEL_FORMAT_565};
#ifdef KV_WIDE_SPAN_WALKS
    if (sprite_spans::SpanMoves() >= 32) {
        WalkSpansWide(walk, makeSpan);
        return;
    }
#endif
    WalkSpans<16>(walk, makeSpan);
}

template <typename MakeSpan>
void CSprite::DrawBySpans(int x, int y, int frame, int maxWidth, Check check, bool keyed,
                          uint32_t time, uint64_t drawKey, MakeSpan makeSpan) {
    drawnRect.top = -1;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginDraw(x, y, frame, maxWidth, kNoLimit, check, time,
                   ClipFor(target.width, target.height), box)) {
        return;
    }
    if (!PerPixelFormat()) return;
    ForEachSpan(target, box, keyed, drawKey, makeSpan);
}

template <typename MakeOp>
void CSprite::DrawPerPixel(int x, int y, int frame, int maxWidth, Check check, bool keyed,
                           uint32_t time, uint64_t drawKey, MakeOp makeOp) {
    DrawBySpans(
        x, y, frame, maxWidth, check, keyed, time, drawKey,
        [&makeOp](auto k565, auto masked, uint16_t key, auto /*bytes*/) {
            return [op = makeOp(k565), key](uint16_t* dst, const uint16_t* src, int count) {
                static_cast<void>(key);  // read by the masked rows only
                if constexpr (decltype(masked)::value) {
                // Rows of many short runs: every pixel worked out, the key pixels' results
                // masked off without a branch (a branch on a noisy mask is mispredicted half
                // the time).
#pragma GCC unroll 4
                    for (int i = 0; i < count; ++i) {
                        const uint16_t blended = op(src[i], dst[i]);
                        const auto opaque = static_cast<uint16_t>(-static_cast<int>(src[i] != key));
                        dst[i] = static_cast<uint16_t>((blended & opaque) | (dst[i] & ~opaque));
                    }
                } else {
#pragma GCC unroll 4
                    for (int i = 0; i < count; ++i) dst[i] = op(src[i], dst[i]);
                }
            };
        });
}

void CSprite::BlendBox(const Target& target, const Box& box, const int32_t* tr, const int32_t* tg,
                       bool keyed, BlendRule rule) const {
    // The rule holds only while the global tables were built for this format.
    const BlendRule used = blendTablesFormat == display->pixelFormat ? rule : BlendRule::kTables;
    const uint64_t drawKey = platform::DrawKey(0xB1E0D, reinterpret_cast<uintptr_t>(tr),
                                               reinterpret_cast<uintptr_t>(tg), used);
    const auto byRule = [&](auto ruleTag) {
        ForEachSpan(
            target, box, keyed, drawKey, [](auto k565, auto masked, uint16_t key, auto bytes) {
                return [key](uint16_t* dst, const uint16_t* src, int count) {
                    RuleSpan<decltype(k565)::value, decltype(masked)::value, decltype(bytes)::value,
                             decltype(ruleTag)::value>(dst, src, count, key);
                };
            });
    };
    switch (used) {
        case BlendRule::kAdd100:
            byRule(std::integral_constant<BlendRule, BlendRule::kAdd100>{});
            return;
        case BlendRule::kAdd50:
            byRule(std::integral_constant<BlendRule, BlendRule::kAdd50>{});
            return;
        case BlendRule::kAdd25:
            byRule(std::integral_constant<BlendRule, BlendRule::kAdd25>{});
            return;
        case BlendRule::kAverage:
            byRule(std::integral_constant<BlendRule, BlendRule::kAverage>{});
            return;
        case BlendRule::kTables:
            break;
    }
    ForEachSpan(target, box, keyed, drawKey, [tr, tg](auto k565, auto masked, uint16_t key, auto) {
        return [tr, tg, key](uint16_t* dst, const uint16_t* src, int count) {
            BlendSpan<decltype(k565)::value, decltype(masked)::value>(tr, tg, dst, src, count, key);
        };
    });
}

void CSprite::DrawBlend(int x, int y, int frame, uint32_t time, const int32_t* tr,
                        const int32_t* tg, bool keyed, Check check, BlendRule rule) {
    drawnRect.top = -1;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginDraw(x, y, frame, kNoLimit, kNoLimit, check, time,
                   ClipFor(target.width, target.height), box)) {
        return;
    }
    if (PerPixelFormat()) BlendBox(target, box, tr, tg, keyed, rule);
}

void CSprite::DrawAdditiveAt(int strength, bool keyed, int x, int y, int frame, uint32_t time) {
    const TablePair& tables = kAdditiveTables[strength];
    DrawBlend(x, y, frame, time, tables.r->data(), tables.g->data(), keyed, Check::kFull,
              tables.rule);
}

void CSprite::DrawAdditive(int x, int y, int frame, uint32_t time, int /*ignored*/) {
    const SpriteBlitterNote note("DrawAdditive");
    DrawAdditiveAt(kAdd100, true, x, y, frame, time);
}
void CSprite::DrawAdditiveNoKey(int x, int y, int frame, uint32_t time, int /*ignored*/) {
    const SpriteBlitterNote note("DrawAdditiveNoKey");
    DrawAdditiveAt(kAdd100, false, x, y, frame, time);
}
void CSprite::DrawAdditive70(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAdditive70");
    DrawAdditiveAt(kAdd70, true, x, y, frame, time);
}
void CSprite::DrawAdditive70NoKey(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAdditive70NoKey");
    DrawAdditiveAt(kAdd70, false, x, y, frame, time);
}
void CSprite::DrawAdditive50(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAdditive50");
    DrawAdditiveAt(kAdd50, true, x, y, frame, time);
}
void CSprite::DrawAdditive50NoKey(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAdditive50NoKey");
    DrawAdditiveAt(kAdd50, false, x, y, frame, time);
}
void CSprite::DrawAdditive25(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAdditive25");
    DrawAdditiveAt(kAdd25, true, x, y, frame, time);
}
void CSprite::DrawAdditive25NoKey(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAdditive25NoKey");
    DrawAdditiveAt(kAdd25, false, x, y, frame, time);
}

void CSprite::DrawAverage(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawAverage");
    DrawBlend(x, y, frame, time, blendAverageR.data(), blendAverageG.data(), true,
              Check::kBuildOnly, BlendRule::kAverage);
}

void CSprite::DrawSilhouette(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawSilhouette");
    DrawPerPixel(
        x, y, frame, kNoLimit, Check::kFull, true, time, platform::DrawKey(0x5111), [](auto k565) {
            return [](uint16_t, uint16_t d) {
                return QuarterPixel(decltype(k565)::value ? PIXEL_FORMAT_565 : PIXEL_FORMAT_555, d);
            };
        });
}

void CSprite::DrawColorShifted(int x, int y, int frame, int dR, int dG, int dB, uint32_t time) {
    const SpriteBlitterNote note("DrawColorShifted", dR, dG, dB);
    // Deltas beyond -255..254 give the same components as the nearest of them, and keep the
    // lookups inside the tables.
    const int cr = std::clamp(dR, -255, 254) + 255;
    const int cg = std::clamp(dG, -255, 254) + 255;
    const int cb = std::clamp(dB, -255, 254) + 255;
    const uint64_t drawKey = platform::DrawKey(0xC5F7, cr, cg, cb);
    if (colorTablesBuilt) {
        // The shift tables' rule: the component plus its delta, capped at the channel's
        // maximum, and 1 where that would be 0 or less.
        const int16_t delta[3] = {static_cast<int16_t>(cr - 255), static_cast<int16_t>(cg - 255),
                                  static_cast<int16_t>(cb - 255)};
        const auto rule = [&delta](int channel, auto, auto s, auto cap) {
            const auto sum = s + delta[channel];
            return Larger(Smaller(sum, cap), decltype(sum){} + 1);
        };
        DrawBySpans(x, y, frame, kNoLimit, Check::kFull, true, time, drawKey, ComponentSpans(rule));
        return;
    }
    DrawPerPixel(x, y, frame, kNoLimit, Check::kFull, true, time, drawKey, [cr, cg, cb](auto k565) {
        return [cr, cg, cb](uint16_t s, uint16_t) {
            constexpr bool is565 = decltype(k565)::value;
            using L = Layout<is565>;
            const int g = is565 ? colorShiftG[L::G(s)][cg] : colorShiftR[L::G(s)][cg];
            return L::Compose(colorShiftR[L::R(s)][cr], g, colorShiftR[L::B(s)][cb]);
        };
    });
}

void CSprite::DrawAdditiveColorShifted(int x, int y, int frame, int dR, int dG, int dB,
                                       uint32_t time) {
    const SpriteBlitterNote note("DrawAdditiveColorShifted", dR, dG, dB);
    // The deltas as given: past the tables' ends the two ways of drawing hold them differently.
    const uint64_t drawKey = platform::DrawKey(0xADC5F7, dR, dG, dB);
    if (colorTablesBuilt && display != nullptr && blendTablesFormat == display->pixelFormat) {
        // The tables' rules: the full additive blend, then each component raised by its delta,
        // capped at the channel's maximum but never below the destination. Deltas beyond
        // -255..254 give what those ends give.
        const auto held = [](int delta) {
            return static_cast<int16_t>(std::clamp(delta, -255, 254));
        };
        const int16_t delta[3] = {held(dR), held(dG), held(dB)};
        const auto rule = [&delta](int channel, auto d, auto s, auto cap) {
            const auto added = Smaller(d + s, cap);
            return Larger(Smaller(added + delta[channel], cap), d);
        };
        DrawBySpans(x, y, frame, kNoLimit, Check::kFull, true, time, drawKey, ComponentSpans(rule));
        return;
    }
    const int32_t* const tr = blendAdd100R.data();
    const int32_t* const tg = blendAdd100G.data();
    // Row of a floor table for a raised value; rows past either end give what the end rows
    // give, so the row is kept inside the table whatever the caller passes.
    auto row = [](int raised, int delta) { return std::clamp(raised + delta + 255, 0, 509); };
    DrawPerPixel(x, y, frame, kNoLimit, Check::kFull, true, time, drawKey,
                 [tr, tg, dR, dG, dB, row](auto k565) {
                     return [tr, tg, dR, dG, dB, row](uint16_t s, uint16_t d) {
                         constexpr bool is565 = decltype(k565)::value;
                         using L = Layout<is565>;
                         const int a = tr[L::R(d) * 64 + L::R(s)] & 0xFFFF;
                         const int g = tg[L::G(d) * 64 + L::G(s)] & 0xFFFF;
                         const int b = tr[L::B(d) * 64 + L::B(s)] & 0xFFFF;
                         const int green = is565 ? colorFloorG[row(g, dG)][L::G(d)]
                                                 : colorFloorR[row(g, dG)][L::G(d)];
                         return L::Compose(colorFloorR[row(a, dR)][L::R(d)], green,
                                           colorFloorR[row(b, dB)][L::B(d)]);
                     };
                 });
}

void CSprite::DrawSubtractive(int x, int y, int frame, uint32_t time, int offset) {
    const SpriteBlitterNote note("DrawSubtractive");
    drawnRect.top = -1;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginDraw(x, y, frame, kNoLimit, kNoLimit, Check::kFull, time,
                   ClipFor(target.width, target.height), box)) {
        return;
    }
    if (!PerPixelFormat()) return;
    // The display's subtract tables hold dest - src, never below 0, for its format: the spans
    // work that out directly. Green has twice the offset in 565, where it has twice the steps.
    const bool is565 = display->pixelFormat == PIXEL_FORMAT_565;
    ForEachSpan(target, box, true, platform::DrawKey(0x5B7, offset),
                SubtractSpans(offset, is565 ? 2 * offset : offset));
}

void CSprite::DrawWindowAverage(int x, int y, int srcX, int srcY, int /*ignored*/, uint32_t time) {
    const SpriteBlitterNote note("DrawWindowAverage");
    drawnRect.top = -1;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginWindow(x, y, srcX, srcY, Check::kBuildOnly, time,
                     ClipFor(target.width, target.height), box)) {
        return;
    }
    if (!PerPixelFormat()) return;
    BlendBox(target, box, blendAverageR.data(), blendAverageG.data(), true, BlendRule::kAverage);
}

void CSprite::DrawAveragePartialHeight(int x, int y, int frame, int maxHeight, uint32_t time) {
    const SpriteBlitterNote note("DrawAveragePartialHeight");
    drawnRect.top = -1;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginDraw(x, y, frame, kNoLimit, maxHeight, Check::kBuildOnly, time,
                   ClipFor(target.width, target.height), box, false)) {
        return;
    }
    if (PerPixelFormat()) {
        // Only the pixels inside the play area are drawn.
        const platform::Rect area =
            Intersect(PlayArea(), {box.dx, box.dy, box.dx + box.w, box.dy + box.h});
        if (area.right > area.left && area.bottom > area.top) {
            const Box inside{
                box.sx + (area.left - box.dx), box.sy + (area.top - box.dy), area.left, area.top,
                area.right - area.left,        area.bottom - area.top,       box.area};
            BlendBox(target, inside, blendAverageR.data(), blendAverageG.data(), true,
                     BlendRule::kAverage);
        }
    }
    drawnRect = {box.dx, box.dy, box.dx + box.w, box.dy + box.h};
}

void CSprite::DrawShadow(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawShadow");
    NoteDraw(x, y, frame);
    drawnRect.top = -1;
    if (frames == nullptr || frame < 0 || frame >= frameCount) return;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    const CSpriteFrame& f = frames[frame];
    const int dx = static_cast<int16_t>(static_cast<int16_t>(x) + f.pivotX);
    const int dy = static_cast<int16_t>(static_cast<int16_t>(y) + f.pivotY);
    const int w = f.width;
    const int h = f.height;
    lastUseTime = time;
    if (!SurfaceCheck(Check::kBuildOnly, time) || !PerPixelFormat()) return;

    const platform::Rect area = Intersect(PlayArea(), {0, 0, target.width, target.height});
    const uint16_t mask = QuarterPixel(display->pixelFormat, 0xFFFF);
    // Pixels of the frame outside the picture are transparent.
    const int columns = std::min(w, width - f.x);
    const int rows = std::min(h, height - f.y);
    // The frame's opaque runs, where it has them: a shadow needs to know only where the opaque
    // pixels of a row lie, not their colours. The frame's rows in the area's list, and its left
    // column in the area's columns, from which the runs count theirs.
    const RunArea* const runArea = FrameArea(frame);
    const RowRuns* const frameRows =
        runArea != nullptr ? opaque_.rows.data() + runArea->firstRow + (f.y - runArea->top)
                           : nullptr;
    const int frameLeft = runArea != nullptr ? f.x - runArea->left : 0;
    const OpaqueRun* const runs = opaque_.runs.data();
    // Every third row of the frame, squeezed into its lower third and slanted left; each lands
    // on a row of its own, the next row down for the next one (h is positive here, so row r
    // lands on dy + (2 * h + r) / 3).
    int destY = dy + 2 * h / 3;
    // The shadow's rows follow from the frame's place and rectangle, the area it is held to and
    // the picture: one draw over all the rows it may land on, whatever each row takes of it.
    if (rows > 0) {
        target.surface->MixRows(
            destY, destY + (rows + 2) / 3, std::min(columns, area.right - area.left),
            platform::DrawKey(
                uint64_t{0x5AD0} << 32 | uint64_t{colorKey} << 8 | display->pixelFormat,
                uint64_t{static_cast<uint32_t>(dx)} << 32 | static_cast<uint32_t>(dy),
                uint64_t{static_cast<uint32_t>(f.x)} << 32 | static_cast<uint32_t>(f.y),
                uint64_t{static_cast<uint32_t>(w)} << 32 | static_cast<uint32_t>(h),
                uint64_t{static_cast<uint32_t>(area.left)} << 32 |
                    static_cast<uint32_t>(area.right),
                uint64_t{static_cast<uint32_t>(area.top)} << 32 |
                    static_cast<uint32_t>(area.bottom)),
            surface.get(), f.y);
    }
    for (int r = 0; r < rows; r += 3, ++destY) {
        if (destY < area.top || destY >= area.bottom) continue;
        const int shift = dx + (r - h) / 3;
        // The columns whose destination lies in the area.
        const int first = std::max(0, area.left - shift);
        const int last = std::min(columns, area.right - shift);
        if (last <= first) continue;
        uint16_t* const line = target.pixels + static_cast<ptrdiff_t>(destY) * target.pitch;
        if (frameRows != nullptr && frameRows[r].dense == 0) {
            // The runs' columns, held to the frame's columns that land in the area.
            const RowRuns& info = frameRows[r];
            const int from = frameLeft + first;
            const int to = frameLeft + last;
            const OpaqueRun* const end = runs + info.first + info.count;
            for (const OpaqueRun* run = runs + info.first; run != end; ++run) {
                const int lo = std::max<int>(run->start, from);
                const int hi = std::min<int>(run->start + run->length, to);
                if (hi > lo) {
                    sprite_spans::QuarterPixels(line + (shift + lo - frameLeft), hi - lo, mask);
                }
            }
            continue;
        }
        const uint16_t* const src = pixels + static_cast<ptrdiff_t>(f.y + r) * pitch + f.x;
        sprite_spans::QuarterUnderOpaque(line + (shift + first), src + first, last - first,
                                         colorKey, mask);
    }
}

void CSprite::DrawShadowClipped(int x, int y, int frame, uint32_t time) {
    const SpriteBlitterNote note("DrawShadowClipped");
    drawnRect.top = -1;
    Target target{};
    if (!DrawingTarget(target)) return;
    const BusyScope scope(busy);
    Box box{};
    if (!BeginDraw(x, y, frame, kNoLimit, kNoLimit, Check::kBuildOnly, time,
                   ClipFor(target.width, target.height), box, false)) {
        return;
    }
    if (!PerPixelFormat()) return;
    const uint16_t mask = QuarterPixel(display->pixelFormat, 0xFFFF);
    // From the bottom row of the box up: every third source row onto one row, each one pixel
    // further left; columns that would land at or left of the screen's first are skipped. The
    // rows follow from the box and the picture: one draw over them all.
    const int shadowRows = (box.h + 2) / 3;
    target.surface->MixRows(
        box.dy + box.h - shadowRows, box.dy + box.h, box.w,
        platform::DrawKey(
            uint64_t{0x5AD1} << 32 | uint64_t{colorKey} << 8 | display->pixelFormat,
            uint64_t{static_cast<uint32_t>(box.sx)} << 32 | static_cast<uint32_t>(box.sy),
            uint64_t{static_cast<uint32_t>(box.dx)} << 32 | static_cast<uint32_t>(box.dy),
            uint64_t{static_cast<uint32_t>(box.w)} << 32 | static_cast<uint32_t>(box.h)),
        surface.get(), box.sy);
    for (int k = 0; 3 * k < box.h; ++k) {
        const uint16_t* const src =
            pixels + static_cast<ptrdiff_t>(box.sy + box.h - 1 - 3 * k) * pitch + box.sx;
        uint16_t* const dst =
            target.pixels + static_cast<ptrdiff_t>(box.dy + box.h - 1 - k) * target.pitch;
        const int first = std::max(0, 1 - (box.dx - k));
        if (first >= box.w) continue;
        sprite_spans::QuarterUnderOpaque(dst + box.dx - k + first, src + first, box.w - first,
                                         colorKey, mask);
    }
}
