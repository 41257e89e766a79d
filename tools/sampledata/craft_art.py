"""Sample art of the crafting dialogs and the quick bar.

"Barrita" holds the bar (sprite 92: one frame per size of 3, 5, 7 and 9 slots, then the end
piece) and "NewIconSpells" the spell icons the bar shows (sprite 93: frame n is spell n). Each
frame is a box of its own colour, so that a capture tells the bar and its icons apart.

The crafting dialogs draw frames of shared sprites, registered here and painted by the archive's
own generator (interface_art):
- sprite 27 (interface2 entry 0, the digit font from frame 6): frame 1 the alchemy box, frame 2
  the ingredient slot of the manufacture page (digit_sprite_frames);
- sprite 32 (interface2 entry 3): frame 0 the crafting box (craft_box_frames);
- sprite 62 (GameDialog entry 2): frame 0 the manufacture list's board, which the friends and
  stall dialogs draw under their own backgrounds too, frame 3 the item well of the upgrade and
  stone craft dialogs, drawn over the dialog's background (board_frames);
- sprite 61 frames 23 and 24, the manufacture list's scroll arrows (dialog_frames);
- sprite 70 frames 5 and 8, the item upgrade's and the manufacture's titles (TITLES).
"""

from interface_art import (BLACK, DARK, FRAME_BROWN, GOLD, NAVY, PALETTE, TAN, WHITE, Strip,
                           apk, boxes_entry, cube, draw_text)
from quest_art import arrow

BAR_HEIGHT = 69
# The bar's width for 3, 5, 7 and 9 slots, and the end piece drawn over its right end.
BAR_WIDTHS = [154, 238, 322, 406]
END_PIECE_WIDTH = 55
# The bar's colour (NAVY of the palette), which a capture of the bar looks for.
BAR_RGB = PALETTE[NAVY]
SPELL_ICONS = 100
SPELL_ICON = (36, 37)

# The alchemy and crafting boxes: the size the dialog takes in those modes, the six ingredient
# anchors (an item picture's top-left corner), and the "Try Now!" plate under them.
BOX = (195, 215)
BOX_ANCHORS = [(61, 64), (106, 64), (151, 64), (61, 109), (106, 109), (151, 109)]
# A well round each anchor: the item pictures are at most 26 x 30 from their corner.
WELL = (-4, -4, 36, 38)
TRY_PLATE = (58, 178, 106, 30)
ALCHEMY_RGB = (51, 0, 102)
CRAFT_RGB = (102, 51, 0)
# The ingredient slot of the manufacture page, round the anchor its item is drawn at.
SLOT = (36, 38)
SLOT_PIVOT = (-4, -4)
SLOT_RGB = (51, 51, 51)

# The manufacture list's board (the dialog's size in the list modes): a plain board, since the
# list's rows and the recipe page's texts, picture and slots take the same places, with the
# plates of the two buttons, whose labels are drawn at x + 24 and x + 152, y + 346.
BOARD = (270, 381)
# The board is tan: the list's heads are black, its rows and help lines light with a black
# shadow. The plates are dark, edged darker still, as the last help line runs over their top
# edge.
BUTTON_PLATES = [(20, 343, 78, 22), (148, 343, 110, 22)]
BUTTON_PLATE_RGB = (51, 51, 102)
# The item well of the upgrade and stone craft dialogs: a transparent frame of the dialog's
# size with a well round the item picture, at (134, 182) on the upgrade dialog and at
# (134, 189) from the frame's corner on the stone craft dialog, which draws it 32 higher.
ITEM_VIEW = (258, 339)
ITEM_WELL = (120, 168, 56, 64)
ITEM_WELL_RGB = (51, 51, 102)
# The scroll arrows, 12 x 12, centred on the point they are drawn at: their click areas are
# x + 224..235 and y + 213..224 (up) or y + 233..244 (down) for arrows drawn at x + 230 and
# y + 218 or y + 238.
ARROW = (12, 12)
ARROW_PIVOT = (-6, -5)

# The lettered titles of sprite 70 (frame -> text and colour).
TITLES = {5: ("ITEM UPGRADE", FRAME_BROWN), 8: ("MANUFACTURE", GOLD)}


# The bar's slots: 36 x 37 wells every 42 pixels from x 17, y 15 (where an item's small
# picture or a spell icon stands); the end piece, drawn over the bar's right end, holds the last
# slot's well 2 pixels from its left edge.
SLOT_PITCH = 42
SLOT_WELL = (17, 15, 37, 38)
SLOT_WELL_RGB = (0, 0, 0)
END_PIECE_WELL_LEFT = 2


def _slot_well(canvas, x, y):
    _, top, w, h = SLOT_WELL
    canvas.fill(x, y + top, w, h, cube(*SLOT_WELL_RGB))
    canvas.outline(x, y + top, w, h, GOLD)


def bar_entry():
    sizes = [(w, BAR_HEIGHT) for w in BAR_WIDTHS] + [(END_PIECE_WIDTH, BAR_HEIGHT)]
    strip = Strip(sizes)
    for i in range(len(sizes)):
        strip.box(i, NAVY, WHITE)
        x, y = strip.origins[i]
        if i < len(BAR_WIDTHS):
            slots = 3 + 2 * i
            for slot in range(slots):
                _slot_well(strip.canvas, x + SLOT_WELL[0] + SLOT_PITCH * slot, y)
        else:
            _slot_well(strip.canvas, x + END_PIECE_WELL_LEFT, y)
    return strip.entry()


def _title(canvas, x, y, w, text, value):
    draw_text(canvas, x + (w - (len(text) * 8 - 2)) // 2, y, text, value, 2)


def _box(fill, title):
    """A board with a gold edge, its title, a dark well round each ingredient anchor and the
    plate of the "Try Now!" label."""
    def paint(strip, frame):
        (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
        c = strip.canvas
        c.fill(x, y, w, h, cube(*fill))
        c.outline(x, y, w, h, GOLD)
        c.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)
        _title(c, x, y + 16, w, title, GOLD)
        dx, dy, ww, wh = WELL
        for ax, ay in BOX_ANCHORS:
            c.fill(x + ax + dx, y + ay + dy, ww, wh, DARK)
            c.outline(x + ax + dx, y + ay + dy, ww, wh, FRAME_BROWN)
        px, py, pw, ph = TRY_PLATE
        c.fill(x + px, y + py, pw, ph, cube(153, 153, 102))
        c.outline(x + px, y + py, pw, ph, BLACK)
    return paint


def _slot(strip, frame):
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    strip.canvas.fill(x, y, w, h, cube(*SLOT_RGB))
    strip.canvas.outline(x, y, w, h, GOLD)


def _board(strip, frame):
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    c.fill(x, y, w, h, TAN)
    c.outline(x, y, w, h, FRAME_BROWN)
    c.outline(x + 2, y + 2, w - 4, h - 4, GOLD)
    for left, top, ww, wh in BUTTON_PLATES:
        c.fill(x + left, y + top, ww, wh, cube(*BUTTON_PLATE_RGB))
        c.outline(x + left, y + top, ww, wh, DARK)


def _item_view(strip, frame):
    """Only the well is drawn: the rest of the frame is transparent over the dialog."""
    (x, y) = strip.origins[frame]
    left, top, w, h = ITEM_WELL
    strip.canvas.fill(x + left, y + top, w, h, cube(*ITEM_WELL_RGB))
    strip.canvas.outline(x + left, y + top, w, h, GOLD)
    strip.canvas.outline(x + left + 1, y + top + 1, w - 2, h - 2, BLACK)


def digit_sprite_frames():
    """frame -> (size, pivot, painter) of sprite 27 (the digit font's entry)."""
    return {1: (BOX, (0, 0), _box(ALCHEMY_RGB, "ALCHEMY")), 2: (SLOT, SLOT_PIVOT, _slot)}


def craft_box_frames():
    """frame -> (size, pivot, painter) of sprite 32."""
    return {0: (BOX, (0, 0), _box(CRAFT_RGB, "CRAFTING"))}


def board_frames():
    """frame -> (size, pivot, painter) of sprite 62."""
    return {0: (BOARD, (0, 0), _board), 3: (ITEM_VIEW, (0, 0), _item_view)}


def dialog_frames():
    """frame -> (size, pivot, painter) of the frames of sprite 61 the manufacture list draws."""
    teal = (51, 153, 153)
    return {23: (ARROW, ARROW_PIVOT, arrow(True, teal, 4)),
            24: (ARROW, ARROW_PIVOT, arrow(False, teal, 4))}


def outputs():
    """Each file of this module and the function that makes its bytes."""
    return {
        "sprites/Barrita.apk": lambda: apk([bar_entry()]),
        "sprites/NewIconSpells.apk": lambda: apk([boxes_entry(SPELL_ICONS, *SPELL_ICON, 20)]),
    }
