"""Checks, for the shop script under Xvfb, the screen points of the demo world's shop keeper and
what the test server's record holds.

  python3 shop_view.py keeper
      prints the screen point (X Y) on the shop keeper's standing body at 800 x 600
  python3 shop_view.py sent RECORD.jsonl SUB VALUE_FIELD VALUE
      passes when the record holds a common command of sub-code SUB (a name of the
      protocol's constants, such as CMD_BUY_ITEM) whose value VALUE_FIELD (1, 2 or 3) is VALUE
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(ROOT / "tests" / "server"))

import messages as m  # noqa: E402
import world as demo_world  # noqa: E402
import world_view  # noqa: E402

SHOP_KEEPER = 15


def keeper_point():
    keeper = next(n for n in demo_world.NPCS if n["owner_type"] == SHOP_KEEPER)
    player = world_view.demo_world_entered().player
    start_x, start_y = player["x"], player["y"]
    x = world_view.PLAYER_POINT[0] + (keeper["x"] - start_x) * world_view.CELL
    y = world_view.PLAYER_POINT[1] + (keeper["y"] - start_y) * world_view.CELL
    # The body stands above its cell's point: a point a third of the way up is on it.
    return x, y - 14


def sent(path, sub_name, field, value):
    sub = getattr(m, sub_name)
    found = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        body = bytes.fromhex(entry.get("body", ""))
        if entry.get("server") != "game" or len(body) < 23:
            continue
        msg_id, command, _, _, _, v1, v2, v3 = struct.unpack_from("<IHHHBiii", body)
        if msg_id == m.MSG_COMMON_COMMAND and command == sub:
            found.append((v1, v2, v3))
    print(f"{sub_name}: {found}")
    return any(values[field - 1] == value for values in found)


def main(argv):
    if len(argv) == 2 and argv[1] == "keeper":
        print(*keeper_point())
        return 0
    if len(argv) == 6 and argv[1] == "sent":
        return 0 if sent(argv[2], argv[3], int(argv[4]), int(argv[5])) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
