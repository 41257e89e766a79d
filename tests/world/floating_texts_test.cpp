// Floating texts: expiry by kind, where each kind is drawn and how it rises, damage numbers in
// lines, the display-font balloon's lines, the stacking option's levels and owner links, the
// frame pass's bounds, removal by object and following a cell's link.
#include "world/floating_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "features/features.h"
#include "media/bitmap_font.h"
#include "media/screen_mode.h"
#include "media/sprite.h"
#include "support/display_host.h"
#include "support/message_bytes.h"
#include "support/sprite_draw_log.h"
#include "world/map_data.h"

namespace {

using test_support::DisplayHost;
using test_support::RecordedSprite;
using test_support::SpriteDrawLog;

// FindInk() takes any pixel that differs from this for drawn text, so a text of exactly this
// colour would go unnoticed.
constexpr uint16_t kBackground = 0x0841;
constexpr int32_t kOwner = 77;
constexpr int kAnchorX = 300;
constexpr int kAnchorY = 200;
// The glyphs of the recorded fonts are 6 pixels wide.
constexpr int kGlyphWidth = 6;

// Two ways of drawing are told apart here. Styled and title fonts are recorded sprites, whose
// glyphs land in log, while the display font writes real pixels that FindInk() looks for on the
// draw surface. A test that uses both checks must clear log.draws and refill the surface between
// its rows.
class FloatingTextsTest : public ::testing::Test {
  protected:
    // The set-up is not in a constructor because ASSERT_ macros return from the function they
    // stand in, which a constructor does not allow. The display comes first, as the surface and
    // the recorded sprites depend on it.
    void SetUp() override {
        game = std::make_unique<CGame>(host);
        ASSERT_TRUE(game->display.Init(0, 1, 0));
        ASSERT_NE(game->display.font, nullptr) << "display font not found";
        game->display.drawSurface->Fill(kBackground);
        // The styled font holds three blocks of kStyledFontGlyphs frames, one per style, so a
        // character's frame is style * kStyledFontGlyphs + character - 32. The title font has a
        // single block that starts at character 33.
        game->sprites[SPRITE_FONT_STYLES] =
            RecordedSprite("styles", game->display, 3 * kStyledFontGlyphs, kGlyphWidth);
        game->sprites[SPRITE_FONT_TITLE] = RecordedSprite("title", game->display, 90, kGlyphWidth);
        game->mapData = std::make_unique<CMapData>(*game);
        game->mapData->SetWindow(100, 200);
        // Both clocks start equal, so the age passed to Put() is the age for drawing and for
        // expiry alike. A test that moves one of them separates the two.
        game->drawTime = 100000;
        game->frameTime = 100000;
    }
    void TearDown() override { SetScreenMode(savedMode); }

    // Builds a text that is age milliseconds old by the draw time and puts it in the slot, freeing
    // what was there. An age beyond drawTime wraps around and still gives the right difference.
    // The returned reference holds until the slot is emptied or refilled.
    CMsg& Put(int slot, int kind, const std::string& text, uint32_t age, int32_t objectId = kOwner,
              int x = kAnchorX, int y = kAnchorY, int level = 1) {
        auto msg = std::make_unique<CMsg>(static_cast<uint8_t>(kind), text.c_str(),
                                          static_cast<int32_t>(game->drawTime - age));
        msg->objectId = objectId;
        msg->screenX = static_cast<int16_t>(x);
        msg->screenY = static_cast<int16_t>(y);
        msg->stackLevel = level;
        game->floatingTexts[static_cast<size_t>(slot)] = std::move(msg);
        return *game->floatingTexts[static_cast<size_t>(slot)];
    }
    void ClearTexts() {
        for (auto& text : game->floatingTexts) text.reset();
    }
    // Puts an occupant with that id into a cell of the window.
    void PlaceOwner(int32_t objectId) {
        // This cell lies in the window that SetUp() chose. Stacked texts are kept only while their
        // object occupies a cell there, so the stacking test needs this first. The id is narrowed
        // to 16 bits.
        CTile& cell = game->mapData->cells[19][17];
        cell.ownerType = 1;
        cell.ownerId = static_cast<int16_t>(objectId);
    }

    // Picks out the draws of one font by comparing sprite pointers and keeps them in drawing
    // order, which the tint check relies on when it takes the last one.
    std::vector<SpriteDrawLog::Draw> DrawsOf(int slot) const {
        std::vector<SpriteDrawLog::Draw> draws;
        for (const auto& draw : log.draws) {
            if (draw.sprite == game->sprites[static_cast<size_t>(slot)].get())
                draws.push_back(draw);
        }
        return draws;
    }
    // The top-left glyph draw: the pen position of the text's first line.
    static SpriteDrawLog::Draw TopLeft(const std::vector<SpriteDrawLog::Draw>& draws) {
        // The list must not be empty, so callers assert that first. Comparing y before x finds the
        // start of the top line whatever order the glyphs were drawn in.
        SpriteDrawLog::Draw best = draws.front();
        for (const auto& d : draws) {
            if (d.y < best.y || (d.y == best.y && d.x < best.x)) best = d;
        }
        return best;
    }
    bool HasDraw(int frame, int x, int y) const {
        return std::any_of(log.draws.begin(), log.draws.end(), [&](const SpriteDrawLog::Draw& d) {
            return d.frame == frame && d.x == x && d.y == y;
        });
    }

    // The starting values make the first ink pixel win each comparison. On a blank surface top and
    // left stay huge and right stays -1, so check count before using them.
    struct Ink {
        int count = 0;
        int top = 1 << 30;
        int left = 1 << 30;
        int right = -1;
        uint16_t colour = 0;  // of the last ink pixel
    };
    Ink FindInk() const {
        Ink ink;
        const platform::Surface& s = *game->display.drawSurface;
        for (int y = 0; y < s.Height(); ++y) {
            for (int x = 0; x < s.Width(); ++x) {
                // The pitch is added up in the same unit as x, that is in pixels and not bytes.
                const uint16_t p = s.Pixels()[y * s.Pitch() + x];
                if (p == kBackground) continue;
                ++ink.count;
                ink.top = std::min(ink.top, y);
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.colour = p;
            }
        }
        return ink;
    }

    const int16_t savedMode = GetScreenMode();
    DisplayHost host;
    std::unique_ptr<CGame> game;
    SpriteDrawLog log;
};

TEST_F(FloatingTextsTest, TextsExpireByKind) {
    struct Row {
        int kind;
        bool stacking;
        uint32_t lifetime;
    };
    // The rows sit on the edges of the ranges: 20 and 21, 40 and 41, 60 and 61. The stacking
    // option lengthens 41 and 42 from 2000 to 2500 ms but leaves 43 at 2000.
    const Row rows[] = {
        {1, false, 4000},  {20, false, 4000}, {21, false, 500},  {40, false, 500},
        {41, false, 2000}, {42, false, 2000}, {41, true, 2500},  {42, true, 2500},
        {43, true, 2000},  {60, false, 2000}, {61, false, 4000}, {0, false, 4000},
        {200, true, 4000},
    };
    for (const Row& row : rows) {
        ClearTexts();
        game->staggerDamage = row.stacking ? 1 : 0;
        EXPECT_EQ(FloatingTextLifetime(row.kind, row.stacking), row.lifetime) << row.kind;
        // One text at exactly its lifetime and one a millisecond older show that a text goes only
        // once its age exceeds the limit.
        Put(1, row.kind, "x", row.lifetime);
        Put(2, row.kind, "x", row.lifetime + 1);
        // Far older than every lifetime in the table, so only the skipping of slot 0 can keep it.
        Put(0, row.kind, "x", 1000000);
        game->ExpireFloatingTexts();
        EXPECT_NE(game->floatingTexts[1], nullptr) << row.kind << ": at its lifetime";
        EXPECT_EQ(game->floatingTexts[2], nullptr) << row.kind << ": past its lifetime";
        EXPECT_NE(game->floatingTexts[0], nullptr) << "slot 0 is not looked at";
    }
}

// Texts are stamped with the draw time and aged against the frame time, which is read first: a
// text made between the two reads is a millisecond younger than the frame, and lives; ages are
// told across the clock's wrap too.
TEST_F(FloatingTextsTest, ATextMadeAfterTheFramesClockWasReadLivesItsWholeLife) {
    struct Row {
        const char* name;
        uint32_t frameTime;
        uint32_t stamp;
        bool kept;
    };
    // A stamp ahead of the frame time has to count as a negative age: read as unsigned, 100000 -
    // 100001 would be about 4.29 billion and delete the text at once. The last two stamps lie 1000
    // ms before the clock wraps to 0, so frame times 3000 and 3001 make ages of 4000 and 4001.
    const Row rows[] = {
        {"made a millisecond after the frame time", 100000, 100001, true},
        {"made a second after it", 100000, 101000, true},
        {"at its lifetime across the wrap", 3000, 0xFFFFFFFFu - 999, true},
        {"past its lifetime across the wrap", 3001, 0xFFFFFFFFu - 999, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ClearTexts();
        game->frameTime = row.frameTime;
        // Set before Put(), which takes its stamp from drawTime; with age 0 the text gets exactly
        // row.stamp.
        game->drawTime = row.stamp;
        Put(1, 1, "x", 0);  // a plain text lives 4000 ms
        game->ExpireFloatingTexts();
        EXPECT_EQ(game->floatingTexts[1] != nullptr, row.kept);
    }
    game->drawTime = 100000;
    game->frameTime = 100000;
}

TEST_F(FloatingTextsTest, WhereEachKindIsDrawnAndHowItRises) {
    // kNone expects no output at all, and kDisplayFont expects pixels instead of recorded glyphs.
    // Neither has a pen position to compare, so their rows leave x, y and frame at 0.
    enum Font { kNone, kStyles, kTitle, kDisplayFont };
    struct Row {
        const char* name;
        int kind;
        const char* text;
        uint32_t age;
        Font font;
        int x, y;  // the first glyph's pen position
        int frame;
    };
    // An unrisen text starts 65 above the anchor, at y 135, and 4 pixels left of it for each
    // character: "-50" starts at 300 - 12 = 288. Rising is subtracted, so 5 gives 130. Delayed
    // chat counts from 650 ms: at an age of 1000 it stands where plain chat does at 350. Chat
    // overshoots to 10 and then settles at 9, and the rows for 1000 and 1003 ms stand on either
    // side of that step.
    const Row rows[] = {
        {"damage after 40 ms: risen 5, style 2", 21, "-5", 40, kStyles, 292, 130, 190 + 13},
        {"damage after 81 ms: risen 10, style 0", 23, "-50", 81, kStyles, 288, 125, 13},
        {"damage much later: still 10", 22, "-20", 400, kStyles, 288, 125, 95 + 13},
        {"red title", 24, "Hero", 0, kTitle, 284, 135, 'H' - 33},
        {"chat after 100 ms: risen 3", 41, "hi", 100, kStyles, 292, 132, 'h' - 32},
        {"chat after 320 ms: risen 10", 41, "hi", 320, kStyles, 292, 125, 'h' - 32},
        {"chat after 400 ms: settles at 9", 41, "hi", 400, kStyles, 292, 126, 'h' - 32},
        {"delayed chat 1000 ms old shows 350 ms: 10", 42, "hi", 1000, kStyles, 292, 125, 'h' - 32},
        {"delayed chat 1003 ms old shows 353 ms: 9", 42, "hi", 1003, kStyles, 292, 126, 'h' - 32},
        {"delayed chat at 650 ms starts unrisen", 42, "hi", 650, kStyles, 292, 135, 'h' - 32},
        {"delayed chat in its first 650 ms", 42, "hi", 649, kNone, 0, 0, 0},
        {"delayed notice in its first 650 ms", 20, "hi", 300, kNone, 0, 0, 0},
        {"green chat", 43, "ok", 0, kStyles, 292, 135, 'o' - 32},
        {"plain notice", 1, "Note", 0, kDisplayFont, 0, 0, 0},
        {"unknown kind", 99, "Note", 0, kDisplayFont, 0, 0, 0},
    };
    for (const Row& row : rows) {
        ClearTexts();
        log.draws.clear();
        game->display.drawSurface->Fill(kBackground);
        Put(1, row.kind, row.text, row.age);
        // The final 0 tells the balloon that no text output is open, so it has to open and close
        // its own when it uses the display font.
        game->DrawTextBalloon(kAnchorX, kAnchorY, 1, 0);
        const int slot = row.font == kTitle ? SPRITE_FONT_TITLE : SPRITE_FONT_STYLES;
        if (row.font == kNone || row.font == kDisplayFont) {
            EXPECT_TRUE(log.draws.empty()) << row.name;
            EXPECT_EQ(FindInk().count > 0, row.font == kDisplayFont) << row.name;
            continue;
        }
        const auto draws = DrawsOf(slot);
        ASSERT_FALSE(draws.empty()) << row.name;
        const SpriteDrawLog::Draw first = TopLeft(draws);
        EXPECT_EQ(first.x, row.x) << row.name;
        EXPECT_EQ(first.y, row.y) << row.name;
        EXPECT_EQ(first.frame, row.frame) << row.name;
        // Recorded sprites put nothing on the surface, so any ink here would mean that the text
        // was drawn a second time in the display font.
        EXPECT_EQ(FindInk().count, 0) << row.name;
    }
}

TEST_F(FloatingTextsTest, DamageNumbersTakeUpToThreeLinesOfTwenty) {
    struct Row {
        size_t length;
        int lines;
        int glyphs;
    };
    // Lengths on both sides of a line break, and one past the limit: of 80 characters the last 20
    // are dropped, leaving 60 glyphs.
    for (const Row row :
         {Row{5, 1, 5}, Row{20, 1, 20}, Row{21, 2, 21}, Row{45, 3, 45}, Row{80, 3, 60}}) {
        ClearTexts();
        log.draws.clear();
        Put(1, 21, std::string(row.length, 'a'), 0);
        game->DrawTextBalloon(kAnchorX, kAnchorY, 1, 0);
        const auto draws = DrawsOf(SPRITE_FONT_STYLES);
        ASSERT_EQ(static_cast<int>(draws.size()), row.glyphs) << row.length;
        // The widest line sets the start for the block: 4 pixels a character, at most 20
        // characters, so 21 or more start at 300 - 80 = 220.
        const int halfWidth = 4 * static_cast<int>(std::min<size_t>(row.length, 20));
        const SpriteDrawLog::Draw first = TopLeft(draws);
        EXPECT_EQ(first.x, kAnchorX - halfWidth) << row.length;
        // The last line stays 65 above the anchor and earlier lines go up from it by 16 each. With
        // 45 characters the first line is at 103 and the third at 135.
        EXPECT_EQ(first.y, kAnchorY - 65 - 16 * (row.lines - 1)) << row.length;
        const auto lowest = std::max_element(
            draws.begin(), draws.end(), [](const auto& a, const auto& b) { return a.y < b.y; });
        EXPECT_EQ(lowest->y, kAnchorY - 65) << row.length;
    }
}

TEST_F(FloatingTextsTest, BalloonLinesByTextWidth) {
    struct Row {
        int width;
        int lines;
    };
    // A line takes 160 pixels, so the count is width / 160 + 1: 159 gives 1 and 160 gives 2. From
    // 640 on the result is 0, which means that the balloon is not drawn.
    for (const Row row : {Row{0, 1}, Row{159, 1}, Row{160, 2}, Row{319, 2}, Row{320, 3},
                          Row{639, 4}, Row{640, 0}, Row{10000, 0}}) {
        EXPECT_EQ(BalloonLineCount(row.width), row.lines) << row.width;
    }

    const platform::Font& font = *game->display.font;
    // The longest run of words under a width, and the shortest at or over it; wide words, so
    // that 640 pixels take fewer than the 99 characters a balloon shows.
    const auto textOf = [&font](int width, bool over) {
        std::string text = "MWM";
        while (font.Measure(text + " MWM").width < width) text += " MWM";
        return over ? text + " MWM" : text;
    };
    struct Balloon {
        const char* name;
        std::string text;
        bool drawn;
    };
    const Balloon balloons[] = {
        {"one line", "Hello", true},
        {"four lines", textOf(640, false), true},
        {"640 pixels or more", textOf(640, true), false},
    };
    for (const Balloon& row : balloons) {
        ClearTexts();
        game->display.drawSurface->Fill(kBackground);
        Put(1, 1, row.text, 0);
        const int width = font.Measure(row.text).width;
        game->DrawTextBalloon(kAnchorX, kAnchorY, 1, 0);
        const Ink ink = FindInk();
        // The text output was opened inside DrawTextBalloon, so it must be closed again even for
        // the balloon that is too wide to draw.
        EXPECT_EQ(game->display.textDC, nullptr) << row.name << ": the balloon closed its text";
        ASSERT_EQ(ink.count > 0, row.drawn) << row.name << " (" << width << " pixels)";
        if (!row.drawn) continue;
        // Display-font lines are 18 apart, not the 16 of damage numbers, and again the last line
        // stays 65 above the anchor. The ink may begin up to 15 pixels lower, as a glyph need not
        // touch the top of its line.
        const int top = kAnchorY - 65 - 18 * (BalloonLineCount(width) - 1);
        EXPECT_GE(ink.top, top) << row.name;
        EXPECT_LT(ink.top, top + 16) << row.name;
        EXPECT_GE(ink.left, kAnchorX - 80) << row.name;
        EXPECT_LE(ink.right, kAnchorX + 81) << row.name;
    }

    // Slot 1 was last filled with the text that is too wide, so this also covers a balloon that
    // draws nothing while the caller's output is open.
    game->display.BeginText();
    game->DrawTextBalloon(kAnchorX, kAnchorY, 1, 1);
    EXPECT_NE(game->display.textDC, nullptr) << "the caller's text output stays open";
    game->display.EndText();
}

TEST_F(FloatingTextsTest, ChatThatIsNotPlainAsciiIsDrawnInTheDisplayFont) {
    struct Row {
        const char* name;
        int kind;
        int stacking;
        uint32_t colour;
    };
    // No owner is placed in the window here, and the kind 44 text still has to appear with the
    // stacking option on. It is not linked to its owner as kinds 41 and 42 are.
    const Row rows[] = {
        {"chat", 41, 0, RGB(180, 30, 30)},
        {"chat with the stacking option", 44, 1, RGB(180, 30, 30)},
        {"green chat", 43, 0, RGB(30, 180, 30)},
    };
    for (const Row& row : rows) {
        ClearTexts();
        log.draws.clear();
        game->display.drawSurface->Fill(kBackground);
        game->staggerDamage = row.stacking;
        // The last byte, 0xE9, is above the printable ASCII range that the styled font's frames
        // cover, so the whole text changes to the display font.
        Put(1, row.kind, "Caf\xe9", 0);
        // Inside the caller's text output, as the second pass draws.
        game->display.BeginText();
        game->DrawTextBalloon(kAnchorX, kAnchorY, 1, 1);
        EXPECT_NE(game->display.textDC, nullptr) << row.name;
        game->display.EndText();
        EXPECT_TRUE(log.draws.empty()) << row.name;
        const Ink ink = FindInk();
        ASSERT_GT(ink.count, 0) << row.name;
        // FindInk() keeps the last pixel of its scan, so this compares a single pixel in the
        // lowest inked row, converted to the surface's own format.
        EXPECT_EQ(ink.colour, game->display.ColorRefToPixel(row.colour)) << row.name;
        EXPECT_GE(ink.top, kAnchorY - 65) << row.name;
    }
}

TEST_F(FloatingTextsTest, StackedDamageNumbersByLevel) {
    game->staggerDamage = 1;
    // Without an occupant with this id the pass would delete the linked texts instead of drawing
    // them.
    PlaceOwner(kOwner);
    // Levels 1..6, each numbered by its level; only the newest has the owner's anchor.
    for (int level = 1; level <= 6; ++level) {
        const int x = level == 1 ? kAnchorX : 50;
        const int y = level == 1 ? kAnchorY : 50 + level;
        // The kinds run through 21, 22 and 23 out of step with the levels, so the styles expected
        // below can only come from the level. The older texts get a wrong position on purpose, to
        // show that they are moved to the newest one's anchor.
        Put(level, 21 + level % 3, std::to_string(level), 0, kOwner, x, y, level);
    }
    Put(7, 41, "hi", 0, kOwner, kAnchorX, kAnchorY, 1);
    Put(8, 41, "yo", 0, kOwner, kAnchorX, kAnchorY, 2);
    game->DrawFloatingTexts(-100, 0, 640, 480);

    struct Place {
        int level;
        int dx, dy, style;
    };
    // Each level stands 15 pixels below the one before, from -65 to -5, while the sideways offset
    // and the style follow the level.
    const Place places[] = {
        {1, -17, -65, 0}, {2, -3, -50, 1}, {3, 1, -35, 1}, {4, 8, -20, 2}, {5, 9, -5, 2},
    };
    for (const Place& p : places) {
        // Level 2, for example, is style 1 and the digit '2', character 50, so its frame is
        // kStyledFontGlyphs + 18.
        const int frame = p.style * kStyledFontGlyphs + ('0' + p.level - 32);
        EXPECT_TRUE(HasDraw(frame, kAnchorX + p.dx, kAnchorY + p.dy)) << "level " << p.level;
    }
    // The remainder removes the style, so the digit 6 is caught in every style. The older chat
    // line "yo" is recognised by its 'y', which no other text here contains.
    for (const auto& draw : DrawsOf(SPRITE_FONT_STYLES)) {
        EXPECT_NE(draw.frame % kStyledFontGlyphs, '6' - 32) << "a sixth is not drawn";
        EXPECT_NE(draw.frame, 'y' - 32) << "only the newest chat line shows";
    }
    EXPECT_TRUE(HasDraw('h' - 32, kAnchorX - 8, kAnchorY - 65)) << "the newest chat line";
    // A text that is not drawn is still kept: the sixth number and the older chat line remain in
    // their slots until they expire or their owner leaves.
    for (int slot = 1; slot <= 8; ++slot) {
        ASSERT_NE(game->floatingTexts[static_cast<size_t>(slot)], nullptr) << slot;
    }
    EXPECT_EQ(game->floatingTexts[6]->screenX, kAnchorX) << "aligned to the newest";
    EXPECT_EQ(game->floatingTexts[6]->screenY, kAnchorY);
}

TEST_F(FloatingTextsTest, StackedTextsOfAnOwnerThatLeftTheWindowAreDeleted) {
    game->staggerDamage = 1;
    // Object 88 is never placed in a cell, so its linked texts have no owner in the window. Their
    // anchors are within the bounds of the pass, so the position is not what removes them.
    Put(1, 22, "-9", 0, 88);
    Put(2, 41, "bye", 0, 88);
    // Old enough to be past the 650 ms in which delayed chat stays hidden.
    Put(3, 42, "bye", 5000, 88);
    Put(4, 1, "notice", 0, 88);
    game->DrawFloatingTexts(-100, 0, 640, 480);
    EXPECT_EQ(game->floatingTexts[1], nullptr);
    EXPECT_EQ(game->floatingTexts[2], nullptr);
    EXPECT_EQ(game->floatingTexts[3], nullptr);
    EXPECT_NE(game->floatingTexts[4], nullptr) << "other kinds are not linked";

    // A single balloon drawn by slot must apply the same link check as the whole pass, so the text
    // is deleted here as well.
    Put(5, 23, "-40", 0, 88);
    game->DrawTextBalloon(kAnchorX, kAnchorY, 5, 0);
    EXPECT_EQ(game->floatingTexts[5], nullptr) << "the owner drawer's balloon links it too";
}

TEST_F(FloatingTextsTest, TheFramePassDrawsOnlyAnchorsWithinItsBounds) {
    struct Row {
        const char* name;
        int x, y;
        bool drawn;
    };
    // The bounds are left, top, right and bottom, all inclusive, and are compared with the anchor
    // rather than the glyphs. An anchor at y 480 passes although its text starts at 415; one at y
    // -1 fails.
    const Row rows[] = {
        {"left bound", -100, 10, true},          {"left of it", -101, 10, false},
        {"bottom-right corner", 640, 480, true}, {"right of it", 641, 10, false},
        {"above the top", 10, -1, false},        {"below the bottom", 10, 481, false},
    };
    for (const Row& row : rows) {
        ClearTexts();
        log.draws.clear();
        Put(1, 21, "5", 0, kOwner, row.x, row.y);
        game->DrawFloatingTexts(-100, 0, 640, 480);
        EXPECT_EQ(!DrawsOf(SPRITE_FONT_STYLES).empty(), row.drawn) << row.name;
        EXPECT_EQ(game->display.textDC, nullptr) << row.name;
    }
}

TEST_F(FloatingTextsTest, RemovingAnObjectsTexts) {
    // Slot 0 and the last slot, 499, both carry the object's id: the search has to reach the end
    // of the table but must not start at 0.
    Put(0, 1, "slot 0", 0, 5);
    Put(1, 1, "a", 0, 5);
    Put(2, 1, "b", 0, 6);
    Put(499, 41, "c", 0, 5);
    // An id that no text has must leave the table as it is, so this runs before the call that does
    // remove something.
    game->RemoveObjectTexts(9);
    for (const int slot : {0, 1, 2, 499}) {
        EXPECT_NE(game->floatingTexts[static_cast<size_t>(slot)], nullptr) << "id 9: " << slot;
    }
    game->RemoveObjectTexts(5);
    EXPECT_NE(game->floatingTexts[0], nullptr) << "slot 0 is never looked at";
    EXPECT_EQ(game->floatingTexts[1], nullptr);
    EXPECT_NE(game->floatingTexts[2], nullptr);
    EXPECT_EQ(game->floatingTexts[499], nullptr);
}

TEST_F(FloatingTextsTest, ALinkLeadsOnlyToATextOfItsObject) {
    struct Row {
        const char* name;
        int32_t link;
        int32_t holder;  // the object whose text the slot holds; 0: the slot is empty
        bool found;
    };
    // Link 0 means no link. The first row even puts a matching text in slot 0, and it must still
    // not be found. A link can outlive its text, so the object id is compared as well: slot 5 may
    // since have gone to owner 88.
    const Row rows[] = {
        {"no link", 0, kOwner, false},
        {"its own text", 5, kOwner, true},
        {"a deleted text", 5, 0, false},
        {"a slot reused by another owner's text", 5, 88, false},
        {"past the table", 500, kOwner, false},
        {"negative", -3, kOwner, false},
    };
    for (const Row& row : rows) {
        ClearTexts();
        // A link outside the table has no slot to fill, and Put() would index past the array, so
        // those rows leave the table empty.
        if (row.holder != 0 && row.link >= 0 && row.link < kFloatingTextSlots) {
            Put(row.link, 41, "x", 0, row.holder);
        }
        // FollowTextLink changes the link it is given, setting it to 0 when it leads nowhere, so
        // it works on a copy and the row keeps the original for comparison.
        int32_t link = row.link;
        const CMsg* const text = FollowTextLink(*game, link, kOwner);
        EXPECT_EQ(text != nullptr, row.found) << row.name;
        EXPECT_EQ(link, row.found ? row.link : 0) << row.name;
        if (row.found) {
            EXPECT_EQ(text, game->floatingTexts[static_cast<size_t>(row.link)].get()) << row.name;
        }
    }
}

}  // namespace

// ---- Chat balloons by the speaker's rank ----

TEST_F(FloatingTextsTest, ChatIsTintedByTheSpeakersListedRank) {
    // Red, green and blue of an entry differ by one, so a wrong entry and a swapped channel both
    // show up in the tint.
    for (int i = 0; i < 24; ++i) {
        game->colourTableR[i] = static_cast<int16_t>(i);
        game->colourTableG[i] = static_cast<int16_t>(i + 1);
        game->colourTableB[i] = static_cast<int16_t>(i + 2);
    }
    struct Row {
        int16_t rank;
        int entry;  // of the colour table
    };
    // Rank 1 takes entry 14 and rank 2 entry 10; 3 and 0 share entry 5. The object stays the same
    // throughout, so each message has to replace the rank set by the one before.
    for (const Row row : {Row{1, 14}, Row{2, 10}, Row{3, 5}, Row{0, 5}}) {
        // The rank is set through the message handler, as bytes in the order it reads them, so
        // this test covers the parsing as well as the tint.
        test_support::MessageBytes ranks;
        ranks.U32(1).U32(kOwner).U16(static_cast<uint16_t>(row.rank)).U16(50).U16(0);
        OnMsgPlayerRanks(*game, ranks.data(), ranks.size());
        ClearTexts();
        log.draws.clear();
        Put(1, 41, "Hi", 0);
        game->DrawTextBalloon(kAnchorX, kAnchorY, 1, 0);
        // The tints the glyphs were drawn with (a shadow pass may come first).
        std::vector<std::vector<int>> tints;
        for (const auto& glyph : DrawsOf(SPRITE_FONT_STYLES)) {
            tints.push_back({glyph.tint[0], glyph.tint[1], glyph.tint[2]});
        }
        ASSERT_FALSE(tints.empty()) << row.rank;
        // The tint is four times the table's value: rank 1 uses entry 14, which holds 14, 15 and
        // 16, and gives 56, 60 and 64. The last draw is taken because it lies on top of a possible
        // shadow.
        EXPECT_EQ(tints.back(),
                  (std::vector<int>{4 * row.entry, 4 * (row.entry + 1), 4 * (row.entry + 2)}))
            << "rank " << row.rank;
    }
}
