"""The notifications of the game server: every code by name and value (the list written from
the protocol's description, kept apart from the client's own constants so that a missing or
mistyped code shows), plausible bodies for each, and a scenario that sends them all to a
client standing in the demo world.

  python3 tests/server/notifications.py --dump     one line "notify <name> <hex message>" per
                                                   code, in the scenario's order
  python3 tests/server/notifications.py --corpus DIR   the messages as raw files (fuzz seeds)

The scenario (server.py --scenario notifications) is the demo world; once the client asked for
the world, the game server sends every notification in turn and last the disconnect notice,
after which it expects the client's acknowledgement.
"""
import argparse
import pathlib
import struct
import sys

import side_menu
import warehouse

MSG_NOTIFY = 0xDC51

# (name, value): 240 notification codes and the four guild answers sent as notifications.
NOTIFICATION_CODES = [
    ("CMD_GUILD_JOIN_APPROVED", 0x0A03),
    ("CMD_GUILD_JOIN_REFUSED", 0x0A04),
    ("CMD_GUILD_LEAVE_APPROVED", 0x0A05),
    ("CMD_GUILD_LEAVE_REFUSED", 0x0A06),
    ("NOTIFY_ANNOUNCEMENT", 0x0C56),
    ("NOTIFY_ITEM_ENDURANCE", 0x0C57),
    ("NOTIFY_STAT_CHANGES_RESET", 0xC81D),
    ("NOTIFY_PARTY_MEMBER_LOCATION", 0xDC15),
    ("NOTIFY_PARTY_MEMBER_HP", 0xDC16),
    ("NOTIFY_PARTY_MEMBER_NAME", 0xDC17),
    ("NOTIFY_GUILD_JOIN_REQUEST", 0xDC22),
    ("NOTIFY_GUILD_LEAVE_REQUEST", 0xDC23),
    ("NOTIFY_GUILD_DISMISSED", 0xDC24),
    ("NOTIFY_GUILD_MEMBER_JOINED", 0xDC25),
    ("NOTIFY_GUILD_MEMBER_LEFT", 0xDC26),
    ("NOTIFY_GUILD_MEMBER_ONLINE", 0xDC27),
    ("NOTIFY_EXCHANGE_ITEM_REMOVED", 0xDC35),
    ("NOTIFY_EXCHANGE_WARNING", 0xDC36),
    ("NOTIFY_EXCHANGE_PARTNER_CONFIRMED", 0xDC37),
    ("NOTIFY_STALL_REFRESH", 0xDC38),
    ("NOTIFY_STALL_ITEM", 0xDC39),
    ("NOTIFY_STALL_CURRENCY", 0xDC40),
    ("NOTIFY_OWN_STALL_STATE", 0xDC41),
    ("NOTIFY_CLOSE_CLIENT", 0xDC43),
    ("NOTIFY_PLAYER_COUNT", 0xDC47),
    ("NOTIFY_TOP_LISTS", 0xDC49),
    ("NOTIFY_REPUTATION", 0xDC50),
    ("NOTIFY_ITEM_OBTAINED", 0xDC52),
    ("NOTIFY_BAG_FULL", 0xDC53),
    ("NOTIFY_ITEM_PURCHASED", 0xDC54),
    ("NOTIFY_HP", 0xDC55),
    ("NOTIFY_NOT_ENOUGH_GOLD", 0xDC56),
    ("NOTIFY_PLAYER_DIED", 0xDC57),
    ("NOTIFY_EXPERIENCE", 0xDC58),
    ("NOTIFY_MAGIC_LEARNED", 0xDC59),
    ("NOTIFY_MAGIC_LEARN_FAILED", 0xDC60),
    ("NOTIFY_SKILL_LEARNED", 0xDC61),
    ("NOTIFY_MP", 0xDC62),
    ("NOTIFY_SP", 0xDC63),
    ("NOTIFY_LEVEL_UP", 0xDC64),
    ("NOTIFY_ITEM_WORN_OUT", 0xDC65),
    ("NOTIFY_ITEM_DEPOSITED", 0xDC66),
    ("NOTIFY_PK_PENALTY", 0xDC67),
    ("NOTIFY_CRIMINAL_KILL", 0xDC68),
    ("NOTIFY_ENEMY_KILL", 0xDC69),
    ("NOTIFY_ITEM_GIVEN_TO_NPC", 0xDC70),
    ("NOTIFY_ITEM_DROPPED", 0xDC71),
    ("NOTIFY_ITEM_USED_UP", 0xDC72),
    ("NOTIFY_SKILL_LEVEL", 0xDC73),
    ("NOTIFY_UNUSED", 0xDC74),
    ("NOTIFY_ITEM_COUNT", 0xDC75),
    ("NOTIFY_DEPOSIT_FULL", 0xDC76),
    ("NOTIFY_MAGIC_EFFECT_ON", 0xDC77),
    ("NOTIFY_MAGIC_EFFECT_OFF", 0xDC78),
    ("NOTIFY_ABILITY_RESULT", 0xDC79),
    ("NOTIFY_SELL_REFUSED", 0xDC80),
    ("NOTIFY_SELL_OFFER", 0xDC81),
    ("NOTIFY_REPAIR_REFUSED", 0xDC82),
    ("NOTIFY_REPAIR_OFFER", 0xDC83),
    ("NOTIFY_ITEM_REPAIRED", 0xDC84),
    ("NOTIFY_SELL_CONFIRM_CLOSE", 0xDC85),
    ("NOTIFY_PLAYER_ONLINE", 0xDC86),
    ("NOTIFY_PLAYER_OFFLINE", 0xDC87),
    ("NOTIFY_WHISPER_ON", 0xDC88),
    ("NOTIFY_WHISPER_OFF", 0xDC89),
    ("NOTIFY_PLAIN_TEXT", 0xDC90),
    ("NOTIFY_TRAVELER_LEVEL_CAP", 0xDC91),
    ("NOTIFY_HUNGER", 0xDC92),
    ("NOTIFY_RECALL_TIMEOUT", 0xDC93),
    ("NOTIFY_TIME_OF_DAY", 0xDC94),
    ("NOTIFY_CHAT_PENALTY", 0xDC95),
    ("NOTIFY_ADMIN_COMMAND_REFUSED", 0xDC96),
    ("NOTIFY_EVALUATE_REFUSED", 0xDC97),
    ("NOTIFY_EVALUATION_GIVEN", 0xDC98),
    ("NOTIFY_HIGHLIGHT_TEXT", 0xDC99),
    ("NOTIFY_FISHING_STARTED", 0xDD00),
    ("NOTIFY_FISH_CHANCE", 0xDD01),
    ("NOTIFY_FISH_CAUGHT", 0xDD02),
    ("NOTIFY_FISH_FAILED", 0xDD03),
    ("NOTIFY_FISHING_ENDED", 0xDD04),
    ("NOTIFY_WEATHER", 0xDD05),
    ("NOTIFY_PRIZE_GOLD", 0xDD06),
    ("NOTIFY_UPPER_TEXT", 0xDD07),
    ("NOTIFY_SAFE_ATTACK_MODE", 0xDD08),
    ("NOTIFY_CRIT_COUNT", 0xDD09),
    ("NOTIFY_CRIT_COUNT_8", 0xDD10),
    ("NOTIFY_CRIT_COUNT_ALT", 0xDD12),
    ("NOTIFY_POTION_BAD_INGREDIENTS", 0xDD13),
    ("NOTIFY_POTION_SKILL_LOW", 0xDD14),
    ("NOTIFY_POTION_FAILED", 0xDD15),
    ("NOTIFY_POTION_MIXED", 0xDD16),
    ("NOTIFY_QUEST_OFFER", 0xDD17),
    ("NOTIFY_DEBUG_VALUES", 0xDD18),
    ("NOTIFY_SKILL_SELECTED", 0xDD19),
    ("NOTIFY_EQUIPMENT_RELEASED", 0xDD20),
    ("NOTIFY_FLAG_PLACE_REFUSED", 0xDD21),
    ("NOTIFY_EXCHANGE_START", 0xDD22),
    ("NOTIFY_EXCHANGE_ITEM_ADDED", 0xDD23),
    ("NOTIFY_EXCHANGE_CANCELLED", 0xDD24),
    ("NOTIFY_EXCHANGE_DONE", 0xDD25),
    ("NOTIFY_GIVE_ITEM_DROPPED", 0xDD26),
    ("NOTIFY_ITEM_GIVEN", 0xDD27),
    ("NOTIFY_ITEM_THROWN_AWAY", 0xDD28),
    ("NOTIFY_ITEM_DYED", 0xDD29),
    ("NOTIFY_QUEST_STATUS", 0xDD30),
    ("NOTIFY_QUEST_CANCELLED", 0xDD31),
    ("NOTIFY_QUEST_COMPLETED", 0xDD32),
    ("NOTIFY_PRIZE", 0xDD33),
    ("NOTIFY_MANUFACTURE_DONE", 0xDD34),
    ("NOTIFY_MANUFACTURE_FAILED", 0xDD35),
    ("NOTIFY_OBSERVER_MODE", 0xDD36),
    ("NOTIFY_ATTACK_PROHIBITION", 0xDD37),
    ("NOTIFY_DAMAGE_TAKEN", 0xDD38),
    ("NOTIFY_FORCED_LOGOUT", 0xDD39),
    ("NOTIFY_ARENA_RESERVATION", 0xDD40),
    ("NOTIFY_GUILD_RIGHTS_MISSING", 0xDD41),
    ("NOTIFY_GUILD_MEMBER_BANISHED", 0xDD42),
    ("NOTIFY_NOT_GUILD_MEMBER", 0xDD43),
    ("NOTIFY_PARTY_INVITATION", 0xDD44),
    ("NOTIFY_SIDE_SCORES", 0xDD45),
    ("NOTIFY_GOAL", 0xDD46),
    ("NOTIFY_SPECIAL_ABILITY_READY", 0xDD47),
    ("NOTIFY_SPECIAL_ABILITY_STATUS", 0xDD48),
    ("NOTIFY_CRUSADE_STATE", 0xDD49),
    ("NOTIFY_MOVE_RESTRICTED", 0xDD50),
    ("NOTIFY_CRUSADE_STRUCTURES", 0xDD51),
    ("NOTIFY_CRUSADE_STRUCTURES_MORE", 0xDD52),
    ("NOTIFY_CRUSADE_BANNER", 0xDD55),
    ("NOTIFY_CRUSADE_EFFECTS", 0xDD56),
    ("NOTIFY_CRUSADE_REPORT", 0xDD57),
    ("NOTIFY_CRUSADE_MESSAGE", 0xDD58),
    ("NOTIFY_CRUSADE_POINTS", 0xDD59),
    ("NOTIFY_CRUSADE_TARGETS", 0xDD60),
    ("NOTIFY_CRUSADE_NOTICE", 0xDD61),
    ("NOTIFY_PARTY", 0xDD62),
    ("NOTIFY_ITEM_UPGRADED", 0xDD63),
    ("NOTIFY_MAJESTIC_POINTS", 0xDD64),
    ("NOTIFY_ITEM_REPLACED", 0xDD65),
    ("NOTIFY_SLATE_COMPLETED", 0xDD66),
    ("NOTIFY_SLATES_BROKEN", 0xDD67),
    ("NOTIFY_ITEM_REPLACED_ALT", 0xDD68),
    ("NOTIFY_GUILD_NAME", 0xDD69),
    ("NOTIFY_FORCED_RECALL", 0xDD70),
    ("NOTIFY_UPGRADE_REFUSED", 0xDD71),
    ("NOTIFY_FARM_LIMIT", 0xDD73),
    ("NOTIFY_FARM_SKILL_LOW", 0xDD74),
    ("NOTIFY_FARM_AREA_INVALID", 0xDD75),
    ("NOTIFY_STATS_CHANGED", 0xDD76),
    ("NOTIFY_STATS_UNCHANGED", 0xDD77),
    ("NOTIFY_ABILITIES_CHANGED", 0xDD78),
    ("NOTIFY_STATS_UNCHANGED_ALT", 0xDD79),
    ("NOTIFY_RESURRECT_OFFER", 0xDD80),
    ("NOTIFY_SLATE_INVINCIBLE", 0xDD81),
    ("NOTIFY_SLATE_MANA", 0xDD82),
    ("NOTIFY_SLATE_EXPERIENCE", 0xDD83),
    ("NOTIFY_SLATE_ENDED", 0xDD84),
    ("NOTIFY_RECALL_FORBIDDEN", 0xDD86),
    ("NOTIFY_MAP_FLAG_SET", 0xDD87),
    ("NOTIFY_MAP_FLAG_CLEAR", 0xDD88),
    ("NOTIFY_ABADDON_DEFEATED", 0xDD91),
    ("NOTIFY_MONSTERS_LEFT", 0xDD92),
    ("NOTIFY_ANGELIC_BONUS_RESET", 0xDD93),
    ("NOTIFY_CRAFT_DONE", 0xDD94),
    ("NOTIFY_CRAFT_FAILED", 0xDD95),
    ("NOTIFY_QUEST_PROGRESS", 0xDD96),
    ("NOTIFY_ABILITIES", 0xDD97),
    ("NOTIFY_ITEM_ATTRIBUTE", 0xDD98),
    ("NOTIFY_STATUS_DEFENCE", 0xDD99),
    ("NOTIFY_STATUS_BONUS", 0xDE00),
    ("NOTIFY_EVENT_RESULTS", 0xDE01),
    ("NOTIFY_STAT_POINTS", 0xDE02),
    ("NOTIFY_FRIEND_STATE", 0xDE03),
    ("NOTIFY_FRIEND_ONLINE", 0xDE04),
    ("NOTIFY_STATUS_DATA", 0xDE05),
    ("NOTIFY_KILL_MESSAGE", 0xDE06),
    ("NOTIFY_COINS", 0xDE07),
    ("NOTIFY_NOT_ENOUGH_CURRENCY", 0xDE08),
    ("NOTIFY_ENEMY_KILLS_8", 0xDE10),
    ("NOTIFY_CRIT_COUNT_16", 0xDE11),
    ("NOTIFY_ENEMY_KILLS_16", 0xDE12),
    ("NOTIFY_ENEMY_KILLS_32", 0xDE13),
    ("NOTIFY_CONTRIBUTION_8", 0xDE14),
    ("NOTIFY_CONTRIBUTION_16", 0xDE15),
    ("NOTIFY_CONTRIBUTION_32", 0xDE16),
    ("NOTIFY_ACHIEVEMENT_PROGRESS", 0xDE17),
    ("NOTIFY_HAPPY_HOUR_ON", 0xDE18),
    ("NOTIFY_HAPPY_HOUR_OFF", 0xDE19),
    ("NOTIFY_HAPPY_DAY_ON", 0xDE20),
    ("NOTIFY_HAPPY_DAY_OFF", 0xDE21),
    ("NOTIFY_RUSH_EVENT", 0xDE22),
    ("NOTIFY_RELIC_HEALTH", 0xDE23),
    ("NOTIFY_RELIC_STATE", 0xDE24),
    ("NOTIFY_PLAY_MODE_CHANGED", 0xDE26),
    ("NOTIFY_CTF_EVENT", 0xDE27),
    ("NOTIFY_CTF_STATE", 0xDE28),
    ("NOTIFY_TOWER_DEFENSE_EVENT", 0xDE29),
    ("NOTIFY_TOWER_COUNT", 0xDE30),
    ("NOTIFY_ALL_VS_ALL_STARTED", 0xDE31),
    ("NOTIFY_ALL_VS_ALL_ENDED", 0xDE32),
    ("NOTIFY_ALL_VS_ALL_OPEN", 0xDE33),
    ("NOTIFY_APOCALYPSE_OPEN", 0xDE34),
    ("NOTIFY_APOCALYPSE_CLOSED", 0xDE35),
    ("NOTIFY_CITY_WAR_ENDED", 0xDE36),
    ("NOTIFY_MAP_PRICE_CLOSED", 0xDE37),
    ("NOTIFY_CITY_WAR_STATE", 0xDE38),
    ("NOTIFY_WORLD_WAR_ENDED", 0xDE39),
    ("NOTIFY_WORLD_WAR_STATE", 0xDE40),
    ("NOTIFY_SUMMON_EVENT_STATE", 0xDE41),
    ("NOTIFY_SUMMON_EVENT_ROUND", 0xDE42),
    ("NOTIFY_HELL_OF_DEATH_EVENT", 0xDE43),
    ("NOTIFY_SIDE_HEALTH", 0xDE44),
    ("NOTIFY_FINAL_FIGHT_OPEN", 0xDE45),
    ("NOTIFY_FINAL_FIGHT_CLOSED", 0xDE46),
    ("NOTIFY_COUNTER_TOP_TEN", 0xDE47),
    ("NOTIFY_COUNTER_SCORE", 0xDE48),
    ("NOTIFY_EXTREME_FIGHT_CLOSED", 0xDE49),
    ("NOTIFY_EXTREME_FIGHT_OPEN", 0xDE50),
    ("NOTIFY_TOWER_OF_HELL_CLOSED", 0xDE51),
    ("NOTIFY_TOWER_OF_HELL_OPEN", 0xDE52),
    ("NOTIFY_DISCONNECT", 0xDE53),
    ("NOTIFY_QUEST_X2_ON", 0xDE55),
    ("NOTIFY_QUEST_X3_ON", 0xDE56),
    ("NOTIFY_QUEST_X2_OFF", 0xDE57),
    ("NOTIFY_QUEST_X3_OFF", 0xDE58),
    ("NOTIFY_HUNT_MAP_OPEN", 0xDE59),
    ("NOTIFY_HUNT_MAP_CLOSED", 0xDE60),
    ("NOTIFY_PVP_EVENT_OPEN", 0xDE63),
    ("NOTIFY_PVP_EVENT_CLOSED", 0xDE64),
    ("NOTIFY_WORLD_WAR_EXTREME_ENDED", 0xDE65),
    ("NOTIFY_WORLD_WAR_EXTREME_STATE", 0xDE66),
    ("NOTIFY_MOTION_UNLOCK", 0xDE67),
    ("NOTIFY_ALL_EKS_ON", 0xDE69),
    ("NOTIFY_ALL_EKS_OFF", 0xDE70),
    ("NOTIFY_ALL_DK_EKS_ON", 0xDE71),
    ("NOTIFY_ALL_DK_EKS_OFF", 0xDE72),
    ("NOTIFY_LOAD_DIALOG_SPRITES", 0xDE73),
    ("NOTIFY_HUNT_BAG_CONTENTS", 0xDE74),
    ("NOTIFY_HUNT_BAG_ADDED", 0xDE75),
    ("NOTIFY_STONE_RESULT", 0xDE76),
    ("NOTIFY_HUNT_BAG_MODE", 0xDE77),
    ("NOTIFY_HUNT_BAG_VIEWERS", 0xDE78),
    ("NOTIFY_RECIPE_CRAFT_RESULT", 0xDE79),
    ("NOTIFY_EVENT_TOGGLE", 0xF198),
    ("NOTIFY_EVENT_STATE", 0xF199),
]
CODES = dict(NOTIFICATION_CODES)


def _name(text, width):
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def _item_record(name, count, kind, purchased=False):
    """The item record of the obtained and purchased notices, from offset 7."""
    head = b"\0" + _name(name, 20) + struct.pack("<iBBbhBHHHHB", count, kind, 0, 0, 1, 0, 300,
                                                 100, 6, 0, 0)
    tail = struct.pack("<i", 50) if purchased else struct.pack("<HIb", 0, 0, 0)
    return head + tail


# Bodies (from offset 6) with plausible values; a code without one gets DEFAULT_BODY.
DEFAULT_BODY = struct.pack("<hhhhhh", 1, 1, 1, 1, 1, 1)
BODIES = {
    "NOTIFY_ITEM_OBTAINED": _item_record("Apple", 1, 7),
    "NOTIFY_ITEM_PURCHASED": _item_record("Arrow", 20, 6, purchased=True),
    "NOTIFY_HP": struct.pack("<h", 15),
    "NOTIFY_MP": struct.pack("<h", 40),
    "NOTIFY_SP": struct.pack("<h", 30),
    "NOTIFY_EXPERIENCE": struct.pack("<i", 1500),
    "NOTIFY_LEVEL_UP": struct.pack("<i", 13),
    "NOTIFY_MAGIC_LEARNED": struct.pack("<b", 3) + _name("Energy-Bolt", 30),
    "NOTIFY_SKILL_LEARNED": struct.pack("<bb", 4, 20),
    "NOTIFY_STATS_CHANGED": bytes([14, 12, 12, 10, 10, 12, 0]),
    "NOTIFY_ABILITIES_CHANGED": bytes(100) + bytes(60) + b"\0",
    "NOTIFY_ABILITIES": bytes(100) + bytes(60),
    "NOTIFY_MAGIC_EFFECT_ON": struct.pack("<hhhh", 11, 1, 0, 0),
    "NOTIFY_MAGIC_EFFECT_OFF": struct.pack("<hh", 11, 1),
    "NOTIFY_ENEMY_KILL": struct.pack("<i", 1600) + _name("Brute", 10) + _name("Wolves", 20)
    + struct.pack("<hh", -1, 1),
    "NOTIFY_CRIMINAL_KILL": struct.pack("<HH", 5, 20) + _name("Brute", 10) + bytes(4)
    + struct.pack("<i", 1700),
    "NOTIFY_PLAY_MODE_CHANGED": _name("aresden", 10),
    "NOTIFY_PLAIN_TEXT": b"Welcome_to_the_world\0",
    "NOTIFY_HIGHLIGHT_TEXT": b"Server restart soon\0",
    "NOTIFY_UPPER_TEXT": b"Upper notice\0",
    "NOTIFY_ANNOUNCEMENT": b"The gates open at dawn\0",
    "NOTIFY_PARTY_INVITATION": b"Brisa\0",
    "NOTIFY_PARTY": struct.pack("<hHH", 5, 0, 2) + _name("Aldric", 10) + b"\0" + _name("Brisa", 10),
    "NOTIFY_WHISPER_ON": _name("Brisa", 10),
    "NOTIFY_GUILD_MEMBER_ONLINE": b"\0" + _name("Brisa", 10),
    "NOTIFY_GUILD_NAME": struct.pack("<Hh", 1, 0) + _name("Night_Watch", 20),
    "NOTIFY_GUILD_JOIN_REQUEST": _name("Brisa", 10),
    "NOTIFY_GUILD_LEAVE_REQUEST": _name("Cato", 10),
    "CMD_GUILD_JOIN_APPROVED": _name("Night Watch", 20) + struct.pack("<h", 3),
    "CMD_GUILD_JOIN_REFUSED": _name("Night Watch", 20),
    "CMD_GUILD_LEAVE_APPROVED": _name("Night Watch", 20) + bytes(2) + _name("aresden", 10),
    "CMD_GUILD_LEAVE_REFUSED": _name("Night Watch", 20),
    "NOTIFY_GUILD_DISMISSED": _name("Night_Watch", 20) + _name("aresden", 10),
    "NOTIFY_PLAYER_ONLINE": _name("Brisa", 10) + _name("aresden", 10) + struct.pack("<HH", 10, 5),
    "NOTIFY_MAP_FLAG_SET": struct.pack("<iii", 0, 120, 80) + _name("middleland", 10),
    "NOTIFY_MAP_FLAG_CLEAR": struct.pack("<i", 0),
    "NOTIFY_FORCED_RECALL": struct.pack("<h", 40),
    "NOTIFY_MOVE_RESTRICTED": struct.pack("<H", 30) + _name("aresden", 10),
    "NOTIFY_CRUSADE_STATE": struct.pack("<iiii", 0, 0, 0, 0),
    "NOTIFY_CRUSADE_TARGETS": struct.pack("<hh", 100, 100) + _name("middleland", 10)
    + struct.pack("<hh", 90, 90) + _name("middleland", 10),
    "NOTIFY_ALL_VS_ALL_ENDED": _name("Aldric", 10),
    "NOTIFY_GOAL": struct.pack("<h", 1) + _name("Aldric", 10),
    "NOTIFY_HUNT_BAG_CONTENTS": bytes([1, 0]) + _name("Apple", 20) + _name("Aldric", 12)
    + struct.pack("<ii", 1, 0),
    "NOTIFY_HUNT_BAG_ADDED": _name("Aldric", 12) + _name("Apple", 20) + struct.pack("<ii", 1, 0),
    "NOTIFY_FISHING_STARTED": struct.pack("<Hhh", 5, 1, 2) + _name("Salmon", 20),
    "NOTIFY_PRIZE": struct.pack("<hhh", 0, 1, 2) + _name("Reward", 20) + struct.pack("<ii", 100, 10),
    "NOTIFY_FORCED_LOGOUT": struct.pack("<b", 30),
    "NOTIFY_OBSERVER_MODE": struct.pack("<h", 0),
    "NOTIFY_EVENT_TOGGLE": bytes([0, 1]),
    "NOTIFY_EVENT_STATE": bytes([1, 0]),
    "NOTIFY_TIME_OF_DAY": bytes([1]),
    "NOTIFY_WEATHER": bytes([0]),
    "NOTIFY_SPECIAL_ABILITY_STATUS": struct.pack("<hHH", 2, 1, 120),
    "NOTIFY_ACHIEVEMENT_PROGRESS": bytes([0, 100, 1]),
}

BODIES.update(side_menu.NOTIFY_BODIES)
BODIES.update(warehouse.NOTIFY_BODIES)

# Codes that end the session: the close order and the disconnect notice come last (the close
# order is left out of the script, since it ends the client).
LAST = ("NOTIFY_DISCONNECT",)
LEFT_OUT = ("NOTIFY_CLOSE_CLIENT",)


def notification(name, body=None):
    """The whole message of a notification: MSG_NOTIFY, the code, the body."""
    return struct.pack("<IH", MSG_NOTIFY, CODES[name]) + (BODIES.get(name, DEFAULT_BODY)
                                                          if body is None else body)


def script():
    """(name, message) of every notification in the order the scenario sends them."""
    names = [n for n, _ in NOTIFICATION_CODES if n not in LAST and n not in LEFT_OUT]
    return [(n, notification(n)) for n in names + list(LAST)]


def _server():
    return sys.modules["__main__"] if hasattr(sys.modules["__main__"], "serve") else __import__(
        "server")


def scenario(settings):
    srv = _server()
    import codec

    base = srv.demo_scenario(settings)
    sent = {}

    def frame(message):
        return lambda ctx: codec.encode_frame(message, ctx.settings.scramble_key, 1)

    def game(ctx, r):
        steps = srv.demo_game(ctx, r)
        if r.name == "MSG_WORLD_REQUEST" and not sent.get(ctx.connection):
            sent[ctx.connection] = True
            # The side menu's further lists and lines come before the closing notices.
            messages = [message for _, message in script()]
            messages[-len(LAST):-len(LAST)] = side_menu.EXTRA_MESSAGES
            steps = list(steps) + [srv.send_raw(frame(message)) for message in messages]
        return steps

    base.game_rest = [srv.serve(game)]
    return base


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--dump", action="store_true")
    parser.add_argument("--corpus")
    args = parser.parse_args(argv)
    if args.corpus:
        out = pathlib.Path(args.corpus)
        out.mkdir(parents=True, exist_ok=True)
        for name, message in script():
            (out / name.lower()).write_bytes(message)
    if args.dump or not args.corpus:
        for name, message in script():
            print(f"notify {name} {message.hex()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
