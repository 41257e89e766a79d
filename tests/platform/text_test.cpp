// Text on FreeType: monochrome ink in exactly the colour, the 16-pixel cell, additive widths,
// centred word-wrapped layout, Windows-1252 bytes, clipping and finding the face.
#include "platform/text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/platform_temp_dir.h"

namespace {

using platform::Font;
using platform::Rect;
using platform::Surface;

// Differs from kInk, so each pixel of a test surface is plainly one or the other, and a blended
// edge pixel would match neither.
constexpr uint16_t kBackground = 0x1234;
constexpr uint16_t kInk = 0xFFE0;

// Gives null both when no face is found and when loading fails, so callers must check. The 16 is
// the cell height that the layout tests below count rows with.
std::unique_ptr<Font> LoadDisplayFont() {
    const std::string path = platform::FindDisplayFontPath();
    if (path.empty()) return nullptr;
    return Font::Load(path, 16);
}

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, which is why the tests use
        // font_ without checking it for null.
        font_ = LoadDisplayFont();
        // scripts/install-deps installs the face (fonts-comic-neue); without it this is a failure.
        ASSERT_NE(font_, nullptr) << "display font not found: " << platform::FindDisplayFontPath();
    }

    // Starts inside out, so the first ink pixel sets all four sides. While count is 0 the sides
    // mean nothing, so check count before reading them.
    struct InkBox {
        int count = 0;
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    };
    // Where ink lies; fails when any pixel is neither the background nor the ink colour.
    static InkBox FindInk(const Surface& s) {
        InkBox box;
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                const uint16_t p = s.Pixels()[y * s.Pitch() + x];
                if (p == kBackground) continue;
                // EXPECT rather than ASSERT, because ASSERT returns without a value and this
                // function returns a box. A pixel of a wrong colour is reported and still counted
                // as ink.
                EXPECT_EQ(p, kInk) << "pixel " << x << "," << y << " is neither ink nor background";
                ++box.count;
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
        return box;
    }
    // Walks the size of a, so b must be at least as large. Each surface is indexed by its own
    // pitch, and the padding past the width is not compared.
    static bool SamePixels(const Surface& a, const Surface& b) {
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                if (a.Pixels()[y * a.Pitch() + x] != b.Pixels()[y * b.Pitch() + x]) return false;
            }
        }
        return true;
    }

    std::unique_ptr<Font> font_;
};

TEST_F(TextTest, CellIsSixteenPixelsHigh) {
    EXPECT_EQ(font_->CellHeight(), 16);
    EXPECT_GT(font_->Ascent(), 8);
    EXPECT_LT(font_->Ascent(), 16);
    EXPECT_EQ(font_->Measure("Hello").height, 16);
    // Empty text still has the height of a line, though no width.
    EXPECT_EQ(font_->Measure("").height, 16);
    EXPECT_EQ(font_->Measure("").width, 0);
}

TEST_F(TextTest, InkIsExactlyTheColourAndStaysInTheCell) {
    // Tall capitals, descenders and accents: the ink of every one stays within rows y..y+15.
    const std::string texts[] = {"Hello", "gjpqy", "\xC9\xC0\xC7\xD1", "|[]{}()", "_", "\x80\x99"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Surface s(200, 40);
        s.Fill(kBackground);
        // Starting at row 12 of 40 leaves room on both sides of the cell (rows 12 to 27), so ink
        // that strayed out of it would show up instead of being clipped.
        font_->Draw(s, 10, 12, text, kInk);
        const InkBox box = FindInk(s);
        ASSERT_GT(box.count, 0);
        EXPECT_GE(box.top, 12);
        EXPECT_LE(box.bottom, 12 + 15);
        EXPECT_GE(box.left, 10 - 2);  // a glyph may start a little left of its origin
        EXPECT_LE(box.right, 10 + font_->Measure(text).width + 2);
    }
}

TEST_F(TextTest, BlankDrawsNothing) {
    Surface s(50, 20);
    s.Fill(kBackground);
    font_->Draw(s, 0, 0, "   ", kInk);
    EXPECT_EQ(FindInk(s).count, 0);
    EXPECT_GT(font_->Measure(" ").width, 0);
}

// The sum holds only while a glyph's advance does not depend on its neighbour; kerning across the
// join would break it.
TEST_F(TextTest, WidthsAreAdditive) {
    struct Case {
        std::string a, b;
    };
    const Case cases[] = {{"Hel", "lo"}, {"a", " b"}, {"W", "W"}, {"\xE9t\xE9", "!"}, {"", "x"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a + "|" + c.b);
        EXPECT_EQ(font_->Measure(c.a + c.b).width,
                  font_->Measure(c.a).width + font_->Measure(c.b).width);
    }
    // Equal widths for every glyph would also be additive, so this checks that the face is
    // proportional.
    EXPECT_GT(font_->Measure("W").width, font_->Measure("i").width);
}

TEST_F(TextTest, Windows1252BytesDrawInk) {
    struct Case {
        std::string name;
        std::string text;
    };
    // Each text is a single byte. 0x80 and 0x99 are where Windows-1252 parts from Latin-1, which
    // has control codes there.
    const Case cases[] = {
        {"e acute 0xE9", "\xE9"},
        {"euro sign 0x80", "\x80"},
        {"trade mark 0x99", "\x99"},
        {"n tilde 0xF1", "\xF1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Surface s(40, 20);
        s.Fill(kBackground);
        font_->Draw(s, 5, 2, c.text, kInk);
        EXPECT_GT(FindInk(s).count, 0);
        EXPECT_GT(font_->Measure(c.text).width, 0);
    }
    // The accented letter is not drawn as the plain one.
    Surface plain(40, 20), accented(40, 20);
    plain.Fill(kBackground);
    accented.Fill(kBackground);
    font_->Draw(plain, 5, 2, "e", kInk);
    font_->Draw(accented, 5, 2, "\xE9", kInk);
    EXPECT_FALSE(SamePixels(plain, accented));
}

TEST_F(TextTest, DrawingIsClippedToTheSurface) {
    // A small surface must show exactly the window of what a large one shows around it.
    struct Case {
        std::string name;
        int x, y;
    };
    // Each cell is 16 rows high, so y = -9 leaves its last 7 rows on the surface and y = 10 its
    // first 6. The last case leaves nothing to draw.
    const Case cases[] = {
        {"off the left", -7, 2},   {"off the top", 3, -9},     {"off the right", 20, 1},
        {"off the bottom", 2, 10}, {"off every edge", -5, -5}, {"far away", -500, 900},
    };
    const std::string text = "Wg\xC9y";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wide enough that the text is never clipped on the big surface: the farthest case, (-500,
        // 900), lands at (500, 1900) on 2030 x 2016 pixels.
        constexpr int kMargin = 1000;
        Surface big(30 + 2 * kMargin, 16 + 2 * kMargin);
        Surface small(30, 16);
        big.Fill(kBackground);
        small.Fill(kBackground);
        font_->Draw(big, c.x + kMargin, c.y + kMargin, text, kInk);
        font_->Draw(small, c.x, c.y, text, kInk);
        Surface window(30, 16);
        // Pixel (kMargin, kMargin) of the big surface stands for (0, 0) of the small one, so this
        // cuts out just what the small one should show.
        ASSERT_EQ(window.Blt(0, 0, big, Rect{kMargin, kMargin, kMargin + 30, kMargin + 16}, false),
                  platform::kOk);
        EXPECT_TRUE(SamePixels(small, window));
    }
}

// Layout: what DrawCentredWrapped draws must equal the lines drawn one by one at the centred
// positions the wrapping rules give.
TEST_F(TextTest, CentredWrappedLayout) {
    // Rectangle widths are built from measured widths, so the breaks fall where the cases say
    // whatever the face's metrics are.
    const int wHello = font_->Measure("Hello").width;
    const int wWorld = font_->Measure("world").width;
    const int wBoth = font_->Measure("Hello world").width;
    struct Case {
        std::string name;
        std::string text;
        int rectWidth;
        std::vector<std::string> lines;
    };
    // The limit is inclusive: a line exactly as wide as the rectangle stays whole, and one pixel
    // less breaks it. A word wider than the rectangle is not split but gets its own line.
    const Case cases[] = {
        {"fits on one line", "Hello world", wBoth + 10, {"Hello world"}},
        {"exactly fits", "Hello world", wBoth, {"Hello world"}},
        {"two words on two lines", "Hello world", wBoth - 1, {"Hello", "world"}},
        {"blanks at the break vanish",
         "Hello    world",
         std::max(wHello, wWorld) + 2,
         {"Hello", "world"}},
        {"a long word stands alone", "a Hello b", wHello - 1, {"a", "Hello", "b"}},
        {"line feed breaks", "Hello\nworld", wBoth + 50, {"Hello", "world"}},
        {"CR-LF breaks once", "Hello\r\nworld", wBoth + 50, {"Hello", "world"}},
        {"empty line between", "Hello\n\nworld", wBoth + 50, {"Hello", "", "world"}},
        {"leading blanks of a paragraph stay", "  Hello", wBoth + 50, {"  Hello"}},
        {"three words, two per line", "ab cd ef", font_->Measure("ab cd").width, {"ab cd", "ef"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only 15 rows high, less than one line, yet cases of up to three lines must be drawn in
        // full: the bottom does not limit the layout.
        const Rect rect{40, 10, 40 + c.rectWidth, 25};
        Surface got(300, 100), want(300, 100);
        got.Fill(kBackground);
        want.Fill(kBackground);
        const int height = font_->DrawCentredWrapped(got, rect, c.text, kInk);
        // An empty line between two feeds counts 16 rows like any other, so "Hello", "", "world"
        // gives 48.
        EXPECT_EQ(height, 16 * static_cast<int>(c.lines.size()));
        int y = rect.top;
        for (const std::string& line : c.lines) {
            // Integer division drops the odd pixel towards zero. The long word is one pixel wider
            // than its rectangle, so -1 / 2 is 0 and it starts at rect.left.
            font_->Draw(want, rect.left + (rect.Width() - font_->Measure(line).width) / 2, y, line,
                        kInk);
            y += 16;
        }
        EXPECT_TRUE(SamePixels(got, want));
        const InkBox box = FindInk(got);
        EXPECT_GE(box.top, rect.top);
        EXPECT_LE(box.bottom, rect.top + 16 * static_cast<int>(c.lines.size()) - 1);
    }
}

TEST_F(TextTest, CentredLinesAreBalancedAroundTheMiddle) {
    // Two words that do not fit together: each sits on its own line, centred in the rectangle.
    const Rect rect{0, 0, font_->Measure("Centred wrapping").width - 1, 15};
    Surface s(rect.right + 40, 60);
    s.Fill(kBackground);
    EXPECT_EQ(font_->DrawCentredWrapped(s, rect, "Centred wrapping", kInk), 32);
    for (int line = 0; line < 2; ++line) {
        Surface band(s.Width(), 16);
        ASSERT_EQ(band.Blt(0, 0, s, Rect{0, line * 16, s.Width(), line * 16 + 16}, false),
                  platform::kOk);
        const InkBox box = FindInk(band);
        ASSERT_GT(box.count, 0) << "line " << line;
        const int leftGap = box.left - rect.left;
        // rect.right is exclusive and box.right inclusive, hence the 1: with a right side of 100
        // and the last ink in column 89, the gap is 10.
        const int rightGap = rect.right - 1 - box.right;
        // Lines are centred by measured width, not by ink, so the blank space beside the outer
        // glyphs and an odd pixel may make the gaps differ a little.
        EXPECT_NEAR(leftGap, rightGap, 4) << "line " << line;
    }
    // No text means no lines, so the height is 0, unlike an empty line within a text.
    EXPECT_EQ(font_->DrawCentredWrapped(s, rect, "", kInk), 0);
}

// Wrong content, a missing file and an empty path all give null. The fixture is not used, so this
// runs without the display face installed.
TEST(TextLoadTest, NotAFontGivesNull) {
    test_support::PlatformTempDir dir;
    dir.WriteFile("fake.otf", "this is not a font");
    EXPECT_EQ(Font::Load(dir.Path() + "/fake.otf", 16), nullptr);
    EXPECT_EQ(Font::Load(dir.Path() + "/missing.otf", 16), nullptr);
    EXPECT_EQ(Font::Load("", 16), nullptr);
}

TEST(TextLoadTest, FindDisplayFontPathHonoursTheEnvironment) {
    const char* old = std::getenv("KESTROVIA_FONT");
    // Copied before the first setenv, which may invalidate the pointer getenv returned; afterwards
    // old is only compared with null.
    const std::string saved = old != nullptr ? old : "";
    test_support::PlatformTempDir dir;
    dir.WriteFile("my.otf", "x");

    setenv("KESTROVIA_FONT", (dir.Path() + "/my.otf").c_str(), 1);
    // The file holds just "x", so the search accepts a readable path without checking that it is a
    // font.
    EXPECT_EQ(platform::FindDisplayFontPath(), dir.Path() + "/my.otf");
    // An unreadable override falls back to the system face (or nothing).
    setenv("KESTROVIA_FONT", (dir.Path() + "/missing.otf").c_str(), 1);
    const std::string fallback = platform::FindDisplayFontPath();
    EXPECT_NE(fallback, dir.Path() + "/missing.otf");
    EXPECT_TRUE(fallback.empty() || fallback.find("ComicNeue-Regular") != std::string::npos);

    // The environment belongs to the whole process, so later tests would see the change. A
    // variable that was unset is removed, not set to an empty string. The checks above are EXPECT,
    // so a failed one still gets here.
    if (old != nullptr) {
        setenv("KESTROVIA_FONT", saved.c_str(), 1);
    } else {
        unsetenv("KESTROVIA_FONT");
    }
}

}  // namespace
