"""The demo party's hunt bag: the player leads the party of three of guild.PARTY, Brisa and
Cato look at the bag with him, two items lie in it and one prize of an earlier raffle is
listed. The leader's requests change the bag: an item added from his bag, a row taken back,
the raffle (each item handed to a member in turn, then an empty bag), and the party menu's
hunt mode, which seals the bag.

HuntBag.answer gives the replies to one request; world.py keeps one HuntBag per connection.
"""

import struct

import guild
import messages as m

MSG_NOTIFY = 0xDC51
NOTIFY_HUNT_BAG_CONTENTS = 0xDE74
NOTIFY_HUNT_BAG_ADDED = 0xDE75
NOTIFY_HUNT_BAG_MODE = 0xDE77
NOTIFY_HUNT_BAG_VIEWERS = 0xDE78
CMD_HUNT_BAG_ADD = 0xAD12
CMD_HUNT_BAG_RAFFLE = 0xAD13
CMD_HUNT_BAG_TAKE = 0xAD14
CMD_HUNT_BAG_TOGGLE = 0xAD16
CMD_HUNT_BAG_WATCH = 0xAD17
ROWS = 24

# (item, owner, count, attribute) in the bag when the party starts.
START_ITEMS = [("RedPotion", "Brisa", 1, 0), ("Gold", "Cato", 100, 0)]
# (winner, item, count, attribute) of the earlier raffle.
START_PRIZES = [("Brisa", "BluePotion", 1, 0)]

m.BUILDERS.setdefault("RAW", lambda bytes=b"": bytes)
m.TOWN_COMMANDS.update({CMD_HUNT_BAG_ADD: "CMD_HUNT_BAG_ADD",
                        CMD_HUNT_BAG_RAFFLE: "CMD_HUNT_BAG_RAFFLE",
                        CMD_HUNT_BAG_TAKE: "CMD_HUNT_BAG_TAKE",
                        CMD_HUNT_BAG_TOGGLE: "CMD_HUNT_BAG_TOGGLE",
                        CMD_HUNT_BAG_WATCH: "CMD_HUNT_BAG_WATCH"})


def _name(text, width):
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def notify(code, body):
    return ("RAW", {"bytes": struct.pack("<IH", MSG_NOTIFY, code) + body})


def contents(items, raffle=0):
    body = bytes([len(items), raffle])
    body += b"".join(_name(i, 20) + _name(o, 12) + struct.pack("<ii", c, a)
                     for i, o, c, a in items)
    return notify(NOTIFY_HUNT_BAG_CONTENTS, body)


def prize(winner, item, count=1, attribute=0):
    return notify(NOTIFY_HUNT_BAG_ADDED,
                  _name(winner, 12) + _name(item, 20) + struct.pack("<ii", count, attribute))


def mode(on):
    return notify(NOTIFY_HUNT_BAG_MODE, bytes([1 if on else 0]))


def viewers(index, total):
    return notify(NOTIFY_HUNT_BAG_VIEWERS, bytes([index, total]))


class HuntBag:
    """The bag of the player's party."""

    def __init__(self, bag_items=()):
        self.items = list(START_ITEMS)
        self.hunt_mode = False
        self.watching = 1  # the other two members look already
        self.bag_items = list(bag_items)

    def party(self):
        return [name for name, *_ in guild.PARTY]

    def answer(self, name, fields, sub_type, player_name):
        """The replies to one hunt-bag request; None for any other request."""
        if name != "MSG_COMMON_COMMAND":
            return None
        value = fields.get("value1", 0)
        if sub_type == CMD_HUNT_BAG_WATCH:
            self.watching += 1 if value == 1 else -1
            replies = [viewers(self.watching, len(self.party()))]
            if value == 1:
                replies = ([prize(*p) for p in START_PRIZES] + [contents(self.items)]
                           + replies)
            return replies
        if sub_type == CMD_HUNT_BAG_TOGGLE:
            self.hunt_mode = not self.hunt_mode
            return [mode(self.hunt_mode)]
        if self.hunt_mode:
            return []
        if sub_type == CMD_HUNT_BAG_ADD:
            if 0 <= value < len(self.bag_items) and len(self.items) < ROWS:
                self.items.append((self.bag_items[value], player_name, 1, 0))
            return [contents(self.items)]
        if sub_type == CMD_HUNT_BAG_TAKE:
            if 0 <= value < len(self.items):
                del self.items[value]
            return [contents(self.items)]
        if sub_type == CMD_HUNT_BAG_RAFFLE:
            members = self.party()
            if not self.items or len(self.items) % len(members):
                return []
            won = [prize(members[i % len(members)], item, count, attribute)
                   for i, (item, _, count, attribute) in enumerate(self.items)]
            self.items = []
            return [contents(self.items, raffle=1)] + won + [contents(self.items)]
        return None
