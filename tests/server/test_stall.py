"""The market's stalls: the player placed on a stall spot of the market, the own stall's
answers, and another stall's items, purchase and refresh, as whole messages the client reads."""

import struct
import unittest

import messages as m
import stall
import stall_art  # noqa: E402 (on the path once stall brought in the demo world)

MSG_NOTIFY = 0xDC51


def _code(message):
    msg_id, code = struct.unpack_from("<IH", message)
    assert msg_id == MSG_NOTIFY
    return code


class MarketWorldTest(unittest.TestCase):
    def test_the_player_stands_on_a_spot_of_the_market_beside_the_seller(self):
        world = stall.MarketWorld()
        replies = dict(world.enter("Aldric", m.SCREEN_MODE_800X600))
        data = replies["MSG_WORLD_DATA"]
        self.assertEqual((data["map"], data["location"]), ("market", "market"))
        self.assertEqual((world.player["x"], world.player["y"]), stall.SPOT)
        owners = [c["owner"]["name"] for c in data["cells"] if "owner" in c]
        self.assertIn("Vendra", owners)
        seller = next(c["owner"] for c in data["cells"] if c.get("owner", {}).get("admin"))
        self.assertEqual(seller["admin"], 99)
        # Every spot with its whole view window lies inside the map.
        self.assertTrue(stall.SPOT[0] + 21 < stall_art.MARKET_WIDTH)
        self.assertTrue(stall.SPOT[1] + 18 < stall_art.MARKET_HEIGHT)


class StallAnswersTest(unittest.TestCase):
    def test_the_own_stall_opens_keeps_its_items_and_closes(self):
        market = stall.Stalls()
        for state, answer in [(1, 1), (2, 1), (-1, 0)]:
            with self.subTest(state=state):
                (reply,) = market.request("MSG_STALL_STATE", {"state": state})
                self.assertEqual(_code(reply), 0xDC41)
                self.assertEqual(struct.unpack_from("<b", reply, 6)[0], answer)
        market.request("MSG_STALL_STATE", {"state": 1})
        for bag_index, price in [(3, 100), (5, 500000)]:
            self.assertEqual(market.request("MSG_STALL_ITEM",
                                            {"bag_index": bag_index, "price": price}), [])
        self.assertEqual(market.own_items, [(3, 100), (5, 500000)])
        (sold,) = market.chat("stall sold")
        self.assertEqual(_code(sold), 0xDC70)
        self.assertEqual(struct.unpack_from("<hi", sold, 6), (3, 1))
        self.assertEqual(sold[12:18], b"Vendra")

    def test_opening_the_sellers_stall_sends_its_currency_and_items(self):
        market = stall.Stalls()
        self.assertEqual(market.request("MSG_STALL_OPEN", {"owner": "Nobody"}), [])
        currency, *items = market.request("MSG_STALL_OPEN", {"x": 85, "y": 94, "owner": "Vendra"})
        self.assertEqual(struct.unpack("<IHh", currency), (MSG_NOTIFY, 0xDC40, 2))
        self.assertEqual(len(items), 3)
        for item, expected in zip(items, stall.SELLER_ITEMS):
            self.assertEqual(len(item), 69)
            slot, echo = struct.unpack_from("<hh", item, 6)
            self.assertEqual((slot, echo), (expected[0], stall.ECHO))
            self.assertEqual(item[10:30].rstrip(b"\0").decode(), expected[1])
            self.assertEqual(item[35], expected[2])
            self.assertEqual(struct.unpack_from("<H", item, 42)[0], expected[3])
            self.assertEqual(struct.unpack_from("<6b", item, 58), expected[6])
            self.assertEqual(struct.unpack_from("<i", item, 65)[0], expected[8])

    def test_a_purchase_with_the_echo_takes_the_item_off_the_stall(self):
        market = stall.Stalls()
        self.assertEqual(market.buy(4, 0, "Vendra"), [])   # not the echo
        self.assertEqual(market.buy(2, stall.ECHO, "Vendra"), [])   # an empty slot
        obtained, refresh, currency, *items = market.request(
            "MSG_STALL_BUY", {"row": 4, "value": stall.ECHO, "owner": "Vendra"})
        self.assertEqual(_code(obtained), 0xDC52)
        # The potion's name and picture, so that the bag shows what was bought.
        self.assertEqual(obtained[7:27].rstrip(b"\0"), b"RedPotion")
        self.assertEqual(struct.unpack_from("<HH", obtained, 41), (6, 1))
        self.assertEqual(struct.unpack("<IHb", refresh), (MSG_NOTIFY, 0xDC38, 0))
        self.assertEqual(_code(currency), 0xDC40)
        self.assertEqual([struct.unpack_from("<h", i, 6)[0] for i in items], [0, 1])
        (gone,) = market.chat("stall gone")
        self.assertEqual(struct.unpack("<IHh", gone), (MSG_NOTIFY, 0xDC40, -1))


if __name__ == "__main__":
    unittest.main()
