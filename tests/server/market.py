"""The market place and the trades of the demo world: the sellers and their listings, the
player's own listings, the four trade lists with their headings, and what the server answers a
post, a purchase, a withdrawal, a trade and a ball conversion (nothing: the item messages
would follow), built from their fields."""

import struct

from codec import message_header, put_text

MSG_MARKET_SELLER_LIST = 0x0C53
MSG_MARKET_ITEM_LIST = 0x0C54
MSG_TRADE_LIST_1 = 0xC65D
MSG_TRADE_LIST_2 = 0xC67D
MSG_TRADE_LIST_3 = 0xC68D
MSG_TRADE_LIST_4 = 0xC69D

LISTING_BYTES = 60
TRADE_OFFER_BYTES = 31


def _listing(listing_id, name, price, sprite=1, frame=0, kind=1, colour=0, attribute=0):
    return {"listing_id": listing_id, "name": name, "price": price, "sprite": sprite,
            "frame": frame, "kind": kind, "colour": colour, "attribute": attribute}


# Two sellers besides the player; the player's own listing is named by the player's name.
SELLERS = ["Brisa", "Corvin"]
LISTINGS = {
    "Brisa": [_listing(7, "ShortSword", 250, sprite=1, frame=2),
              _listing(8, "LeatherCap", 90, sprite=2)],
    "Corvin": [_listing(9, "WoodShield", 900, sprite=1, frame=7)],
}
OWN_LISTINGS = [_listing(4, "LeatherArmor", 55, sprite=3)]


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


BUILDERS = {
    "MSG_MARKET_SELLER_LIST": seller_list,
    "MSG_MARKET_ITEM_LIST": item_list,
    "MSG_TRADE_LIST_1": _trade_list(MSG_TRADE_LIST_1),
    "MSG_TRADE_LIST_2": _trade_list(MSG_TRADE_LIST_2),
    "MSG_TRADE_LIST_3": _trade_list(MSG_TRADE_LIST_3),
    "MSG_TRADE_LIST_4": _trade_list(MSG_TRADE_LIST_4),
}

# The requests the server takes without an answer of this module's own.
_SILENT = ("MSG_MARKET_POST_ITEM", "MSG_MARKET_BUY_ITEM", "MSG_TRADE_BUY", "MSG_CONVERT_BALLS")


def answer(name, fields, player_name):
    """(message name, fields) pairs the market place and the trades answer a request with; None
    when the request is not theirs."""
    if name == "MSG_MARKET_SELLER_LIST":
        return [("MSG_MARKET_SELLER_LIST", {"names": SELLERS})]
    if name == "MSG_MARKET_ITEM_LIST":
        seller = fields.get("seller", "")
        listings = OWN_LISTINGS if seller == player_name else LISTINGS.get(seller, [])
        return [("MSG_MARKET_ITEM_LIST", {"seller": seller, "listings": listings})]
    if name == "MSG_CHAT" and fields.get("text") in TRADE_LISTS:
        message, offers = TRADE_LISTS[fields["text"]]
        return [(message, {"offers": offers})]
    if name in _SILENT:
        return []
    return None
