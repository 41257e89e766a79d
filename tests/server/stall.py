"""The stalls of the market against the demo world: the player enters the market standing on a
stall spot, next to Vendra, another player whose stall sells three items for coins.

  python3 tests/server/server.py --scenario tests/server/stall.py [--record FILE]
  python3 tests/server/stall.py     prints the replies of a visit to the other stall, for tests
                                    that play the server themselves

The game server answers the player's own stall (opened for either currency with
NOTIFY_OWN_STALL_STATE 1, closed with 0; the items listed are kept) and another stall: opening
Vendra's stall sends its currency and one NOTIFY_STALL_ITEM per item; a purchase of a slot
that holds an item takes it off the stall, gives it to the player (NOTIFY_ITEM_OBTAINED) and
refreshes the stall (NOTIFY_STALL_REFRESH, then its currency and items again). Chat lines that
drive the rest:
  "stall sold"     the first item listed on the own stall was bought (NOTIFY_ITEM_GIVEN_TO_NPC
                   for its bag index, to Vendra)
  "stall gone"     Vendra's stall closes (NOTIFY_STALL_CURRENCY -1)
"""
import struct

import notifications
import world as world_module  # puts the sample data's modules on the path

import stall_art  # noqa: E402

MARKET_MAP = stall_art.MARKET_CODE
# The player's cell (a stall spot) and the view window's pivot that puts it there.
SPOT = (82, 96)
MARKET_PIVOT = (SPOT[0] - world_module.PLAYER_COLUMN, SPOT[1] - world_module.PLAYER_ROW)
# The stall owner the object layer marks as one (its admin byte 99), three cells east and two
# north of the player: on the screen of every size.
SELLER = {"object_id": 40, "x": 85, "y": 94, "owner_type": 2, "dir": 5, "name": "Vendra",
          "appearance1": 0x0120, "appearance2": 0x0051, "appearance3": 0x1101,
          "appearance4": 0x1110, "colour1": 0x20350011, "status": 0, "admin": 99}
STALL_CURRENCY_COIN = 2
STALL_CLOSED = -1
# What Vendra sells, by slot: (slot, name, equip position, weight, sprite, frame, effect values,
# level limit, price).
SELLER_ITEMS = [
    (0, "LongSword", 8, 800, 1, 2, (2, 8, 1, 2, 10, 0), 0, 1200),
    (1, "LeatherArmor", 2, 300, 3, 0, (8, 0, 0, 10, 12, 0), 5, 800),
    (4, "RedPotion", 0, 10, 6, 1, (0, 0, 0, 0, 0, 0), 0, 30),
]
# The value the stall's item notices carry, which a purchase must send back.
ECHO = 0x0305


def _name(text, width):
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def stall_item_body(slot, name, position, weight, sprite, frame, effects, level, price,
                    echo=ECHO):
    """The NOTIFY_STALL_ITEM body (from offset 6): 63 bytes."""
    body = struct.pack("<hh", slot, echo) + _name(name, 20) + bytes(4)
    body += struct.pack("<BBBHB", 1, position, 0, level, 0)
    body += struct.pack("<HHHHBH", 300, weight, sprite, frame, 0, 0)
    body += struct.pack("<IHb", 0, 0, 0) + struct.pack("<6b", *effects)
    return body + struct.pack("<Bi", 3, price)


def obtained_body(slot, name, position, weight, sprite, frame, effects, level, price):
    """The NOTIFY_ITEM_OBTAINED body (from offset 6) of a stall item bought: one piece of it,
    with its picture, so that the bag shows what was bought."""
    head = b"\0" + _name(name, 20) + struct.pack("<iBBbhBHHHHB", 1, 1, position, 0, level, 0,
                                                 300, weight, sprite, frame, 0)
    return head + struct.pack("<HIb", 0, 0, 0)


def own_state(state):
    return notifications.notification("NOTIFY_OWN_STALL_STATE", struct.pack("<b", state))


class Stalls:
    """The market of one connection: the player's stall as the client listed it and Vendra's."""

    def __init__(self):
        self.own_state = 0
        self.own_items = []  # (bag index, price) in the order they came
        self.seller_items = list(SELLER_ITEMS)
        self.bought = []  # (slot, echo, seller)

    def seller_stall(self):
        """Vendra's currency and items."""
        out = [notifications.notification("NOTIFY_STALL_CURRENCY",
                                          struct.pack("<h", STALL_CURRENCY_COIN))]
        return out + [notifications.notification("NOTIFY_STALL_ITEM", stall_item_body(*item))
                      for item in self.seller_items]

    def request(self, name, fields):
        """The messages that answer a stall request (none for another message)."""
        if name == "MSG_STALL_STATE":
            if fields["state"] == STALL_CLOSED:
                self.own_state = 0
                self.own_items = []
                return [own_state(0)]
            self.own_state = fields["state"]
            self.own_items = []
            return [own_state(1)]
        if name == "MSG_STALL_ITEM":
            self.own_items.append((fields["bag_index"], fields["price"]))
            return []
        if name == "MSG_STALL_OPEN" and fields["owner"] == SELLER["name"]:
            return self.seller_stall()
        if name == "MSG_STALL_BUY":
            return self.buy(fields["row"], fields["value"], fields["owner"])
        return []

    def buy(self, slot, echo, seller):
        self.bought.append((slot, echo, seller))
        item = next((i for i in self.seller_items if i[0] == slot), None)
        if seller != SELLER["name"] or echo != ECHO or item is None:
            return []
        self.seller_items.remove(item)
        obtained = notifications.notification("NOTIFY_ITEM_OBTAINED", obtained_body(*item))
        refresh = notifications.notification("NOTIFY_STALL_REFRESH", struct.pack("<b", 0))
        return [obtained, refresh] + self.seller_stall()

    def chat(self, text):
        if text == "stall sold" and self.own_items:
            bag_index = self.own_items[0][0]
            return [notifications.notification(
                "NOTIFY_ITEM_GIVEN_TO_NPC",
                struct.pack("<hi", bag_index, 1) + _name(SELLER["name"], 20))]
        if text == "stall gone":
            return [notifications.notification("NOTIFY_STALL_CURRENCY",
                                               struct.pack("<h", STALL_CLOSED))]
        return []


class MarketWorld(world_module.World):
    """The demo world's player on the market's stall spot, with Vendra beside it."""

    def __init__(self, settings=None, characters=()):
        super().__init__(settings, characters, pivot=MARKET_PIVOT)
        self.walkable = [[not cell.flags & stall_art.maps.BLOCKED for cell in row]
                         for row in stall_art.market_cells()]
        self.owners[SELLER["object_id"]] = dict(SELLER)

    def enter(self, name, screen_mode):
        replies = super().enter(name, screen_mode)
        return [(n, dict(f, map=MARKET_MAP, location=MARKET_MAP) if n == "MSG_WORLD_DATA" else f)
                for n, f in replies]


def scenario(settings):
    """The demo scenario in the market's world, with the stalls on every game connection: the
    demo's answers, then the stalls'."""
    import codec
    srv = notifications._server()
    base = srv.demo_scenario(settings, world=MarketWorld)
    markets = {}

    def game(ctx, r):
        market = markets.setdefault(ctx.connection, Stalls())
        out = market.request(r.name, r.fields)
        if r.name == "MSG_CHAT" and "text" in r.fields:
            out += market.chat(r.fields["text"])
        key = ctx.settings.scramble_key
        return srv.demo_game(ctx, r) + [srv.send_raw(codec.encode_frame(message, key, 1))
                                        for message in out]

    base.game_rest = [srv.serve(game)]
    return base


def dump_lines():
    """The replies of a visit to Vendra's stall, one line each ("reply STEP HEX"): the stall
    opened, the potion of slot 4 bought, and the stall closing."""
    market = Stalls()
    steps = [("open", market.request("MSG_STALL_OPEN", {"owner": SELLER["name"]})),
             ("buy", market.request("MSG_STALL_BUY", {"row": 4, "value": ECHO,
                                                      "owner": SELLER["name"]})),
             ("gone", market.chat("stall gone"))]
    return [f"reply {step} {message.hex()}" for step, replies in steps for message in replies]


if __name__ == "__main__":
    print("\n".join(dump_lines()))
