"""The art of the rank dialog (RankUp.apk, sprite 98), the achievement tree (Achivements.apk:
the node icons, sprite 79, and the locked node, sprite 78) and the links and gauges that the
tree and the party's name plates draw (PartyBar.apk, sprite 88), and the status dialog's page
arrows (frames 13 to 16 of the common dialog sprite 61)."""

import interface_art as ia
from interface_art import BLACK, WHITE, Strip, apk

RANK_PANEL = (258, 272)
ICON = (32, 32)
# The not-done picture of a node is its done frame plus this.
NOT_DONE_OFFSET = 44
# The highest done frame the tree uses is 43: 88 frames hold both pictures of every node.
ICON_FRAMES = 2 * NOT_DONE_OFFSET
PARTY_GAUGE = (54, 5)
VERTICAL_LINK = (4, 34)
HORIZONTAL_LINK = (16, 4)
LINK_FRAMES = {4: (VERTICAL_LINK, True), 5: (VERTICAL_LINK, False),
               6: (HORIZONTAL_LINK, False), 7: (HORIZONTAL_LINK, True)}
GAUGE_FRAME, GAUGE_FILL_FRAME = 8, 9


def rank_panel_entry():
    """Frame 0: a parchment panel with its title, a well behind the points left and a band
    behind the four bonus rows."""
    strip = Strip([RANK_PANEL])
    strip.box(0, ia.cube(255, 255, 204), ia.FRAME_BROWN)
    c = strip.canvas
    c.fill(1, 1, RANK_PANEL[0] - 2, 22, ia.cube(153, 102, 51))
    ia.draw_text(c, 90, 8, "RANK UP", WHITE, 2)
    c.outline(40, 120, 178, 88, ia.FRAME_BROWN)
    # The well of the points left: a mid brown that the white of points to spend and the black
    # of none both read on.
    c.fill(137, 94, 24, 20, ia.cube(153, 102, 51))
    return strip.entry()


def icons_entry():
    """Frames 0..43 the done pictures, each in its own colour with its number; 44..87 the same
    numbers on a dark ground, the pictures of nodes not yet done."""
    strip = Strip([ICON] * ICON_FRAMES, width=1024)
    for i in range(NOT_DONE_OFFSET):
        strip.box(i, ia.colour(i), WHITE, str(i), BLACK)
        strip.box(i + NOT_DONE_OFFSET, ia.DARK, ia.GREY, str(i), ia.GREY)
    return strip.entry()


def locked_entry():
    """Frame 0: the locked node, grey with a cross."""
    strip = Strip([ICON])
    strip.box(0, ia.GREY, BLACK, "X", BLACK, 2)
    return strip.entry()


def links_entry():
    """Frames 0..3 the party's name-plate gauges, 4 and 5 a vertical link lit and unlit, 6 and 7
    a horizontal link unlit and lit, 8 the gauge under a node and 9 its fill."""
    sizes = [PARTY_GAUGE] * 4 + [size for size, _ in LINK_FRAMES.values()] + [(32, 4)] * 2
    strip = Strip(sizes)
    for i in range(4):
        strip.box(i, ia.colour(i), BLACK)
    for frame, (_, lit) in LINK_FRAMES.items():
        strip.box(frame, ia.GOLD if lit else ia.GREY)
    strip.box(GAUGE_FRAME, ia.DARK, BLACK)
    strip.box(GAUGE_FILL_FRAME, ia.cube(51, 204, 51))
    return strip.entry()


# The status dialog's page arrows, drawn centred on their click squares (11 x 11 from five left
# of and five above the point they are drawn at): up and down lit under the mouse (frames 13 and
# 14), then plain (15 and 16).
STATUS_ARROW = (12, 12)
STATUS_ARROW_PIVOT = (-5, -5)
STATUS_ARROW_FRAMES = {13: (True, True), 14: (False, True), 15: (True, False), 16: (False, False)}


def status_dialog_frames():
    """frame -> (size, pivot, painter) of the frames of sprite 61 the status dialog draws."""
    import quest_art
    return {frame: (STATUS_ARROW, STATUS_ARROW_PIVOT,
                     quest_art.arrow(up, (204, 153, 51) if lit else (102, 102, 153), 4))
            for frame, (up, lit) in STATUS_ARROW_FRAMES.items()}


def outputs():
    """Each sprite archive of this module and the function that makes its bytes."""
    return {
        "sprites/RankUp.apk": lambda: apk([rank_panel_entry()]),
        "sprites/Achivements.apk": lambda: apk([icons_entry(), locked_entry()]),
        "sprites/PartyBar.apk": lambda: apk([links_entry()]),
    }
