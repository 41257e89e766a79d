"""The trader's exchange by script and the requests the exchange and the magic shop send: each
request decodes with its command name and values, and each answer is the notification the
client reads at the offsets it reads."""

import struct
import unittest

import exchange
import messages as m
import world

MSG_COMMON_COMMAND = m.MSG_COMMON_COMMAND


def _built(replies):
    return [m.build(name, **fields) for name, fields in replies]


def _common(sub_type, value1=0, value2=0, text=None):
    head = struct.pack("<IHHHB", MSG_COMMON_COMMAND, sub_type, 0, 0, 0)
    values = struct.pack("<iii", value1, value2, 0)
    if text is None:
        return head + values + struct.pack("<I", 0)
    return head + values + text.encode().ljust(30, b"\0") + struct.pack("<i", 0)


class ExchangeRequestsTest(unittest.TestCase):
    def test_requests_decode_with_their_values(self):
        cases = [
            ("add", _common(exchange.CMD_EXCHANGE_ADD, 4, 20), "CMD_EXCHANGE_ADD",
             {"value1": 4, "value2": 20}),
            ("confirm", _common(exchange.CMD_EXCHANGE_CONFIRM, 6, 1), "CMD_EXCHANGE_CONFIRM",
             {"value1": 6, "value2": 1}),
            ("cancel", _common(exchange.CMD_EXCHANGE_CANCEL), "CMD_EXCHANGE_CANCEL", {}),
            ("learn", _common(exchange.CMD_LEARN_MAGIC, text="Energy-Bolt"), "CMD_LEARN_MAGIC",
             {"text": "Energy-Bolt"}),
            ("currency purchase", _common(m.CMD_TRADE_SHOP_BUY, 2, 2, "MagicWand"),
             "CMD_TRADE_SHOP_BUY", {"value1": 2, "value2": 2, "text": "MagicWand"}),
        ]
        for name, body, command, values in cases:
            with self.subTest(name):
                parsed, fields = m.parse_client(body)
                self.assertEqual(parsed, "MSG_COMMON_COMMAND")
                self.assertEqual(fields["command"], command)
                for key, value in values.items():
                    self.assertEqual(fields[key], value)


class TraderTest(unittest.TestCase):
    def test_the_trader_stands_within_four_cells(self):
        w = world.World()
        w.enter("Aldric", m.SCREEN_MODE_800X600)
        (trader,) = [o for o in w.owners.values() if o["name"] == exchange.TRADER]
        self.assertLessEqual(abs(trader["x"] - w.player["x"]), 4)
        self.assertLessEqual(abs(trader["y"] - w.player["y"]), 4)

    def test_an_exchange_opens_with_both_offers_and_a_removal(self):
        replies = _built(exchange.answer("MSG_COMMON_COMMAND", {"dir": 3, "value1": 1,
                                                                "text": "LeatherCap"},
                                         m.CMD_EXCHANGE_REQUEST, world.BAG))
        codes = [struct.unpack_from("<IH", r)[1] for r in replies]
        self.assertEqual(codes, [exchange.NOTIFY_EXCHANGE_START,
                                 exchange.NOTIFY_EXCHANGE_ITEM_ADDED,
                                 exchange.NOTIFY_EXCHANGE_ITEM_ADDED,
                                 exchange.NOTIFY_EXCHANGE_ITEM_REMOVED])
        start = replies[0]
        self.assertEqual(len(start), 62)
        self.assertEqual(struct.unpack_from("<h", start, 6)[0], 1003)
        self.assertEqual(start[27:37], b"LeatherCap")
        self.assertEqual(start[47:53], b"Perrin")
        self.assertEqual(struct.unpack_from("<b", replies[3], 6)[0], 21)

    def test_confirm_and_cancel_end_the_exchange(self):
        confirmed = _built(exchange.answer("MSG_COMMON_COMMAND", {},
                                           exchange.CMD_EXCHANGE_CONFIRM, world.BAG))
        self.assertEqual([struct.unpack_from("<H", r, 4)[0] for r in confirmed],
                         [exchange.NOTIFY_EXCHANGE_PARTNER_CONFIRMED, exchange.NOTIFY_EXCHANGE_DONE])
        (cancelled,) = _built(exchange.answer("MSG_COMMON_COMMAND", {},
                                              exchange.CMD_EXCHANGE_CANCEL, world.BAG))
        self.assertEqual(struct.unpack_from("<H", cancelled, 4)[0],
                         exchange.NOTIFY_EXCHANGE_CANCELLED)


if __name__ == "__main__":
    unittest.main()
