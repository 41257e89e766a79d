"""Checks captures of the windowed client (800 x 600) for the bag script: the demo character's
bag items and its paper doll, drawn from the sample item art, and the equip request in the
server's record.

  python3 bag_view.py bag SHOT.xwd [NAME...]
      passes when the open inventory shows every bag item of the demo character that is not
      worn, each in its picture's colour at its bag position, and no worn one; the items NAME
      count as worn too
  python3 bag_view.py doll SHOT.xwd NAME worn|bare
      passes when the open character dialog's paper doll shows the item NAME of the demo bag
      worn (its colour at its place on the doll) or not; the other worn ones of the demo show
      always
  python3 bag_view.py point NAME
      prints the screen point (X Y) of the bag item NAME's picture in the open inventory
  python3 bag_view.py equip RECORD.jsonl NAME
      passes when the server's record holds the equip request for the bag item NAME
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402  (it puts the test server and the sample data on the path)
from world_view import Picture, demo_world, m, report  # noqa: E402

import item_art  # noqa: E402

# The dialogs' default places at 800 x 600, and where their pictures start inside them.
INVENTORY = (490, 310)
PANEL = (32, 44)
CHARACTER = (56, 95)
# A picture counts as shown when this share of its inside has its colour.
MIN_SHARE = 0.6
CMD_EQUIP_ITEM = 0xAC44


def bag_item(name):
    """(bag index, record) of the demo bag's item of that name."""
    for index, record in enumerate(demo_world.BAG):
        if record["name"] == name:
            return index, record
    raise SystemExit(f"no item {name} in the demo bag")


def inside(left, top, width, height):
    """The box inside a picture's black edge."""
    return (left + 1, top + 1, left + width - 1, top + height - 1)


def shows(picture, box, rgb):
    left, top, right, bottom = box
    area = (right - left) * (bottom - top)
    return picture.count(box, {world_view.key(rgb)}) >= MIN_SHARE * area


def bag_box(record):
    width, height = item_art.bag_place(record["sprite"], record.get("sprite_frame", 0))
    return inside(INVENTORY[0] + PANEL[0] + record["bag_x"],
                  INVENTORY[1] + PANEL[1] + record["bag_y"], width, height)


def doll_box(record):
    left, top, width, height = item_art.doll_place(record["sprite"],
                                                   record.get("sprite_frame", 0))
    return inside(CHARACTER[0] + left, CHARACTER[1] + top, width, height)


def colour(record):
    return item_art.item_colour(record["sprite"], record.get("sprite_frame", 0))


def check_bag(path, also_worn):
    picture = Picture(path)
    ok = True
    for record in demo_world.BAG:
        if colour(record) is None:
            continue
        worn = record.get("worn") or record["name"] in also_worn
        where = f"at {bag_box(record)[:2]}"
        ok &= report(shows(picture, bag_box(record), colour(record)) != worn,
                     f"{record['name']} {'not drawn, worn' if worn else 'in the bag'} {where}")
    return ok


def check_doll(path, name, worn):
    picture = Picture(path)
    _, record = bag_item(name)
    ok = report(shows(picture, doll_box(record), colour(record)) == worn,
                f"{name} {'worn' if worn else 'not worn'} on the doll at {doll_box(record)[:2]}")
    for other in demo_world.BAG:
        if other.get("worn") and other["name"] != name:
            ok &= report(shows(picture, doll_box(other), colour(other)),
                         f"{other['name']} worn on the doll at {doll_box(other)[:2]}")
    return ok


def check_equip(path, name):
    index, _ = bag_item(name)
    found = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        body = bytes.fromhex(entry.get("body", ""))
        if entry.get("server") != "game" or len(body) < 15:
            continue
        msg_id, command, _, _, _, value1 = struct.unpack_from("<IHHHBi", body)
        if msg_id == m.MSG_COMMON_COMMAND and command == CMD_EQUIP_ITEM:
            found.append(value1)
    return report(found == [index], f"equip requests for bag indices {found}, expected [{index}]")


def main(argv):
    if len(argv) >= 3 and argv[1] == "bag":
        return 0 if check_bag(argv[2], argv[3:]) else 1
    if len(argv) == 5 and argv[1] == "doll" and argv[4] in ("worn", "bare"):
        return 0 if check_doll(argv[2], argv[3], argv[4] == "worn") else 1
    if len(argv) == 3 and argv[1] == "point":
        left, top, right, bottom = bag_box(bag_item(argv[2])[1])
        print((left + right) // 2, (top + bottom) // 2)
        return 0
    if len(argv) == 4 and argv[1] == "equip":
        return 0 if check_equip(argv[2], argv[3]) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
