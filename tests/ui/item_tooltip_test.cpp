// The item tooltips in the pixels of the sample art: the box form shades exactly the box that
// the widest line sets, colours the name and each description line by what it says and is cut
// at the screen's last column; the plain form draws only its shadowed lines; the bag tooltip
// draws the item's picture first.
#include <gtest/gtest.h>

#include <cstring>

#include "media/text_draw.h"
#include "platform/platform.h"
#include "ui/bag_items.h"
#include "ui/sample_game.h"

namespace {

using dialog_test::SampleGame;

constexpr int kWidth = 800;
constexpr int kHeight = 600;

class ItemTooltipTest : public ::testing::Test {
  protected:
    ItemTooltipTest() : sample("2") {
        // A cap with a casting bonus and a poison resistance: four lines, the second the
        // widest.
        std::strcpy(item.name, "LeatherCap");
        item.kind = 1;
        item.equipPosition = 1;
        item.endurance = 200;
        item.sprite = 2;
        item.attribute = 0x00AA1200;
        Clear();
    }

    CGame& game() { return sample.game(); }

    // The whole frame in one grey, so that text and shading stand out.
    void Clear() {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) Put(x, y, background());
        }
    }
    void Put(int x, int y, uint16_t pixel) {
        game().display.drawPixels[y * game().display.pitch + x] = pixel;
    }
    uint16_t background() { return sample.Colour(200, 200, 200); }
    uint16_t shaded() { return sample.Colour(100, 100, 100); }
    void MouseAt(int x, int y) {
        sample.host().InjectMouseMove(x, y);
        sample.host().InjectMouseMove(x, y);
    }

    // How many pixels of a row band [top, top + 15) from x0 to x1 have the colour.
    int CountIn(int x0, int x1, int top, uint16_t colour) {
        int n = 0;
        for (int y = top; y < top + 15; ++y) {
            for (int x = x0; x < x1 && x < kWidth; ++x) n += sample.Pixel(x, y) == colour;
        }
        return n;
    }

    SampleGame sample;
    CItem item;
};

TEST_F(ItemTooltipTest, TheBoxFitsTheWidestLineAndColoursEachLine) {
    CGame& g = game();
    g.showItemBoxes = 1;
    const int ox = 120;
    const int oy = 200;
    const int w = GetTextWidth("Magic Casting Probability+30%");
    DrawItemTooltip(g, item, 40, 50, ox, oy);

    // Four lines: the box runs from oy + 25 to oy + 28 + 60, from ox to ox + w.
    EXPECT_EQ(sample.Pixel(ox, oy + 25), shaded());
    EXPECT_EQ(sample.Pixel(ox + w, oy + 88), shaded());
    EXPECT_EQ(sample.Pixel(ox - 1, oy + 60), background());
    EXPECT_EQ(sample.Pixel(ox + w + 1, oy + 60), background());
    EXPECT_EQ(sample.Pixel(ox + 2, oy + 24), background());
    EXPECT_EQ(sample.Pixel(ox + 2, oy + 89), background());

    struct Line {
        const char* name;
        int top;
        int r, g, b;
    };
    for (const Line& line :
         {Line{"name", oy + 25, 234, 176, 51}, Line{"casting probability", oy + 40, 214, 72, 72},
          Line{"poison resistance", oy + 55, 145, 209, 61},
          Line{"endurance", oy + 70, 255, 255, 255}}) {
        EXPECT_GT(CountIn(ox, ox + w, line.top, sample.Colour(line.r, line.g, line.b)), 10)
            << line.name;
    }
    EXPECT_EQ(CountIn(ox, ox + w, oy + 40, sample.Colour(145, 209, 61)), 0);

    // The picture first: sprite 2, frame 0 of the sample items at its given point.
    EXPECT_EQ(sample.Pixel(40 + 5, 50 + 5), sample.Colour(102, 153, 204));
}

TEST_F(ItemTooltipTest, NearTheRightEdgeTheBoxIsCutAtTheLastColumn) {
    CGame& g = game();
    g.showItemBoxes = 1;
    DrawItemTooltip(g, item, 40, 50, 700, 300);
    EXPECT_EQ(sample.Pixel(799, 325), shaded());
    EXPECT_EQ(sample.Pixel(799, 388), shaded());
    EXPECT_EQ(sample.Pixel(799, 389), background());
}

TEST_F(ItemTooltipTest, ThePlainGroundTooltipDrawsShadowedLinesOnly) {
    CGame& g = game();
    g.showItemBoxes = 0;
    MouseAt(150, 220);
    g.DrawGroundItemTooltip(item, 1, 2, 3, 4);
    const int w = GetTextWidth("Magic Casting Probability+30%");
    // The special item's name in green, the other lines grey, each with its dark shadow.
    EXPECT_GT(CountIn(150, 150 + w, 245, sample.Colour(0, 255, 50)), 10);
    EXPECT_EQ(CountIn(150, 150 + w, 245, sample.Colour(255, 255, 255)), 0);
    for (const int top : {260, 275, 290}) {
        EXPECT_GT(CountIn(150, 150 + w, top, sample.Colour(150, 150, 150)), 10) << top;
        EXPECT_GT(CountIn(150, 150 + w, top, sample.Colour(5, 5, 5)), 10) << top;
    }
    // No box: the corner the box form would shade keeps the background; nothing below.
    EXPECT_EQ(sample.Pixel(150 + w, 220 + 88), background());
    EXPECT_EQ(CountIn(0, kWidth, 305, background()), kWidth * 15);
}

// A relative mouse that cannot be read (the device lost) reports nothing new: the ground tooltip
// stays at the cursor's last place, not at the screen's corner.
TEST_F(ItemTooltipTest, TheGroundTooltipStaysAtTheCursorWhenTheMouseCannotBeRead) {
    CGame& g = game();
    g.showItemBoxes = 0;
    g.input.absoluteCursor = 0;
    g.input.PlaceCursor(150, 220);
    sample.host().input().Unacquire();
    g.DrawGroundItemTooltip(item, 1, 2, 3, 4);
    const int w = GetTextWidth("Magic Casting Probability+30%");
    EXPECT_GT(CountIn(150, 150 + w, 245, sample.Colour(0, 255, 50)), 10);
    EXPECT_EQ(CountIn(0, 150, 25, sample.Colour(0, 255, 50)), 0);
}

}  // namespace
