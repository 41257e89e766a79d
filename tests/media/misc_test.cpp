// CMisc: directions, the line walk, slope directions, text checks, colour splitting and the
// chat line fit.
#include "media/misc.h"

#include <gtest/gtest.h>

#include <string>

#include "media/pixel_format.h"
#include "platform/text.h"
#include "support/fixed_width_font.h"

namespace {

// Y grows downward, so going from y 10 to y 9 is north. The reverse call takes the points in the
// same order and gives the opposite direction; for two equal points both calls give DIR_NONE.
TEST(MiscTest, DirectionBetweenPoints) {
    struct Row {
        int x1, y1, x2, y2;
        int direction;
        int reverse;
    };
    const Row rows[] = {
        {10, 10, 10, 9, DIR_NORTH, DIR_SOUTH},
        {10, 10, 11, 9, DIR_NORTHEAST, DIR_SOUTHWEST},
        {10, 10, 11, 10, DIR_EAST, DIR_WEST},
        {10, 10, 11, 11, DIR_SOUTHEAST, DIR_NORTHWEST},
        {10, 10, 10, 11, DIR_SOUTH, DIR_NORTH},
        {10, 10, 9, 11, DIR_SOUTHWEST, DIR_NORTHEAST},
        {10, 10, 9, 10, DIR_WEST, DIR_EAST},
        {10, 10, 9, 9, DIR_NORTHWEST, DIR_SOUTHEAST},
        {5, 5, 5, 5, DIR_NONE, DIR_NONE},
        // Coordinates are 16-bit: 65535 is -1, west of 0.
        {0, 0, 65535, 0, DIR_WEST, DIR_EAST},
    };
    const CMisc misc;
    for (const Row& r : rows) {
        EXPECT_EQ(misc.GetDirection(r.x1, r.y1, r.x2, r.y2), r.direction)
            << r.x1 << "," << r.y1 << " -> " << r.x2 << "," << r.y2;
        EXPECT_EQ(misc.GetReverseDirection(r.x1, r.y1, r.x2, r.y2), r.reverse);
    }
}

// The expected values follow an error walk along the longer axis. For 0,0 to 4,2 a step adds 2 to
// the error, and when it exceeds 4, y moves by one and 4 is taken off. The error runs 2, 4, 2, 4,
// 2, so four steps end at 4,1 and only the fifth reaches y 2.
TEST(MiscTest, LinePointCarriesTheErrorTerm) {
    struct Row {
        int x0, y0, x1, y1, error, steps;
        int x, y, errorOut;
    };
    const Row rows[] = {
        {0, 0, 4, 2, 0, 2, 2, 0, 4}, {0, 0, 4, 2, 0, 4, 4, 1, 4},
        {0, 0, 4, 2, 0, 5, 5, 2, 2},  // one step beyond the end point
        {0, 0, 4, 2, 0, 9, 5, 2, 2},  // never more than the longer axis plus one
        {0, 0, 4, 2, 0, 0, 1, 0, 2},  // at least one step
        {0, 0, 2, 4, 0, 4, 1, 4, 4},  // y the longer axis
        {4, 2, 0, 0, 0, 4, 0, 1, 4},  // walking toward smaller coordinates
    };
    const CMisc misc;
    for (const Row& r : rows) {
        // Start values that no row expects, so an output that was not written would show up.
        int x = -99;
        int y = -99;
        // The error is both input and output. Copying it from the row keeps the table constant,
        // and a caller that continues a walk has to pass the returned value back in.
        int error = r.error;
        misc.GetLinePoint(r.x0, r.y0, r.x1, r.y1, &x, &y, &error, r.steps);
        EXPECT_EQ(x, r.x) << "steps " << r.steps;
        EXPECT_EQ(y, r.y) << "steps " << r.steps;
        EXPECT_EQ(error, r.errorOut) << "steps " << r.steps;
    }

    // At the end point already: the point itself, and the error is left as it was.
    int x = 0;
    int y = 0;
    // A value the walk would not produce by itself, so any write to the error would be seen.
    int error = 17;
    misc.GetLinePoint(3, 3, 3, 3, &x, &y, &error, 5);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 3);
    EXPECT_EQ(error, 17);
}

// A slanted line counts as straight once one axis is long enough against the other: 3 by 1 is
// still southeast, 4 by 1 is already east. Equal points give DIR_NORTH here, not the DIR_NONE that
// GetDirection returns.
TEST(MiscTest, DirectionBySlope) {
    struct Row {
        int x1, y1, x2, y2;
        int direction;
    };
    const Row rows[] = {
        {0, 0, 1, 10, DIR_SOUTH},     {0, 0, 10, 1, DIR_EAST},     {0, 0, 5, 5, DIR_SOUTHEAST},
        {0, 0, -5, 5, DIR_SOUTHWEST}, {0, 0, 0, 0, DIR_NORTH},     {0, 5, 0, 0, DIR_NORTH},
        {0, 0, 0, 5, DIR_SOUTH},      {5, 0, 0, 0, DIR_WEST},      {0, 0, 5, 0, DIR_EAST},
        {5, 5, 0, 0, DIR_NORTHWEST},  {0, 5, 5, 0, DIR_NORTHEAST}, {0, 0, -10, 1, DIR_WEST},
        {0, 0, 3, 1, DIR_SOUTHEAST},  {0, 0, 4, 1, DIR_EAST},      {1, 10, 0, 0, DIR_NORTH},
    };
    const CMisc misc;
    for (const Row& r : rows) {
        EXPECT_EQ(misc.GetDirectionBySlope(r.x1, r.y1, r.x2, r.y2), r.direction)
            << r.x1 << "," << r.y1 << " -> " << r.x2 << "," << r.y2;
    }
}

TEST(MiscTest, TextChecks) {
    struct Row {
        std::string text;
        int noSpaces, ascii, alphanumeric, allowed, email;
    };
    // The empty string passes everything but the address check. A tab or line feed is no space to
    // HasNoSpaces, yet IsAllowedText refuses both. Bytes 0xF1 and 0xD1 are allowed text without
    // being ASCII or alphanumeric, while 0xE1 is refused. The literal with 0xF1 is split because
    // the following "a" would otherwise be read as another hex digit.
    const Row rows[] = {
        {"", 1, 1, 1, 1, 0},
        {"Abc123", 1, 1, 1, 1, 0},
        {"a b", 0, 1, 0, 1, 0},
        {"fish&chips", 1, 1, 0, 0, 0},
        {"it's", 1, 1, 0, 0, 0},
        {"why? 10:30 @home", 0, 1, 0, 1, 0},
        {"a;b", 1, 1, 0, 0, 0},
        {"[x]", 1, 1, 0, 0, 0},
        {"tab\there", 1, 1, 0, 0, 0},
        {"line\n", 1, 1, 0, 0, 0},
        {"ma\xF1"
         "ana",
         1, 0, 0, 1, 0},
        {"\xD1", 1, 0, 0, 1, 0},
        {"caf\xE1", 1, 0, 0, 0, 0},
        {"a@b.c", 1, 1, 0, 1, 0},     // 5 characters: too short for an address
        {"ab@cd.e", 1, 1, 0, 1, 1},   // 7 characters
        {"ab.cd@e", 1, 1, 0, 1, 1},   // the full stop before the at sign
        {"abcdefg@", 1, 1, 0, 1, 0},  // no full stop
    };
    const CMisc misc;
    for (const Row& r : rows) {
        const char* t = r.text.c_str();
        EXPECT_EQ(misc.HasNoSpaces(t), r.noSpaces) << r.text;
        EXPECT_EQ(misc.IsAscii(t), r.ascii) << r.text;
        EXPECT_EQ(misc.IsAlphanumeric(t), r.alphanumeric) << r.text;
        EXPECT_EQ(misc.IsAllowedText(t), r.allowed) << r.text;
        // The address check wants enough length, an at sign and a full stop, in either order, so
        // ab.cd@e passes.
        EXPECT_EQ(misc.IsEmailAddress(t), r.email) << r.text;
    }
}

TEST(MiscTest, ReplaceCharInPlace) {
    // An array, not a pointer to a literal, because the characters are overwritten where they
    // stand.
    char text[] = "a_b_c";
    CMisc().ReplaceChar(text, '_', ' ');
    EXPECT_STREQ(text, "a b c");
}

TEST(MiscTest, SplitColorByPixelFormat) {
    // Red sits in the lowest byte, so the packed value is 0x4080FF. Five-bit channels drop three
    // bits (255 to 31, 64 to 8). Green drops two bits in 565, giving 32, and three in 555, giving
    // 16.
    const uint32_t colour = 255 | (128u << 8) | (64u << 16);  // RGB(255, 128, 64)
    const CMisc misc;
    int16_t r = -1;
    int16_t g = -1;
    int16_t b = -1;
    misc.SplitColor(PIXEL_FORMAT_565, colour, &r, &g, &b);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(g, 32);
    EXPECT_EQ(b, 8);
    misc.SplitColor(PIXEL_FORMAT_555, colour, &r, &g, &b);
    EXPECT_EQ(r, 31);
    EXPECT_EQ(g, 16);
    EXPECT_EQ(b, 8);
    // Reset first, since the results of the 555 call would hide whether this call writes anything.
    // For the BGR format the outputs stay as the caller set them.
    r = g = b = -1;
    misc.SplitColor(PIXEL_FORMAT_BGR, colour, &r, &g, &b);
    EXPECT_EQ(r, -1);
    EXPECT_EQ(g, -1);
    EXPECT_EQ(b, -1);
}

// Every character is 10 pixels wide.
using test_support::FixedWidthFont;

// The result is the number of characters at which the width first passes the limit, counting the
// one that crosses it, and 0 when the line fits. At 10 pixels a character, 30 fit and the 31st
// crosses, so 40 characters also give 31. A null font gives 0 too, which a caller cannot tell from
// a line that fits.
TEST(MiscTest, FitLengthOfAChatLine) {
    const FixedWidthFont font;
    const CMisc misc;
    EXPECT_EQ(misc.GetFitLength(&font, std::string(30, 'x').c_str()), 0);   // 300 pixels
    EXPECT_EQ(misc.GetFitLength(&font, std::string(31, 'x').c_str()), 31);  // 310 pixels
    EXPECT_EQ(misc.GetFitLength(&font, std::string(40, 'x').c_str()), 31);
    EXPECT_EQ(misc.GetFitLength(nullptr, std::string(40, 'x').c_str()), 0);
}

}  // namespace
