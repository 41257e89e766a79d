// The blend, subtract, colour-shift and colour-floor tables: the example entries of each kind,
// the caps of the green tables per pixel format, and the masks that halve and quarter.
#include "media/blend_tables.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "media/color_tables.h"
#include "media/display.h"
#include "media/pixel_format.h"
#include "support/display_host.h"

namespace {

using platform::PixelLayout;
using test_support::DisplayHost;

// A table is flat, with 64 source entries to a destination row, so destination 10 with source 15
// is entry 655. Both arguments have to stay in 0..63: a source of 64 would read the first entry of
// the next row. The stride is 64 for red too, although red in a pixel ends at 31.
int32_t Entry(const CBlendTable& table, int dest, int src) {
    return table[static_cast<size_t>(dest * 64 + src)];
}

TEST(BlendTablesTest, ExampleEntries) {
    DisplayHost host(PixelLayout::k565);
    DXC_ddraw display(host);
    ASSERT_TRUE(display.Init(1, 0, 0));
    struct Row {
        const char* name;
        // An index into display.blendTables, used as it is in the loop below.
        int table;  // object table position
        int dest, src;
        int32_t expected;
    };
    // Fractions are dropped, never rounded: 50 percent of 9 added to 4 gives 8, and 25 percent of
    // 3 adds nothing to 5. Subtract takes the source from the destination, 20 - 9 = 11. The last
    // row uses a destination of 63, which red in a pixel cannot hold, to show that the cap works
    // even when nothing is subtracted.
    const Row rows[] = {
        {"add 100 red", kBlendAdd100R, 10, 15, 25},
        {"add 100 red capped at 31", kBlendAdd100R, 20, 20, 31},
        {"add 100 green 565 reaches 63", kBlendAdd100G, 40, 40, 63},
        {"add 70 of 10 adds 6, not 7", kBlendAdd70R, 0, 10, 6},
        {"add 70 red capped", kBlendAdd70R, 30, 10, 31},
        {"add 70 green 565 capped at 63", kBlendAdd70G, 60, 10, 63},
        {"add 50", kBlendAdd50R, 4, 9, 8},
        {"add 25 of 3 adds nothing", kBlendAdd25R, 5, 3, 5},
        {"average rounds down", kBlendAverageR, 31, 0, 15},
        {"average of 0 and 1 is 0", kBlendAverageR, 0, 1, 0},
        {"average green", kBlendAverageG, 63, 61, 62},
        {"subtract floors at 0", kBlendSubtractR, 5, 9, 0},
        {"subtract", kBlendSubtractR, 20, 9, 11},
        {"subtract green 565", kBlendSubtractG, 63, 1, 62},
        {"subtract red capped at 31", kBlendSubtractR, 63, 0, 31},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Entry(display.blendTables[row.table], row.dest, row.src), row.expected)
            << row.name;
    }
    // The calculators agree with the tables.
    EXPECT_EQ(display.CalcBlendValue(10, 0, 'R', BLEND_ADDITIVE, kBlendFactor70), 6);
    // The calculators take the source first and the destination second, the reverse of Entry. Here
    // 10 adds 6 to 60, and 66 is cut to 63; with the two swapped the sum would be about 52 and
    // miss the cap.
    EXPECT_EQ(display.CalcBlendValue(10, 60, 'G', BLEND_ADDITIVE, kBlendFactor70), 63);
    EXPECT_EQ(display.CalcSubtractValue(9, 20, 'R'), 11);
}

TEST(BlendTablesTest, GlobalTablesHoldTheSameValuesAsTheFirstTenObjectTables) {
    DisplayHost host(PixelLayout::k565);
    DXC_ddraw display(host);
    ASSERT_TRUE(display.Init(1, 0, 0));
    // The order has to match positions 0 to 9 of blendTables, green before red in each pair,
    // because the loop pairs them by index alone.
    const CBlendTable* const globals[] = {
        &blendAdd100G, &blendAdd100R, &blendAdd70G, &blendAdd70R,   &blendAdd50G,
        &blendAdd50R,  &blendAdd25G,  &blendAdd25R, &blendAverageG, &blendAverageR,
    };
    for (int i = 0; i < 10; ++i) EXPECT_EQ(*globals[i], display.blendTables[i]) << "table " << i;
}

TEST(BlendTablesTest, GreenCapsFollowThePixelFormat) {
    struct Row {
        const char* name;
        PixelLayout layout;
        // The highest value the green tables may hold. 126 is 63 + 63, the largest sum two table
        // indices can give when nothing cuts it.
        int32_t greenMax;
    };
    const Row rows[] = {
        {"565 reaches 63", PixelLayout::k565, 63},
        {"555 never above 31", PixelLayout::k555, 31},
        {"BGR not capped", PixelLayout::kBgr565, 126},
    };
    for (const Row& row : rows) {
        DisplayHost host(row.layout);
        DXC_ddraw display(host);
        ASSERT_TRUE(display.Init(1, 0, 0));
        for (const int t : {kBlendAdd100G, kBlendAdd70G, kBlendAverageG, kBlendSubtractG}) {
            const CBlendTable& table = display.blendTables[t];
            // Only an upper bound is asked here, since not each kind reaches the cap: in BGR the
            // average of 63 and 63 is 63, far below 126.
            const int32_t max = *std::max_element(table.begin(), table.end());
            EXPECT_LE(max, row.greenMax) << row.name << " table " << t;
        }
        // The plain sum does reach the cap, so this one is exact. The globals are shared by the
        // displays, and this row passes only if Init fills them again for the new layout.
        EXPECT_EQ(*std::max_element(blendAdd100G.begin(), blendAdd100G.end()), row.greenMax)
            << row.name;
        // Red is capped at 31 in every format.
        EXPECT_EQ(*std::max_element(blendAdd100R.begin(), blendAdd100R.end()), 31) << row.name;
    }
}

TEST(ColorTablesTest, ExampleEntries) {
    BuildColorTables();
    struct Row {
        const char* name;
        int actual;
        int expected;
    };
    // The shift tables are indexed by component, then by 255 + delta, so index 0 is a delta of
    // -255 and 509 is +254. The floor tables turn this round: 255 + raised value first,
    // destination second. They give the larger of the two, with only the raised value capped,
    // which is why a destination of 40 survives in red.
    const Row rows[] = {
        {"shift R: 0 - 5 gives 1, never 0", colorShiftR[0][255 - 5], 1},
        {"shift R: 0 + 0 gives 1", colorShiftR[0][255], 1},
        {"shift R: 20 + 20 capped at 31", colorShiftR[20][255 + 20], 31},
        {"shift G: 20 + 20", colorShiftG[20][255 + 20], 40},
        {"shift G: 63 + 254 capped at 63", colorShiftG[63][509], 63},
        {"shift R: 31 - 255 gives 1", colorShiftR[31][0], 1},
        {"shift R: 10 - 3", colorShiftR[10][255 - 3], 7},
        {"floor R: raised below the destination keeps it", colorFloorR[255 + 3][10], 10},
        {"floor R: raised 40 capped at 31", colorFloorR[255 + 40][10], 31},
        {"floor G: raised 40", colorFloorG[255 + 40][10], 40},
        {"floor G: raised 200 capped at 63", colorFloorG[255 + 200][10], 63},
        {"floor R: raised 31 exactly", colorFloorR[255 + 31][0], 31},
        {"floor R: raised equal to the destination", colorFloorR[255 + 12][12], 12},
        {"floor R: destination above 31 is kept", colorFloorR[255 + 20][40], 40},
        {"floor G: lowest raised value", colorFloorG[0][0], 0},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
}

TEST(PixelFormatTest, HalfAndQuarterMasks) {
    // Components halve separately, with no bit sliding into the neighbour: 31, 63, 31 become 15,
    // 31, 15, which packs to 0x7BEF. A quarter gives 7, 15, 7, or 0x39E7.
    EXPECT_EQ(HalfPixel(PIXEL_FORMAT_565, 0xFFFF), 0x7BEF);
    EXPECT_EQ(HalfPixel(PIXEL_FORMAT_555, 0x7FFF), 0x3DEF);
    EXPECT_EQ(QuarterPixel(PIXEL_FORMAT_565, 0xFFFF), 0x39E7);
    EXPECT_EQ(QuarterPixel(PIXEL_FORMAT_555, 0x7FFF), 0x1CE7);
    const PixelComponents c565 = SplitPixel(PIXEL_FORMAT_565, 0xFC08);
    EXPECT_EQ(c565.r, 31);
    EXPECT_EQ(c565.g, 32);
    EXPECT_EQ(c565.b, 8);
    // The colour split above, with green in five bits: 32 of 63 becomes 16 of 31, and red moves
    // down to bit 10.
    EXPECT_EQ(ComposePixel(PIXEL_FORMAT_555, 31, 16, 8), 0x7E08);
}

}  // namespace
