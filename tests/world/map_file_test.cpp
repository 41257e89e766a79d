// The map file: paths from map codes, the header, the records, what is refused, and the
// generated town map loaded through the platform over a grid it blocks first.
#include "world/map_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "support/content_tree.h"
#include "support/map_fixture.h"
#include "world/map_data.h"

namespace {

using test_support::ContentTree;
using test_support::EncodeMap;
using test_support::EncodeMapFile;
using test_support::MapCellSpec;
using test_support::MapHeaderText;

// Gives the same default record for every position, for tests that are about sizes and lengths
// rather than cell contents.
const auto kPlainCell = [](int, int) { return MapCellSpec{}; };

// The pointer looks into the string's own buffer, so the string must outlive its use and stay
// unchanged meanwhile.
const uint8_t* Bytes(const std::string& file) {
    return reinterpret_cast<const uint8_t*>(file.data());
}

TEST(MapFilePathTest, CodesFromTheServerKeepToSafeCharacters) {
    struct Row {
        const char* code;
        const char* path;  // null: refused
    };
    // Ten characters is the longest code taken. Dots and both kinds of slash are refused, so a
    // code cannot climb out of the mapdata folder or bring its own extension; the function adds
    // the folder and .amd itself.
    const Row rows[] = {
        {"aresden", "mapdata\\aresden.amd"},
        {"Map_1-b", "mapdata\\Map_1-b.amd"},
        {"0123456789", "mapdata\\0123456789.amd"},
        {"defaultmw", "mapdata\\mw\\defaultmw.amd"},
        {"defaultmw2", "mapdata\\mw\\defaultmw.amd"},  // compared on its nine letters
        {"", nullptr},
        {"01234567890", nullptr},  // longer than a map name
        {"..", nullptr},
        {"../evil", nullptr},
        {"a\\b", nullptr},
        {"a/b", nullptr},
        {"map.amd", nullptr},
        {"two words", nullptr},
        {"%s%n", nullptr},
        {"caf\xe9", nullptr},
    };
    for (const Row& row : rows) {
        // The preset text shows that a refused code leaves the caller's path untouched instead of
        // emptying it.
        std::string path = "unchanged";
        EXPECT_EQ(BuildMapFilePath(row.code, path), row.path != nullptr) << row.code;
        EXPECT_EQ(path, row.path != nullptr ? row.path : "unchanged") << row.code;
    }
    // A NUL inside the code is refused as well.
    std::string path;
    // The length is given explicitly because a view made from the literal alone would end at the
    // NUL and test only "ab".
    EXPECT_FALSE(BuildMapFilePath(std::string_view("ab\0cd", 5), path));
}

// The text with every blank written as a NUL byte.
std::string WithNuls(std::string text) {
    for (char& c : text) c = c == ' ' ? '\0' : c;
    return text;
}

TEST(MapHeaderTest, SizesFromKeysAndValues) {
    struct Row {
        const char* name;
        std::string header;
        int32_t width, height;  // starting from 7 and 9
    };
    // Keys may come in either order and match on their first eight letters. A number is read up to
    // its first non-digit, so 12abc gives 12 and wide gives 0. The oversized value becomes -1;
    // keeping its low 32 bits would give 1215752191, and another such number could then pass for a
    // real size.
    const Row rows[] = {
        {"blanks", "MAPSIZEX 120 MAPSIZEY 100", 120, 100},
        {"equals and commas", "MAPSIZEX=120,MAPSIZEY=100", 120, 100},
        {"NUL bytes separate", WithNuls("MAPSIZEY 5 MAPSIZEX 6"), 6, 5},
        {"tabs and lines", "TILESIZE = 32\nMAPSIZEX\t= 40\r\nMAPSIZEY = 30\n", 40, 30},
        {"first eight letters only", "MAPSIZEXY = 3 MAPSIZEYY = 4", 3, 4},
        {"missing keys keep the sizes", "NOTHING = 5", 7, 9},
        {"a value past 32 bits", "MAPSIZEX = 99999999999 MAPSIZEY = -3", -1, -3},
        {"not a number", "MAPSIZEX = wide MAPSIZEY = 12abc", 0, 12},
    };
    for (const Row& row : rows) {
        std::string header = row.header;
        // The parser receives no length, so the buffer must hold the full 256 bytes of a header.
        // The NUL padding also ends the last value, since NUL counts as a separator.
        header.resize(256, '\0');
        // Starting from 7 and 9 tells a size that was never written from one that was parsed as 0.
        int32_t width = 7;
        int32_t height = 9;
        ParseMapHeaderText(header.data(), width, height);
        EXPECT_EQ(width, row.width) << row.name;
        EXPECT_EQ(height, row.height) << row.name;
    }
}

// The grid lives on the heap because its 752 by 752 cells, 565504 in all, are too many for a
// stack. A size of 0 by 0 stands for no map read yet.
class MapBytesTest : public ::testing::Test {
  protected:
    std::unique_ptr<MapStaticCells> cells = std::make_unique<MapStaticCells>();
    int16_t width = 0;
    int16_t height = 0;
};

TEST_F(MapBytesTest, RecordsGoRowByRowWithTheirFlags) {
    // The file stores records row by row, while the grid is indexed column first. Each record
    // carries its x as tile sprite and its y as tile frame, so swapped axes show at once: [119][0]
    // must hold 119 and 0.
    const std::string file = EncodeMap(120, 100, [](int x, int y) {
        MapCellSpec cell{static_cast<int16_t>(x % 1000), static_cast<int16_t>(y), 0, 0, 0};
        // 0xC0 sets both flags that are read: 0x80 blocks the cell and 0x40 makes it dangerous.
        if (x == 3 && y == 4) cell = {7, 1, 210, 2, 0xC0};
        // 0x3F sets all six lower bits, which must change neither walkable nor dangerous.
        if (x == 5 && y == 4) cell.flags = 0x3F;
        return cell;
    });
    (*cells)[200][200].tileSprite = 55;  // outside the new map: kept
    ASSERT_TRUE(ReadMapFileBytes(Bytes(file), file.size(), width, height, *cells));
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 100);
    EXPECT_EQ((*cells)[119][0].tileSprite, 119);  // the first 120 records are row 0
    EXPECT_EQ((*cells)[119][0].tileFrame, 0);
    EXPECT_EQ((*cells)[0][1].tileFrame, 1);
    EXPECT_EQ((*cells)[119][99].tileFrame, 99);
    const CTileSpr& marked = (*cells)[3][4];
    EXPECT_EQ(marked.tileSprite, 7);
    EXPECT_EQ(marked.tileFrame, 1);
    EXPECT_EQ(marked.objectSprite, 210);
    EXPECT_EQ(marked.objectFrame, 2);
    EXPECT_EQ(marked.walkable, 0);
    EXPECT_EQ(marked.dangerous, 1);
    EXPECT_EQ((*cells)[5][4].walkable, 1);  // bits 0-5 are not read
    EXPECT_EQ((*cells)[5][4].dangerous, 0);
    EXPECT_EQ((*cells)[200][200].tileSprite, 55);
}

TEST_F(MapBytesTest, DamagedMapsAreRefusedWithNothingChanged) {
    struct Row {
        const char* name;
        std::string file;
    };
    // A 4 by 4 map needs 256 + 16 * 10 = 416 bytes, and the "one byte short" row has 415. The rows
    // with 753 carry all their records, so the grid's limit of 752 refuses them, not their length.
    // A width of 65537 would become 1 in 16 bits and then fit the file, so the range must be
    // checked before the value is narrowed.
    const Row rows[] = {
        {"shorter than its header", std::string(255, ' ')},
        {"header only", EncodeMapFile(MapHeaderText(4, 4), 4, kPlainCell, 0)},
        {"one record short", EncodeMapFile(MapHeaderText(4, 4), 4, kPlainCell, 15)},
        {"one byte short", EncodeMap(4, 4, kPlainCell).substr(0, 256 + 159)},
        {"no sizes and no map before", EncodeMapFile("GARBAGE", 4, kPlainCell, 16)},
        {"width 0", EncodeMapFile(MapHeaderText(0, 4), 4, kPlainCell, 16)},
        {"width 753", EncodeMapFile(MapHeaderText(753, 1), 753, kPlainCell, 753)},
        {"height 753", EncodeMapFile(MapHeaderText(1, 753), 1, kPlainCell, 753)},
        {"negative height", EncodeMapFile(MapHeaderText(4, -4), 4, kPlainCell, 16)},
        {"width past 16 bits", EncodeMapFile(MapHeaderText(65537, 1), 4, kPlainCell, 16)},
    };
    for (const Row& row : rows) {
        // Sizes and the probed cell are set back for every row, so a change made by one file
        // cannot hide or cause a failure in the next.
        width = 0;
        height = 0;
        (*cells)[1][1] = CTileSpr{};
        EXPECT_FALSE(ReadMapFileBytes(Bytes(row.file), row.file.size(), width, height, *cells))
            << row.name;
        EXPECT_EQ(width, 0) << row.name;
        EXPECT_EQ(height, 0) << row.name;
        EXPECT_EQ((*cells)[1][1].tileSprite, 0) << row.name;
        EXPECT_EQ((*cells)[1][1].objectSprite, 0) << row.name;
        EXPECT_EQ((*cells)[1][1].walkable, 1) << row.name;
    }
}

// The reader does no range check on sprite numbers. The grid can therefore hold negative values or
// 1000 and above, and code that uses them as a table index must check them itself.
TEST_F(MapBytesTest, SpriteNumbersOutsideTheTileTableAreKeptAsStored) {
    const std::string file = EncodeMap(4, 4, [](int x, int y) {
        return x == 1 && y == 1 ? MapCellSpec{1000, 0, -32768, 0, 0}
                                : MapCellSpec{-1, 0, 999, 0, 0};
    });
    ASSERT_TRUE(ReadMapFileBytes(Bytes(file), file.size(), width, height, *cells));
    EXPECT_EQ((*cells)[1][1].tileSprite, 1000);
    EXPECT_EQ((*cells)[1][1].objectSprite, -32768);
    EXPECT_EQ((*cells)[0][0].tileSprite, -1);
    EXPECT_EQ((*cells)[0][0].objectSprite, 999);
}

TEST_F(MapBytesTest, EdgesOfTheAcceptedRange) {
    // The largest map, sprites at the ends of the tile table, bytes past the last record.
    const auto lastCellBlocked = [](int x, int y) {
        // Only the very last record differs, so finding it at [751][751] shows that the reader
        // reached the end and kept its place all the way.
        return x == 751 && y == 751 ? MapCellSpec{999, 0, 999, 0, 0x80} : MapCellSpec{};
    };
    // Extra bytes at the end are accepted: the length must be at least what the size calls for,
    // not equal to it.
    const std::string largest = EncodeMap(752, 752, lastCellBlocked) + "trailing bytes";
    ASSERT_TRUE(ReadMapFileBytes(Bytes(largest), largest.size(), width, height, *cells));
    EXPECT_EQ(width, 752);
    EXPECT_EQ(height, 752);
    EXPECT_EQ((*cells)[751][751].objectSprite, 999);
    EXPECT_EQ((*cells)[751][751].walkable, 0);

    // A header without one of the keys is refused, as before any map: no size of the map
    // before stands in for it.
    const std::string narrow = EncodeMapFile("MAPSIZEX = 1", 1, kPlainCell, 752);
    EXPECT_FALSE(ReadMapFileBytes(Bytes(narrow), narrow.size(), width, height, *cells));
    // A refusal leaves the caller's sizes as they were, so a caller that wants no size after a
    // failure has to zero them itself.
    EXPECT_EQ(width, 752);
    EXPECT_EQ(height, 752);
}

TEST(MapDataLoadTest, TheGeneratedTownLoadsWithItsWallsHousesAndDangerousField) {
    ContentTree tree;
    ASSERT_TRUE(tree.GenerateSample());
    const auto map = std::make_unique<CMapData>(tree.game());
    std::string path;
    ASSERT_TRUE(BuildMapFilePath("aresden", path));
    ASSERT_TRUE(map->LoadMapFile(path));
    EXPECT_EQ(map->mapSizeX, 64);
    EXPECT_EQ(map->mapSizeY, 48);

    struct Row {
        const char* name;
        int x, y;
        int16_t objectSprite;
        uint8_t walkable, dangerous;
    };
    // The map is 64 by 48, so row 47 and column 63 are its last. Areas are probed at both corners
    // and one cell beyond: the house spans (8, 6) to (13, 10), and (14, 10) is open ground again;
    // the field ends at x 59, and (60, 41) is no longer dangerous.
    const Row rows[] = {
        {"corner wall", 0, 0, 200, 0, 0},
        {"south wall", 30, 47, 200, 0, 0},
        {"gate in the east wall", 63, 22, 0, 1, 0},
        {"road", 30, 22, 0, 1, 0},
        {"house", 8, 6, 211, 0, 0},
        {"house's far corner", 13, 10, 211, 0, 0},
        {"beside the house", 14, 10, 0, 1, 0},
        {"tree", 5, 20, 100, 0, 0},
        {"dangerous field", 52, 34, 0, 1, 1},
        {"dangerous field's far corner", 59, 41, 0, 1, 1},
        {"past the field", 60, 41, 0, 1, 0},
    };
    for (const Row& row : rows) {
        const CTileSpr& cell = map->staticCells[row.x][row.y];
        EXPECT_EQ(cell.objectSprite, row.objectSprite) << row.name;
        EXPECT_EQ(cell.walkable, row.walkable) << row.name;
        EXPECT_EQ(cell.dangerous, row.dangerous) << row.name;
    }
    EXPECT_EQ(map->staticCells[30][22].tileSprite, 1);  // the road's tile

    // A missing map file leaves no cell of the town: all ground is blocked.
    EXPECT_FALSE(map->LoadMapFile("mapdata\\nowhere.amd"));
    // ReadMapFileBytes leaves the grid alone when it refuses, but LoadMapFile does not: the cells
    // of the previous map are blocked even though nothing replaces them.
    EXPECT_EQ(map->staticCells[30][22].walkable, 0);
    EXPECT_EQ(map->staticCells[8][6].objectSprite, 0);
}

TEST(MapDataLoadTest, ATruncatedFileOnDiskIsRefused) {
    ContentTree tree;
    // The header promises 100 records and the 500 bytes after it hold 50. The second file, at 12
    // bytes, does not even fill a header.
    tree.Write("mapdata/cut.amd", EncodeMap(10, 10, kPlainCell).substr(0, 256 + 500));
    tree.Write("mapdata/tiny.amd", "MAPSIZEX = 2");
    const auto map = std::make_unique<CMapData>(tree.game());
    EXPECT_FALSE(map->LoadMapFile("mapdata\\cut.amd"));
    EXPECT_FALSE(map->LoadMapFile("mapdata\\tiny.amd"));
    EXPECT_EQ(map->mapSizeX, 0);
    EXPECT_EQ(map->mapSizeY, 0);
    EXPECT_EQ(map->staticCells[0][0].walkable, 0);  // no ground to stand on
}

// Loads touch only the cells the maps wrote, yet leave the grid as blocking it whole would: each
// load in turn against a grid blocked whole and read from the same bytes.
TEST(MapDataLoadTest, EveryLoadLeavesTheGridAsBlockingItWholeWould) {
    ContentTree tree;
    // Sprite and frame are the position plus one, so they are never 0 and a leftover can be
    // traced: 251 and 101 come from (250, 100). Cells whose x + y divides by 3 are blocked and the
    // others are dangerous.
    const auto cellOf = [](int x, int y) {
        return MapCellSpec{static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1),
                           static_cast<int16_t>((x * y) % 7), 3,
                           static_cast<uint8_t>((x + y) % 3 == 0 ? 0x80 : 0x40)};
    };
    // The order matters, as each load must undo the one before. After the 300 by 200 map, the 20
    // by 400 one has to block columns 20 to 299 again while writing rows the first never reached.
    // The cut file keeps 34 of its 900 records. The edge map touches the last column, and the
    // large one then returns over it.
    const std::string files[][2] = {
        {"mapdata\\large.amd", EncodeMap(300, 200, cellOf)},
        {"mapdata\\tall.amd", EncodeMap(20, 400, cellOf)},  // narrower and taller
        {"mapdata\\cut.amd", EncodeMap(30, 30, cellOf).substr(0, 600)},
        {"mapdata\\nowhere.amd", ""},
        {"mapdata\\edge.amd", EncodeMap(752, 2, cellOf)},
        {"mapdata\\large.amd", EncodeMap(300, 200, cellOf)},
    };
    for (const auto& file : files) {
        // Drops the eight characters of "mapdata\" so the file can be written under a forward
        // slash, while the load below uses the backslash form.
        const std::string name = file[0].substr(8);
        // Empty contents mean the file is never written, which makes its load the missing-file
        // case.
        if (!file[1].empty()) tree.Write("mapdata/" + name, file[1]);
    }
    const auto map = std::make_unique<CMapData>(tree.game());
    map->staticCells[751][751].tileSprite = 9;  // before any load: blocked all the same
    const auto expected = std::make_unique<MapStaticCells>();
    int16_t width = 0;
    int16_t height = 0;
    for (const auto& file : files) {
        SCOPED_TRACE(file[0]);
        const bool read = map->LoadMapFile(file[0]);
        // The reference grid is blocked whole before every read, the simple way whose result the
        // faster load must match.
        BlockStaticCells(*expected);
        // For a missing file the read is skipped, and expected stays fully blocked.
        const bool readable = !file[1].empty() && ReadMapFileBytes(Bytes(file[1]), file[1].size(),
                                                                   width, height, *expected);
        EXPECT_EQ(read, readable);
        // A refused read keeps the sizes of the file before, here 20 by 400 when the cut file
        // follows, while the map reports 0 by 0.
        if (!readable) width = height = 0;  // a map that cannot be read has no size
        // Comparing raw bytes covers the whole grid, so a stale cell far outside the current map
        // is found too.
        EXPECT_EQ(std::memcmp(map->staticCells.data(), expected->data(), sizeof *expected), 0);
        EXPECT_EQ(map->mapSizeX, width);
        EXPECT_EQ(map->mapSizeY, height);
    }
}

// A map read after another starts from no size, keeps none when it cannot be read, and the
// player is told which file failed.
TEST(MapDataLoadTest, AMapAfterAnotherIsReadAsInAFreshClientAndAFaultIsTold) {
    ContentTree tree;
    tree.Write("mapdata/first.amd", EncodeMap(10, 10, kPlainCell));
    tree.Write("mapdata/wide.amd", EncodeMapFile("MAPSIZEX = 4", 4, kPlainCell, 10));
    CGame& game = tree.game();
    const auto map = std::make_unique<CMapData>(game);
    // This load has to succeed, as it gives the map a size of 10 by 10 and open ground; only then
    // do the zeros and blocked cell below show that a failure clears them.
    ASSERT_TRUE(map->LoadMapFile("mapdata\\first.amd"));
    struct Row {
        const char* path;
        const char* notice;
    };
    // The two faults get different notices: a file that exists but is refused "cannot be read",
    // and one that is not there "is missing". Both name the path as it was passed in.
    const Row rows[] = {
        {"mapdata\\wide.amd", "The map file mapdata\\wide.amd cannot be read."},
        {"mapdata\\nowhere.amd", "The map file mapdata\\nowhere.amd is missing."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_FALSE(map->LoadMapFile(row.path));
        EXPECT_EQ(map->staticCells[0][0].walkable, 0);
        // No size of the map before is kept for a map that could not be read.
        EXPECT_EQ(map->mapSizeX, 0);
        EXPECT_EQ(map->mapSizeY, 0);
        EXPECT_STREQ(game.lowerEventLines[5].text, row.notice);
        EXPECT_EQ(game.lowerEventLines[5].type, 10);
    }
}

}  // namespace
