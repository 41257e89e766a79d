"""Sample art of the quest dialogs: the title of the quest status (sprite 70, DialogText.pak
entry 0, frame 4), and in the common dialog sprite (61, GameDialog.pak entry 1) frame 2 the background of the list dialogs (the quest status and the quest list draw
it at their corner), frame 3 the scroll track of the quest offers (drawn 100 right of the
dialog's corner, standing at its right edge from 35 down), frame 7 the scroll thumb, frames 19
and 20 the up and down arrows of the quantities (19 is also the character dialog's status
button, 17 the same button lit).

dialog_frames() gives each frame as (size, pivot, painter); interface_art's dialog background
entry draws them beside the frames of other dialogs.
"""

from interface_art import BLACK, FRAME_BROWN, GOLD, TAN, WHITE, cube

# Title frames of sprite 70: their lettering and its colour (gold on the dark list background).
TITLES = {4: ("QUEST", GOLD)}

LIST_BACKGROUND = (258, 339)
SCROLL_TRACK = (12, 300)
# The track stands 342 right of the dialog's corner: 242 right of the point it is drawn at.
SCROLL_TRACK_PIVOT = (242, 35)
SCROLL_THUMB = (12, 14)
ARROW = (12, 9)
# The arrows stand centred over the quantity's digits, six left of the point they are drawn at.
# The up arrow is also the character dialog's status button, whose hover square begins six left
# of and five above its place: the up arrow (and the lit button) hangs five rows above its
# point to lie in that square, the down arrow from its point.
UP_ARROW_PIVOT = (-6, -5)
DOWN_ARROW_PIVOT = (-6, 0)


def _list_background(strip, frame):
    """A tan board with a double brown edge: the lists write on it in white and gold, the sale
    and repair offers in a dark ink, and the tan reads both. The shops' item pages write their
    warnings in a dark red that reads on neither: the help menu's and the quest list's dark
    entries stand at the same place."""
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    c.fill(x, y, w, h, TAN)
    c.outline(x, y, w, h, FRAME_BROWN)
    c.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)


def _scroll_track(strip, frame):
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    strip.canvas.fill(x, y, w, h, cube(102, 102, 51))
    strip.canvas.outline(x, y, w, h, BLACK)


def _scroll_thumb(strip, frame):
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    strip.canvas.fill(x, y, w, h, GOLD)
    strip.canvas.outline(x, y, w, h, BLACK)


def arrow(up, fill=(153, 102, 51), top=2):
    """A painter of a scroll arrow: a box of the fill colour with a small white triangle, rows
    widening downwards for up, upwards for down, from `top` pixels below its edge."""
    def paint(strip, frame):
        (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
        c = strip.canvas
        c.fill(x, y, w, h, cube(*fill))
        c.outline(x, y, w, h, BLACK)
        for row in range(4):
            half = row if up else 3 - row
            c.fill(x + w // 2 - half, y + top + row, 2 * half + 1, 1, WHITE)
    return paint


def dialog_frames():
    """frame -> (size, pivot, painter) of the frames these dialogs draw."""
    return {
        2: (LIST_BACKGROUND, (0, 0), _list_background),
        3: (SCROLL_TRACK, SCROLL_TRACK_PIVOT, _scroll_track),
        7: (SCROLL_THUMB, (0, 0), _scroll_thumb),
        17: (ARROW, UP_ARROW_PIVOT, arrow(True, (204, 153, 51))),
        19: (ARROW, UP_ARROW_PIVOT, arrow(True)),
        20: (ARROW, DOWN_ARROW_PIVOT, arrow(False)),
    }
