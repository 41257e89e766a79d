"""The crafting script's knowledge of the test server's bag and its checks of the server's record.

  python3 crafting_view.py slot NAME STEP...
      prints the bag slot the test server gives the last item NAME after the steps, each a chat
      line of the crafting module ("potion kit", "stone kit") or "mix" (a potion mixed)
  python3 crafting_view.py mix RECORD SLOT...
      passes when the record holds one potion mix, naming the slots given (255 for an empty
      one)
  python3 crafting_view.py stone RECORD [SLOT KIND]
      passes when the record holds one stone application, of the kind on the bag slot; with no
      slot, when it holds none
  python3 crafting_view.py covers SHOT.xwd BEFORE.xwd LEFT TOP RIGHT BOTTOM
      passes when most of the rectangle differs from the earlier capture: a dialog's box came
      or went there (the world's animation changes only a few pixels)
"""

import json
import pathlib
import sys
import types

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402  (it puts the test server on the path)
from world_view import demo_world, report  # noqa: E402

import crafting  # noqa: E402


def slot_after(name, steps):
    server = crafting.Crafting(demo_world.BAG)
    for step in steps:
        if step == "mix":
            request = types.SimpleNamespace(name="MSG_COMMON_COMMAND",
                                            fields={"command": "CMD_MIX_POTION"})
        else:
            request = types.SimpleNamespace(name="MSG_CHAT", fields={"text": step})
        server.answer(request)
    slots = [slot for slot, item in sorted(server.bag.items()) if item["name"] == name]
    if not slots:
        raise SystemExit(f"no item {name} in the bag after {steps}")
    return slots[-1]


def commands(path, command):
    """The decoded fields of the common commands of that name the game server received."""
    entries = map(json.loads, pathlib.Path(path).read_text(encoding="utf-8").splitlines())
    return [e["fields"] for e in entries
            if e.get("server") == "game" and e["fields"].get("command") == command]


def check_mix(path, slots):
    got = [list(bytes.fromhex(f["slots"])) for f in commands(path, "CMD_MIX_POTION")]
    return report(got == [slots], f"potion mixes naming the slots {got}, expected [{slots}]")


def check_stone(path, wanted):
    got = [[f["value1"], f["value2"]] for f in commands(path, "CMD_APPLY_STONE")]
    expected = [wanted] if wanted else []
    return report(got == expected, f"stone applications (slot, kind) {got}, expected {expected}")


def check_covers(shot, before, box):
    left, top, right, bottom = box
    _, _, a = world_view.xwd_picture.read_keys(before)
    _, _, b = world_view.xwd_picture.read_keys(shot)
    changed = sum(1 for y in range(top, bottom) for x in range(left, right) if a[y][x] != b[y][x])
    area = (right - left) * (bottom - top)
    return report(changed * 2 >= area,
                  f"{changed} of {area} pixels of ({left},{top})-({right},{bottom}) differ")


def main(argv):
    if len(argv) >= 3 and argv[1] == "slot":
        print(slot_after(argv[2], argv[3:]))
        return 0
    if len(argv) >= 4 and argv[1] == "mix":
        return 0 if check_mix(argv[2], [int(a) for a in argv[3:]]) else 1
    if len(argv) in (3, 5) and argv[1] == "stone":
        return 0 if check_stone(argv[2], [int(a) for a in argv[3:]]) else 1
    if len(argv) == 8 and argv[1] == "covers":
        return 0 if check_covers(argv[2], argv[3], [int(a) for a in argv[4:]]) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
