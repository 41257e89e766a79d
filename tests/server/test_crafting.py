"""The crafting requests decoded from their bytes, and what the demo world answers to them."""

import struct
import types
import unittest

import crafting
import messages as m
import notifications
import world

MSG_COMMON_COMMAND = 0xAC14


def common(sub, v1=0, v2=0, v3=0, text=None, v4=0):
    """A common command in the value form (27 bytes) or, with a text, the text form (57)."""
    body = struct.pack("<IHHHBiii", MSG_COMMON_COMMAND, sub, 100, 50, 0, v1, v2, v3)
    if text is None:
        return body + struct.pack("<I", 0x01020304)
    return body + text.ljust(30, b"\0") + struct.pack("<i", v4)


def request(body):
    name, fields = m.parse_client(body)
    return types.SimpleNamespace(name=name, fields=fields, body=body)


def codes(messages):
    """The notification names of whole MSG_NOTIFY messages, other messages by their id."""
    names = {v: k for k, v in notifications.CODES.items()}
    out = []
    for message in messages:
        msg_id, code = struct.unpack_from("<IH", message)
        out.append(names[code] if msg_id == crafting.MSG_NOTIFY else message[6:36].rstrip(b"\0"))
    return out


class DecodingTest(unittest.TestCase):
    def test_every_crafting_request_decodes_at_its_length(self):
        slots = bytes([1, 2, 3, 255, 255, 255])
        head = struct.pack("<HHB", 100, 50, 0)
        rows = [
            ("use item", common(m.CMD_USE_ITEM, 2), "CMD_USE_ITEM", 27, {"value1": 2}),
            ("use item on a target", common(m.CMD_USE_ITEM, 4, 20, 30, b"", 7), "CMD_USE_ITEM",
             57, {"value1": 4, "value4": 7}),
            ("mix", struct.pack("<IH", MSG_COMMON_COMMAND, m.CMD_MIX_POTION) + head + slots
             + b"\0", "CMD_MIX_POTION", 18, {"slots": slots}),
            ("manufacture", struct.pack("<IH", MSG_COMMON_COMMAND, m.CMD_MANUFACTURE) + head
             + b"Dagger".ljust(20, b"\0") + slots, "CMD_MANUFACTURE", 37, {"text": "Dagger"}),
            ("craft", struct.pack("<IH", MSG_COMMON_COMMAND, m.CMD_CRAFT) + head + b" " * 20
             + slots, "CMD_CRAFT", 37, {"slots": slots}),
            ("upgrade", common(m.CMD_ITEM_UPGRADE, 3), "CMD_ITEM_UPGRADE", 27, {"value1": 3}),
            ("stone", common(m.CMD_APPLY_STONE, 3, 108), "CMD_APPLY_STONE", 27,
             {"value1": 3, "value2": 108}),
            ("recipe buy", common(m.CMD_RECIPE_BUY, 1), "CMD_RECIPE_BUY", 27, {"value1": 1}),
            ("recipe craft", common(m.CMD_RECIPE_CRAFT, 0), "CMD_RECIPE_CRAFT", 27,
             {"value1": 0}),
        ]
        for name, body, command, length, fields in rows:
            with self.subTest(name):
                self.assertEqual(len(body), length)
                r = request(body)
                self.assertEqual(r.fields["command"], command)
                self.assertEqual(m.expected_size(MSG_COMMON_COMMAND, struct.unpack_from(
                    "<H", body, 4)[0], len(body)), length)
                for key, value in fields.items():
                    self.assertEqual(r.fields[key], value)

    def test_the_enchanting_requests(self):
        extract = struct.pack("<IHi3i", m.MSG_ENCHANT_EXTRACT, 0, 3, 6, 9, 12)
        r = request(extract)
        self.assertEqual((r.name, r.fields["bag_indexes"]), ("MSG_ENCHANT_EXTRACT", [6, 9, 12]))
        self.assertEqual(m.expected_size(m.MSG_ENCHANT_EXTRACT, 0, len(extract)), 22)
        empty = struct.pack("<IHi", m.MSG_ENCHANT_EXTRACT, 0, 0)
        self.assertEqual(request(empty).fields["bag_indexes"], [])
        for bad in (extract[:-1], struct.pack("<IHi", m.MSG_ENCHANT_EXTRACT, 0, 21) + bytes(84),
                    struct.pack("<IHi", m.MSG_ENCHANT_EXTRACT, 0, -1)):
            self.assertIsNone(request(bad).name)
        upgrade = request(struct.pack("<IHhhh", m.MSG_ENCHANT_UPGRADE, 0, 7, 2, 11))
        self.assertEqual((upgrade.name, upgrade.fields["bag_index"], upgrade.fields["kind"],
                          upgrade.fields["value"]), ("MSG_ENCHANT_UPGRADE", 7, 2, 11))
        self.assertEqual(m.expected_size(m.MSG_ENCHANT_UPGRADE, 0, 12), 12)


class AnswersTest(unittest.TestCase):
    def setUp(self):
        self.crafting = crafting.Crafting(world.BAG)
        self.kit_start = len(world.BAG)
        self.crafting.answer(types.SimpleNamespace(name="MSG_CHAT",
                                                   fields={"text": "craft kit"}))

    def answer(self, body):
        return self.crafting.answer(request(body))

    def test_the_kit_holds_every_stone_kind(self):
        carried = set()
        for item in self.crafting.bag.values():
            a = item.get("attribute", 0)
            if a >> 12 & 0xF:
                carried.add(a >> 12 & 0xF)
            elif a >> 20 & 0xF in (2, 6, 8):
                carried.add(100 + (a >> 20 & 0xF))
        self.assertEqual(carried, {kind for kind, _, _, _ in crafting.STONE_KINDS})

    def test_each_request_gets_its_answer(self):
        sword = self.kit_start + 1  # the item with the hitting stone
        rows = [
            (struct.pack("<IH", MSG_COMMON_COMMAND, m.CMD_MIX_POTION) + bytes(12),
             ["NOTIFY_POTION_MIXED", "NOTIFY_ITEM_OBTAINED"]),
            (struct.pack("<IH", MSG_COMMON_COMMAND, m.CMD_MANUFACTURE) + bytes(31),
             ["NOTIFY_MANUFACTURE_DONE"]),
            (struct.pack("<IH", MSG_COMMON_COMMAND, m.CMD_CRAFT) + bytes(31),
             ["NOTIFY_CRAFT_DONE"]),
            (common(m.CMD_ITEM_UPGRADE, sword), ["NOTIFY_ITEM_UPGRADED"]),
            (common(m.CMD_ITEM_UPGRADE, 49), ["NOTIFY_UPGRADE_REFUSED"]),
            (common(m.CMD_APPLY_STONE, sword, 2), ["NOTIFY_ITEM_ATTRIBUTE", "NOTIFY_STONE_RESULT"]),
            (common(m.CMD_RECIPE_BUY, 1), ["NOTIFY_ITEM_OBTAINED"]),
            (common(m.CMD_RECIPE_CRAFT, 0), ["NOTIFY_ITEM_OBTAINED", "NOTIFY_RECIPE_CRAFT_RESULT"]),
            (common(m.CMD_RECIPE_CRAFT, 5), []),
        ]
        for body, wanted in rows:
            with self.subTest(request(body).fields.get("command")):
                self.assertEqual(codes(self.answer(body)), wanted)
        # The upgrade and the stone changed the item the server keeps.
        a = self.crafting.bag[sword]["attribute"]
        self.assertEqual((a >> 28, a >> 12 & 0xF, a >> 8 & 0xF), (1, 2, 2))

    def test_extraction_credits_shards_and_fragments_then_an_upgrade_pays(self):
        strong = self.kit_start + 14  # StrongStone kind at level 14 % 13 = 1
        hp = self.kit_start + 3  # HP recovery at level 3
        out = self.answer(struct.pack("<IHi3i", m.MSG_ENCHANT_EXTRACT, 0, 3, strong, hp, 49))
        self.assertEqual(codes(out)[:2], ["NOTIFY_ITEM_USED_UP", "NOTIFY_ITEM_USED_UP"])
        self.assertEqual(self.crafting.shards[crafting.SHARD_STRONG], 10)
        self.assertEqual(self.crafting.fragments[4], 30)
        self.assertNotIn(strong, self.crafting.bag)
        self.assertIn(b"/shards", codes(out))

        self.crafting.shards[crafting.SHARD_STRONG] = 600
        plate = self.kit_start  # poison resistance, no primary effect: 150 for a first level
        out = self.answer(struct.pack("<IHhhh", m.MSG_ENCHANT_UPGRADE, 0, plate, 1, 8))
        self.assertEqual(codes(out)[0], "NOTIFY_ITEM_ATTRIBUTE")
        self.assertEqual(self.crafting.shards[crafting.SHARD_STRONG], 450)
        self.assertEqual(self.crafting.bag[plate]["attribute"] >> 16 & 0xFF, 0x81)
        # Not enough fragments: nothing changes.
        self.assertEqual(self.answer(struct.pack("<IHhhh", m.MSG_ENCHANT_UPGRADE, 0, plate, 2,
                                                 11)), [])


class DemoBagTest(unittest.TestCase):
    """What the demo bag lets a newcomer try without a kit."""

    def test_the_enchanting_takes_an_item_of_the_demo_bag_and_credits_its_effect(self):
        # The enchanting lists only an item worn somewhere whose effect has a level.
        takes = [k for k, i in enumerate(world.BAG) if i.get("equip_position")
                 and (i.get("attribute", 0) >> 16 & 0xF or i.get("attribute", 0) >> 8 & 0xF)]
        self.assertTrue(takes)
        demo = crafting.Crafting(world.BAG)
        demo.answer(request(struct.pack("<IHi1i", m.MSG_ENCHANT_EXTRACT, 0, 1, takes[0])))
        self.assertGreater(sum(demo.fragments.values()) + sum(demo.shards.values()), 0)

    def test_the_demo_bag_holds_an_anvil_and_what_an_allowed_recipe_needs(self):
        import content
        bag = {}
        for item in world.BAG:
            bag[item["name"]] = bag.get(item["name"], 0) + item["count"]
        self.assertTrue(any(i["kind"] == crafting.KIND_TOOL and i["sprite_frame"] == 113
                            and i.get("endurance", 0) > 0 for i in world.BAG))
        skill = world.SKILLS[13]
        made = [product for product, level, ingredients, *_ in content.RECIPES
                if level <= skill and all(bag.get(n, 0) >= c for n, c in ingredients)]
        self.assertTrue(made)


if __name__ == "__main__":
    unittest.main()
