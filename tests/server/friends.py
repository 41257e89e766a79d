"""What the test server sends for the friends dialog and rebirth in the demo world: each
friend's online state (the players of the demo world are online), an online notice for the chat
line "friend online NAME", 30 guild members online with the guild master arriving second, and
the rebirth values with the rebirth announcement for "/reqrebirth" and "/reqswitch"."""

import struct

MSG_NOTIFY = 0xDC51
MSG_REBIRTH = 0x1F49
MSG_SET_VALUE = 0xC91D
NOTIFY_GUILD_MEMBER_ONLINE = 0xDC27
NOTIFY_FRIEND_STATE = 0xDE03
NOTIFY_FRIEND_ONLINE = 0xDE04
CMD_FRIEND_QUERY = 0xAD04
CMD_GUILD_ONLINE_QUERY = 0xAD05
COMMANDS = {CMD_FRIEND_QUERY: "CMD_FRIEND_QUERY", CMD_GUILD_ONLINE_QUERY: "CMD_GUILD_ONLINE_QUERY"}

GUILD_MEMBERS = 30
GUILD_MASTER = "GuildBoss"
MEMBER_RANK = 5


def _name(text, width):
    if isinstance(text, bytes):
        return text[:width].ljust(width, b"\0")
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def _text(value):
    return value.decode("cp1252") if isinstance(value, bytes) else (value or "")


def _notify(code, body):
    return struct.pack("<IH", MSG_NOTIFY, code) + body


def online_names():
    """The names of the players the demo world shows: every one of them is online."""
    import world
    return {p["name"] for p in world.OTHER_PLAYERS}


def guild_members():
    """(rank, name) in the order the server sends them: a member first, the master second."""
    members = [(MEMBER_RANK, "Member01"), (0, GUILD_MASTER)]
    members += [(MEMBER_RANK, f"Member{k:02d}") for k in range(2, GUILD_MEMBERS)]
    return members


def friend_state(index, name):
    """NOTIFY_FRIEND_STATE for a queried friend: its list index and 1 when online."""
    online = 1 if _text(name) in online_names() else 0
    return _notify(NOTIFY_FRIEND_STATE, struct.pack("<bb", index, online))


def set_value(key, value1=0, value2=0):
    return struct.pack("<IH", MSG_SET_VALUE, 0) + _name(key, 30) + struct.pack("<ii", value1,
                                                                              value2)


def rebirth_messages(state, switch):
    """A new rebirth raises the rebirth level and enters Rebirth Mode; a switch toggles the
    mode. The values come first, then the announcement of a new rebirth."""
    if switch:
        state["rebirth_status"] = 1 - state.get("rebirth_status", 0)
        return [set_value("/rebirthstatus", state["rebirth_status"])]
    state["rebirth_level"] = state.get("rebirth_level", 0) + 1
    state["rebirth_status"] = 1
    return [set_value("/rebirthlevel", state["rebirth_level"]),
            set_value("/rebirthstatus", 1),
            set_value("/rebirthenabled", 0),
            struct.pack("<IH", MSG_REBIRTH, 0)]


def messages_for(state, name, fields, sub_type):
    """The whole messages answering one client request."""
    fields = fields or {}
    if name == "MSG_COMMON_COMMAND" and sub_type == CMD_FRIEND_QUERY:
        index = fields.get("value1", 0)
        if not 0 <= index < 19:
            return []
        return [friend_state(index, fields.get("text", ""))]
    if name == "MSG_COMMON_COMMAND" and sub_type == CMD_GUILD_ONLINE_QUERY:
        return [_notify(NOTIFY_GUILD_MEMBER_ONLINE, struct.pack("<B", rank) + _name(member, 10))
                for rank, member in guild_members()]
    if name != "MSG_CHAT":
        return []
    text = _text(fields.get("text"))
    if text.startswith("friend online "):
        return [_notify(NOTIFY_FRIEND_ONLINE, _name(text[len("friend online "):], 10))]
    if text == "/reqrebirth":
        return rebirth_messages(state, False)
    if text == "/reqswitch":
        return rebirth_messages(state, True)
    return []


def replies(ctx, r):
    """Raw frames answering the friends dialog's and rebirth's requests."""
    import codec
    import server

    state = ctx.state.setdefault("friends", {}) if hasattr(ctx, "state") else {}
    return [server.send_raw(codec.encode_frame(message, ctx.settings.scramble_key, 1))
            for message in messages_for(state, r.name, r.fields, getattr(r, "sub_type", 0))]
