"""The warehouse keeper's and the shops' answers of the demo world: a warehouse of 12, 13 and 20
items on pages 2 to 4 (beside the demo's own two items), take-outs and deposits page by page,
and the sale and repair offers with their refusals, the sales and repairs themselves paid in the
bag's gold.

Keeper keeps one player's bag and warehouse in step with the client: a take-out moves the item
into the first free bag slot (a stack joins the bag's stack of its name, whose new count follows
the answer, since the client keeps the count it had) and closes the
warehouse's gap, as the client does; a deposit at the warehouse keeper goes to the page last
asked for, its bag item leaving as handed to "Howard". A sale hands the item to the NPC it was
offered to, by the name the client shows as that NPC's title ("Tom", the blacksmith keeper), and
the gold stack grows by the price; a repair takes its cost from the gold stack. Refused: taking
out "CursedRing", taking out with a full bag, selling "RedPotion" (reason 1), repairing
"LeatherCap" (reason 1) and a repair the gold does not pay for ("Not enough Gold.").
"""

import struct

import messages as m
from codec import message_header, put_text

MSG_TAKE_BANK_ITEM_RESULT = 0xDC32
MSG_NOTIFY = 0xDC51
NOTIFY_ITEM_OBTAINED = 0xDC52
NOTIFY_NOT_ENOUGH_GOLD = 0xDC56
NOTIFY_ITEM_DEPOSITED = 0xDC66
NOTIFY_ITEM_GIVEN_TO_NPC = 0xDC70
NOTIFY_ITEM_COUNT = 0xDC75
NOTIFY_SELL_REFUSED = 0xDC80
NOTIFY_SELL_OFFER = 0xDC81
NOTIFY_REPAIR_REFUSED = 0xDC82
NOTIFY_REPAIR_OFFER = 0xDC83
NOTIFY_ITEM_REPAIRED = 0xDC84
NOTIFY_SELL_CONFIRM_CLOSE = 0xDC85

CMD_SELL_ITEM = 0xAC50
CMD_REPAIR_ITEM = 0xAC53
m.TOWN_COMMANDS.update({CMD_SELL_ITEM: "CMD_SELL_ITEM", CMD_REPAIR_ITEM: "CMD_REPAIR_ITEM"})

# The warehouse keeper of the demo town (the N20 of world.TOWN_NPCS) and its name on the wire.
KEEPER_ID = 10101
KEEPER_NAME = "Howard"
# Who receives a sold item, by the owner type of the NPC the sale was offered to: the names
# the client turns into the NPC's title ("Tom" shows as "Blacksmith Keeper"); the shop keeper
# has no such name and is named as he is. A sell list names no NPC: it goes to the last one
# offered an item, the blacksmith before any.
BLACKSMITH_TYPE = 24
SHOP_KEEPER_TYPE = 15
RECEIVERS = {BLACKSMITH_TYPE: "Tom", SHOP_KEEPER_TYPE: "Shop Keeper"}
GOLD = "Gold"
BAG_SLOTS = 50
BANK_SLOTS = 201
PAGE_SIZE = 20

# Items per page: one page that fits the list, one that scrolls a row, one that is full.
PAGES = {2: 12, 3: 13, 4: 20}
_KINDS = [("Apple", 7, 6, 0), ("Dagger", 1, 1, 3), ("Arrow", 6, 6, 4), ("Robe", 1, 3, 1)]


def _item(page, k):
    name, kind, sprite, frame = _KINDS[k % len(_KINDS)]
    item = {"name": f"{name}{page}{k:02d}", "count": 25 if kind == 6 else 1, "kind": kind,
            "sprite": sprite, "sprite_frame": frame, "endurance": 100, "weight": 100,
            "warehouse_page": page}
    if kind == 1:
        item["equip_position"] = 8 if name == "Dagger" else 2
    return item


ITEMS = [_item(page, k) for page, count in PAGES.items() for k in range(count)]
ITEMS[0]["name"] = "CursedRing"  # the take-out the keeper refuses

REFUSED_TAKE_OUT = "CursedRing"
REFUSED_SALE = ("RedPotion", 1)
REFUSED_REPAIR = ("LeatherCap", 1)
# Offers: the gold a piece sells for, and what a repair costs.
SALE_PRICE = 30
REPAIR_COST = 120
REPAIRED_ENDURANCE = 400


# --- The messages ------------------------------------------------------------------------------

def take_bank_item_result(sub_type=m.CMD_CONFIRM, bank=0, bag=0):
    """MSG_TAKE_BANK_ITEM_RESULT: the bank index (i16) and the bag index that receives it (i8)."""
    return message_header(MSG_TAKE_BANK_ITEM_RESULT, sub_type) + struct.pack("<hb", bank, bag)


def _notify(code, body):
    return message_header(MSG_NOTIFY, code) + body


def item_deposited(bank=0, replace=0, item=None):
    """NOTIFY_ITEM_DEPOSITED: the bank index, the replace flag and the item record (58 bytes)."""
    i = item or {}
    return _notify(NOTIFY_ITEM_DEPOSITED, struct.pack("<hb", bank, replace)
                   + put_text(i.get("name", ""), 20)
                   + struct.pack("<iBBBhBHHhhBhIhbb", i.get("count", 1), i.get("kind", 0),
                                 i.get("equip_position", 0), 0, i.get("level_limit", 0),
                                 i.get("gender", 0), i.get("endurance", 0), i.get("weight", 0),
                                 i.get("sprite", 0), i.get("sprite_frame", 0), i.get("colour", 0),
                                 0, i.get("attribute", 0), i.get("craft_quality", 0),
                                 i.get("bonus_value", 0), i.get("warehouse_page", 0)))


def item_given_to_npc(bag=0, count=1, receiver=""):
    return _notify(NOTIFY_ITEM_GIVEN_TO_NPC, struct.pack("<hi", bag, count)
                   + put_text(receiver, 20))


def item_obtained(item=None):
    """NOTIFY_ITEM_OBTAINED: a skipped byte, then the item record (name, count, kind, equipment
    position, a skipped byte, level limit, gender, endurance, weight, sprite, frame, colour,
    craft quality, attribute, bonus)."""
    i = item or {}
    return _notify(NOTIFY_ITEM_OBTAINED, b"\0" + put_text(i.get("name", ""), 20)
                   + struct.pack("<iBBbhBHHHHBHIb", i.get("count", 1), i.get("kind", 0),
                                 i.get("equip_position", 0), 0, i.get("level_limit", 0),
                                 i.get("gender", 0), i.get("endurance", 0), i.get("weight", 0),
                                 i.get("sprite", 0), i.get("sprite_frame", 0),
                                 i.get("colour", 0), i.get("craft_quality", 0),
                                 i.get("attribute", 0), i.get("bonus_value", 0)))


def not_enough_gold(bag=-1):
    return _notify(NOTIFY_NOT_ENOUGH_GOLD, struct.pack("<b", bag))


def item_count(bag=0, count=0, unlock=1):
    return _notify(NOTIFY_ITEM_COUNT, struct.pack("<Hib", bag, count, unlock))


def sell_offer(bag=0, endurance=0, price=0, count=1):
    return _notify(NOTIFY_SELL_OFFER, struct.pack("<iiii", bag, endurance, price, count))


def repair_offer(bag=0, endurance=0, cost=0):
    return _notify(NOTIFY_REPAIR_OFFER, struct.pack("<iii", bag, endurance, cost))


def sell_refused(bag=0, reason=1):
    return _notify(NOTIFY_SELL_REFUSED, struct.pack("<Hh", bag, reason))


def repair_refused(bag=0, reason=1):
    return _notify(NOTIFY_REPAIR_REFUSED, struct.pack("<Hh", bag, reason))


def item_repaired(bag=0, endurance=0):
    return _notify(NOTIFY_ITEM_REPAIRED, struct.pack("<iH", bag, endurance))


def sell_confirm_close():
    return _notify(NOTIFY_SELL_CONFIRM_CLOSE, b"")


BUILDERS = {
    "MSG_TAKE_BANK_ITEM_RESULT": take_bank_item_result,
    "NOTIFY_ITEM_DEPOSITED": item_deposited,
    "NOTIFY_ITEM_GIVEN_TO_NPC": item_given_to_npc,
    "NOTIFY_ITEM_COUNT": item_count,
    "NOTIFY_ITEM_OBTAINED": item_obtained,
    "NOTIFY_NOT_ENOUGH_GOLD": not_enough_gold,
    "NOTIFY_SELL_OFFER": sell_offer,
    "NOTIFY_REPAIR_OFFER": repair_offer,
    "NOTIFY_SELL_REFUSED": sell_refused,
    "NOTIFY_REPAIR_REFUSED": repair_refused,
    "NOTIFY_ITEM_REPAIRED": item_repaired,
    "NOTIFY_SELL_CONFIRM_CLOSE": sell_confirm_close,
}

# Well-formed bodies of the notifications above for the notification scenario and the fuzz
# seeds (bag slot 3 holds an item in the demo bag).
NOTIFY_BODIES = {
    "NOTIFY_ITEM_DEPOSITED": item_deposited(2, 0, _item(3, 1))[6:],
    "NOTIFY_ITEM_GIVEN_TO_NPC": item_given_to_npc(3, 1, KEEPER_NAME)[6:],
    "NOTIFY_SELL_OFFER": sell_offer(4, 400, 150, 1)[6:],
    "NOTIFY_REPAIR_OFFER": repair_offer(4, 200, 120)[6:],
}


# --- The keeper ----------------------------------------------------------------------------------

def _record(item):
    return {k: v for k, v in item.items() if k in {f.name for f in m.WAREHOUSE_RECORD.fields}}


def _stack(item):
    return item.get("kind") in (5, 6)


class Keeper:
    """One player's bag and warehouse as the server keeps them."""

    def __init__(self, bag, warehouse):
        self.bag = [dict(i) for i in bag][:BAG_SLOTS]
        self.bag += [None] * (BAG_SLOTS - len(self.bag))
        self.bank = [_record(i) for i in warehouse][:BANK_SLOTS]
        self.page = 0
        self.positions = {}  # bag index -> (x, y) the client reported
        self.receiver = RECEIVERS[BLACKSMITH_TYPE]

    def answer(self, name, fields, sub_type):
        """(message name, fields) pairs in reply; None when the request is not the keeper's or
        the shops'."""
        if name == "MSG_TAKE_BANK_ITEM":
            return self.take_out(fields["slot"])
        if name == "MSG_ITEM_POSITION":
            self.positions[fields["bag_index"]] = (fields["x"], fields["y"])
            return []
        if name == "MSG_SELL_LIST":
            return self.sell_list(fields)
        if name != "MSG_COMMON_COMMAND":
            return None
        if sub_type == m.CMD_WAREHOUSE_PAGE:
            self.page = fields["value1"]
            return []
        if sub_type == m.CMD_GIVE_ITEM and fields.get("value4") == KEEPER_ID:
            return self.deposit(fields["dir"], fields["value1"])
        if sub_type in (m.CMD_SELL_QUERY, m.CMD_REPAIR_QUERY):
            npc = fields.get("value2", 0)
            self.receiver = RECEIVERS.get(npc, self.receiver)
        if sub_type == m.CMD_SELL_QUERY:
            return self.sale_offer(fields["value1"], fields["value3"])
        if sub_type == CMD_SELL_ITEM:
            return [("NOTIFY_SELL_CONFIRM_CLOSE", {})] + self.sell(fields["value1"],
                                                                   fields["value2"])
        if sub_type == m.CMD_REPAIR_QUERY:
            return self.repair_offer(fields["value1"])
        if sub_type == CMD_REPAIR_ITEM:
            return self.repair(fields["value1"])
        return None

    def item(self, bag):
        return self.bag[bag] if 0 <= bag < BAG_SLOTS else None

    # gold -------------------------------------------------------------------------------------
    def gold_slot(self):
        return next((k for k, b in enumerate(self.bag) if b and b["name"] == GOLD), None)

    def gold(self):
        slot = self.gold_slot()
        return self.bag[slot]["count"] if slot is not None else 0

    def pay(self, amount):
        """The gold stack's answer to a payment; None when it does not hold the amount."""
        slot = self.gold_slot()
        if amount > self.gold():
            return None
        if amount == 0:
            return []
        self.bag[slot]["count"] -= amount
        return [("NOTIFY_ITEM_COUNT", {"bag": slot, "count": self.bag[slot]["count"]})]

    def earn(self, amount):
        """Gold joins the bag's stack, or arrives as a new stack in the first free slot."""
        slot = self.gold_slot()
        if slot is not None:
            self.bag[slot]["count"] += amount
            return [("NOTIFY_ITEM_COUNT", {"bag": slot, "count": self.bag[slot]["count"]})]
        gold = {"name": GOLD, "count": amount, "kind": 6, "sprite": 6}
        return [("NOTIFY_ITEM_OBTAINED", {"item": gold})] if self.receive(gold) is not None else []

    def receive(self, item):
        """The item as the client adds it: a stack joins the stack of its name, anything else
        takes the first free slot. Its slot, or None when the bag is full."""
        if _stack(item):
            slot = next((k for k, b in enumerate(self.bag) if b and b["name"] == item["name"]),
                        None)
            if slot is not None:
                self.bag[slot]["count"] += item["count"]
                return slot
        slot = next((k for k, b in enumerate(self.bag) if b is None), None)
        if slot is not None:
            self.bag[slot] = dict(item)
        return slot

    # warehouse ------------------------------------------------------------------------------
    def take_out(self, bank):
        refused = [("MSG_TAKE_BANK_ITEM_RESULT", {"sub_type": m.CMD_REJECT, "bank": bank})]
        if not 0 <= bank < len(self.bank) or self.bank[bank]["name"] == REFUSED_TAKE_OUT:
            return refused
        item = self.bank[bank]
        target = None
        if _stack(item):
            target = next((k for k, b in enumerate(self.bag)
                           if b and b["name"] == item["name"]), None)
        merged = target is not None
        if merged:
            self.bag[target]["count"] += item["count"]
        else:
            target = next((k for k, b in enumerate(self.bag) if b is None), None)
            if target is None:
                return refused
            self.bag[target] = dict(item)
        del self.bank[bank]
        result = [("MSG_TAKE_BANK_ITEM_RESULT", {"bank": bank, "bag": target})]
        if not merged:
            return result
        # The client merges nothing itself: the stack's new count follows the answer. It frees
        # no request of that slot (unlock 0): the take-out held the bank item, not the stack.
        return result + [("NOTIFY_ITEM_COUNT", {"bag": target, "count": self.bag[target]["count"],
                                                "unlock": 0})]

    def deposit(self, bag, count):
        item = self.item(bag)
        on_page = sum(1 for i in self.bank if i.get("warehouse_page") == self.page)
        if item is None or count < 1 or len(self.bank) >= BANK_SLOTS or on_page >= PAGE_SIZE:
            return []
        count = min(count, item["count"])
        stored = dict(_record(item), count=count, warehouse_page=self.page)
        self.bank.append(stored)
        replies = self.hand_over(bag, count, KEEPER_NAME)
        return replies + [("NOTIFY_ITEM_DEPOSITED", {"bank": len(self.bank) - 1, "item": stored})]

    def hand_over(self, bag, count, receiver):
        """The bag item (or count pieces of its stack) leaves for an NPC."""
        item = self.bag[bag]
        if count < item["count"]:
            item["count"] -= count
            return [("NOTIFY_ITEM_COUNT", {"bag": bag, "count": item["count"]})]
        self.bag[bag] = None
        return [("NOTIFY_ITEM_GIVEN_TO_NPC", {"bag": bag, "count": count, "receiver": receiver})]

    # shops ----------------------------------------------------------------------------------
    def sale_offer(self, bag, count):
        item = self.item(bag)
        if item is None:
            return []
        if item["name"] == REFUSED_SALE[0]:
            return [("NOTIFY_SELL_REFUSED", {"bag": bag, "reason": REFUSED_SALE[1]})]
        count = max(1, min(count, item["count"]))
        return [("NOTIFY_SELL_OFFER", {"bag": bag, "endurance": item.get("endurance", 0),
                                       "price": SALE_PRICE * count, "count": count})]

    def sell(self, bag, count):
        item = self.item(bag)
        if item is None or count < 1:
            return []
        count = min(count, item["count"])
        return self.hand_over(bag, count, self.receiver) + self.earn(SALE_PRICE * count)

    def sell_list(self, fields):
        replies = []
        for k in range(m.SELL_LIST_ENTRIES):
            bag = fields[f"bag_index{k}"]
            if bag != 255:
                replies += self.sell(bag, fields[f"count{k}"])
        return replies

    def repair_offer(self, bag):
        item = self.item(bag)
        if item is None:
            return []
        if item["name"] == REFUSED_REPAIR[0]:
            return [("NOTIFY_REPAIR_REFUSED", {"bag": bag, "reason": REFUSED_REPAIR[1]})]
        return [("NOTIFY_REPAIR_OFFER", {"bag": bag, "endurance": item.get("endurance", 0),
                                         "cost": REPAIR_COST})]

    def repair(self, bag):
        item = self.item(bag)
        if item is None:
            return []
        paid = self.pay(REPAIR_COST)
        if paid is None:
            return [("NOTIFY_SELL_CONFIRM_CLOSE", {}), ("NOTIFY_NOT_ENOUGH_GOLD", {"bag": bag})]
        item["endurance"] = REPAIRED_ENDURANCE
        return [("NOTIFY_ITEM_REPAIRED", {"bag": bag, "endurance": REPAIRED_ENDURANCE})] + paid
