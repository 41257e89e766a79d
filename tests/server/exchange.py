"""A trader in the demo world who exchanges items by script, and the code of the magic shop's
learn request (answered by town_shops).

Perrin stands two cells east and two north of the player, off the road. An exchange request
(an item dropped on Perrin, then "Exchange") opens the exchange with the player's item; Perrin
then offers a Gold stack and a short sword and takes the sword back, so that both lists and the
log show. Each item the player adds is mirrored; a confirmation is answered by Perrin's and the
end of the exchange, a cancel by the cancelled notice.

Pure functions over the decoded request; world.py calls answer() for each request of a player
in the world. Every reply is a (name, fields) pair that messages.build knows.
"""

import struct

import guild
import messages as m

CMD_LEARN_MAGIC = 0xAC48
CMD_EXCHANGE_ADD = 0xAC59
CMD_EXCHANGE_CONFIRM = 0xAC60
CMD_EXCHANGE_CANCEL = 0xAC61
m.TOWN_COMMANDS.update({CMD_LEARN_MAGIC: "CMD_LEARN_MAGIC", CMD_EXCHANGE_ADD: "CMD_EXCHANGE_ADD",
                        CMD_EXCHANGE_CONFIRM: "CMD_EXCHANGE_CONFIRM",
                        CMD_EXCHANGE_CANCEL: "CMD_EXCHANGE_CANCEL"})

NOTIFY_EXCHANGE_ITEM_REMOVED = 0xDC35
NOTIFY_EXCHANGE_WARNING = 0xDC36
NOTIFY_EXCHANGE_PARTNER_CONFIRMED = 0xDC37
NOTIFY_EXCHANGE_START = 0xDD22
NOTIFY_EXCHANGE_ITEM_ADDED = 0xDD23
NOTIFY_EXCHANGE_CANCELLED = 0xDD24
NOTIFY_EXCHANGE_DONE = 0xDD25

# An own item's index in the offers: its bag index plus this.
OWN_ITEM_BASE = 1000
TRADER = "Perrin"
PLAYERS = [
    {"object_id": 8, "x": 31, "y": 20, "owner_type": 1, "dir": 7, "name": TRADER,
     "appearance1": 0x0210, "appearance3": 0x1100, "appearance4": 0x0100,
     "colour1": 0x00300000},
]
# What Perrin offers: (item name, count, sprite, frame, endurance, maximum endurance).
OFFERS = [("Gold", 1200, 6, 0, -1, -1), ("ShortSword", 1, 1, 2, 280, 300)]


def offer(index, name, count=1, sprite=6, frame=0, endurance=-1, max_endurance=-1,
          character=TRADER, attribute=0, colour=0, craft=100, bonus=0):
    """The body of a start or added notification."""
    return (struct.pack("<hhhibiih", index, sprite, frame, count, colour, endurance,
                        max_endurance, craft)
            + guild._name(name, 20) + guild._name(character, 10)
            + struct.pack("<Ib", attribute, bonus))


def _own(bag, index, count):
    """The offer of the player's bag item of that index (an unknown index offers "Gold")."""
    item = bag[index] if 0 <= index < len(bag) else {"name": "Gold"}
    return offer(OWN_ITEM_BASE + index, item["name"], count, item.get("sprite", 6),
                 item.get("sprite_frame", 0), item.get("endurance", -1),
                 item.get("endurance", -1), character=TRADER)


def _partner(k):
    name, count, sprite, frame, endurance, max_endurance = OFFERS[k]
    return offer(k, name, count, sprite, frame, endurance, max_endurance)


def start(bag, index, count=1):
    """The exchange opened with the player's item, Perrin's two offers and the second taken
    back (partner entry 21)."""
    return [guild.notify(NOTIFY_EXCHANGE_START, _own(bag, index, count)),
            guild.notify(NOTIFY_EXCHANGE_ITEM_ADDED, _partner(0)),
            guild.notify(NOTIFY_EXCHANGE_ITEM_ADDED, _partner(1)),
            guild.notify(NOTIFY_EXCHANGE_ITEM_REMOVED, struct.pack("<b", 21))]


def answer(name, fields, sub_type, bag):
    """The replies to a request of the exchange; None for a request of something else."""
    if name != "MSG_COMMON_COMMAND":
        return None
    if sub_type == m.CMD_EXCHANGE_REQUEST and fields.get("text"):
        return start(bag, fields.get("dir", 0), max(1, fields.get("value1", 1)))
    if sub_type == CMD_EXCHANGE_ADD:
        return [guild.notify(NOTIFY_EXCHANGE_ITEM_ADDED,
                             _own(bag, fields.get("value1", 0), fields.get("value2", 1)))]
    if sub_type == CMD_EXCHANGE_CONFIRM:
        return [guild.notify(NOTIFY_EXCHANGE_PARTNER_CONFIRMED),
                guild.notify(NOTIFY_EXCHANGE_DONE)]
    if sub_type == CMD_EXCHANGE_CANCEL:
        return [guild.notify(NOTIFY_EXCHANGE_CANCELLED)]
    return None


def dump_lines(bag):
    """The replies of a scripted exchange, one line each ("reply STEP HEX")."""
    steps = [("start", answer("MSG_COMMON_COMMAND", {"dir": 3, "value1": 1, "text": "LeatherCap"},
                              m.CMD_EXCHANGE_REQUEST, bag)),
             ("add", answer("MSG_COMMON_COMMAND", {"value1": 1, "value2": 20}, CMD_EXCHANGE_ADD,
                            bag)),
             ("confirm", answer("MSG_COMMON_COMMAND", {}, CMD_EXCHANGE_CONFIRM, bag)),
             ("cancel", answer("MSG_COMMON_COMMAND", {}, CMD_EXCHANGE_CANCEL, bag))]
    return [f"reply {step} {m.build(name, **f).hex()}"
            for step, replies in steps for name, f in replies]
