"""Checks the stall script's captures (800 x 600) and the server's record: the own stall dialog
and the browsed stall at their default place (both at the same corner), their rows, the own
stall's open buttons, the item bought in the bag, and the stall requests.

  python3 stall_view.py open SHOT.xwd
      passes when the own stall shows its first row in the rows' green and no open buttons
      (the stall is open)
  python3 stall_view.py seller
      prints the screen point (X Y) on the body of the test server's stall owner, Vendra
  python3 stall_view.py rows SHOT.xwd ROW...
      passes when the stall dialog shows a row in the rows' green on exactly the rows given
  python3 stall_view.py detail SHOT.xwd
      passes when the browsed stall shows an item's detail page: its name in the detail
      page's green on top and no rows of the list
  python3 stall_view.py bought SHOT.xwd SLOT
      passes when the open bag shows the picture of the item Vendra sold from SLOT where the
      bag puts an item received without a namesake
  python3 stall_view.py sold SHOT.xwd
      passes when the own stall's first row, name and "SOLD!" in place of the price, is
      drawn in the sold red
  python3 stall_view.py sent RECORD.jsonl STATE BAG_INDEX PRICE
      passes when the server's record holds, in this order, MSG_STALL_STATE with STATE, one
      MSG_STALL_ITEM for that bag index at that price, MSG_STALL_OPEN for Vendra's cell and
      name, MSG_STALL_BUY for the first slot of her stall with the value her item notices
      carry, and MSG_STALL_STATE closing the stall
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import world_view  # noqa: E402  (it puts the test server and the sample data on the path)
from world_view import Picture, m, report  # noqa: E402

import bag_view  # noqa: E402
import interface_art  # noqa: E402
import item_art  # noqa: E402
import stall  # noqa: E402  (the test server's stall scenario)
import stall_art  # noqa: E402

# The stall dialog's default corner, and its rows and buttons inside it.
STALL = (50, 30)
OPEN_BUTTONS = (STALL[0] + 22, STALL[1] + 339, STALL[0] + 172, STALL[1] + 359)
ROW_GREEN = (0, 255, 50)
SOLD_RED = (255, 0, 0)
MIN_ROW_PIXELS = 20
ROWS = 19
# The detail page's item name, centred on its top line.
DETAIL_NAME = (STALL[0] + 25, STALL[1] + 48, STALL[0] + 241, STALL[1] + 65)
DETAIL_GREEN = (0, 255, 0)
# Where the bag puts an item received without a namesake, inside the bag's panel.
NEW_BAG_ITEM = (40, 30)


def row_box(row):
    top = STALL[1] + 50 + 15 * row
    return (STALL[0] + 20, top - 1, STALL[0] + 250, top + 14)


def open_button_keys():
    return world_view.palette_keys(interface_art.shade(number, k)
                                   for _, number, _ in stall_art.OPEN_BUTTONS
                                   for k in stall_art.OPEN_BUTTON_SHADES)


def check_open(path):
    picture = Picture(path)
    row = picture.count(row_box(0), {world_view.key(ROW_GREEN)})
    buttons = picture.count(OPEN_BUTTONS, open_button_keys())
    ok = report(row >= MIN_ROW_PIXELS, f"{row} green pixels in the first row {row_box(0)}")
    ok &= report(buttons == 0, f"{buttons} pixels of the open buttons at {OPEN_BUTTONS}")
    return ok


def seller_point():
    x, y = world_view.screen_point((stall.SELLER["x"], stall.SELLER["y"]), stall.SPOT)
    return x, y - world_view.NPC_BODY_MIDDLE


def check_rows(path, rows):
    picture = Picture(path)
    green = {world_view.key(ROW_GREEN)}
    shown = [row for row in range(ROWS) if picture.count(row_box(row), green) >= MIN_ROW_PIXELS]
    return report(shown == rows, f"rows shown {shown}, expected {rows}")


def check_detail(path):
    picture = Picture(path)
    name = picture.count(DETAIL_NAME, {world_view.key(DETAIL_GREEN)})
    ok = report(name >= MIN_ROW_PIXELS, f"{name} pixels of the item's name at {DETAIL_NAME}")
    return ok & check_rows(path, [])


def check_bought(path, slot):
    item = next(i for i in stall.SELLER_ITEMS if i[0] == slot)
    sprite, frame = item[4], item[5]
    width, height = item_art.bag_place(sprite, frame)
    box = bag_view.inside(bag_view.INVENTORY[0] + bag_view.PANEL[0] + NEW_BAG_ITEM[0],
                          bag_view.INVENTORY[1] + bag_view.PANEL[1] + NEW_BAG_ITEM[1],
                          width, height)
    shown = bag_view.shows(Picture(path), box, item_art.item_colour(sprite, frame))
    return report(shown, f"{item[1]} {'in' if shown else 'not in'} the bag at {box[:2]}")


def check_sold(path):
    picture = Picture(path)
    red = picture.count(row_box(0), {world_view.key(SOLD_RED)})
    green = picture.count(row_box(0), {world_view.key(ROW_GREEN)})
    ok = report(red >= MIN_ROW_PIXELS, f"{red} red pixels in the first row {row_box(0)}")
    return ok & report(green == 0, f"{green} green pixels in the first row")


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
        elif msg_id == m.MSG_STALL_OPEN and len(body) == 24:
            found.append(("open", struct.unpack_from("<ii", body, 6) + (text(body, 14),)))
        elif msg_id == m.MSG_STALL_BUY and len(body) == 20:
            found.append(("buy", struct.unpack_from("<HH", body, 6) + (text(body, 10),)))
    return found


def text(body, at):
    return body[at:at + 10].split(b"\0")[0].decode("cp1252")


def check_sent(path, state, bag_index, price):
    found = stall_requests(path)
    seller = stall.SELLER
    wanted = [("state", (state,)), ("item", (bag_index, price)),
              ("open", (seller["x"], seller["y"], seller["name"])),
              ("buy", (stall.SELLER_ITEMS[0][0], stall.ECHO, seller["name"])),
              ("state", (stall.STALL_CLOSED,))]
    return report(found == wanted, f"stall requests {found}, expected {wanted}")


def main(argv):
    if len(argv) == 3 and argv[1] == "open":
        return 0 if check_open(argv[2]) else 1
    if argv[1:] == ["seller"]:
        print(*seller_point())
        return 0
    if len(argv) >= 3 and argv[1] == "rows":
        return 0 if check_rows(argv[2], [int(a) for a in argv[3:]]) else 1
    if len(argv) == 3 and argv[1] == "detail":
        return 0 if check_detail(argv[2]) else 1
    if len(argv) == 4 and argv[1] == "bought":
        return 0 if check_bought(argv[2], int(argv[3])) else 1
    if len(argv) == 3 and argv[1] == "sold":
        return 0 if check_sold(argv[2]) else 1
    if len(argv) == 6 and argv[1] == "sent":
        return 0 if check_sent(argv[2], *(int(a) for a in argv[3:])) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
