// The sprite blitters, pixel for pixel: every member in 565 and 555 over a patterned screen,
// unclipped and clipped at each edge and at opposite edges at once, checked against the
// blend rules worked out per component; and the members' own geometry and edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/display.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/sprite.h"
#include "media/sprite_spans.h"
#include "support/archive_fixture.h"

namespace {

using platform::PixelLayout;
using platform::Rect;
using test_support::EncodeRgbBmp;
using test_support::FrameSpec;
using test_support::Rgb;
using test_support::SpriteTestBed;

// Magenta marks the holes in the pictures built below. A picture that is to be drawn solid
// somewhere must not hold it there by chance, which is why the sheet and run tests recolour such
// pixels.
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};

// ---- The rules per component, as the blend tables are meant to give them ----

int GreenMax(uint8_t format) {
    // Only 565 gives green a sixth bit. Every other format gets 31, which matters for 555 alone:
    // the copies never split a pixel, and the blends are not expected to draw in the remaining
    // layout.
    return format == PIXEL_FORMAT_565 ? 63 : 31;
}

// Splits both pixels, runs fn once for each component and puts the results back together. fn
// receives the source value, the destination value, the component's maximum and its index (0 red,
// 1 green, 2 blue). Nothing is limited here, so fn itself must return a value from 0 to the
// maximum.
template <typename Fn>
uint16_t PerComponent(uint8_t format, uint16_t s, uint16_t d, Fn fn) {
    const PixelComponents a = SplitPixel(format, s);
    const PixelComponents b = SplitPixel(format, d);
    return ComposePixel(format, fn(a.r, b.r, 31, 0), fn(a.g, b.g, GreenMax(format), 1),
                        fn(a.b, b.b, 31, 2));
}

uint16_t Additive(uint8_t format, uint16_t s, uint16_t d, double alpha) {
    return PerComponent(format, s, d, [alpha](int sc, int dc, int max, int) {
        // The scaled source is cut to an integer before it is added, not after. At half strength a
        // source of 5 over 10 gives 10 + 2 = 12, and a sum past the maximum stays at the maximum.
        return std::min(dc + static_cast<int>(sc * alpha), max);
    });
}

uint16_t Average(uint8_t format, uint16_t s, uint16_t d) {
    return PerComponent(format, s, d, [](int sc, int dc, int, int) { return (sc + dc) / 2; });
}

// The destination plays no part, so 0 is passed for it. The lower limit is 1 and not 0: a
// component of 4 shifted by -5 becomes 1, and a black source shifted by nothing still comes out as
// 1, 1, 1.
uint16_t ColorShifted(uint8_t format, uint16_t s, const int (&delta)[3]) {
    return PerComponent(format, s, 0, [&delta](int sc, int, int max, int i) {
        return std::clamp(sc + delta[i], 1, max);
    });
}

uint16_t AdditiveColorShifted(uint8_t format, uint16_t s, uint16_t d, const int (&delta)[3]) {
    return PerComponent(format, s, d, [&delta](int sc, int dc, int max, int i) {
        // The sum is capped before the delta is applied, so a negative delta takes away from the
        // capped value: 20 + 20 is held at 31, and a delta of -2 then gives 29, not 31.
        const int raised = std::min(dc + sc, max) + delta[i];
        // The destination is the lower bound, so this blend can only brighten. A delta of -40
        // pushes any five-bit sum below 0 and leaves the destination's component as it was.
        return std::max(dc, std::min(raised, max));
    });
}

uint16_t Subtractive(uint8_t format, uint16_t s, uint16_t d, int offset) {
    return PerComponent(format, s, d, [format, offset](int sc, int dc, int, int i) {
        // In 565 green has twice the range of red and blue, so its offset is doubled to darken all
        // three alike: an offset of 2 takes 2 from red and blue and 4 from green. The rule has no
        // upper cap, so it holds only while the source plus the offset is not negative; the table
        // below uses it with 2.
        const int taken = sc + (i == 1 && format == PIXEL_FORMAT_565 ? 2 * offset : offset);
        return std::max(0, dc - taken);
    });
}

uint16_t Quarter(uint8_t format, uint16_t d) {
    return PerComponent(format, 0, d, [](int, int dc, int, int) { return dc / 4; });
}

// ---- The members under test ----

struct Blitter {
    // One row of the table that drives the tests: how to call a member and what it must leave
    // behind. The name goes into the failure trace, so it is the only hint as to which member went
    // wrong.
    const char* name;
    // The arguments are the sprite, x, y, the frame and the time of use. Members with further
    // parameters have them fixed inside the lambda, so that all can be run by the same loops.
    std::function<void(CSprite&, int, int, int, uint32_t)> draw;
    bool keyed;     // key pixels are skipped
    bool perPixel;  // drawn only in 565 and 555
    // The resulting pixel for a source s over a destination d.
    std::function<uint16_t(uint8_t, uint16_t, uint16_t)> result;
};

// The deltas are chosen to reach the limits. In kShift the 40 exceeds a five-bit component, so
// blue always ends at 31, while the -5 takes small greens down to the floor of 1.
const int kShift[3] = {3, -5, 40};
// Here the -40 exceeds any blue sum, so blue must keep the destination's value, while red is
// lowered and green raised by small amounts.
const int kRaise[3] = {-2, 5, -40};

// Builds the table for one display. The DrawTo and DrawOpaqueTo entries hold a raw pointer to that
// display's surface, so the table must not outlive the display or be used with another one.
std::vector<Blitter> Blitters(DXC_ddraw& display) {
    auto copy = [](uint8_t, uint16_t s, uint16_t) { return s; };
    auto add = [](double alpha) {
        return [alpha](uint8_t f, uint16_t s, uint16_t d) { return Additive(f, s, d, alpha); };
    };
    // Slightly less than 0.7, and the difference shows once the product is cut to an integer: a
    // component of 10 gives 6.9999998 and so 6, where 0.7 itself would give 7.
    const double k70 = 0.699999988079071;
    platform::Surface* const screen = display.drawSurface.get();
    return {
        {"Draw", [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.Draw(x, y, f, t); }, true,
         false, copy},
        {"DrawTo",
         [screen](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawTo(screen, x, y, f, t); },
         true, false, copy},
        {"DrawOpaque",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawOpaque(x, y, f, t); }, false,
         false, copy},
        {"DrawOpaqueTo",
         [screen](CSprite& sp, int x, int y, int f, uint32_t t) {
             sp.DrawOpaqueTo(screen, x, y, f, t);
         },
         false, false, copy},
        {"DrawPartialWidth, no limit",
         [](CSprite& sp, int x, int y, int f, uint32_t t) {
             // A limit of 1000 is wider than any frame used with this table, so the member must
             // act as a plain keyed copy. Limits that do cut are tested in GeometryTest.
             sp.DrawPartialWidth(x, y, f, 1000, t);
         },
         true, false, copy},
        {"DrawAdditive",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive(x, y, f, t, 30); },
         true, true, add(1.0)},
        {"DrawAdditiveNoKey",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditiveNoKey(x, y, f, t, 30); },
         false, true, add(1.0)},
        {"DrawAdditive70",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive70(x, y, f, t); }, true,
         true, add(k70)},
        {"DrawAdditive70NoKey",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive70NoKey(x, y, f, t); },
         false, true, add(k70)},
        {"DrawAdditive50",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive50(x, y, f, t); }, true,
         true, add(0.5)},
        {"DrawAdditive50NoKey",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive50NoKey(x, y, f, t); },
         false, true, add(0.5)},
        {"DrawAdditive25",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive25(x, y, f, t); }, true,
         true, add(0.25)},
        {"DrawAdditive25NoKey",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAdditive25NoKey(x, y, f, t); },
         false, true, add(0.25)},
        {"DrawAverage",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawAverage(x, y, f, t); }, true,
         true, Average},
        {"DrawAveragePartialHeight, no limit",
         [](CSprite& sp, int x, int y, int f, uint32_t t) {
             // As with the width limit above, 1000 rows exceed every frame here, so the whole
             // frame is averaged.
             sp.DrawAveragePartialHeight(x, y, f, 1000, t);
         },
         true, true, Average},
        {"DrawSilhouette",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawSilhouette(x, y, f, t); }, true,
         true, [](uint8_t f, uint16_t, uint16_t d) { return Quarter(f, d); }},
        {"DrawColorShifted",
         [](CSprite& sp, int x, int y, int f, uint32_t t) {
             sp.DrawColorShifted(x, y, f, kShift[0], kShift[1], kShift[2], t);
         },
         true, true, [](uint8_t f, uint16_t s, uint16_t) { return ColorShifted(f, s, kShift); }},
        {"DrawAdditiveColorShifted",
         [](CSprite& sp, int x, int y, int f, uint32_t t) {
             sp.DrawAdditiveColorShifted(x, y, f, kRaise[0], kRaise[1], kRaise[2], t);
         },
         true, true,
         [](uint8_t f, uint16_t s, uint16_t d) { return AdditiveColorShifted(f, s, d, kRaise); }},
        {"DrawSubtractive",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawSubtractive(x, y, f, t, 2); },
         true, true, [](uint8_t f, uint16_t s, uint16_t d) { return Subtractive(f, s, d, 2); }},
    };
}

// The picture of the clip cases and its frames (pivots included).
constexpr int kPictureWidth = 30;
constexpr int kPictureHeight = 24;
// Each entry is x, y, width and height in the picture, then the pivot. The pivot is added to the
// draw position: frame 0 drawn at (17, 12) has its top-left corner at (14, 10).
const std::vector<FrameSpec> kFrames = {
    {2, 1, 12, 10, -3, -2},  // 0: smaller than the clip rectangle
    {0, 0, 30, 24, 0, 0},    // 1: larger than it both ways
    {0, 3, 30, 5, 0, 0},     // 2: wider than it, not as high
    {4, 0, 6, 24, 0, 0},     // 3: higher than it, not as wide
};
// Right and bottom are exclusive, so the rectangle is 24 by 20 pixels. The frame sizes above are
// chosen against these two numbers; changing one means working out the clip cases again.
const Rect kClip{8, 6, 32, 26};
// The screen area checked around the clip rectangle.
constexpr int kAreaWidth = 44;
// The area reaches beyond the clip rectangle on all four sides, so a write that strays over an
// edge is found as a changed background pixel.
constexpr int kAreaHeight = 36;

// A draw position with the outcome worked out by hand, so that the members' clipping is not
// checked against a copy of the same arithmetic.
struct ClipCase {
    const char* name;
    int frame;
    int x, y;
    Rect drawn;  // top -1: nothing drawn
    int sx, sy;  // picture pixel at the drawn rectangle's top-left
};

// In "clipped left", for example, the frame would start at 7 - 3 = 4. The clip starts at 8, so
// four columns are lost and the first picture column shown is 2 + 4 = 6. In "clipped top" the
// frame would start at 5 - 2 = 3, and the first row shown is 1 + 3 = 4.
const ClipCase kClipCases[] = {
    {"unclipped", 0, 17, 12, {14, 10, 26, 20}, 2, 1},
    {"clipped left", 0, 7, 12, {8, 10, 16, 20}, 6, 1},
    {"clipped right", 0, 27, 12, {24, 10, 32, 20}, 2, 1},
    {"clipped top", 0, 17, 5, {14, 6, 26, 13}, 2, 4},
    {"clipped bottom", 0, 17, 22, {14, 20, 26, 26}, 2, 1},
    {"left and right at once", 2, 3, 12, {8, 12, 32, 17}, 5, 3},
    {"top and bottom at once", 3, 15, 3, {15, 6, 21, 26}, 4, 3},
    {"every edge at once", 1, 4, 3, {8, 6, 32, 26}, 4, 3},
    {"wholly right of the clip", 0, 40, 12, {0, -1, 0, 0}, 0, 0},
    {"wholly above the clip", 0, 17, -10, {0, -1, 0, 0}, 0, 0},
};

// Depends on nothing but the format and the position, so the checks can work out what lay under a
// pixel after it has been drawn over, without keeping a copy of the screen. The products are
// unsigned and may wrap.
uint16_t Background(uint8_t format, int x, int y) {
    const uint32_t v =
        (static_cast<uint32_t>(x) * 2654435761u) ^ (static_cast<uint32_t>(y) * 40503u);
    const uint16_t p = static_cast<uint16_t>(v >> 9);
    // A 555 pixel uses 15 bits, so the top bit is left clear there.
    return format == PIXEL_FORMAT_565 ? p : static_cast<uint16_t>(p & 0x7FFF);
}

void FillBackground(DXC_ddraw& display) {
    for (int y = 0; y < kAreaHeight; ++y) {
        for (int x = 0; x < kAreaWidth; ++x) {
            // The pitch counts pixels, not bytes, as drawPixels is indexed with it directly.
            display.drawPixels[y * display.pitch + x] = Background(display.pixelFormat, x, y);
        }
    }
}

// The pixels of the checked area that differ from what the blitter should have left there:
// the picture from (sx, sy) on inside `drawn` (top -1: nothing drawn), the background outside.
// The first few are reported.
int WrongPixels(const DXC_ddraw& display, const CSprite& sprite, const Blitter& blitter,
                const Rect& drawn, int sx, int sy) {
    const uint8_t format = display.pixelFormat;
    int wrong = 0;
    for (int y = 0; y < kAreaHeight; ++y) {
        for (int x = 0; x < kAreaWidth; ++x) {
            // The destination is computed again and not read from the screen, which by now holds
            // the member's result.
            const uint16_t d = Background(format, x, y);
            uint16_t expected = d;
            const bool inside = drawn.top >= 0 && x >= drawn.left && x < drawn.right &&
                                y >= drawn.top && y < drawn.bottom;
            if (inside) {
                const uint16_t s =
                    sprite.pixels[(sy + y - drawn.top) * sprite.pitch + sx + x - drawn.left];
                // A pixel should change unless the member skips key pixels and this is one, or the
                // member blends and the format is not one it draws in. In the latter case the
                // whole area must still be background.
                const bool shown = (!blitter.keyed || s != sprite.colorKey) &&
                                   (!blitter.perPixel || IsDrawableFormat(format));
                if (shown) expected = blitter.result(format, s, d);
            }
            const uint16_t actual = display.drawPixels[y * display.pitch + x];
            // The counter is raised only for a wrong pixel, as the comparison on the left comes
            // first. All wrong pixels are counted, but only three are printed.
            if (actual != expected && wrong++ < 3) {
                ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex << actual
                              << " instead of " << expected;
            }
        }
    }
    return wrong;
}

// The parameter is the screen's pixel layout, which each test hands to its SpriteTestBed. The
// table of blitters is then built from that bed's display.
class BlitterTest : public ::testing::TestWithParam<PixelLayout> {};

// The clip cases' picture with its frames, built; null when it cannot be.
std::unique_ptr<CSprite> PatternSprite(SpriteTestBed& bed) {
    const std::string bmp =
        EncodeRgbBmp(test_support::PatternPicture(kPictureWidth, kPictureHeight));
    std::unique_ptr<CSprite> sprite = bed.SpriteOf("pattern", kFrames, bmp);
    // Building here means the caller can read the sprite's pixels and colour key for its
    // expectations straight away.
    if (sprite == nullptr || !sprite->BuildSurface()) return nullptr;
    return sprite;
}

TEST_P(BlitterTest, EveryMemberPixelForPixelAtEveryClip) {
    SpriteTestBed bed(GetParam());
    DXC_ddraw& display = bed.display();
    std::unique_ptr<CSprite> sprite = PatternSprite(bed);
    ASSERT_NE(sprite, nullptr);

    uint32_t time = 1000;
    for (const Blitter& blitter : Blitters(display)) {
        for (const ClipCase& c : kClipCases) {
            SCOPED_TRACE(std::string(blitter.name) + ", " + c.name);
            // Restored before each draw, because the blends depend on what is already on the
            // screen and the last member has changed it.
            FillBackground(display);
            display.clipRect = kClip;
            const uint32_t lastUse = sprite->lastUseTime;
            // Each draw gets a time of its own. A matching lastUseTime then proves that this draw
            // set it, and not an earlier one.
            ++time;
            blitter.draw(*sprite, c.x, c.y, c.frame, time);

            EXPECT_EQ(sprite->busy, 0);
            // A top of -1 is the sign that nothing was drawn. The other three sides are compared
            // only when something was, as they carry no promise otherwise.
            EXPECT_EQ(sprite->drawnRect.top, c.drawn.top);
            if (c.drawn.top >= 0) {
                EXPECT_EQ(sprite->drawnRect.left, c.drawn.left);
                EXPECT_EQ(sprite->drawnRect.right, c.drawn.right);
                EXPECT_EQ(sprite->drawnRect.bottom, c.drawn.bottom);
                EXPECT_EQ(sprite->lastUseTime, time);
            } else {
                // A draw that shows nothing must not count as a use of the sprite, so the time of
                // the previous draw has to survive.
                EXPECT_EQ(sprite->lastUseTime, lastUse);
            }
            EXPECT_EQ(WrongPixels(display, *sprite, blitter, c.drawn, c.sx, c.sy), 0);
        }
    }
}

// A sheet of frames side by side, as animations are stored, one rectangle shared by two
// frames: a frame drawn whole or cut at any edge shows its own pixels and none of its
// neighbours'.
TEST_P(BlitterTest, FramesOfASheetDrawOnlyTheirOwnPixels) {
    SpriteTestBed bed(GetParam());
    DXC_ddraw& display = bed.display();
    constexpr int kWidth = 48;
    constexpr int kHeight = 24;
    const std::vector<FrameSpec> sheet = {{0, 0, 16, 12, 0, 0},   {16, 0, 16, 12, 0, 0},
                                          {32, 0, 16, 12, 0, 0},  {0, 12, 32, 12, 0, 0},
                                          {32, 12, 16, 12, 0, 0}, {16, 0, 16, 12, 0, 0}};
    // One opaque run in every row of every frame, half the frame wide and moving from row to
    // row: rows that are walked run by run.
    std::vector<std::vector<Rgb>> picture = test_support::PatternPicture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // The upper half holds frames 16 wide, and the lower half one frame of 32 followed by
            // one of 16. For x = 20, y = 3 the frame starts at 16 and the column within it is 4.
            const int frameLeft = y < 12 || x >= 32 ? x / 16 * 16 : 0;
            const int frameWidth = y >= 12 && x < 32 ? 32 : 16;
            // The start lies between 1 and 4, so column 0 of every frame is a hole. In the
            // example, x = 20 and y = 3, it is 1 + (15 + 1) % 4 = 1, so columns 1 to 8 are opaque.
            const int start = 1 + (y * 5 + x / 16) % 4;
            const int column = x - frameLeft;
            Rgb& pixel = picture[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (column < start || column >= start + frameWidth / 2) {
                pixel = kMagenta;
            } else if (pixel.r == kMagenta.r && pixel.g == kMagenta.g && pixel.b == kMagenta.b) {
                // The pattern may contain magenta by itself, which would break the run in two. The
                // replacement has a green of 100, so it cannot be magenta again.
                pixel = {static_cast<uint8_t>(4 * x), 100, static_cast<uint8_t>(8 * y)};
            }
        }
    }
    std::unique_ptr<CSprite> sprite = bed.SpriteOf("sheet", sheet, EncodeRgbBmp(picture));
    ASSERT_TRUE(sprite->BuildSurface());
    // Inside the clip rectangle, over its left, its right, both, its top and its bottom edge.
    const std::pair<int, int> places[] = {{12, 10}, {3, 10}, {22, 10}, {2, 10}, {12, 1}, {12, 20}};
    for (const Blitter& blitter : Blitters(display)) {
        for (size_t frame = 0; frame < sheet.size(); ++frame) {
            const FrameSpec& f = sheet[frame];
            for (const auto& [x, y] : places) {
                SCOPED_TRACE(std::string(blitter.name) + ", frame " + std::to_string(frame) +
                             " at " + std::to_string(x) + ", " + std::to_string(y));
                FillBackground(display);
                display.clipRect = kClip;
                blitter.draw(*sprite, x, y, static_cast<int>(frame), 7);
                // The frames have no pivot, so the draw position is the corner, and the visible
                // part is a plain intersection with the clip. Frame 1 at x = 3 becomes visible at
                // 8, and its first picture column is 16 + 8 - 3 = 21.
                const Rect drawn{std::max(x, kClip.left), std::max(y, kClip.top),
                                 std::min(x + f.width, kClip.right),
                                 std::min(y + f.height, kClip.bottom)};
                EXPECT_EQ(WrongPixels(display, *sprite, blitter, drawn, f.x + drawn.left - x,
                                      f.y + drawn.top - y),
                          0);
            }
        }
    }
}

// Applies to every TEST_P of this suite, including those written further down. In the BGR layout
// the copies must work as usual and the blends must leave the screen alone.
INSTANTIATE_TEST_SUITE_P(Layouts, BlitterTest,
                         ::testing::Values(PixelLayout::k565, PixelLayout::k555,
                                           PixelLayout::kBgr565),
                         [](const ::testing::TestParamInfo<PixelLayout>& info) {
                             return info.param == PixelLayout::k565   ? std::string("Rgb565")
                                    : info.param == PixelLayout::k555 ? std::string("Rgb555")
                                                                      : std::string("Bgr565");
                         });

// Runs of every length from 1 to past 300 pixels, alone or many to a row, drawn whole and
// cut by the clip rectangle: runs straddling its left and right edges, rows cut at its top and
// bottom.
TEST_P(BlitterTest, RunsOfEveryLength) {
    SpriteTestBed bed(GetParam());
    DXC_ddraw& display = bed.display();
    const uint8_t format = display.pixelFormat;
    constexpr int kWidth = 330;
    constexpr int kHeight = 60;
    // Rows 0..29: a key pixel every y + 2 columns; rows 30..59: one run from column 1, of
    // each length around the copies' size classes.
    const int lengths[30] = {1,  2,  3,  4,  5,  7,  8,   9,   15,  16,  17,  24,  31,  32,  33,
                             47, 57, 60, 63, 64, 65, 100, 127, 128, 129, 255, 256, 257, 300, 328};
    std::vector<std::vector<Rgb>> rows = test_support::PatternPicture(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // In the upper rows the key columns are y + 2 apart, which leaves runs of y + 1
            // pixels: single pixels in row 0, runs of 30 in row 29. In the lower rows the longest
            // run, 328, fills columns 1 to 328 and leaves a key pixel at either end.
            const bool key = y < 30 ? x % (y + 2) == 0 : x == 0 || x > lengths[y - 30];
            Rgb& pixel = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
            if (key) {
                pixel = kMagenta;
            } else if (pixel.r == kMagenta.r && pixel.g == kMagenta.g && pixel.b == kMagenta.b) {
                pixel = {static_cast<uint8_t>(x), 100, static_cast<uint8_t>(4 * y)};
            }
        }
    }
    std::unique_ptr<CSprite> sprite =
        bed.SpriteOf("runs", {{0, 0, kWidth, kHeight, 0, 0}}, EncodeRgbBmp(rows));
    ASSERT_TRUE(sprite->BuildSurface());
    const uint16_t key = sprite->colorKey;
    // Built once for all passes, as the display stays the same; only the clip rectangle and the
    // width of the moves change.
    const std::vector<Blitter> blitters = Blitters(display);
    // The keyed copy and the blends with each width of moves they may take, where the processor
    // has it.
    for (const int moves : {16, 32, 64}) {
        // Limits how wide the moves may be, not what they produce: the expected pixels are the
        // same for all three values.
        sprite_spans::LimitSpanMoves(moves);
        // The first clip shows everything. The second cuts off 13 columns on the left and
        // everything from column 301, the third cuts only rows, and the fourth cuts all four
        // sides.
        for (const Rect clip : {Rect{0, 0, 640, 480}, Rect{13, 0, 301, 480}, Rect{0, 9, 640, 47},
                                Rect{5, 21, 140, 38}}) {
            for (const Blitter& blitter : blitters) {
                SCOPED_TRACE(std::string(blitter.name) + ", moves of " + std::to_string(moves) +
                             " bytes, clip " + std::to_string(clip.left) + "," +
                             std::to_string(clip.top) + " to " + std::to_string(clip.right) + "," +
                             std::to_string(clip.bottom));
                for (int y = 0; y < kHeight; ++y) {
                    // The area is ten columns wider than the picture, so that a run copied past
                    // its end is noticed.
                    for (int x = 0; x < 340; ++x)
                        display.drawPixels[y * display.pitch + x] = Background(format, x, y);
                }
                display.clipRect = clip;
                blitter.draw(*sprite, 0, 0, 0, 5);
                int wrong = 0;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < 340; ++x) {
                        const uint16_t d = Background(format, x, y);
                        uint16_t expected = d;
                        if (x >= clip.left && x < std::min(clip.right, kWidth) && y >= clip.top &&
                            y < clip.bottom) {
                            // The frame is drawn at (0, 0) and covers the whole picture, so screen
                            // and picture positions are the same, whatever the clip.
                            const uint16_t s = sprite->pixels[y * sprite->pitch + x];
                            if ((!blitter.keyed || s != key) &&
                                (!blitter.perPixel || IsDrawableFormat(format))) {
                                expected = blitter.result(format, s, d);
                            }
                        }
                        const uint16_t actual = display.drawPixels[y * display.pitch + x];
                        if (actual != expected && wrong++ < 3) {
                            ADD_FAILURE() << "pixel (" << x << ", " << y << "): " << std::hex
                                          << actual << " instead of " << expected;
                        }
                    }
                }
                EXPECT_EQ(wrong, 0);
            }
        }
    }
    // The limit belongs to no object of this test, so it would stay in force for the tests that
    // follow. The loop ends on 64 as it stands; setting it here keeps that true if the list of
    // widths is reordered.
    sprite_spans::LimitSpanMoves(64);
}

// ---- Single pixels with known values ----

// A sprite whose one-pixel frame 0 is `colour` over a picture keyed by `key`.
std::unique_ptr<CSprite> OnePixel(SpriteTestBed& bed, Rgb key, Rgb colour) {
    // The picture is one row of two pixels, the key at column 0 and the colour at column 1. The
    // frame covers only column 1, so the key is part of the picture but is not drawn.
    return bed.SpriteOf("dot", {{1, 0, 1, 1, 0, 0}}, EncodeRgbBmp({{key, colour}}));
}

// The expected values are written out as numbers, so they also stand as a check on the rule
// functions above, which are not used here. A fresh bed is made for each row.
TEST(BlitterTest, KnownPixelsIn565) {
    struct Row {
        const char* name;
        Rgb key;
        Rgb source;
        uint16_t destination;
        std::function<void(CSprite&)> draw;
        uint16_t expected;
    };
    // All rows draw at (5, 5). The frame is one pixel without a pivot, so exactly that screen
    // pixel is affected.
    auto additive = [](CSprite& s) { s.DrawAdditive(5, 5, 0, 1, 0); };
    const Rgb grey{128, 128, 128};  // 0x8410
    // 0x4A69 is 9, 19, 9 by component. With grey, 16, 32, 16, the sums are 25, 51, 25. The shift
    // by 900, -900, 0 therefore caps red at 31, leaves green at the destination's 19 and keeps
    // blue at 25, which is 0xFA79. For the subtraction by -8, white loses 8, 16, 8 and becomes 23,
    // 47, 23, or 0xBDF7.
    const Row rows[] = {
        {"additive white over black", kBlack, kWhite, 0x0000, additive, 0xFFFF},
        {"additive caps every component", kBlack, grey, 0x8410, additive, 0xFFFF},
        {"additive of the key leaves the destination", kBlack, kBlack, 0x1234, additive, 0x1234},
        {"additive without key, black key over black", kBlack, kBlack, 0x0000,
         [](CSprite& s) { s.DrawAdditiveNoKey(5, 5, 0, 1, 0); }, 0x0000},
        {"average of red over black",
         kBlack,
         {255, 0, 0},
         0x0000,
         [](CSprite& s) { s.DrawAverage(5, 5, 0, 1); },
         0x7800},
        {"colour shift by nothing never leaves a 0 component", kMagenta, kBlack, 0xFFFF,
         [](CSprite& s) { s.DrawColorShifted(5, 5, 0, 0, 0, 0, 1); }, 0x0821},
        {"colour shift beyond the deltas' range", kMagenta, grey, 0x0000,
         [](CSprite& s) { s.DrawColorShifted(5, 5, 0, 1000, -1000, 300, 1); }, 0xF83F},
        {"additive colour shift down to nothing", kMagenta, grey, 0x4A69,
         [](CSprite& s) { s.DrawAdditiveColorShifted(5, 5, 0, -31, -63, -31, 1); }, 0x4A69},
        {"additive colour shift beyond the tables", kMagenta, grey, 0x4A69,
         [](CSprite& s) { s.DrawAdditiveColorShifted(5, 5, 0, 900, -900, 0, 1); }, 0xFA79},
        {"subtracting black by nothing", kMagenta, kBlack, 0x4A69,
         [](CSprite& s) { s.DrawSubtractive(5, 5, 0, 1, 0); }, 0x4A69},
        {"subtracting white", kBlack, kWhite, 0x4A69,
         [](CSprite& s) { s.DrawSubtractive(5, 5, 0, 1, 0); }, 0x0000},
        {"subtracting with an offset past the table", kMagenta, kBlack, 0xFFFF,
         [](CSprite& s) { s.DrawSubtractive(5, 5, 0, 1, 100); }, 0x0000},
        // Grey is 16, 32, 16: red and blue take 16 - 8, green 32 - 16.
        {"subtracting with a negative offset", kMagenta, grey, 0xFFFF,
         [](CSprite& s) { s.DrawSubtractive(5, 5, 0, 1, -8); }, 0xBDF7},
        {"subtracting with a negative offset past the table", kMagenta, grey, 0x4A69,
         [](CSprite& s) { s.DrawSubtractive(5, 5, 0, 1, -100); }, 0x4A69},
        {"silhouette quarters the destination", kMagenta, kBlack, 0xFFFF,
         [](CSprite& s) { s.DrawSilhouette(5, 5, 0, 1); }, 0x39E7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpriteTestBed bed;
        std::unique_ptr<CSprite> sprite = OnePixel(bed, row.key, row.source);
        bed.display().drawPixels[5 * bed.display().pitch + 5] = row.destination;
        row.draw(*sprite);
        EXPECT_EQ(bed.Pixel(5, 5), row.expected);
    }
}

// ---- Geometry of single members ----

class GeometryTest : public ::testing::Test {
  protected:
    // The screen starts white, so any pixel that is no longer 0xFFFF was written by the member
    // under test. The sprite is left unbuilt; tests that need it built do so themselves.
    GeometryTest() {
        bed.FillScreen(0xFFFF);
        sprite =
            bed.SpriteOf("pattern", kFrames,
                         EncodeRgbBmp(test_support::PatternPicture(kPictureWidth, kPictureHeight)));
    }

    SpriteTestBed bed;
    // Declared after the bed so that it is destroyed before the bed that made it.
    std::unique_ptr<CSprite> sprite;
};

TEST_F(GeometryTest, AFrameOverTheLeftEdgeIsDrawnFromItsInside) {
    sprite = bed.SpriteOf("wide", {{0, 0, 30, 2, 0, 0}},
                          EncodeRgbBmp(test_support::PatternPicture(30, 2)));
    // Ten of the 30 columns lie off the screen. The first pixel shown is therefore picture column
    // 10, and the right edge is -10 + 30 = 20.
    sprite->DrawOpaque(-10, 50, 0, 7);
    EXPECT_EQ(sprite->drawnRect.left, 0);
    EXPECT_EQ(sprite->drawnRect.top, 50);
    EXPECT_EQ(sprite->drawnRect.right, 20);
    EXPECT_EQ(sprite->drawnRect.bottom, 52);
    EXPECT_EQ(bed.Pixel(0, 50), sprite->pixels[10]);
    EXPECT_EQ(bed.Pixel(19, 51), sprite->pixels[sprite->pitch + 29]);
}

TEST_F(GeometryTest, ACopyIntoItsOwnSurfaceIsWhatTheNextDrawShows) {
    ASSERT_TRUE(sprite->BuildSurface());
    // The upper half of the picture over its lower half, whose rows are drawn from their runs.
    sprite->DrawTo(sprite->surface.get(), 0, kPictureHeight / 2, 1, 5);
    // Draw must go by the pixels as they are after the copy. If it used runs recorded before it,
    // holes and opaque pixels in the lower half would be those of the old picture.
    sprite->Draw(100, 100, 1, 6);
    int wrong = 0;
    for (int y = 0; y < kPictureHeight; ++y) {
        for (int x = 0; x < kPictureWidth; ++x) {
            const uint16_t s = sprite->pixels[y * sprite->pitch + x];
            // Read after both calls, so the expectation follows the changed picture. Key pixels
            // must leave the white screen visible.
            const uint16_t expected = s != sprite->colorKey ? s : 0xFFFF;
            wrong += bed.Pixel(100 + x, 100 + y) != expected;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GeometryTest, PartialWidthKeepsTheLeftColumns) {
    struct Row {
        int maxWidth;
        int right;  // -1: nothing drawn
    };
    using Member = void (CSprite::*)(int, int, int, int, uint32_t);
    // Both members are held to the same rule: the limit cuts columns, and the rows stay complete,
    // for DrawPartialHeight as well.
    for (const Member member : {&CSprite::DrawPartialHeight, &CSprite::DrawPartialWidth}) {
        // Frame 0 starts at 17 - 3 = 14 and is 12 wide. A limit of 5 ends at 19, while 12 and 400
        // both end at 26. Zero and negative limits draw nothing.
        for (const Row& row : {Row{0, -1}, Row{-4, -1}, Row{5, 19}, Row{12, 26}, Row{400, 26}}) {
            SCOPED_TRACE(row.maxWidth);
            (sprite.get()->*member)(17, 12, 0, row.maxWidth, 5);
            if (row.right < 0) {
                EXPECT_EQ(sprite->drawnRect.top, -1);
            } else {
                EXPECT_EQ(sprite->drawnRect.right, row.right);
                EXPECT_EQ(sprite->drawnRect.bottom, 20);  // every row
            }
        }
    }
}

TEST_F(GeometryTest, AveragePartialHeightKeepsTheTopRowsInThePlayArea) {
    // At 640x480 the play area ends at row 427.
    sprite->DrawAveragePartialHeight(103, 422, 0, 7, 5);
    EXPECT_EQ(sprite->drawnRect.top, 420);
    EXPECT_EQ(sprite->drawnRect.bottom, 427);
    sprite->DrawAveragePartialHeight(103, 424, 0, 7, 5);
    // Two rows lower, the rectangle reports the full 7 rows, 422 to 428, although those from 427
    // on are not painted. The drawn rectangle is thus not cut by the play area, only the pixels
    // are.
    EXPECT_EQ(sprite->drawnRect.bottom, 429);
    // Below the play area nothing changed.
    for (int x = 100; x < 112; ++x) EXPECT_EQ(bed.Pixel(x, 427), 0xFFFF) << x;
    sprite->DrawAveragePartialHeight(103, 424, 0, 0, 5);
    EXPECT_EQ(sprite->drawnRect.top, -1);
}

TEST_F(GeometryTest, FramesReachingPastThePictureAreDrawnWhereTheyLieOnIt) {
    sprite = bed.SpriteOf("short", {{4, 1, 10, 10, 0, 0}, {40, 0, 2, 2, 0, 0}},
                          EncodeRgbBmp(test_support::PatternPicture(8, 6)));
    // The picture is 8 by 6 and the frame starts at (4, 1), so only 4 columns and 5 rows of its 10
    // by 10 exist.
    sprite->DrawOpaque(100, 100, 0, 5);
    EXPECT_EQ(sprite->drawnRect.right, 104);
    EXPECT_EQ(sprite->drawnRect.bottom, 105);
    EXPECT_EQ(bed.Pixel(104, 100), 0xFFFF);
    // A frame wholly outside the picture draws nothing. (A frame of negative size never gets
    // this far: the archive's frame table is refused.)
    sprite->DrawOpaque(100, 100, 1, 5);
    sprite->DrawAdditive(100, 100, 1, 5);
    sprite->DrawShadow(100, 100, 1, 5);
    EXPECT_EQ(sprite->drawnRect.top, -1);
}

// Rows of the shadow picture: which of the columns 1..4 are opaque (column 0 is the key).
std::unique_ptr<CSprite> ShadowSprite(SpriteTestBed& bed) {
    // The two shadow members use different rows: 0, 3 and 6 for one, 2, 5 and 8 for the other.
    // Each of these has its own set of columns, so the darkened pixels tell which row they came
    // from.
    const std::vector<std::vector<int>> opaque = {{1},    {},        {4}, {1, 2}, {},
                                                  {3, 4}, {1, 2, 3}, {},  {2}};
    std::vector<std::vector<Rgb>> rows;
    for (const std::vector<int>& columns : opaque) {
        std::vector<Rgb> row(5, kMagenta);
        for (int c : columns) row[static_cast<size_t>(c)] = {10, 200, 30};
        rows.push_back(row);
    }
    return bed.SpriteOf("shadow", {{0, 0, 5, 9, 0, 0}}, EncodeRgbBmp(rows));
}

// The screen pixels (x, y) that differ from white in the area.
std::vector<std::pair<int, int>> Darkened(SpriteTestBed& bed, int x0, int y0, int x1, int y1) {
    std::vector<std::pair<int, int>> out;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (bed.Pixel(x, y) != 0xFFFF) {
                // White quartered once is 7, 15, 7 by component, or 0x39E7. A pixel darkened twice
                // would be darker still and fail here. The screen must be white beforehand.
                EXPECT_EQ(bed.Pixel(x, y), 0x39E7) << x << ", " << y;
                // Pixels are collected row by row and from left to right; the expected lists are
                // compared in order and must be written the same way.
                out.emplace_back(x, y);
            }
        }
    }
    return out;
}

TEST(ShadowTest, SlantedShadowOfRowsZeroThreeSix) {
    SpriteTestBed bed;
    bed.FillScreen(0xFFFF);
    std::unique_ptr<CSprite> sprite = ShadowSprite(bed);
    sprite->DrawShadow(20, 30, 0, 9);
    // A shadow counts as a use of the sprite and sets its time, but leaves no drawn rectangle.
    EXPECT_EQ(sprite->drawnRect.top, -1);
    EXPECT_EQ(sprite->lastUseTime, 9u);
    using P = std::vector<std::pair<int, int>>;
    // Height 9: rows 0, 3, 6 onto rows 36, 37, 38, shifted by -3, -2, -1.
    EXPECT_EQ(Darkened(bed, 0, 0, 60, 60),
              (P{{18, 36}, {19, 37}, {20, 37}, {20, 38}, {21, 38}, {22, 38}}));

    // Limited to the play area (above row 427 at 640x480) and the screen's left edge.
    bed.FillScreen(0xFFFF);
    // The shadow's rows are now 425, 426 and 427. Row 0's only pixel would fall on column 1 + 1 -
    // 3 = -1, and row 427 is outside the play area, which leaves just the two pixels of picture
    // row 3.
    sprite->DrawShadow(1, 419, 0, 9);
    EXPECT_EQ(Darkened(bed, 0, 400, 60, 480), (P{{0, 426}, {1, 426}}));

    // Without the full bottom panel the play area is the whole screen.
    bed.FillScreen(0xFFFF);
    SetBottomPanelShown(false);
    sprite->DrawShadow(1, 419, 0, 9);
    // The setting outlasts this test's bed, so it is put back before the result is checked.
    SetBottomPanelShown(true);
    EXPECT_EQ(Darkened(bed, 0, 400, 60, 480),
              (P{{0, 426}, {1, 426}, {1, 427}, {2, 427}, {3, 427}}));
}

TEST(ShadowTest, ClippedShadowClimbsFromTheBottomRow) {
    SpriteTestBed bed;
    bed.FillScreen(0xFFFF);
    std::unique_ptr<CSprite> sprite = ShadowSprite(bed);
    sprite->DrawShadowClipped(20, 30, 0, 9);
    EXPECT_EQ(sprite->drawnRect.top, -1);
    using P = std::vector<std::pair<int, int>>;
    // Rows 8, 5, 2 onto rows 38, 37, 36, shifted by 0, -1, -2.
    EXPECT_EQ(Darkened(bed, 0, 0, 60, 60), (P{{22, 36}, {22, 37}, {23, 37}, {22, 38}}));

    // Column 0 is never darkened.
    bed.FillScreen(0xFFFF);
    // By the shifts above, row 8 and row 2 both land on column 0, and row 5 on columns 0 and 1.
    // Only the pixel at column 1 may be darkened.
    sprite->DrawShadowClipped(-2, 30, 0, 9);
    EXPECT_EQ(Darkened(bed, 0, 0, 60, 60), (P{{1, 37}}));
}

// The shadow's spans of every length up to three vectors, inside guard pixels: each pixel of
// the span under an opaque source is quartered exactly once (twice would darken it further),
// every other pixel is left as it was.
TEST(ShadowTest, SpansQuarterEachPixelOnce) {
    constexpr uint16_t kKey = 0xF81F;
    // Shifting a whole pixel right by two pushes the low bits of one component into the top of the
    // next. The mask clears those two top bits in each, which leaves every component divided by
    // four.
    constexpr uint16_t kMask = 0x39E7;
    constexpr int kGuard = 8;
    for (int n = 1; n <= 24; ++n) {
        std::vector<uint16_t> before(static_cast<size_t>(n + 2 * kGuard));
        std::vector<uint16_t> source(before.size());
        for (size_t i = 0; i < before.size(); ++i) {
            // The values are all different and bright, so a second quartering, a shifted position
            // or a touched guard changes the result.
            before[i] = static_cast<uint16_t>(0xFFFF - 37 * i);
            // Every third pixel is the key, as i * 7 leaves the same remainder as i when divided
            // by 3. The others hold their small index, which cannot equal the key.
            source[i] = (i * 7) % 3 == 0 ? kKey : static_cast<uint16_t>(i);
        }
        const auto expected = [&](bool underOpaque) {
            std::vector<uint16_t> out = before;
            for (int i = kGuard; i < kGuard + n; ++i) {
                const auto at = static_cast<size_t>(i);
                if (!underOpaque || source[at] != kKey) {
                    out[at] = static_cast<uint16_t>((out[at] >> 2) & kMask);
                }
            }
            return out;
        };
        std::vector<uint16_t> all = before;
        sprite_spans::QuarterPixels(all.data() + kGuard, n, kMask);
        // The comparison covers the guards too, so a write before or after the span fails it.
        EXPECT_EQ(all, expected(false)) << "every pixel, n = " << n;
        std::vector<uint16_t> keyed = before;
        sprite_spans::QuarterUnderOpaque(keyed.data() + kGuard, source.data() + kGuard, n, kKey,
                                         kMask);
        EXPECT_EQ(keyed, expected(true)) << "under opaque pixels, n = " << n;
    }
}

TEST(WindowTest, WindowOfFrameZeroIsHeldToThePicture) {
    SpriteTestBed bed;
    bed.FillScreen(0xFFFF);
    std::unique_ptr<CSprite> sprite = bed.SpriteOf(
        "map", {{4, 2, 10, 10, -1, -1}}, EncodeRgbBmp(test_support::PatternPicture(140, 130)));
    bed.display().clipRect = {0, 0, 100, 80};
    // The window starts in the picture at the frame's corner plus the given offset, (4 + 3, 2 + 1)
    // = (7, 3). Its size comes from the clip rectangle and not from the frame's 10 by 10. Its last
    // pixel is 89 columns and 69 rows further on, at (96, 72).
    sprite->DrawWindow(11, 11, 3, 1, 0, 4);
    // A reference, so it shows the rectangle of each later draw without being read again.
    const Rect& r = sprite->drawnRect;
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 10);
    EXPECT_EQ(r.right, 100);
    EXPECT_EQ(r.bottom, 80);
    EXPECT_EQ(bed.Pixel(10, 10), sprite->pixels[3 * sprite->pitch + 7]);
    EXPECT_EQ(bed.Pixel(99, 79), sprite->pixels[72 * sprite->pitch + 96]);

    // A window reaching past the picture stops at its edges.
    sprite->DrawWindow(11, 11, 100, 110, 0, 4);
    // The window starts at picture column 104 and row 112, so 36 columns and 18 rows remain of 140
    // by 130.
    EXPECT_EQ(r.right, 10 + 140 - 104);
    EXPECT_EQ(r.bottom, 10 + 130 - 112);
    sprite->DrawWindowAverage(11, 11, -50, 0, 0, 4);
    // The window would start at picture column 4 - 50 = -46. Those 46 columns do not exist, so
    // drawing begins that much further right.
    EXPECT_EQ(r.left, 10 + 46);
    EXPECT_EQ(r.right, 100);
    sprite->DrawWindowAverage(11, 11, 500, 0, 0, 4);
    EXPECT_EQ(r.top, -1);
}

TEST(HitTestTest, OpaquePixelNearTheMouse) {
    SpriteTestBed bed;
    std::vector<std::vector<Rgb>> rows(20, std::vector<Rgb>(20, kMagenta));
    rows[10][10] = kWhite;
    std::unique_ptr<CSprite> sprite =
        bed.SpriteOf("dot", {{0, 0, 20, 20, 0, 0}}, EncodeRgbBmp(rows));
    // A hit test does not build the sprite; until that is done there are no pixels to look at, and
    // the answer is no.
    EXPECT_EQ(sprite->HitTest(100, 100, 0, 110, 110), 0);  // not built yet
    ASSERT_TRUE(sprite->BuildSurface());
    struct Row {
        const char* name;
        int x, y, mouseX, mouseY;
        int hit;
    };
    // With the frame at (100, 100) the one opaque pixel lies at (110, 110), and 3 pixels away
    // still counts while 4 does not. Clipping changes the answer: with the frame at x = -7 the
    // pixel is at column 3, and a mouse at 6 hits while one at 5, which is nearer, does not.
    const Row cases[] = {
        {"on the pixel", 100, 100, 110, 110, 1},
        {"the pixel 3 left of the mouse", 100, 100, 113, 110, 1},
        {"the pixel 3 above the mouse", 100, 100, 110, 113, 1},
        {"4 away", 100, 100, 114, 110, 0},
        {"outside the frame box", 100, 100, 121, 110, 0},
        {"2 from the clip's left edge", -8, 100, 2, 110, 0},
        {"box clipped at the left, mouse 3 inside it", -7, 100, 6, 110, 1},
        {"box clipped at the left, mouse 2 inside it", -7, 100, 5, 110, 0},
        {"within 3 of the box's clipped top", 100, -8, 110, 2, 0},
        {"no such frame", 100, 100, 110, 110, 0},
    };
    for (const Row& row : cases) {
        SCOPED_TRACE(row.name);
        // The row is recognised by its text. If it is renamed here or in the table alone, frame 0
        // is tested instead and hits.
        const int frame = std::string(row.name) == "no such frame" ? 1 : 0;
        EXPECT_EQ(sprite->HitTest(row.x, row.y, frame, row.mouseX, row.mouseY), row.hit);
    }
}

TEST(CalcDrawRectTest, MeasuresWithoutDrawing) {
    SpriteTestBed bed;
    bed.FillScreen(0xFFFF);
    std::unique_ptr<CSprite> sprite =
        bed.SpriteOf("pattern", kFrames,
                     EncodeRgbBmp(test_support::PatternPicture(kPictureWidth, kPictureHeight)));
    bed.display().clipRect = kClip;
    struct Row {
        const char* name;
        int x, y;
        Rect expected;
    };
    // The last two rows mark a boundary. A frame that ends exactly on the clip's top, -4 + 10 = 6,
    // yields an empty rectangle with top and bottom equal. One that ends above it sets all four
    // sides to -1.
    const Row rows[] = {
        {"inside", 17, 12, {14, 10, 26, 20}},
        {"clipped left", 1, 12, {8, 10, 10, 20}},
        {"ending on the clip's top", 17, -2, {14, 6, 26, 6}},
        {"wholly above", 17, -5, {-1, -1, -1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        sprite->CalcDrawRect(row.x, row.y, 0);
        EXPECT_EQ(sprite->drawnRect.left, row.expected.left);
        EXPECT_EQ(sprite->drawnRect.top, row.expected.top);
        EXPECT_EQ(sprite->drawnRect.right, row.expected.right);
        EXPECT_EQ(sprite->drawnRect.bottom, row.expected.bottom);
    }
    EXPECT_EQ(sprite->pivotX, -3);
    EXPECT_EQ(sprite->pivotY, -2);
    // Measuring must neither build the sprite nor count as a use, though it does take over the
    // frame's pivot.
    EXPECT_EQ(sprite->needsBuild, 1);
    EXPECT_EQ(sprite->lastUseTime, 0u);
}

}  // namespace

// ---- Written rows ----

// The first row of the screen whose pixels differ from `before` but that the last take of the
// rows found unchanged; -1 when the take found every changed row.
int ChangedRowNotMarked(const DXC_ddraw& display, const std::vector<uint16_t>& before) {
    const platform::Surface& screen = *display.drawSurface;
    for (int y = 0; y < screen.Height(); ++y) {
        const uint16_t* const row = screen.Pixels() + static_cast<ptrdiff_t>(y) * screen.Pitch();
        const bool changed =
            !std::equal(row, row + screen.Width(), before.begin() + y * ptrdiff_t{screen.Pitch()});
        // Only a changed row that is not marked is an error. Rows marked without a change are
        // accepted, as presenting them again shows the same picture.
        if (changed && !screen.RowChanged(y, platform::Surface::kPresentReader)) return y;
    }
    return -1;
}

// Every member, the shadows and the windows, at every clip: each row a draw changes is marked
// written, so that the present shows it.
TEST_P(BlitterTest, EveryMemberMarksTheRowsItChanges) {
    SpriteTestBed bed(GetParam());
    DXC_ddraw& display = bed.display();
    std::unique_ptr<CSprite> sprite = PatternSprite(bed);
    ASSERT_NE(sprite, nullptr);
    std::vector<Blitter> members = Blitters(display);
    // These four are not in the common table because they follow no rule of one source pixel to
    // one destination pixel at the same offset. Their result is empty and must not be called; this
    // test reads only the name and the draw function.
    members.push_back(
        {"DrawShadow",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawShadow(x, y, f, t); }, true,
         true, nullptr});
    members.push_back(
        {"DrawShadowClipped",
         [](CSprite& sp, int x, int y, int f, uint32_t t) { sp.DrawShadowClipped(x, y, f, t); },
         true, true, nullptr});
    members.push_back(
        {"DrawWindow",
         [](CSprite& sp, int x, int y, int, uint32_t t) { sp.DrawWindow(x, y, 1, 2, 0, t); }, false,
         false, nullptr});
    members.push_back(
        {"DrawWindowAverage",
         [](CSprite& sp, int x, int y, int, uint32_t t) { sp.DrawWindowAverage(x, y, 1, 2, 0, t); },
         true, true, nullptr});
    platform::Surface& screen = *display.drawSurface;
    uint32_t time = 1000;
    for (const Blitter& blitter : members) {
        for (const ClipCase& c : kClipCases) {
            SCOPED_TRACE(std::string(blitter.name) + ", " + c.name);
            FillBackground(display);
            display.clipRect = kClip;
            const platform::Surface& shown = screen;
            const std::vector<uint16_t> before(
                shown.Pixels(), shown.Pixels() + ptrdiff_t{screen.Pitch()} * screen.Height());
            // The first take uses up the rows written so far, by the background and by earlier
            // draws. Without it they would count as marked, and a member that forgot to mark its
            // rows would pass.
            screen.TakeRows(platform::Surface::kPresentReader);
            blitter.draw(*sprite, c.x, c.y, c.frame, ++time);
            // The second take collects what the member marked, and is the one that
            // ChangedRowNotMarked asks about.
            screen.TakeRows(platform::Surface::kPresentReader);
            EXPECT_EQ(ChangedRowNotMarked(display, before), -1);
        }
    }
}
