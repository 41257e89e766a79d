"""The market place and the trades against the demo world: the player enters a city hall, a
map the market place stays open on, with the market officer and the trade officer standing a
few cells north of it.

  python3 tests/server/server.py --scenario tests/server/market_place.py [--record FILE]

The demo world answers the market place and the trades here as in the town (market.py): the
sellers and the four trade lists for their chat commands, the connection's own listings that
posts, purchases and withdrawals change, and the ball conversions; a trade list's purchase gets
no answer of its own.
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


def officer(owner_type):
    return next(o for o in OFFICERS if o["owner_type"] == owner_type)


class HallWorld(world_module.World):
    """The demo world's player in the city hall, with the two officers before it."""

    def __init__(self, settings=None, characters=()):
        super().__init__(settings, characters, pivot=HALL_PIVOT)
        self.walkable = [[not cell.flags & market_art.maps.BLOCKED for cell in row]
                         for row in market_art.hall_cells()]
        for o in OFFICERS:
            self.owners[o["object_id"]] = dict(o)

    def enter(self, name, screen_mode):
        replies = super().enter(name, screen_mode)
        return [(n, dict(f, map=HALL_MAP, location=HALL_MAP) if n == "MSG_WORLD_DATA" else f)
                for n, f in replies]


def scenario(settings):
    """The demo scenario with the city hall's world on every game connection."""
    return notifications._server().demo_scenario(settings, world=HallWorld)
