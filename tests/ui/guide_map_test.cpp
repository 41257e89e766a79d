// The guide map: the spawn spots a content file gives (limits, merging), the window's place,
// pictures, dots, markers, blinking icons and mob list on the sample art, and the clicks at
// the map's edges on square and non-square maps, whole and zoomed: the list, the Ctrl-click
// moves, and the walk a double click starts, on the wire as the test server's decoder reads it.
#include "ui/guide_map.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/game.h"
#include "kit/kit.h"
#include "media/pixel_format.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "platform/headless_host.h"
#include "support/content_tree.h"
#include "support/message_bytes.h"
#include "support/screen_layouts.h"
#include "support/sprite_draw_log.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/sample_game.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/motion_codes.h"

namespace {

using dialog_test::DialogFixture;
using dialog_test::SampleGame;
using test_support::DecodedMessage;
using test_support::MessageBytes;
using test_support::SpriteDrawLog;

// ---- Spawn spots from content lines ----

std::string Generator(int x1, int y1, int x2, int y2, int type) {
    return "spot-mob-generator = 1 1 " + std::to_string(x1) + " " + std::to_string(y1) + " " +
           std::to_string(x2) + " " + std::to_string(y2) + " " + std::to_string(type) + " 5\n";
}

std::vector<std::string> SpotsOf(const CMobSpot* spots, int count) {
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(std::to_string(spots[i].x) + "," + std::to_string(spots[i].y) + ":" +
                      std::to_string(spots[i].mobType));
    }
    return out;
}

std::vector<std::string> Parse(std::string_view text) {
    CMobSpot spots[kMaxMobSpots];
    return SpotsOf(spots, ParseMobSpots(text, spots));
}

TEST(MobSpotsTest, GeneratorLinesBecomeSpots) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> spots;
    };
    const Case cases[] = {
        // Centres 0, 10, 40 and 25 cells east of the first: the ones within 30 cells of a spot
        // already kept go.
        {"a type's spots closer than 30 cells merge into the first",
         Generator(100, 100, 110, 110, 10) + Generator(110, 100, 120, 110, 10) +
             Generator(140, 100, 150, 110, 10) + Generator(125, 100, 135, 110, 10),
         {"105,105:10", "145,105:10"}},
        {"30 cells apart both stay",
         Generator(0, 0, 0, 0, 10) + Generator(18, 24, 18, 24, 10),
         {"0,0:10", "18,24:10"}},
        {"other types are not merged",
         Generator(0, 0, 10, 10, 10) + Generator(0, 0, 10, 10, 11),
         {"5,5:10", "5,5:11"}},
        {"a rectangle 100 wide or high is no spot; 99 is",
         Generator(0, 0, 100, 10, 10) + Generator(0, 0, 10, 100, 11) + Generator(0, 0, 99, 99, 12),
         {"49,49:12"}},
        {"reversed and negative corners",
         Generator(-10, -20, 10, 20, 10) + Generator(300, 300, 200, 100, 11),
         {"0,0:10", "250,200:11"}},
        {"a centre no spot can hold is left out", Generator(70000, 0, 70010, 10, 10), {}},
        {"only whole generator lines count",
         "spot-mob-generator = 1 1 2 3 4 5 6\n"                          // seven numbers
         "  spot-mob-generator = 1 1 0 0 2 2 10 5\n"                     // not at the line's start
         "spot-mob-generator = 1 1 a 0 2 2 10 5\n"                       // a word for a number
         "spot-mob-generator 1 1 0 0 2 2 10 5\n"                         // no '='
         "mob-generator = 1 1 0 0 2 2 10 5\n"                            // another key
         "spot-mob-generator = 1 1 0 0 2 2 99999999999 5\n"              // past 32 bits
         "spot-mob-generator=1 1 0 0 2 2 13 5\n"                         // no blanks: counts
         "spot-mob-generator = 1 1 40 40 42 42 14 5 and a comment\r\n",  // counts
         {"1,1:13", "41,41:14"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Parse(c.text), c.spots) << c.name;
}

TEST(MobSpotsTest, AtMost256SpotsAreKept) {
    std::string text;
    for (int type = 0; type < 300; ++type) text += Generator(10, 10, 20, 20, type);
    const std::vector<std::string> spots = Parse(text);
    ASSERT_EQ(spots.size(), 256u);
    EXPECT_EQ(spots.back(), "15,15:255");
    // A spot array smaller than that is never written past.
    CMobSpot few[3];
    EXPECT_EQ(ParseMobSpots(text, few), 3);
}

TEST(MobSpotsTest, TheCurrentMapsContentFileIsRead) {
    test_support::ContentTree tree;
    CGame& game = tree.game();
    tree.Write("contents/town.txt", test_support::WithCrLf("// town\n" + Generator(2, 4, 6, 8, 10) +
                                                           Generator(30, 30, 40, 40, 14)));
    std::strcpy(game.mapName, "town");
    LoadMobSpots(game);
    EXPECT_STREQ(game.mobSpotMap, "town");
    EXPECT_EQ(SpotsOf(game.mobSpots.data(), game.mobSpotCount),
              (std::vector<std::string>{"4,6:10", "35,35:14"}));
    EXPECT_TRUE(MobSpotsAreForThisMap(game));

    // A map without a content file has none, and is remembered all the same.
    std::strcpy(game.mapName, "nowhere");
    EXPECT_FALSE(MobSpotsAreForThisMap(game));
    LoadMobSpots(game);
    EXPECT_EQ(game.mobSpotCount, 0);
    EXPECT_STREQ(game.mobSpotMap, "nowhere");
}

// ---- Drawing on the sample art ----

// The sample town (map number 11, 64 x 48 cells) with the player on its main road.
class GuideMapOnSampleArt : public dialog_test::SampleArtSuite {
  protected:
    void SetUp() override {
        ASSERT_NE(game().mapData, nullptr);
        game().display.ClearDrawSurface();
        game().mobSpotMap[0] = 0;  // the first drawing reads the town's spots
        std::strcpy(game().mapName, "aresden");
        std::strcpy(game().playerName, "Aldric");
        game().mapIndex = 11;
        game().mapData->mapSizeX = 64;
        game().mapData->mapSizeY = 48;
        game().playerX = 29;
        game().playerY = 22;
        game().drawTime = 100000;
        game().OpenDialogBox(DLG_GUIDE_MAP, 0, 0, 0, nullptr);
        Box().x = 672;
        Box().y = 0;
    }
    void TearDown() override {
        game().CloseDialogBox(DLG_GUIDE_MAP);
        game().guideMapZoom = 0;
        game().mobSpotsShown = 0;
        game().selectedMobType = -1;
        game().partyState = 0;
        game().transparentDialogs = 0;
        game().guideMapMarkers.clear();
        for (auto& name : game().partyMemberNames) std::memset(name, 0, sizeof name);
    }
    CDialogBox& Box() { return game().dialogs[DLG_GUIDE_MAP]; }
    void Draw(int mouseX = 0, int mouseY = 300, int wheel = 0, int left = 0) {
        DlgGuideMapDraw(game(), mouseX, mouseY, wheel, left);
    }
    uint16_t Pixel(int x, int y) { return sample->Pixel(x, y); }
    uint16_t Colour(int r, int g, int b) { return sample->Colour(r, g, b); }
    std::vector<SpriteDrawLog::Draw> DrawsOf(const SpriteDrawLog& log, int slot) {
        std::vector<SpriteDrawLog::Draw> out;
        for (const SpriteDrawLog::Draw& draw : log.draws) {
            if (draw.sprite != nullptr && draw.sprite == game().SpriteAt(slot)) out.push_back(draw);
        }
        return out;
    }

    // The sample picture's colours.
    uint16_t Road() { return Colour(204, 153, 102); }
    uint16_t Wall() { return Colour(51, 51, 51); }

    static constexpr int kSide = 128;
};

TEST_F(GuideMapOnSampleArt, TheWholeMapIsDrawnAtItsSnappedCornerScaledByWidthAndHeight) {
    struct Case {
        const char* name;
        int16_t boxX, boxY;
        int gx, gy;
    };
    // At 800 x 600 a box within 20 pixels of an edge is drawn against it.
    const Case cases[] = {
        {"the default corner", 672, 0, 672, 0},
        {"dragged to x 660: snapped right", 660, 10, 672, 0},
        {"near the left and bottom edges", 19, 453, 0, 472},
        {"away from the edges", 300, 200, 300, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box().x = c.boxX;
        Box().y = c.boxY;
        game().display.ClearDrawSurface();
        SpriteDrawLog log;
        Draw();
        const std::vector<SpriteDrawLog::Draw> pictures = DrawsOf(log, 420);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].frame, 11);
        EXPECT_TRUE(pictures[0].frameExists);
        EXPECT_EQ(pictures[0].blitter, "DrawOpaque");
        EXPECT_EQ(pictures[0].x, c.gx);
        EXPECT_EQ(pictures[0].y, c.gy);
        // The two-pixel frame round the window, below it or, at the bottom edge, above it.
        const int outward = c.gy + kSide + 2 < 600 ? 1 : -1;
        const int first = outward > 0 ? c.gy + kSide : c.gy - 1;
        EXPECT_EQ(Pixel(c.gx + 64, first), Colour(50, 50, 50));
        EXPECT_EQ(Pixel(c.gx + 64, first + outward), Colour(50, 50, 50));
        EXPECT_NE(Pixel(c.gx + 64, first + 2 * outward), Colour(50, 50, 50));
        // The town's wall in its corner, its main road (row 22) at 128 / 48 pixels a row.
        EXPECT_EQ(Pixel(c.gx, c.gy), Wall());
        EXPECT_EQ(Pixel(c.gx + 72, c.gy + 59), Road());
        // The player's dot, where the double click would name the player's cell.
        const std::vector<SpriteDrawLog::Draw> dots = DrawsOf(log, 72);
        ASSERT_EQ(dots.size(), 1u);
        EXPECT_EQ(dots[0].frame, 37);
        EXPECT_TRUE(dots[0].frameExists);
        EXPECT_EQ(dots[0].x, c.gx + 29 * 128 / 64);
        EXPECT_EQ(dots[0].y, c.gy + 22 * 128 / 48);
    }
    // See-through dialogs average the picture with the ground.
    game().transparentDialogs = 1;
    SpriteDrawLog log;
    Draw();
    ASSERT_EQ(DrawsOf(log, 420).size(), 1u);
    EXPECT_EQ(DrawsOf(log, 420)[0].blitter, "DrawAverage");
}

TEST_F(GuideMapOnSampleArt, ZoomedTheTownShowsFromItsFirstCell) {
    // The town is smaller than the 128-cell window: the window starts at its corner, one pixel
    // a cell, and the player's dot is on the player's cell.
    game().guideMapZoom = 1;
    SpriteDrawLog log;
    test_support::TextDrawLog texts(game().display);
    Draw(672 + 36, 22);
    const std::vector<SpriteDrawLog::Draw> window = DrawsOf(log, 421 + 11);
    ASSERT_EQ(window.size(), 1u);
    EXPECT_EQ(window[0].blitter, "DrawWindow");
    EXPECT_EQ(Pixel(672, 0), Wall());
    EXPECT_EQ(Pixel(672 + 36, 22), Road());
    EXPECT_EQ(Pixel(672 + 100, 100), Colour(0, 0, 51));  // past the town's last cell
    const std::vector<SpriteDrawLog::Draw> dots = DrawsOf(log, 72);
    ASSERT_EQ(dots.size(), 1u);
    EXPECT_EQ(dots[0].x, 672 + 29);
    EXPECT_EQ(dots[0].y, 22);
    // Zoomed there is no mob label, and the hover names the cell under the mouse.
    EXPECT_FALSE(texts.Has("[Mobs]"));
    EXPECT_TRUE(texts.Has("(-) : Minimize map"));
    EXPECT_TRUE(texts.Has("36, 22"));
    EXPECT_EQ(Box().height, 128);
}

TEST_F(GuideMapOnSampleArt, PartyDotsShowTheMembersOnThisMap) {
    game().partyState = 1;
    struct Member {
        const char* name;
        int x, y;
        const char* map;
    };
    const Member members[] = {
        {"Brienne", 40, 30, "aresden"},
        {"Aldric", 30, 22, "aresden"},  // the player's own entry
        {"Cato", 10, 10, "elvine"},
        {"", 20, 20, "aresden"},
    };
    for (size_t i = 0; i < std::size(members); ++i) {
        std::strcpy(game().partyMemberNames[i], members[i].name);
        game().partyMemberPositions[i].x = members[i].x;
        game().partyMemberPositions[i].y = members[i].y;
        std::strcpy(game().partyMemberPositions[i].mapName, members[i].map);
    }
    SpriteDrawLog log;
    test_support::TextDrawLog texts(game().display);
    // Hovering within 4 cells of a member shows its name instead of the cell.
    Draw(672 + 44 * 2, 34 * 128 / 48 + 1);
    const std::vector<SpriteDrawLog::Draw> dots = DrawsOf(log, 72);
    ASSERT_EQ(dots.size(), 2u);
    EXPECT_EQ(dots[0].frame, 38);
    EXPECT_EQ(dots[0].x, 672 + 40 * 2);
    EXPECT_EQ(dots[0].y, 30 * 128 / 48);
    EXPECT_EQ(dots[1].frame, 37);  // the player, at the cell the party list gives
    EXPECT_EQ(dots[1].x, 672 + 30 * 2);
    EXPECT_TRUE(texts.Has("Brienne"));
    EXPECT_FALSE(texts.Has("44, 34"));
}

TEST_F(GuideMapOnSampleArt, MarkersShowForTwentyFiveSeconds) {
    game().guideMapMarkersShown = 1;
    game().showShine = 1;
    game().guideMapMarkers.push_back({32, 24, 1, game().drawTime - 25000});
    game().guideMapMarkers.push_back({16, 12, 2, game().drawTime - 25001});
    Draw();
    const uint16_t red = Colour(255, 0, 0);
    const int x = 672 + 64;
    const int y = 64;
    constexpr int kPlus[][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& [dx, dy] : kPlus) EXPECT_EQ(Pixel(x + dx, y + dy), red) << dx << "," << dy;
    EXPECT_NE(Pixel(x + 1, y + 1), red);
    EXPECT_NE(Pixel(672 + 32, 32), red);  // the older marker
}

TEST_F(GuideMapOnSampleArt, TheChosenMonstersSpotsBlinkFromTheTownsContentFile) {
    game().selectedMobType = 10;
    game().drawTime = 100599;  // on
    Draw();
    // The sample town's generators: the second slime's lies within 30 cells of the first, the
    // troll field 100 cells wide is none.
    EXPECT_STREQ(game().mobSpotMap, "aresden");
    EXPECT_EQ(SpotsOf(game().mobSpots.data(), game().mobSpotCount),
              (std::vector<std::string>{"35,20:10", "8,35:10", "55,37:14", "24,40:28"}));
    const MobType& slime = *FindMobType(10);
    const uint16_t fill = Colour(slime.r, slime.g, slime.b);
    // An icon's middle pixel (row 12, column 9) is drawn at the spot's point.
    EXPECT_EQ(Pixel(672 + 35 * 2, 20 * 128 / 48), fill);
    EXPECT_EQ(Pixel(672 + 8 * 2, 35 * 128 / 48), fill);
    EXPECT_NE(Pixel(672 + 55 * 2, 37 * 128 / 48), fill);  // the orc's spot
    game().display.ClearDrawSurface();
    game().drawTime = 100600;  // off
    Draw();
    EXPECT_NE(Pixel(672 + 35 * 2, 20 * 128 / 48), fill);
}

TEST_F(GuideMapOnSampleArt, TheMobListNamesEachMonsterOnceWithItsScrollBar) {
    game().mobSpotsShown = 1;
    test_support::TextDrawLog texts(game().display);
    Draw();
    EXPECT_EQ(Box().height, 247);
    for (const char* name : {"Mobs", "Slime", "Orc", "Troll", "[Mobs]"}) {
        EXPECT_TRUE(texts.Has(name)) << name;
    }
    // Three names: the thumb fills the whole 91-pixel track.
    const uint16_t thumb = Colour(150, 150, 170);
    EXPECT_EQ(Pixel(672 + 122, 152), thumb);
    EXPECT_EQ(Pixel(672 + 125, 152 + 90), thumb);
    EXPECT_NE(Pixel(672 + 125, 152 + 91), thumb);
    // Hovering just right of the map shows the hint but no cell.
    texts.lines.clear();
    Draw(672 + 128, 50);
    EXPECT_FALSE(texts.Has("(+) : Maximize map"));
    Draw(672 + 127, 50);
    const test_support::TextDrawLog::Line* hint = texts.Find("(+) : Maximize map");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->y, 247 + 4);
    EXPECT_TRUE(texts.Has("63, 18"));

    // Twenty names: a thumb of 637 / 20 = 31 pixels, and the wheel stops at the thirteenth row.
    game().mobSpotCount = 0;
    for (const int type :
         {10, 11, 12, 13, 14, 17, 18, 22, 23, 27, 28,
          29, 30, 31, 32, 33, 34, 49, 50, 53, 48 /* a second Stalker: not named again */}) {
        game().mobSpots[static_cast<size_t>(game().mobSpotCount++)] = {40, 40, type};
    }
    EXPECT_EQ(BuildMobList(game()).count, 20);
    game().display.ClearDrawSurface();
    Draw();
    EXPECT_EQ(Pixel(672 + 123, 152 + 30), thumb);
    EXPECT_NE(Pixel(672 + 123, 152 + 31), thumb);
    for (int i = 0; i < 10; ++i) Draw(0, 300, -120);
    EXPECT_EQ(Box().view, 13);
    game().display.ClearDrawSurface();
    texts.lines.clear();
    Draw();
    EXPECT_EQ(Pixel(672 + 123, 152 + 60), thumb);  // (91 - 31) x 13 / 13 down
    EXPECT_EQ(Pixel(672 + 123, 152 + 90), thumb);
    EXPECT_NE(Pixel(672 + 123, 152 + 59), thumb);
    EXPECT_TRUE(texts.Has("Beholder"));
    EXPECT_FALSE(texts.Has("Slime"));
    Draw(0, 300, 240);
    EXPECT_EQ(Box().view, 9);
    // A box low on the screen shows its hint above the map.
    Box().y = 300;
    texts.lines.clear();
    Draw(672 + 10, 350);
    hint = texts.Find("(+) : Maximize map");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->y, 300 - 17);
}

// ---- Clicks ----

// A headless game on a map of its own size with the guide map at its default corner (672, 0)
// at 800 x 600, and the player standing in the map's view window.
class GuideMapClicks : public ::testing::Test {
  protected:
    GuideMapClicks() {
        game.mapData = std::make_unique<CMapData>(game);
        game.mapData->Reset();
        std::strcpy(game.mapName, "town");
        std::strcpy(game.playerName, "Aldric");
        game.mapIndex = 11;
        game.playerType = 1;
        game.commandReady = 1;
        game.OpenDialogBox(DLG_GUIDE_MAP, 0, 0, 0, nullptr);
        SetMap(64, 48);
    }
    void SetMap(int16_t width, int16_t height) {
        game.mapData->mapSizeX = width;
        game.mapData->mapSizeY = height;
    }
    CDialogBox& Box() { return game.dialogs[DLG_GUIDE_MAP]; }
    void Click(int dx, int dy) { DlgGuideMapClick(game, 672 + dx, dy); }
    void DoubleClick(int dx, int dy) { DlgGuideMapDoubleClick(game, 672 + dx, dy); }

    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(GuideMapClicks, ADoubleClickWalksToTheCellUnderItAwayFromTheEdges) {
    struct Case {
        const char* name;
        int16_t width, height;
        bool zoomed;
        int16_t playerX, playerY;
        int dx, dy;          // from the window's corner
        int cellX, cellY;    // -1: nothing happens
        int16_t boxX = 672;  // where the box was left
    };
    const Case cases[] = {
        {"wide map: y by its height", 64, 48, false, 29, 22, 72, 59, 36, 22},
        {"tall map: y by its height", 200, 400, false, 100, 100, 64, 64, 100, 200},
        {"the 20th cell from the left walks", 64, 48, false, 29, 22, 40, 60, 20, 22},
        {"the 19th does nothing", 64, 48, false, 29, 22, 39, 60, -1, -1},
        {"10 cells from the edge does nothing", 64, 48, false, 29, 22, 20, 60, -1, -1},
        {"20 cells from the right walks", 64, 48, false, 29, 22, 88, 60, 44, 22},
        {"19 from the right does nothing", 64, 48, false, 29, 22, 90, 60, -1, -1},
        {"20 cells from the bottom walks", 64, 48, false, 29, 22, 60, 75, 30, 28},
        {"19 from the bottom does nothing", 64, 48, false, 29, 22, 60, 78, -1, -1},
        {"a box dragged near the edge is clicked where it is drawn", 64, 48, false, 29, 22, 72, 59,
         36, 22, 660},
        {"zoomed: the window round the player", 300, 300, true, 150, 150, 10, 20, 96, 106},
        {"zoomed at the far corner: the window stops at the edge", 300, 300, true, 290, 290, 100,
         100, 272, 272},
        {"zoomed at the far corner's last cells: nothing", 300, 300, true, 290, 290, 127, 100, -1,
         -1},
        {"zoomed on a map smaller than the window: from its first cell", 64, 48, true, 29, 22, 36,
         22, 36, 22},
        {"zoomed on a narrow tall map", 64, 300, true, 30, 150, 40, 10, 40, 96},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMap(c.width, c.height);
        Box().x = c.boxX;
        game.guideMapZoom = c.zoomed ? 1 : 0;
        game.playerX = c.playerX;
        game.playerY = c.playerY;
        game.destinationX = game.destinationY = 7;
        game.currentCommand = MOTION_STOP;
        DoubleClick(c.dx, c.dy);
        if (c.cellX < 0) {
            EXPECT_EQ(game.destinationX, 7);
            EXPECT_EQ(game.currentCommand, MOTION_STOP);
            continue;
        }
        EXPECT_EQ(game.destinationX, c.cellX);
        EXPECT_EQ(game.destinationY, c.cellY);
        EXPECT_EQ(game.currentCommand, MOTION_MOVE);
    }
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(GuideMapClicks, TheWalkStartsOnlyFromRestOntoAWalkableCell) {
    struct Case {
        const char* name;
        int32_t runMode, sp;
        int8_t commandBefore;
        bool walkable;
        int cursor;
        int16_t mapIndex;
        int8_t commandAfter;
        bool destinationSet;
    };
    const Case cases[] = {
        {"walks", 0, 10, MOTION_STOP, true, 0, 11, MOTION_MOVE, true},
        {"runs in running mode", 1, 10, MOTION_STOP, true, 0, 11, MOTION_RUN, true},
        {"walks in running mode without stamina", 1, 0, MOTION_STOP, true, 0, 11, MOTION_MOVE,
         true},
        {"a busy player keeps his command", 0, 10, MOTION_ATTACK, true, 0, 11, MOTION_ATTACK, true},
        {"a blocked cell is aimed at but not walked to", 0, 10, MOTION_STOP, false, 0, 11,
         MOTION_STOP, true},
        {"nothing while the cursor shows an object", 0, 10, MOTION_STOP, true, 4, 11, MOTION_STOP,
         false},
        {"nothing on a map without a guide map", 0, 10, MOTION_STOP, true, 0, -1, MOTION_STOP,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.runMode = c.runMode;
        game.sp = c.sp;
        game.currentCommand = c.commandBefore;
        game.mapData->staticCells[36][22].walkable = c.walkable ? 1 : 0;
        game.cursorBlink = c.cursor;
        game.mapIndex = c.mapIndex;
        game.destinationX = game.destinationY = 7;
        DoubleClick(72, 59);
        EXPECT_EQ(game.currentCommand, c.commandAfter);
        EXPECT_EQ(game.destinationX, c.destinationSet ? 36 : 7);
    }
}

TEST_F(GuideMapClicks, TheWalkGoesOutAsMotionRequestsAndAGameMasterTeleports) {
    constexpr uint32_t kNow = 0x01020304;
    f.host().fakeClock().Set(kNow);
    game.frameTime = kNow;
    game.hp = 20;
    game.playerObjectId = 7;
    game.playerX = 29;
    game.playerY = 22;
    game.mapData->SetWindow(10, 5);
    OwnerLook look;
    look.type = 1;
    look.direction = DIR_SOUTH;
    char name[12] = "Aldric";
    ASSERT_EQ(game.mapData->SetOwner(7, 29, 22, look, name, MOTION_STOP, 0, 0, 0, 0, 0), 1);

    DoubleClick(72, 59);
    ASSERT_EQ(game.currentCommand, MOTION_MOVE);
    // The next frame's command processing sends the first step east, from the player's cell.
    game.ProcessCommand(300, 300, 30, 22, 0, 0);
    std::vector<DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_MOTION_REQUEST");
    EXPECT_EQ(sent[0].body, test_support::Hex("13 AC 00 00 0D 00 1D 00 16 00 03 00 00 00 00 00 00 "
                                              "04 03 02 01"));
    EXPECT_EQ(game.playerX, 30);

    // With Ctrl a game master is moved there by the server at once; nobody else is.
    game.ctrlDown = 1;
    game.playerAdminByte = 1;
    DoubleClick(72, 59);
    sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_CHAT");
    const std::string text = test_support::HexOf("/tp town 36 22") + "00";
    EXPECT_EQ(sent[0].body.substr(sent[0].body.size() - text.size()), text);
    game.playerAdminByte = 0;
    game.currentCommand = MOTION_STOP;
    DoubleClick(72, 59);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.currentCommand, MOTION_MOVE);
}

TEST_F(GuideMapClicks, CtrlClicksOnMarkedBuildingsAskToBeMovedThere) {
    // 256 cells on 128 pixels: two cells a pixel.
    SetMap(256, 256);
    game.playerX = 120;
    game.playerY = 130;
    struct Case {
        const char* name;
        int32_t isAresden;
        int16_t mapIndex;
        bool ctrl, zoomed;
        int dx, dy;
        int targetX, targetY;  // -1: nothing is sent
    };
    const Case cases[] = {
        {"a citizen of the first town on map 11", 1, 11, true, false, 25, 53, 69, 125},
        {"the square's far corner", 1, 11, true, false, 44, 72, 69, 125},
        {"just past it", 1, 11, true, false, 45, 72, -1, -1},
        {"without Ctrl", 1, 11, false, false, 25, 53, -1, -1},
        {"anybody else on map 11", 0, 11, true, false, 25, 53, -1, -1},
        {"anybody else on map 3", 0, 3, true, false, 70, 20, 158, 57},
        {"the last square of map 3", 0, 3, true, false, 112, 56, 242, 129},
        {"a citizen of the first town on map 3", 1, 3, true, false, 70, 20, -1, -1},
        // Zoomed the window starts at cell (56, 66): the cell under the mouse counts.
        {"zoomed", 1, 11, true, true, 10, 50, 69, 125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.isAresden = c.isAresden;
        game.mapIndex = c.mapIndex;
        game.ctrlDown = c.ctrl ? 1 : 0;
        game.guideMapZoom = c.zoomed ? 1 : 0;
        Click(c.dx, c.dy);
        const std::vector<DecodedMessage> sent = f.Sent();
        if (c.targetX < 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(f.Clicks(), 0);
            continue;
        }
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "MSG_COMMON_COMMAND");
        // The player's cell and no direction, then the target cell (and the time).
        const std::string head = test_support::HexOf(MessageBytes(MSG_COMMON_COMMAND, CMD_MAP_GOTO)
                                                         .U16(120)
                                                         .U16(130)
                                                         .U8(0)
                                                         .U32(static_cast<uint32_t>(c.targetX))
                                                         .U32(static_cast<uint32_t>(c.targetY))
                                                         .U32(0)
                                                         .bytes());
        EXPECT_EQ(sent[0].body.substr(0, head.size()), head);
        EXPECT_EQ(f.Clicks(), 1);
    }
}

TEST_F(GuideMapClicks, TheMobListPicksOnlyFromItsRows) {
    std::strcpy(game.mobSpotMap, "town");
    game.mobSpotCount = 0;
    for (const int type : {10, 14, 28}) {
        game.mobSpots[static_cast<size_t>(game.mobSpotCount++)] = {30, 30, type};
    }
    // The "[Mobs]" label opens the panel at its first row, and closes it.
    Box().view = 5;
    Click(2, 114);
    EXPECT_EQ(game.mobSpotsShown, 1);
    EXPECT_EQ(Box().view, 0);
    Click(43, 127);
    EXPECT_EQ(game.mobSpotsShown, 0);
    Click(44, 127);
    EXPECT_EQ(game.mobSpotsShown, 0);

    struct Case {
        const char* name;
        int dy;
        int32_t selectedBefore, selectedAfter;
        bool panelStays;
    };
    const Case cases[] = {
        {"the title band above the list picks nothing", 140, -1, -1, true},
        {"just above the first row", 151, -1, -1, true},
        {"the first row", 152, -1, 10, false},
        {"the third row's last pixel", 152 + 3 * 13 - 1, -1, 28, false},
        {"below the last name", 152 + 3 * 13, -1, -1, true},
        {"the chosen monster again: no blinking", 152 + 13, 14, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.mobSpotsShown = 1;
        game.selectedMobType = c.selectedBefore;
        Click(60, c.dy);
        EXPECT_EQ(game.selectedMobType, c.selectedAfter);
        EXPECT_EQ(game.mobSpotsShown, c.panelStays ? 1 : 0);
    }
    // Zoomed, only the Ctrl-click counts.
    game.guideMapZoom = 1;
    game.mobSpotsShown = 0;
    Click(2, 114);
    EXPECT_EQ(game.mobSpotsShown, 0);
}

}  // namespace

namespace {

// The town's 64x48 guide map at the screen size of `mode`, with one mob spot (a slime).
void TownWithOneMobSpot(CGame& game, int16_t mode) {
    game.display.Init(mode == SCREEN_MODE_800X600, mode == SCREEN_MODE_640X480,
                      mode == SCREEN_MODE_1024X768);
    game.mapData = std::make_unique<CMapData>(game);
    game.mapData->Reset();
    game.mapData->mapSizeX = 64;
    game.mapData->mapSizeY = 48;
    std::strcpy(game.mapName, "town");
    std::strcpy(game.mobSpotMap, "town");
    game.mapIndex = 11;
    game.mobSpotCount = 1;
    game.mobSpots[0] = {30, 30, 10};
}

}  // namespace

// The map snapped to the bottom corner, as a drag there leaves it, above the full bottom panel:
// the mob list it opens there, and the hint under the mouse, stay clear of the panel (drawn last
// and hit first) at every screen size, so that the list's rows can be seen and clicked.
TEST(GuideMapAtTheBottom, TheMobListAndTheHintStayAboveTheBottomPanel) {
    struct Size {
        int16_t mode;
        int width, height;
    };
    for (const Size& size :
         {Size{SCREEN_MODE_640X480, 640, 480}, Size{SCREEN_MODE_800X600, 800, 600},
          Size{SCREEN_MODE_1024X768, 1024, 768}}) {
        SCOPED_TRACE(size.width);
        DialogFixture f(size.mode);
        CGame& game = f.game();
        TownWithOneMobSpot(game, size.mode);
        game.OpenDialogBox(DLG_ICON_BAR, 0, 0, 0, nullptr);
        game.OpenDialogBox(DLG_GUIDE_MAP, 0, 0, 0, nullptr);
        const int panelTop = game.dialogs[DLG_ICON_BAR].y;
        const CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
        SnapGuideMap(game, size.width - 1, size.height - 1);
        ASSERT_EQ(box.y + 128, panelTop);
        // "[Mobs]" opens the list; the next frame draws it.
        DlgGuideMapClick(game, box.x + 2, box.y + 114);
        ASSERT_EQ(game.mobSpotsShown, 1);
        test_support::TextDrawLog texts(game.display);
        DlgGuideMapDraw(game, box.x + 60, box.y + 60, 0, 0);
        const auto* name = texts.Find("Slime");
        ASSERT_NE(name, nullptr);
        EXPECT_LE(name->y + 13, panelTop - 1);
        const auto* hint = texts.Find("(+) : Maximize map");
        ASSERT_NE(hint, nullptr);
        EXPECT_LE(hint->y + 16, panelTop);
        EXPECT_FALSE(hint->y < box.y + box.height && hint->y + 16 > box.y) << hint->y;
        // The first row is the guide map's, and a click there picks its monster.
        const int rowX = box.x + 60;
        const int rowY = name->y + 6;
        EXPECT_EQ(DialogUnderPoint(game, rowX, rowY), DLG_GUIDE_MAP);
        DlgGuideMapClick(game, rowX, rowY);
        EXPECT_EQ(game.selectedMobType, 10);
    }
}

// The mob list shows whenever the map is unzoomed with the list open, not only on the click that
// opens it: a map zoomed and dragged to the bottom corner with the list open (its box then only
// the map's 128 rows high), unzoomed by the key or the settings, is lifted as that click lifts
// it, so that the list ends above the full panel's place at every size and in every bar style,
// on the screen, and its rows take the clicks.
TEST(GuideMapAtTheBottom, UnzoomedTheOpenMobListIsLiftedAboveThePanel) {
    using screen_layouts::Row;
    using screen_layouts::Size;
    const auto& rows = screen_layouts::kEverySizeAndBar;
    for (const Row& row : rows) {
        const Size& size = row.size;
        SCOPED_TRACE(std::to_string(size.width) + " bar " + std::to_string(row.barStyle));
        DialogFixture f(size.mode);
        CGame& game = f.game();
        TownWithOneMobSpot(game, size.mode);
        game.hudStyle = row.barStyle;
        ShowBarStyle(game);
        game.OpenDialogBox(DLG_GUIDE_MAP, 0, 0, 0, nullptr);
        const CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
        // The list opened, then the map zoomed and dragged to the bottom right corner.
        DlgGuideMapClick(game, box.x + 2, box.y + 114);
        ASSERT_EQ(game.mobSpotsShown, 1);
        game.guideMapZoom = 1;
        DlgGuideMapDraw(game, 0, 0, 0, 0);
        SnapGuideMap(game, size.width - 1, size.height - 1);
        ASSERT_EQ(box.y + 128, size.panelTop);
        // Unzoomed: the next frame draws the list.
        game.guideMapZoom = 0;
        test_support::TextDrawLog texts(game.display);
        DlgGuideMapDraw(game, 0, 0, 0, 0);
        const auto* name = texts.Find("Slime");
        ASSERT_NE(name, nullptr);
        EXPECT_LE(box.y + box.height, size.panelTop);
        EXPECT_LE(name->y + 13, size.panelTop - 1);
        // Moved up only as far as the list needs.
        EXPECT_EQ(box.y + 247, size.panelTop);
        const int rowX = box.x + 60;
        const int rowY = name->y + 6;
        EXPECT_EQ(DialogUnderPoint(game, rowX, rowY), DLG_GUIDE_MAP);
        DlgGuideMapClick(game, rowX, rowY);
        EXPECT_EQ(game.selectedMobType, 10);
    }
}
