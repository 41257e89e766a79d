// Surfaces: pitch, clipped opaque and colour-keyed copies at every edge, loss.
#include "platform/surface.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using platform::Rect;
using platform::Surface;

// The source pattern: pixel (x, y) holds 0x100 + y * 16 + x, so every pixel says where it came
// from; the destination starts filled with kBackground.
constexpr uint16_t kBackground = 0xBEEF;
uint16_t SourcePixel(int x, int y) {
    return static_cast<uint16_t>(0x100 + y * 16 + x);
}

void FillPattern(Surface& s) {
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) s.Pixels()[y * s.Pitch() + x] = SourcePixel(x, y);
    }
}

// What the destination pixel (x, y) must hold after copying srcRect of a pattern source of
// srcW x srcH to (dx, dy), computed pixel by pixel without any clipping arithmetic.
uint16_t Expected(int x, int y, int dx, int dy, const Rect& r, int srcW, int srcH) {
    const int sx = r.left + (x - dx), sy = r.top + (y - dy);
    const bool inRect = sx >= r.left && sx < r.right && sy >= r.top && sy < r.bottom;
    const bool inSrc = sx >= 0 && sx < srcW && sy >= 0 && sy < srcH;
    return inRect && inSrc ? SourcePixel(sx, sy) : kBackground;
}

// Rows a multiple of 512 pixels long get a cache line (32 pixels) more.
TEST(SurfaceTest, PitchIsWidthRoundedUpToFourAndPixelsStartBlack) {
    struct Case {
        int width;
        int pitch;
    };
    for (const Case c : {Case{1, 4}, Case{4, 4}, Case{31, 32}, Case{32, 32}, Case{33, 36},
                         Case{509, 544}, Case{1024, 1056}, Case{1056, 1056}}) {
        Surface s(c.width, 3);
        EXPECT_EQ(s.Width(), c.width);
        EXPECT_EQ(s.Pitch(), c.pitch) << "width " << c.width;
        for (int i = 0; i < s.Pitch() * s.Height(); ++i) ASSERT_EQ(s.Pixels()[i], 0);
    }
}

TEST(SurfaceTest, OpaqueCopyIsClippedAtEveryEdge) {
    struct Case {
        std::string name;
        int dx, dy;
        Rect src;
    };
    const Case cases[] = {
        {"inside", 3, 2, {1, 1, 5, 4}},
        {"left edge", -2, 3, {0, 0, 6, 5}},
        {"right edge", 9, 3, {0, 0, 6, 5}},
        {"top edge", 3, -3, {0, 0, 6, 5}},
        {"bottom edge", 3, 7, {0, 0, 6, 5}},
        {"left and right", -3, 1, {0, 0, 16, 4}},
        {"top and bottom", 1, -2, {0, 0, 4, 12}},
        {"all four edges", -1, -1, {0, 0, 16, 12}},
        {"source rect left of source", 2, 2, {-3, 0, 4, 4}},
        {"source rect above source", 2, 2, {0, -2, 4, 4}},
        {"source rect past right and bottom", 2, 2, {12, 8, 20, 14}},
        {"entirely off the left", -20, 0, {0, 0, 6, 5}},
        {"entirely off the bottom", 0, 10, {0, 0, 6, 5}},
        {"empty rectangle", 3, 3, {2, 2, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src(16, 10);
        FillPattern(src);
        Surface dst(12, 10);
        dst.Fill(kBackground);
        ASSERT_EQ(dst.Blt(c.dx, c.dy, src, c.src, false), platform::kOk);
        for (int y = 0; y < dst.Height(); ++y) {
            for (int x = 0; x < dst.Width(); ++x) {
                ASSERT_EQ(dst.Pixels()[y * dst.Pitch() + x],
                          Expected(x, y, c.dx, c.dy, c.src, src.Width(), src.Height()))
                    << "at " << x << "," << y;
            }
        }
    }
}

TEST(SurfaceTest, KeyedCopySkipsKeyPixelsOnlyWhenAsked) {
    struct Case {
        std::string name;
        bool hasKey;
        bool keyed;
        bool keyPixelCopied;
    };
    const Case cases[] = {
        {"keyed with a key", true, true, false},
        {"opaque with a key", true, false, true},
        {"keyed without a key", false, true, true},
    };
    constexpr uint16_t kKey = 0xF81F;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src(4, 1);
        const uint16_t row[4] = {1, kKey, 3, kKey};
        for (int x = 0; x < 4; ++x) src.Pixels()[x] = row[x];
        if (c.hasKey) src.SetColorKey(kKey);
        Surface dst(6, 1);
        dst.Fill(kBackground);
        // Starting left of the destination also checks that clipping keeps the key aligned.
        ASSERT_EQ(dst.Blt(-1, 0, src, Rect{0, 0, 4, 1}, c.keyed), platform::kOk);
        const uint16_t key = c.keyPixelCopied ? kKey : kBackground;
        const uint16_t want[6] = {key, 3, key, kBackground, kBackground, kBackground};
        for (int x = 0; x < 6; ++x) EXPECT_EQ(dst.Pixels()[x], want[x]) << "x " << x;
    }
}

TEST(SurfaceTest, LostSurfacesRefuseCopiesUntilRestored) {
    struct Case {
        std::string name;
        bool srcLost;
        bool dstLost;
        int result;
    };
    const Case cases[] = {
        {"neither", false, false, platform::kOk},
        {"source lost", true, false, platform::kErrSurfaceLost},
        {"destination lost", false, true, platform::kErrSurfaceLost},
        {"both lost", true, true, platform::kErrSurfaceLost},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface src(4, 4);
        src.Fill(7);
        Surface dst(4, 4);
        src.SetLost(c.srcLost);
        dst.SetLost(c.dstLost);
        EXPECT_EQ(dst.Blt(0, 0, src, Rect{0, 0, 4, 4}, false), c.result);
        EXPECT_EQ(dst.Pixels()[0], c.result == platform::kOk ? 7 : 0);
        uint16_t* const before = dst.Pixels();
        src.Restore();
        dst.Restore();
        EXPECT_FALSE(dst.IsLost());
        EXPECT_EQ(dst.Pixels(), before);  // the pointer is stable across loss and restore
        EXPECT_EQ(dst.Blt(0, 0, src, Rect{0, 0, 4, 4}, false), platform::kOk);
    }
}

TEST(SurfaceTest, InvertedRectangleIsInvalid) {
    Surface src(4, 4);
    Surface dst(4, 4);
    EXPECT_EQ(dst.Blt(0, 0, src, Rect{3, 0, 1, 4}, false), platform::kErrInvalid);
    EXPECT_EQ(dst.Blt(0, 0, src, Rect{0, 3, 4, 1}, false), platform::kErrInvalid);
}

TEST(SurfaceTest, OverlappingCopyWithinOneSurface) {
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed ? "keyed" : "opaque");
        Surface s(8, 1);
        for (int x = 0; x < 8; ++x) s.Pixels()[x] = static_cast<uint16_t>(x + 1);
        s.SetColorKey(0xFFFF);
        ASSERT_EQ(s.Blt(2, 0, s, Rect{0, 0, 6, 1}, keyed), platform::kOk);
        const uint16_t want[8] = {1, 2, 1, 2, 3, 4, 5, 6};
        for (int x = 0; x < 8; ++x) EXPECT_EQ(s.Pixels()[x], want[x]) << "x " << x;
    }
}

// Row keys: a new surface's rows have keys never given; a copy gives the rows it writes keys
// that follow its place and the source rows' keys (a full-width opaque copy starts them again),
// and no other rows new ones; writes that do not say what they drew give new keys; the count
// of written pixels follows the writes that say where they wrote, and not Pixels().
TEST(SurfaceTest, RowKeysFollowWhatTheRowsHold) {
    const auto keys = [](const Surface& s) {
        std::vector<uint64_t> out;
        for (int y = 0; y < s.Height(); ++y) out.push_back(s.RowKey(y));
        return out;
    };
    Surface a(20, 10);
    Surface b(20, 10);
    for (int y = 0; y < 10; ++y) EXPECT_NE(a.RowKey(y), b.RowKey(y)) << "row " << y;

    Surface src(4, 4);
    src.Fill(3);
    a.Fill(1);
    b.Fill(1);
    EXPECT_EQ(keys(a), keys(b));
    const uint64_t start = a.PixelsWritten();
    ASSERT_EQ(a.Blt(18, 8, src, {0, 0, 4, 4}, false), platform::kOk);  // 2 x 2 of it lands
    ASSERT_EQ(b.Blt(18, 8, src, {0, 0, 4, 4}, false), platform::kOk);
    EXPECT_EQ(keys(a), keys(b));
    EXPECT_EQ(a.PixelsWritten() - start, 4u);
    const std::vector<uint64_t> copied = keys(a);
    ASSERT_EQ(b.Blt(17, 8, src, {0, 0, 4, 4}, false), platform::kOk);  // another place
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(b.RowKey(y) != copied[static_cast<size_t>(y)], y >= 8) << "row " << y;
    }

    // A full-width opaque copy replaces what the rows held: the keys start again from it.
    Surface wide(20, 2);
    wide.Fill(5);
    ASSERT_EQ(a.Blt(0, 0, wide, {0, 0, 20, 2}, false), platform::kOk);
    ASSERT_EQ(b.Blt(0, 0, wide, {0, 0, 20, 2}, false), platform::kOk);
    EXPECT_EQ(a.RowKey(0), b.RowKey(0));
    EXPECT_EQ(a.RowKey(1), b.RowKey(1));

    // A source that changes without saying what it drew gives what is copied from it new keys.
    src.Pixels()[0] = 9;
    ASSERT_EQ(b.Blt(0, 4, src, {0, 0, 4, 1}, false), platform::kOk);
    ASSERT_EQ(a.Blt(0, 4, src, {0, 0, 4, 1}, false), platform::kOk);
    EXPECT_EQ(a.RowKey(4), b.RowKey(4));
    src.Pixels()[1] = 9;
    ASSERT_EQ(a.Blt(0, 5, src, {0, 0, 4, 1}, false), platform::kOk);
    EXPECT_NE(a.RowKey(5), b.RowKey(4));

    const std::vector<uint64_t> before = keys(a);
    const uint64_t counted = a.PixelsWritten();
    a.MarkRows(-3, 2, 5);
    a.RowsToWrite(4, 5, 1)[4 * a.Pitch()] = 7;
    const std::vector<uint64_t> after = keys(a);
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(after[static_cast<size_t>(y)] != before[static_cast<size_t>(y)], y < 2 || y == 4)
            << "row " << y;
    }
    EXPECT_EQ(a.PixelsWritten() - counted, 10u + 1u);
    // Pixels taken for writing without saying where: every row new, nothing counted.
    a.Pixels()[0] = 2;
    for (int y = 0; y < 10; ++y) EXPECT_NE(a.RowKey(y), after[static_cast<size_t>(y)]);
    EXPECT_EQ(a.PixelsWritten() - counted, 11u);
}

// The keys of a box's rows are worked out several rows at a time where the processor can: every
// height of box, at every start, keys exactly its rows, and the same draws over the same keys
// give the same keys, from a source's rows or from the rows' places, over the old keys or in
// their stead.
struct BoxKeying {
    bool fromSource;
    bool whole;
};

void KeyBox(Surface& s, const BoxKeying& k, const Surface& source, int top, int n) {
    const Surface* const from = k.fromSource ? &source : nullptr;
    if (k.whole) {
        s.SetRows(top, top + n, 4, 77, from, 5);
    } else {
        s.MixRows(top, top + n, 4, 77, from, 5);
    }
}

TEST(SurfaceTest, EveryRowOfABoxOfAnyHeightIsKeyed) {
    constexpr BoxKeying kKeyings[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    Surface src(4, 40);
    src.Fill(3);
    for (const BoxKeying& k : kKeyings) {
        for (int box = 0; box < 3 * 27; ++box) {
            const int top = box / 27;
            const int n = box % 27 + 1;
            const auto note = [&] {
                return "box " + std::to_string(top) + "+" + std::to_string(n) + ", source " +
                       std::to_string(k.fromSource) + ", whole " + std::to_string(k.whole);
            };
            Surface a(4, 40);
            Surface b(4, 40);
            a.Fill(1);
            b.Fill(1);
            KeyBox(a, k, src, top, n);
            for (int y = 0; y < 40; ++y) {
                EXPECT_EQ(a.RowKey(y) != b.RowKey(y), y >= top && y < top + n)
                    << "row " << y << " of " << note();
            }
            KeyBox(b, k, src, top, n);
            for (int y = 0; y < 40; ++y) {
                ASSERT_EQ(a.RowKey(y), b.RowKey(y)) << "row " << y << " of " << note();
            }
        }
    }
}

}  // namespace
