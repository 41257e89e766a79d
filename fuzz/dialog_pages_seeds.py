"""Writes the seeds that choose a page (page_*.bin) into the corpora of the message harnesses
(fuzz/corpus/game_dispatch/, notify_dispatch/ and world_messages/): one for every dialog id,
opened and clicked once, and in the game messages' corpus the pages that show a list the
server fills, with the message that fills it.

An input that chooses a page: "PAGE", the dialog id and the mode it opens with, the count of
clicks and the clicks in the topmost dialog (five bytes each: the kind, 0 for a left click; x
and y within the box, two bytes each), the first message (two bytes of length, then the
message), the second message (the same), then the bytes that the clicks after the first
message take from the input's end: three clicks read backwards, each the high bits, x, y, the
kind and, for a press, the high bits, x and y of where it is let go.

Usage: python3 fuzz/dialog_pages_seeds.py
"""

import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parents[1]
CORPUS = ROOT / "fuzz" / "corpus"

DIALOG_IDS = range(1, 87)
DLG_MARKET_PLACE = 76
DLG_TRADES = 79

MSG_MARKET_SELLER_LIST = 0x0C53
MSG_MARKET_ITEM_LIST = 0x0C54
MSG_TRADE_LIST_1 = 0xC65D


def click(x, y, kind=0):
    return struct.pack("<BHH", kind, x, y)


def message(data):
    return struct.pack("<H", len(data)) + data


def paged(dialog, clicks=(), first=b"", second=b"", tail=b"", mode=0):
    return (b"PAGE" + bytes([dialog, mode, len(clicks)]) + b"".join(clicks) + message(first) +
            message(second) + tail)


def tail_click(x, y):
    """A left click at (x, y) of the dialog that is the first open one, let go where it was
    pressed; read from the input's end."""
    released = bytes([y, x, 0])
    return released + bytes([0]) + bytes([y, x, 0])


def game_message(msg_id, body):
    return struct.pack("<IH", msg_id, 0) + body


def text(value, size):
    return value.encode().ljust(size, b"\0")[:size]


def listing(listing_id, name, price):
    record = struct.pack("<i", listing_id) + text(name, 20) + struct.pack("<i", 1)
    record = record.ljust(56, b"\0") + struct.pack("<i", price)
    return record[:60]


def trade_offer(name, price):
    return text(name, 21) + struct.pack("<ihhh", price, 1, 0, 0)


def list_pages():
    """The pages of the game messages' corpus that show a list the server fills."""
    offers = [trade_offer("#Aresden", 0), trade_offer("ShortSword", 120),
              trade_offer("Contrib+10", 50), trade_offer("LongBow", 300)]
    trades = game_message(MSG_TRADE_LIST_1,
                          struct.pack("<i", len(offers)) + b"".join(offers))
    sellers = game_message(MSG_MARKET_SELLER_LIST,
                           struct.pack("<H", 2) + text("Brisa", 10) + text("Cid", 10))
    listings = [listing(5, "ShortSword", 100), listing(6, "LongBow", 250)]
    items = game_message(MSG_MARKET_ITEM_LIST,
                         text("Brisa", 10) + struct.pack("<H", len(listings)) + b"".join(listings))
    own_items = game_message(MSG_MARKET_ITEM_LIST, text("Aldric", 10) +
                             struct.pack("<H", len(listings)) + b"".join(listings))
    return {
        # The menu's first entry asks for the enemy kills' list; the list arrives; a row of it
        # clicked shows the confirmation.
        "page_trades_list.bin": paged(DLG_TRADES, [click(100, 65)], trades,
                                      tail=tail_click(100, 95)),
        # The sellers asked for and shown; a seller clicked asks for the listings, which arrive.
        "page_market_listings.bin": paged(DLG_MARKET_PLACE, [click(100, 105)], sellers, items,
                                          tail=tail_click(100, 80)),
        # The player's own listings.
        "page_market_own_items.bin": paged(DLG_MARKET_PLACE, [click(100, 130)], own_items,
                                           tail=tail_click(100, 80)),
    }


def main():
    for name, first_byte in (("game_dispatch", None), ("notify_dispatch", 0),
                             ("world_messages", 0)):
        out = CORPUS / name
        for old in out.glob("page_*.bin"):
            old.unlink()
        for dialog in DIALOG_IDS:
            first = b"" if first_byte is None else bytes([first_byte])
            data = paged(dialog, [click(40, 40)], first)
            (out / f"page_{dialog:02d}.bin").write_bytes(data)
        if name == "game_dispatch":
            for file_name, data in list_pages().items():
                (out / file_name).write_bytes(data)


if __name__ == "__main__":
    main()
