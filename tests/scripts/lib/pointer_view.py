"""Finds the cursor's arrow in a capture of the windowed client, for the script that checks that
the arrow stays under the system pointer.

  python3 pointer_view.py arrow SHOT.xwd X Y
      passes when the cursor's arrow (a frame of the sample cursor set: a white left edge of 16
      pixels with its fill beside it, in the colour of the cursor kind, whichever kind the
      place under it calls for) is drawn with its corner within 1 pixel of the pointer (X, Y)
      of the window; prints every place where the picture shows the arrow
  python3 pointer_view.py same SHOT.xwd REFERENCE.xwd
      passes when nine in ten pixels of the capture are those of the reference: the screen of
      the reference shows again (the arrow and a lit button may differ)

Colours are compared in the 16-bit layout the client draws in (5 bits red, 6 green, 5 blue).
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402
import xwd_picture  # noqa: E402

EDGE = 16
# The arrow's fill: rows 1..10 hold 1..10 pixels right of the edge, row 11 eleven.
FILL_BOX = 11
MIN_FILL = 55
TOLERANCE = 1
# The cursor kinds the world shows (nothing, ground item, hostile, focused, targeting, ...).
KINDS = range(11)


def arrows(picture):
    """Every corner (x, y) where the arrow's white edge runs down exactly 16 pixels with the
    triangle of its fill beside it: row r below the corner holds r pixels (11 at row 11)."""
    white = world_view.palette_keys([world_view.interface_art.WHITE])
    kinds = [world_view.palette_keys([world_view.interface_art.colour(k)]) for k in KINDS]
    keys, width, height = picture.keys, picture.width, picture.height
    found = []
    for x in range(width - FILL_BOX):
        run = 0
        for y in range(height):
            run = run + 1 if keys[y][x] in white else 0
            if run != EDGE or (y + 1 < height and keys[y + 1][x] in white):
                continue
            top = y - EDGE + 1
            beside = [keys[top + r][x + c] for r in range(1, FILL_BOX + 1)
                      for c in range(1, r + 1) if top + r < height]
            if any(sum(1 for k in beside if k in fill) >= MIN_FILL for fill in kinds):
                found.append((x, top))
    return found


def check_arrow(path, x, y):
    found = arrows(world_view.Picture(path))
    near = [p for p in found if abs(p[0] - x) <= TOLERANCE and abs(p[1] - y) <= TOLERANCE]
    return world_view.report(bool(near), f"pointer at ({x},{y}), arrow at {found or 'nowhere'}")


def main(argv):
    if len(argv) == 5 and argv[1] == "arrow":
        return 0 if check_arrow(argv[2], int(argv[3]), int(argv[4])) else 1
    if len(argv) == 4 and argv[1] == "same":
        _, _, shot = xwd_picture.read_keys(argv[2])
        _, _, reference = xwd_picture.read_keys(argv[3])
        same = sum(1 for a, b in zip(shot, reference) for p, q in zip(a, b) if p == q)
        total = sum(len(row) for row in reference)
        return 0 if world_view.report(same * 10 >= total * 9,
                                      f"{same} of {total} pixels as in the reference") else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
