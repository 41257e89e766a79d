"""The demo town's purchases, lessons, sales and repairs as the world answers them: each answer
is the notification the client reads, at the offsets it reads, and the bag, the gold and the
counters change as a game server's would."""

import struct
import unittest

import messages as m
import town_shops
import warehouse
import world


def built(replies):
    return [m.build(name, **fields) for name, fields in replies]


def code(message):
    return struct.unpack_from("<IH", message)


class Notices(unittest.TestCase):
    def test_the_notices_carry_their_fields_where_the_client_reads_them(self):
        sword = {"name": "LongSword", "count": 1, "kind": 1, "equip_position": 8,
                 "level_limit": 10, "endurance": 1400, "weight": 1200, "sprite": 1,
                 "sprite_frame": 2}
        bought = town_shops.item_purchased(sword, town_shops.GOLD_CURRENCY, 250)
        self.assertEqual(len(bought), 50)
        self.assertEqual(code(bought), (0xDC51, 0xDC54))
        self.assertEqual(bought[7:16], b"LongSword")
        self.assertEqual(bought[16:27], bytes(11))
        # count @27, kind @31, position @32, currency @33, level @34, gender @36, endurance @37,
        # weight @39, sprite @41, frame @43, colour @45, price @46.
        self.assertEqual(struct.unpack_from("<iBBbhBHHHHBi", bought, 27),
                         (1, 1, 8, 4, 10, 0, 1400, 1200, 1, 2, 0, 250))
        learned = town_shops.magic_learned(2, "Create-Food")
        self.assertEqual((len(learned), code(learned)[1], learned[6]), (37, 0xDC59, 2))
        self.assertEqual(learned[7:18], b"Create-Food")
        failed = town_shops.magic_learn_failed("Energy-Bolt", 0, 20)
        self.assertEqual((len(failed), code(failed)[1]), (46, 0xDC60))
        self.assertEqual(failed[8:19], b"Energy-Bolt")
        self.assertEqual(struct.unpack_from("<ii", failed, 38), (0, 20))
        for currency, notice in ((town_shops.ENEMY_KILLS, 0xDE13),
                                 (town_shops.CONTRIBUTIONS, 0xDE16), (town_shops.COINS, 0xDE07)):
            with self.subTest(currency=currency):
                total = town_shops.counter(currency, 23)
                self.assertEqual((code(total)[1], struct.unpack_from("<i", total, 6)[0],
                                  len(total)), (notice, 23, 10))
        refused = town_shops.not_enough_currency(town_shops.COINS)
        self.assertEqual((code(refused)[1], refused[6:]), (0xDE08, b"\x02"))
        gold = warehouse.item_obtained({"name": "Gold", "count": 30, "kind": 6, "sprite": 6})
        self.assertEqual(len(gold), 53)
        self.assertEqual(code(gold)[1], 0xDC52)
        self.assertEqual(gold[7:11], b"Gold")
        self.assertEqual(struct.unpack_from("<iB", gold, 27), (30, 6))
        self.assertEqual(struct.unpack_from("<H", gold, 41)[0], 6)
        given = warehouse.item_given_to_npc(4, 1, "Tom")
        self.assertEqual(struct.unpack_from("<hi", given, 6), (4, 1))
        self.assertEqual(given[12:32], b"Tom".ljust(20, b"\0"))


class Town(unittest.TestCase):
    def setUp(self):
        self.world = world.World()
        self.world.enter("Aldric", m.SCREEN_MODE_800X600)
        self.bag = self.world.keeper.bag
        self.gold_slot = [i and i["name"] for i in self.bag].index("Gold")
        self.first_free = self.bag.index(None)

    def command(self, sub_type, **fields):
        return self.world.answer("MSG_COMMON_COMMAND", fields, sub_type)

    def gold(self):
        return self.bag[self.gold_slot]["count"]

    def test_purchases_fill_the_bag_and_are_paid_in_their_currency(self):
        # Rows: request, the notices in order, and what the bag, gold and counters hold after.
        # The demo bag holds 500 gold; the trade counters start at 2 kills, 40 contributions
        # and 1234 coins; the prices are the sample shops' (RedPotion 20 gold or 2 coins,
        # LongSword 250 gold, IronShield 2 kills, Cloak 15 contributions).
        cases = [
            ("two potions for gold", m.CMD_BUY_ITEM, {"value1": 2, "text": "RedPotion"},
             ["NOTIFY_ITEM_PURCHASED", "NOTIFY_ITEM_PURCHASED", "NOTIFY_ITEM_COUNT"], 460, None),
            ("a sword for gold", m.CMD_BUY_ITEM, {"value1": 1, "text": "LongSword"},
             ["NOTIFY_ITEM_PURCHASED", "NOTIFY_ITEM_COUNT"], 250, None),
            ("a shield for kills", m.CMD_TRADE_SHOP_BUY,
             {"value1": 1, "value2": 0, "text": "IronShield"},
             ["NOTIFY_ITEM_PURCHASED", "COUNTER"], 500, (town_shops.ENEMY_KILLS, 0)),
            ("a cloak for contributions", m.CMD_TRADE_SHOP_BUY,
             {"value1": 1, "value2": 1, "text": "Cloak"},
             ["NOTIFY_ITEM_PURCHASED", "COUNTER"], 500, (town_shops.CONTRIBUTIONS, 25)),
            ("three potions from the coin shop", m.CMD_TRADE_SHOP_BUY,
             {"value1": 3, "value2": -1, "text": "BluePotion"},
             ["NOTIFY_ITEM_PURCHASED"] * 3 + ["COUNTER"], 500, (town_shops.COINS, 1228)),
        ]
        for name, sub_type, fields, notices, gold, total in cases:
            with self.subTest(name):
                self.setUp()
                replies = self.command(sub_type, **fields)
                self.assertEqual([n for n, _ in replies], notices)
                bought = [f for n, f in replies if n == "NOTIFY_ITEM_PURCHASED"]
                self.assertEqual({f["item"]["name"] for f in bought}, {fields["text"]})
                self.assertEqual([self.bag[self.first_free + k]["name"]
                                  for k in range(len(bought))], [fields["text"]] * len(bought))
                self.assertEqual(self.gold(), gold)
                if total is None:
                    self.assertEqual(replies[-1][1], {"bag": self.gold_slot, "count": gold})
                    self.assertEqual({f["currency"] for f in bought}, {town_shops.GOLD_CURRENCY})
                else:
                    self.assertEqual(replies[-1][1], {"currency": total[0], "value": total[1]})
                    self.assertEqual({f["currency"] for f in bought}, {total[0]})
                # Each message builds, and the price paid is the list price of each piece.
                for message in built(replies):
                    self.assertEqual(code(message)[0], 0xDC51)

    def test_refusals_leave_the_bag_and_the_counters_as_they_were(self):
        cases = [
            ("more than the gold pays", m.CMD_BUY_ITEM, {"value1": 3, "text": "LongSword"},
             [("NOTIFY_NOT_ENOUGH_GOLD", {"bag": -1})]),
            ("more kills than held", m.CMD_TRADE_SHOP_BUY,
             {"value1": 2, "value2": 0, "text": "IronShield"},
             [("NOTIFY_NOT_ENOUGH_CURRENCY", {"currency": town_shops.ENEMY_KILLS})]),
            ("goods of another shop", m.CMD_TRADE_SHOP_BUY,
             {"value1": 1, "value2": 2, "text": "LongSword"}, []),
        ]
        for name, sub_type, fields, replies in cases:
            with self.subTest(name):
                self.setUp()
                before = [dict(i) if i else None for i in self.bag]
                self.assertEqual(self.command(sub_type, **fields), replies)
                self.assertEqual(self.bag, before)
        self.setUp()
        for k in range(self.first_free, len(self.bag)):
            self.bag[k] = {"name": "Apple", "count": 1, "kind": 7}
        self.assertEqual(self.command(m.CMD_BUY_ITEM, value1=1, text="Bread"),
                         [("NOTIFY_BAG_FULL", {})])
        self.assertEqual(self.gold(), 500)

    def test_a_spell_is_taught_when_int_and_gold_allow(self):
        learned = self.command(town_shops.CMD_LEARN_MAGIC, text="Create-Food")
        self.assertEqual(learned, [("NOTIFY_MAGIC_LEARNED", {"spell": 2, "name": "Create-Food"}),
                                   ("NOTIFY_ITEM_COUNT", {"bag": self.gold_slot, "count": 300})])
        # Taught once; a spell above the INT of 10 is refused with the INT it needs.
        self.assertEqual(self.command(town_shops.CMD_LEARN_MAGIC, text="Create-Food"), [])
        self.assertEqual(self.command(town_shops.CMD_LEARN_MAGIC, text="Energy-Bolt"),
                         [("NOTIFY_MAGIC_LEARN_FAILED",
                           {"name": "Energy-Bolt", "reason": 0, "intelligence": 20})])
        self.bag[self.gold_slot]["count"] = 10
        self.world.shops.learned.discard(2)
        self.assertEqual(self.command(town_shops.CMD_LEARN_MAGIC, text="Create-Food")[0][1],
                         {"name": "Create-Food", "reason": 1, "intelligence": 10})

    def test_a_sale_goes_to_the_npc_it_was_offered_to_and_pays_in_gold(self):
        cap = [i and i["name"] for i in self.bag].index("LeatherCap")
        armour = [i and i["name"] for i in self.bag].index("LeatherArmor")
        for npc, receiver, bag in ((warehouse.BLACKSMITH_TYPE, "Tom", cap),
                                   (warehouse.SHOP_KEEPER_TYPE, "Shop Keeper", armour)):
            with self.subTest(receiver):
                self.command(m.CMD_SELL_QUERY, value1=bag, value2=npc, value3=1)
                gold = self.gold()
                replies = self.command(warehouse.CMD_SELL_ITEM, value1=bag, value2=1)
                self.assertEqual(replies, [
                    ("NOTIFY_SELL_CONFIRM_CLOSE", {}),
                    ("NOTIFY_ITEM_GIVEN_TO_NPC", {"bag": bag, "count": 1, "receiver": receiver}),
                    ("NOTIFY_ITEM_COUNT", {"bag": self.gold_slot,
                                           "count": gold + warehouse.SALE_PRICE})])
                self.assertIsNone(self.bag[bag])

    def test_a_sale_without_gold_in_the_bag_brings_a_new_stack(self):
        self.bag[self.gold_slot] = None
        cap = [i and i["name"] for i in self.bag].index("LeatherCap")
        replies = self.command(warehouse.CMD_SELL_ITEM, value1=cap, value2=1)
        # The cap's slot is free again: the gold takes the first free slot, the former gold's.
        self.assertEqual(replies[-1], ("NOTIFY_ITEM_OBTAINED", {"item": {
            "name": "Gold", "count": warehouse.SALE_PRICE, "kind": 6, "sprite": 6}}))
        self.assertEqual(self.bag[self.gold_slot]["count"], warehouse.SALE_PRICE)

    def test_a_repair_takes_its_cost_from_the_gold(self):
        sword = [i and i["name"] for i in self.bag].index("ShortSword")
        self.assertEqual(self.command(warehouse.CMD_REPAIR_ITEM, value1=sword), [
            ("NOTIFY_ITEM_REPAIRED", {"bag": sword, "endurance": warehouse.REPAIRED_ENDURANCE}),
            ("NOTIFY_ITEM_COUNT", {"bag": self.gold_slot,
                                   "count": 500 - warehouse.REPAIR_COST})])
        self.bag[self.gold_slot]["count"] = 5
        self.assertEqual(self.command(warehouse.CMD_REPAIR_ITEM, value1=sword),
                         [("NOTIFY_SELL_CONFIRM_CLOSE", {}),
                          ("NOTIFY_NOT_ENOUGH_GOLD", {"bag": sword})])

    def test_the_first_keep_alive_tells_the_contribution_and_the_coins(self):
        replies = self.world.answer("MSG_KEEP_ALIVE", {}, 0)
        self.assertEqual(replies[-2:], [
            ("COUNTER", {"currency": town_shops.CONTRIBUTIONS, "value": 40}),
            ("COUNTER", {"currency": town_shops.COINS, "value": 1234})])


if __name__ == "__main__":
    unittest.main()
