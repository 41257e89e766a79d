"""The guide map's pictures of the sample town, in the "Telescope" archive as the client's loader
numbers it: entry 0 (sprite 420) holds the whole-map picture of map n as frame n, squeezed into
128 x 128 pixels; entry 1 + n (sprite 421 + n) holds the zoomed picture of map n, one pixel a
cell. Only the town (map number 11) has pictures; the other frames and entries are single
pixels. Both pictures are drawn from the town's cells: ground, road, walls, houses, trees and
the dangerous field each in a colour of its own.
"""

import maps
from interface_art import Strip, apk, cube

# The town's number in the client's table of map names.
TOWN_MAP_NUMBER = 11
MAP_NUMBERS = 35  # frames of the whole-map sprite
SIDE = 128

GROUND = cube(102, 153, 51)
ROAD = cube(204, 153, 102)
WALL = cube(51, 51, 51)
HOUSE = cube(153, 51, 0)
TREE = cube(0, 102, 0)
DANGER = cube(204, 102, 102)
OUTSIDE = cube(0, 0, 51)  # the zoomed picture beyond the map's last cell


def cell_colour(cell):
    if cell.object == maps.WALL:
        return WALL
    if cell.object == maps.HOUSE:
        return HOUSE
    if cell.object == maps.TREE:
        return TREE
    if cell.flags & maps.DANGEROUS:
        return DANGER
    return ROAD if cell.tile == maps.ROAD else GROUND


def whole_map_pixel(cells, px, py):
    """The cell a pixel shows, as the client scales: x by the width, y by the height."""
    x = px * maps.TOWN_WIDTH // SIDE
    y = py * maps.TOWN_HEIGHT // SIDE
    return cell_colour(cells[y][x])


def whole_map_entry():
    sizes = [(SIDE, SIDE) if n == TOWN_MAP_NUMBER else (1, 1) for n in range(MAP_NUMBERS)]
    strip = Strip(sizes)
    cells = maps.town_cells()
    (left, top), _ = strip.origins[TOWN_MAP_NUMBER], sizes[TOWN_MAP_NUMBER]
    for py in range(SIDE):
        for px in range(SIDE):
            strip.canvas.pixels[top + py][left + px] = whole_map_pixel(cells, px, py)
    return strip.entry()


def zoomed_map_entry():
    """One pixel a cell from the map's first cell; the window never reaches past 128 x 128."""
    strip = Strip([(SIDE, SIDE)])
    (left, top), cells = strip.origins[0], maps.town_cells()
    strip.canvas.fill(left, top, SIDE, SIDE, OUTSIDE)
    for y in range(maps.TOWN_HEIGHT):
        for x in range(maps.TOWN_WIDTH):
            strip.canvas.pixels[top + y][left + x] = cell_colour(cells[y][x])
    return strip.entry()


def telescope_apk():
    blank = Strip([(1, 1)])
    blank.box(0, OUTSIDE)
    entries = [whole_map_entry()]
    entries += [zoomed_map_entry() if n == TOWN_MAP_NUMBER else blank.entry()
                for n in range(TOWN_MAP_NUMBER + 1)]
    return apk(entries)


def outputs():
    return {"sprites/Telescope.apk": telescope_apk}
