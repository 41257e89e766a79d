// The dialog widgets: the title font's placement, the interface sprites, the buttons and the
// drop-down list, drawn on the sample art and read back from the frame's pixels or from the
// recorder of sprite draws.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/dlg_enchanting.h"
#include "media/bitmap_font.h"
#include "media/pixel_format.h"
#include "support/sprite_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/dialog_handlers.h"
#include "ui/sample_game.h"

namespace {

using dialog_test::DialogFixture;
using dialog_test::SampleGame;
using test_support::SpriteDrawLog;

std::vector<SpriteDrawLog::Draw> DrawsOf(const SpriteDrawLog& log, int slot, const CGame& game) {
    std::vector<SpriteDrawLog::Draw> out;
    for (const SpriteDrawLog::Draw& draw : log.draws) {
        if (draw.sprite == game.SpriteAt(slot) && (draw.sprite != nullptr || draw.slot == slot)) {
            out.push_back(draw);
        }
    }
    return out;
}

class WidgetsOnSampleArt : public dialog_test::SampleArtSuite {
  protected:
    void SetUp() override { game().display.ClearDrawSurface(); }
};

TEST_F(WidgetsOnSampleArt, TheTitlePlacesItsGlyphsAtTheAdvancesOfItsTable) {
    SpriteDrawLog log;
    game().DrawCenteredTitle(0, 100, 40, "AB", 0, 0, 0);
    const std::vector<SpriteDrawLog::Draw> glyphs = DrawsOf(log, SPRITE_FONT_TITLE, game());
    ASSERT_EQ(glyphs.size(), 2u);
    // A is 15 wide and B 16: 31 in all, so the title starts at (100 - 31) / 2.
    EXPECT_EQ(glyphs[0].frame, 'A' - 33);
    EXPECT_EQ(glyphs[0].x, 34);
    EXPECT_EQ(glyphs[1].frame, 'B' - 33);
    EXPECT_EQ(glyphs[1].x, 49);
    // The crossbar of the A (its fourth row, two pixels high) starts at the glyph's left edge,
    // in the font's own dark grey; the pixel before it is untouched.
    EXPECT_EQ(sample->Pixel(34, 40 + 6), sample->Colour(51, 51, 51));
    EXPECT_EQ(sample->Pixel(33, 40 + 6), 0);
    // A title wider than its span starts left of it.
    log.draws.clear();
    game().DrawCenteredTitle(100, 110, 40, "WWW", 0, 0, 0);
    EXPECT_EQ(DrawsOf(log, SPRITE_FONT_TITLE, game()).front().x, 100 + (10 - 60) / 2);
    // Characters outside the font advance 5 pixels and draw nothing.
    log.draws.clear();
    game().DrawCenteredTitle(0, 100, 40, "A{B", 0, 0, 0);
    const std::vector<SpriteDrawLog::Draw> spaced = DrawsOf(log, SPRITE_FONT_TITLE, game());
    ASSERT_EQ(spaced.size(), 2u);
    EXPECT_EQ(spaced[1].x - spaced[0].x, 15 + 5);
}

TEST_F(WidgetsOnSampleArt, ButtonsLightUpToTheirRightAndBottomEdges) {
    struct Case {
        const char* name;
        int mouseX, mouseY;
        bool lit;
    };
    // A 76 x 22 button drawn at (100 + 10, 200 + 20).
    const Case cases[] = {
        {"far away", 0, 0, false},        {"left top corner", 110, 220, true},
        {"right bottom", 186, 242, true}, {"past the right", 187, 230, false},
        {"below", 150, 243, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game().display.ClearDrawSurface();
        game().DrawButton(100, 200, c.mouseX, c.mouseY, 10, 20, "OK");
        // The sample art outlines the plain button in brown, the lit one in gold.
        EXPECT_EQ(sample->Pixel(110, 220),
                  c.lit ? sample->Colour(240, 200, 60) : sample->Colour(152, 123, 54));
    }
    // The wide button also lights when forced; the disabled one sits at its fixed place.
    SpriteDrawLog log;
    game().DrawWideButton(100, 200, 0, 0, 0, 0, "Go", true);
    game().DrawDisabledButton(100, 200, 0, 0, "No");
    ASSERT_EQ(DrawsOf(log, 27061, game()).size(), 1u);
    const std::vector<SpriteDrawLog::Draw> disabled = DrawsOf(log, 26007, game());
    ASSERT_EQ(disabled.size(), 1u);
    EXPECT_EQ(disabled[0].x, 130);
    EXPECT_EQ(disabled[0].y, 492);
}

TEST_F(WidgetsOnSampleArt, TheHiddenFramesOfTheDialogBackgroundAreNeverDrawn) {
    SpriteDrawLog log;
    for (int frame = 0; frame < 4; ++frame) game().DrawInterfaceSprite(61, 0, 0, frame, 0, 0);
    const std::vector<SpriteDrawLog::Draw> draws = DrawsOf(log, 61, game());
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].frame, 0);
    EXPECT_EQ(draws[1].frame, 2);
    // Opaque, averaged and keyed forms all land on the frame's pixels: the background's
    // corner is its brown edge.
    game().DrawInterfaceSprite(61, 300, 100, 0, 1, 0);
    EXPECT_EQ(sample->Pixel(300, 100), sample->Colour(152, 123, 54));
}

TEST_F(WidgetsOnSampleArt, TheDropDownListShowsItsHeadAndTheEntriesNotChosen) {
    const std::vector<std::string> entries = {"Strength", "Dexterity", "Magic"};
    game().englishText = 1;
    // Closed: the head and the closed arrow; a chosen entry listed one row fewer when open.
    {
        SpriteDrawLog log;
        DrawDropDownList(game(), 100, 100, 150, 0, entries, 1, false, 0, 0, true);
        ASSERT_EQ(DrawsOf(log, 26005, game()).size(), 1u);
        EXPECT_EQ(DrawsOf(log, 26005, game())[0].x, 100 + 150 - 15);
        EXPECT_TRUE(DrawsOf(log, 26006, game()).empty());
    }
    const uint16_t white = sample->Colour(255, 255, 255);
    for (const int chosen : {-1, 1}) {
        SCOPED_TRACE(chosen);
        game().display.ClearDrawSurface();
        // A white page under the list shows how far the list darkens it.
        for (int y = 90; y < 200; ++y) {
            for (int x = 90; x < 260; ++x) game().display.PutPixel(x, y, 255, 255, 255);
        }
        SpriteDrawLog log;
        DrawDropDownList(game(), 100, 100, 150, 0, entries, chosen, true, 0, 0, true);
        EXPECT_EQ(DrawsOf(log, 26006, game()).size(), 1u);
        const int rows = chosen == -1 ? 3 : 2;
        const int bottom = 100 + 21 + 20 * rows;
        EXPECT_NE(sample->Pixel(99, bottom), white);
        EXPECT_EQ(sample->Pixel(99, bottom + 1), white);
    }
    // Without an item, or with nothing to choose, only the head is drawn.
    SpriteDrawLog log;
    DrawDropDownList(game(), 100, 100, 150, 0, entries, 0, true, 0, 0, false);
    DrawDropDownList(game(), 100, 100, 150, 0, {}, -1, true, 0, 0, true);
    EXPECT_TRUE(DrawsOf(log, 26005, game()).empty());
    EXPECT_TRUE(DrawsOf(log, 26006, game()).empty());
}

TEST_F(WidgetsOnSampleArt, TheLevelUpDialogDrawsOnlyFramesTheSampleTreeHolds) {
    game().level = 5;
    game().OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
    const CDialogBox& box = game().dialogs[DLG_LEVEL_UP];
    game().statChanges[1] = 1;
    SpriteDrawLog log;
    // The mouse over the second row's plus, then its minus, then the OK button; then with
    // nothing left or pending, over the majesty button.
    for (const int dx : {200, 215, 190}) {
        DlgLevelUpDraw(game(), box.x + dx, box.y + (dx == 190 ? 300 : 149));
    }
    game().statChanges[1] = 0;
    game().statPointsLeft = 0;
    DlgLevelUpDraw(game(), box.x + 60, box.y + 300);
    std::set<std::pair<int, int>> frames;
    for (const SpriteDrawLog::Draw& draw : log.draws) {
        EXPECT_TRUE(draw.sprite != nullptr && draw.frameExists)
            << draw.name << " slot " << draw.slot << " frame " << draw.frame;
        for (const int slot : {61, 63, 70, 71}) {
            if (draw.sprite == game().SpriteAt(slot)) frames.insert({slot, draw.frame});
        }
    }
    const std::set<std::pair<int, int>> expected = {{61, 0}, {63, 4}, {63, 5}, {63, 6},
                                                    {70, 2}, {71, 0}, {71, 1}, {71, 21}};
    EXPECT_EQ(frames, expected);
    game().CloseDialogBox(DLG_LEVEL_UP);
}

TEST(DropDownClickTest, OnePressActsOnceAndOnlyForTheEnchantingDialogOnTop) {
    DialogFixture f;
    CGame& game = f.game();
    const std::vector<std::string> entries = {"Strength", "Dexterity", "Magic"};
    const auto click = [&](int x, int y, bool down) {
        ClickDropDownList(game, x, y, 100, 100, 150, 0, entries, down, 0, true);
    };
    // Not on top: nothing.
    click(110, 110, true);
    EXPECT_EQ(game.enchantDropdownOpen, 0);
    game.OpenDialogBox(DLG_ENCHANTING, 0, 0, 0, nullptr);
    // Holding the button on the head toggles once.
    click(110, 110, true);
    click(110, 110, true);
    EXPECT_EQ(game.enchantDropdownOpen, 1);
    EXPECT_EQ(f.Clicks(), 1);
    click(110, 110, false);
    EXPECT_EQ(game.enchantDropdownGuard, 0);
    // Rows from the head down: row 2 (y 140 to 160) is the second entry.
    click(110, 150, true);
    EXPECT_EQ(game.enchantDropdownChoice, 1);
    EXPECT_EQ(game.enchantDropdownOpen, 0);
    EXPECT_EQ(game.enchantDropdownHover, 2);
    click(110, 150, false);
    // With entry 1 chosen it is not offered again: row 2 is now the third entry, row 1 the
    // first, which sets the hover mark 1.
    click(110, 110, true);
    click(110, 110, false);
    click(110, 150, true);
    EXPECT_EQ(game.enchantDropdownChoice, 2);
    click(110, 150, false);
    click(110, 110, true);
    click(110, 110, false);
    click(110, 130, true);
    EXPECT_EQ(game.enchantDropdownChoice, 0);
    EXPECT_EQ(game.enchantDropdownHover, 1);
    click(110, 130, false);
    // Below the rows nothing is chosen; an empty list does nothing.
    click(110, 110, true);
    click(110, 110, false);
    click(110, 185, true);
    EXPECT_EQ(game.enchantDropdownOpen, 1);
    EXPECT_EQ(game.enchantDropdownChoice, 0);
    EXPECT_EQ(game.enchantDropdownGuard, 0);
    game.enchantDropdownGuard = 1;
    ClickDropDownList(game, 110, 110, 100, 100, 150, 0, {}, false, 0, true);
    EXPECT_EQ(game.enchantDropdownGuard, 1);
}

}  // namespace
