// CMapData and CTile: construction, reset, clearing a cell, the window's shift per screen
// mode, and the free-cell and danger tests at the window's and the grid's edges.
#include "world/map_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/game.h"
#include "media/screen_mode.h"
#include "platform/headless_host.h"
#include "support/headless_client.h"

namespace {

using test_support::HeadlessClient;

// Each test gets its own headless client, game and map. Members are built in the order they are
// declared and destroyed in reverse, so the map goes before the game it points to, and the game
// before its client. Moving a declaration would break this.
class MapDataTest : public ::testing::Test {
  protected:
    // client is not named in this list but is already built here, because it is declared above
    // game and map; client.host() depends on that.
    MapDataTest()
        : game(std::make_unique<CGame>(client.host())), map(std::make_unique<CMapData>(*game)) {}
    // The screen mode is global, not part of the map, so a mode set by one test would carry over
    // into the next without this.
    ~MapDataTest() override { SetScreenMode(savedMode); }

    // Window cell of map cell (x, y).
    CTile& At(int x, int y) { return map->cells[x - map->pivotX][y - map->pivotY]; }

    const int16_t savedMode = GetScreenMode();
    HeadlessClient client;
    std::unique_ptr<CGame> game;
    std::unique_ptr<CMapData> map;
};

// Construction leaves the window's origin at 0, while Reset moves it to -1, -1. Reset clears the
// window's cells and the object position tables but not what was loaded from a map file.
TEST_F(MapDataTest, ConstructionAndReset) {
    EXPECT_EQ(map->game, game.get());
    EXPECT_EQ(map->now, client.host().fakeClock().NowMs());
    EXPECT_EQ(map->pivotX, 0);
    EXPECT_EQ(map->cells[39][34].corpseFrame, 255);
    EXPECT_EQ(map->staticCells[751][751].walkable, 1);

    // The clock moves on so that playerFrameTime can only match if Reset reads the time again; a
    // value kept from construction would be 500 ms behind.
    client.host().fakeClock().Advance(500);
    map->cells[3][4].ownerType = 12;
    map->objectX[29999] = 5;
    map->objectY[0] = -5;
    map->staticCells[2][2].walkable = 0;
    map->mapSizeX = 40;
    map->playerLag = 9;
    map->Reset();
    EXPECT_EQ(map->pivotX, -1);
    EXPECT_EQ(map->pivotY, -1);
    EXPECT_EQ(map->playerFrameTime, client.host().fakeClock().NowMs());
    EXPECT_EQ(map->playerLag, 0);
    EXPECT_EQ(map->cells[3][4].ownerType, 0);
    EXPECT_EQ(map->objectX[29999], 0);
    EXPECT_EQ(map->objectY[0], 0);
    EXPECT_EQ(map->staticCells[2][2].walkable, 0);  // the static cells and size stay
    EXPECT_EQ(map->mapSizeX, 40);
}

// Clear is a partial reset: it empties the fields that say whether something is in the cell and
// leaves the details that go with them.
TEST_F(MapDataTest, ClearEmptiesTheCellButKeepsWhatTheNextCorpseWrites) {
    CTile cell;
    cell.ownerType = 5;
    cell.ownerId = 77;
    cell.corpseType = 30;
    cell.corpseFrame = 3;
    cell.itemSprite = 8;
    cell.dynamicType = 2;
    cell.ownerTextIndex = 4;
    cell.ownerName[0] = 'x';
    cell.corpseColours[1] = 9;
    cell.corpseAppearance[2] = 6;
    cell.corpseDirection = 4;
    cell.dynamicOffset[0] = -3;
    cell.dynamicFrameTime = 1234;
    cell.frameToggle = 1;
    cell.Clear();
    EXPECT_EQ(cell.ownerType, 0);
    EXPECT_EQ(cell.ownerId, 0);
    EXPECT_EQ(cell.corpseType, 0);
    // An empty corpseFrame is 255, not 0, the same value a newly built cell has.
    EXPECT_EQ(cell.corpseFrame, 255);
    EXPECT_EQ(cell.itemSprite, 0);
    EXPECT_EQ(cell.dynamicType, 0);
    EXPECT_EQ(cell.ownerTextIndex, 0);
    EXPECT_EQ(cell.ownerName[0], 0);
    // From here on the fields keep their old values, so after Clear they may describe something
    // that is gone. They mean nothing until the type or frame beside them is set again.
    EXPECT_EQ(cell.corpseColours[1], 9);
    EXPECT_EQ(cell.corpseAppearance[2], 6);
    EXPECT_EQ(cell.corpseDirection, 4);
    EXPECT_EQ(cell.dynamicOffset[0], -3);
    EXPECT_EQ(cell.dynamicFrameTime, 1234u);
    EXPECT_EQ(cell.frameToggle, 1);
}

// The window is 40 by 35 cells, so with its origin at (100, 200) it covers x 100 to 139 and y 200
// to 234. Map cell (110, 210) is window cell [10][10], which the rows prepare.
TEST_F(MapDataTest, FreeCellTest) {
    map->SetWindow(100, 200);
    struct Row {
        const char* name;
        int x, y;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*prepare)(CMapData& map);
        int expected;
    };
    // Certain owner types also take the cells around them, diagonals included: 91 at [11][11] is
    // map cell (111, 211) and makes (110, 210) not free. The last row tests window cell [0][0],
    // where some neighbours would have negative indices and must be skipped while [1][1] still
    // counts.
    const Row rows[] = {
        {"an empty walkable cell", 110, 210, [](CMapData&) {}, 1},
        {"first column and row", 100, 200, [](CMapData&) {}, 1},
        {"past the last column", 140, 210, [](CMapData&) {}, 0},
        {"past the last row", 110, 235, [](CMapData&) {}, 0},
        {"left of the window", 99, 210, [](CMapData&) {}, 0},
        {"an occupant", 110, 210, [](CMapData& m) { m.cells[10][10].ownerType = 1; }, 0},
        {"blocked", 110, 210, [](CMapData& m) { m.staticCells[110][210].walkable = 0; }, 0},
        {"dynamic object 4", 110, 210, [](CMapData& m) { m.cells[10][10].dynamicType = 4; }, 0},
        {"dynamic object 5", 110, 210, [](CMapData& m) { m.cells[10][10].dynamicType = 5; }, 0},
        {"dynamic object 3", 110, 210, [](CMapData& m) { m.cells[10][10].dynamicType = 3; }, 1},
        {"next to type 91", 110, 210, [](CMapData& m) { m.cells[11][11].ownerType = 91; }, 0},
        {"next to type 90", 110, 210, [](CMapData& m) { m.cells[11][11].ownerType = 90; }, 1},
        {"two away from 66", 110, 210, [](CMapData& m) { m.cells[12][10].ownerType = 66; }, 1},
        {"next to 120 above", 110, 210, [](CMapData& m) { m.cells[10][9].ownerType = 120; }, 0},
        {"corner next to 73", 100, 200, [](CMapData& m) { m.cells[1][1].ownerType = 73; }, 0},
    };
    for (const Row& row : rows) {
        // Reset puts the origin back to -1, so the window must be set again for each row. It also
        // leaves the static cells alone, which is why the cell that the "blocked" row changes is
        // made walkable by hand.
        map->Reset();
        map->SetWindow(100, 200);
        map->staticCells[110][210].walkable = 1;
        row.prepare(*map);
        EXPECT_EQ(map->IsCellFree(row.x, row.y), row.expected) << row.name;
    }
}

TEST_F(MapDataTest, TestsNeverReadOutsideTheGrid) {
    // Near the top-left corner of the map the window's origin is negative; near the
    // bottom-right corner the window reaches past the grid.
    map->staticCells[0][0].dangerous = 1;
    map->staticCells[751][751].dangerous = 1;
    // This window covers x -19 to 20 and y -17 to 17, so (-1, 0) lies inside the window, at
    // [18][17], but outside the grid. Checking the window alone would let a negative index
    // through.
    map->SetWindow(-19, -17);
    EXPECT_EQ(map->IsCellFree(-1, 0), 0);
    EXPECT_EQ(map->IsCellFree(-19, -17), 0);
    EXPECT_EQ(map->IsDangerousCell(-1, -1), 0);
    // A dangerous cell can still be free: both tests answer 1 for (0, 0).
    EXPECT_EQ(map->IsCellFree(0, 0), 1);
    EXPECT_EQ(map->IsDangerousCell(0, 0), 1);

    // The window now reaches (779, 774) while the grid ends at 751 on both axes. Each axis is
    // tried one step past the end.
    map->SetWindow(740, 740);
    EXPECT_EQ(map->IsCellFree(752, 751), 0);
    EXPECT_EQ(map->IsCellFree(779, 774), 0);
    EXPECT_EQ(map->IsDangerousCell(751, 752), 0);
    EXPECT_EQ(map->IsCellFree(751, 751), 1);
    EXPECT_EQ(map->IsDangerousCell(751, 751), 1);
    // Outside the window the flag is not looked at.
    EXPECT_EQ(map->IsDangerousCell(0, 0), 0);
}

TEST_F(MapDataTest, ShiftNorthAt800x600) {
    SetScreenMode(SCREEN_MODE_800X600);
    map->SetWindow(50, 60);
    // The ids mark single cells so they can be followed. Map cell (60, 68) is [10][8] now and
    // [10][9] once pivotY drops to 59. The one in row 27 would land in row 28, outside the kept
    // rectangle, and is lost.
    map->cells[10][8].ownerId = 1;
    map->cells[10][27].ownerId = 2;
    map->cells[20][20].ownerId = 3;
    map->cells[5][20].ownerId = 4;  // outside the kept rectangle
    map->objectX[1] = 60;
    map->ShiftView(1);
    EXPECT_EQ(map->pivotX, 50);
    EXPECT_EQ(map->pivotY, 59);
    EXPECT_EQ(map->cells[10][9].ownerId, 1);
    EXPECT_EQ(map->cells[20][21].ownerId, 3);
    // Row 8 has just come into view and has no source to copy from. If it were not emptied,
    // [10][8] would still hold id 1 and the same occupant would appear twice.
    for (int c = 7; c <= 32; ++c) EXPECT_EQ(map->cells[c][8].ownerId, 0) << c;
    for (int c = 0; c < kViewColumns; ++c) {
        for (int r = 0; r < kViewRows; ++r) {
            EXPECT_NE(map->cells[c][r].ownerId, 2);
            EXPECT_NE(map->cells[c][r].ownerId, 4);
        }
    }
    EXPECT_EQ(map->objectX[1], 60);  // the position tables are not touched
}

TEST_F(MapDataTest, ShiftKeepsTheRectangleOfEachScreenMode) {
    struct Row {
        int16_t mode;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // The last column and row are exclusive, as the comparison below shows: 640x480 keeps columns
    // 9 to 28 and rows 10 to 24, 20 by 15 cells.
    const Row rows[] = {{SCREEN_MODE_640X480, 9, 29, 10, 25},
                        {SCREEN_MODE_800X600, 7, 32, 8, 27},
                        {SCREEN_MODE_1024X768, 3, 35, 6, 30}};
    for (const Row& row : rows) {
        SetScreenMode(row.mode);
        map->Reset();
        map->SetWindow(0, 0);
        // With the same id everywhere, this shows which cells survive but not where they came
        // from; the northward test checks the positions.
        for (int c = 0; c < kViewColumns; ++c) {
            for (int r = 0; r < kViewRows; ++r) map->cells[c][r].ownerId = 1;
        }
        map->ShiftView(4);  // south-east: the source is one cell right and down
        EXPECT_EQ(map->pivotX, 1) << row.mode;
        EXPECT_EQ(map->pivotY, 1) << row.mode;
        for (int c = 0; c < kViewColumns; ++c) {
            for (int r = 0; r < kViewRows; ++r) {
                const bool kept = c >= row.firstColumn && c < row.lastColumn && r >= row.firstRow &&
                                  r < row.lastRow;
                // ASSERT stops at the first wrong cell, where EXPECT could report up to 1400 of
                // them for one mode.
                ASSERT_EQ(map->cells[c][r].ownerId, kept ? 1 : 0)
                    << "mode " << row.mode << " cell " << c << "," << r;
            }
        }
    }
}

// Values outside 1 to 8 leave the origin where it is but still empty the window. Cell [19][17]
// lies inside the rectangle kept at 640x480, so its loss is not a matter of being near the edge.
TEST_F(MapDataTest, ShiftWithoutADirectionEmptiesTheWindow) {
    SetScreenMode(SCREEN_MODE_640X480);
    for (const int direction : {0, 9, -1}) {
        map->SetWindow(10, 20);
        map->cells[19][17].ownerId = 5;
        map->ShiftView(direction);
        EXPECT_EQ(map->pivotX, 10) << direction;
        EXPECT_EQ(map->pivotY, 20) << direction;
        EXPECT_EQ(map->cells[19][17].ownerId, 0) << direction;
    }
}

}  // namespace
