"""Sample art of the quick bar: "Barrita" holds the bar (sprite 92: one frame per size of 3, 5, 7
and 9 slots, then the end piece) and "NewIconSpells" the spell icons the bar shows (sprite 93:
frame n is spell n). Each frame is a box of its own colour, so that a capture tells the bar and
its icons apart.
"""

from interface_art import NAVY, PALETTE, WHITE, Strip, apk, boxes_entry

BAR_HEIGHT = 69
# The bar's width for 3, 5, 7 and 9 slots, and the end piece drawn over its right end.
BAR_WIDTHS = [154, 238, 322, 406]
END_PIECE_WIDTH = 55
# The bar's colour (NAVY of the palette), which a capture of the bar looks for.
BAR_RGB = PALETTE[NAVY]
SPELL_ICONS = 100
SPELL_ICON = (36, 37)


def bar_entry():
    sizes = [(w, BAR_HEIGHT) for w in BAR_WIDTHS] + [(END_PIECE_WIDTH, BAR_HEIGHT)]
    strip = Strip(sizes)
    for i in range(len(sizes)):
        strip.box(i, NAVY, WHITE)
    return strip.entry()


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        "sprites/Barrita.apk": lambda: apk([bar_entry()]),
        "sprites/NewIconSpells.apk": lambda: apk([boxes_entry(SPELL_ICONS, *SPELL_ICON, 20)]),
    }
