"""The side menu's art and pages: the panel (NewPanel.pak), the value boxes and slider track
(Grid.apk, sprite 95), the Save button (Buttons.apk, sprite 94), the archives the second settings
page switches to, and the news, information and drop list pages with every colour mark."""

import interface_art as ia
from interface_art import BLACK, WHITE, Strip, apk, boxes_entry, pak

PANEL_WIDTH = 281


# The open panel: the header (62), the body (312) and the bottom edge below it fill the menu's
# 420 pixels. The pages write down to the edge's lower part (the last list rows, "Players Death
# Top 15", the price page's last description line and "Back"), so the body runs on into the
# edge with no line between them, and the edge's own line is its last row, the menu's bottom.
# Cut to its first 20 rows it closes the collapsed menu under the tab bar.
BODY_HEIGHT = 312
EDGE_HEIGHT = 420 - 62 - BODY_HEIGHT


def new_panel_entry():
    """Frame 0 the header with the tab bar, 1 the bottom edge, 2 the body the panel slides open."""
    strip = Strip([(PANEL_WIDTH, 62), (PANEL_WIDTH, EDGE_HEIGHT), (PANEL_WIDTH, BODY_HEIGHT)])
    body, side = ia.cube(0, 0, 51), ia.cube(153, 153, 153)
    strip.box(0, ia.cube(51, 51, 102), ia.FRAME_BROWN, "SIDE MENU", WHITE)
    strip.box(1, body, side)
    strip.box(2, body, side)
    # The body's lower side and the edge's upper one left open where the two meet; the edge's
    # bottom line in the header's frame colour.
    (bx, by) = strip.origins[2]
    strip.canvas.fill(bx + 1, by + BODY_HEIGHT - 1, PANEL_WIDTH - 2, 1, body)
    (ex, ey) = strip.origins[1]
    strip.canvas.fill(ex + 1, ey, PANEL_WIDTH - 2, 1, body)
    strip.canvas.fill(ex, ey + EDGE_HEIGHT - 1, PANEL_WIDTH, 1, ia.FRAME_BROWN)
    return strip.entry()


# The value boxes of the settings pages: a slate of middle luminance (about 0.14), since the
# pages write their values in white, light grey, and a colour's own name in that colour (black
# among them); no edge, which would stand next to the values' ink. The narrow boxes hold only
# white and grey values and the dim "disabled" of the sound rows without a sound device, which
# reads on nothing lighter than near black.
VALUE_BOX_RGB = ia.VALUE_BOX_RGB
NARROW_BOX_RGB = ia.NARROW_BOX_RGB


# The wide value box's blank left margin: the box is drawn at its column's left edge, where the
# first page's longest labels before it ("Item Ground", "Icon Bar Type") end; its values, at most
# "Normal", stay centred within what is left of the 50-pixel column.
WIDE_BOX_MARGIN = 4


def grid_entry():
    """Sprite 95: frames 0..9 small boxes, 10 the wide value box (its column's right 46 pixels),
    11 the slider track, 12 the narrow value box."""
    sizes = [(8, 8)] * 10 + [(50 - WIDE_BOX_MARGIN, 16), (112, 6), (35, 16)]
    pivots = [(0, 0)] * 10 + [(WIDE_BOX_MARGIN, 0), (0, 0), (0, 0)]
    strip = Strip(sizes, pivot=pivots)
    for i in range(10):
        strip.box(i, ia.colour(i), WHITE)
    strip.box(10, ia.extra(VALUE_BOX_RGB))
    strip.box(12, ia.extra(NARROW_BOX_RGB))
    strip.box(11, ia.cube(102, 102, 102), WHITE)
    return strip.entry()


def buttons_entry():
    """Sprite 94: frames 0..5 the friends dialog's tab buttons, 6 and 7 the Save button plain
    and lit, from 8 the stall's open buttons (stall_art)."""
    import friends_art
    import stall_art
    sizes = (friends_art.tab_button_sizes() + [(74, 20), (74, 20)]
             + stall_art.open_button_sizes())
    strip = Strip(sizes)
    friends_art.paint_tab_buttons(strip)
    stall_art.paint_open_buttons(strip)
    strip.box(6, ia.cube(0, 102, 0), WHITE, "SAVE", WHITE, scale=2)
    strip.box(7, ia.cube(0, 204, 0), WHITE, "SAVE", BLACK, scale=2)
    return strip.entry()


def _page(title, count):
    marks = ["$", "&", "-", ";", "<", "@", ""]
    lines = [f"-{title}"]
    for i in range(count):
        mark = marks[i % len(marks)]
        lines.append(f"{mark}{title} line {i + 1}")
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def outputs():
    """Each file of this module and the function that makes its bytes."""
    files = {
        "sprites/NewPanel.pak": lambda: pak([new_panel_entry()]),
        "sprites/Grid.apk": lambda: apk([grid_entry()]),
        "sprites/Buttons.apk": lambda: apk([buttons_entry()]),
        "contents/contents1000.txt": lambda: _page("News", 30),
        "contents/contents2000.txt": lambda: _page("Information", 26),
        "contents/contents3000.txt": lambda: _page("Drop List", 24),
    }
    # The alternative archives of the second settings page: recognisable boxes of their own.
    for name, count in (("effect2b", 3), ("effect7b", 12), ("effect11b", 14), ("item-packb", 6),
                        ("Tile422-429b", 8), ("Tile382-387b", 6), ("Tile370-381b", 12),
                        ("objects7b", 7)):
        files[f"sprites/{name}.pak"] = (
            lambda n=count: pak([boxes_entry(2, 24, 24, e, WHITE) for e in range(n)]))
    files["sprites/Magic-Effectb.apk"] = lambda: apk([boxes_entry(2, 24, 24, e, WHITE)
                                                      for e in range(5)])
    return files
