"""The demo town's sales counters as a game server answers them: a purchase at the shop keeper or
the blacksmith, a spell learned at the magic shop, and a purchase with enemy kills,
contributions or coins at the trade shops.

The goods and their prices are the sample tree's own (tools/sampledata: the shop contents
files and the spell list), so that what the client shows is what the server charges. A
purchase puts each bought piece into the bag (NOTIFY_ITEM_PURCHASED, a stack joining its stack
as the client does) and answers the payment: the gold stack's new count (NOTIFY_ITEM_COUNT) or
the currency's new total (NOTIFY_ENEMY_KILLS_32, NOTIFY_CONTRIBUTION_32, NOTIFY_COINS). A spell
is taught when the player's INT reaches the spell's and the gold pays for it
(NOTIFY_MAGIC_LEARNED, then the gold's count); otherwise NOTIFY_MAGIC_LEARN_FAILED. Refused:
goods no shop of the town sells (nothing is answered), a purchase the gold or the currency
does not pay for (NOTIFY_NOT_ENOUGH_GOLD, NOTIFY_NOT_ENOUGH_CURRENCY) and one the bag has no
room for (NOTIFY_BAG_FULL).

The counters are the connection's own: the player starts with the bag's gold, the enemy kills
of the character record, and CONTRIBUTION and COINS, told at the first keep-alive (at_entry).
"""

import pathlib
import struct
import sys

import messages as m
import warehouse
from codec import message_header, put_text

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "sampledata"))
import content  # noqa: E402
import content_pages  # noqa: E402

CMD_LEARN_MAGIC = 0xAC48

NOTIFY_BAG_FULL = 0xDC53
NOTIFY_ITEM_PURCHASED = 0xDC54
NOTIFY_MAGIC_LEARNED = 0xDC59
NOTIFY_MAGIC_LEARN_FAILED = 0xDC60
NOTIFY_COINS = 0xDE07
NOTIFY_NOT_ENOUGH_CURRENCY = 0xDE08
NOTIFY_ENEMY_KILLS_32 = 0xDE13
NOTIFY_CONTRIBUTION_32 = 0xDE16

# The currencies of the trade shops as the purchase's value 2 names them (the complement of the
# shop number: -1 kills, -2 contributions, -3 coins), and as the purchase notice and the refusal
# name them. The coin shop keeps no shop number and sends -1.
ENEMY_KILLS, CONTRIBUTIONS, COINS = 0, 1, 2
SHOP_CURRENCY = {0: ENEMY_KILLS, 1: CONTRIBUTIONS, 2: COINS, -1: COINS}
CURRENCY_FILE = {ENEMY_KILLS: "TradeEk.cfg", CONTRIBUTIONS: "TradeContrib.cfg",
                 COINS: "TradeCoins.cfg"}
GOLD_CURRENCY = 4  # any other value of the notice's currency byte: gold
COUNTER_NOTICES = {ENEMY_KILLS: NOTIFY_ENEMY_KILLS_32, CONTRIBUTIONS: NOTIFY_CONTRIBUTION_32,
                   COINS: NOTIFY_COINS}

# What the player holds at world entry besides the bag's gold: the character record's enemy
# kills, contributions enough for a few trade goods, and the coins the status page's data gives
# (side_menu), which it keeps giving after a purchase.
ENEMY_KILLS_AT_ENTRY = 2
CONTRIBUTION_AT_ENTRY = 40
COINS_AT_ENTRY = 1234


def _goods(lines):
    """{internal name: item} from "Item = name values..." lines of a shop file."""
    goods = {}
    for line in lines:
        fields = line.split()
        if fields[:2] != ["Item", "="]:
            continue
        name, v = fields[2], [int(x) for x in fields[3:]]
        goods[name] = {"name": name, "count": 1, "kind": v[0], "equip_position": v[1],
                       "endurance": v[9], "sprite": v[11], "sprite_frame": v[12], "price": v[13],
                       "weight": v[14], "level_limit": v[17]}
    return goods


GOLD_GOODS = _goods(line for _, items in content_pages.GENERAL_STORE + content_pages.BLACKSMITH
                    for line in items)
TRADE_GOODS = {currency: _goods(line for _, items in content_pages.TRADE_LISTS[f][1]
                                for line in items)
               for currency, f in CURRENCY_FILE.items()}
# Spell name as the shop sends it -> (number, INT required, price).
SPELLS = {spell[1]: (spell[0], spell[3], spell[4]) for spell in content.SPELLS}


# --- The messages ------------------------------------------------------------------------------

def _notify(code, body=b""):
    return message_header(warehouse.MSG_NOTIFY, code) + body


def item_purchased(item=None, currency=GOLD_CURRENCY, price=0):
    """NOTIFY_ITEM_PURCHASED: a skipped byte, then the item record (name, count, kind, equipment
    position, currency, level limit, gender, endurance, weight, sprite, frame, colour) and the
    price paid."""
    i = item or {}
    return _notify(NOTIFY_ITEM_PURCHASED, b"\0" + put_text(i.get("name", ""), 20)
                   + struct.pack("<iBBbhBHHHHBi", i.get("count", 1), i.get("kind", 0),
                                 i.get("equip_position", 0), currency, i.get("level_limit", 0),
                                 i.get("gender", 0), i.get("endurance", 0), i.get("weight", 0),
                                 i.get("sprite", 0), i.get("sprite_frame", 0),
                                 i.get("colour", 0), price))


def magic_learned(spell=0, name=""):
    return _notify(NOTIFY_MAGIC_LEARNED, struct.pack("<b", spell) + put_text(name, 30))


def magic_learn_failed(name="", reason=0, intelligence=0):
    """Two skipped bytes, the spell's name, the reason (above 0: gold or INT) and the INT
    needed."""
    return _notify(NOTIFY_MAGIC_LEARN_FAILED, bytes(2) + put_text(name, 30)
                   + struct.pack("<ii", reason, intelligence))


def bag_full():
    return _notify(NOTIFY_BAG_FULL)


def not_enough_currency(currency=0):
    return _notify(NOTIFY_NOT_ENOUGH_CURRENCY, struct.pack("<b", currency))


def counter(currency=COINS, value=0):
    """The new total of a currency: NOTIFY_ENEMY_KILLS_32, NOTIFY_CONTRIBUTION_32 or
    NOTIFY_COINS, an i32 each."""
    return _notify(COUNTER_NOTICES[currency], struct.pack("<i", value))


BUILDERS = {
    "NOTIFY_ITEM_PURCHASED": item_purchased,
    "NOTIFY_MAGIC_LEARNED": magic_learned,
    "NOTIFY_MAGIC_LEARN_FAILED": magic_learn_failed,
    "NOTIFY_BAG_FULL": bag_full,
    "NOTIFY_NOT_ENOUGH_CURRENCY": not_enough_currency,
    "COUNTER": counter,
}


# --- The counters -------------------------------------------------------------------------------

class TownShops:
    """One player's purchases, over the bag and gold that the keeper keeps."""

    def __init__(self, keeper, intelligence=10, learned=()):
        self.keeper = keeper
        self.intelligence = intelligence
        self.learned = set(learned)
        self.held = {ENEMY_KILLS: ENEMY_KILLS_AT_ENTRY, CONTRIBUTIONS: CONTRIBUTION_AT_ENTRY,
                     COINS: COINS_AT_ENTRY}

    def at_entry(self):
        """The totals the character record does not carry."""
        return [("COUNTER", {"currency": CONTRIBUTIONS, "value": self.held[CONTRIBUTIONS]}),
                ("COUNTER", {"currency": COINS, "value": self.held[COINS]})]

    def answer(self, name, fields, sub_type):
        """(message name, fields) pairs in reply; None when the request is not a purchase or a
        lesson (the guild tickets are the guild menu's)."""
        if name != "MSG_COMMON_COMMAND":
            return None
        text = fields.get("text", "")
        quantity = max(1, fields.get("value1", 1))
        if sub_type == m.CMD_BUY_ITEM and text in GOLD_GOODS:
            return self.buy(GOLD_GOODS[text], quantity, GOLD_CURRENCY)
        if sub_type == m.CMD_TRADE_SHOP_BUY:
            currency = SHOP_CURRENCY.get(fields.get("value2"))
            goods = TRADE_GOODS.get(currency, {})
            return self.buy(goods[text], quantity, currency) if text in goods else []
        if sub_type == CMD_LEARN_MAGIC:
            return self.learn(text)
        return None

    def buy(self, item, quantity, currency):
        cost = item["price"] * quantity
        room = sum(1 for b in self.keeper.bag if b is None)
        if room < (1 if item["kind"] in (5, 6) else quantity):
            return [("NOTIFY_BAG_FULL", {})]
        if currency == GOLD_CURRENCY:
            paid = self.keeper.pay(cost)
            if paid is None:
                return [("NOTIFY_NOT_ENOUGH_GOLD", {"bag": -1})]
        elif self.held[currency] < cost:
            return [("NOTIFY_NOT_ENOUGH_CURRENCY", {"currency": currency})]
        else:
            self.held[currency] -= cost
            paid = [("COUNTER", {"currency": currency, "value": self.held[currency]})]
        # A stack arrives whole; anything else one piece at a time, each in its own slot.
        pieces = [dict(item, count=quantity)] if item["kind"] in (5, 6) else \
            [dict(item) for _ in range(quantity)]
        replies = []
        for piece in pieces:
            self.keeper.receive(piece)
            replies.append(("NOTIFY_ITEM_PURCHASED",
                            {"item": piece, "currency": currency,
                             "price": item["price"] * piece["count"]}))
        return replies + paid

    def learn(self, name):
        if name not in SPELLS:
            return []
        number, intelligence, price = SPELLS[name]
        if number in self.learned:
            return []
        if self.intelligence < intelligence:
            return [("NOTIFY_MAGIC_LEARN_FAILED",
                     {"name": name, "reason": 0, "intelligence": intelligence})]
        paid = self.keeper.pay(price)
        if paid is None:
            return [("NOTIFY_MAGIC_LEARN_FAILED",
                     {"name": name, "reason": 1, "intelligence": intelligence})]
        self.learned.add(number)
        return [("NOTIFY_MAGIC_LEARNED", {"spell": number, "name": name})] + paid
