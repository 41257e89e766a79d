// Bitmap-font text: where each font puts its glyphs (the pen advances of the title, spaced,
// styled and digit fonts), the copies each routine draws around a glyph, and the longest text
// each one draws.
#include "media/bitmap_font.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "media/color_tables.h"
#include "support/archive_fixture.h"
#include "support/display_host.h"

namespace {

using test_support::DisplayHost;
using test_support::EncodeArchive;
using test_support::EncodeRgbBmp;
using test_support::EntrySpec;
using test_support::FrameSpec;
using test_support::Rgb;

constexpr uint16_t kBlack = 0;
constexpr uint16_t kGlyph = 0x528A;  // RGB(80,80,80) in 565: the glyph pixel as drawn plainly
constexpr int kRow = 50;             // the y every test draws at

// Every glyph of the test fonts is one opaque pixel at its pen position. A glyph frame of the
// plain and styled fonts is 6 pixels wide (the opaque one and five key-coloured ones), so its
// advance is 6; a title or digit glyph frame is the single pixel.
class BitmapFontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        BuildColorTables();
        game = std::make_unique<CGame>(host);
        ASSERT_TRUE(game->display.Init(1, 0, 0));
        game->frameTime = 5000;
        const Rgb key{255, 0, 255};
        const Rgb grey{80, 80, 80};
        const std::string bmp = EncodeRgbBmp({{key, grey, key, key, key, key, key}});
        const auto entry = [&bmp](int frames, int16_t width) {
            return EntrySpec{std::vector<FrameSpec>(frames, FrameSpec{1, 0, width, 1, 0, 0}), bmp};
        };
        // Slots 27, 28 and 30, 31.
        host.data().WriteFile("sprites/fontsa.pak",
                              EncodeArchive({entry(16, 1), entry(3 * 95, 6)}, false));
        host.data().WriteFile("sprites/fontsb.pak",
                              EncodeArchive({entry(90, 1), entry(95, 6)}, false));
        game->LoadSpritePak("fontsa", SPRITE_FONT_DIGITS, 2, false);
        game->LoadSpritePak("fontsb", SPRITE_FONT_TITLE, 2, false);
        for (const int slot :
             {SPRITE_FONT_DIGITS, SPRITE_FONT_STYLES, SPRITE_FONT_TITLE, SPRITE_FONT_PLAIN}) {
            ASSERT_NE(game->sprites[slot], nullptr) << slot;
        }
        Clear();
    }
    void Clear() { game->display.drawSurface->Fill(kBlack); }
    uint16_t At(int x, int y) { return game->display.drawPixels[y * game->display.pitch + x]; }
    // The columns of a row that hold anything but black.
    std::vector<int> Drawn(int y) {
        std::vector<int> columns;
        for (int x = 0; x < game->display.width; ++x) {
            if (At(x, y) != kBlack) columns.push_back(x);
        }
        return columns;
    }

    DisplayHost host;
    std::unique_ptr<CGame> game;
};

using Columns = std::vector<int>;

TEST_F(BitmapFontTest, TitleTextAdvancesByTheTitleWidths) {
    struct Row {
        const char* name;
        const char* text;
        Columns glyphs;  // pen positions of drawn glyphs
    };
    const Row rows[] = {
        {"A is 15 wide", "A1", {100, 115}},
        {"a space advances 5 and draws nothing", "A 1", {100, 120}},
        {"lower case", "mw", {100, 111}},
        {"first and last codes", "!z", {100, 108}},
        {"127 and 200 advance 5, draw nothing", "\x7F\xC8!", {110}},
        {"{ is past the font and advances 5", "{!", {105}},
    };
    for (const Row& row : rows) {
        Clear();
        game->DrawBitmapText(100, kRow, row.text, 0, 0, 0);
        // Each glyph has its brighter copy one pixel to the right.
        Columns expected;
        for (const int x : row.glyphs) {
            expected.push_back(x);
            expected.push_back(x + 1);
        }
        EXPECT_EQ(Drawn(kRow), expected) << row.name;
        for (const int x : row.glyphs) {
            EXPECT_EQ(At(x, kRow), kGlyph) << row.name << ": the glyph itself is drawn plainly";
            EXPECT_NE(At(x + 1, kRow), kGlyph) << row.name << ": the copy is brighter";
        }
    }
    // With deltas the glyph is colour-shifted too.
    Clear();
    game->DrawBitmapText(100, kRow, "A", -5, 0, 0);
    EXPECT_EQ(At(100, kRow), kGlyph - (5 << 11));
}

TEST_F(BitmapFontTest, SpacedTextAddsTwoPixelsAndNoBrightCopy) {
    game->DrawSpacedBitmapText(100, kRow, "A1 !", 0, 0, 0);
    EXPECT_EQ(Drawn(kRow), (Columns{100, 117, 132}));
    EXPECT_EQ(At(100, kRow), kGlyph);

    // A colour is split into deltas: RGB(8,0,0) adds one to red.
    Clear();
    game->DrawSpacedBitmapText(100, kRow, "A", 8, 0, 0);
    EXPECT_EQ(At(100, kRow), kGlyph + (1 << 11));
}

TEST_F(BitmapFontTest, StyledTextAdvancesByTheGlyphFrameWidth) {
    struct Row {
        const char* name;
        const char* text;
        int style;
        Columns glyphs;
    };
    const Row rows[] = {
        {"plain font", "AB", -1, {100, 106}},
        {"style 2", "AB", 2, {100, 106}},
        {"space is a glyph of its own width", "A B", 0, {100, 106, 112}},
        {"outside 32..126 advances 5",
         "A\x7F"
         "B",
         0,
         {100, 111}},
        {"a style the font does not have draws nothing", "AB", 3, {}},
        {"a negative style draws nothing", "AB", -2, {}},
    };
    for (const Row& row : rows) {
        Clear();
        game->DrawStyledBitmapText(100, kRow, row.text, 0, 0, 0, 0, row.style);
        EXPECT_EQ(Drawn(kRow), row.glyphs) << row.name;
        // The shadow: the glyph again one row lower, at x and x + 1.
        Columns shadow;
        for (const int x : row.glyphs) {
            shadow.push_back(x);
            shadow.push_back(x + 1);
        }
        EXPECT_EQ(Drawn(kRow + 1), shadow) << row.name;
    }
    // Additive: one glyph, no shadow.
    Clear();
    game->DrawStyledBitmapText(100, kRow, "AB", 0, 0, 0, 1, 2);
    EXPECT_EQ(Drawn(kRow), (Columns{100, 106}));
    EXPECT_TRUE(Drawn(kRow + 1).empty());
}

TEST_F(BitmapFontTest, StyledGlyphIsTheStylesBlockOfFrames) {
    // Style 2's A is frame 2 * 95 + 33: give that frame alone a width of 9.
    game->sprites[SPRITE_FONT_STYLES]->frames[223].width = 9;
    game->DrawStyledBitmapText(100, kRow, "AA", 0, 0, 0, 1, 2);
    EXPECT_EQ(Drawn(kRow), (Columns{100, 109}));
    Clear();
    game->DrawStyledBitmapText(100, kRow, "AA", 0, 0, 0, 1, 1);
    EXPECT_EQ(Drawn(kRow), (Columns{100, 106}));
}

TEST_F(BitmapFontTest, DigitsSkipOtherCharactersWithoutAdvance) {
    game->DrawBitmapDigits(0, kRow, "1,234", 0, 0, 0);
    // Each digit at x and its copy at x + 2 on its row, one more at x + 1 a row lower.
    EXPECT_EQ(Drawn(kRow), (Columns{0, 2, 4, 6, 10, 12, 16, 18}));
    EXPECT_EQ(Drawn(kRow + 1), (Columns{1, 5, 11, 17}));
}

TEST_F(BitmapFontTest, LongTextsAreCutAtTheRoutinesLimit) {
    const std::string ones(300, '1');
    // Title font: 99 characters, each 6 wide.
    game->DrawBitmapText(0, kRow, ones.c_str(), 0, 0, 0);
    EXPECT_EQ(Drawn(kRow).size(), 2u * 99);
    EXPECT_EQ(Drawn(kRow).back(), 98 * 6 + 1);

    // Digit font: 199 characters, each 4 wide.
    Clear();
    game->DrawBitmapDigits(0, kRow, ones.c_str(), 0, 0, 0);
    EXPECT_EQ(Drawn(kRow + 1).size(), 199u);
    EXPECT_EQ(Drawn(kRow + 1).back(), 198 * 4 + 1);

    // Styled font: 127 characters, each 6 wide.
    Clear();
    const std::string letters(300, 'A');
    game->DrawStyledBitmapText(0, kRow, letters.c_str(), 0, 0, 0, 1, -1);
    EXPECT_EQ(Drawn(kRow).size(), 127u);
    EXPECT_EQ(Drawn(kRow).back(), 126 * 6);
}

TEST(BitmapFontAdvanceTest, AdvanceTables) {
    struct Row {
        const char* name;
        int actual;
        int expected;
    };
    const Row rows[] = {
        {"title !", TitleFontAdvance('!'), 8},  {"title 1", TitleFontAdvance('1'), 6},
        {"title 6", TitleFontAdvance('6'), 9},  {"title 7", TitleFontAdvance('7'), 10},
        {"title A", TitleFontAdvance('A'), 15}, {"title W", TitleFontAdvance('W'), 20},
        {"title [", TitleFontAdvance('['), 8},  {"title i", TitleFontAdvance('i'), 4},
        {"title z", TitleFontAdvance('z'), 8},  {"title space", TitleFontAdvance(' '), 5},
        {"title {", TitleFontAdvance('{'), 5},  {"title 200", TitleFontAdvance(200), 5},
        {"digit 0", DigitFontAdvance('0'), 6},  {"digit 1", DigitFontAdvance('1'), 4},
        {"digit 9", DigitFontAdvance('9'), 6},  {"comma skipped", DigitFontAdvance(','), 0},
    };
    for (const Row& row : rows) EXPECT_EQ(row.actual, row.expected) << row.name;
}

}  // namespace
