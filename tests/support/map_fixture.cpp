// Builds map files for tests.
#include "support/map_fixture.h"

namespace test_support {

namespace {

// Map files are put together in memory as a string: a header of this fixed size, then ten bytes
// per cell, with 16-bit fields low byte first. EncodeMap derives header and cell count from the
// same sizes, while EncodeMapFile takes them separately so that they can disagree.
constexpr size_t kHeaderBytes = 256;

void PutInt16(std::string& out, int16_t value) {
    // Going through unsigned keeps the shift free of sign bits: -2 becomes 0xFFFE and is written
    // as FE FF.
    const auto bits = static_cast<uint16_t>(value);
    out += static_cast<char>(bits & 0xFF);
    out += static_cast<char>(bits >> 8);
}

}  // namespace

std::string MapHeaderText(int width, int height) {
    return "MAPSIZEX = " + std::to_string(width) + " MAPSIZEY = " + std::to_string(height);
}

std::string EncodeMapFile(std::string_view headerText, int width,
                          const std::function<MapCellSpec(int x, int y)>& cellAt, int cellCount) {
    std::string out(headerText.substr(0, kHeaderBytes));
    out.resize(kHeaderBytes, '\0');
    for (int i = 0; i < cellCount; ++i) {
        // With width 3, record 7 is cell (1, 2). Width must not be 0 unless cellCount is 0 too.
        const MapCellSpec cell = cellAt(i % width, i / width);
        PutInt16(out, cell.tileSprite);
        PutInt16(out, cell.tileFrame);
        PutInt16(out, cell.objectSprite);
        PutInt16(out, cell.objectFrame);
        out += static_cast<char>(cell.flags);
        // A zero tenth byte completes the record after four 16-bit fields and the flags.
        out += '\0';
    }
    return out;
}

std::string EncodeMap(int width, int height,
                      const std::function<MapCellSpec(int x, int y)>& cellAt) {
    return EncodeMapFile(MapHeaderText(width, height), width, cellAt, width * height);
}

}  // namespace test_support
