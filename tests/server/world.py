"""The demo world of the game server: one player on the sample town map, with other players,
NPCs, corpses, ground items and dynamic objects around it.

World.answer answers the game connection: the join (accepted when it carries the shared check
values), the world request (the character, its items and the world data with the snapshot of
what the client's screen shows), motion requests and object information requests, and
echoes the player's chat lines as the player's own speech; the logout cancel and the change of
city, which the client counts as unconfirmed commands, are accepted as motions are. The town's
services answer through their modules: the shops, the warehouse, the market place and the
trade balls (market.py), the exchange, the guild, the quests, the ranks, the hunt bag, the
bag's own uses (bag_use.py) and the character's stats and skills (character_sheet.py).

Motion requests: a walk or run onto a free walkable cell is moved (with the snapshot of the
view's new edge), onto any other cell rejected (back to the player's cell); every other motion
is accepted. A script of reply kinds ("moved", "accepted", "accepted_alt", "rejected",
"recentre", "recentre_sound"), when given, decides the next replies instead, one each. The
first motion request also makes the fading corpses leave the view, so that they fade out.

  python3 tests/server/world.py [--name NAME] [--screen-mode N] [--pivot X Y]

prints what the world sends for a world request, for tests that play the server themselves:
one "body <hex>" line per message, "file <path> <hex>" with the map file the client needs, then
one line per thing in the snapshot ("owner", "corpse": id x y type name; "item": x y sprite
frame colour; "dynamic": x y type).
"""

import argparse
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
sys.path.insert(0, str(HERE.parents[1] / "tools" / "sampledata"))

import bag_use  # noqa: E402
import character_sheet  # noqa: E402
import exchange  # noqa: E402
import guild  # noqa: E402
import hunt_bag  # noqa: E402
import maps  # noqa: E402
import messages as m  # noqa: E402
import market  # noqa: E402
import quests  # noqa: E402
import ranks  # noqa: E402
import town_shops  # noqa: E402
import warehouse  # noqa: E402

m.BUILDERS.update(quests.BUILDERS)
m.BUILDERS.update(market.BUILDERS)
m.BUILDERS.update(warehouse.BUILDERS)
m.BUILDERS.update(town_shops.BUILDERS)

# The player's cell in the 40 x 35 view window.
PLAYER_COLUMN, PLAYER_ROW = 19, 17
# What the client's screen shows of the window, by screen mode: first column and row, width
# and height. Snapshots cover this part; a step uncovers one edge of it.
SHOWN = {m.SCREEN_MODE_800X600: (7, 8, 26, 20), m.SCREEN_MODE_640X480: (9, 10, 21, 16),
         m.SCREEN_MODE_1024X768: (3, 6, 33, 25)}

DEMO_MAP = maps.TOWN_CODE
# The pivot puts the player on the town's main road.
DEMO_PIVOT = (10, 5)
PLAYER_ID = 1
RUN_STAMINA = 1

# Around the player, inside what even the smallest screen shows: other players in equipment
# and colours (appearance words 2-4: weapon 5 and shield 1, armour, hauberk, leggings, helm,
# shoes and mantle of group 1, the groups the sample art has; colour words by layer), NPCs and
# monsters of every type with sample art and one without (the bunny), steady corpses of players
# and monsters, and a corpse that fades out at the player's first motion ("fades").
# Directions are chosen so that the sample art's body colours differ from the ground's.
OTHER_PLAYERS = [
    {"object_id": 2, "x": 25, "y": 19, "owner_type": 4, "dir": 3, "name": "Cyrene",
     "appearance1": 0x0250, "appearance2": 0x0051, "appearance3": 0x1101,
     "appearance4": 0x1110, "colour1": 0x20350011, "status": 0},
    {"object_id": 3, "x": 34, "y": 25, "owner_type": 1, "dir": 6, "name": "Doran",
     "appearance1": 0x1130, "appearance2": 0x1051, "appearance3": 0x1110,
     "appearance4": 0x1000, "colour1": 0x00200604, "admin": 1},
    {"object_id": 6, "x": 21, "y": 25, "owner_type": 3, "dir": 3, "name": "Mirek",
     "appearance1": 0x0321, "appearance2": 0x0050, "appearance3": 0x0101,
     "appearance4": 0x1100, "colour1": 0x00071000, "colour2": 0x00000300},
    {"object_id": 7, "x": 37, "y": 17, "owner_type": 5, "dir": 4, "name": "Talia",
     "appearance1": 0x0472, "appearance2": 0x0001, "appearance3": 0x0110,
     "appearance4": 0x0100, "colour1": 0x01090000},
]
OTHER_PLAYERS += exchange.PLAYERS
NPCS = [
    {"object_id": 10001, "x": 22, "y": 17, "owner_type": 15, "dir": 3, "name": "Shop1"},
    {"object_id": 10002, "x": 36, "y": 20, "owner_type": 10, "dir": 3, "name": "Slime",
     "status": 0x00000100},
    {"object_id": 10004, "x": 33, "y": 21, "owner_type": 12, "dir": 4, "name": "Bunny"},
    {"object_id": 10005, "x": 24, "y": 27, "owner_type": 14, "dir": 3, "name": "Orc"},
    {"object_id": 10006, "x": 27, "y": 19, "owner_type": 21, "dir": 3, "name": "Guard"},
    {"object_id": 10007, "x": 38, "y": 25, "owner_type": 28, "dir": 4, "name": "Troll"},
]
# The town NPCs of the NPC menu besides the shop keeper and the guard, in two rows four cells
# above and below the player: each type of the menu once, named in the 5 characters an NPC's
# name has on the wire.
TOWN_NPCS = [
    {"object_id": 10100 + i, "x": x, "y": y, "owner_type": t, "dir": 3, "name": f"N{t}"}
    for i, (t, x, y) in enumerate([
        (19, 21, 18), (20, 23, 18), (24, 25, 18), (25, 27, 18), (26, 31, 18), (32, 33, 18),
        (67, 35, 18), (68, 22, 26), (69, 24, 26), (90, 26, 26), (111, 28, 26), (129, 30, 26),
        (130, 32, 26), (131, 20, 26)])
]
NPCS += TOWN_NPCS
CORPSES = [
    {"object_id": 4, "x": 27, "y": 27, "owner_type": 1, "dir": 2, "name": "Ewan",
     "appearance1": 0x0210, "appearance3": 0x1100, "appearance4": 0x0100,
     "colour1": 0x00300000},
    {"object_id": 10003, "x": 31, "y": 16, "owner_type": 10, "dir": 6, "name": "Slim2"},
    {"object_id": 5, "x": 33, "y": 21, "owner_type": 4, "dir": 6, "name": "Fenn"},
    {"object_id": 10008, "x": 20, "y": 20, "owner_type": 14, "dir": 3, "name": "Orc2"},
    {"object_id": 10009, "x": 35, "y": 27, "owner_type": 28, "dir": 2, "name": "Trol2",
     "fades": True},
]
ITEMS = [
    {"x": 30, "y": 23, "sprite": 6, "frame": 0, "colour": 0},
    {"x": 24, "y": 24, "sprite": 1, "frame": 2, "colour": 3},
    {"x": 33, "y": 21, "sprite": 6, "frame": 1, "colour": 0},
]
DYNAMICS = [
    {"x": 21, "y": 28, "type": 1},
    {"x": 38, "y": 18, "type": 6},
    {"x": 33, "y": 21, "type": 2},
]

# Requests without a reply of their own that the client counts as unconfirmed commands.
COUNTED_COMMANDS = ("MSG_LOGOUT_CANCEL", "MSG_CHANGE_CITY")

REPLY_KINDS = {
    "moved": m.MOTION_REPLY_MOVED, "accepted": m.MOTION_REPLY_ACCEPTED,
    "accepted_alt": m.MOTION_REPLY_ACCEPTED_ALT, "rejected": m.MOTION_REPLY_REJECTED,
    "recentre": m.MOTION_REPLY_RECENTRE, "recentre_sound": m.MOTION_REPLY_RECENTRE_SOUND,
}

# Every item that may be sold carries endurance: the client refuses to offer one at 0 (an
# exhausted item), consumables included. The shops' potions carry 1 as well.
BAG = [
    {"name": "ShortSword", "count": 1, "kind": 1, "equip_position": 8, "worn": 1,
     "endurance": 300, "weight": 100, "sprite": 1, "sprite_frame": 2, "bag_x": 40, "bag_y": 30},
    {"name": "Gold", "count": 500, "kind": 6, "sprite": 6, "bag_x": 60, "bag_y": 40},
    {"name": "RedPotion", "count": 3, "kind": 7, "endurance": 1, "sprite": 6, "sprite_frame": 1,
     "bag_x": 80, "bag_y": 20},
    {"name": "LeatherCap", "count": 1, "kind": 1, "equip_position": 1, "endurance": 200,
     "weight": 100, "sprite": 2, "bag_x": 110, "bag_y": 10},
    {"name": "LeatherArmor", "count": 1, "kind": 1, "equip_position": 2, "endurance": 400,
     "weight": 300, "sprite": 3, "bag_x": 140, "bag_y": 40},
    {"name": "BluePotion", "count": 2, "kind": 7, "endurance": 1, "sprite": 6, "sprite_frame": 2,
     "bag_x": 100, "bag_y": 60},
    # A sword that carries a stone's effect (hitting probability at level 3), which the
    # enchanting extracts; the manufacture's anvil and the iron bar's ingredients, so that a
    # player whose hands are free can manufacture.
    {"name": "IronSword", "count": 1, "kind": 1, "equip_position": 8, "endurance": 300,
     "weight": 100, "attribute": 2 << 12 | 3 << 8, "sprite": 1, "sprite_frame": 3, "bag_x": 15,
     "bag_y": 20},
    {"name": "SmithsAnvil", "count": 1, "kind": 10, "endurance": 100, "weight": 100,
     "sprite": 6, "sprite_frame": 113, "bag_x": 160, "bag_y": 10},
    {"name": "IronOre", "count": 2, "kind": 5, "sprite": 6, "sprite_frame": 57, "bag_x": 58,
     "bag_y": 70},
    {"name": "Coal", "count": 1, "kind": 5, "sprite": 6, "sprite_frame": 58, "bag_x": 80,
     "bag_y": 75},
]
WAREHOUSE = [
    {"name": "WoodShield", "count": 1, "kind": 1, "equip_position": 7, "endurance": 150,
     "weight": 300, "sprite": 1, "sprite_frame": 7},
    {"name": "Gold", "count": 2000, "kind": 6, "sprite": 6, "warehouse_page": 1},
]
WAREHOUSE += warehouse.ITEMS
SPELLS = [1, 1, 0, 1]
ENTRY_POINTS = {"hp": 30, "mp": 20, "sp": 15}
STAT_POINTS = 3
SKILLS = [20] * 24


# The layout of each part of a snapshot cell, by its record.
SNAPSHOT_LAYOUTS = {
    "owner": lambda r: m.NPC_OWNER if r["object_id"] >= m.PLAYER_ID_LIMIT else m.PLAYER_OWNER,
    "corpse": lambda r: m.NPC_OWNER if r["object_id"] >= m.PLAYER_ID_LIMIT else m.PLAYER_CORPSE,
    "item": lambda r: m.GROUND_ITEM,
    "dynamic": lambda r: m.DYNAMIC_OBJECT,
}


def _fields_of(layout, record):
    """The fields of the record that the layout has (the world keeps positions besides)."""
    names = {f.name for f in layout.fields}
    return {k: v for k, v in record.items() if k in names}


def default_character(name):
    return {"name": name, "gender": 1, "skin": 1, "level": 1, "experience": 0, "strength": 10,
            "vitality": 10, "dexterity": 10, "intelligence": 10, "magic": 10, "charisma": 10,
            "appearance1": 0, "map": DEMO_MAP}


class World:
    """One player's world on one game connection."""

    def __init__(self, settings=None, characters=(), pivot=DEMO_PIVOT, replies=()):
        self.settings = settings
        self.characters = {c["name"]: c for c in characters}
        self.pivot = pivot
        self.replies = list(replies)
        self.walkable = [[not cell.flags & maps.BLOCKED for cell in row]
                         for row in maps.town_cells()]
        self.screen_mode = m.SCREEN_MODE_800X600
        self.player = None
        self.owners = {o["object_id"]: dict(o) for o in OTHER_PLAYERS + NPCS}
        self.corpses = {c["object_id"]: dict(c) for c in CORPSES}
        self.hunt_bag = hunt_bag.HuntBag([item["name"] for item in BAG])
        self.ranks_sent = False
        self.keeper = warehouse.Keeper(BAG, WAREHOUSE)
        self.shops = town_shops.TownShops(self.keeper)
        self.quest_desk = quests.QuestDesk()
        self.quest_book = quests.QuestBook()
        self.listings = None
        self.bag_use = None
        self.sheet = None

    # --- The character and what it sees -------------------------------------------------------

    def enter(self, name, screen_mode):
        """The player of that name at the pivot; the messages of the world request."""
        self.screen_mode = screen_mode if screen_mode in SHOWN else m.SCREEN_MODE_800X600
        c = self.characters.get(name) or default_character(name)
        self.shops = town_shops.TownShops(self.keeper, c["intelligence"],
                                          {k for k, flag in enumerate(SPELLS) if flag})
        px, py = self.pivot
        self.player = {"object_id": PLAYER_ID, "x": px + PLAYER_COLUMN, "y": py + PLAYER_ROW,
                       "owner_type": c["gender"] * 3 - 3 + c["skin"], "dir": 5, "name": name,
                       "appearance1": c["appearance1"], "colour1": 0, "status": 0, "admin": 0}
        self.owners[PLAYER_ID] = self.player
        self.listings = market.Listings(name, self.keeper, self.shops)
        self.sheet = character_sheet.Sheet(c, STAT_POINTS)
        self.bag_use = bag_use.BagUse(self.keeper, ENTRY_POINTS, self.sheet, c["level"])
        return [
            # Points under the maxima that the stats give (37, 27 and 22 at level 1 with 10 in
            # every stat), so that the gauges keep them as they are.
            ("MSG_PLAYER_CHARACTER", {
                **ENTRY_POINTS, "level": c["level"], "strength": c["strength"],
                "intelligence": c["intelligence"], "vitality": c["vitality"],
                "dexterity": c["dexterity"], "magic": c["magic"], "charisma": c["charisma"],
                "stat_points": STAT_POINTS, "experience": c["experience"], "enemy_kills": town_shops.ENEMY_KILLS_AT_ENTRY,
                "prize_gold": 15, **guild.town_and_guild(name, DEMO_MAP)}),
            ("MSG_PLAYER_ITEMS", {"bag": BAG, "warehouse": WAREHOUSE, "spells": SPELLS,
                                  "skills": SKILLS}),
            ("MSG_WORLD_DATA", {
                "object_id": PLAYER_ID, "pivot_x": px, "pivot_y": py,
                "owner_type": self.player["owner_type"],
                "appearance1": self.player["appearance1"], "map": c.get("map", DEMO_MAP),
                "location": DEMO_MAP, "day_night": 1, "cells": self.snapshot(self.shown())}),
        ]

    def fade_corpses(self):
        """The corpses that fade out once the player moves: each leaves the view (an owner
        presence that rejects it), which turns a steady corpse into a fading one, and is
        forgotten, so that the client's request for it gets no answer."""
        out = []
        for object_id, corpse in list(self.corpses.items()):
            if corpse.get("fades"):
                message = (m.OWNER_PRESENCE_NPC if object_id >= m.PLAYER_ID_LIMIT
                           else m.OWNER_PRESENCE_PLAYER)
                out.append(("MSG_OWNER_PRESENCE",
                            dict(_fields_of(message.layout, corpse), sub_type=m.CMD_REJECT)))
                del self.corpses[object_id]
        return out

    def window_pivot(self):
        return self.player["x"] - PLAYER_COLUMN, self.player["y"] - PLAYER_ROW

    def shown(self):
        """(origin x, origin y, width, height): the map cells the client's screen shows."""
        first_column, first_row, width, height = SHOWN[self.screen_mode]
        px, py = self.window_pivot()
        return px + first_column, py + first_row, width, height

    def cells_at(self):
        """Map cell -> the parts of a snapshot cell (without dx, dy)."""
        cells = {}
        for owner in self.owners.values():
            cells.setdefault((owner["x"], owner["y"]), {})["owner"] = owner
        for corpse in self.corpses.values():
            cells.setdefault((corpse["x"], corpse["y"]), {})["corpse"] = corpse
        for item in ITEMS:
            cells.setdefault((item["x"], item["y"]), {})["item"] = item
        for dynamic in DYNAMICS:
            cells.setdefault((dynamic["x"], dynamic["y"]), {})["dynamic"] = dynamic
        return cells

    def in_area(self, area, only=None):
        """(x, y, parts) of the cells of the area (origin x, origin y, width, height) that hold
        something, row by row, or of those that `only` accepts (a function of the offsets)."""
        ox, oy, width, height = area
        out = []
        for (x, y), parts in sorted(self.cells_at().items(), key=lambda c: (c[0][1], c[0][0])):
            dx, dy = x - ox, y - oy
            if 0 <= dx < width and 0 <= dy < height and (only is None or only(dx, dy)):
                out.append((x, y, parts))
        return out

    def snapshot(self, area, only=None):
        """The snapshot cells of the area, as messages.map_snapshot takes them."""
        ox, oy, _, _ = area
        out = []
        for x, y, parts in self.in_area(area, only):
            cell = {"dx": x - ox, "dy": y - oy}
            for part, record in parts.items():
                cell[part] = _fields_of(SNAPSHOT_LAYOUTS[part](record), record)
            out.append(cell)
        return out

    # --- Motions -------------------------------------------------------------------------------

    def free(self, x, y):
        if not (0 <= y < len(self.walkable) and 0 <= x < len(self.walkable[0])):
            return False
        if not self.walkable[y][x]:
            return False
        return all((o["x"], o["y"]) != (x, y) for k, o in self.owners.items() if k != PLAYER_ID)

    def step(self, direction, stamina_cost):
        """Moves the player and gives the moved reply with the view's new edge."""
        dx, dy = m.DIR_STEPS[direction]
        self.player["x"] += dx
        self.player["y"] += dy
        self.player["dir"] = direction
        ox, oy, width, height = area = self.shown()

        def on_new_edge(cx, cy):
            return ((dx > 0 and cx == width - 1) or (dx < 0 and cx == 0)
                    or (dy > 0 and cy == height - 1) or (dy < 0 and cy == 0))

        return ("MSG_MOTION_REPLY", {
            "kind": m.MOTION_REPLY_MOVED, "origin_x": ox, "origin_y": oy, "dir": direction,
            "stamina_cost": stamina_cost, "cells": self.snapshot(area, on_new_edge)})

    def player_record(self):
        return _fields_of(m.MOTION_REPLY_RECORD, self.player)

    def motion(self, fields, motion):
        """The reply to one motion request."""
        direction = fields["dir"] if fields["dir"] in m.DIR_STEPS else self.player["dir"]
        moves = motion in (m.MOTION_MOVE, m.MOTION_RUN)
        stamina = RUN_STAMINA if motion == m.MOTION_RUN else 0
        if self.replies:
            kind = REPLY_KINDS[self.replies.pop(0)]
        elif not moves:
            kind = m.MOTION_REPLY_ACCEPTED
        else:
            dx, dy = m.DIR_STEPS[direction]
            here = (fields["x"], fields["y"]) == (self.player["x"], self.player["y"])
            free = self.free(self.player["x"] + dx, self.player["y"] + dy)
            kind = m.MOTION_REPLY_MOVED if here and free else m.MOTION_REPLY_REJECTED
        if kind == m.MOTION_REPLY_MOVED:
            return self.step(direction, stamina)
        if kind == m.MOTION_REPLY_REJECTED:
            return ("MSG_MOTION_REPLY", {"kind": kind, "x": self.player["x"],
                                         "y": self.player["y"]})
        if kind in (m.MOTION_REPLY_RECENTRE, m.MOTION_REPLY_RECENTRE_SOUND):
            return ("MSG_MOTION_REPLY", dict(self.player_record(), kind=kind))
        return ("MSG_MOTION_REPLY", {"kind": kind})

    def object_info(self, object_id):
        """The full record of an object the client asks for; None for an unknown id."""
        record = self.owners.get(object_id)
        dead = 0
        if record is None:
            record, dead = self.corpses.get(object_id), 1
        if record is None:
            return None
        message = m.OWNER_MOTION_NPC if object_id >= m.PLAYER_ID_LIMIT else m.OWNER_MOTION_PLAYER
        return ("MSG_OWNER_MOTION",
                dict(_fields_of(message.layout, record), motion=m.MOTION_STOP, dead=dead))

    # --- The connection ------------------------------------------------------------------------

    def answer(self, name, fields, sub_type):
        """(message name, fields) pairs in reply to a received message."""
        if name == "MSG_PLAYER_JOIN":
            checks = (fields.get("check1"), fields.get("check2"))
            accepted = self.settings is None or checks == self.settings.join_check_values
            return [("MSG_PLAYER_JOIN_RESULT",
                     {"sub_type": m.CMD_CONFIRM if accepted else m.CMD_REJECT})]
        if name == "MSG_WORLD_REQUEST":
            return self.enter(fields["name"], fields["screen_mode"])
        if self.player is None:
            return []
        if name == "MSG_MOTION_REQUEST":
            return [self.motion(fields, sub_type)] + self.fade_corpses()
        if name == "MSG_OBJECT_INFO_REQUEST":
            info = self.object_info(sub_type)
            return [info] if info else []
        if name in COUNTED_COMMANDS:
            # The client counts these among its unconfirmed commands: the acceptance counts
            # them down.
            return [("MSG_MOTION_REPLY", {"kind": m.MOTION_REPLY_ACCEPTED})]
        city_hall = quests.answer(name, fields)
        if city_hall is None:
            city_hall = self.quest_book.answer(name, fields)
        if city_hall is not None:
            return city_hall
        desk = self.quest_desk.answer(name, fields)
        if desk is not None:
            return [("RAW", {"bytes": message}) for message in desk]
        if name == "MSG_MARKET_POST_ITEM":
            # A good post takes the item out of the bag (a bag index without an item or a price
            # out of 1..500000 changes nothing); the item joins the own listings.
            item = dict(self.keeper.item(fields.get("bag_index", -1)) or {})
            posted = self.bag_use.post(fields.get("bag_index", -1), fields.get("price", 0))
            if posted:
                self.listings.post(item, fields["price"])
            return posted
        trades = self.listings.answer(name, fields)
        if trades is None:
            trades = market.answer(name, fields)
        if trades is not None:
            return trades
        if name == "MSG_CHAT" and "text" in fields:
            return [self.chat_echo(fields)]
        if name == "MSG_KEEP_ALIVE" and not self.ranks_sent:
            # The ranks around and the achievements come with the first keep-alive in the world.
            self.ranks_sent = True
            return ranks.at_entry() + self.shops.at_entry()
        personal = ranks.answer(name, fields, sub_type)
        if personal is None:
            personal = self.hunt_bag.answer(name, fields, sub_type, self.player["name"])
        if personal is not None:
            return personal
        bought = self.shops.answer(name, fields, sub_type)
        if bought is not None:
            return bought
        kept = self.keeper.answer(name, fields, sub_type)
        if kept is not None:
            return kept
        used = self.bag_use.answer(name, fields, sub_type, self)
        if used is None:
            used = self.sheet.answer(name, fields, sub_type)
        if used is not None:
            return used
        traded = exchange.answer(name, fields, sub_type, BAG)
        if traded is not None:
            return traded
        return guild.answer(name, fields, sub_type, self.player["name"])

    def receiver(self, object_id, x, y):
        """The name of the object a give names by its id, else of the one on the cell; None
        when there is none."""
        owner = self.owners.get(object_id) if object_id else None
        if owner is None:
            owner = next((o for k, o in self.owners.items()
                          if k != PLAYER_ID and (o["x"], o["y"]) == (x, y)), None)
        return owner["name"] if owner else None

    def chat_echo(self, fields):
        """The player's chat line as the server hands it to everyone who hears it: spoken by the
        player's occupant on its cell, in the channel the client asked for."""
        return ("MSG_CHAT", {"object_id": PLAYER_ID, "x": self.player["x"], "y": self.player["y"],
                             "name": self.player["name"], "channel": fields["channel"],
                             "text": fields["text"]})


def dump(name, screen_mode, pivot):
    world = World(pivot=pivot)
    lines = [f"body {m.build(n, **f).hex()}" for n, f in world.enter(name, screen_mode)]
    lines.append(f"file mapdata/{DEMO_MAP}.amd {maps.town_amd().hex()}")
    for x, y, parts in world.in_area(world.shown()):
        for part in ("owner", "corpse"):
            if part in parts:
                o = parts[part]
                lines.append(f"{part} {o['object_id']} {x} {y} {o['owner_type']} {o['name']}")
        if "item" in parts:
            i = parts["item"]
            lines.append(f"item {x} {y} {i['sprite']} {i['frame']} {i['colour']}")
        if "dynamic" in parts:
            lines.append(f"dynamic {x} {y} {parts['dynamic']['type']}")
    return lines


def main(argv=None):
    parser = argparse.ArgumentParser(description="Prints what the demo world sends on entry.")
    parser.add_argument("--name", default="Aldric")
    parser.add_argument("--screen-mode", type=int, default=m.SCREEN_MODE_800X600)
    parser.add_argument("--pivot", type=int, nargs=2, default=DEMO_PIVOT)
    args = parser.parse_args(argv)
    print("\n".join(dump(args.name, args.screen_mode, tuple(args.pivot))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
