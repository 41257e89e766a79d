"""Sample art of the exchange between players and of the magic shop: the exchange's panel, its
detail pane and its log box (NewExchange.apk, sprite 59), and the magic shop's page strip with
the highlight of each page (interface.pak entry 1, sprite 22).

Every frame is drawn at its dialog's corner plus an offset the dialog gives, so every pivot is
the frame's top-left corner.
"""

import interface_art as ia

# Sprite 59: frame 0 the whole exchange (309 x 406), frame 1 the detail pane drawn 59 pixels
# below the top beside a list, frame 2 the box of the warnings and the log at (14, 293).
EXCHANGE_PANEL = (309, 406)
EXCHANGE_PANE = (138, 228)
EXCHANGE_LOG_BOX = (281, 74)

# Sprite 22: frames 0..3 small boxes, 19 the strip of the ten pages at (55, 250), 20 + p the
# highlight of page p at its own column (the columns a click picks each page in).
MAGIC_STRIP_FRAME = 19
MAGIC_PAGE_FRAME = 20
MAGIC_STRIP = (203, 12)
MAGIC_PAGE_COLUMNS = [(53, 61), (66, 79), (84, 104), (109, 124), (129, 140), (144, 161),
                      (165, 188), (192, 221), (225, 241), (245, 256)]
MAGIC_PAGE_X = [55, 68, 86, 111, 131, 146, 167, 194, 227, 247]


def exchange_entry():
    strip = ia.Strip([EXCHANGE_PANEL, EXCHANGE_PANE, EXCHANGE_LOG_BOX], width=512)
    c = strip.canvas
    (x, y), (w, h) = strip.origins[0], EXCHANGE_PANEL
    c.fill(x, y, w, h, ia.cube(*ia.PARCHMENT))
    c.outline(x, y, w, h, ia.FRAME_BROWN)
    # The two lists' boxes under the names and the counts, dark under the white names.
    for left in (14, 157):
        c.fill(x + left, y + 58, 138, 232, ia.cube(51, 51, 102))
        c.outline(x + left, y + 58, 138, 232, ia.FRAME_BROWN)
    ia.draw_text(c, x + 110, y + 8, "EXCHANGE", ia.FRAME_BROWN, 2)
    (x, y), (w, h) = strip.origins[1], EXCHANGE_PANE
    c.fill(x, y, w, h, ia.cube(204, 204, 255))
    c.outline(x, y, w, h, ia.NAVY)
    c.outline(x + 34, y + 40, 70, 70, ia.GREY)  # where the item picture stands
    (x, y), (w, h) = strip.origins[2], EXCHANGE_LOG_BOX
    c.fill(x, y, w, h, ia.cube(51, 51, 51))
    c.outline(x, y, w, h, ia.FRAME_BROWN)
    return strip.entry()


def magic_shop_entry():
    sizes = [(20, 20)] * MAGIC_PAGE_FRAME
    sizes[MAGIC_STRIP_FRAME] = MAGIC_STRIP
    sizes += [(right - left - 1, MAGIC_STRIP[1]) for left, right in MAGIC_PAGE_COLUMNS]
    strip = ia.Strip(sizes, width=256)
    for frame in range(4):
        strip.box(frame, ia.colour(3 + frame), ia.WHITE)
    (x, y), (w, h) = strip.origins[MAGIC_STRIP_FRAME], MAGIC_STRIP
    strip.canvas.fill(x, y, w, h, ia.cube(*ia.PAPER))
    strip.canvas.outline(x, y, w, h, ia.FRAME_BROWN)
    for page, (left, _) in enumerate(MAGIC_PAGE_COLUMNS):
        ia.draw_text(strip.canvas, x + left - 55 + 2, y + 4, str(page + 1)[-1], ia.BLACK)
    for page in range(10):
        strip.box(MAGIC_PAGE_FRAME + page, ia.cube(255, 204, 0), ia.FRAME_BROWN,
                  str(page + 1)[-1], ia.BLACK)
    return strip.entry()


def outputs():
    return {"sprites/NewExchange.apk": lambda: ia.apk([exchange_entry()])}
