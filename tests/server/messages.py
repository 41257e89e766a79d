"""Message ids, layouts, builders and parsers of the login protocol, of the first game-server
exchange (player join, initial data and world entry) and of the world messages that move what
the client sees (owner motions and presence, map events, dynamic objects, steps and motion
replies).

A layout is a list of fields at consecutive offsets from 6 (behind the message header). Texts
are fixed-width, zero-padded fields; numbers are little-endian and packed. Builders take
field values by name (missing ones are zero); parsers give a dict of field values, texts
decoded up to their first zero byte.
"""

import dataclasses
import struct

import protocol
from codec import MESSAGE_HEADER_SIZE, get_text, message_header, put_text, read_message_header

CMD_CONFIRM = 0x0F14
CMD_REJECT = 0x0F15

# Requests the client sends to the login server.
MSG_CREATE_ACCOUNT = 0xFA11
MSG_CREATE_CHARACTER = 0xFA12
MSG_DELETE_CHARACTER = 0xFA13
MSG_ENTER_GAME = 0xFA14
MSG_ACCOUNT_LOGIN = 0xFA98
MSG_CHANGE_PASSWORD = 0x0FC94210

# Sub-types of the enter-game request.
MSG_ENTER_GAME_NORMAL = 0x0F1C
MSG_ENTER_GAME_FORCE = 0xFA15

# Reply codes of the login server: the sub-type of the reply.
MSG_PASSWORD_CHANGED = 0x0A00
MSG_PASSWORD_CHANGE_FAILED = 0x0A01
MSG_ACCOUNT_CREATED = 0xFA16
MSG_ACCOUNT_CREATE_FAILED = 0xFA17
MSG_LOGIN_REFUSED = 0xFB01
MSG_LOGIN_REFUSED_ALT = 0xFB02
MSG_CHARACTER_CREATED = 0xFB03
MSG_CHARACTER_CREATE_FAILED = 0xFB04
MSG_CHARACTER_NAME_TAKEN = 0xFB05
MSG_CHARACTER_DELETED = 0xFB06
MSG_CHARACTER_DELETE_REFUSED = 0xFB07
MSG_ACCOUNT_IN_USE = 0xFB08
MSG_ENTER_GAME_REFUSED = 0xFB09
MSG_ENTER_GAME_GRANTED = 0xFB10
MSG_ACCOUNT_LOGGING_OUT = 0xFB11

# Game server: requests of the client.
MSG_PLAYER_JOIN = 0xAC11
MSG_WORLD_REQUEST = 0xAC12
MSG_MOTION_REQUEST = 0xAC13
MSG_COMMON_COMMAND = 0xAC14
MSG_KEEP_ALIVE = 0xAC15
MSG_CHAT = 0xAC16
MSG_STATUS_REQUEST = 0xAC20
MSG_TOP_LISTS_REQUEST = 0xAD00
MSG_LOGOUT_CANCEL = 0xAD07
MSG_LOGOUT = 0xAD11
MSG_CHANGE_CITY = 0xDE54

# Game server: the other requests of the client, each with a body of its own.
MSG_MARKET_POST_ITEM = 0x0C52
MSG_MARKET_SELLER_LIST = 0x0C53
MSG_MARKET_ITEM_LIST = 0x0C54
MSG_MARKET_BUY_ITEM = 0x0C55
MSG_OBJECT_INFO_REQUEST = 0xAC18
MSG_OBSERVER_MOVE = 0xAC19
MSG_CREATE_GUILD = 0xAC21
MSG_DISBAND_GUILD = 0xAC22
MSG_CITIZENSHIP_REQUEST = 0xAC38
MSG_ITEM_POSITION = 0xAC46
MSG_SELL_LIST = 0xAC51
MSG_TAKE_BANK_ITEM = 0xAC75
MSG_TELEPORT_LIST_REQUEST = 0xAC77
MSG_TELEPORT_REQUEST = 0xAC78
MSG_REVIVE_DECLINE = 0xAC79
MSG_REVIVE_ACCEPT = 0xAC80
MSG_STALL_OPEN = 0xAC86
MSG_STALL_BUY = 0xAC87
MSG_STALL_ITEM = 0xAC88
MSG_STALL_STATE = 0xAC89
MSG_BOOK_ARENA = 0xAC92
MSG_STATS_CHANGE = 0xAC93
MSG_NEWS_FILE_SIZE = 0xAC94
MSG_RESTART = 0xAC95
MSG_WINDOW_FOCUS = 0xAC98
MSG_CTRL_W_REQUEST = 0xAC99
MSG_QUEST_REWARD = 0xC71D
MSG_QUEST_ENABLE = 0xC72D
MSG_QUEST_DISABLE = 0xC73D
MSG_QUEST_DISMISS = 0xC74D
MSG_QUEST_ACCEPT = 0xC75D
MSG_RANK_STATS_CHANGE = 0x0F72
MSG_CONVERT_BALLS = 0xC64D
MSG_TRADE_BUY = 0xC66D
MSG_ENCHANT_EXTRACT = 0x1F54
MSG_ENCHANT_UPGRADE = 0x1F55

# Common-command sub-codes whose forms differ from the value form.
CMD_SLATES_COMBINE = 0xAC41
CMD_MIX_POTION = 0xAC42
CMD_MANUFACTURE = 0xAC43
CMD_CRAFT = 0xAC72
# The crafting requests of the common command, named in the decoded fields.
CMD_ITEM_UPGRADE = 0xAC37
CMD_APPLY_STONE = 0xAD15
CMD_RECIPE_CRAFT = 0xAD18
CMD_RECIPE_BUY = 0xAD19
CMD_USE_ITEM = 0xAF70
CRAFT_COMMANDS = {CMD_MIX_POTION: "CMD_MIX_POTION", CMD_MANUFACTURE: "CMD_MANUFACTURE",
                  CMD_CRAFT: "CMD_CRAFT", CMD_ITEM_UPGRADE: "CMD_ITEM_UPGRADE",
                  CMD_APPLY_STONE: "CMD_APPLY_STONE", CMD_RECIPE_CRAFT: "CMD_RECIPE_CRAFT",
                  CMD_RECIPE_BUY: "CMD_RECIPE_BUY", CMD_USE_ITEM: "CMD_USE_ITEM"}

# Every message the game server sends the client: its name, its id (the whole 32 bits are
# compared) and what the client's handler is given: the whole message ("whole", read at absolute
# offsets), the body behind the 6-byte header ("body") or nothing. The client's table of game
# messages is checked against this list.
GAME_SERVER_MESSAGES = (
    ("MSG_MAP_VIEW_EVENT", 0x0A01, "whole"),
    ("MSG_OWNER_MOTION", 0x0A10, "whole"),
    ("MSG_OWNER_PRESENCE", 0x0A11, "whole"),
    ("MSG_DYNAMIC_OBJECT", 0x0A12, "whole"),
    ("MSG_MARKET_SELLER_LIST", 0x0C53, "body"),
    ("MSG_MARKET_ITEM_LIST", 0x0C54, "body"),
    ("MSG_PLAYER_RANKS", 0x0F70, "body"),
    ("MSG_RANK_STATUS", 0x0F71, "body"),
    ("MSG_ENABLE_RED_CANDY_KEY", 0x0F73, "body"),
    ("MSG_ENABLE_BLUE_CANDY_KEY", 0x0F74, "body"),
    ("MSG_REBIRTH", 0x1F49, "nothing"),
    ("MSG_CHAT", 0xAC16, "whole"),
    ("MSG_TRADE_LIST_1", 0xC65D, "body"),
    ("MSG_TRADE_LIST_2", 0xC67D, "body"),
    ("MSG_TRADE_LIST_3", 0xC68D, "body"),
    ("MSG_TRADE_LIST_4", 0xC69D, "body"),
    ("MSG_QUEST_OFFERS", 0xC70D, "body"),
    ("MSG_QUEST_PROGRESS", 0xC76D, "body"),
    ("MSG_CHARACTER_QUESTS", 0xC77D, "body"),
    ("MSG_ITEM_ENDURANCE", 0xC79D, "body"),
    ("MSG_ITEM_WEIGHT", 0xC80D, "body"),
    ("MSG_KILL_DEATH_COUNT", 0xC82D, "body"),
    ("MSG_DEATHMATCH_TOP", 0xC83D, "body"),
    ("MSG_SET_VALUE", 0xC91D, "body"),
    ("MSG_SHOW_MAP_MARKERS", 0xC94D, "body"),
    ("MSG_MARKER_ANNOUNCEMENT", 0xC95D, "body"),
    ("MSG_NPC_HEALTH", 0xC97D, "body"),
    ("MSG_REMOVE_MAP_MARKER", 0xC98D, "body"),
    ("MSG_ADD_MAP_MARKER", 0xC99D, "body"),
    ("MSG_PLAYER_JOIN_RESULT", 0xDC12, "whole"),
    ("MSG_WORLD_DATA", 0xDC13, "whole"),
    ("MSG_MOTION_REPLY", 0xDC14, "whole"),
    ("MSG_MAP_STEP", 0xDC18, "whole"),
    ("MSG_CREATE_GUILD_RESULT", 0xDC19, "whole"),
    ("MSG_DISBAND_GUILD_RESULT", 0xDC20, "whole"),
    ("MSG_PLAYER_CHARACTER", 0xDC28, "whole"),
    ("MSG_PLAYER_ITEMS", 0xDC29, "whole"),
    ("MSG_CITIZENSHIP_RESULT", 0xDC31, "whole"),
    ("MSG_TAKE_BANK_ITEM_RESULT", 0xDC32, "whole"),
    ("MSG_TELEPORT_LIST", 0xDC33, "whole"),
    ("MSG_TELEPORT_REFUSED", 0xDC34, "whole"),
    ("MSG_ARENA_BOOKING", 0xDC46, "whole"),
    ("MSG_NEWS_TEXT", 0xDC48, "whole"),
    ("MSG_NOTIFY", 0xDC51, "whole"),
    ("MSG_RANK_LEVEL_UP", 0xF97D, "body"),
    ("MSG_GROUND_ITEM_INFO", 0xF98D, "body"),
    ("MSG_RANK_VALUES", 0xF99D, "body"),
)

# Game server: messages of the server at world entry.
MSG_PLAYER_JOIN_RESULT = 0xDC12
MSG_WORLD_DATA = 0xDC13
MSG_PLAYER_CHARACTER = 0xDC28
MSG_PLAYER_ITEMS = 0xDC29

# Game server: world messages.
MSG_MAP_VIEW_EVENT = 0x0A01
MSG_OWNER_MOTION = 0x0A10
MSG_OWNER_PRESENCE = 0x0A11
MSG_DYNAMIC_OBJECT = 0x0A12
MSG_MOTION_REPLY = 0xDC14
MSG_MAP_STEP = 0xDC18

# Motion codes: the sub-type of a motion request and of an owner motion.
MOTION_ATTACK = 11
MOTION_MOVE = 13
MOTION_DAMAGE = 15
MOTION_MAGIC = 19
MOTION_PICK_UP = 22
MOTION_DYING = 23
MOTION_RUN = 29
MOTION_DAMAGE_MOVE = 45
MOTION_ATTACK_MOVE = 64
MOTION_STOP = 80
MOTION_REFRESH = 90

# Kinds of the motion reply: its sub-type.
MOTION_REPLY_MOVED = 0x07D2
MOTION_REPLY_ACCEPTED = 0x07DA
MOTION_REPLY_RECENTRE = 0x07E4
MOTION_REPLY_ACCEPTED_ALT = 0x0802
MOTION_REPLY_REJECTED = 0x0816
MOTION_REPLY_RECENTRE_SOUND = 0x0818

# Sub-types of the map view event; the last two are values of this project's own choosing.
CMD_ITEM_DROP = 0x0A02
# The town services' common commands: the NPC menu's talk, give, exchange, sale, repair and
# deposit requests, and the shops' purchases.
CMD_BUY_ITEM = 0xAC47
CMD_SELL_QUERY = 0xAC49
CMD_REPAIR_QUERY = 0xAC52
CMD_REPAIR_ALL = 0xAC54
CMD_TRADE_SHOP_BUY = 0xAC55
CMD_GIVE_ITEM = 0xAC57
CMD_EXCHANGE_REQUEST = 0xAC58
CMD_NPC_TALK = 0xAC73
CMD_WAREHOUSE_PAGE = 0xAC74
TOWN_COMMANDS = {CMD_BUY_ITEM: "CMD_BUY_ITEM", CMD_SELL_QUERY: "CMD_SELL_QUERY",
                 CMD_REPAIR_QUERY: "CMD_REPAIR_QUERY", CMD_REPAIR_ALL: "CMD_REPAIR_ALL",
                 CMD_TRADE_SHOP_BUY: "CMD_TRADE_SHOP_BUY", CMD_GIVE_ITEM: "CMD_GIVE_ITEM",
                 CMD_EXCHANGE_REQUEST: "CMD_EXCHANGE_REQUEST", CMD_NPC_TALK: "CMD_NPC_TALK",
                 CMD_WAREHOUSE_PAGE: "CMD_WAREHOUSE_PAGE", CMD_ITEM_DROP: "CMD_ITEM_DROP"}
# The friends dialog's queries for a friend's state and for the guild members online.
CMD_FRIEND_QUERY = 0xAD04
CMD_GUILD_ONLINE_QUERY = 0xAD05
TOWN_COMMANDS.update({CMD_FRIEND_QUERY: "CMD_FRIEND_QUERY",
                      CMD_GUILD_ONLINE_QUERY: "CMD_GUILD_ONLINE_QUERY"})
# The quest list's cancel (from the city hall) and the NPC talk's acceptance of a quest offer.
CMD_QUEST_CANCEL = 0xAC35
CMD_QUEST_OFFER_ACCEPT = 0xAC36
TOWN_COMMANDS.update({CMD_QUEST_CANCEL: "CMD_QUEST_CANCEL",
                      CMD_QUEST_OFFER_ACCEPT: "CMD_QUEST_OFFER_ACCEPT"})
CMD_MAGIC_CAST = 0x0A08
CMD_GROUND_ITEM_UPDATE = protocol.value("cmd_ground_item_update")
CMD_GUILD_NAMES_CLEAR = protocol.value("cmd_guild_names_clear")
OWNER_STATUS_INVISIBLE = protocol.value("owner_status_invisible")
# A cast at a clicked cell names the spell in value3 as the spell number plus this offset.
MAGIC_CAST_SPELL_OFFSET = protocol.value("magic_cast_spell_offset")

# Directions 1 (north) to 8 (north-west), clockwise: the cell step of each.
DIR_STEPS = {1: (0, -1), 2: (1, -1), 3: (1, 0), 4: (1, 1), 5: (0, 1), 6: (-1, 1), 7: (-1, 0),
             8: (-1, -1)}

SCREEN_MODE_800X600 = 1
SCREEN_MODE_640X480 = 2
SCREEN_MODE_1024X768 = 3

MAX_CHARACTERS = 4

_FORMATS = {"u8": "B", "i8": "b", "u16": "H", "i16": "h", "u32": "I", "i32": "i"}


@dataclasses.dataclass(frozen=True)
class Field:
    name: str
    kind: str  # u8 i8 u16 i16 u32 i32, "text" (fixed width) or "bytes" (raw run)
    width: int = 0

    @property
    def format(self):
        return f"{self.width}s" if self.kind in ("text", "bytes") else _FORMATS[self.kind]


def text(name, width):
    return Field(name, "text", width)


def raw(name, width):
    return Field(name, "bytes", width)


class Layout:
    """Fields packed one after the other."""

    def __init__(self, *fields):
        self.fields = fields
        self.struct = struct.Struct("<" + "".join(f.format for f in fields))
        self.size = self.struct.size
        offsets, offset = {}, 0
        for f in fields:
            offsets[f.name] = offset
            offset += struct.calcsize("<" + f.format)
        self.offsets = offsets

    def pack(self, values):
        unknown = set(values) - {f.name for f in self.fields}
        if unknown:
            raise KeyError(f"no such field: {', '.join(sorted(unknown))}")
        packed = []
        for f in self.fields:
            value = values.get(f.name)
            if f.kind == "text":
                packed.append(put_text(value or b"", f.width))
            elif f.kind == "bytes":
                packed.append(bytes(value or b"").ljust(f.width, b"\0")[:f.width])
            else:
                packed.append(int(value or 0))
        return self.struct.pack(*packed)

    def unpack(self, data, offset=0):
        out = {}
        for f, value in zip(self.fields, self.struct.unpack_from(data, offset)):
            out[f.name] = get_text(value) if f.kind == "text" else value
        return out


@dataclasses.dataclass(frozen=True)
class Message:
    """A message of fixed layout. sub_type None means the sub-type is the field "sub_type";
    msg_id None (login replies) means the sender picks the id: the client reads only the
    reply code in the sub-type."""
    name: str
    msg_id: object
    sub_type: object
    layout: Layout
    masked: tuple = ()  # fields never to be logged

    @property
    def size(self):
        return MESSAGE_HEADER_SIZE + self.layout.size

    def offset(self, field):
        return MESSAGE_HEADER_SIZE + self.layout.offsets[field]

    def build(self, msg_id=None, sub_type=None, **fields):
        msg_id = self.msg_id if msg_id is None else msg_id
        sub_type = self.sub_type if sub_type is None else sub_type
        return message_header(msg_id or 0, sub_type or 0) + self.layout.pack(fields)

    def parse(self, body):
        msg_id, sub_type = read_message_header(body)
        out = {"msg_id": msg_id, "sub_type": sub_type}
        out.update(self.layout.unpack(body, MESSAGE_HEADER_SIZE))
        return out


PASSWORDS = ("password",)

# --- Login requests --------------------------------------------------------------------------

ACCOUNT_LOGIN = Message("MSG_ACCOUNT_LOGIN", MSG_ACCOUNT_LOGIN, 0, Layout(
    text("account", 10), text("password", 10), text("world", 30)), PASSWORDS)

CREATE_ACCOUNT = Message("MSG_CREATE_ACCOUNT", MSG_CREATE_ACCOUNT, 0, Layout(
    text("account", 12), text("password", 12), text("email", 52), text("quiz", 45),
    text("answer", 20)), PASSWORDS)

CREATE_CHARACTER = Message("MSG_CREATE_CHARACTER", MSG_CREATE_CHARACTER, 0, Layout(
    text("name", 10), text("account", 10), text("password", 10), text("world", 30),
    Field("gender", "u8"), Field("skin", "u8"), Field("hair_style", "u8"),
    Field("hair_colour", "u8"), Field("underwear", "u8"),
    Field("strength", "u8"), Field("vitality", "u8"), Field("dexterity", "u8"),
    Field("intelligence", "u8"), Field("magic", "u8"), Field("charisma", "u8")), PASSWORDS)

# The sub-type is the slot number 1 to 4 of the character.
DELETE_CHARACTER = Message("MSG_DELETE_CHARACTER", MSG_DELETE_CHARACTER, None, Layout(
    text("name", 10), text("account", 10), text("password", 10), text("world", 30)), PASSWORDS)

# The sub-type is MSG_ENTER_GAME_NORMAL or MSG_ENTER_GAME_FORCE.
ENTER_GAME = Message("MSG_ENTER_GAME", MSG_ENTER_GAME, None, Layout(
    text("name", 10), text("map", 10), text("account", 10), text("password", 10),
    Field("level", "i32"), text("world", 30), text("token", 120)), PASSWORDS)

CHANGE_PASSWORD = Message("MSG_CHANGE_PASSWORD", MSG_CHANGE_PASSWORD, 0, Layout(
    text("account", 10), text("password", 10), text("new_password", 10),
    text("new_password_again", 10), text("world", 30), text("email", 52)),
    ("password", "new_password", "new_password_again"))

LOGIN_REQUESTS = (ACCOUNT_LOGIN, CREATE_ACCOUNT, CREATE_CHARACTER, DELETE_CHARACTER, ENTER_GAME,
                  CHANGE_PASSWORD)

# --- Login replies -----------------------------------------------------------------------------

BLOCKED = Message("BLOCKED", None, CMD_REJECT, Layout(
    Field("year", "i32"), Field("month", "i32"), Field("day", "i32")))

ENTER_GAME_GRANTED = Message("MSG_ENTER_GAME_GRANTED", None, MSG_ENTER_GAME_GRANTED, Layout(
    text("address", 16), Field("port", "u16"), raw("kept", 20)))

ENTER_GAME_REFUSED = Message("MSG_ENTER_GAME_REFUSED", None, MSG_ENTER_GAME_REFUSED, Layout(
    Field("reason", "u8")))


def _bare_reply(name, code):
    return Message(name, None, code, Layout())


BARE_REPLIES = {m.name: m for m in (
    _bare_reply("MSG_PASSWORD_CHANGED", MSG_PASSWORD_CHANGED),
    _bare_reply("MSG_PASSWORD_CHANGE_FAILED", MSG_PASSWORD_CHANGE_FAILED),
    _bare_reply("MSG_ACCOUNT_CREATED", MSG_ACCOUNT_CREATED),
    _bare_reply("MSG_ACCOUNT_CREATE_FAILED", MSG_ACCOUNT_CREATE_FAILED),
    _bare_reply("MSG_LOGIN_REFUSED", MSG_LOGIN_REFUSED),
    _bare_reply("MSG_LOGIN_REFUSED_ALT", MSG_LOGIN_REFUSED_ALT),
    _bare_reply("MSG_CHARACTER_CREATE_FAILED", MSG_CHARACTER_CREATE_FAILED),
    _bare_reply("MSG_CHARACTER_NAME_TAKEN", MSG_CHARACTER_NAME_TAKEN),
    _bare_reply("MSG_CHARACTER_DELETE_REFUSED", MSG_CHARACTER_DELETE_REFUSED),
    _bare_reply("MSG_ACCOUNT_IN_USE", MSG_ACCOUNT_IN_USE),
    _bare_reply("MSG_ACCOUNT_LOGGING_OUT", MSG_ACCOUNT_LOGGING_OUT),
)}

# One character of a list. The long form is 65 bytes; the short form (form byte 0) carries
# only the name and takes 50 bytes.
CHARACTER_RECORD = Layout(
    text("name", 10), Field("form", "u8"),
    Field("appearance1", "u16"), Field("appearance2", "u16"), Field("appearance3", "u16"),
    Field("appearance4", "u16"), Field("gender", "u16"), Field("skin", "u16"),
    Field("level", "u16"), Field("experience", "u32"),
    Field("strength", "u16"), Field("vitality", "u16"), Field("dexterity", "u16"),
    Field("intelligence", "u16"), Field("magic", "u16"), Field("charisma", "u16"),
    Field("colour", "u32"),
    Field("kept1", "u16"), Field("kept2", "u16"), Field("kept3", "u16"), Field("kept4", "u16"),
    Field("kept5", "u16"), text("map", 10))
SHORT_RECORD_SIZE = 50


def character_record(character):
    """A long record unless the character's form is 0 (short: the name and zero bytes)."""
    fields = dict(character)
    fields.setdefault("form", 1)
    if fields["form"] == 0:
        return put_text(fields.get("name", ""), 10).ljust(SHORT_RECORD_SIZE, b"\0")
    return CHARACTER_RECORD.pack(fields)


def parse_character_records(body, offset, count):
    out = []
    for _ in range(max(count, 0)):
        if body[offset + 10] == 0:
            out.append({"name": get_text(body[offset:offset + 10]), "form": 0})
            offset += SHORT_RECORD_SIZE
        else:
            out.append(CHARACTER_RECORD.unpack(body, offset))
            offset += CHARACTER_RECORD.size
    return out, offset


# Where the count of each list reply stands; its records follow it.
LIST_COUNT_OFFSETS = {CMD_CONFIRM: 31, MSG_CHARACTER_CREATED: 16, MSG_CHARACTER_DELETED: 7}
LIST_REPLY_NAMES = {CMD_CONFIRM: "CHARACTER_LIST", MSG_CHARACTER_CREATED: "MSG_CHARACTER_CREATED",
                    MSG_CHARACTER_DELETED: "MSG_CHARACTER_DELETED"}


def character_list_reply(code, characters, version=(0, 0, 0), msg_id=0, count=None):
    """One of the three replies that carry a character list: the accepted login (code
    CMD_CONFIRM, with the server's version triple and two unused i32 behind the records), a
    created character or a deleted one. count overrides the record count (a signed byte)."""
    count = len(characters) if count is None else count
    head = bytearray(message_header(msg_id, code))
    if code == CMD_CONFIRM:
        head += struct.pack("<3i", *version)
    head = head.ljust(LIST_COUNT_OFFSETS[code], b"\0")
    head += struct.pack("<b", count)
    tail = b"".join(character_record(c) for c in characters)
    if code == CMD_CONFIRM:
        tail += bytes(8)
    return bytes(head) + tail


def parse_character_list_reply(body):
    _, code = read_message_header(body)
    at = LIST_COUNT_OFFSETS[code]
    count = struct.unpack_from("<b", body, at)[0]
    out = {"sub_type": code, "count": count}
    if code == CMD_CONFIRM:
        out["version"] = struct.unpack_from("<3i", body, 6)
    out["characters"], _ = parse_character_records(body, at + 1, count)
    return out


# --- Game server: the join ---------------------------------------------------------------------

PLAYER_INIT = Layout(
    Field("check1", "u32"), Field("check2", "u32"), text("name", 10), text("account", 10),
    text("password", 10), Field("observing", "u8"), Field("screen_mode", "u16"))

PLAYER_JOIN = Message("MSG_PLAYER_JOIN", MSG_PLAYER_JOIN, 0, PLAYER_INIT, PASSWORDS)
WORLD_REQUEST = Message("MSG_WORLD_REQUEST", MSG_WORLD_REQUEST, 0, PLAYER_INIT, PASSWORDS)

KEEP_ALIVE = Message("MSG_KEEP_ALIVE", MSG_KEEP_ALIVE, 0, Layout(Field("time", "u32")))

# The layout of motion requests and of the requests that have no layout of their own; the
# attack motions carry a fourth value before the time.
_MOTION_HEAD = (Field("x", "u16"), Field("y", "u16"), Field("dir", "u8"),
                Field("value1", "u16"), Field("value2", "u16"), Field("value3", "u16"))
MOTION_LAYOUT = Layout(*_MOTION_HEAD, Field("time", "u32"))
MOTION_ATTACK_LAYOUT = Layout(*_MOTION_HEAD, Field("value4", "u16"), Field("time", "u32"))
MOTION_LAYOUT_IDS = {
    MSG_MOTION_REQUEST: "MSG_MOTION_REQUEST", MSG_STATUS_REQUEST: "MSG_STATUS_REQUEST",
    MSG_TOP_LISTS_REQUEST: "MSG_TOP_LISTS_REQUEST", MSG_LOGOUT_CANCEL: "MSG_LOGOUT_CANCEL",
    MSG_LOGOUT: "MSG_LOGOUT", MSG_CHANGE_CITY: "MSG_CHANGE_CITY"}


def motion_message(name, msg_id, command):
    layout = MOTION_ATTACK_LAYOUT if command in (MOTION_ATTACK, MOTION_ATTACK_MOVE) else MOTION_LAYOUT
    return Message(name, msg_id, None, layout)


PLAYER_JOIN_RESULT = Message("MSG_PLAYER_JOIN_RESULT", MSG_PLAYER_JOIN_RESULT, None, Layout())

PLAYER_CHARACTER = Message("MSG_PLAYER_CHARACTER", MSG_PLAYER_CHARACTER, 0, Layout(
    Field("hp", "i16"), Field("mp", "i16"), Field("sp", "i16"), Field("level", "i32"),
    Field("strength", "u8"), Field("intelligence", "u8"), Field("vitality", "u8"),
    Field("dexterity", "u8"), Field("magic", "u8"), Field("charisma", "u8"),
    Field("stat_points", "u16"), Field("experience", "i32"), Field("enemy_kills", "i32"),
    raw("unread1", 4), Field("prize_gold", "i32"), text("home_town", 10),
    text("guild_name", 20), Field("guild_rank", "i32"), Field("reserved_arena", "i32"),
    raw("unread2", 1), Field("alternate_dialog_sprites", "u8")))

BAG_RECORD = Layout(
    text("name", 20), Field("count", "i32"), Field("kind", "u8"), Field("equip_position", "u8"),
    Field("worn", "u8"), Field("level_limit", "i16"), Field("gender", "u8"),
    Field("endurance", "u16"), Field("weight", "u16"), Field("sprite", "i16"),
    Field("sprite_frame", "i16"), Field("colour", "u8"), Field("craft_quality", "i16"),
    Field("attribute", "u32"), Field("bonus_value", "i8"), Field("bag_x", "i16"),
    Field("bag_y", "i16"))

WAREHOUSE_RECORD = Layout(
    text("name", 20), Field("count", "i32"), Field("kind", "u8"), Field("equip_position", "u8"),
    Field("level_limit", "i16"), Field("gender", "u8"), Field("endurance", "u16"),
    Field("weight", "u16"), Field("sprite", "i16"), Field("sprite_frame", "i16"),
    Field("colour", "u8"), Field("craft_quality", "i16"), Field("attribute", "u32"),
    Field("bonus_value", "i8"), Field("warehouse_page", "i8"))

SPELL_COUNT = 100
SKILL_COUNT = 60


def player_items(bag=(), warehouse=(), spells=(), skills=()):
    """MSG_PLAYER_ITEMS: bag records, warehouse records, then one byte per spell number
    (1 learned) and one per skill number (mastery 0 to 100); spells and skills are sequences
    from number 0, cut or zero-padded to their size."""
    return (message_header(MSG_PLAYER_ITEMS, 0)
            + struct.pack("<b", len(bag)) + b"".join(BAG_RECORD.pack(i) for i in bag)
            + struct.pack("<H", len(warehouse))
            + b"".join(WAREHOUSE_RECORD.pack(i) for i in warehouse)
            + bytes(spells)[:SPELL_COUNT].ljust(SPELL_COUNT, b"\0")
            + bytes(skills)[:SKILL_COUNT].ljust(SKILL_COUNT, b"\0"))


WORLD_DATA = Message("MSG_WORLD_DATA", MSG_WORLD_DATA, 0, Layout(
    Field("object_id", "u16"), Field("pivot_x", "u16"), Field("pivot_y", "u16"),
    Field("owner_type", "u16"), Field("appearance1", "u16"), Field("appearance2", "u16"),
    Field("appearance3", "u16"), Field("appearance4", "u16"),
    Field("colour1", "i32"), Field("colour2", "i32"), Field("status", "i32"),
    text("map", 10), text("location", 10), Field("day_night", "u8"), Field("weather", "u8"),
    Field("not_placed", "u8"), Field("price_modifier", "i8"), Field("admin", "u8")))

# Cells of a packed view snapshot: a flag byte says which parts follow, in this order.
CELL_OWNER, CELL_CORPSE, CELL_ITEM, CELL_DYNAMIC = 1, 2, 4, 8
_OWNER_HEAD = (Field("object_id", "u16"), Field("owner_type", "i16"), Field("dir", "u8"))
_PLAYER_LOOK = (Field("appearance1", "u16"), Field("appearance2", "u16"),
                Field("appearance3", "u16"), Field("appearance4", "u16"),
                Field("colour1", "i32"), Field("colour2", "i32"), Field("status", "i32"),
                text("name", 10))
PLAYER_OWNER = Layout(*_OWNER_HEAD, *_PLAYER_LOOK, Field("admin", "u8"))
PLAYER_CORPSE = Layout(*_OWNER_HEAD, *_PLAYER_LOOK)
NPC_OWNER = Layout(*_OWNER_HEAD, Field("appearance2", "u16"), Field("status", "i32"),
                   text("name", 5))
GROUND_ITEM = Layout(Field("sprite", "i16"), Field("frame", "i16"), Field("colour", "u8"))
DYNAMIC_OBJECT = Layout(Field("unread", "u16"), Field("type", "u16"))
PLAYER_ID_LIMIT = 10000


def _occupant(record, corpse):
    if record.get("object_id", 0) < PLAYER_ID_LIMIT:
        return (PLAYER_CORPSE if corpse else PLAYER_OWNER).pack(record)
    return NPC_OWNER.pack(record)


def map_snapshot(cells=()):
    """A packed cell snapshot: each cell a dict with dx, dy and any of "owner", "corpse"
    (dicts of the occupant's fields), "item" and "dynamic" (dicts of their fields)."""
    out = bytearray(struct.pack("<h", len(cells)))
    for cell in cells:
        flags = ((CELL_OWNER if "owner" in cell else 0) | (CELL_CORPSE if "corpse" in cell else 0)
                 | (CELL_ITEM if "item" in cell else 0) | (CELL_DYNAMIC if "dynamic" in cell else 0))
        out += struct.pack("<hhB", cell.get("dx", 0), cell.get("dy", 0), flags)
        if "owner" in cell:
            out += _occupant(cell["owner"], corpse=False)
        if "corpse" in cell:
            out += _occupant(cell["corpse"], corpse=True)
        if "item" in cell:
            out += GROUND_ITEM.pack(cell["item"])
        if "dynamic" in cell:
            out += DYNAMIC_OBJECT.pack(cell["dynamic"])
    return bytes(out)


def world_data(cells=(), **fields):
    return WORLD_DATA.build(**fields) + map_snapshot(cells)


def parse_map_snapshot(data, offset=0):
    """The cells of a packed snapshot, as map_snapshot takes them (names as texts), and the
    offset behind it."""
    count = struct.unpack_from("<h", data, offset)[0]
    offset += 2
    cells = []
    for _ in range(max(count, 0)):
        dx, dy, flags = struct.unpack_from("<hhB", data, offset)
        offset += 5
        cell = {"dx": dx, "dy": dy}
        for flag, part in ((CELL_OWNER, "owner"), (CELL_CORPSE, "corpse")):
            if flags & flag:
                object_id = struct.unpack_from("<H", data, offset)[0]
                layout = NPC_OWNER if object_id >= PLAYER_ID_LIMIT else (
                    PLAYER_OWNER if part == "owner" else PLAYER_CORPSE)
                cell[part] = layout.unpack(data, offset)
                offset += layout.size
        if flags & CELL_ITEM:
            cell["item"] = GROUND_ITEM.unpack(data, offset)
            offset += GROUND_ITEM.size
        if flags & CELL_DYNAMIC:
            cell["dynamic"] = DYNAMIC_OBJECT.unpack(data, offset)
            offset += DYNAMIC_OBJECT.size
        cells.append(cell)
    return cells, offset


# --- Game server: world messages -----------------------------------------------------------------

SHORT_RECORD_BASE = 30000  # object ids from here on stand for the short record of id - 30000

_FULL_HEAD = (Field("object_id", "u16"), Field("x", "i16"), Field("y", "i16"),
              Field("owner_type", "i16"), Field("dir", "u8"))
PLAYER_FORM = (*_FULL_HEAD, text("name", 10), Field("appearance1", "u16"),
               Field("appearance2", "u16"), Field("appearance3", "u16"),
               Field("appearance4", "u16"), Field("colour1", "i32"), Field("colour2", "i32"),
               Field("status", "i32"), Field("admin", "u8"))
NPC_FORM = (*_FULL_HEAD, text("name", 5), Field("appearance2", "u16"), Field("status", "i32"))
_DEAD = Field("dead", "i8")

# Full records of MSG_OWNER_MOTION (the sub-type is the motion) and of MSG_OWNER_PRESENCE
# (CMD_CONFIRM: comes into view, CMD_REJECT: leaves it), by the object id's range.
OWNER_MOTION_PLAYER = Message("MSG_OWNER_MOTION", MSG_OWNER_MOTION, None,
                              Layout(*PLAYER_FORM, _DEAD))
OWNER_MOTION_NPC = Message("MSG_OWNER_MOTION", MSG_OWNER_MOTION, None, Layout(*NPC_FORM, _DEAD))
OWNER_PRESENCE_PLAYER = Message("MSG_OWNER_PRESENCE", MSG_OWNER_PRESENCE, None,
                                Layout(*PLAYER_FORM))
OWNER_PRESENCE_NPC = Message("MSG_OWNER_PRESENCE", MSG_OWNER_PRESENCE, None, Layout(*NPC_FORM))

# Short records (object id + 30000) by motion; any other motion carries the direction only.
_SHORT_HEAD = (Field("object_id", "u16"), Field("dir", "u8"))
SHORT_RECORDS = {
    MOTION_ATTACK: Layout(*_SHORT_HEAD, Field("dx", "i8"), Field("dy", "i8"),
                          Field("param3", "u16")),
    MOTION_DAMAGE: Layout(*_SHORT_HEAD, Field("damage", "u16"), Field("param2", "i8")),
    MOTION_DAMAGE_MOVE: Layout(*_SHORT_HEAD, Field("damage", "u16"), Field("param2", "i8")),
    MOTION_MAGIC: Layout(*_SHORT_HEAD, Field("spell", "i8"), Field("param2", "i8")),
    MOTION_DYING: Layout(*_SHORT_HEAD, Field("damage", "u16"), Field("param2", "i8"),
                         Field("x", "i16"), Field("y", "i16")),
}
SHORT_RECORD_PLAIN = Layout(*_SHORT_HEAD)


def _is_npc(object_id):
    return PLAYER_ID_LIMIT <= object_id < SHORT_RECORD_BASE


def owner_motion(motion=MOTION_STOP, object_id=0, **fields):
    """MSG_OWNER_MOTION: a full record (player or NPC form by the id) below id 30000, else the
    short record of the motion. object_id is as on the wire."""
    if object_id >= SHORT_RECORD_BASE:
        layout = SHORT_RECORDS.get(motion, SHORT_RECORD_PLAIN)
        return message_header(MSG_OWNER_MOTION, motion) + layout.pack(
            dict(fields, object_id=object_id))
    message = OWNER_MOTION_NPC if _is_npc(object_id) else OWNER_MOTION_PLAYER
    return message.build(sub_type=motion, object_id=object_id, **fields)


def owner_presence(sub_type=CMD_CONFIRM, object_id=0, **fields):
    message = OWNER_PRESENCE_NPC if _is_npc(object_id) else OWNER_PRESENCE_PLAYER
    return message.build(sub_type=sub_type, object_id=object_id, **fields)


def parse_owner_record(body):
    """The fields of an owner motion or presence, by the form its id and motion select."""
    msg_id, sub_type = read_message_header(body)
    object_id = struct.unpack_from("<H", body, MESSAGE_HEADER_SIZE)[0]
    if msg_id == MSG_OWNER_MOTION and object_id >= SHORT_RECORD_BASE:
        layout = SHORT_RECORDS.get(sub_type, SHORT_RECORD_PLAIN)
        out = {"msg_id": msg_id, "sub_type": sub_type}
        out.update(layout.unpack(body, MESSAGE_HEADER_SIZE))
        return out
    if msg_id == MSG_OWNER_MOTION:
        message = OWNER_MOTION_NPC if _is_npc(object_id) else OWNER_MOTION_PLAYER
    else:
        message = OWNER_PRESENCE_NPC if _is_npc(object_id) else OWNER_PRESENCE_PLAYER
    return message.parse(body)


# The sub-type is CMD_ITEM_DROP, CMD_GROUND_ITEM_UPDATE (an item: sprite, frame, colour) or
# CMD_MAGIC_CAST (an effect: destination, type, parameter) or CMD_GUILD_NAMES_CLEAR.
MAP_VIEW_EVENT = Message("MSG_MAP_VIEW_EVENT", MSG_MAP_VIEW_EVENT, None, Layout(
    Field("x", "i16"), Field("y", "i16"), Field("a", "i16"), Field("b", "i16"), Field("c", "u16"),
    Field("param", "i16")))


def map_view_event(sub_type=CMD_ITEM_DROP, x=0, y=0, sprite=None, frame=None, colour=None,
                   dest_x=None, dest_y=None, effect=None, param=0):
    """Item events take sprite, frame and colour; effects take dest_x, dest_y and effect."""
    return MAP_VIEW_EVENT.build(
        sub_type=sub_type, x=x, y=y, a=sprite if dest_x is None else dest_x,
        b=frame if dest_y is None else dest_y, c=colour if effect is None else effect,
        param=param)


# CMD_CONFIRM sets the object, CMD_REJECT removes it.
DYNAMIC_OBJECT_MESSAGE = Message("MSG_DYNAMIC_OBJECT", MSG_DYNAMIC_OBJECT, None, Layout(
    Field("x", "i16"), Field("y", "i16"), Field("type", "i16")))

MAP_STEP_HEAD = Message("MSG_MAP_STEP", MSG_MAP_STEP, 0, Layout(
    Field("origin_x", "i16"), Field("origin_y", "i16"), Field("dir", "u8")))


def map_step(cells=(), **fields):
    """MSG_MAP_STEP: the player was moved one cell; the snapshot holds the view's new edge."""
    return MAP_STEP_HEAD.build(**fields) + map_snapshot(cells)


MOTION_REPLY_MOVED_HEAD = Message("MSG_MOTION_REPLY", MSG_MOTION_REPLY, MOTION_REPLY_MOVED, Layout(
    Field("origin_x", "u16"), Field("origin_y", "u16"), Field("dir", "u8"),
    Field("stamina_cost", "i8"), raw("unread", 1)))
MOTION_REPLY_RECORD = Layout(*PLAYER_FORM)
MOTION_REPLY_REJECTED_LAYOUT = Layout(Field("x", "i16"), Field("y", "i16"))


def motion_reply(kind=MOTION_REPLY_ACCEPTED, cells=(), **fields):
    """MSG_MOTION_REPLY of any kind: moved (origin, direction, stamina cost and the snapshot of
    the new edge), accepted (nothing more), re-centre (the player's full record) or rejected
    (the cell to stand on). An unknown kind carries no body."""
    head = message_header(MSG_MOTION_REPLY, kind)
    if kind == MOTION_REPLY_MOVED:
        return MOTION_REPLY_MOVED_HEAD.build(**fields) + map_snapshot(cells)
    if kind in (MOTION_REPLY_RECENTRE, MOTION_REPLY_RECENTRE_SOUND):
        return head + MOTION_REPLY_RECORD.pack(fields)
    if kind == MOTION_REPLY_REJECTED:
        return head + MOTION_REPLY_REJECTED_LAYOUT.pack(fields)
    if fields or cells:
        raise KeyError(f"the motion reply 0x{kind:04X} carries no fields")
    return head


def parse_motion_reply(body):
    _, kind = read_message_header(body)
    out = {"sub_type": kind}
    if kind == MOTION_REPLY_MOVED:
        out.update(MOTION_REPLY_MOVED_HEAD.parse(body))
        out["cells"], _ = parse_map_snapshot(body, MOTION_REPLY_MOVED_HEAD.size)
    elif kind in (MOTION_REPLY_RECENTRE, MOTION_REPLY_RECENTRE_SOUND):
        out.update(MOTION_REPLY_RECORD.unpack(body, MESSAGE_HEADER_SIZE))
    elif kind == MOTION_REPLY_REJECTED:
        out.update(MOTION_REPLY_REJECTED_LAYOUT.unpack(body, MESSAGE_HEADER_SIZE))
    return out


# --- Tables by name and by id -----------------------------------------------------------------

FIXED = {m.name: m for m in (*LOGIN_REQUESTS, BLOCKED, ENTER_GAME_GRANTED, ENTER_GAME_REFUSED,
                             PLAYER_JOIN, WORLD_REQUEST, KEEP_ALIVE, PLAYER_JOIN_RESULT,
                             PLAYER_CHARACTER, WORLD_DATA, MAP_VIEW_EVENT,
                             DYNAMIC_OBJECT_MESSAGE)}
FIXED.update(BARE_REPLIES)

# Messages built by name: fixed layouts, and the ones with lists of records.
BUILDERS = {name: message.build for name, message in FIXED.items()}
BUILDERS.update({
    "CHARACTER_LIST": lambda characters=(), version=(0, 0, 0), msg_id=0, count=None:
        character_list_reply(CMD_CONFIRM, characters, version, msg_id, count),
    "MSG_CHARACTER_CREATED": lambda characters=(), msg_id=0, count=None:
        character_list_reply(MSG_CHARACTER_CREATED, characters, msg_id=msg_id, count=count),
    "MSG_CHARACTER_DELETED": lambda characters=(), msg_id=0, count=None:
        character_list_reply(MSG_CHARACTER_DELETED, characters, msg_id=msg_id, count=count),
    "MSG_PLAYER_ITEMS": player_items,
    "MSG_WORLD_DATA": world_data,
    "MSG_OWNER_MOTION": owner_motion,
    "MSG_OWNER_PRESENCE": owner_presence,
    "MSG_MAP_VIEW_EVENT": map_view_event,
    "MSG_MAP_STEP": map_step,
    "MSG_MOTION_REPLY": motion_reply,
})

# Login replies whose message id the sender chooses (the client reads only the sub-type).
REPLY_IDS_FREE = ({"CHARACTER_LIST", "MSG_CHARACTER_CREATED", "MSG_CHARACTER_DELETED",
                   BLOCKED.name, ENTER_GAME_GRANTED.name, ENTER_GAME_REFUSED.name}
                  | set(BARE_REPLIES))

# Messages of the client, by id, that the servers decode.
CLIENT_MESSAGES = {m.msg_id: m for m in (*LOGIN_REQUESTS, PLAYER_JOIN, WORLD_REQUEST, KEEP_ALIVE)}

CLIENT_IDS = {**{m.msg_id: m.name for m in CLIENT_MESSAGES.values()}, **MOTION_LAYOUT_IDS,
              MSG_COMMON_COMMAND: "MSG_COMMON_COMMAND", MSG_CHAT: "MSG_CHAT"}


def build(message_name, /, **fields):
    """The body of a message given by name, from field values (a field may be called "name")."""
    if message_name not in BUILDERS:
        raise KeyError(f"no builder for message {message_name}")
    return BUILDERS[message_name](**fields)


def client_message(msg_id, sub_type, length=0):
    """The layout of a client message, or None when the servers do not decode it. Every id
    without a layout of its own takes the motion layout, as the client builds it."""
    if msg_id == MSG_COMMON_COMMAND:
        return common_command_message(sub_type, length)
    if msg_id in CLIENT_MESSAGES:
        return CLIENT_MESSAGES[msg_id]
    if msg_id in MOTION_LAYOUT_IDS:
        return motion_message(MOTION_LAYOUT_IDS[msg_id], msg_id, sub_type)
    return None


def parse_client(body):
    """(name, fields) of a client message; fields are empty when the body is not decoded (an
    id without a layout here, or a body too short for its layout)."""
    header = read_message_header(body)
    if header is None:
        return None, {}
    msg_id, sub_type = header
    if msg_id == MSG_CHAT:
        fields = parse_chat(body)
        return "MSG_CHAT", fields or {"msg_id": msg_id, "sub_type": sub_type}
    if msg_id == MSG_ENCHANT_EXTRACT:
        fields = parse_enchant_extract(body)
        # A count that does not match the length leaves the message undecoded.
        return ("MSG_ENCHANT_EXTRACT" if fields else None), fields or {"msg_id": msg_id,
                                                                       "sub_type": sub_type}
    message = client_message(msg_id, sub_type, len(body))
    if message is None or len(body) < message.size:
        return CLIENT_IDS.get(msg_id), {"msg_id": msg_id, "sub_type": sub_type}
    fields = message.parse(body)
    if msg_id == MSG_COMMON_COMMAND and sub_type == CMD_MAGIC_CAST and "value3" in fields:
        fields["spell"] = fields["value3"] - MAGIC_CAST_SPELL_OFFSET
    if msg_id == MSG_COMMON_COMMAND and sub_type in TOWN_COMMANDS:
        fields["command"] = TOWN_COMMANDS[sub_type]
    if msg_id == MSG_COMMON_COMMAND and sub_type in CRAFT_COMMANDS:
        fields["command"] = CRAFT_COMMANDS[sub_type]
    return message.name, fields


def masked_fields(name):
    """Names of the fields of a message that must never be logged."""
    message = FIXED.get(name)
    return message.masked if message else ()


def masked_ranges(name):
    """(offset, width) of those fields in the message."""
    message = FIXED.get(name)
    if not message:
        return ()
    widths = {f.name: f.width for f in message.layout.fields}
    return tuple((message.offset(f), widths[f]) for f in message.masked)


# --- Game server: the other client requests -----------------------------------------------------

def _request(name, msg_id, *fields, sub_type=0, masked=()):
    return Message(name, msg_id, sub_type, Layout(*fields), masked)


_GUILD_FIELDS = (text("name", 10), text("account", 10), text("password", 10), text("guild", 20))
SELL_LIST_ENTRIES = 12

GAME_REQUESTS = (
    _request("MSG_MARKET_POST_ITEM", MSG_MARKET_POST_ITEM, Field("bag_index", "i32"),
             Field("price", "i32")),
    _request("MSG_MARKET_SELLER_LIST", MSG_MARKET_SELLER_LIST),
    _request("MSG_MARKET_ITEM_LIST", MSG_MARKET_ITEM_LIST, text("seller", 10)),
    _request("MSG_MARKET_BUY_ITEM", MSG_MARKET_BUY_ITEM, text("seller", 10),
             Field("listing", "i32"), Field("price", "i32"), text("item", 20),
             Field("attribute", "u32")),
    _request("MSG_OBJECT_INFO_REQUEST", MSG_OBJECT_INFO_REQUEST, sub_type=None),
    _request("MSG_OBSERVER_MOVE", MSG_OBSERVER_MOVE, Field("dir", "u8")),
    _request("MSG_CREATE_GUILD", MSG_CREATE_GUILD, *_GUILD_FIELDS, sub_type=CMD_CONFIRM,
             masked=PASSWORDS),
    _request("MSG_DISBAND_GUILD", MSG_DISBAND_GUILD, *_GUILD_FIELDS, sub_type=CMD_CONFIRM,
             masked=PASSWORDS),
    _request("MSG_CITIZENSHIP_REQUEST", MSG_CITIZENSHIP_REQUEST, sub_type=CMD_CONFIRM),
    _request("MSG_ITEM_POSITION", MSG_ITEM_POSITION, Field("bag_index", "u8"), Field("x", "u16"),
             Field("y", "u16")),
    _request("MSG_SELL_LIST", MSG_SELL_LIST,
             *(f for k in range(SELL_LIST_ENTRIES)
               for f in (Field(f"bag_index{k}", "u8"), Field(f"count{k}", "i32"))),
             raw("unused", 4)),
    _request("MSG_TAKE_BANK_ITEM", MSG_TAKE_BANK_ITEM, Field("slot", "u16"), sub_type=CMD_CONFIRM),
    _request("MSG_TELEPORT_LIST_REQUEST", MSG_TELEPORT_LIST_REQUEST, raw("npc", 20)),
    _request("MSG_TELEPORT_REQUEST", MSG_TELEPORT_REQUEST, Field("destination", "i32")),
    _request("MSG_REVIVE_DECLINE", MSG_REVIVE_DECLINE),
    _request("MSG_REVIVE_ACCEPT", MSG_REVIVE_ACCEPT),
    _request("MSG_STALL_OPEN", MSG_STALL_OPEN, Field("x", "i32"), Field("y", "i32"),
             text("owner", 10)),
    _request("MSG_STALL_BUY", MSG_STALL_BUY, Field("row", "u16"), Field("value", "u16"),
             text("owner", 10)),
    _request("MSG_STALL_ITEM", MSG_STALL_ITEM, Field("bag_index", "u16"), Field("price", "i32")),
    _request("MSG_STALL_STATE", MSG_STALL_STATE, Field("state", "i16")),
    _request("MSG_BOOK_ARENA", MSG_BOOK_ARENA, Field("arena", "i32")),
    _request("MSG_STATS_CHANGE", MSG_STATS_CHANGE, Field("strength", "i16"),
             Field("vitality", "i16"), Field("dexterity", "i16"), Field("intelligence", "i16"),
             Field("magic", "i16"), Field("charisma", "i16"), Field("majestic_points", "u16")),
    _request("MSG_NEWS_FILE_SIZE", MSG_NEWS_FILE_SIZE, Field("size", "i32")),
    _request("MSG_RESTART", MSG_RESTART),
    _request("MSG_WINDOW_FOCUS", MSG_WINDOW_FOCUS, Field("state", "i32")),
    _request("MSG_CTRL_W_REQUEST", MSG_CTRL_W_REQUEST),
    _request("MSG_QUEST_ACCEPT", MSG_QUEST_ACCEPT, Field("quest_id", "i16")),
    _request("MSG_QUEST_REWARD", MSG_QUEST_REWARD, Field("entry", "i32")),
    _request("MSG_QUEST_ENABLE", MSG_QUEST_ENABLE, Field("entry", "i32")),
    _request("MSG_QUEST_DISABLE", MSG_QUEST_DISABLE, Field("entry", "i32")),
    _request("MSG_QUEST_DISMISS", MSG_QUEST_DISMISS, Field("entry", "i32")),
    # The rank bonuses travel in a body of 300 bytes: the fields, then zeros.
    _request("MSG_RANK_STATS_CHANGE", MSG_RANK_STATS_CHANGE, Field("strength", "i16"),
             Field("dexterity", "i16"), Field("intelligence", "i16"), Field("magic", "i16"),
             raw("padding", 286)),
    _request("MSG_TRADE_BUY", MSG_TRADE_BUY, Field("kind", "i16"), Field("row", "i32"),
             Field("quantity", "i32")),
    _request("MSG_CONVERT_BALLS", MSG_CONVERT_BALLS, Field("ball", "i16"), Field("amount", "i32")),
    _request("MSG_ENCHANT_UPGRADE", MSG_ENCHANT_UPGRADE, Field("bag_index", "i16"),
             Field("kind", "i16"), Field("value", "i16")),
)
FIXED.update({msg.name: msg for msg in GAME_REQUESTS})
CLIENT_MESSAGES.update({msg.msg_id: msg for msg in GAME_REQUESTS})
CLIENT_IDS.update({msg.msg_id: msg.name for msg in GAME_REQUESTS})

# The common command: a head, then one of four forms chosen by the sub-code (and, for the value
# form, by whether a text was given, which the length tells).
_COMMON_HEAD = (Field("x", "u16"), Field("y", "u16"), Field("dir", "u8"))
_SLOTS = raw("slots", 6)
# The slot form is 18 bytes long: one zero byte follows the six slots.
COMMON_SLOTS = Message("MSG_COMMON_COMMAND", MSG_COMMON_COMMAND, None,
                       Layout(*_COMMON_HEAD, _SLOTS, raw("unused", 1)))
COMMON_NAMED_SLOTS = Message("MSG_COMMON_COMMAND", MSG_COMMON_COMMAND, None,
                             Layout(*_COMMON_HEAD, text("text", 20), _SLOTS))
_VALUES = (Field("value1", "i32"), Field("value2", "i32"), Field("value3", "i32"))
COMMON_VALUES = Message("MSG_COMMON_COMMAND", MSG_COMMON_COMMAND, None,
                        Layout(*_COMMON_HEAD, *_VALUES, Field("time", "u32")))
COMMON_TEXT = Message("MSG_COMMON_COMMAND", MSG_COMMON_COMMAND, None,
                      Layout(*_COMMON_HEAD, *_VALUES, text("text", 30), Field("value4", "i32")))


def common_command_message(sub_type, length):
    if sub_type in (CMD_SLATES_COMBINE, CMD_MIX_POTION):
        return COMMON_SLOTS
    if sub_type in (CMD_MANUFACTURE, CMD_CRAFT):
        return COMMON_NAMED_SLOTS
    return COMMON_TEXT if length == COMMON_TEXT.size else COMMON_VALUES


CHAT_HEAD = Layout(Field("x", "u16"), Field("y", "u16"), text("name", 10), Field("channel", "u8"))


def parse_chat(body):
    """MSG_CHAT: the head, then a zero-terminated text that ends the message; None when the
    body is too short or the text has no terminator."""
    start = MESSAGE_HEADER_SIZE + CHAT_HEAD.size
    if len(body) <= start or body[-1] != 0 or 0 in body[start:-1]:
        return None
    msg_id, sub_type = read_message_header(body)
    out = {"msg_id": msg_id, "sub_type": sub_type}
    out.update(CHAT_HEAD.unpack(body, MESSAGE_HEADER_SIZE))
    out["text"] = get_text(body[start:])
    return out


# The enchanting extraction: a count, then that many bag indexes (i32 each).
ENCHANT_EXTRACT_MAX = 20


def parse_enchant_extract(body):
    """MSG_ENCHANT_EXTRACT: the count and the bag indexes; None when the body is not 10 + 4n
    bytes for a count of 0 to 20."""
    start = MESSAGE_HEADER_SIZE + 4
    if len(body) < start:
        return None
    msg_id, sub_type = read_message_header(body)
    (count,) = struct.unpack_from("<i", body, MESSAGE_HEADER_SIZE)
    if not 0 <= count <= ENCHANT_EXTRACT_MAX or len(body) != start + 4 * count:
        return None
    return {"msg_id": msg_id, "sub_type": sub_type, "count": count,
            "bag_indexes": list(struct.unpack_from(f"<{count}i", body, start))}


def expected_size(msg_id, sub_type, length):
    """The exact length of a client message of a fixed form, None for the chat line."""
    if msg_id == MSG_CHAT:
        return None
    if msg_id == MSG_ENCHANT_EXTRACT:
        return length  # parse_client refused it unless the count matches the length
    if msg_id == MSG_COMMON_COMMAND:
        return common_command_message(sub_type, length).size
    message = client_message(msg_id, sub_type)
    return message.size if message else None


# --- Game server: the chat line of the server ----------------------------------------------------

def chat_line(object_id=0, text="", **fields):
    """MSG_CHAT from the server: the client's chat head with the speaker's object id in place of
    the sub-type (the speaker's cell, name and channel), then the text and its terminator."""
    if isinstance(text, str):
        text = text.encode("cp1252", errors="replace")
    return message_header(MSG_CHAT, object_id) + CHAT_HEAD.pack(fields) + bytes(text) + b"\0"


BUILDERS["MSG_CHAT"] = chat_line
