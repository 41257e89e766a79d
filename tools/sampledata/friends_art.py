"""The art of the friends and rebirth dialogs: the friends dialog's background (F5.apk entry 1,
sprite 91, frame 1), its three tab buttons plain and lit (sprite 94 frames 0 to 5, the first
frames of Buttons.apk), the rebirth dialog's wide button plain and lit (longbuts.pak,
interface images 26010 and 26011) and the language flags of the bilingual dialogs
(newslang.pak, interface images 26001 and 26002)."""

import interface_art as ia
from interface_art import BLACK, WHITE, Strip, apk, boxes_entry, pak

FRIENDS_BACKGROUND = (269, 380)
TAB_BUTTON = (73, 19)
TAB_LABELS = ["FRIENDS", "MUTED", "GUILD"]
WIDE_BUTTON = (278, 22)  # as wide as the button's click area


# The list's well, tan from edge to edge: the stalls write black column heads and help lines
# centred across the whole well, dark labels and white values on an item page, bright green
# names and prices; the friends dialog green heads and white names, its status words in green,
# gold and red. Tan reads every one of them but pure red, which reads on no board that black
# reads on too (a board it reads on is darker than black's least or lighter than white's most):
# the red words (a sold item's name and "SOLD!", "OFF LINE", "Disable", a stall item page's
# warnings) stand on the tan edged by their black shadow.
LIST_WELL = (15, 30, 235, 305)


def _friends_background(strip, frame):
    """A dark board with a gold edge and the list's tan well."""
    (x, y), (w, h) = strip.origins[frame], FRIENDS_BACKGROUND
    c = strip.canvas
    c.fill(x, y, w, h, ia.cube(0, 0, 51))
    c.outline(x, y, w, h, ia.GOLD)
    c.outline(x + 2, y + 2, w - 4, h - 4, ia.FRAME_BROWN)
    left, top, ww, wh = LIST_WELL
    c.fill(x + left, y + top, ww, wh, ia.TAN)
    c.outline(x + left, y + top, ww, wh, ia.FRAME_BROWN)


def f5_entries():
    """Entry 0 (sprite 90) numbered boxes; entry 1 (sprite 91): frame 1 the friends dialog's
    background, the other frames numbered boxes."""
    strip = Strip([(48, 32), FRIENDS_BACKGROUND, (48, 32)])
    for frame in (0, 2):
        strip.box(frame, ia.colour(frame), WHITE, str(frame), BLACK)
    _friends_background(strip, 1)
    return [boxes_entry(3, 48, 32, 0, WHITE, label=True), strip.entry()]


def tab_button_sizes():
    """Frames 0 to 5 of sprite 94: the three tabs plain, then lit."""
    return [TAB_BUTTON] * 6


def paint_tab_buttons(strip):
    for frame in range(6):
        lit = frame >= 3
        fill = ia.cube(0, 153, 204) if lit else ia.cube(0, 51, 102)
        strip.box(frame, fill, WHITE, TAB_LABELS[frame % 3], BLACK if lit else WHITE, scale=2)


def long_buttons_pak():
    """Two entries: the rebirth dialog's wide button, plain (26010) and lit (26011)."""
    plain = Strip([WIDE_BUTTON])
    plain.box(0, ia.cube(51, 51, 102), ia.GOLD)
    lit = Strip([WIDE_BUTTON])
    lit.box(0, ia.cube(102, 102, 204), WHITE)
    return pak([plain.entry(), lit.entry()])


FLAG = (23, 16)


def language_flags_pak():
    """Two entries: the English flag (blue with a white and red cross) and the Spanish flag
    (red, yellow, red bands)."""
    english = Strip([FLAG])
    (x, y), (w, h) = english.origins[0], FLAG
    english.canvas.fill(x, y, w, h, ia.cube(0, 51, 153))
    english.canvas.fill(x, y + 6, w, 4, WHITE)
    english.canvas.fill(x + 9, y, 5, h, WHITE)
    english.canvas.fill(x, y + 7, w, 2, ia.RED)
    english.canvas.fill(x + 10, y, 3, h, ia.RED)
    spanish = Strip([FLAG])
    (x, y), (w, h) = spanish.origins[0], FLAG
    spanish.canvas.fill(x, y, w, h, ia.RED)
    spanish.canvas.fill(x, y + 4, w, 8, ia.cube(255, 204, 0))
    return pak([english.entry(), spanish.entry()])


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        "sprites/F5.apk": lambda: apk(f5_entries()),
        "sprites/longbuts.pak": long_buttons_pak,
        "sprites/newslang.pak": language_flags_pak,
    }
