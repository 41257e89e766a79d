"""The market place's city hall: the player in the hall with the two officers and nobody else
of the demo world in view, and the connection's listings that posts, purchases and withdrawals
change."""

import unittest

import market
import market_place
import market_art  # noqa: E402 (on the path once market_place brought in the demo world)
import messages as m


def _names(replies):
    (reply,) = replies
    return [(x["name"], x["price"]) for x in reply[1]["listings"]]


class HallWorldTest(unittest.TestCase):
    def test_the_player_stands_in_the_city_hall_before_the_two_officers(self):
        world = market_place.HallWorld()
        data = dict(world.enter("Aldric", m.SCREEN_MODE_800X600))["MSG_WORLD_DATA"]
        self.assertEqual((data["map"], data["location"]), ("cityhall_1", "cityhall_1"))
        self.assertEqual((world.player["x"], world.player["y"]), market_place.SPOT)
        owners = sorted(c["owner"]["owner_type"] for c in data["cells"] if "owner" in c)
        self.assertEqual(owners, sorted([1, market_place.MARKET_OFFICER,
                                         market_place.TRADE_OFFICER]))
        self.assertFalse(any("item" in c or "corpse" in c or "dynamic" in c
                             for c in data["cells"]))
        # The whole view window lies inside the hall, and the player and officers stand free.
        hall = market_art.hall_cells()
        self.assertTrue(market_place.SPOT[0] + 21 < market_art.HALL_WIDTH)
        self.assertTrue(market_place.SPOT[1] + 18 < market_art.HALL_HEIGHT)
        for x, y in [market_place.SPOT] + [(o["x"], o["y"]) for o in market_place.OFFICERS]:
            self.assertFalse(hall[y][x].flags & market_art.maps.BLOCKED, (x, y))


class ListingsTest(unittest.TestCase):
    def test_posts_join_the_own_listings_and_bad_posts_do_not(self):
        world = market_place.HallWorld()
        world.enter("Aldric", m.SCREEN_MODE_800X600)
        # A good post takes the item out of the bag (its hand-over frees it in the client);
        # a bad one changes nothing.
        for bag_index, price, answer in [(3, 0, []), (3, 500001, []), (3, 1, [3]),
                                         (4, 500000, [4]), (-1, 10, []),
                                         (len(market_place.world_module.BAG), 10, []),
                                         (3, 10, [])]:
            posted = world.answer("MSG_MARKET_POST_ITEM",
                                  {"bag_index": bag_index, "price": price}, 0)
            self.assertEqual([f["bag"] for n, f in posted if n == "NOTIFY_ITEM_GIVEN_TO_NPC"],
                             answer)
        mine = world.answer("MSG_MARKET_ITEM_LIST", {"seller": "Aldric"}, 0)
        own = [(x["name"], x["price"]) for x in market.OWN_LISTINGS]
        self.assertEqual(_names(mine), own + [("LeatherCap", 1), ("LeatherArmor", 500000)])
        ids = [x["listing_id"] for x in mine[0][1]["listings"]]
        self.assertEqual(len(set(ids)), len(ids))

    def test_a_purchase_or_withdrawal_takes_only_the_listing_of_its_id_and_price(self):
        world = market_place.HallWorld()
        world.enter("Aldric", m.SCREEN_MODE_800X600)
        sword, cap = market.LISTINGS["Brisa"]
        for seller, listing, price in [("Brisa", sword["listing_id"], sword["price"] + 1),
                                       ("Corvin", sword["listing_id"], sword["price"]),
                                       ("Brisa", sword["listing_id"], sword["price"])]:
            world.answer("MSG_MARKET_BUY_ITEM",
                         {"seller": seller, "listing": listing, "price": price}, 0)
        brisa = world.answer("MSG_MARKET_ITEM_LIST", {"seller": "Brisa"}, 0)
        self.assertEqual(_names(brisa), [(cap["name"], cap["price"])])
        self.assertEqual(len(_names(world.answer("MSG_MARKET_ITEM_LIST", {"seller": "Corvin"},
                                                 0))), len(market.LISTINGS["Corvin"]))
        # Another connection's listings are its own.
        other = market_place.HallWorld()
        other.enter("Aldric", m.SCREEN_MODE_800X600)
        self.assertEqual(len(_names(other.answer("MSG_MARKET_ITEM_LIST", {"seller": "Brisa"},
                                                 0))), 2)
        # A request the server could not decode changes nothing.
        self.assertEqual(world.answer("MSG_MARKET_BUY_ITEM", {}, 0), [])
        self.assertEqual(world.answer("MSG_MARKET_POST_ITEM", {}, 0), [])


if __name__ == "__main__":
    unittest.main()
