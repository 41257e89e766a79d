// The display's pixel primitives and the game object's boxes, pixel-exact in 565 and 555:
// clipping, halving, fills, single pixels, the highlight, the framed box, outlines and
// colour splitting; in the BGR layout nothing is drawn per pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "media/display.h"
#include "media/screen_mode.h"
#include "support/display_host.h"

namespace {

using platform::PixelLayout;
using test_support::DisplayHost;

// White is the full value of each component. In 555 the top bit belongs to no component and stays
// clear, so 0xFFFF would not do for both.
constexpr uint16_t kWhite565 = 0xFFFF;
constexpr uint16_t kWhite555 = 0x7FFF;

// A game object whose display runs at 800x600 in the given layout, its drawing surface filled
// with one colour.
class PixelTest : public ::testing::Test {
  protected:
    // Starts over with a new host, game and surface, so a test can call it once for each row and
    // find no pixels left from the row before. It returns nothing because ASSERT_TRUE can only be
    // used in a void function.
    void Open(PixelLayout layout, uint16_t fill) {
        game.reset();  // it holds the old host
        host = std::make_unique<DisplayHost>(layout);
        game = std::make_unique<CGame>(*host);
        ASSERT_TRUE(game->display.Init(1, 0, 0));
        game->display.drawSurface->Fill(fill);
    }
    DXC_ddraw& display() { return game->display; }
    // Rows are pitch pixels apart, which need not be the width. The position is not checked, so it
    // has to lie on the screen.
    uint16_t At(int x, int y) { return display().drawPixels[y * display().pitch + x]; }
    // Pixels differing from the fill colour.
    int Changed(uint16_t fill) {
        // Goes over the whole visible screen, so a stray pixel far from the expected place is
        // counted too. A pixel overwritten with the fill colour itself does not count, which is
        // why the tests choose a fill that differs from what is drawn.
        int count = 0;
        for (int y = 0; y < display().height; ++y) {
            for (int x = 0; x < display().width; ++x) count += At(x, y) != fill ? 1 : 0;
        }
        return count;
    }

    // Declared before the game, so that it is destroyed after it: members go in reverse order, and
    // the game refers to the host to its end.
    std::unique_ptr<DisplayHost> host;
    std::unique_ptr<CGame> game;
};

// The white of a layout with the values its halving and quartering must give. The white also
// serves as the mask of the bits the layout uses.
struct Format {
    const char* name;
    PixelLayout layout;
    uint16_t white;
    uint16_t half;     // white halved
    uint16_t quarter;  // white quartered
};
const Format kFormats[] = {
    {"565", PixelLayout::k565, kWhite565, 0x7BEF, 0x39E7},
    {"555", PixelLayout::k555, kWhite555, 0x3DEF, 0x1CE7},
};

TEST_F(PixelTest, ShadeBoxClipsToTheScreen) {
    struct Row {
        const char* name;
        int x1, y1, x2, y2;
        // None is written as 1, 0, 0, 0, so that left > right tells the loop to expect no change.
        // A left of 0 with a right of 0 would mean one column.
        int left, top, right, bottom;  // the shaded box, inclusive; left > right for none
    };
    // Both corners belong to the box, so 790..900 cut at 799 leaves 10 columns, and rows 10..20
    // are 11: 110 pixels. In the last row 65539 loses its upper bits and becomes 3, so the box is
    // the one pixel at 3, 0; taken as a full int it would lie off the screen and draw nothing.
    const Row rows[] = {
        {"negative corner starts at 0", -5, -5, 10, 10, 0, 0, 10, 10},
        {"right edge cut at 799", 790, 10, 900, 20, 790, 10, 799, 20},
        {"bottom edge cut at 599", 0, 590, 3, 700, 0, 590, 3, 599},
        {"x1 at the width draws nothing", 800, 10, 900, 20, 1, 0, 0, 0},
        {"negative x2 draws nothing", -10, 10, -1, 20, 1, 0, 0, 0},
        {"x2 below x1 draws nothing", 20, 10, 10, 20, 1, 0, 0, 0},
        {"single pixel", 5, 6, 5, 6, 5, 6, 5, 6},
        {"16-bit corners: 65536 + 3 is 3", 65536 + 3, 0, 3, 0, 3, 0, 3, 0},
    };
    for (const Format& format : kFormats) {
        for (const Row& row : rows) {
            Open(format.layout, format.white);
            display().ShadeBox(row.x1, row.y1, row.x2, row.y2, SHADE_HALF);
            const bool any = row.left <= row.right;
            // The + 1 is there because the corners are inclusive: the single-pixel row gives 1 *
            // 1.
            const int expected = any ? (row.right - row.left + 1) * (row.bottom - row.top + 1) : 0;
            EXPECT_EQ(Changed(format.white), expected) << format.name << ": " << row.name;
            if (!any) continue;
            // The count gives the size and the two opposite corners give the place, so together
            // they show a box of the right area that is not shifted.
            EXPECT_EQ(At(row.left, row.top), format.half) << format.name << ": " << row.name;
            EXPECT_EQ(At(row.right, row.bottom), format.half) << format.name << ": " << row.name;
        }
    }
}

TEST_F(PixelTest, ShadeTypesAndDarkening) {
    struct Row {
        const char* name;
        PixelLayout layout;
        uint16_t fill;
        // Negative values are the test's own, for the two routines that take no shade type; the
        // rest goes to ShadeBox as it is, including 9, which it does not know.
        int type;  // -1: CGame::DarkenBox, -2: DarkenRect
        uint16_t expected;
    };
    // 0x0821 holds 1 in each component, and each halves to 0. A bare shift of the word would give
    // 0x0410, with the lowest bits of red and green landing in the component below. In BGR the
    // fills write the same word as in 555, while halving, which has to know the layout, leaves the
    // pixel alone.
    const Row rows[] = {
        {"565 half of white", PixelLayout::k565, kWhite565, SHADE_HALF, 0x7BEF},
        {"555 half of white", PixelLayout::k555, kWhite555, SHADE_HALF, 0x3DEF},
        {"565 half truncates each component", PixelLayout::k565, 0x0821, SHADE_HALF, 0x0000},
        {"565 grey fill", PixelLayout::k565, 0, SHADE_FILL_GREY, 0x38E7},
        {"555 grey fill", PixelLayout::k555, 0, SHADE_FILL_GREY, 0x1CE7},
        {"565 dark fill", PixelLayout::k565, 0, SHADE_FILL_DARK, 0x1863},
        {"555 dark fill", PixelLayout::k555, 0, SHADE_FILL_DARK, 0x0C63},
        {"BGR: fills still write", PixelLayout::kBgr565, 0, SHADE_FILL_GREY, 0x1CE7},
        {"BGR: halving draws nothing", PixelLayout::kBgr565, 0xFFFF, SHADE_HALF, 0xFFFF},
        {"unknown type draws nothing", PixelLayout::k565, 0x1234, 9, 0x1234},
        {"565 darken box: white to a quarter", PixelLayout::k565, kWhite565, -1, 0x39E7},
        {"555 darken box: white to a quarter", PixelLayout::k555, kWhite555, -1, 0x1CE7},
        {"565 darken rect halves", PixelLayout::k565, kWhite565, -2, 0x7BEF},
        {"555 darken rect halves", PixelLayout::k555, kWhite555, -2, 0x3DEF},
    };
    for (const Row& row : rows) {
        Open(row.layout, row.fill);
        if (row.type == -1) {
            game->DarkenBox(10, 10, 20, 20);
        } else if (row.type == -2) {
            display().DarkenRect(10, 10, 20, 20);
        } else {
            display().ShadeBox(10, 10, 20, 20, row.type);
        }
        // Opposite corners are inside, and the pixel to the right of one and the pixel above the
        // top edge are not, so the box is 10..20 in both directions.
        EXPECT_EQ(At(10, 10), row.expected) << row.name;
        EXPECT_EQ(At(20, 20), row.expected) << row.name;
        EXPECT_EQ(At(21, 20), row.fill) << row.name;
        EXPECT_EQ(At(20, 9), row.fill) << row.name;
    }
}

TEST_F(PixelTest, PutPixelAndHighlight) {
    struct Row {
        const char* name;
        PixelLayout layout;
        uint16_t fill;
        bool highlight;  // else PutPixel
        int x, y;
        uint8_t r, g, b;
        // Colour bytes lose their low bits: 255, 128, 64 becomes 31, 32, 8 in 565, or 0xFC08, and
        // 31, 16, 8 in 555, or 0x7E08.
        uint16_t expected;  // at (x, y), or the fill when outside
    };
    // The highlight results agree with half the pixel plus a fixed grey of 8, 16, 8 in 565: black
    // gives 0x4208, and white, halved to 15, 31, 15, gives 23, 47, 23, or 0xBDF7. In 555 the grey
    // is 8, 8, 8. So white gets darker, but a highlight never overflows a component.
    const Row rows[] = {
        {"565 white", PixelLayout::k565, 0, false, 10, 10, 255, 255, 255, 0xFFFF},
        {"555 white", PixelLayout::k555, 0, false, 10, 10, 255, 255, 255, 0x7FFF},
        {"565 keeps top bits", PixelLayout::k565, 0, false, 10, 10, 255, 128, 64, 0xFC08},
        {"555 keeps top bits", PixelLayout::k555, 0, false, 10, 10, 255, 128, 64, 0x7E08},
        {"last pixel", PixelLayout::k565, 0, false, 799, 599, 255, 255, 255, 0xFFFF},
        {"BGR draws nothing", PixelLayout::kBgr565, 0, false, 10, 10, 255, 255, 255, 0},
        {"565 highlight of black", PixelLayout::k565, 0, true, 10, 10, 0, 0, 0, 0x4208},
        {"555 highlight of black", PixelLayout::k555, 0, true, 10, 10, 0, 0, 0, 0x2108},
        {"565 highlight of white", PixelLayout::k565, kWhite565, true, 3, 4, 0, 0, 0, 0xBDF7},
        {"555 highlight of white", PixelLayout::k555, kWhite555, true, 3, 4, 0, 0, 0, 0x5EF7},
        {"BGR highlight unchanged", PixelLayout::kBgr565, 0x1234, true, 3, 4, 0, 0, 0, 0x1234},
    };
    for (const Row& row : rows) {
        Open(row.layout, row.fill);
        if (row.highlight) {
            display().HighlightPixel(row.x, row.y);
        } else {
            display().PutPixel(row.x, row.y, row.r, row.g, row.b);
        }
        EXPECT_EQ(At(row.x, row.y), row.expected) << row.name;
        // At most one pixel, not exactly one, because the BGR rows change none.
        EXPECT_LE(Changed(row.fill), 1) << row.name;
    }

    // Outside the screen nothing is written, neither past the right edge nor wrapped into the
    // next row.
    const int outside[][2] = {{-1, 0}, {0, -1}, {800, 0}, {0, 600}, {799, 600}};
    // At 800, 0 a plain index would land past the row's visible end, or on the next row if the
    // pitch equals the width; at -1, 0 it would fall before the buffer, and at 799, 600 after it.
    for (const auto& at : outside) {
        Open(PixelLayout::k565, 0);
        display().PutPixel(at[0], at[1], 255, 255, 255);
        display().HighlightPixel(at[0], at[1]);
        EXPECT_EQ(Changed(0), 0) << at[0] << "," << at[1];
    }
}

// The frame colour is laid down first in full and then halved with the box: 152, 123, 54 is 19,
// 30, 6 in 565, halved 9, 15, 3, or 0x49E3.
TEST_F(PixelTest, FramedBoxHasAHalvedTwoPixelBorder) {
    struct Row {
        const char* name;
        PixelLayout layout;
        uint16_t fill;
        uint16_t border;  // RGB(152,123,54) halved
        uint16_t inside;  // the fill halved
    };
    const Row rows[] = {
        {"565", PixelLayout::k565, kWhite565, 0x49E3, 0x7BEF},
        {"555", PixelLayout::k555, kWhite555, 0x24E3, 0x3DEF},
    };
    for (const Row& row : rows) {
        Open(row.layout, row.fill);
        display().DrawFramedBox(10, 20, 19, 29);
        // One list serves both directions: columns 10, 11, 18, 19, and with 10 added, rows 20, 21,
        // 28, 29. Column 14 and row 24 run through the middle, so each probe meets only one side
        // of the frame.
        for (const int border : {10, 11, 18, 19}) {
            EXPECT_EQ(At(border, 24), row.border) << row.name << " column " << border;
            EXPECT_EQ(At(14, border + 10), row.border) << row.name << " row " << border + 10;
        }
        // The first and last pixels inside the border, which would show a frame three pixels
        // thick.
        EXPECT_EQ(At(12, 22), row.inside) << row.name;
        EXPECT_EQ(At(17, 27), row.inside) << row.name;
        // The box is 10 by 10 and the inside is halved as well, so the whole area changes, not
        // only the frame.
        EXPECT_EQ(Changed(row.fill), 100) << row.name;
    }
    // Clipped at the right edge: the border follows the clipped box.
    Open(PixelLayout::k565, kWhite565);
    display().DrawFramedBox(790, 0, 900, 9);
    // The box is cut to columns 790..799 before the frame is placed. Had the frame been placed
    // first, its right side would lie at 899 and 900, off the screen.
    EXPECT_EQ(At(799, 5), 0x49E3);
    EXPECT_EQ(At(798, 5), 0x49E3);
    EXPECT_EQ(At(797, 5), 0x7BEF);
    EXPECT_EQ(Changed(kWhite565), 100);
}

TEST_F(PixelTest, FrameLinesAndOutline) {
    constexpr uint16_t kFrame565 = 0x49C5;  // RGB(73,58,42)
    Open(PixelLayout::k565, 0);
    // 5 and 3 are distances to the far edges, not counts of pixels: the outline is 6 columns wide
    // and 4 rows high.
    game->DrawRectOutline(10, 20, 5, 3);
    // Columns 10..15 and rows 20..23, the corners closed.
    const int on[][2] = {{10, 20}, {14, 20}, {15, 20}, {10, 23}, {15, 23}, {10, 22}, {15, 21}};
    for (const auto& at : on) EXPECT_EQ(At(at[0], at[1]), kFrame565) << at[0] << "," << at[1];
    // Two full rows of 6, and the 2 side pixels of each of the two rows between them: 16. The
    // corners are counted once.
    EXPECT_EQ(Changed(0), 2 * 6 + 2 * 2);
    EXPECT_EQ(At(12, 21), 0) << "inside";
    EXPECT_EQ(At(16, 20), 0);
    EXPECT_EQ(At(10, 24), 0);

    Open(PixelLayout::k555, 0);
    // The arguments are kind, length, x and y. Kind 2 goes down: 4 pixels in column 3, from row 5
    // to row 8.
    game->DrawFrameLine(2, 4, 3, 5);
    EXPECT_EQ(At(3, 5), 0x24E5);
    EXPECT_EQ(At(3, 8), 0x24E5);
    EXPECT_EQ(Changed(0), 4);
    // Drawn on the same screen without a new Open, so the 4 pixels of the line above must still be
    // the only change.
    game->DrawFrameLine(3, 4, 30, 30);
    game->DrawFrameLine(1, 0, 30, 30);
    game->DrawFrameLine(1, -3, 30, 30);
    EXPECT_EQ(Changed(0), 4) << "other kinds and empty lengths draw nothing";
}

TEST_F(PixelTest, SplitColorUsesTheFormatsWidths) {
    struct Row {
        const char* name;
        PixelLayout layout;
        int16_t r, g, b;
    };
    // Green 128 is 32 in six bits and 16 in five; red and blue are five bits wide in both formats.
    const Row rows[] = {
        {"565", PixelLayout::k565, 31, 32, 8},
        {"555", PixelLayout::k555, 31, 16, 8},
        {"BGR leaves the outputs", PixelLayout::kBgr565, -7, -7, -7},
    };
    for (const Row& row : rows) {
        Open(row.layout, 0);
        // No component can be negative, so -7 still there afterwards proves that the output was
        // not written.
        int16_t r = -7, g = -7, b = -7;
        display().SplitColor(RGB(255, 128, 64), &r, &g, &b);
        EXPECT_EQ(r, row.r) << row.name;
        EXPECT_EQ(g, row.g) << row.name;
        EXPECT_EQ(b, row.b) << row.name;
    }
}

// Until Init there is no surface, and drawPixels is null. The calls have to return before they
// compute an address from it; reaching the last line is most of the test.
TEST(PixelPrimitivesTest, BeforeInitDrawNothing) {
    DisplayHost host;
    DXC_ddraw display(host);
    display.ShadeBox(0, 0, 10, 10, SHADE_FILL_GREY);
    display.PutPixel(1, 1, 255, 255, 255);
    display.HighlightPixel(1, 1);
    display.DrawFramedBox(0, 0, 10, 10);
    EXPECT_EQ(display.drawPixels, nullptr);
}

TEST_F(PixelTest, ScreenModeBeyondTheSurfaceStaysInsideIt) {
    // The screen mode decides the clipping; a mode larger than the surface (set behind the
    // display's back) must not let a box run past the surface's memory.
    Open(PixelLayout::k565, 0);
    // The mode is set by a free function and not through the display, so the surface keeps its
    // 800x600 while the clipping limits grow.
    SetScreenMode(SCREEN_MODE_1024X768);
    display().ShadeBox(0, 0, 2000, 2000, SHADE_FILL_DARK);
    display().PutPixel(900, 700, 255, 255, 255);
    // The box is cut to the surface and not to 1024x768: 480,000 pixels. The fill is not black, so
    // each pixel it covers is counted against 0.
    EXPECT_EQ(Changed(0), 800 * 600);
    EXPECT_EQ(display().ClearDrawSurface(), platform::kOk);
    EXPECT_EQ(Changed(0), 0);
    // The mode outlives this display, so it is put back for whatever runs after this test in the
    // same process.
    SetScreenMode(SCREEN_MODE_800X600);
}

}  // namespace

namespace {

// Every writer of the frame's pixels outside the sprite blitters (the primitives, text, lines
// and the bolt, a fill and a clear), over a patterned screen: each row it changes is marked
// written, so that the present shows it.
TEST_F(PixelTest, EveryWriterMarksTheRowsItChanges) {
    // The name goes into the failure trace; the function gets the game, because some writers
    // belong to the game and others to its display or surface.
    struct Writer {
        const char* name;
        std::function<void(CGame&)> write;
    };
    // Each entry has to change at least one pixel of the pattern, or the check at the end of the
    // loop fails. PutPixel's 1, 2, 3 all drop to 0, but the pattern at 799, 599 is 13380, so black
    // is still a change there. Several entries reach over an edge on purpose, where the rows
    // marked have to follow the clipped shape.
    const Writer writers[] = {
        {"ShadeBox half", [](CGame& g) { g.display.ShadeBox(-5, 40, 100, 60, SHADE_HALF); }},
        {"ShadeBox grey",
         [](CGame& g) { g.display.ShadeBox(700, 590, 900, 700, SHADE_FILL_GREY); }},
        {"ShadeBox dark", [](CGame& g) { g.display.ShadeBox(10, 10, 20, 12, SHADE_FILL_DARK); }},
        {"DarkenRect", [](CGame& g) { g.display.DarkenRect(3, 100, 400, 101); }},
        {"PutPixel", [](CGame& g) { g.display.PutPixel(799, 599, 1, 2, 3); }},
        {"DrawFramedBox", [](CGame& g) { g.display.DrawFramedBox(50, 200, 90, 230); }},
        {"HighlightPixel", [](CGame& g) { g.display.HighlightPixel(0, 300); }},
        {"text",
         [](CGame& g) {
             // Text is drawn between BeginText and EndText, so the entry makes the three calls in
             // that order.
             g.display.BeginText();
             g.display.DrawTextAt(30, 400, "Written rows", 0x00FFFFFF);
             g.display.EndText();
         }},
        {"additive line", [](CGame& g) { g.DrawAdditiveLine(10, 20, 300, 180, 20, 30, 20); }},
        {"additive line, off the edges",
         [](CGame& g) { g.DrawAdditiveLine(-50, 550, 900, 620, 20, 30, 20); }},
        {"thin bolt", [](CGame& g) { g.DrawLightningBolt(400, 100, 420, 500, 2, 3, 2); }},
        {"thick bolt", [](CGame& g) { g.DrawLightningBolt(100, 100, 150, 500, -2, 3, 1); }},
        {"a copy from another surface",
         [](CGame& g) {
             platform::Surface other(64, 8);
             other.Fill(0x1234);
             g.display.drawSurface->Blt(30, 500, other, {0, 0, 64, 8}, false);
         }},
        {"clear", [](CGame& g) { g.display.ClearDrawSurface(); }},
    };
    for (const Format& f : kFormats) {
        Open(f.layout, f.white);
        // Taken after Open, which replaces the game and with it the surface; a reference kept from
        // the format before would dangle.
        platform::Surface& screen = *display().drawSurface;
        for (const Writer& writer : writers) {
            SCOPED_TRACE(std::string(f.name) + ", " + writer.name);
            for (int y = 0; y < screen.Height(); ++y) {
                for (int x = 0; x < screen.Width(); ++x) {
                    // Neighbouring pixels differ by 7 across and 13 down, so a writer can hardly
                    // meet its own colour along a whole row. The mask keeps the values to bits the
                    // layout uses. The pattern is laid again for each writer, since they share one
                    // screen.
                    display().drawPixels[y * display().pitch + x] =
                        static_cast<uint16_t>((x * 7 + y * 13) & f.white);
                }
            }
            // Sized by the pitch, not the width, so that row y starts at y * Pitch() in the copy
            // just as it does on the surface.
            std::vector<uint16_t> before(static_cast<size_t>(screen.Pitch()) * screen.Height());
            std::copy_n(std::as_const(screen).Pixels(), before.size(), before.begin());
            // Takes the marks left by the pattern and by the writers before. Without it those rows
            // could still count as written, and a writer that marked nothing would pass.
            screen.TakeRows(platform::Surface::kPresentReader);
            writer.write(*game);
            // Taken again after the writer, so that RowChanged below answers for what was marked
            // since the first take.
            screen.TakeRows(platform::Surface::kPresentReader);
            int changedRows = 0;
            for (int y = 0; y < screen.Height(); ++y) {
                const uint16_t* const row = display().drawPixels + y * display().pitch;
                // Compares only the visible width; whatever lies between the width and the pitch
                // is never shown.
                const bool changed =
                    !std::equal(row, row + screen.Width(), before.begin() + y * screen.Pitch());
                changedRows += changed ? 1 : 0;
                // Checked one way only: a changed row must be marked, while a marked row that did
                // not change is allowed, as it costs a copy but loses nothing on the screen.
                EXPECT_TRUE(!changed || screen.RowChanged(y, platform::Surface::kPresentReader))
                    << "row " << y;
            }
            // Keeps the check above from passing for nothing: a writer that drew no pixel would
            // satisfy it on each row.
            EXPECT_GT(changedRows, 0);
        }
    }
}

}  // namespace
