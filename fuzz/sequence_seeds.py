"""Writes the seeds that play a sequence (steps_*.bin) into the game messages' corpus
(fuzz/corpus/game_dispatch/, which its dialogs harness shares): a dialog opened, then steps of
messages and clicks, so that a message that changes what an open dialog worked out comes after
the dialog was opened and acted in, and every message is checked against a fresh opening.

An input that plays a sequence: "STEP", the dialog id and the mode it opens with, then steps to
the input's end, each a byte for its kind and what it takes: 0 a message (two bytes of length,
then the message), 1 clicks in the topmost dialog (a byte for their count, then five bytes each,
as a page's: the kind, x and y within the box, two bytes each).

Usage: python3 fuzz/sequence_seeds.py
"""

import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parents[1]
CORPUS = ROOT / "fuzz" / "corpus"

DLG_NPC_TALK = 21
DLG_FISHING = 24
DLG_MANUFACTURE = 26
DLG_ITEM_UPGRADE = 34

MSG_NOTIFY = 0xDC51
NOTIFY_ITEM_OBTAINED = 0xDC52
NOTIFY_ITEM_DROPPED = 0xDC71
NOTIFY_ITEM_USED_UP = 0xDC72
NOTIFY_SKILL_LEVEL = 0xDC73
NOTIFY_ITEM_COUNT = 0xDC75
NOTIFY_FISHING_STARTED = 0xDD00
NOTIFY_QUEST_OFFER = 0xDD17
NOTIFY_PRIZE = 0xDD33

SKILL_MANUFACTURING = 13
KIND_PLAIN = 0
KIND_STACK = 5
STONE_SPRITE = 6
XELIMA = 128
MERIEN = 129
# The demo character's bag holds slots 0 to 5: what it obtains lands in 6, 7, ...
FIRST_FREE = 6
# A bag item picked up and let go on the topmost dialog (the drop kind's bit and its target).
DROP_ON_DIALOG = 0x40 | 6


def text(value, size):
    return value.encode("ascii").ljust(size, b"\0")


def notice(code, body=b""):
    return struct.pack("<IH", MSG_NOTIFY, code) + body


def obtained(name, count, kind=KIND_STACK, sprite=1, frame=0):
    body = b"\1" + text(name, 20) + struct.pack("<iBBbhBHHHHB", count, kind, 0, 0, 0, 0, 100, 10,
                                                sprite, frame, 0)
    return notice(NOTIFY_ITEM_OBTAINED, body + struct.pack("<HIb", 0, 0, 0))


def counted(slot, count):
    return notice(NOTIFY_ITEM_COUNT, struct.pack("<hiB", slot, count, 0))


def dropped(slot):
    return notice(NOTIFY_ITEM_DROPPED, struct.pack("<hi", slot, 1))


def used_up(slot):
    return notice(NOTIFY_ITEM_USED_UP, struct.pack("<hB", slot, 1))


def skill(mastery):
    return notice(NOTIFY_SKILL_LEVEL, struct.pack("<hh", SKILL_MANUFACTURING, mastery))


def offer(number, town):
    body = struct.pack("<HHHHHIHHH", 1, number, 0, 25, 10, 12, 30, 40, 6)
    return notice(NOTIFY_QUEST_OFFER, body + bytes(20) + text(town, 20))


def prize(slot, page, kind, name, amount, contribution):
    body = struct.pack("<HHH", slot, page, kind) + text(name, 20)
    return notice(NOTIFY_PRIZE, body + struct.pack("<ii", amount, contribution))


def fishing(fish, name):
    return notice(NOTIFY_FISHING_STARTED, struct.pack("<HHH", fish, 1, 2) + text(name, 20))


def demo_bag():
    """The demo character's bag and warehouse message, as the world entry's corpus holds it
    (after the byte that picks its handler there)."""
    return (CORPUS / "world_entry" / "items.bin").read_bytes()[1:]


def message(data):
    return b"\0" + struct.pack("<H", len(data)) + data


def clicks(*points):
    return b"\1" + bytes([len(points)]) + b"".join(points)


def click(x, y, kind=0):
    return struct.pack("<BHH", kind, x, y)


def steps(dialog, mode, *parts):
    return b"STEP" + bytes([dialog, mode]) + b"".join(parts)


def sequences():
    iron_ore, coal = FIRST_FREE, FIRST_FREE + 1
    first_stone, second_stone = FIRST_FREE, FIRST_FREE + 1
    return {
        # The recipe list open while the skill rises, ingredients come, are counted down and
        # go, and the skill falls.
        "steps_recipe_list_follows_the_bag.bin": steps(
            DLG_MANUFACTURE, 3, message(skill(40)), message(obtained("IronOre", 2)),
            message(obtained("Coal", 1)), message(counted(iron_ore, 1)), message(dropped(coal)),
            message(skill(5))),
        # A recipe chosen and its ingredients put in its slots, then the stack in a slot counted
        # down below the need and up again, and the other ingredient dropped.
        "steps_recipe_page_follows_the_bag.bin": steps(
            DLG_MANUFACTURE, 3, message(skill(40)), message(obtained("IronOre", 2)),
            message(obtained("Coal", 1)),
            clicks(click(60, 65), click(iron_ore, 100, DROP_ON_DIALOG),
                   click(coal, 100, DROP_ON_DIALOG)),
            message(counted(iron_ore, 1)), message(counted(iron_ore, 2)), message(dropped(coal)),
            message(skill(5))),
        # The fourth recipe chosen at a low skill; a higher skill lists recipes before it, a lower
        # one takes them out again, and a lower still takes the chosen one out.
        "steps_chosen_recipe_follows_the_list.bin": steps(
            DLG_MANUFACTURE, 3, message(skill(15)), clicks(click(60, 80)), message(skill(40)),
            message(skill(15)), message(skill(5))),
        # The recipe list open when the server sends the whole bag again (only a faulty server
        # does): the recipes are marked by the new bag.
        "steps_recipe_list_under_a_new_bag.bin": steps(
            DLG_MANUFACTURE, 3, message(skill(40)), message(obtained("IronOre", 2)),
            message(demo_bag())),
        # The stones' page of the item upgrade while stones come and go.
        "steps_upgrade_stones_follow_the_bag.bin": steps(
            DLG_ITEM_UPGRADE, 5,
            message(obtained("Xelima", 1, KIND_PLAIN, STONE_SPRITE, XELIMA)),
            clicks(click(100, 107)),
            message(obtained("Xelima", 1, KIND_PLAIN, STONE_SPRITE, XELIMA)),
            message(dropped(first_stone)),
            message(obtained("Merien", 1, KIND_PLAIN, STONE_SPRITE, MERIEN)),
            message(used_up(second_stone))),
        # The NPC talk: an offer, a click in it, a prize over it, another offer over the prize.
        "steps_talk_offer_prize_offer.bin": steps(
            0, 0, message(offer(100, "aresden")), clicks(click(40, 40)),
            message(prize(0, 1, 1, "Reward", 300, 40)), message(offer(101, "aresden"))),
        # Fishing, a click in its box, fishing again.
        "steps_fishing_again.bin": steps(
            0, 0, message(fishing(3, "Carp")), clicks(click(60, 60)), message(fishing(5, "Salmon")),
            message(fishing(3, "Carp"))),
    }


def main():
    out = CORPUS / "game_dispatch"
    for old in out.glob("steps_*.bin"):
        old.unlink()
    for file_name, data in sequences().items():
        (out / file_name).write_bytes(data)


if __name__ == "__main__":
    main()
