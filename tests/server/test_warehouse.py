"""The warehouse keeper and the shops of the demo world: the requests decoded with their values,
take-outs and deposits kept in step with the client, and the sale and repair answers."""

import struct
import unittest

import messages as m
import warehouse
import world


def common(sub_type, direction=0, v1=0, v2=0, v3=0, text="", v4=0):
    """A common command of the text form, as the client builds it."""
    return (struct.pack("<IHHHB", m.MSG_COMMON_COMMAND, sub_type, 100, 50, direction)
            + struct.pack("<iii", v1, v2, v3) + text.encode().ljust(30, b"\0")
            + struct.pack("<i", v4))


class Requests(unittest.TestCase):
    def test_the_warehouse_and_shop_requests_decode_with_their_values(self):
        sell_list = struct.pack("<IH", m.MSG_SELL_LIST, 0) + struct.pack("<Bi", 4, 1)
        sell_list += struct.pack("<Bi", 7, 20) + struct.pack("<Bi", 255, 0) * 10 + bytes(4)
        for name, message, fields in (
                ("MSG_TAKE_BANK_ITEM", struct.pack("<IHH", m.MSG_TAKE_BANK_ITEM, m.CMD_CONFIRM, 12),
                 {"slot": 12}),
                ("MSG_ITEM_POSITION", struct.pack("<IHBHH", m.MSG_ITEM_POSITION, 0, 7, 41, 31),
                 {"bag_index": 7, "x": 41, "y": 31}),
                ("MSG_SELL_LIST", sell_list,
                 {"bag_index0": 4, "count0": 1, "bag_index1": 7, "count1": 20,
                  "bag_index2": 255, "bag_index11": 255}),
                ("MSG_COMMON_COMMAND", common(m.CMD_WAREHOUSE_PAGE, v1=3),
                 {"command": "CMD_WAREHOUSE_PAGE", "value1": 3}),
                ("MSG_COMMON_COMMAND", common(m.CMD_GIVE_ITEM, 5, 1, 42, 35, "Dagger", 10101),
                 {"command": "CMD_GIVE_ITEM", "dir": 5, "value1": 1, "value2": 42, "value3": 35,
                  "text": "Dagger", "value4": 10101}),
                ("MSG_COMMON_COMMAND", common(warehouse.CMD_SELL_ITEM, 0, 3, 40, 120, "Arrow"),
                 {"command": "CMD_SELL_ITEM", "value1": 3, "value2": 40, "value3": 120,
                  "text": "Arrow"}),
                ("MSG_COMMON_COMMAND", common(warehouse.CMD_REPAIR_ITEM, 0, 8, 0, 0, "Sword"),
                 {"command": "CMD_REPAIR_ITEM", "value1": 8, "text": "Sword"})):
            with self.subTest(fields.get("command", name)):
                decoded, parsed = m.parse_client(message)
                self.assertEqual(decoded, name)
                for key, value in fields.items():
                    self.assertEqual(parsed[key], value, key)
                self.assertEqual(m.expected_size(parsed["msg_id"], parsed["sub_type"],
                                                 len(message)), len(message))

    def test_the_answers_have_their_layouts(self):
        self.assertEqual(len(warehouse.take_bank_item_result()), 9)
        self.assertEqual(len(warehouse.item_deposited()), 58)
        self.assertEqual(len(warehouse.item_given_to_npc()), 32)
        self.assertEqual(len(warehouse.sell_offer()), 22)
        self.assertEqual(len(warehouse.repair_offer()), 18)
        deposited = warehouse.item_deposited(5, 1, {"name": "Dagger", "warehouse_page": 3})
        self.assertEqual(struct.unpack_from("<hb", deposited, 6), (5, 1))
        self.assertEqual(deposited[9:15], b"Dagger")
        self.assertEqual(deposited[57], 3)


class Keeper(unittest.TestCase):
    def setUp(self):
        self.world = world.World()
        self.world.enter("Aldric", m.SCREEN_MODE_800X600)
        self.keeper = self.world.keeper

    def answer(self, name, fields, sub_type=0):
        return self.world.answer(name, fields, sub_type)

    def test_the_warehouse_holds_twelve_thirteen_and_twenty_on_three_pages(self):
        pages = [i.get("warehouse_page", 0) for i in world.WAREHOUSE]
        self.assertEqual([pages.count(p) for p in (2, 3, 4)], [12, 13, 20])

    def test_a_take_out_fills_the_first_free_slot_and_closes_the_gap(self):
        next_name = self.keeper.bank[6]["name"]
        self.assertEqual(self.answer("MSG_TAKE_BANK_ITEM", {"slot": 5}),
                         [("MSG_TAKE_BANK_ITEM_RESULT", {"bank": 5, "bag": len(world.BAG)})])
        self.assertEqual(self.keeper.bank[5]["name"], next_name)
        cursed = [i["name"] for i in self.keeper.bank].index(warehouse.REFUSED_TAKE_OUT)
        for slot in (cursed, 999):
            with self.subTest(slot):
                [(name, fields)] = self.answer("MSG_TAKE_BANK_ITEM", {"slot": slot})
                self.assertEqual(fields["sub_type"], m.CMD_REJECT)

    def test_gold_taken_out_joins_the_bags_gold_and_its_count_is_told(self):
        # The client keeps its stack's count when the take-out merges: the server tells the sum.
        gold = [i["name"] for i in self.keeper.bank].index(warehouse.GOLD)
        bag = self.keeper.gold_slot()
        before = self.keeper.gold()
        self.assertEqual(self.answer("MSG_TAKE_BANK_ITEM", {"slot": gold}), [
            ("MSG_TAKE_BANK_ITEM_RESULT", {"bank": gold, "bag": bag}),
            ("NOTIFY_ITEM_COUNT", {"bag": bag, "count": before + world.WAREHOUSE[1]["count"],
                                   "unlock": 0})])
        # Without gold in the bag the stack takes a free slot whole: no count follows.
        self.keeper.bag[bag] = None
        self.keeper.bank.append(dict(self.keeper.bank[0], name=warehouse.GOLD, kind=6, count=7))
        [(name, fields)] = self.answer("MSG_TAKE_BANK_ITEM", {"slot": len(self.keeper.bank) - 1})
        self.assertEqual((name, self.keeper.bag[fields["bag"]]["count"]),
                         ("MSG_TAKE_BANK_ITEM_RESULT", 7))

    def test_a_deposit_goes_to_the_page_asked_for_and_leaves_the_bag(self):
        self.answer("MSG_COMMON_COMMAND", {"value1": 3}, m.CMD_WAREHOUSE_PAGE)
        replies = self.answer("MSG_COMMON_COMMAND",
                              {"dir": 3, "value1": 1, "value4": warehouse.KEEPER_ID},
                              m.CMD_GIVE_ITEM)
        self.assertEqual([n for n, _ in replies],
                         ["NOTIFY_ITEM_GIVEN_TO_NPC", "NOTIFY_ITEM_DEPOSITED"])
        self.assertEqual(replies[0][1]["receiver"], "Howard")
        self.assertEqual(replies[1][1]["item"]["warehouse_page"], 3)
        self.assertIsNone(self.keeper.bag[3])
        # Page 4 holds twenty already: nothing is taken.
        self.answer("MSG_COMMON_COMMAND", {"value1": 4}, m.CMD_WAREHOUSE_PAGE)
        self.assertEqual(self.answer("MSG_COMMON_COMMAND",
                                     {"dir": 4, "value1": 1, "value4": warehouse.KEEPER_ID},
                                     m.CMD_GIVE_ITEM), [])

    def test_sales_and_repairs_are_offered_or_refused(self):
        bag = {i["name"]: k for k, i in enumerate(world.BAG)}
        cases = (
            (m.CMD_SELL_QUERY, {"value1": bag["LeatherArmor"], "value3": 1}, "NOTIFY_SELL_OFFER"),
            (m.CMD_SELL_QUERY, {"value1": bag["RedPotion"], "value3": 1}, "NOTIFY_SELL_REFUSED"),
            (m.CMD_REPAIR_QUERY, {"value1": bag["ShortSword"]}, "NOTIFY_REPAIR_OFFER"),
            (m.CMD_REPAIR_QUERY, {"value1": bag["LeatherCap"]}, "NOTIFY_REPAIR_REFUSED"),
            (warehouse.CMD_REPAIR_ITEM, {"value1": bag["ShortSword"]}, "NOTIFY_ITEM_REPAIRED"),
        )
        for sub_type, fields, reply in cases:
            with self.subTest(reply):
                self.assertEqual(self.answer("MSG_COMMON_COMMAND", fields, sub_type)[0][0], reply)
        sold = self.answer("MSG_COMMON_COMMAND", {"value1": bag["BluePotion"], "value2": 1},
                           warehouse.CMD_SELL_ITEM)
        # The potion's stack shrinks, then the gold's grows.
        self.assertEqual([n for n, _ in sold], ["NOTIFY_SELL_CONFIRM_CLOSE", "NOTIFY_ITEM_COUNT",
                                                "NOTIFY_ITEM_COUNT"])
        listed = {f"bag_index{k}": 255 for k in range(12)}
        listed.update({f"count{k}": 0 for k in range(12)})
        listed.update(bag_index0=bag["LeatherArmor"], count0=1)
        self.assertEqual([n for n, _ in self.answer("MSG_SELL_LIST", listed)],
                         ["NOTIFY_ITEM_GIVEN_TO_NPC", "NOTIFY_ITEM_COUNT"])
        self.assertIsNone(self.keeper.bag[bag["LeatherArmor"]])


if __name__ == "__main__":
    unittest.main()
