"""Checks, for the market script under Xvfb, the city hall the test server's market-place
scenario shows at 800 x 600, and the market place's and the trades' requests in its record.

  python3 market_view.py officer TYPE
      prints the screen point (X Y) on the standing body of the officer of that owner type
      (129 the market officer, 90 the trade officer)
  python3 market_view.py hall SHOT.xwd
      passes when both officers stand where the scenario placed them
  python3 market_view.py rows SHOT.xwd LEFT RIGHT COUNT
      passes when the market place's list shows COUNT rows with yellow text between x LEFT
      and RIGHT (none of them lit by the mouse)
  python3 market_view.py sent RECORD.jsonl ITEM PRICE
      passes when the record holds, in this order and read from their bytes: the post of the
      demo bag's item ITEM at that price, the sellers asked for, Brisa's listings, the
      purchase of her first listing, the player's own listings, the withdrawal of the first of
      them and the own listings again; then the status and the enemy-kill list asked for, the
      trade of two of the list's row 1 (16 bytes) and the conversion of 250 coin balls (12
      bytes)
"""

import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import bag_view  # noqa: E402
import world_view  # noqa: E402  (it puts the test server and the sample data on the path)
from world_view import Picture, m, report  # noqa: E402

import market  # noqa: E402
import market_place  # noqa: E402
import owner_art  # noqa: E402

# The officers' sample art: the first frame seed of each body set and its box (width, height,
# pivot x, pivot y) against the drawing point (market_art and owner_art's town NPCs).
OFFICER_ART = {market_place.MARKET_OFFICER: (1400, (18, 44, -9, -44)),
               market_place.TRADE_OFFICER: (900 + 40 * 9, (18, 44, -9, -44))}
# The market place's list rows at 800 x 600: the dialog at (50, 30), its rows 75 + 18 k below
# it, 14 pixels high.
ROWS_TOP = 30 + 75
ROW_PITCH = 18
ROW_HEIGHT = 14
SHOWN_ROWS = 13
ROW_YELLOW = (255, 255, 0)
MIN_ROW_PIXELS = 10
HEADER = 6  # message id (u32) and sub-type (u16)
CHAT_TEXT = HEADER + 15  # the chat head: x, y (u16 each), the name (10 bytes), the channel


def cell_point(cell):
    return world_view.screen_point(cell, market_place.SPOT)


def officer_point(owner_type):
    o = market_place.officer(owner_type)
    x, y = cell_point((o["x"], o["y"]))
    return x, y - world_view.NPC_BODY_MIDDLE


def body_count(picture, owner_type):
    o = market_place.officer(owner_type)
    seed, (width, height, pivot_x, pivot_y) = OFFICER_ART[owner_type]
    keys = world_view.palette_keys(
        owner_art.frame_colour(seed + o["dir"] - 1, i) for i in range(owner_art.FRAMES))
    keys -= world_view.GROUND
    x, y = cell_point((o["x"], o["y"]))
    box = (x + pivot_x - 4, y + pivot_y - 4, x + pivot_x + width + 4, y + pivot_y + height + 4)
    return picture.count(box, keys)


def check_hall(path):
    picture = Picture(path)
    ok = True
    for owner_type in OFFICER_ART:
        count = body_count(picture, owner_type)
        ok &= report(count >= world_view.MIN_BODY_PIXELS,
                     f"officer of type {owner_type}: {count} body pixels")
    return ok


def check_rows(path, left, right, count):
    picture = Picture(path)
    keys = {world_view.key(ROW_YELLOW)}
    shown = [picture.count((left, top, right, top + ROW_HEIGHT), keys)
             for top in range(ROWS_TOP, ROWS_TOP + ROW_PITCH * SHOWN_ROWS, ROW_PITCH)]
    rows = sum(1 for pixels in shown if pixels >= MIN_ROW_PIXELS)
    return report(rows == count, f"{rows} rows in yellow (pixels by row {shown}), expected "
                                 f"{count}")


def _text(raw):
    return raw.split(b"\0", 1)[0].decode("cp1252")


def decode(msg_id, body):
    """(kind, values) of a market-place or trade request from its bytes; None for another
    message or a body of another length."""
    size = len(body)
    if msg_id == m.MSG_MARKET_POST_ITEM and size == HEADER + 8:
        return "post", struct.unpack_from("<ii", body, HEADER)
    if msg_id == m.MSG_MARKET_SELLER_LIST and size == HEADER:
        return "sellers", ()
    if msg_id == m.MSG_MARKET_ITEM_LIST and size == HEADER + 10:
        return "listings", (_text(body[HEADER:HEADER + 10]),)
    if msg_id == m.MSG_MARKET_BUY_ITEM and size == HEADER + 42:
        seller = _text(body[HEADER:HEADER + 10])
        listing_id, price = struct.unpack_from("<ii", body, HEADER + 10)
        return "buy", (seller, listing_id, price, _text(body[HEADER + 18:HEADER + 38]))
    if msg_id == m.MSG_STATUS_REQUEST:
        return "status", ()
    if msg_id == m.MSG_CHAT and size > CHAT_TEXT:
        return "chat", (_text(body[CHAT_TEXT:]),)
    if msg_id == m.MSG_TRADE_BUY and size == 16:
        return "trade", struct.unpack_from("<hii", body, HEADER)
    if msg_id == m.MSG_CONVERT_BALLS and size == 12:
        return "balls", struct.unpack_from("<hi", body, HEADER)
    return None


def requests(path):
    found = []
    for body in world_view.game_bodies(path):
        request = decode(struct.unpack_from("<I", body)[0], body) if len(body) >= HEADER else None
        if request is not None:
            found.append(request)
    return found


def expected(bag_index, price, player):
    brisa = market.LISTINGS["Brisa"][0]
    own = market.OWN_LISTINGS[0]
    return [
        ("post", (bag_index, price)),
        ("sellers", ()),
        ("listings", ("Brisa",)),
        ("buy", ("Brisa", brisa["listing_id"], brisa["price"], brisa["name"])),
        ("listings", (player,)),
        ("buy", (player, own["listing_id"], own["price"], own["name"])),
        ("listings", (player,)),
        ("status", ()),
        ("chat", ("/tradeek",)),
        ("trade", (0, 1, 2)),
        ("balls", (2, 250)),
    ]


def check_sent(path, item, price):
    bag_index, _ = bag_view.bag_item(item)
    player = world_view.demo_characters()[0]["name"]
    found = requests(path)
    wanted = expected(bag_index, price, player)
    ok = True
    for i in range(max(len(found), len(wanted))):
        got = found[i] if i < len(found) else None
        want = wanted[i] if i < len(wanted) else None
        ok &= report(got == want, f"request {i}: {got}, expected {want}")
    return ok


def main(argv):
    if len(argv) == 3 and argv[1] == "officer":
        print(*officer_point(int(argv[2])))
        return 0
    if len(argv) == 3 and argv[1] == "hall":
        return 0 if check_hall(argv[2]) else 1
    if len(argv) == 6 and argv[1] == "rows":
        return 0 if check_rows(argv[2], *(int(a) for a in argv[3:])) else 1
    if len(argv) == 5 and argv[1] == "sent":
        return 0 if check_sent(argv[2], argv[3], int(argv[4])) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
