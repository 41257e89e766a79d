"""What the test server answers to the crafting requests in the demo world: potions mixed, items
manufactured and crafted, items upgraded, stones applied, the Master Craftsman's recipes bought
and crafted, and the enchanting extraction and upgrade with the shard and fragment values.

The chat line "craft kit" hands the player a kit: an item carrying each stone kind (its level
counting up with the kind), stones, the two recipe items, their materials, the two base items
at the level the recipes ask, and majestic points for an upgrade. "potion kit" hands an alchemy
bowl and two herbs to mix; a mixed potion arrives as a new item. "stone kit" hands two
DefRStone and, last (on top of the bag's pile of new items), a PlateMail carrying poison
resistance at level 0, for a stone that replaces an effect. The server keeps the bag as the
client fills it (the demo bag first, then each new item in the first free slot), so that it
knows what an extraction or an upgrade names.

  python3 tests/server/crafting.py --serve
      for tests that play the server themselves: starts with an empty bag, reads one client
      message a line (its bytes in hex, unscrambled) and answers each with a line "reply HEX"
      per whole message and a line "end"
"""

import pathlib
import struct
import sys
import types

import messages as m
import notifications
import side_menu

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tools" / "sampledata"))
import craft_items  # noqa: E402

MSG_NOTIFY = 0xDC51
BAG_SLOTS = 50

KIND_EQUIPMENT = 1
KIND_STACK = 5
KIND_POTION = 7
KIND_TOOL = 10
KIND_ON_ITEM = 11

# (stone kind, its stone's item name, its highest level, whether weapons take it).
STONE_KINDS = [
    (1, "PrStone", 13, False), (2, "HitStone", 13, True), (3, "DefRStone", 13, False),
    (4, "HpStone", 13, False), (5, "SpStone", 13, False), (6, "MpStone", 13, False),
    (7, "MrStone", 13, False), (8, "PaStone", 13, False), (9, "MaStone", 13, False),
    (10, "CADStone", 13, True), (11, "ExpStone", 5, True), (12, "GoldStone", 5, True),
    (102, "PoisonStone", 8, True), (106, "LightStone", 9, True), (108, "StrongStone", 13, True),
]

# Recipe items by the client's recipe index, with the product the craft gives.
RECIPES = [("DemonSlayerRecipe", "DemonSlayer"), ("KlonessWandRecipe", "KlonessWand")]
MATERIALS = [("DemonHeart", 640), ("DemonEye", 640), ("DemonMeat", 1920), ("DemonLeather", 960),
             ("UnicornHeart", 590), ("UnicornHorn", 940), ("UnicornMeat", 2350),
             ("UnicornLeather", 1560)]

# The fragment counters the server reports, by secondary effect kind.
FRAGMENT_KEYS = {2: "/fragment_hp", 3: "/fragment_dr", 4: "/fragment_hprec", 5: "/fragment_sprec",
                 6: "/fragment_mprec", 7: "/fragment_mr", 8: "/fragment_pa", 9: "/fragment_ma",
                 11: "/fragment_exp"}
SHARD_LIGHT = 6
SHARD_STRONG = 8
ENCHANT_PRICE_STEP = 150
# The majestic points the craft kit brings: enough for a few upgrades.
KIT_MAJESTIC_POINTS = 50


def stone_attribute(kind, level):
    """The attribute word of an item carrying a stone kind at a level: the secondary effect for
    kinds 1..12, the primary effect for the three primary kinds (kind - 100)."""
    if kind > 100:
        return (kind - 100) << 20 | level << 16
    return kind << 12 | level << 8


def _item(name, kind=KIND_EQUIPMENT, position=0, attribute=0, count=1, sprite=1, frame=0):
    # The sample tree's own picture of a crafting item, where it has one.
    sprite, frame = craft_items.picture(name) or (sprite, frame)
    return {"name": name, "count": count, "kind": kind, "equip_position": position,
            "attribute": attribute, "sprite": sprite, "sprite_frame": frame}


def kit():
    """The items of the chat line "craft kit", in the order they are sent."""
    items = []
    for i, (kind, _, top, weapon) in enumerate(STONE_KINDS):
        name = "LongSword" if weapon else "PlateMail"
        items.append(_item(name, position=8 if weapon else 2,
                           attribute=stone_attribute(kind, i % top), sprite=1 if weapon else 3))
    for _, stone, _, _ in STONE_KINDS[:3]:
        items += [_item(stone, KIND_ON_ITEM, sprite=6, frame=3)] * 2
    items += [_item(recipe, KIND_ON_ITEM, sprite=6, frame=4) for recipe, _ in RECIPES]
    items += [_item(name, KIND_STACK, count=count, sprite=6, frame=5) for name, count in MATERIALS]
    items.append(_item("GiantSword", position=8, attribute=stone_attribute(2, 10)))
    items.append(_item("MagicWand", position=8, attribute=stone_attribute(2, 10)))
    return items


def potion_kit():
    """The items of the chat line "potion kit": the bowl the alchemy needs (a tool of frame 55)
    and two stacks of herbs, each with a bag picture of its own."""
    return [_item("AlchemyBowl", KIND_TOOL, sprite=6, frame=55),
            _item("MoonHerb", KIND_STACK, count=5, sprite=4),
            _item("RiverHerb", KIND_STACK, count=5, sprite=5)]


def stone_kit():
    """The items of the chat line "stone kit": the stones first, the item last."""
    stone = _item("DefRStone", KIND_ON_ITEM, sprite=6, frame=3)
    return [stone, stone, _item("PlateMail", position=2, attribute=stone_attribute(1, 0),
                                sprite=3)]


# What a mix gives.
MIXED_POTION = _item("GreenPotion", KIND_POTION, sprite=6, frame=3)


def notify(name, body):
    return struct.pack("<IH", MSG_NOTIFY, notifications.CODES[name]) + body


def _name(text, width):
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def item_obtained(item):
    """NOTIFY_ITEM_OBTAINED for an item of the kit."""
    return notify("NOTIFY_ITEM_OBTAINED", b"\0" + _name(item["name"], 20) + struct.pack(
        "<iBBbhBHHHHBHIb", item["count"], item["kind"], item["equip_position"], 0, 1, 0, 300,
        100, item["sprite"], item["sprite_frame"], 0, 0, item["attribute"], 0))


def item_attribute(slot, attribute):
    return notify("NOTIFY_ITEM_ATTRIBUTE", struct.pack("<hIh", slot, attribute, 0))


def item_used_up(slot):
    return notify("NOTIFY_ITEM_USED_UP", struct.pack("<hB", slot, 0))


class Crafting:
    """The bag and the enchanting counters of one connection."""

    def __init__(self, bag):
        self.bag = {i: dict(item) for i, item in enumerate(bag)}
        self.shards = {SHARD_LIGHT: 0, SHARD_STRONG: 0}
        self.fragments = {kind: 0 for kind in FRAGMENT_KEYS}

    def add(self, item):
        """The slot the client gives a new item: a stack joins its name's slot."""
        if item["kind"] == KIND_STACK:
            for slot, held in self.bag.items():
                if held["name"] == item["name"]:
                    held["count"] += item["count"]
                    return slot
        slot = next(s for s in range(BAG_SLOTS) if s not in self.bag)
        self.bag[slot] = dict(item)
        return slot

    def hand(self, items):
        """The items given to the player, one NOTIFY_ITEM_OBTAINED each."""
        for item in items:
            self.add(item)
        return [item_obtained(item) for item in items]

    def counters(self):
        """The shard value and every fragment value as the server sets them."""
        out = [side_menu.set_value("/shards", self.shards[SHARD_LIGHT], self.shards[SHARD_STRONG])]
        out += [side_menu.set_value(key, self.fragments[kind])
                for kind, key in FRAGMENT_KEYS.items()]
        return out

    def extract(self, slots):
        """The listed items destroyed and credited: 10 per level of a shard or fragment effect."""
        out = []
        for slot in slots:
            item = self.bag.pop(slot, None)
            if item is None:
                continue
            a = item.get("attribute", 0)
            primary, value = a >> 20 & 0xF, a >> 16 & 0xF
            if primary in self.shards:
                self.shards[primary] += 10 * value
            stat, level = a >> 12 & 0xF, a >> 8 & 0xF
            if stat in self.fragments:
                self.fragments[stat] += 10 * level
            out.append(item_used_up(slot))
        return out + self.counters()

    def enchant(self, slot, kind, value):
        """One level more of the chosen effect, paid in shards or fragments."""
        item = self.bag.get(slot)
        if item is None:
            return []
        a = item.get("attribute", 0)
        if kind == 1 and value in self.shards:
            level = a >> 16 & 0xF
            price = ENCHANT_PRICE_STEP * (level + 1)
            if self.shards[value] < price or level >= 15:
                return []
            self.shards[value] -= price
            a = a & ~0xFF0000 | value << 20 | (level + 1) << 16
        elif kind == 2 and value in self.fragments:
            level = a >> 8 & 0xF
            price = ENCHANT_PRICE_STEP * (level + 1)
            if self.fragments[value] < price or level >= 15:
                return []
            self.fragments[value] -= price
            a = a & ~0xFF00 | value << 12 | (level + 1) << 8
        else:
            return []
        item["attribute"] = a
        return [item_attribute(slot, a)] + self.counters()

    def upgrade(self, slot):
        """The item's upgrade level (bits 28 to 31) one higher."""
        item = self.bag.get(slot)
        if item is None:
            return [notify("NOTIFY_UPGRADE_REFUSED", struct.pack("<h", 2))]
        a = item.get("attribute", 0)
        a = a & 0x0FFFFFFF | min((a >> 28) + 1, 15) << 28
        item["attribute"] = a
        return [notify("NOTIFY_ITEM_UPGRADED", struct.pack("<hIii", slot, a, 0, 0))]

    def apply_stone(self, slot, kind):
        item = self.bag.get(slot)
        if item is None:
            return [notify("NOTIFY_STONE_RESULT", struct.pack("<hiB", slot, 0, 0))]
        a = item.get("attribute", 0)
        level = (a >> 16 & 0xF) if kind > 100 else (a >> 8 & 0xF)
        same = (a >> 20 & 0xF) == kind - 100 if kind > 100 else (a >> 12 & 0xF) == kind
        a = (a & 0xF0000000) | stone_attribute(kind, level + 1 if same else 1)
        item["attribute"] = a
        return [item_attribute(slot, a),
                notify("NOTIFY_STONE_RESULT", struct.pack("<hiB", slot, 0, 1))]

    def answer(self, r):
        """Whole messages answering one request; [] for requests that are not crafting's."""
        f = r.fields
        text = f.get("text") if r.name == "MSG_CHAT" else None
        if text in ("craft kit", b"craft kit"):
            return self.hand(kit()) + self.counters() + [notify(
                "NOTIFY_MAJESTIC_POINTS", struct.pack("<h", KIT_MAJESTIC_POINTS))]
        if text in ("potion kit", b"potion kit"):
            return self.hand(potion_kit())
        if text in ("stone kit", b"stone kit"):
            return self.hand(stone_kit())
        if r.name == "MSG_ENCHANT_EXTRACT":
            return self.extract(f["bag_indexes"])
        if r.name == "MSG_ENCHANT_UPGRADE":
            return self.enchant(f["bag_index"], f["kind"], f["value"])
        command = f.get("command") if r.name == "MSG_COMMON_COMMAND" else None
        if command == "CMD_MIX_POTION":
            return [notify("NOTIFY_POTION_MIXED", b"")] + self.hand([MIXED_POTION])
        if command == "CMD_MANUFACTURE":
            return [notify("NOTIFY_MANUFACTURE_DONE", struct.pack("<hh", 75, 2))]
        if command == "CMD_CRAFT":
            return [notify("NOTIFY_CRAFT_DONE", b"")]
        if command == "CMD_ITEM_UPGRADE":
            return self.upgrade(f["value1"])
        if command == "CMD_APPLY_STONE":
            return self.apply_stone(f["value1"], f["value2"])
        if command == "CMD_RECIPE_BUY" and 0 <= f["value1"] < len(RECIPES):
            item = _item(RECIPES[f["value1"]][0], KIND_ON_ITEM, sprite=6, frame=4)
            self.add(item)
            return [item_obtained(item)]
        if command == "CMD_RECIPE_CRAFT" and 0 <= f["value1"] < len(RECIPES):
            item = _item(RECIPES[f["value1"]][1], position=8, sprite=1)
            self.add(item)
            return [item_obtained(item), notify("NOTIFY_RECIPE_CRAFT_RESULT", b"\x01")]
        return []


def replies(ctx, r):
    """Raw frames answering the crafting requests of one demo connection."""
    import codec
    import server
    import world

    states = ctx.state.setdefault("crafting", {})
    if ctx.connection not in states:
        states[ctx.connection] = Crafting(world.BAG)
    return [server.send_raw(codec.encode_frame(message, ctx.settings.scramble_key, 1))
            for message in states[ctx.connection].answer(r)]


def serve(source, sink):
    """Answers client messages read from source, one a line in hex, until it ends (see
    --serve)."""
    crafting = Crafting([])
    for line in source:
        name, fields = m.parse_client(bytes.fromhex(line.strip()))
        out = crafting.answer(types.SimpleNamespace(name=name, fields=fields))
        sink.write("".join(f"reply {message.hex()}\n" for message in out) + "end\n")
        sink.flush()


if __name__ == "__main__":
    if sys.argv[1:] != ["--serve"]:
        raise SystemExit(__doc__)
    serve(sys.stdin, sys.stdout)
