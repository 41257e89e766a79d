"""The openers script's check of the test server's record: the requests of the four dialogs
reached from the NPC menus, each compared byte for byte with the bytes worked out here.

  python3 openers_view.py RECORD.jsonl X Y WAND_SLOT
      passes when the game server received one enchanting extraction of the bag slot
      WAND_SLOT, one cancel of the contribution quest, and the two purchases of the currency
      shops (one RedPotion from the coin shop, number -3, and one IronShield from the trade
      shop, number -1), in that order; X and Y are the player's cell, which every common
      command carries
"""

import json
import pathlib
import struct
import sys

MSG_COMMON_COMMAND = 0xAC14
MSG_ENCHANT_EXTRACT = 0x1F54
CMD_QUEST_CANCEL = 0xAC35
CMD_TRADE_SHOP_BUY = 0xAC55


def common(x, y, sub, value1, value2):
    """A common command's head and values: id, sub-code, the cell, direction 0, three values."""
    return struct.pack("<IHHHBiii", MSG_COMMON_COMMAND, sub, x, y, 0, value1, value2, 0)


def purchase(x, y, shop, name):
    """A currency shop's purchase of one: the shop number's complement, the item's name in 30
    bytes and value 4 zero."""
    return common(x, y, CMD_TRADE_SHOP_BUY, 1, ~shop) + name.encode().ljust(30, b"\0") + bytes(4)


def main(argv):
    if len(argv) != 5:
        raise SystemExit(__doc__)
    path, x, y, wand = argv[1], int(argv[2]), int(argv[3]), int(argv[4])
    entries = [json.loads(line) for line in pathlib.Path(path).read_text().splitlines()]
    bodies = [bytes.fromhex(e["body"]) for e in entries if e.get("server") == "game"]
    wanted = [
        ("extraction", struct.pack("<IHii", MSG_ENCHANT_EXTRACT, 0, 1, wand), None),
        # The common command without text ends with the sending time, which is not checked.
        ("quest cancel", common(x, y, CMD_QUEST_CANCEL, 1, 0), 4),
        ("coin shop purchase", purchase(x, y, -3, "RedPotion"), None),
        ("trade shop purchase", purchase(x, y, -1, "IronShield"), None),
    ]
    ids = {MSG_ENCHANT_EXTRACT, MSG_COMMON_COMMAND}
    subs = {CMD_QUEST_CANCEL, CMD_TRADE_SHOP_BUY}
    got = []
    for body in bodies:
        if len(body) < 6:
            continue
        msg_id, sub = struct.unpack_from("<IH", body)
        if msg_id in ids and (msg_id != MSG_COMMON_COMMAND or sub in subs):
            got.append(body)
    ok = len(got) == len(wanted)
    for i, (name, expected, tail) in enumerate(wanted):
        body = got[i] if i < len(got) else b""
        same = body == expected if tail is None else (
            len(body) == len(expected) + tail and body[:len(expected)] == expected)
        print(f"{name}: {'as expected' if same else 'DIFFERS'}: {body.hex()}"
              f" (expected {expected.hex()}{' + %d bytes' % tail if tail else ''})")
        ok = ok and same
    if len(got) != len(wanted):
        print(f"{len(got)} such requests, expected {len(wanted)}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
