"""Checks captures of the guide map for xvfb_guide_map.sh: the client's window at 800 x 600 with
the guide map in its default place, the top-right corner, while the player is in the sample
town.

  python3 guide_map_view.py hidden SHOT.xwd
      passes when no guide map is drawn in the corner: its dark two-pixel frame is not there
  python3 guide_map_view.py zoomed SHOT.xwd
      passes when the zoomed picture of the town is drawn in the corner, framed: the town is
      smaller than the 128-pixel window, so it shows from its first cell, one pixel a cell
  python3 guide_map_view.py whole SHOT.xwd
      passes when the whole town is drawn squeezed into the 128 x 128 window, framed

The pictures are compared with the sample art's, cell by cell; the player's dot, the label and
the hover texts cover a few pixels, so most of the window, not all of it, must match.
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402  (puts the sample data generator on the path)
import guide_map_art  # noqa: E402
import interface_art  # noqa: E402
import maps  # noqa: E402

CORNER = (800 - guide_map_art.SIDE, 0)
SIDE = guide_map_art.SIDE
FRAME = world_view.key((50, 50, 50))
MIN_FRAME_SHARE = 0.9
MIN_PICTURE_SHARE = 0.8


def colour_key(index):
    return world_view.key(interface_art.PALETTE[index])


def frame_share(picture):
    """The share of the frame's two columns left of the window that have the frame's colour."""
    left, top = CORNER
    column = [(left - 1 - dx, top + y) for dx in range(2) for y in range(SIDE)]
    return sum(1 for x, y in column if picture.keys[y][x] == FRAME) / len(column)


def picture_share(picture, expected):
    """The share of the window's pixels that show the colour expected(px, py) gives."""
    left, top = CORNER
    hits = sum(1 for py in range(SIDE) for px in range(SIDE)
               if picture.keys[top + py][left + px] == expected(px, py))
    return hits / (SIDE * SIDE)


def zoomed_colour(cells):
    def expected(px, py):
        if px < maps.TOWN_WIDTH and py < maps.TOWN_HEIGHT:
            return colour_key(guide_map_art.cell_colour(cells[py][px]))
        return colour_key(guide_map_art.OUTSIDE)
    return expected


def whole_colour(cells):
    return lambda px, py: colour_key(guide_map_art.whole_map_pixel(cells, px, py))


def check(path, what):
    picture = world_view.Picture(path)
    frame = frame_share(picture)
    if what == "hidden":
        return world_view.report(frame < 1 - MIN_FRAME_SHARE,
                                 f"guide map frame: {frame:.0%} of its pixels, none expected")
    good = world_view.report(frame >= MIN_FRAME_SHARE, f"guide map frame: {frame:.0%}")
    cells = maps.town_cells()
    expected = zoomed_colour(cells) if what == "zoomed" else whole_colour(cells)
    share = picture_share(picture, expected)
    good &= world_view.report(share >= MIN_PICTURE_SHARE, f"{what} town picture: {share:.0%}")
    return good


def main(argv):
    if len(argv) == 3 and argv[1] in ("hidden", "zoomed", "whole"):
        return 0 if check(argv[2], argv[1]) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
