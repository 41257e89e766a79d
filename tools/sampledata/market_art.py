"""The art of the market place and the trades: the language flags (newslang.pak, sprites 26001
and 26002), the list thumb and the quantity arrows of the dialog sprite (61, frames 7, 19 and
20), and the market officer standing in the town (MarketMob.pak, owner type 129)."""

import interface_art as ia
import owner_art
from interface_art import BLACK, WHITE, Strip, pak

FLAG_SIZE = (24, 16)


def english_flag_entry():
    """A blue field with a white and red cross."""
    strip = Strip([FLAG_SIZE])
    (x, y), (w, h) = strip.origins[0], FLAG_SIZE
    c = strip.canvas
    c.fill(x, y, w, h, ia.cube(0, 51, 153))
    c.fill(x, y + 6, w, 4, WHITE)
    c.fill(x + 9, y, 6, h, WHITE)
    c.fill(x, y + 7, w, 2, ia.cube(204, 0, 0))
    c.fill(x + 11, y, 2, h, ia.cube(204, 0, 0))
    c.outline(x, y, w, h, BLACK)
    return strip.entry()


def spanish_flag_entry():
    """Red, yellow and red bands."""
    strip = Strip([FLAG_SIZE])
    (x, y), (w, h) = strip.origins[0], FLAG_SIZE
    c = strip.canvas
    c.fill(x, y, w, h, ia.cube(204, 0, 0))
    c.fill(x, y + 4, w, 8, ia.cube(255, 204, 0))
    c.outline(x, y, w, h, BLACK)
    return strip.entry()


def _thumb(strip, frame):
    strip.box(frame, ia.cube(153, 102, 51), BLACK)


def _arrow(pointing_up):
    def paint(strip, frame):
        (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
        c = strip.canvas
        c.fill(x, y, w, h, ia.cube(51, 51, 51))
        for row in range(5):
            half = row if pointing_up else 4 - row
            c.fill(x + 6 - half, y + 4 + row, 2 * half + 1, 1, ia.cube(255, 204, 0))
    return paint


# The frames of sprite 61 that these dialogs draw: the thumb of the scrolled lists, and the
# up and down arrows beside the trade quantity.
DIALOG_FRAMES = {
    7: (_thumb, (12, 14)),
    19: (_arrow(True), (13, 13)),
    20: (_arrow(False), (13, 13)),
}
ia.DIALOG_BACKGROUND_FRAMES.update(DIALOG_FRAMES)


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        "sprites/newslang.pak": lambda: pak([english_flag_entry(), spanish_flag_entry()]),
        "sprites/MarketMob.pak": lambda: pak(owner_art.monster_entries((18, 44, -9, -44), 1400,
                                                                       poses=1)),
    }
