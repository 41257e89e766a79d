// The camera step toward its target, and the ground layer at 640x480 on solid-colour tiles:
// the copy at every offset within and across cells, when the cache is redrawn, the views that
// draw nothing, cells that cannot be drawn, the market floor, the grid and the war markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/game.h"
#include "media/blend_tables.h"
#include "media/screen_mode.h"
#include "support/archive_fixture.h"
#include "support/display_host.h"
#include "support/sprite_draw_log.h"
#include "world/map_data.h"

namespace {

using test_support::EncodeArchive;
using test_support::EncodeRgbBmp;
using test_support::EntrySpec;
using test_support::FrameSpec;
using test_support::Rgb;
using test_support::SpriteDrawLog;

// ---- Camera ----

struct CameraRow {
    const char* name;
    int32_t view;
    int32_t target;
    int8_t step;
    int32_t wantView;
    int8_t wantStep;
};

TEST(CameraTest, OneStepOnEachAxis) {
    const CameraRow rows[] = {
        {"far away: starts moving one pixel toward it", 1000, 0, 0, 999, -1},
        {"far away: accelerates by one", 999, 0, -1, 997, -2},
        {"far left of it: the same the other way", 0, 1000, 3, 4, 4},
        {"39 away with step -9: clamped to -2 after the turn", 39, 0, -9, 37, -2},
        {"5 away with step -7: snaps onto the target", 5, 0, -7, 0, 0},
        {"4 away, stepping 4 away from it: no snap, turns by one", 4, 0, 4, 6, 2},
        {"on target, standing: stays", 100, 100, 0, 100, 0},
        {"standing inside 40: creeps one pixel", 10, 0, 0, 9, -1},
        {"moving away far off: slows by one", 100, 0, 5, 104, 4},
        {"the step holds at the byte's end", 100000, 0, -127, 100000 - 127, -127},
    };
    test_support::DisplayHost host;
    CGame game(host);
    for (const CameraRow& row : rows) {
        // The same row on x, then on y with the other axis resting on its target.
        game.viewX = row.view;
        game.viewTargetX = row.target;
        game.viewStepX = row.step;
        game.viewY = game.viewTargetY = 77;
        game.UpdateCamera();
        EXPECT_EQ(game.viewX, row.wantView) << row.name;
        EXPECT_EQ(game.viewStepX, row.wantStep) << row.name;
        EXPECT_EQ(game.viewY, 77) << row.name;

        game.viewX = game.viewTargetX = 55;
        game.viewStepX = 0;
        game.viewY = row.view;
        game.viewTargetY = row.target;
        game.viewStepY = row.step;
        game.UpdateCamera();
        EXPECT_EQ(game.viewY, row.wantView) << row.name;
        EXPECT_EQ(game.viewStepY, row.wantStep) << row.name;
        EXPECT_EQ(game.viewX, 55) << row.name;
    }
}

TEST(CameraTest, LongPanAcceleratesThenSettlesWhateverOldCameraHolds) {
    std::vector<std::vector<int32_t>> paths;
    for (const int oldCamera : {0, 1}) {
        test_support::DisplayHost host;
        CGame game(host);
        game.oldCamera = oldCamera;
        game.viewX = 1000;
        game.viewTargetX = 0;
        std::vector<int32_t> path;
        for (int frame = 0; frame < 200 && game.viewX != 0; ++frame) {
            game.UpdateCamera();
            path.push_back(game.viewX);
        }
        ASSERT_EQ(game.viewX, 0);
        ASSERT_EQ(game.viewStepX, 0);
        EXPECT_EQ(std::vector<int32_t>(path.begin(), path.begin() + 4),
                  (std::vector<int32_t>{999, 997, 994, 990}));
        paths.push_back(path);
    }
    EXPECT_EQ(paths[0], paths[1]);
}

// ---- Ground ----

constexpr int kW = 640;
constexpr int kH = 480;
constexpr int16_t kPivotX = 10;
constexpr int16_t kPivotY = 20;
constexpr int16_t kMapSize = 60;
constexpr int kTileColours = 8;

// Tile frame k is a solid 32x32 square of colour k, exact in 565.
Rgb TileRgb(int k) {
    return {static_cast<uint8_t>(32 * k), static_cast<uint8_t>(255 - 28 * k),
            static_cast<uint8_t>(k % 2 == 0 ? 64 : 200)};
}
uint16_t Pixel565(const Rgb& c) {
    return static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
}
// Each cell shows its own frame, different from its neighbours' on both axes.
int16_t FrameOfCell(int x, int y) {
    return static_cast<int16_t>((x + 2 * y) % kTileColours);
}

const Rgb kKey{255, 0, 255};
const Rgb kFloor{8, 252, 8};

class GroundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game = std::make_unique<CGame>(host);
        ASSERT_TRUE(game->display.Init(0, 1, 0));  // 640x480
        game->drawTime = 1000;

        std::vector<std::vector<Rgb>> tiles(32, std::vector<Rgb>(32 * kTileColours));
        std::vector<FrameSpec> tileFrames;
        for (int k = 0; k < kTileColours; ++k) {
            for (auto& row : tiles) std::fill_n(row.begin() + 32 * k, 32, TileRgb(k));
            tileFrames.push_back({static_cast<uint16_t>(32 * k), 0, 32, 32, 0, 0});
        }
        host.data().WriteFile("sprites/tiles.pak",
                              EncodeArchive({EntrySpec{tileFrames, EncodeRgbBmp(tiles)}}, false));
        game->LoadTileSpriteArchive("tiles", 0, 1, false, true);

        // The market floor: key colour round an 8x8 block in the middle of the cell.
        std::vector<std::vector<Rgb>> floor(32, std::vector<Rgb>(32, kKey));
        for (int y = 12; y < 20; ++y) std::fill_n(floor[y].begin() + 12, 8, kFloor);
        host.data().WriteFile(
            "sprites/floor.pak",
            EncodeArchive({EntrySpec{{{0, 0, 32, 32, 0, 0}}, EncodeRgbBmp(floor)}}, false));
        game->LoadTileSpriteArchive("floor", 224, 1, false, true);
        game->LoadTileSpriteArchive("floor", 225, 1, false, true);
        ASSERT_NE(game->tileSprites[0], nullptr);
        ASSERT_NE(game->tileSprites[224], nullptr);

        game->mapData = std::make_unique<CMapData>(*game);
        map().mapSizeX = kMapSize;
        map().mapSizeY = kMapSize;
        map().SetWindow(kPivotX, kPivotY);
        game->backgroundDirty = 1;  // as entering the world leaves it
        for (int x = 0; x < kMapSize; ++x) {
            for (int y = 0; y < kMapSize; ++y)
                map().staticCells[x][y].tileFrame = FrameOfCell(x, y);
        }
    }
    void TearDown() override { SetScreenMode(savedMode_); }

    CMapData& map() { return *game->mapData; }
    uint16_t At(int x, int y) const {
        return game->display.drawPixels[y * game->display.pitch + x];
    }

    // The frame's call: tile origin and offset from the view, by truncating division.
    void DrawAtView(int32_t viewX, int32_t viewY) {
        game->viewX = viewX;
        game->viewY = viewY;
        const int32_t rx = viewX - 32 * map().pivotX;
        const int32_t ry = viewY - 32 * map().pivotY;
        game->DrawGroundTiles(static_cast<int16_t>(rx / 32), static_cast<int16_t>(rx % 32),
                              static_cast<int16_t>(ry / 32), static_cast<int16_t>(ry % 32));
    }

    // What the ground shows at a screen pixel: the cell whose square holds the map pixel.
    uint16_t ExpectedGround(int sx, int sy) const {
        const int cx = (game->viewX + sx + 16) / 32;
        const int cy = (game->viewY + sy + 16) / 32;
        if (cx >= kMapSize || cy >= kMapSize) return 0;
        const CTileSpr& cell = game->mapData->staticCells[cx][cy];
        if (cell.tileSprite != 0) return 0;  // only sprite 0 has art here
        return Pixel565(TileRgb(cell.tileFrame));
    }

    // The first pixel that differs from the ground, as text; "" when the whole screen matches.
    std::string FirstGroundMismatch() const {
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                if (At(x, y) != ExpectedGround(x, y)) {
                    return "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                           std::to_string(At(x, y)) + ", want " +
                           std::to_string(ExpectedGround(x, y));
                }
            }
        }
        return "";
    }

    static int TileDraws(const SpriteDrawLog& log) {
        int count = 0;
        for (const auto& draw : log.draws) count += draw.blitter == "DrawOpaqueTo" ? 1 : 0;
        return count;
    }

    test_support::DisplayHost host;
    std::unique_ptr<CGame> game;

  private:
    const int16_t savedMode_ = GetScreenMode();
};

TEST_F(GroundTest, CopiesTheCacheAtTheViewWithinAndAcrossCells) {
    struct Row {
        const char* name;
        int tileX, pixelX, tileY, pixelY;
    };
    const Row rows[] = {
        {"on a cell's corner", 3, 0, 2, 0},       {"inside a cell", 3, 7, 2, 19},
        {"on a cell's last pixel", 3, 31, 2, 31}, {"one pixel later: the next cell", 4, 0, 3, 0},
        {"the window's first cell", 0, 12, 0, 5},
    };
    for (const Row& row : rows) {
        game->display.drawSurface->Fill(0x1234);
        DrawAtView(32 * (kPivotX + row.tileX) + row.pixelX,
                   32 * (kPivotY + row.tileY) + row.pixelY);
        EXPECT_EQ(FirstGroundMismatch(), "") << row.name;
        EXPECT_EQ(game->groundCacheX, kPivotX + row.tileX) << row.name;
        EXPECT_EQ(game->groundCacheY, kPivotY + row.tileY) << row.name;
    }
}

TEST_F(GroundTest, RedrawsOncePerCellCrossingAndWhenDirty) {
    std::vector<int> redrawFrames;
    const int32_t startX = 32 * (kPivotX + 3) + 20;
    for (int frame = 0; frame < 40; ++frame) {
        SpriteDrawLog log;
        DrawAtView(startX + frame, 32 * (kPivotY + 2));
        if (TileDraws(log) > 0) redrawFrames.push_back(frame);
        ASSERT_EQ(FirstGroundMismatch(), "") << "frame " << frame;
    }
    // The first frame finds an empty cache; pixel 31 then 0 of the next cell at frame 12.
    EXPECT_EQ(redrawFrames, (std::vector<int>{0, 12}));

    // A forced redraw at the same origin, once.
    game->backgroundDirty = 1;
    for (const int want : {1, 0}) {
        SpriteDrawLog log;
        DrawAtView(startX + 39, 32 * (kPivotY + 2));
        EXPECT_EQ(TileDraws(log) > 0, want == 1);
        EXPECT_EQ(game->backgroundDirty, 0);
    }
}

// The window moves one cell (a step's reply) in the same frame as the view crosses into the
// next cell: the window-relative origin is the same, but the cells under it are not.
TEST_F(GroundTest, AWindowShiftThatKeepsTheTileOriginRedraws) {
    const struct {
        const char* name;
        int dx, dy;
    } shifts[] = {{"east", 1, 0}, {"south", 0, 1}, {"north-west", -1, -1}};
    for (const auto& shift : shifts) {
        map().SetWindow(kPivotX, kPivotY);
        DrawAtView(32 * (kPivotX + 3) + 30, 32 * (kPivotY + 2) + 4);
        ASSERT_EQ(FirstGroundMismatch(), "") << shift.name;
        map().SetWindow(static_cast<int16_t>(kPivotX + shift.dx),
                        static_cast<int16_t>(kPivotY + shift.dy));
        DrawAtView(32 * (kPivotX + 3 + shift.dx) + 30, 32 * (kPivotY + 2 + shift.dy) + 4);
        EXPECT_EQ(FirstGroundMismatch(), "") << shift.name;
    }
}

TEST_F(GroundTest, NegativeTileOriginDrawsNothing) {
    const int16_t origins[][2] = {{-1, 2}, {3, -1}, {-5, -5}};
    for (const auto& origin : origins) {
        game->display.drawSurface->Fill(0x1234);
        game->backgroundDirty = 1;
        game->showGrid = 1;
        SpriteDrawLog log;
        game->DrawGroundTiles(origin[0], 4, origin[1], 4);
        EXPECT_TRUE(log.draws.empty());
        EXPECT_EQ(game->backgroundDirty, 1);
        const std::pair<int, int> points[] = {{0, 0}, {320, 240}, {639, 479}};
        for (const auto& [x, y] : points) EXPECT_EQ(At(x, y), 0x1234);
    }
}

TEST_F(GroundTest, CellsThatCannotBeDrawnStayBlack) {
    // Sprite numbers as a map file may carry them: beyond the table, negative, an empty slot.
    map().staticCells[kPivotX + 2][kPivotY + 1].tileSprite = 5000;
    map().staticCells[kPivotX + 3][kPivotY + 1].tileSprite = -3;
    map().staticCells[kPivotX + 4][kPivotY + 1].tileSprite = 7;
    // A view near the map's right and bottom edges shows cells past them too.
    DrawAtView(32 * (kPivotX + 1) + 9, 32 * (kPivotY + 1) + 3);
    EXPECT_EQ(FirstGroundMismatch(), "");
    DrawAtView(32 * (kMapSize - 10), 32 * (kMapSize - 8));
    EXPECT_EQ(FirstGroundMismatch(), "");
    EXPECT_EQ(At(kW - 1, kH - 1), 0);
}

// Tiles smaller than their cell over a cache that held whole tiles: what they leave of each
// cell is black again, not what the cache held.
TEST_F(GroundTest, TilesSmallerThanTheirCellLeaveTheRestBlack) {
    const std::vector<std::vector<Rgb>> square(20, std::vector<Rgb>(20, TileRgb(1)));
    host.data().WriteFile(
        "sprites/small.pak",
        EncodeArchive({EntrySpec{{{0, 0, 20, 20, 0, 0}}, EncodeRgbBmp(square)}}, false));
    game->LoadTileSpriteArchive("small", 3, 1, false, true);
    ASSERT_NE(game->tileSprites[3], nullptr);
    const int32_t viewX = 32 * (kPivotX + 3) + 5;
    const int32_t viewY = 32 * (kPivotY + 2) + 7;
    DrawAtView(viewX, viewY);
    ASSERT_EQ(FirstGroundMismatch(), "");

    for (int x = 0; x < kMapSize; ++x) {
        for (int y = 0; y < kMapSize; ++y) {
            map().staticCells[x][y].tileSprite = 3;
            map().staticCells[x][y].tileFrame = 0;
        }
    }
    game->backgroundDirty = 1;
    DrawAtView(viewX, viewY);
    int wrong = 0;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // The square covers the first 20 columns and rows of its cell.
            const bool inSquare = (viewX + x + 16) % 32 < 20 && (viewY + y + 16) % 32 < 20;
            const uint16_t want = inSquare ? Pixel565(TileRgb(1)) : 0;
            if (At(x, y) != want && wrong++ < 3) {
                ADD_FAILURE() << "(" << x << ", " << y << ") is " << At(x, y) << ", want " << want;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(GroundTest, MarketMapsDrawTheirFloorObjectsIntoTheGround) {
    // Cell (pivot + 5, pivot + 4) holds floor sprite 224; its neighbour a different object.
    const int cx = kPivotX + 5;
    const int cy = kPivotY + 4;
    map().staticCells[cx][cy].objectSprite = 224;
    map().staticCells[cx + 1][cy].objectSprite = 225;
    struct Row {
        const char* location;
        bool floor;
    };
    const Row rows[] = {{"market", true}, {"market12", true}, {"marke", false}, {"town", false}};
    for (const Row& row : rows) {
        std::strcpy(game->locationName, row.location);
        game->backgroundDirty = 1;
        DrawAtView(32 * kPivotX, 32 * kPivotY);
        const int sx = 32 * 5;  // the cell's centre on the screen
        const int sy = 32 * 4;
        const uint16_t ground = Pixel565(TileRgb(FrameOfCell(cx, cy)));
        EXPECT_EQ(At(sx, sy), row.floor ? Pixel565(kFloor) : ground) << row.location;
        EXPECT_EQ(At(sx - 10, sy - 10), ground) << row.location << ": key pixels show the ground";
        EXPECT_EQ(At(sx + 32, sy), Pixel565(TileRgb(FrameOfCell(cx + 1, cy)))) << row.location;
    }
}

TEST_F(GroundTest, GridAddsCellEdgesAndWarMarkersLieOnTheGround) {
    game->showGrid = 1;
    game->crusadeActive = 1;
    game->constructionPointX = kPivotX + 6;
    game->constructionPointY = kPivotY + 5;
    game->teleportPointX = -1;
    SpriteDrawLog log;
    DrawAtView(32 * kPivotX + 5, 32 * kPivotY + 9);

    // The cell (pivot + 2, pivot + 3) has its centre at screen (64 - 5, 96 - 9); its top edge
    // is lit by the grid colour, its inside is not.
    const int sx = 64 - 5;
    const int sy = 96 - 9;
    const uint16_t ground = Pixel565(TileRgb(FrameOfCell(kPivotX + 2, kPivotY + 3)));
    const auto add = [](uint16_t d, int r, int g, int b) {
        return static_cast<uint16_t>(blendAdd100R[(d >> 11) * 64 + r] << 11 |
                                     blendAdd100G[((d >> 5) & 63) * 64 + g] << 5 |
                                     blendAdd100R[(d & 31) * 64 + b]);
    };
    EXPECT_EQ(At(sx, sy - 16), add(ground, 6, 13, 13));
    EXPECT_EQ(At(sx - 16, sy), add(ground, 6, 13, 13));
    EXPECT_EQ(At(sx, sy), ground);

    // The construction point through interface sprite 72 (an empty slot here), frame 41.
    std::vector<std::tuple<int, int, int>> markers;
    for (const auto& draw : log.draws) {
        if (draw.slot == 72) markers.emplace_back(draw.frame, draw.x, draw.y);
    }
    EXPECT_EQ(markers, (std::vector<std::tuple<int, int, int>>{{41, 32 * 6 - 5, 32 * 5 - 9}}));
}

// The grid reaches as far down as the object layer draws: with the full panel shown the cells
// whose centres lie below 480 - 5 have none (the panel covers them); with the compact bar or none
// the last row's cells (centres at 480) have their top and left edges on the screen's last rows.
TEST_F(GroundTest, TheGridReachesTheLastRowsWhenTheFullPanelIsNotShown) {
    game->showGrid = 1;
    for (const int16_t style : {0, 1, 2}) {
        SCOPED_TRACE(style);
        game->hudStyle = style;
        game->backgroundDirty = 1;
        DrawAtView(32 * kPivotX, 32 * kPivotY);
        const bool lit = style != 0;
        // The last row's cell at column 2: its top edge on row 464, its left edge at x 48.
        EXPECT_EQ(At(64, 464) != ExpectedGround(64, 464), lit);
        EXPECT_EQ(At(48, 475) != ExpectedGround(48, 475), lit);
        // The row above it has its edges in every style.
        EXPECT_NE(At(64, 432), ExpectedGround(64, 432));
    }
    game->hudStyle = 0;
}

}  // namespace
