"""What the demo world answers to the player's own uses of bag items: an item used, thrown on the
ground or handed to someone other than the warehouse keeper. Each of these requests keeps its
item busy in the client until the server names the item again, so each is answered.

- A use (CMD_USE_ITEM from the bag or the quick bar) of a potion, food, a scroll or another
  item used up by a request (kinds 3, 7 and 9) takes one piece: the potion's effect first (the
  healing potion raises HP, the mana potion MP, the stamina potion SP, by POTION_POINTS up to
  the maximum the character's stats give), then the item's new count (NOTIFY_ITEM_COUNT, which
  frees the item) or, for the last piece, its use-up (NOTIFY_ITEM_USED_UP, used). A targeted use
  (a stone or a tool on a bag item or a cell) is the crafting answers' (crafting.py).
- A drop (CMD_ITEM_DROP) puts the item on the player's cell (MSG_MAP_VIEW_EVENT) and takes it
  from the bag (NOTIFY_ITEM_DROPPED), or throws part of a stack (NOTIFY_ITEM_THROWN_AWAY, then the
  stack's new count).
- A give (CMD_GIVE_ITEM) to a player, an NPC or a monster hands the item over to the object on
  the target cell (or named by its object id): the stack's new count or the item's hand-over.
- An item posted on the market place (MSG_MARKET_POST_ITEM) at a price of 1 to MAX_PRICE leaves
  the bag for the market officer, whole.
"""

import struct

import messages as m
import notifications

KIND_CONSUMABLE = 3
KIND_FOOD = 7
KIND_INSTANT = 9
USED_BY_REQUEST = (KIND_CONSUMABLE, KIND_FOOD, KIND_INSTANT)
POTION_POINTS = 15
MAX_PRICE = 500000
MARKET_RECEIVER = "Market Officer"
# The point a potion raises, by its internal name.
POTIONS = {"RedPotion": "hp", "BluePotion": "mp", "GreenPotion": "sp"}
POINT_NOTICES = {"hp": "NOTIFY_HP", "mp": "NOTIFY_MP", "sp": "NOTIFY_SP"}
# The text form of the common command carries a target; the value form does not.
NO_TARGET = (None, 0, -1)


def maxima(stats, level):
    """The highest HP, MP and SP the client allows the character (its own formulas, without
    the bonuses of items and ranks)."""
    strength, vitality = stats["strength"], stats["vitality"]
    intelligence, magic = stats["intelligence"], stats["magic"]
    return {"hp": 3 * vitality + 2 * level + strength // 2,
            "mp": 2 * (magic + level) + intelligence // 2,
            "sp": 2 * (strength + level)}


def _notify(name, body):
    return ("RAW", {"bytes": notifications.notification(name, body)})


def _count(bag, count):
    return ("NOTIFY_ITEM_COUNT", {"bag": bag, "count": count, "unlock": 1})


class BagUse:
    """The uses, drops and gives of one player, over the bag the warehouse keeper keeps."""

    def __init__(self, keeper, points, sheet, level):
        self.keeper = keeper
        self.points = dict(points)  # hp, mp and sp as the server last told them
        self.sheet = sheet  # the stats, which give the maxima
        self.level = level

    def answer(self, name, fields, sub_type, world):
        """(message name, fields) pairs in reply; None when the request is not one of these."""
        if name != "MSG_COMMON_COMMAND":
            return None
        if sub_type == m.CMD_USE_ITEM and fields.get("value4") in NO_TARGET:
            return self.use(fields.get("value1", -1))
        if sub_type == m.CMD_ITEM_DROP:
            return self.drop(fields.get("value1", -1), fields.get("value2", 1), world)
        if sub_type == m.CMD_GIVE_ITEM:
            receiver = world.receiver(fields.get("value4", 0), fields.get("value2", 0),
                                      fields.get("value3", 0))
            return self.give(fields.get("dir", -1), fields.get("value1", 1), receiver)
        return None

    def use(self, bag):
        item = self.keeper.item(bag)
        if item is None or item.get("kind") not in USED_BY_REQUEST:
            return []
        out = self.effect(item["name"])
        if item["count"] > 1:
            item["count"] -= 1
            return out + [_count(bag, item["count"])]
        self.keeper.bag[bag] = None
        return out + [_notify("NOTIFY_ITEM_USED_UP", struct.pack("<hB", bag, 1))]

    def effect(self, item_name):
        point = POTIONS.get(item_name)
        if point is None:
            return []
        highest = maxima(self.sheet.stats, self.level)[point]
        raised = min(self.points[point] + POTION_POINTS, highest)
        if raised <= self.points[point]:
            return []  # nothing to raise; a point told again unchanged would read as damage
        self.points[point] = raised
        return [_notify(POINT_NOTICES[point], struct.pack("<h", raised))]

    def drop(self, bag, count, world):
        item = self.keeper.item(bag)
        if item is None or count < 1:
            return []
        x, y = world.player["x"], world.player["y"]
        ground = ("MSG_MAP_VIEW_EVENT", {
            "sub_type": m.CMD_ITEM_DROP, "x": x, "y": y, "sprite": item.get("sprite", 0),
            "frame": item.get("sprite_frame", 0), "colour": item.get("colour", 0)})
        if count < item["count"]:
            item["count"] -= count
            return [ground, _notify("NOTIFY_ITEM_THROWN_AWAY", struct.pack("<Hi", bag, count)),
                    _count(bag, item["count"])]
        self.keeper.bag[bag] = None
        return [ground, _notify("NOTIFY_ITEM_DROPPED", struct.pack("<hi", bag, item["count"]))]

    def post(self, bag, price):
        item = self.keeper.item(bag)
        if item is None or not 1 <= price <= MAX_PRICE:
            return []
        return self.keeper.hand_over(bag, item["count"], MARKET_RECEIVER)

    def give(self, bag, count, receiver):
        if self.keeper.item(bag) is None or count < 1 or receiver is None:
            return []
        return self.keeper.hand_over(bag, min(count, self.keeper.item(bag)["count"]), receiver)
