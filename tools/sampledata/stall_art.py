"""The stalls' art and the market: the two buttons that open the own stall (Buttons.apk, sprite
94 frames 8 to 11) and the market map whose stall spots the client knows, a plain square with a
row of stalls. The stall dialogs draw on the friends dialog's board (sprite 91 frame 1,
friends_art)."""

import interface_art as ia
import maps
from interface_art import BLACK, WHITE

# The open buttons: plain and lit, for contribution and for coins.
OPEN_BUTTON_SIZE = (74, 20)
OPEN_BUTTONS = [("CONTRIB", 3, False), ("CONTRIB", 3, True), ("COINS", 7, False),
                ("COINS", 7, True)]
OPEN_BUTTON_FIRST_FRAME = 8

MARKET_CODE = "market"
MARKET_WIDTH = 140
MARKET_HEIGHT = 150
# The stalls: blocked cells beside the spots, so the square reads as a market.
MARKET_STALLS = [(81, 95), (84, 93), (87, 91)]


def open_button_sizes():
    """The sizes of the stall's frames of sprite 94, from frame 8."""
    return [OPEN_BUTTON_SIZE] * len(OPEN_BUTTONS)


# The shades of a button's colour: plain (dark, a white word), lit (light, a black word).
OPEN_BUTTON_SHADES = (0, 3)


def paint_open_buttons(strip, first=OPEN_BUTTON_FIRST_FRAME):
    for i, (text, colour_number, lit) in enumerate(OPEN_BUTTONS):
        fill = ia.shade(colour_number, OPEN_BUTTON_SHADES[1 if lit else 0])
        strip.box(first + i, fill, WHITE, text, BLACK if lit else WHITE, scale=2)


def market_cells():
    cells = [[maps.Cell(tile_frame=(x * 3 + y) % 4) for x in range(MARKET_WIDTH)]
             for y in range(MARKET_HEIGHT)]
    for y in range(MARKET_HEIGHT):
        for x in range(MARKET_WIDTH):
            if x in (0, MARKET_WIDTH - 1) or y in (0, MARKET_HEIGHT - 1):
                cells[y][x] = maps.Cell(obj=maps.WALL, object_frame=(x + y) % 2,
                                        flags=maps.BLOCKED)
    for x, y in MARKET_STALLS:
        cells[y][x] = maps.Cell(obj=maps.HOUSE, object_frame=x % 5, flags=maps.BLOCKED)
    return cells


def market_amd():
    return maps.encode(MARKET_WIDTH, MARKET_HEIGHT, market_cells())


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        f"mapdata/{MARKET_CODE}.amd": market_amd,
    }
