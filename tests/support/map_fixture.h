// Builds map files for tests: a text header padded to 256 bytes and one 10-byte record per
// cell, row by row, damaged ones included (truncated, oversized, headers without sizes).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace test_support {

struct MapCellSpec {
    int16_t tileSprite = 0;
    int16_t tileFrame = 0;
    int16_t objectSprite = 0;
    int16_t objectFrame = 0;
    uint8_t flags = 0;  // 0x80 blocked, 0x40 dangerous
};

// "MAPSIZEX = <width> MAPSIZEY = <height>".
std::string MapHeaderText(int width, int height);
// The header text (cut or zero-padded to 256 bytes), then cellCount records; record i is the
// cell (i % width, i / width) given by cellAt.
std::string EncodeMapFile(std::string_view headerText, int width,
                          const std::function<MapCellSpec(int x, int y)>& cellAt, int cellCount);
// A sound map of width x height whose cells come from cellAt.
std::string EncodeMap(int width, int height,
                      const std::function<MapCellSpec(int x, int y)>& cellAt);

}  // namespace test_support
