"""Points and records for the friends script under Xvfb (800 x 600).

  python3 friends_view.py player NAME
      prints the screen point (X Y) on the body of the demo world's player NAME
  python3 friends_view.py ground
      prints a screen point on the ground near the player where nobody stands
  python3 friends_view.py sent RECORD.jsonl NAME
      passes when the server's record holds a friend-state query for NAME
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402
from world_view import demo_world, m  # noqa: E402

CMD_FRIEND_QUERY = 0xAD04


def _start():
    player = world_view.demo_world_entered().player
    return player["x"], player["y"]


def _point(cell_x, cell_y):
    start_x, start_y = _start()
    x = world_view.PLAYER_POINT[0] + (cell_x - start_x) * world_view.CELL
    y = world_view.PLAYER_POINT[1] + (cell_y - start_y) * world_view.CELL
    # The body stands above its cell's point: a point a third of the way up is on it.
    return x, y - 14


def player_point(name):
    owner = next(p for p in demo_world.OTHER_PLAYERS if p["name"] == name)
    return _point(owner["x"], owner["y"])


def ground_point():
    """A cell two to five cells from the player with no owner, corpse or ground item on it or
    beside it: bare ground."""
    taken = {(o["x"], o["y"]) for o in
             demo_world.OTHER_PLAYERS + demo_world.NPCS + demo_world.CORPSES + demo_world.ITEMS}
    start_x, start_y = _start()
    for dy in (2, 3, -2, -3, 4, -4, 5, -5):
        for dx in (-3, -2, 2, 3, 0, -1, 1, -4, 4):
            cell = (start_x + dx, start_y + dy)
            near = {(cell[0] + i, cell[1] + j) for i in (-1, 0, 1) for j in (-1, 0, 1, 2)}
            if not near & taken:
                return _point(*cell)
    raise SystemExit("no free ground near the player")


def sent(path, name):
    found = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        body = bytes.fromhex(entry.get("body", ""))
        if entry.get("server") != "game" or len(body) < 53:
            continue
        msg_id, command = struct.unpack_from("<IH", body)
        if msg_id == m.MSG_COMMON_COMMAND and command == CMD_FRIEND_QUERY:
            index = struct.unpack_from("<i", body, 11)[0]
            found.append((index, body[23:33].split(b"\0")[0].decode("cp1252")))
    print(f"CMD_FRIEND_QUERY: {found}")
    return any(text == name for _, text in found)


def main(argv):
    if len(argv) == 3 and argv[1] == "player":
        print(*player_point(argv[2]))
        return 0
    if len(argv) == 2 and argv[1] == "ground":
        print(*ground_point())
        return 0
    if len(argv) == 4 and argv[1] == "sent":
        return 0 if sent(argv[2], argv[3]) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
