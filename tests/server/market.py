"""The market place and the trades of the demo world: the sellers and their listings, the
player's own listings, the four trade lists with their headings, and what the server answers a
post, a purchase, a withdrawal and a ball conversion, built from their fields.

The listings are the connection's own (Listings): a post joins the own listings at its price, a
purchase of another seller's listing is paid in coins and brings the item (NOTIFY_ITEM_OBTAINED,
then the coins' new total), a withdrawal brings the own listing's item back; either way the
listing leaves its seller's. Refused: a purchase the coins do not pay for ("Not enough Coins.")
and one the bag has no room for (NOTIFY_BAG_FULL); a listing of another id or price changes
nothing. The trade balls are not counted: each conversion adds the amount asked for to its
currency, whose new total the server tells (contribution, coins, reputation or majestic
points). A trade list's purchase gets no answer of its own."""

import struct

import town_shops
from codec import message_header, put_text

MSG_MARKET_SELLER_LIST = 0x0C53
MSG_MARKET_ITEM_LIST = 0x0C54
MSG_TRADE_LIST_1 = 0xC65D
MSG_TRADE_LIST_2 = 0xC67D
MSG_TRADE_LIST_3 = 0xC68D
MSG_TRADE_LIST_4 = 0xC69D

LISTING_BYTES = 60
TRADE_OFFER_BYTES = 31


def _listing(listing_id, name, price, sprite=1, frame=0, kind=1, colour=0, attribute=0,
             position=0):
    return {"listing_id": listing_id, "name": name, "price": price, "sprite": sprite,
            "frame": frame, "kind": kind, "colour": colour, "attribute": attribute,
            "equip_position": position}


# Two sellers besides the player; the player's own listing is named by the player's name.
SELLERS = ["Brisa", "Corvin"]
LISTINGS = {
    "Brisa": [_listing(7, "ShortSword", 250, sprite=1, frame=2, position=8),
              _listing(8, "LeatherCap", 90, sprite=2, position=1)],
    "Corvin": [_listing(9, "WoodShield", 900, sprite=1, frame=7, position=7)],
}
OWN_LISTINGS = [_listing(4, "LeatherArmor", 55, sprite=3, position=2)]
# The listing ids of the items the player posts.
FIRST_POSTED_ID = 100


def _offer(name, price=0, sprite=0, frame=0, colour=0):
    return {"name": name, "price": price, "sprite": sprite, "frame": frame, "colour": colour}


# The four lists: each with town or rank headings, a blank spacer, plain offers, and the
# point, reputation and Pandora box offers the confirmation treats apart.
TRADE_LISTS = {
    "/tradeek": ("MSG_TRADE_LIST_1", [
        _offer("#Aresden"), _offer("ShortSword", 20, 1, 2), _offer("#Elvine"),
        _offer("WoodShield", 30, 1, 7, 3), _offer("#_"), _offer("PandoraBox(Small)", 50, 6, 1)]),
    "/tradecontrib": ("MSG_TRADE_LIST_2", [
        _offer("#Legendary"), _offer("Rep+10", 100, 6, 2), _offer("Majestic+5", 400),
        _offer("RedPotion", 5, 6, 1)]),
    "/tradecoin": ("MSG_TRADE_LIST_3", [
        _offer("Contrib+100", 1000), _offer("PandoraBox(Big)", 5000, 6, 2),
        _offer("BluePotion", 10, 6, 2)]),
    "/trademajs": ("MSG_TRADE_LIST_4", [
        _offer("#Rare"), _offer("LeatherCap", 3, 2), _offer("PandoraBox(Medium)", 8, 6, 1)]),
}


def seller_list(names=(), count=None):
    """MSG_MARKET_SELLER_LIST: a 16-bit count, then 10-byte names."""
    body = struct.pack("<H", len(names) if count is None else count)
    for name in names:
        body += put_text(name, 10)
    return message_header(MSG_MARKET_SELLER_LIST, 0) + body


def item_list(seller="", listings=(), count=None):
    """MSG_MARKET_ITEM_LIST: the seller's 10 bytes, a 16-bit count, then 60-byte listings."""
    body = put_text(seller, 10) + struct.pack("<H", len(listings) if count is None else count)
    for x in listings:
        body += (struct.pack("<i", x["listing_id"]) + put_text(x["name"], 20)
                 + struct.pack("<iBBhBiHHHBiIii", 1, x["kind"], 0, 0, 0, 100, 100, x["sprite"],
                               x["frame"], x["colour"], 0, x["attribute"], 0, x["price"]))
    return message_header(MSG_MARKET_ITEM_LIST, 0) + body


def _trade_list(msg_id):
    def build(offers=(), count=None):
        """A trade list: a 32-bit count, then 31-byte offers."""
        body = struct.pack("<i", len(offers) if count is None else count)
        for o in offers:
            body += put_text(o["name"], 21) + struct.pack("<ihhh", o["price"], o["sprite"],
                                                         o["frame"], o["colour"])
        return message_header(msg_id, 0) + body
    return build


NOTIFY_REPUTATION = 0xDC50
NOTIFY_MAJESTIC_POINTS = 0xDD64


def reputation(value=0):
    """NOTIFY_REPUTATION: the new reputation, an i16."""
    return message_header(town_shops.warehouse.MSG_NOTIFY, NOTIFY_REPUTATION) + \
        struct.pack("<h", value)


def majestic_points(value=0):
    """NOTIFY_MAJESTIC_POINTS: the new majestic points, an i16."""
    return message_header(town_shops.warehouse.MSG_NOTIFY, NOTIFY_MAJESTIC_POINTS) + \
        struct.pack("<h", value)


BUILDERS = {
    "MSG_MARKET_SELLER_LIST": seller_list,
    "MSG_MARKET_ITEM_LIST": item_list,
    "MSG_TRADE_LIST_1": _trade_list(MSG_TRADE_LIST_1),
    "MSG_TRADE_LIST_2": _trade_list(MSG_TRADE_LIST_2),
    "MSG_TRADE_LIST_3": _trade_list(MSG_TRADE_LIST_3),
    "MSG_TRADE_LIST_4": _trade_list(MSG_TRADE_LIST_4),
    "NOTIFY_REPUTATION": reputation,
    "NOTIFY_MAJESTIC_POINTS": majestic_points,
}

# The ball kinds of a conversion (contribution, coin, reputation, majestic): the currency each
# turns into, as the shops' counters or the notices name it, and the largest total its notice
# carries.
BALLS = {1: (town_shops.CONTRIBUTIONS, 2**31 - 1), 2: (town_shops.COINS, 2**31 - 1),
         3: ("NOTIFY_REPUTATION", 2**15 - 1), 4: ("NOTIFY_MAJESTIC_POINTS", 2**15 - 1)}


class Listings:
    """The market place's listings of one connection, by seller, and what a purchase or a
    withdrawal of one brings: the bag is the keeper's, the coins the shops' (town_shops)."""

    def __init__(self, player_name, keeper=None, shops=None):
        self.by_seller = {seller: list(items) for seller, items in LISTINGS.items()}
        self.by_seller[player_name] = list(OWN_LISTINGS)
        self.player_name = player_name
        self.next_id = FIRST_POSTED_ID
        self.keeper = keeper
        self.shops = shops
        # The currencies the balls turn into that the shops do not hold (none at entry).
        self.held = {}

    def post(self, item, price):
        """The posted item joins the own listings at its price."""
        self.by_seller[self.player_name].append(_listing(
            self.next_id, item["name"], price, sprite=item["sprite"],
            frame=item.get("sprite_frame", 0), kind=item["kind"],
            colour=item.get("colour", 0), attribute=item.get("attribute", 0),
            position=item.get("equip_position", 0)))
        self.next_id += 1

    def find(self, seller, listing_id, price):
        """The listing of that id and price among the seller's; None when there is none."""
        return next((x for x in self.by_seller.get(seller, [])
                     if (x["listing_id"], x["price"]) == (listing_id, price)), None)

    def take(self, seller, listing):
        self.by_seller[seller] = [x for x in self.by_seller[seller] if x is not listing]

    def buy(self, seller, listing_id, price):
        """A purchase of another seller's listing, or the withdrawal of an own one: the item
        comes into the bag and the listing leaves."""
        listing = self.find(seller, listing_id, price)
        if listing is None:
            return []
        item = {"name": listing["name"], "count": 1, "kind": listing["kind"],
                "equip_position": listing["equip_position"], "endurance": 100,
                "sprite": listing["sprite"], "sprite_frame": listing["frame"],
                "colour": listing["colour"], "attribute": listing["attribute"]}
        if self.keeper is not None and None not in self.keeper.bag:
            return [("NOTIFY_BAG_FULL", {})]
        paid = []
        if seller != self.player_name and self.shops is not None:
            coins = self.shops.held[town_shops.COINS]
            if coins < price:
                return [("NOTIFY_NOT_ENOUGH_CURRENCY", {"currency": town_shops.COINS})]
            self.shops.held[town_shops.COINS] = coins - price
            paid = [("COUNTER", {"currency": town_shops.COINS, "value": coins - price})]
        self.take(seller, listing)
        if self.keeper is not None:
            self.keeper.receive(item)
        return [("NOTIFY_ITEM_OBTAINED", {"item": item})] + paid

    def convert(self, ball, amount):
        """Balls turned into their currency: its new total, held within what the notice
        carries; nothing for a kind without a currency or an amount below 1."""
        if ball not in BALLS or amount < 1:
            return []
        currency, largest = BALLS[ball]
        held = self.held if isinstance(currency, str) or self.shops is None else self.shops.held
        held[currency] = min(largest, held.get(currency, 0) + amount)
        if isinstance(currency, str):
            return [(currency, {"value": held[currency]})]
        return [("COUNTER", {"currency": currency, "value": held[currency]})]

    def answer(self, name, fields):
        """The replies to a listing request, a purchase, a withdrawal or a conversion; None for
        another message."""
        if name == "MSG_MARKET_BUY_ITEM":
            return self.buy(fields.get("seller", ""), fields.get("listing"), fields.get("price"))
        if name == "MSG_MARKET_ITEM_LIST":
            seller = fields.get("seller", "")
            return [("MSG_MARKET_ITEM_LIST",
                     {"seller": seller, "listings": self.by_seller.get(seller, [])})]
        if name == "MSG_CONVERT_BALLS":
            return self.convert(fields.get("ball"), fields.get("amount", 0))
        return None


def answer(name, fields):
    """(message name, fields) pairs of the lists every connection shares: the sellers and the
    trade lists (a trade list's purchase gets none); None for another request."""
    if name == "MSG_MARKET_SELLER_LIST":
        return [("MSG_MARKET_SELLER_LIST", {"names": SELLERS})]
    if name == "MSG_CHAT" and fields.get("text") in TRADE_LISTS:
        message, offers = TRADE_LISTS[fields["text"]]
        return [(message, {"offers": offers})]
    if name == "MSG_TRADE_BUY":
        return []
    return None
