// The map file reader: path, header and cell records, and CMapData's loading through it.
#include "world/map_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game.h"
#include "data/config_readers.h"
#include "media/str_tok.h"
#include "platform/platform.h"
#include "world/map_data.h"

namespace {

constexpr size_t kMaxMapCodeChars = 10;
constexpr char kMapHeaderSeparators[] = "= ,\t\n";
// Cell flag bits.
constexpr uint8_t kCellBlocked = 0x80;
constexpr uint8_t kCellDangerous = 0x40;

bool IsMapCodeChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-';
}

bool IsValidMapSize(int32_t cells) {
    return cells >= 1 && cells <= kMapGridCells;
}

// A little-endian 16-bit field of a record.
int16_t RecordInt16(const uint8_t* bytes) {
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | bytes[1] << 8));
}

// One record as stored: four 16-bit sprite fields, the flags, a byte unused. The caller has
// checked that the whole record lies in the file.
void DecodeCell(const uint8_t* record, CTileSpr& cell) {
    cell.tileSprite = RecordInt16(record);
    cell.tileFrame = RecordInt16(record + 2);
    cell.objectSprite = RecordInt16(record + 4);
    cell.objectFrame = RecordInt16(record + 6);
    const uint8_t flags = record[8];
    cell.walkable = (flags & kCellBlocked) != 0 ? 0 : 1;
    cell.dangerous = (flags & kCellDangerous) != 0 ? 1 : 0;
}

// The records of a width x height map, all present. The file stores them row by row and the
// grid holds the cells column by column: the loop walks the grid's columns, so that its writes
// are in memory order, and picks each record from the file's bytes.
void DecodeCells(const uint8_t* records, int width, int height, MapStaticCells& cells) {
    const size_t rowBytes = static_cast<size_t>(width) * kMapCellRecordBytes;
    for (int x = 0; x < width; ++x) {
        CTileSpr* const column = cells[static_cast<size_t>(x)].data();
        size_t at = static_cast<size_t>(x) * kMapCellRecordBytes;
        for (int y = 0; y < height; ++y, at += rowBytes) DecodeCell(records + at, column[y]);
    }
}

// The player learns why the ground is blocked: a notice naming the file.
void TellMapFileFault(CGame& game, std::string_view path, const char* fault) {
    char line[96];
    std::snprintf(line, sizeof line, "The map file %.*s %s.", static_cast<int>(path.size()),
                  path.data(), fault);
    game.AddEventLine(line, kEventLineNotice, 1);
}

}  // namespace

bool BuildMapFilePath(std::string_view code, std::string& path) {
    if (code.empty() || code.size() > kMaxMapCodeChars) return false;
    for (const char c : code) {
        if (!IsMapCodeChar(c)) return false;
    }
    if (code.substr(0, 9) == "defaultmw") {
        path = "mapdata\\mw\\defaultmw.amd";
    } else {
        path = "mapdata\\" + std::string(code) + ".amd";
    }
    return true;
}

void ParseMapHeaderText(const char* header, int32_t& width, int32_t& height) {
    char text[kMapHeaderBytes + 1] = {};
    std::memcpy(text, header, kMapHeaderBytes);
    for (size_t i = 0; i < kMapHeaderBytes; ++i) {
        if (text[i] == '\0') text[i] = ' ';
    }
    CStrTok tokens(text, kMapHeaderSeparators);
    int32_t* expected = nullptr;  // the size whose value comes next
    while (const char* token = tokens.GetToken()) {
        if (expected == nullptr) {
            if (HasKeyword(token, "MAPSIZEX")) expected = &width;
            if (HasKeyword(token, "MAPSIZEY")) expected = &height;
            continue;
        }
        // A number past 32 bits is no size either.
        if (!ReadDecimal(token, *expected)) *expected = -1;
        expected = nullptr;
    }
}

bool ReadMapFileBytes(const uint8_t* bytes, size_t size, int16_t& width, int16_t& height,
                      MapStaticCells& cells) {
    if (bytes == nullptr || size < kMapHeaderBytes) return false;
    // Every read starts from no size: a header that lacks a key is refused, whatever map came
    // before.
    int32_t newWidth = 0;
    int32_t newHeight = 0;
    ParseMapHeaderText(reinterpret_cast<const char*>(bytes), newWidth, newHeight);
    if (!IsValidMapSize(newWidth) || !IsValidMapSize(newHeight)) return false;
    const size_t count = static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight);
    if (size - kMapHeaderBytes < count * kMapCellRecordBytes) return false;
    // Every record lies within `size` now.
    DecodeCells(bytes + kMapHeaderBytes, newWidth, newHeight, cells);
    width = static_cast<int16_t>(newWidth);
    height = static_cast<int16_t>(newHeight);
    return true;
}

void BlockStaticCells(MapStaticCells& cells) {
    CTileSpr blocked;
    blocked.walkable = 0;
    for (auto& column : cells) column.fill(blocked);
}

void CMapData::BlockStaticCells() {
    // Past the extent the cells are blocked already: a load costs the maps' sizes, not the
    // whole grid's.
    CTileSpr blocked;
    blocked.walkable = 0;
    for (int x = 0; x < staticExtentX; ++x) {
        std::fill_n(staticCells[static_cast<size_t>(x)].begin(), staticExtentY, blocked);
    }
    staticExtentX = 0;
    staticExtentY = 0;
    // No map is loaded now: the camera and the guide map must not keep the last map's size.
    mapSizeX = 0;
    mapSizeY = 0;
}

bool CMapData::LoadMapFile(std::string_view path) {
    // Nothing of the map before may show through: where the new map has no cell, or when it
    // cannot be read, the player meets blocked ground, and a map that cannot be read has no
    // size.
    BlockStaticCells();
    const std::unique_ptr<platform::File> file =
        game->host.files().Open(path, platform::FileMode::kRead);
    if (file == nullptr) {
        game->host.DebugOutput("map file missing: " + std::string(path));
        TellMapFileFault(*game, path, "is missing");
        return false;
    }
    // Only the header and the records the header promises are read, however long the file.
    std::vector<uint8_t> bytes(kMapHeaderBytes);
    size_t read = file->Read(bytes.data(), kMapHeaderBytes);
    int32_t width = 0;
    int32_t height = 0;
    if (read == kMapHeaderBytes) {
        ParseMapHeaderText(reinterpret_cast<const char*>(bytes.data()), width, height);
    }
    if (read == kMapHeaderBytes && IsValidMapSize(width) && IsValidMapSize(height)) {
        const size_t cellBytes =
            static_cast<size_t>(width) * static_cast<size_t>(height) * kMapCellRecordBytes;
        bytes.resize(kMapHeaderBytes + cellBytes);
        read += file->Read(bytes.data() + kMapHeaderBytes, cellBytes);
    }
    if (!ReadMapFileBytes(bytes.data(), read, mapSizeX, mapSizeY, staticCells)) {
        game->host.DebugOutput("map file refused (bad size or cut short): " + std::string(path));
        TellMapFileFault(*game, path, "cannot be read");
        return false;
    }
    staticExtentX = mapSizeX;
    staticExtentY = mapSizeY;
    return true;
}
