"""Sprite 22 (interface.pak entry 1): the page strip that the warehouse and the magic shop draw
under their lists, and each page's number lit.

Frames 0 to 3 are the small boxes the sprite always had; frame 19 the strip of the page
numbers 1 to 10; frames 20 to 29 page 1 to 10's number lit, each drawn at its own mark (the
dialogs put the strip and the marks at the same offsets from their corner, so every lit frame
covers its number on the strip). The frames between are single pixels nothing draws.
"""

import interface_art as ia

STRIP_FRAME = 19
FIRST_PAGE_FRAME = 20
PAGES = 10
# Where each page's number lies on the strip, from its left edge, and how wide it is.
PAGE_MARKS = [0, 13, 31, 56, 76, 91, 112, 139, 172, 192]
PAGE_WIDTHS = [12, 17, 24, 19, 14, 20, 26, 32, 19, 14]
STRIP_SIZE = (PAGE_MARKS[-1] + PAGE_WIDTHS[-1], 14)


def page_strip_entry():
    count = FIRST_PAGE_FRAME + PAGES
    sizes = [(20, 20)] * 4 + [(1, 1)] * (STRIP_FRAME - 4) + [STRIP_SIZE]
    sizes += [(w, STRIP_SIZE[1]) for w in PAGE_WIDTHS]
    strip = ia.Strip(sizes, width=512)
    for i in range(4):
        strip.box(i, ia.colour(3 + i), ia.WHITE)
    for i in range(4, STRIP_FRAME):
        strip.box(i, ia.colour(i))
    (x, y), (w, h) = strip.origins[STRIP_FRAME], STRIP_SIZE
    strip.canvas.fill(x, y, w, h, ia.cube(*ia.PARCHMENT))
    strip.canvas.outline(x, y, w, h, ia.FRAME_BROWN)
    for page in range(PAGES):
        mark, width = PAGE_MARKS[page], PAGE_WIDTHS[page]
        label = str(page + 1)
        ia.draw_text(strip.canvas, x + mark + (width - (len(label) * 4 - 1)) // 2, y + 5, label,
                     ia.FRAME_BROWN)
        frame = FIRST_PAGE_FRAME + page
        strip.box(frame, ia.GOLD, ia.FRAME_BROWN, label, ia.BLACK)
    assert len(sizes) == count
    return strip.entry()
