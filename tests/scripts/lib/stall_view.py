"""Checks the stall script's captures (800 x 600) and the server's record: the own stall dialog
at its default place, its first row, its open buttons, and the stall's requests.

  python3 stall_view.py open SHOT.xwd
      passes when the own stall shows its first row in the rows' green and no open buttons
      (the stall is open)
  python3 stall_view.py sent RECORD.jsonl STATE BAG_INDEX PRICE
      passes when the server's record holds MSG_STALL_STATE with STATE and after it one
      MSG_STALL_ITEM, for that bag index at that price
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402  (it puts the test server and the sample data on the path)
from world_view import Picture, m, report  # noqa: E402

import interface_art  # noqa: E402
import stall_art  # noqa: E402

# The stall dialog's default corner, and its rows and buttons inside it.
STALL = (50, 30)
FIRST_ROW = (STALL[0] + 20, STALL[1] + 49, STALL[0] + 250, STALL[1] + 64)
OPEN_BUTTONS = (STALL[0] + 22, STALL[1] + 339, STALL[0] + 172, STALL[1] + 359)
ROW_GREEN = (0, 255, 50)
MIN_ROW_PIXELS = 20


def open_button_keys():
    return world_view.palette_keys(interface_art.shade(number, k)
                                   for _, number, _ in stall_art.OPEN_BUTTONS for k in (1, 3))


def check_open(path):
    picture = Picture(path)
    row = picture.count(FIRST_ROW, {world_view.key(ROW_GREEN)})
    buttons = picture.count(OPEN_BUTTONS, open_button_keys())
    ok = report(row >= MIN_ROW_PIXELS, f"{row} green pixels in the first row {FIRST_ROW}")
    ok &= report(buttons == 0, f"{buttons} pixels of the open buttons at {OPEN_BUTTONS}")
    return ok


def stall_requests(path):
    """(name, fields) of the stall requests in the record, in order."""
    found = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        body = bytes.fromhex(entry.get("body", ""))
        if entry.get("server") != "game" or len(body) < 8:
            continue
        msg_id = struct.unpack_from("<I", body)[0]
        if msg_id == m.MSG_STALL_STATE and len(body) == 8:
            found.append(("state", struct.unpack_from("<h", body, 6)))
        elif msg_id == m.MSG_STALL_ITEM and len(body) == 12:
            found.append(("item", struct.unpack_from("<Hi", body, 6)))
    return found


def check_sent(path, state, bag_index, price):
    found = stall_requests(path)
    wanted = [("state", (state,)), ("item", (bag_index, price))]
    return report(found == wanted, f"stall requests {found}, expected {wanted}")


def main(argv):
    if len(argv) == 3 and argv[1] == "open":
        return 0 if check_open(argv[2]) else 1
    if len(argv) == 6 and argv[1] == "sent":
        return 0 if check_sent(argv[2], *(int(a) for a in argv[3:])) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
