"""Every message the client can send in the demo world, with what the demo answers or why no
answer is due; and every scenario's game server answering as the demo does."""

import pathlib
import re
import struct
import unittest

import demo_probe as p
import messages as m
import quests
import server
import warehouse
import world

SRC = p.SOURCE / "src"
CMD = {name: int(value, 16) for name, value in re.findall(
    r"(CMD_\w+) = (0x[0-9A-F]+)", (SRC / "net/common_commands.h").read_text())}
IDS = {name: int(value, 16) for name, value in re.findall(
    r"(MSG_\w+) = (0x[0-9A-F]+)", (SRC / "net/message_ids.h").read_text())}
# Ids of both directions: the client sends these too, with bodies of its own.
SHARED = ("MSG_CHAT", "MSG_MARKET_SELLER_LIST", "MSG_MARKET_ITEM_LIST", "MSG_GROUND_ITEM_INFO")

BAG = {item["name"]: k for k, item in enumerate(world.BAG)}
CYRENE = next(o for o in world.OTHER_PLAYERS if o["name"] == "Cyrene")
ORC = next(o for o in world.NPCS if o["name"] == "Orc")


def common(name, *values, **fields):
    return p.common(CMD[name], *values, **fields)


def sell_list(bag, count):
    fields = {f"bag_index{k}": 255 for k in range(m.SELL_LIST_ENTRIES)}
    fields.update(bag_index0=bag, count0=count)
    return p.request(m.MSG_SELL_LIST, **fields)


def join(message):
    check1, check2 = p.SETTINGS.join_check_values
    return p.request(message, name="Aldric", check1=check1, check2=check2,
                     screen_mode=m.SCREEN_MODE_800X600)


def quest_talk():
    return common("CMD_NPC_TALK", quests.TALK_QUEST, 1)


# (message, the request, what the demo answers first; requests sent before it). The player
# stands in the demo town with the demo bag; the world is entered before each row except the
# join and the world request.
ANSWERED = [
    ("MSG_PLAYER_JOIN", join(m.MSG_PLAYER_JOIN), ["MSG_PLAYER_JOIN_RESULT"], None),
    ("MSG_WORLD_REQUEST", join(m.MSG_WORLD_REQUEST),
     ["MSG_PLAYER_CHARACTER", "MSG_PLAYER_ITEMS", "MSG_WORLD_DATA"], None),
    ("MSG_MOTION_REQUEST", p.motion_layout(m.MSG_MOTION_REQUEST, m.MOTION_STOP, dir=5),
     ["MSG_MOTION_REPLY"], ()),
    ("MSG_STATUS_REQUEST", p.motion_layout(m.MSG_STATUS_REQUEST), ["NOTIFY_STATUS_DATA"], ()),
    ("MSG_TOP_LISTS_REQUEST", p.motion_layout(m.MSG_TOP_LISTS_REQUEST), ["NOTIFY_TOP_LISTS"] * 6,
     ()),
    ("MSG_LOGOUT_CANCEL", p.motion_layout(m.MSG_LOGOUT_CANCEL), ["MSG_MOTION_REPLY"], ()),
    ("MSG_CHANGE_CITY", p.motion_layout(m.MSG_CHANGE_CITY), ["MSG_MOTION_REPLY"], ()),
    ("MSG_KEEP_ALIVE", p.request(m.MSG_KEEP_ALIVE), ["MSG_PLAYER_RANKS"], ()),
    ("MSG_OBJECT_INFO_REQUEST", p.request(m.MSG_OBJECT_INFO_REQUEST, CYRENE["object_id"]),
     ["MSG_OWNER_MOTION"], ()),
    ("MSG_CHAT", p.chat("hello"), ["MSG_CHAT"], ()),
    ("MSG_NEWS_FILE_SIZE", p.request(m.MSG_NEWS_FILE_SIZE, size=0), ["MSG_NEWS_TEXT"], ()),
    ("MSG_CREATE_GUILD", p.request(m.MSG_CREATE_GUILD, guild="Night Watch"),
     ["MSG_CREATE_GUILD_RESULT"], ()),
    ("MSG_DISBAND_GUILD", p.request(m.MSG_DISBAND_GUILD), ["MSG_DISBAND_GUILD_RESULT"], ()),
    ("MSG_CITIZENSHIP_REQUEST", p.request(m.MSG_CITIZENSHIP_REQUEST), ["MSG_CITIZENSHIP_RESULT"],
     ()),
    ("MSG_BOOK_ARENA", p.request(m.MSG_BOOK_ARENA, arena=1), ["MSG_ARENA_BOOKING"], ()),
    ("MSG_TELEPORT_LIST_REQUEST", p.request(m.MSG_TELEPORT_LIST_REQUEST), ["MSG_TELEPORT_LIST"],
     ()),
    ("MSG_TELEPORT_REQUEST", p.request(m.MSG_TELEPORT_REQUEST,
                                       destination=quests.REFUSED_DESTINATION),
     ["MSG_TELEPORT_REFUSED"], ()),
    ("MSG_QUEST_ENABLE", p.request(m.MSG_QUEST_ENABLE), ["MSG_QUEST_PROGRESS"], ()),
    ("MSG_QUEST_DISABLE", p.request(m.MSG_QUEST_DISABLE), ["MSG_QUEST_PROGRESS"], ()),
    ("MSG_TAKE_BANK_ITEM", p.request(m.MSG_TAKE_BANK_ITEM, slot=1),
     ["MSG_TAKE_BANK_ITEM_RESULT"], ()),
    ("MSG_SELL_LIST", sell_list(BAG["LeatherArmor"], 1), ["NOTIFY_ITEM_GIVEN_TO_NPC"], ()),
    ("MSG_STATS_CHANGE", p.request(m.MSG_STATS_CHANGE, strength=1, vitality=2),
     ["NOTIFY_STATS_CHANGED", "NOTIFY_STAT_POINTS"], ()),
    ("MSG_RANK_STATS_CHANGE", p.request(m.MSG_RANK_STATS_CHANGE), ["MSG_RANK_STATUS"], ()),
    ("MSG_MARKET_SELLER_LIST", p.request(m.MSG_MARKET_SELLER_LIST), ["MSG_MARKET_SELLER_LIST"],
     ()),
    ("MSG_MARKET_ITEM_LIST", p.request(m.MSG_MARKET_ITEM_LIST, seller="Aldric"),
     ["MSG_MARKET_ITEM_LIST"], ()),
    ("MSG_MARKET_POST_ITEM", p.request(m.MSG_MARKET_POST_ITEM, bag_index=BAG["LeatherCap"],
                                       price=100), ["NOTIFY_ITEM_GIVEN_TO_NPC"], ()),
    ("MSG_MARKET_BUY_ITEM", p.request(m.MSG_MARKET_BUY_ITEM, seller="Brisa", listing=7,
                                      price=250), ["NOTIFY_ITEM_OBTAINED", "NOTIFY_COINS"], ()),
    ("MSG_CONVERT_BALLS", p.request(m.MSG_CONVERT_BALLS, ball=1, amount=3),
     ["NOTIFY_CONTRIBUTION_32"], ()),
    ("MSG_QUEST_ACCEPT", p.request(m.MSG_QUEST_ACCEPT, quest_id=quests.OFFERS[0]["quest_id"]),
     ["MSG_CHARACTER_QUESTS"], ()),
    ("MSG_ENCHANT_EXTRACT", struct.pack("<IHi", m.MSG_ENCHANT_EXTRACT, 0, 0), ["MSG_SET_VALUE"],
     ()),
    ("CMD_USE_ITEM", common("CMD_USE_ITEM", BAG["RedPotion"]), ["NOTIFY_HP", "NOTIFY_ITEM_COUNT"],
     ()),
    ("CMD_ITEM_DROP", common("CMD_ITEM_DROP", BAG["LeatherCap"], 1, text="LeatherCap"),
     ["MSG_MAP_VIEW_EVENT", "NOTIFY_ITEM_DROPPED"], ()),
    ("CMD_GIVE_ITEM", common("CMD_GIVE_ITEM", 1, ORC["x"], ORC["y"], text="LeatherCap",
                             dir=BAG["LeatherCap"]), ["NOTIFY_ITEM_GIVEN_TO_NPC"], ()),
    ("CMD_SELL_QUERY", common("CMD_SELL_QUERY", BAG["LeatherArmor"], 24, 1, text="LeatherArmor"),
     ["NOTIFY_SELL_OFFER"], ()),
    ("CMD_SELL_ITEM", common("CMD_SELL_ITEM", BAG["LeatherArmor"], 1),
     ["NOTIFY_SELL_CONFIRM_CLOSE", "NOTIFY_ITEM_GIVEN_TO_NPC"], ()),
    ("CMD_REPAIR_QUERY", common("CMD_REPAIR_QUERY", BAG["ShortSword"], 24, text="ShortSword"),
     ["NOTIFY_REPAIR_OFFER"], ()),
    ("CMD_REPAIR_ITEM", common("CMD_REPAIR_ITEM", BAG["ShortSword"]), ["NOTIFY_ITEM_REPAIRED"],
     ()),
    ("CMD_BUY_ITEM", common("CMD_BUY_ITEM", 1, text="RedPotion"), ["NOTIFY_ITEM_PURCHASED"], ()),
    ("CMD_TRADE_SHOP_BUY", common("CMD_TRADE_SHOP_BUY", 1, 2, text="RedPotion"),
     ["NOTIFY_ITEM_PURCHASED"], ()),
    ("CMD_LEARN_MAGIC", common("CMD_LEARN_MAGIC", text="Create-Food"), ["NOTIFY_MAGIC_LEARNED"],
     ()),
    ("CMD_SELECT_SKILL", common("CMD_SELECT_SKILL", 0), ["NOTIFY_SKILL_SELECTED"], ()),
    ("CMD_EXCHANGE_REQUEST", common("CMD_EXCHANGE_REQUEST", 1, text="Perrin",
                                    dir=BAG["LeatherCap"]), ["NOTIFY_EXCHANGE_START"], ()),
    ("CMD_EXCHANGE_ADD", common("CMD_EXCHANGE_ADD", BAG["Gold"], 20),
     ["NOTIFY_EXCHANGE_ITEM_ADDED"], ()),
    ("CMD_EXCHANGE_CONFIRM", common("CMD_EXCHANGE_CONFIRM"),
     ["NOTIFY_EXCHANGE_PARTNER_CONFIRMED", "NOTIFY_EXCHANGE_DONE"], ()),
    ("CMD_EXCHANGE_CANCEL", common("CMD_EXCHANGE_CANCEL"), ["NOTIFY_EXCHANGE_CANCELLED"], ()),
    ("CMD_GUILD_LEAVE", common("CMD_GUILD_LEAVE", text=""), ["CMD_GUILD_LEAVE_APPROVED"], ()),
    ("CMD_ARENA_TICKETS", common("CMD_ARENA_TICKETS"), ["NOTIFY_ARENA_RESERVATION"], ()),
    ("CMD_PARTY", common("CMD_PARTY", 2), ["NOTIFY_PARTY"], ()),
    ("CMD_NPC_TALK", quest_talk(), ["NOTIFY_QUEST_OFFER"], ()),
    ("CMD_QUEST_OFFER_ACCEPT", common("CMD_QUEST_OFFER_ACCEPT"), ["NOTIFY_QUEST_STATUS"],
     (quest_talk(),)),
    ("CMD_QUEST_CANCEL", common("CMD_QUEST_CANCEL", 1), ["NOTIFY_QUEST_CANCELLED"],
     (quest_talk(), common("CMD_QUEST_OFFER_ACCEPT"))),
    ("CMD_ACHIEVEMENT_REWARD", common("CMD_ACHIEVEMENT_REWARD"), ["NOTIFY_ACHIEVEMENT_PROGRESS"],
     ()),
    ("CMD_FRIEND_QUERY", common("CMD_FRIEND_QUERY", 0, text="Cyrene"), ["NOTIFY_FRIEND_STATE"],
     ()),
    ("CMD_GUILD_ONLINE_QUERY", common("CMD_GUILD_ONLINE_QUERY"), ["NOTIFY_GUILD_MEMBER_ONLINE"],
     ()),
    ("CMD_HUNT_BAG_WATCH", common("CMD_HUNT_BAG_WATCH", 1), ["NOTIFY_HUNT_BAG_ADDED"], ()),
    ("CMD_HUNT_BAG_TOGGLE", common("CMD_HUNT_BAG_TOGGLE"), ["NOTIFY_HUNT_BAG_MODE"], ()),
    ("CMD_HUNT_BAG_ADD", common("CMD_HUNT_BAG_ADD", 1), ["NOTIFY_HUNT_BAG_CONTENTS"], ()),
    ("CMD_HUNT_BAG_TAKE", common("CMD_HUNT_BAG_TAKE", 0), ["NOTIFY_HUNT_BAG_CONTENTS"], ()),
    ("CMD_HUNT_BAG_RAFFLE", common("CMD_HUNT_BAG_RAFFLE"), ["NOTIFY_HUNT_BAG_CONTENTS"],
     (common("CMD_HUNT_BAG_ADD", 1),)),
    ("CMD_MIX_POTION", common("CMD_MIX_POTION"), ["NOTIFY_POTION_MIXED"], ()),
    ("CMD_MANUFACTURE", common("CMD_MANUFACTURE", text="Dagger"), ["NOTIFY_MANUFACTURE_DONE"], ()),
    ("CMD_CRAFT", common("CMD_CRAFT", text=""), ["NOTIFY_CRAFT_DONE"], ()),
    ("CMD_ITEM_UPGRADE", common("CMD_ITEM_UPGRADE", BAG["ShortSword"]), ["NOTIFY_ITEM_UPGRADED"],
     ()),
    ("CMD_APPLY_STONE", common("CMD_APPLY_STONE", BAG["ShortSword"], 2),
     ["NOTIFY_ITEM_ATTRIBUTE"], ()),
    ("CMD_RECIPE_BUY", common("CMD_RECIPE_BUY", 0), ["NOTIFY_ITEM_OBTAINED"], ()),
    ("CMD_RECIPE_CRAFT", common("CMD_RECIPE_CRAFT", 0), ["NOTIFY_ITEM_OBTAINED"], ()),
]

# The requests that hold a bag item in the client until the server names it again (a use,
# drop, give, deposit or post waits for the item's next notice; a sale or repair query for the
# offer or the refusal), and the notices that let it go.
HOLDS = {"CMD_USE_ITEM", "CMD_ITEM_DROP", "CMD_GIVE_ITEM", "CMD_SELL_QUERY", "CMD_REPAIR_QUERY",
         "MSG_MARKET_POST_ITEM"}
RELEASES = {"NOTIFY_ITEM_COUNT", "NOTIFY_ITEM_USED_UP", "NOTIFY_ITEM_DROPPED",
            "NOTIFY_ITEM_GIVEN_TO_NPC", "NOTIFY_ITEM_DEPOSITED", "NOTIFY_SELL_OFFER",
            "NOTIFY_SELL_REFUSED", "NOTIFY_REPAIR_OFFER", "NOTIFY_REPAIR_REFUSED"}
# What counts an unconfirmed command down.
CONFIRMS = {"MSG_MOTION_REPLY", "NOTIFY_STATUS_DATA", "NOTIFY_TOP_LISTS"}

# The messages the demo leaves unanswered, and why none is due.
NONE_DUE = {
    "MSG_LOGOUT": "sent at the last three steps of the logout countdown, after which the client "
                  "closes the connection itself",
    "MSG_ITEM_POSITION": "the client placed the item in its bag; the server only keeps the place",
    "MSG_WINDOW_FOCUS": "tells the server the window lost or regained the focus",
    "MSG_OBSERVER_MOVE": "moves an observer's view; the demo's characters are never observers",
    "MSG_CTRL_W_REQUEST": "an admin's request; the demo's characters are no admins",
    "MSG_RESTART": "a restart after death; the demo's player never dies (no fights)",
    "MSG_REVIVE_ACCEPT": "answers an event's revival question, which follows a death",
    "MSG_REVIVE_DECLINE": "answers an event's revival question, which follows a death",
    "MSG_NPC_HEALTH_REQUEST": "the demo's monsters do not fight: their labels go without a "
                              "health bar",
    "MSG_GROUND_ITEM_INFO": "the ground item's tooltip keeps its picture's name without it",
    "MSG_TRADE_BUY": "a trade list's purchase: the trade lists are shown, not sold",
    "MSG_ENCHANT_UPGRADE": "answered only when the shards or fragments that extractions credited "
                           "pay for the level (crafting.py); a refusal is not modelled",
    "MSG_QUEST_REWARD": "the character's quests are shown with fixed progress, none finished",
    "MSG_QUEST_DISMISS": "the character's quests are shown with fixed progress",
    "MSG_STALL_OPEN": "the town has no market spot; the stall scenario answers it (stall.py)",
    "MSG_STALL_BUY": "the town has no market spot; the stall scenario answers it (stall.py)",
    "MSG_STALL_ITEM": "the own stall's list, which the stall scenario keeps (stall.py)",
    "MSG_STALL_STATE": "the town has no market spot; the stall scenario answers it (stall.py)",
    "CMD_MAGIC_CAST": "spells' effects are fights' and are not modelled",
    "CMD_TOGGLE_COMBAT_MODE": "fights are not modelled",
    "CMD_SPECIAL_ABILITY": "the demo's characters have no special ability",
    "CMD_USE_SKILL": "the town has no ore, fish or field to yield; the skill runs until the "
                     "player moves",
    "CMD_FISH": "fishing needs the server's fish, which the town's water has none of",
    "CMD_USE_CANDY": "the candy keys use a candy of the bag; the demo's bag and shops have none",
    "CMD_SLATES_COMBINE": "the demo's bag holds no slates",
    "CMD_EQUIP_ITEM": "the client wears the item at once; the server tells the others",
    "CMD_RELEASE_ITEM": "the client takes the item off at once; the server tells the others",
    "CMD_WAREHOUSE_PAGE": "the server keeps the page for the deposit that follows",
    "CMD_MAGIC_TALK_CLOSED": "tells the server the NPC talk closed",
    "CMD_DISCONNECT_ACK": "acknowledges the server's disconnect notice",
    "CMD_GUILD_NAME_QUERY": "a label's guild name; the demo's players belong to no guild",
    "CMD_GUILD_JOIN_APPROVED": "the guild master's answer goes to the player who asked",
    "CMD_GUILD_JOIN_REFUSED": "the guild master's answer goes to the player who asked",
    "CMD_GUILD_LEAVE_APPROVED": "the guild master's answer goes to the player who asked",
    "CMD_GUILD_LEAVE_REFUSED": "the guild master's answer goes to the player who asked",
    "CMD_PARTY_ANSWER": "the answer to an invitation goes to the player who invited",
    "CMD_REPAIR_ALL": "the blacksmith's repair of every item is not modelled; one item's is",
    "CMD_HOME_KEY": "a recall home; the demo has one town",
    "CMD_MAP_GOTO": "the guide map's move to a fixed cell: the demo has one map and no "
                    "teleports on it",
    "CMD_PLAY_MODE_CHANGE": "the play modes are not modelled",
    "CMD_TAKE_PRIZE_GOLD": "the city hall's prize gold is shown, not paid",
    "CMD_HERO_ITEM": "the demo's characters have no hero points",
    "CMD_DK_ITEM": "the demo's characters are no Dark Knights",
    "CMD_MAJESTY_PURCHASE": "the client never sends it",
    "CMD_CRUSADE_DUTY": "a crusade's; the crusade scenario answers it (crusade.py)",
    "CMD_CRUSADE_MAP_QUERY": "a crusade's; the crusade scenario answers it (crusade.py)",
    "CMD_SET_TELEPORT_POINT": "a crusade's; the crusade scenario answers it (crusade.py)",
    "CMD_CRUSADE_TELEPORT": "a crusade's; the crusade scenario answers it (crusade.py)",
    "CMD_CRUSADE_SUMMON": "a crusade's; the crusade scenario answers it (crusade.py)",
    "CMD_SET_BUILD_POINT": "a crusade's; the crusade scenario answers it (crusade.py)",
}


def client_section():
    """The ids of the client's own requests to the game server, in message_ids.h."""
    text = (SRC / "net/message_ids.h").read_text()
    section = text[text.index("Client to game server"):text.index("Login server")]
    return set(re.findall(r"(MSG_\w+) = ", section))


def sent_by_the_builder():
    """(ids the client sends through its message builder, ids with a layout of their own)."""
    sent = set()
    for path in SRC.rglob("*.cpp"):
        sent |= set(re.findall(r"SendGameMessage\(\s*(MSG_\w+)", path.read_text()))
    # The named senders' rows: the name the refusal log gives, then the message id.
    for path in (SRC / "net").glob("senders_*.cpp"):
        sent |= set(re.findall(r"\"[^\"]*\",\s*(MSG_\w+)", path.read_text()))
    rows = set(re.findall(r"\{(MSG_\w+), KeyByte", (SRC / "net/message_builder.cpp").read_text()))
    return sent, rows


def answered(key, body, before):
    session = p.Session(server.demo_scenario(p.SETTINGS))
    if before is not None:
        session.enter()
        for earlier in before:
            session.names(earlier)
    return session.names(body)


class DemoAnswersTest(unittest.TestCase):
    def test_every_message_the_client_sends_is_listed_once(self):
        listed = [key for key, _, _, _ in ANSWERED]
        self.assertEqual(len(listed), len(set(listed)))
        self.assertFalse(set(listed) & set(NONE_DUE))
        commands = set(CMD) - {"CMD_CONFIRM", "CMD_REJECT"}
        messages = client_section() - {"MSG_COMMON_COMMAND"} | set(SHARED)
        self.assertEqual(set(listed) | set(NONE_DUE), commands | messages)
        # A message said never to be sent is sent nowhere.
        never = [k for k, why in NONE_DUE.items() if why == "the client never sends it"]
        for path in SRC.rglob("*.cpp"):
            for key in never:
                self.assertNotIn(key, path.read_text(), path)

    def test_each_listed_answer_comes(self):
        for key, body, wanted, before in ANSWERED:
            with self.subTest(key):
                names = answered(key, body, before)
                self.assertEqual(names[:len(wanted)], wanted, names)
                if key in HOLDS:
                    self.assertTrue(RELEASES & set(names), names)

    def test_every_counted_command_is_counted_down(self):
        # The builder counts every message without a layout of its own among the unconfirmed
        # commands; at six the client stops sending and soon drops the connection.
        sent, rows = sent_by_the_builder()
        counted = sent - rows
        self.assertIn("MSG_MOTION_REQUEST", counted)
        for key in sorted(counted - set(NONE_DUE)):
            with self.subTest(key):
                body = next(b for k, b, _, _ in ANSWERED if k == key)
                self.assertTrue(CONFIRMS & set(answered(key, body, ())), key)
        # The one left unanswered ends the connection.
        self.assertEqual(counted & set(NONE_DUE), {"MSG_LOGOUT"})


class ItemUseTest(unittest.TestCase):
    def setUp(self):
        self.session = p.Session(server.demo_scenario(p.SETTINGS))
        self.session.enter()

    def notices(self, body):
        """(name, i16 at offset 6, the i32 or else the byte at offset 8) of each answer."""
        out = []
        for message in self.session.bodies(body):
            head = struct.unpack_from("<h", message, 6)[0] if len(message) >= 8 else None
            value = message[8] if len(message) == 9 else None
            if len(message) >= 12:
                value = struct.unpack_from("<i", message, 8)[0]
            out.append((p.answer_names(message), head, value))
        return out

    def test_a_potion_raises_its_point_and_counts_down_to_its_use_up(self):
        red, blue = BAG["RedPotion"], BAG["BluePotion"]
        use = common("CMD_USE_ITEM", red)
        # HP 30 of 67 for Aldric (level 12, VIT 12, STR 14): 15 a potion, then the maximum.
        self.assertEqual(self.notices(use), [("NOTIFY_HP", 45, None),
                                             ("NOTIFY_ITEM_COUNT", red, 2)])
        self.assertEqual(self.notices(use), [("NOTIFY_HP", 60, None),
                                             ("NOTIFY_ITEM_COUNT", red, 1)])
        # The last one is used up, "used" (1), which ends the client's use in progress.
        self.assertEqual(self.notices(use), [("NOTIFY_HP", 67, None),
                                             ("NOTIFY_ITEM_USED_UP", red, 1)])
        self.assertEqual(self.notices(use), [])
        self.assertEqual(self.notices(common("CMD_USE_ITEM", blue))[0][:2], ("NOTIFY_MP", 35))

    def test_a_full_point_is_not_told_again_and_other_items_are_not_used(self):
        red = BAG["RedPotion"]
        for _ in range(3):
            self.notices(common("CMD_USE_ITEM", red))
        # HP is full: a bought potion (in the first free slot) is used up without an HP notice,
        # which the client would read as damage.
        self.session.names(common("CMD_BUY_ITEM", 1, text="RedPotion"))
        self.assertEqual(self.session.names(common("CMD_USE_ITEM", red)), ["NOTIFY_ITEM_USED_UP"])
        for name, body in [
                ("equipment", common("CMD_USE_ITEM", BAG["ShortSword"])),
                ("gold", common("CMD_USE_ITEM", BAG["Gold"])),
                ("outside the bag", common("CMD_USE_ITEM", 50)),
                ("targeted", common("CMD_USE_ITEM", BAG["BluePotion"], 0, 0, text="",
                                    value4=BAG["LeatherCap"]))]:
            with self.subTest(name):
                self.assertEqual(self.session.names(body), [])

    def test_drops_and_gives_take_the_item_or_part_of_its_stack(self):
        gold, cap = BAG["Gold"], BAG["LeatherCap"]
        drop = self.notices(common("CMD_ITEM_DROP", gold, 100, text="Gold"))
        self.assertEqual([n for n, _, _ in drop], ["MSG_MAP_VIEW_EVENT", "NOTIFY_ITEM_THROWN_AWAY",
                                                   "NOTIFY_ITEM_COUNT"])
        self.assertEqual(drop[2][1:], (gold, 400))
        given = self.session.bodies(common("CMD_GIVE_ITEM", 1, CYRENE["x"], CYRENE["y"],
                                           text="LeatherCap", dir=cap))
        self.assertEqual([p.answer_names(b) for b in given], ["NOTIFY_ITEM_GIVEN_TO_NPC"])
        self.assertIn(b"Cyrene", given[0])
        # The cap is gone: a second give or drop of it gets nothing; nobody on the cell either.
        for body in (common("CMD_GIVE_ITEM", 1, CYRENE["x"], CYRENE["y"], text="", dir=cap),
                     common("CMD_ITEM_DROP", cap, 1, text="LeatherCap"),
                     common("CMD_GIVE_ITEM", 1, 0, 0, text="", dir=BAG["LeatherArmor"])):
            self.assertEqual(self.session.names(body), [])

    def test_stat_points_are_spent_while_they_last(self):
        change = p.request(m.MSG_STATS_CHANGE, strength=2)
        self.assertEqual(self.session.names(change), ["NOTIFY_STATS_CHANGED", "NOTIFY_STAT_POINTS"])
        self.assertEqual(self.session.names(change), ["NOTIFY_STATS_UNCHANGED"])
        self.assertEqual(self.session.names(p.request(m.MSG_STATS_CHANGE, magic=-1)),
                         ["NOTIFY_STATS_UNCHANGED"])
        self.assertEqual(self.session.names(p.request(m.MSG_STATS_CHANGE)), [])
        # Aldric's STR 14 and CHR 12 raised by the two changes that the three points paid.
        stats = self.session.bodies(p.request(m.MSG_STATS_CHANGE, charisma=1))[0]
        self.assertEqual(stats[6:13], bytes([16, 12, 12, 10, 10, 13, 0]))

# The scenarios, by what server.py takes: the built-in names and the scenario files.
SCENARIOS = ["demo", "guild", "notifications"] + [
    str(p.SOURCE / "tests/server" / name)
    for name in ("stall.py", "market_place.py", "crusade.py", "motions.py", "login_flows.py")]
# The one scenario that answers nothing: it records what the client sends, to check layouts.
RECORDING = "client_messages"


class ScenariosTest(unittest.TestCase):
    def test_every_scenario_is_listed(self):
        files = {path.name for path in (p.SOURCE / "tests/server").glob("*.py")
                 if not path.name.startswith("test_")
                 and "\ndef scenario(settings)" in path.read_text()}
        listed = {pathlib.Path(name).name for name in SCENARIOS if name.endswith(".py")}
        self.assertEqual(files - {"server.py", "notifications.py"}, listed)
        self.assertEqual(set(server.SCENARIOS) - {RECORDING},
                         {name for name in SCENARIOS if not name.endswith(".py")})

    def test_each_scenario_keeps_the_connection_through_the_side_menu_and_answers_the_demo(self):
        status = p.motion_layout(m.MSG_STATUS_REQUEST)
        top_lists = p.motion_layout(m.MSG_TOP_LISTS_REQUEST)
        demo_requests = [
            (common("CMD_FRIEND_QUERY", 0, text="Cyrene"), "NOTIFY_FRIEND_STATE"),
            (common("CMD_GUILD_ONLINE_QUERY"), "NOTIFY_GUILD_MEMBER_ONLINE"),
            (common("CMD_MIX_POTION"), "NOTIFY_POTION_MIXED"),
            (common("CMD_MANUFACTURE", text="Dagger"), "NOTIFY_MANUFACTURE_DONE"),
            (common("CMD_USE_ITEM", BAG["RedPotion"]), "NOTIFY_ITEM_COUNT"),
        ]
        for name in SCENARIOS:
            with self.subTest(pathlib.Path(name).stem):
                session = p.Session(server.load_scenario(name, p.SETTINGS))
                self.assertIn("MSG_WORLD_DATA", session.enter())
                # Each opening of the side menu sends both requests, which the client counts
                # among its unconfirmed commands: at six it stops and drops the connection.
                unconfirmed = 0
                for _ in range(3):
                    for request in (status, top_lists):
                        unconfirmed += 1
                        answers = session.names(request)
                        confirmed = sum(1 for answer in answers if answer in CONFIRMS)
                        unconfirmed = max(0, unconfirmed - confirmed)
                        self.assertLess(unconfirmed, 6)
                self.assertEqual(unconfirmed, 0)
                for request, wanted in demo_requests:
                    self.assertIn(wanted, session.names(request))


if __name__ == "__main__":
    unittest.main()
