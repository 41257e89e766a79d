// Display-font text: the bracket, colours converted to the pixel layout with ink of exactly
// that colour in a 16-pixel cell, centring and word wrapping in a rectangle, the game object's
// shadowed, centred and masked texts, and the width estimate.
#include "media/text_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "core/game.h"
#include "media/display.h"
#include "support/display_host.h"

namespace {

using platform::PixelLayout;
using platform::Surface;
using test_support::DisplayHost;

// None of the inks these tests draw with has this value, so a pixel that differs from it was
// touched by text. Text drawn in this very colour would escape FindInk.
constexpr uint16_t kBackground = 0x4208;

// The start values let the first ink pixel set all four edges through min and max. With no ink the
// edges stay inverted, left at 1 << 30 and right at -1, so they mean something only when count is
// above zero.
struct InkBox {
    int count = 0;
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
};

// Where pixels differ from the background; every one of them must be one of the allowed
// colours.
InkBox FindInk(const Surface& s, std::initializer_list<uint16_t> allowed) {
    InkBox box;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            // Rows are stepped by the pitch, counted in 16-bit pixels, because a surface row may
            // be longer than its visible width.
            const uint16_t p = s.Pixels()[y * s.Pitch() + x];
            if (p == kBackground) continue;
            // A colour outside the list fails the test but the scan goes on, so the pixel still
            // widens the box. An empty list makes any ink a failure.
            EXPECT_NE(std::find(allowed.begin(), allowed.end(), p), allowed.end())
                << "pixel " << x << "," << y << " has colour " << p;
            ++box.count;
            box.left = std::min(box.left, x);
            box.right = std::max(box.right, x);
            box.top = std::min(box.top, y);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

// The size comes from the first surface, so the second must be at least as large. Each side is
// indexed with its own pitch, which lets surfaces of different row lengths compare equal.
bool SamePixels(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixels()[y * a.Pitch() + x] != b.Pixels()[y * b.Pitch() + x]) return false;
        }
    }
    return true;
}

// A test calls Open before it uses anything else here, since the members start out null. Open may
// be called again within a test, as the table loops do to get a new layout or a blank screen.
class TextDrawTest : public ::testing::Test {
  protected:
    void Open(PixelLayout layout = PixelLayout::k565) {
        game.reset();  // it holds the old host
        host = std::make_unique<DisplayHost>(layout);
        game = std::make_unique<CGame>(*host);
        ASSERT_TRUE(game->display.Init(0, 1, 0));
        // scripts/install-deps installs the display face; without it this is a failure.
        ASSERT_NE(game->display.font, nullptr) << "display font not found";
        // Both surfaces get the same fill, so a later SamePixels mismatch can come only from the
        // text drawn since.
        game->display.drawSurface->Fill(kBackground);
        reference = std::make_unique<Surface>(640, 480);
        reference->Fill(kBackground);
    }
    DXC_ddraw& display() { return game->display; }
    const platform::Font& font() { return *game->display.font; }

    // Declared before the game, so it is destroyed after it; the game keeps using the host for as
    // long as it lives.
    std::unique_ptr<DisplayHost> host;
    std::unique_ptr<CGame> game;
    // The same text drawn straight with the font, to compare with.
    std::unique_ptr<Surface> reference;
};

TEST_F(TextDrawTest, InkIsTheColourInTheLayoutWithinTheCell) {
    struct Row {
        const char* name;
        PixelLayout layout;
        // In 565 the components become 255 >> 3 = 31, 128 >> 2 = 32 and 64 >> 3 = 8, giving 31 <<
        // 11 | 32 << 5 | 8 = 0xFC08. In 555 green keeps five bits, 16, giving 0x7E08.
        uint16_t ink;  // RGB(255,128,64) in the layout
    };
    const Row rows[] = {
        {"565", PixelLayout::k565, 0xFC08},
        {"555", PixelLayout::k555, 0x7E08},
        {"BGR: red in the low bits", PixelLayout::kBgr565, 0x441F},
    };
    for (const Row& row : rows) {
        Open(row.layout);
        EXPECT_EQ(display().ColorRefToPixel(RGB(255, 128, 64)), row.ink) << row.name;
        display().BeginText();
        // Descenders, a bar and a character beyond ASCII reach for the top and bottom of the cell.
        // The hex escape ends at g, which is not a hex digit.
        display().DrawTextAt(100, 200, "\xC1gjpq|", RGB(255, 128, 64));
        display().EndText();
        // With one allowed colour, a glyph edge blended into the background would fail here.
        const InkBox box = FindInk(*display().drawSurface, {row.ink});
        // Without this check the edge checks below would pass on an empty box, whose top is huge
        // and whose bottom is -1.
        EXPECT_GT(box.count, 20) << row.name;
        EXPECT_GE(box.top, 200) << row.name;
        EXPECT_LE(box.bottom, 215) << row.name << ": the cell is 16 pixels high";
        EXPECT_GE(box.left, 100) << row.name;
    }
}

TEST_F(TextDrawTest, NothingIsDrawnOutsideTheBracket) {
    Open();
    display().DrawTextAt(10, 10, "Hello", RGB(255, 255, 255));
    const platform::Rect rect{0, 0, 200, 15};
    display().DrawTextInRect(&rect, "Hello", RGB(255, 255, 255));
    EXPECT_EQ(FindInk(*display().drawSurface, {}).count, 0);
    display().BeginText();
    EXPECT_EQ(display().textDC, display().drawSurface.get());
    display().EndText();
    EXPECT_EQ(display().textDC, nullptr);
}

TEST_F(TextDrawTest, RectTextIsCentredAndWrappedAtWords) {
    Open();
    // One line: centred between the rectangle's edges.
    const char* const word = "Centre";
    const int width = font().Measure(word).width;
    game->DrawCenteredText(100, 300, 50, word, 255, 255, 255);
    InkBox box = FindInk(*display().drawSurface, {0xFFFF});
    // The rectangle spans 100 to 300, so the spare room, 200 minus the measured width, is split in
    // half. The checks allow a pixel or more of slack because ink need not fill the measured width
    // exactly.
    const int expectedLeft = 100 + (200 - width) / 2;
    EXPECT_GE(box.left, expectedLeft - 1);
    EXPECT_LE(box.right, expectedLeft + width + 1);
    EXPECT_NEAR((box.left + box.right) / 2.0, 200.0, 3.0);
    EXPECT_GE(box.top, 50);
    EXPECT_LE(box.bottom, 65);

    // Two words that do not fit side by side: two lines a cell apart, below the 15-pixel-high
    // rectangle (nothing is clipped to it).
    display().drawSurface->Fill(kBackground);
    // Ten pixels more than one word holds either word alone but not both with a space between. The
    // first line then takes rows 50 to 65 and the second 66 to 81.
    const int wordWidth = font().Measure("Wrapping").width;
    game->DrawCenteredText(100, 100 + wordWidth + 10, 50, "Wrapping Wrapping", 255, 255, 255);
    box = FindInk(*display().drawSurface, {0xFFFF});
    EXPECT_GE(box.top, 50);
    EXPECT_GT(box.bottom, 66) << "the second line is drawn under the first";
    EXPECT_LE(box.bottom, 81);
    // Same as the platform's own centred layout.
    font().DrawCentredWrapped(*reference, {100, 50, 100 + wordWidth + 10, 65}, "Wrapping Wrapping",
                              0xFFFF);
    EXPECT_TRUE(SamePixels(*display().drawSurface, *reference));
}

TEST_F(TextDrawTest, ShadowedTextsDrawBlackCopiesFirst) {
    Open();
    game->DrawShadowedText(50, 60, "Shade", 255, 255, 255);
    // The black copies must come before the white text, or they would cover parts of it where the
    // offsets overlap. The first element gives the pair type that the other two braces take.
    for (const auto& at : {std::pair{51, 60}, {50, 61}, {51, 61}}) {
        font().Draw(*reference, at.first, at.second, "Shade", 0);
    }
    font().Draw(*reference, 50, 60, "Shade", 0xFFFF);
    EXPECT_TRUE(SamePixels(*display().drawSurface, *reference));

    display().drawSurface->Fill(kBackground);
    reference->Fill(kBackground);
    game->DrawCenteredShadowedText(100, 300, 200, "Shade", 255, 255, 255);
    // Shifting the whole rectangle by a pixel shifts the centred text by the same amount, so the
    // three shadow offsets match those of the uncentred text.
    font().DrawCentredWrapped(*reference, {101, 200, 301, 215}, "Shade", 0);
    font().DrawCentredWrapped(*reference, {100, 201, 300, 216}, "Shade", 0);
    font().DrawCentredWrapped(*reference, {101, 201, 301, 216}, "Shade", 0);
    font().DrawCentredWrapped(*reference, {100, 200, 300, 215}, "Shade", 0xFFFF);
    EXPECT_TRUE(SamePixels(*display().drawSurface, *reference));
}

TEST_F(TextDrawTest, MaskedTextStylesAndMasking) {
    // COLORREF 0x050505 in 565: red and blue keep no bit, six-bit green keeps one.
    constexpr uint16_t kDarkShadow = 0x0020;
    struct Row {
        const char* name;
        const char* text;
        int masked;
        int style;
        const char* shown;
        std::initializer_list<std::pair<int, int>> shadows;  // offsets of the shadow copies
        std::initializer_list<std::pair<int, int>> copies;   // offsets in the text colour
    };
    const Row rows[] = {
        {"bold: twice, one pixel apart", "Bold", 0, TEXT_BOLD, "Bold", {}, {{1, 0}, {0, 0}}},
        {"shadow: three dark copies",
         "Dark",
         0,
         TEXT_SHADOW,
         "Dark",
         {{0, 1}, {1, 1}, {1, 0}},
         {{0, 0}}},
        {"plain", "Plain", 0, TEXT_PLAIN, "Plain", {}, {{0, 0}}},
        {"any other style is plain", "Plain", 0, 7, "Plain", {}, {{0, 0}}},
        {"masked: one star per character", "abc", 1, TEXT_PLAIN, "***", {}, {{0, 0}}},
    };
    for (const Row& row : rows) {
        Open();
        // The final 0 says that the caller holds no bracket, so the call opens one and closes it
        // itself.
        game->DrawMaskedText(20, 30, row.text, RGB(255, 255, 255), row.masked, row.style, 0);
        EXPECT_EQ(display().textDC, nullptr) << row.name << ": the bracket is closed again";
        // Shadows go down first so that the text colour wins wherever the copies overlap.
        for (const auto& at : row.shadows) {
            font().Draw(*reference, 20 + at.first, 30 + at.second, row.shown, kDarkShadow);
        }
        for (const auto& at : row.copies) {
            font().Draw(*reference, 20 + at.first, 30 + at.second, row.shown, 0xFFFF);
        }
        EXPECT_TRUE(SamePixels(*display().drawSurface, *reference)) << row.name;
    }
}

TEST_F(TextDrawTest, MaskedTextUsesAHeldBracketAndIgnoresEmptyTexts) {
    Open();
    display().BeginText();
    // This passes 0 for the held flag while a bracket is open. A text that was really drawn would
    // leave the bracket closed, so a textDC that is still set shows that the call returned early.
    game->DrawMaskedText(20, 30, "", RGB(255, 255, 255), 0, TEXT_PLAIN, 0);
    EXPECT_NE(display().textDC, nullptr) << "an empty text does not touch the bracket";
    game->DrawMaskedText(20, 30, "held", RGB(255, 255, 255), 0, TEXT_PLAIN, 1);
    EXPECT_NE(display().textDC, nullptr) << "a held bracket stays open";
    display().EndText();
    EXPECT_GT(FindInk(*display().drawSurface, {0xFFFF}).count, 0);
}

// The estimate is 5 plus a width per character, so empty and null texts both give 5. For example
// "!" adds 2 for 7, and "W" adds 12 for 17. Characters 127 and 200 lie past "~" and add 5 each;
// where char is signed, 200 arrives as a negative value, so it must not index a table directly.
TEST(TextWidthTest, EstimatedWidths) {
    struct Row {
        const char* name;
        const char* text;
        int16_t width;
    };
    const Row rows[] = {
        {"empty", "", 5},
        {"null", nullptr, 5},
        {"H and i", "Hi", 15},
        {"a, space, b", "a b", 22},
        {"first code", "!", 7},
        {"last code", "~", 12},
        {"widest letter", "W", 17},
        {"character 127", "\x7F", 10},
        {"character 200", "\xC8", 10},
        {"digits", "0123456789", 5 + 6 + 4 + 6 + 6 + 7 + 6 + 6 + 7 + 6 + 6},
    };
    for (const Row& row : rows) EXPECT_EQ(GetTextWidth(row.text), row.width) << row.name;
}

}  // namespace
