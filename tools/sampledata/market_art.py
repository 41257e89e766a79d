"""The art of the market place and the trades: the market officer standing in the town
(MarketMob.pak, owner type 129), and a city hall's floor the market place stays open on
(mapdata/cityhall_1.amd): a walled hall with two rows of pillars. The language flags are
friends_art's (newslang.pak), the list thumb and the quantity arrows of the dialog sprite
quest_art's (sprite 61, frames 7, 19, 20)."""

import maps
import owner_art
from interface_art import pak

HALL_CODE = "cityhall_1"
HALL_WIDTH = 84
HALL_HEIGHT = 70
# The pillars: blocked cells in two rows along the hall, so that the floor reads as a hall.
HALL_PILLARS = [(x, y) for x in range(44, 78, 6) for y in (44, 56)]


def hall_cells():
    cells = maps.walled(HALL_WIDTH, HALL_HEIGHT,
                        lambda x, y: maps.Cell(tile=maps.ROAD, tile_frame=(x + y) % 2))
    for x, y in HALL_PILLARS:
        cells[y][x] = maps.Cell(obj=maps.HOUSE, object_frame=x % 5, flags=maps.BLOCKED)
    return cells


def hall_amd():
    return maps.encode(HALL_WIDTH, HALL_HEIGHT, hall_cells())


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        "sprites/MarketMob.pak": lambda: pak(owner_art.monster_entries((18, 44, -9, -44), 1400,
                                                                       poses=1)),
        f"mapdata/{HALL_CODE}.amd": hall_amd,
    }
