"""The market place and the trades against the demo world: the player enters a city hall, a
map the market place stays open on, with the market officer and the trade officer standing a
few cells north of it.

  python3 tests/server/server.py --scenario tests/server/market_place.py [--record FILE]

The demo world answers the sellers and the four trade lists for their chat commands
(market.py); a trade and a ball conversion get no answer of their own. The listings are the
connection's own: an item the player posts joins the own listings at its price and leaves the
bag (the demo world answers the post), and a listing bought or withdrawn leaves its seller's
(not answered: the item messages would follow).
"""

import market
import notifications
import world as world_module  # puts the sample data's modules on the path

import market_art  # noqa: E402

HALL_MAP = market_art.HALL_CODE
# The player's cell, far from the demo world's own people so that only the officers show, and
# the view window's pivot that puts it there.
SPOT = (60, 50)
HALL_PIVOT = (SPOT[0] - world_module.PLAYER_COLUMN, SPOT[1] - world_module.PLAYER_ROW)
MARKET_OFFICER = 129
TRADE_OFFICER = 90
# Three cells north of the player, two east and three west of it: on the screen of every size
# and apart enough that each menu opens clear of the other officer.
OFFICERS = [
    {"object_id": 10170, "x": SPOT[0] + 2, "y": SPOT[1] - 3, "owner_type": MARKET_OFFICER,
     "dir": 5, "name": "Merla"},
    {"object_id": 10171, "x": SPOT[0] - 3, "y": SPOT[1] - 3, "owner_type": TRADE_OFFICER,
     "dir": 5, "name": "Taddo"},
]


# The listing ids of the items the player posts.
FIRST_POSTED_ID = 100


def officer(owner_type):
    return next(o for o in OFFICERS if o["owner_type"] == owner_type)


class Listings:
    """The market place's listings of one connection, by seller."""

    def __init__(self, player_name):
        self.by_seller = {seller: list(items) for seller, items in market.LISTINGS.items()}
        self.by_seller[player_name] = list(market.OWN_LISTINGS)
        self.player_name = player_name
        self.next_id = FIRST_POSTED_ID

    def post(self, item, price):
        """The posted item joins the own listings at its price."""
        self.by_seller[self.player_name].append(market._listing(
            self.next_id, item["name"], price, sprite=item["sprite"],
            frame=item.get("sprite_frame", 0), kind=item["kind"]))
        self.next_id += 1

    def take(self, seller, listing_id, price):
        """The listing of that id and price leaves its seller's; another changes nothing."""
        items = self.by_seller.get(seller, [])
        self.by_seller[seller] = [x for x in items
                                  if (x["listing_id"], x["price"]) != (listing_id, price)]

    def answer(self, name, fields):
        """The replies to a listing request; None for another message."""
        if name == "MSG_MARKET_BUY_ITEM":
            self.take(fields.get("seller", ""), fields.get("listing"), fields.get("price"))
            return []
        if name == "MSG_MARKET_ITEM_LIST":
            seller = fields.get("seller", "")
            return [("MSG_MARKET_ITEM_LIST",
                     {"seller": seller, "listings": self.by_seller.get(seller, [])})]
        return None


class HallWorld(world_module.World):
    """The demo world's player in the city hall, with the two officers before it."""

    def __init__(self, settings=None, characters=()):
        super().__init__(settings, characters, pivot=HALL_PIVOT)
        self.walkable = [[not cell.flags & market_art.maps.BLOCKED for cell in row]
                         for row in market_art.hall_cells()]
        for o in OFFICERS:
            self.owners[o["object_id"]] = dict(o)
        self.listings = None

    def enter(self, name, screen_mode):
        replies = super().enter(name, screen_mode)
        self.listings = Listings(name)
        return [(n, dict(f, map=HALL_MAP, location=HALL_MAP) if n == "MSG_WORLD_DATA" else f)
                for n, f in replies]

    def answer(self, name, fields, sub_type):
        if name == "MSG_MARKET_POST_ITEM":
            # The demo world takes a good post out of the bag (a bag index without an item or
            # a price out of 1..500000 changes nothing); the item joins the own listings.
            item = dict(self.keeper.item(fields.get("bag_index", -1)) or {})
            posted = super().answer(name, fields, sub_type)
            if posted:
                self.listings.post(item, fields["price"])
            return posted
        listed = self.listings.answer(name, fields) if self.listings else None
        return super().answer(name, fields, sub_type) if listed is None else listed


def scenario(settings):
    """The demo scenario with the city hall's world on every game connection."""
    return notifications._server().demo_scenario(settings, world=HallWorld)
