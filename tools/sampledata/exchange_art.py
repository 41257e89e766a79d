"""Sample art of the exchange between players: the exchange's panel, its detail pane and its log
box (NewExchange.apk, sprite 59). The magic shop's page strip is page_strip_art's.

Every frame is drawn at its dialog's corner plus an offset the dialog gives, so every pivot is
the frame's top-left corner.
"""

import interface_art as ia

# Sprite 59: frame 0 the whole exchange (309 x 406), frame 1 the detail pane drawn 59 pixels
# below the top beside a list, frame 2 the box of the warnings and the log at (14, 293).
EXCHANGE_PANEL = (309, 406)
EXCHANGE_PANE = (138, 228)
EXCHANGE_LOG_BOX = (281, 74)

def exchange_entry():
    strip = ia.Strip([EXCHANGE_PANEL, EXCHANGE_PANE, EXCHANGE_LOG_BOX], width=512)
    c = strip.canvas
    (x, y), (w, h) = strip.origins[0], EXCHANGE_PANEL
    # Tan, since the names over the lists are written in green and the counts in white.
    c.fill(x, y, w, h, ia.TAN)
    c.outline(x, y, w, h, ia.FRAME_BROWN)
    # The two lists' boxes under the names and the counts, dark under the white names.
    for left in (14, 157):
        c.fill(x + left, y + 58, 138, 232, ia.cube(51, 51, 102))
        c.outline(x + left, y + 58, 138, 232, ia.FRAME_BROWN)
    ia.draw_text(c, x + 110, y + 8, "EXCHANGE", ia.cube(255, 255, 204), 2)
    (x, y), (w, h) = strip.origins[1], EXCHANGE_PANE
    c.fill(x, y, w, h, ia.cube(204, 204, 255))
    c.outline(x, y, w, h, ia.NAVY)
    c.outline(x + 34, y + 40, 70, 70, ia.GREY)  # where the item picture stands
    (x, y), (w, h) = strip.origins[2], EXCHANGE_LOG_BOX
    c.fill(x, y, w, h, ia.cube(51, 51, 51))
    c.outline(x, y, w, h, ia.FRAME_BROWN)
    return strip.entry()


def outputs():
    return {"sprites/NewExchange.apk": lambda: ia.apk([exchange_entry()])}
