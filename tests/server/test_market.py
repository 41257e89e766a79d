"""The market place and the trades of the demo world: the replies' record sizes, the trade and
ball requests decoded byte for byte, and what the world answers each request."""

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
        for request in ("MSG_MARKET_POST_ITEM", "MSG_MARKET_BUY_ITEM", "MSG_TRADE_BUY",
                        "MSG_CONVERT_BALLS"):
            self.assertEqual(w.answer(request, {}, 0), [], request)


if __name__ == "__main__":
    unittest.main()
