// Fuzzes the map file reader: any bytes as a whole map file. A map it takes must have a size of
// 1..752 both ways and cells with flags of 0 or 1; a map it refuses must leave the size and the
// grid as they were.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "world/map_data.h"
#include "world/map_file.h"

namespace {

// Kept between inputs: the reader must never depend on a clean grid.
MapStaticCells& Grid() {
    static const std::unique_ptr<MapStaticCells> grid = std::make_unique<MapStaticCells>();
    return *grid;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MapStaticCells& cells = Grid();
    // A marker outside any map smaller than the grid: a refused map must not touch it.
    cells[kMapGridCells - 1][kMapGridCells - 1].tileFrame = 4242;
    int16_t width = 0;
    int16_t height = 0;
    if (!ReadMapFileBytes(data, size, width, height, cells)) {
        if (width != 0 || height != 0) std::abort();
        if (cells[kMapGridCells - 1][kMapGridCells - 1].tileFrame != 4242) std::abort();
        return 0;
    }
    if (width < 1 || width > kMapGridCells || height < 1 || height > kMapGridCells) std::abort();
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const CTileSpr& cell = cells[x][y];
            if (cell.walkable > 1 || cell.dangerous > 1) std::abort();
        }
    }
    return 0;
}
