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

// The rows a reader's take finds changed.
std::vector<int> Taken(Surface& s, Surface::Reader reader) {
    s.TakeRows(reader);
    std::vector<int> rows;
    for (int y = 0; y < s.Height(); ++y) {
        if (s.RowChanged(y, reader)) rows.push_back(y);
    }
    return rows;
}

std::vector<int> Rows(int top, int bottom) {
    std::vector<int> out;
    for (int y = top; y < bottom; ++y) out.push_back(y);
    return out;
}

// Copies: a new surface's rows are changed for every reader; a copy changes the rows it writes
// (held to the surface) and no others, and counts their pixels; writes that do not say what they
// drew change their rows and count their pixels; Pixels() changes every row and counts nothing.
TEST(SurfaceTest, CopiesAndMarksChangeTheirRows) {
    Surface a(20, 10);
    EXPECT_EQ(Taken(a, Surface::kPresentReader), Rows(0, 10));
    EXPECT_EQ(Taken(a, Surface::kPresentReader), Rows(0, 0));
    EXPECT_EQ(Taken(a, Surface::kCopyReader), Rows(0, 10));

    Surface src(4, 4);
    src.Fill(3);
    struct Copy {
        const char* name;
        int x, y;
        Rect from;
        std::vector<int> rows;
        uint64_t pixels;
    };
    const Copy copies[] = {
        {"inside", 3, 2, {0, 0, 4, 3}, Rows(2, 5), 12},
        {"off the bottom right", 18, 8, {0, 0, 4, 4}, Rows(8, 10), 4},
        {"off the top", 0, -2, {0, 0, 4, 4}, Rows(0, 2), 8},
        {"source rows off its top", 0, 5, {0, -1, 4, 2}, Rows(6, 8), 8},
        {"nowhere", 30, 5, {0, 0, 4, 4}, Rows(0, 0), 0},
    };
    for (const Copy& c : copies) {
        for (const bool keyed : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (keyed ? ", keyed" : ""));
            const uint64_t counted = a.PixelsWritten();
            ASSERT_EQ(a.Blt(c.x, c.y, src, c.from, keyed), platform::kOk);
            EXPECT_EQ(a.PixelsWritten() - counted, c.pixels);
            EXPECT_EQ(Taken(a, Surface::kPresentReader), c.rows);
        }
    }
    const uint64_t counted = a.PixelsWritten();
    a.MarkRows(-3, 2, 5);
    a.MarkRow(9, 3);
    a.MarkRow(10, 3);
    a.RowsToWrite(4, 5, 1)[4 * a.Pitch()] = 7;
    EXPECT_EQ(a.PixelsWritten() - counted, 10u + 3u + 1u);
    EXPECT_EQ(Taken(a, Surface::kPresentReader), (std::vector<int>{0, 1, 4, 9}));
    a.Pixels()[0] = 2;
    EXPECT_EQ(a.PixelsWritten() - counted, 14u);
    EXPECT_EQ(Taken(a, Surface::kPresentReader), Rows(0, 10));
}

// A frame drawn again as it was drawn before leaves its rows unchanged, where a whole-row draw
// (a fill, an opaque copy of whole rows) began it; each thing that decides the pixels changes
// them: a draw's parameter, its place, what its source holds, the order of two draws over one
// row, a write that says nothing. A row no whole-row draw began is changed whenever it is drawn.
TEST(SurfaceTest, RowsDrawnAlikeStayUnchanged) {
    Surface src(6, 6);
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x)
            src.Pixels()[y * src.Pitch() + x] = static_cast<uint16_t>((x + y) % 3);
    }
    src.SetColorKey(0);
    struct Frame {
        uint16_t fill = 1;
        int x = 2, y = 3;
        uint64_t key = 5;
        bool secondFirst = false;
        bool scribble = false;
        bool mark = false;
        bool fromFill = true;
    };
    struct Case {
        const char* name;
        Frame next;
        std::vector<int> changed;
    };
    const Case cases[] = {
        {"the same frame", {}, {}},
        {"another fill colour", {.fill = 2}, Rows(0, 8)},
        {"the copy one column right", {.x = 3}, Rows(3, 7)},
        {"the copy one row down", {.y = 4}, Rows(3, 8)},
        {"another key of the mixed draw", {.key = 6}, Rows(5, 7)},
        {"the two draws the other way round", {.secondFirst = true}, Rows(3, 7)},
        {"the source written since", {.scribble = true}, Rows(3, 7)},
        {"a mark", {.mark = true}, Rows(4, 5)},
        {"no whole-row draw first", {.fromFill = false}, Rows(3, 7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface frame(10, 8);
        const auto draw = [&](const Frame& f) {
            if (f.scribble) src.RowsToWrite(0, 1, 1)[0] = 9;
            if (f.fromFill) frame.Fill(f.fill);
            const auto copy = [&] { frame.Blt(f.x, f.y, src, Rect{0, 0, 4, 4}, true); };
            const auto mixed = [&] { frame.MixRows(5, 7, 3, f.key); };
            if (f.secondFirst) {
                mixed();
                copy();
            } else {
                copy();
                mixed();
            }
            if (f.mark) frame.MarkRow(4, 1);
        };
        // A new surface's rows are changed; then a frame begun by a whole-row draw, taken once
        // to be known, and the same frame again.
        draw(Frame{});
        Taken(frame, Surface::kPresentReader);
        draw(Frame{});
        EXPECT_EQ(Taken(frame, Surface::kPresentReader), Rows(0, 8));
        draw(Frame{});
        EXPECT_EQ(Taken(frame, Surface::kPresentReader), Rows(0, 0));
        draw(c.next);
        EXPECT_EQ(Taken(frame, Surface::kPresentReader), c.changed);
        // Nothing drawn since: nothing changed.
        EXPECT_EQ(Taken(frame, Surface::kPresentReader), Rows(0, 0));
    }
}

// Two readers of one surface: the draws are counted again at every take, so a reader that took
// the rows before draws another reader's take came after finds every row it drew changed; a
// reader that took them after the other's take still tells the rows drawn alike.
TEST(SurfaceTest, ReadersTakingInTurnsKeepTheirOwnRecord) {
    Surface frame(10, 8);
    const auto draw = [&] {
        frame.Fill(4);
        frame.MixRows(2, 4, 3, 11);
    };
    for (const Surface::Reader reader : {Surface::kPresentReader, Surface::kCopyReader}) {
        Taken(frame, reader);
    }
    // Each frame: drawn, taken by the present, then by the copy, as the frame bench takes it.
    for (int i = 0; i < 3; ++i) {
        draw();
        const std::vector<int> want = i == 0 ? Rows(0, 8) : Rows(0, 0);
        EXPECT_EQ(Taken(frame, Surface::kPresentReader), want) << "frame " << i;
        EXPECT_EQ(Taken(frame, Surface::kCopyReader), want) << "frame " << i;
    }
    // Draws on both sides of the present's take: the copy cannot tell their order.
    draw();
    frame.MixRows(2, 4, 3, 12);
    EXPECT_EQ(Taken(frame, Surface::kPresentReader), Rows(2, 4));
    frame.MixRows(2, 4, 3, 11);
    EXPECT_EQ(Taken(frame, Surface::kCopyReader), Rows(0, 8));
    EXPECT_EQ(Taken(frame, Surface::kPresentReader), Rows(2, 4));
}

}  // namespace
