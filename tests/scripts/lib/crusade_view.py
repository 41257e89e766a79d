"""Checks captures and the server's record for xvfb_crusade.sh: the client's window at 800 x 600
with the commander's map in its default place, (80, 120).

  python3 crusade_view.py map SHOT.xwd
      passes when the map of the middleland fills the map area of the box
  python3 crusade_view.py marker SHOT.xwd X Y
      passes when the teleport marker, averaged with the land under it, is drawn centred on
      the screen point (X, Y)
  python3 crusade_view.py requested RECORD.jsonl SUB_CODE [VALUE1 VALUE2 [TEXT]]
      passes when the game server received a common command of that sub-code (hex or decimal)
      with those values and text
  python3 crusade_view.py count RECORD.jsonl SUB_CODE N
      passes when the game server received at least N common commands of that sub-code
"""

import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402  (puts the sample data generator on the path)
import crusade_art  # noqa: E402
import interface_art  # noqa: E402

BOX = (80, 120)
MAP_LEFT, MAP_TOP, MAP_WIDTH, MAP_HEIGHT = crusade_art.MAP_AREA
MIN_LAND_SHARE = 0.5
MIN_MARKER_SHARE = 0.6


def rgb565(index):
    r, g, b = interface_art.PALETTE[index]
    return r >> 3, g >> 2, b >> 3


def split(key):
    return key >> 11, (key >> 5) & 63, key & 31


def check_map(picture):
    land = {world_view.key(interface_art.PALETTE[crusade_art.LAND])}
    left, top = BOX[0] + MAP_LEFT, BOX[1] + MAP_TOP
    box = (left, top, left + MAP_WIDTH, top + MAP_HEIGHT)
    share = picture.count(box, land) / (MAP_WIDTH * MAP_HEIGHT)
    print(f"land share {share:.2f} (at least {MIN_LAND_SHARE})")
    return share >= MIN_LAND_SHARE


def check_marker(picture, x, y):
    # The marker is 9 x 9 with its black outline; its inside 7 x 7 is the averaged fill.
    marker = rgb565(crusade_art.MARKS[42][1])
    land = rgb565(crusade_art.LAND)
    want = [(a + b) / 2 for a, b in zip(marker, land)]
    hits = 0
    for py in range(y - 3, y + 4):
        for px in range(x - 3, x + 4):
            got = split(picture.keys[py][px])
            if all(abs(g - w) <= 1 for g, w in zip(got, want)):
                hits += 1
    share = hits / 49
    print(f"marker at {x},{y}: {share:.2f} of its inside averaged (at least {MIN_MARKER_SHARE})")
    return share >= MIN_MARKER_SHARE


def check_requested(path, sub_code, values, text):
    for line in pathlib.Path(path).read_text().splitlines():
        entry = json.loads(line)
        fields = entry.get("fields", {})
        if entry.get("name") != "MSG_COMMON_COMMAND" or fields.get("sub_type") != sub_code:
            continue
        got = [fields.get("value1"), fields.get("value2")][:len(values)]
        if got == values and (text is None or fields.get("text") == text):
            print(f"received {sub_code:#x} {got} {fields.get('text')!r}")
            return True
    print(f"no {sub_code:#x} with {values} {text!r} in the record")
    return False


def check_count(path, sub_code, wanted):
    got = sum(1 for line in pathlib.Path(path).read_text().splitlines()
              if json.loads(line).get("name") == "MSG_COMMON_COMMAND"
              and json.loads(line).get("fields", {}).get("sub_type") == sub_code)
    print(f"{got} of {sub_code:#x} (at least {wanted})")
    return got >= wanted


def main(argv):
    if argv[0] == "map":
        return 0 if check_map(world_view.Picture(argv[1])) else 1
    if argv[0] == "marker":
        return 0 if check_marker(world_view.Picture(argv[1]), int(argv[2]), int(argv[3])) else 1
    if argv[0] == "requested":
        values = [int(v) for v in argv[3:5]]
        text = argv[5] if len(argv) > 5 else None
        return 0 if check_requested(argv[1], int(argv[2], 0), values, text) else 1
    if argv[0] == "count":
        return 0 if check_count(argv[1], int(argv[2], 0), int(argv[3])) else 1
    print(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
