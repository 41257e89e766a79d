"""The map files of the sample tree: a small walled town with houses, trees, roads and a
dangerous field outside its gate.

A map file is a 256-byte text header ("MAPSIZEX = w MAPSIZEY = h", zero padded) and then one
10-byte record per cell, row by row (record y * width + x), little-endian:
  0  i16  ground tile sprite   2  i16  ground tile frame
  4  i16  object sprite (0 none)  6  i16  object frame
  8  u8   flags: 0x80 blocked, 0x40 dangerous area   9  u8  not read
Sprite numbers index the tile sprite table: ground tiles from 0, trees from 100, map objects
from 200.
"""

import struct

HEADER_BYTES = 256
BLOCKED = 0x80
DANGEROUS = 0x40

GROUND = 0
ROAD = 1
TREE = 100
WALL = 200
HOUSE = 211

TOWN_CODE = "aresden"
TOWN_WIDTH = 64
TOWN_HEIGHT = 48
# Houses: (x, y, width, height), blocked.
TOWN_HOUSES = [(8, 6, 6, 5), (20, 6, 8, 5), (40, 8, 7, 6), (10, 30, 6, 6), (44, 28, 6, 5)]
TOWN_TREES = [(5, 20), (6, 24), (30, 30), (33, 33), (54, 14), (56, 18)]
# The gate: a gap in the east wall on the main road.
ROAD_ROW = 22
# The field past the gate's side, inside the walls: walkable, but dangerous.
DANGER_FIELD = (52, 34, 8, 8)


class Cell:
    __slots__ = ("tile", "tile_frame", "object", "object_frame", "flags")

    def __init__(self, tile=GROUND, tile_frame=0, obj=0, object_frame=0, flags=0):
        self.tile = tile
        self.tile_frame = tile_frame
        self.object = obj
        self.object_frame = object_frame
        self.flags = flags

    def pack(self):
        return struct.pack("<hhhhBB", self.tile, self.tile_frame, self.object, self.object_frame,
                           self.flags, 0)


def header(width, height):
    text = f"MAPSIZEX = {width} MAPSIZEY = {height} TILESIZE = 32".encode("ascii")
    return text + bytes(HEADER_BYTES - len(text))


def encode(width, height, cells):
    """cells[y][x] -> Cell."""
    if len(cells) != height or any(len(row) != width for row in cells):
        raise ValueError("the cells must be height rows of width cells")
    return header(width, height) + b"".join(cell.pack() for row in cells for cell in row)


def walled(width, height, floor):
    """cells[y][x]: the Cell floor(x, y) makes, inside a wall around the edge."""
    return [[Cell(obj=WALL, object_frame=(x + y) % 2, flags=BLOCKED)
             if x in (0, width - 1) or y in (0, height - 1) else floor(x, y)
             for x in range(width)] for y in range(height)]


def town_cells():
    cells = [[Cell(tile_frame=(x + y) % 4) for x in range(TOWN_WIDTH)]
             for y in range(TOWN_HEIGHT)]
    for x in range(TOWN_WIDTH):
        cells[ROAD_ROW][x] = Cell(ROAD, x % 2)
    for y in range(TOWN_HEIGHT):
        for x in range(TOWN_WIDTH):
            on_edge = x in (0, TOWN_WIDTH - 1) or y in (0, TOWN_HEIGHT - 1)
            is_gate = x == TOWN_WIDTH - 1 and y == ROAD_ROW
            if on_edge and not is_gate:
                cells[y][x] = Cell(obj=WALL, object_frame=(x + y) % 2, flags=BLOCKED)
    for hx, hy, w, h in TOWN_HOUSES:
        for y in range(hy, hy + h):
            for x in range(hx, hx + w):
                cells[y][x] = Cell(obj=HOUSE, object_frame=(x - hx) % 5, flags=BLOCKED)
    for x, y in TOWN_TREES:
        cells[y][x] = Cell(tile_frame=cells[y][x].tile_frame, obj=TREE, flags=BLOCKED)
    fx, fy, w, h = DANGER_FIELD
    for y in range(fy, fy + h):
        for x in range(fx, fx + w):
            cells[y][x].flags |= DANGEROUS
    return cells


def town_amd():
    return encode(TOWN_WIDTH, TOWN_HEIGHT, town_cells())


def outputs():
    """Each map file of the sample tree and the function that makes its bytes."""
    return {f"mapdata/{TOWN_CODE}.amd": town_amd}
