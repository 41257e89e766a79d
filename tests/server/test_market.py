"""The market place and the trades of the demo world: the replies' record sizes, the trade and
ball requests decoded byte for byte, and what the world answers each request: the purchases
and withdrawals, and the balls' conversions."""

import struct
import unittest

import market
import messages as m
import world


class MarketAnswers(unittest.TestCase):
    def test_replies_have_their_record_sizes(self):
        self.assertEqual(len(market.seller_list(market.SELLERS)), 8 + 10 * len(market.SELLERS))
        self.assertEqual(len(market.item_list("Brisa", market.LISTINGS["Brisa"])), 18 + 60 * 2)
        for command, (name, offers) in market.TRADE_LISTS.items():
            with self.subTest(command):
                self.assertEqual(len(m.build(name, offers=offers)), 10 + 31 * len(offers))
        # Each list holds a heading; between them the point, reputation and Pandora offers.
        names = [o["name"] for _, offers in market.TRADE_LISTS.values() for o in offers]
        for prefix in ("#", "Contrib+", "Rep+", "Majestic+", "PandoraBox("):
            self.assertTrue(any(n.startswith(prefix) for n in names), prefix)
        self.assertTrue(all(len(n) <= 21 for n in names))

    def test_trade_requests_decode_byte_for_byte(self):
        for name, msg_id, body, fields in (
                ("MSG_TRADE_BUY", 0xC66D, struct.pack("<hii", 2, 5, 3),
                 {"kind": 2, "row": 5, "quantity": 3}),
                ("MSG_CONVERT_BALLS", 0xC64D, struct.pack("<hi", 4, 99999999),
                 {"ball": 4, "amount": 99999999})):
            with self.subTest(name):
                message = struct.pack("<IH", msg_id, 0) + body
                decoded, parsed = m.parse_client(message)
                self.assertEqual(decoded, name)
                self.assertEqual({k: parsed[k] for k in fields}, fields)
                self.assertEqual(m.client_message(msg_id, 0, len(message)).size, len(message))

    def test_the_world_answers_the_market_and_the_trades(self):
        w = world.World()
        w.enter("Aldric", m.SCREEN_MODE_800X600)
        self.assertEqual(w.answer("MSG_MARKET_SELLER_LIST", {}, 0),
                         [("MSG_MARKET_SELLER_LIST", {"names": market.SELLERS})])
        for seller, listings in (("Corvin", market.LISTINGS["Corvin"]),
                                 ("Aldric", market.OWN_LISTINGS), ("Nobody", [])):
            with self.subTest(seller):
                self.assertEqual(w.answer("MSG_MARKET_ITEM_LIST", {"seller": seller}, 0),
                                 [("MSG_MARKET_ITEM_LIST",
                                   {"seller": seller, "listings": listings})])
        for command, (name, _) in market.TRADE_LISTS.items():
            self.assertEqual([n for n, _ in w.answer("MSG_CHAT", {"text": command}, 0)], [name])
        # A request the server could not decode changes nothing.
        for request in ("MSG_MARKET_POST_ITEM", "MSG_MARKET_BUY_ITEM", "MSG_TRADE_BUY",
                        "MSG_CONVERT_BALLS"):
            self.assertEqual(w.answer(request, {}, 0), [], request)

    def test_a_purchase_is_paid_in_coins_and_a_withdrawal_brings_the_item_back(self):
        w = world.World()
        w.enter("Aldric", m.SCREEN_MODE_800X600)

        def buy(seller, listing):
            fields = {"seller": seller, "listing": listing["listing_id"],
                      "price": listing["price"]}
            return [(n, f.get("item", {}).get("name", f.get("value", f.get("currency"))))
                    for n, f in w.answer("MSG_MARKET_BUY_ITEM", fields, 0)]

        sword, cap = market.LISTINGS["Brisa"]
        shield = market.LISTINGS["Corvin"][0]
        coins = 1234
        for seller, listing, answer in [
                ("Brisa", sword, [("NOTIFY_ITEM_OBTAINED", "ShortSword"),
                                  ("COUNTER", coins - 250)]),
                ("Corvin", shield, [("NOTIFY_ITEM_OBTAINED", "WoodShield"),
                                    ("COUNTER", coins - 250 - 900)]),
                # 84 coins left: the cap's 90 are refused, and the cap stays listed.
                ("Brisa", cap, [("NOTIFY_NOT_ENOUGH_CURRENCY", 2)]),
                # The own listing comes back without a price paid, once.
                ("Aldric", market.OWN_LISTINGS[0], [("NOTIFY_ITEM_OBTAINED", "LeatherArmor")]),
                ("Aldric", market.OWN_LISTINGS[0], []),
                ("Brisa", sword, [])]:
            with self.subTest(f"{seller} {listing['name']}"):
                self.assertEqual(buy(seller, listing), answer)
        bag = [i["name"] for i in w.keeper.bag if i]
        self.assertEqual(bag[len(world.BAG):], ["ShortSword", "WoodShield", "LeatherArmor"])
        listed = w.answer("MSG_MARKET_ITEM_LIST", {"seller": "Brisa"}, 0)[0][1]["listings"]
        self.assertEqual([x["name"] for x in listed], ["LeatherCap"])
        # With a full bag nothing comes, and the listing stays.
        w.keeper.bag = [i or dict(world.BAG[0]) for i in w.keeper.bag]
        self.assertEqual(buy("Brisa", cap), [("NOTIFY_BAG_FULL", None)])

    def test_balls_turn_into_their_currency_up_to_what_its_notice_carries(self):
        w = world.World()
        w.enter("Aldric", m.SCREEN_MODE_800X600)
        for ball, amount, answer in [
                (1, 5, [("COUNTER", {"currency": 1, "value": 45})]),
                (2, 99999999, [("COUNTER", {"currency": 2, "value": 1234 + 99999999})]),
                (3, 7, [("NOTIFY_REPUTATION", {"value": 7})]),
                (3, 99999999, [("NOTIFY_REPUTATION", {"value": 32767})]),
                (4, 1, [("NOTIFY_MAJESTIC_POINTS", {"value": 1})]),
                (0, 5, []), (5, 5, []), (1, 0, [])]:
            with self.subTest(ball=ball, amount=amount):
                self.assertEqual(w.answer("MSG_CONVERT_BALLS", {"ball": ball, "amount": amount},
                                          0), answer)
        for _ in range(30):
            w.answer("MSG_CONVERT_BALLS", {"ball": 2, "amount": 99999999}, 0)
        self.assertEqual(w.shops.held[2], 2**31 - 1)
        # Each reaches the client whole.
        for name, fields in [("NOTIFY_REPUTATION", {"value": 7}),
                             ("NOTIFY_MAJESTIC_POINTS", {"value": -2})]:
            self.assertEqual(len(m.build(name, **fields)), 8)


if __name__ == "__main__":
    unittest.main()
