"""Checks, for the exchange script under Xvfb, the screen point of the demo world's trader and
what the test server's record holds.

  python3 exchange_view.py trader
      prints the screen point (X Y) on the trader's standing body at 800 x 600
  python3 exchange_view.py sent RECORD.jsonl NAME
      passes when the record holds a common command of that exchange command (CMD_EXCHANGE_ADD,
      CMD_EXCHANGE_CONFIRM, CMD_EXCHANGE_CANCEL or CMD_EXCHANGE_REQUEST)
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(ROOT / "tests" / "server"))

import exchange  # noqa: E402
import messages as m  # noqa: E402
import world_view  # noqa: E402

COMMANDS = {"CMD_EXCHANGE_ADD": exchange.CMD_EXCHANGE_ADD,
            "CMD_EXCHANGE_CONFIRM": exchange.CMD_EXCHANGE_CONFIRM,
            "CMD_EXCHANGE_CANCEL": exchange.CMD_EXCHANGE_CANCEL,
            "CMD_EXCHANGE_REQUEST": m.CMD_EXCHANGE_REQUEST}


def trader_point():
    trader = exchange.PLAYERS[0]
    player = world_view.demo_world_entered().player
    x, y = world_view.screen_point((trader["x"], trader["y"]), (player["x"], player["y"]))
    # The body stands above its cell's point: a point a third of the way up is on it.
    return x, y - 14


def sent(path, name):
    wanted = COMMANDS[name]
    found = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        body = bytes.fromhex(entry.get("body", ""))
        if entry.get("server") != "game" or len(body) < 23:
            continue
        msg_id, command, _, _, direction, v1, v2 = struct.unpack_from("<IHHHBii", body)
        if msg_id == m.MSG_COMMON_COMMAND and command == wanted:
            found.append((direction, v1, v2))
    print(f"{name}: {found}")
    return bool(found)


def main(argv):
    if len(argv) == 2 and argv[1] == "trader":
        print(*trader_point())
        return 0
    if len(argv) == 4 and argv[1] == "sent":
        return 0 if sent(argv[2], argv[3]) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
