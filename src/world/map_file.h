// The map file: its path from a map code, its 256-byte text header with the map size, and
// its cell records. A file is taken whole or not at all; loading one blocks the whole grid
// first, so no cell of an earlier map survives.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/map_data.h"

inline constexpr size_t kMapHeaderBytes = 256;
inline constexpr size_t kMapCellRecordBytes = 10;
// Sprite numbers of the cells index the tile sprite table; a cell may name any number, and
// what names no sprite of the table is not drawn.
inline constexpr int kMapTileSprites = 1000;

// The game path of a map's file: "mapdata\<code>.amd", and for the map whose code begins
// with "defaultmw", "mapdata\mw\defaultmw.amd". The code comes from the server, so only
// letters, digits, '_' and '-' are taken, at most 10 of them; false for anything else.
bool BuildMapFilePath(std::string_view code, std::string& path);

// Takes "MAPSIZEX" and "MAPSIZEY" from the header text (256 bytes; NUL bytes count as
// blanks) into width and height, as decimal numbers; a value past 32 bits gives -1. A
// missing key leaves its size as it was. The values are not checked here.
void ParseMapHeaderText(const char* header, int32_t& width, int32_t& height);

// Reads a whole map file's bytes: the header, then one record per cell, row by row. The size
// comes from this header alone (width and height are only written). Refused (false, nothing
// written) when the header lacks a size, the size is not 1..752 both ways or the file is shorter
// than its cells. Otherwise the cells of the map are written into the grid as stored and the
// size is set; bytes past the last cell are not read, and cells outside the new size keep what
// they held.
bool ReadMapFileBytes(const uint8_t* bytes, size_t size, int16_t& width, int16_t& height,
                      MapStaticCells& cells);

// Every cell of the grid blocked, without sprites: the ground before a map is loaded, and
// where no map could be.
void BlockStaticCells(MapStaticCells& cells);
