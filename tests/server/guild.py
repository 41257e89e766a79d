"""The guildhall officer's business and the demo party: the game server's answers to the guild
menu's requests (a guild made or refused, broken up, arenas booked or refused with each reason,
the entrance tickets, leaving), the guild master's answers, and two more players, Brisa who
accepts an invitation and Cato who refuses it, with the member list, places and health.

Pure functions over the decoded request; world.py calls answer() for each request of a player
in the world. Every reply is a (name, fields) pair that messages.build knows.
"""

import struct

import messages as m

CMD_CONFIRM = 0x0F14
CMD_REJECT = 0x0F15
CMD_GUILD_JOIN_APPROVED = 0x0A03
CMD_GUILD_JOIN_REFUSED = 0x0A04
CMD_GUILD_LEAVE_APPROVED = 0x0A05
CMD_GUILD_LEAVE_REFUSED = 0x0A06
CMD_GUILD_LEAVE = 0xAC24
CMD_PARTY_ANSWER = 0xAC32
CMD_PARTY = 0xAC33
CMD_BUY_ITEM = 0xAC47
CMD_ARENA_TICKETS = 0xAC91
CMD_HUNT_BAG_TOGGLE = 0xAD16

NOTIFY_PARTY_MEMBER_LOCATION = 0xDC15
NOTIFY_PARTY_MEMBER_HP = 0xDC16
NOTIFY_GUILD_JOIN_REQUEST = 0xDC22
NOTIFY_GUILD_LEAVE_REQUEST = 0xDC23
NOTIFY_GUILD_DISMISSED = 0xDC24
NOTIFY_ARENA_RESERVATION = 0xDD40
NOTIFY_PARTY_INVITATION = 0xDD44
NOTIFY_PARTY = 0xDD62

# A guild of this name is refused as taken.
TAKEN_GUILD = "Taken"
# Arenas 1 and 2 are booked; 3 to 8 are refused with these reasons in turn.
ARENA_REASONS = {3: 0, 4: -1, 5: -2, 6: -3, 7: -4, 8: -5}
# The party the list request shows: (name, map, x, y, health in percent).
PARTY = [("Aldric", "aresden", 120, 80, 100), ("Brisa", "aresden", 124, 82, 75),
         ("Cato", "middleland", 40, 60, 30)]
# Players who answer an invitation: Brisa joins, Cato refuses.
ACCEPTS = {"Brisa": True, "Cato": False}
# The two party players stand in the world of the "guild" scenario, right of the player, so
# that the party menu's pick can click them.
PLAYERS = [
    {"object_id": 10, "x": 36, "y": 22, "owner_type": 5, "dir": 3, "name": "Brisa",
     "appearance1": 0, "colour1": 0, "status": 0},
    {"object_id": 11, "x": 39, "y": 23, "owner_type": 2, "dir": 3, "name": "Cato",
     "appearance1": 0, "colour1": 0, "status": 0},
]
# The character of the "guild" scenario who makes a guild: a traveller without a guild ("NONE",
# rank -1), who can still become a citizen; every other character enters as a citizen of the
# demo's town and a member of the demo guild.
FOUNDER = "Gideon"
DEMO_GUILD = ("Iron_Wolves", 1)


def town_and_guild(name, demo_town):
    """The home town, guild name and rank the world gives the character of that name on entry,
    as fields of the player-character message."""
    if name == FOUNDER:
        return {"home_town": "NONE", "guild_name": "NONE", "guild_rank": -1}
    return {"home_town": demo_town, "guild_name": DEMO_GUILD[0], "guild_rank": DEMO_GUILD[1]}


MSG_NOTIFY = 0xDC51
_SERVER_IDS = {name: msg_id for name, msg_id, _ in m.GAME_SERVER_MESSAGES}
# Replies given as whole messages, header included.
m.BUILDERS.setdefault("RAW", lambda bytes=b"": bytes)


def _name(text, width):
    return text.encode("cp1252")[:width].ljust(width, b"\0")


def _result(name, sub_type, tail=b""):
    return ("RAW", {"bytes": struct.pack("<IH", _SERVER_IDS[name], sub_type) + tail})


def notify(code, body=b""):
    """A notification as a raw message."""
    return ("RAW", {"bytes": struct.pack("<IH", MSG_NOTIFY, code) + body})


def guild_burst():
    """The guild master's and the members' notices at once: three join requests, a leave
    request, each answer to the player's own requests, and a dismissal."""
    return [notify(NOTIFY_GUILD_JOIN_REQUEST, _name("Brisa", 10)),
            notify(NOTIFY_GUILD_JOIN_REQUEST, _name("Cato", 10)),
            notify(NOTIFY_GUILD_JOIN_REQUEST, _name("Dara", 10)),
            notify(NOTIFY_GUILD_LEAVE_REQUEST, _name("Ewan", 10)),
            notify(CMD_GUILD_JOIN_APPROVED, _name("Night Watch", 20) + struct.pack("<h", 3)),
            notify(CMD_GUILD_JOIN_REFUSED, _name("Night Watch", 20)),
            notify(CMD_GUILD_LEAVE_REFUSED, _name("Night Watch", 20)),
            notify(CMD_GUILD_LEAVE_APPROVED, _name("Night Watch", 20) + bytes(2)
                   + _name("elvhunter", 10)),
            notify(NOTIFY_GUILD_DISMISSED, _name("Night_Watch", 20) + _name("arehunter", 10))]


def party_list(player_name="Aldric"):
    """The member list with each member's place and health, the player first (its leader)."""
    members = [(player_name, *PARTY[0][1:])] + PARTY[1:]
    body = struct.pack("<hHH", 5, 0, len(members))
    body += b"".join(_name(n, 10) + b"\0" for n, *_ in members)
    replies = [notify(NOTIFY_PARTY, body)]
    for i, (_, map_name, x, y, hp) in enumerate(members):
        replies.append(notify(NOTIFY_PARTY_MEMBER_LOCATION,
                              struct.pack("<bhh", i, x, y) + _name(map_name, 12)))
        replies.append(notify(NOTIFY_PARTY_MEMBER_HP, struct.pack("<bb", i, hp)))
    return replies


def answer(name, fields, sub_type, player_name="Aldric"):
    """The replies to one request of the guild menu, the guild requests or the party menu."""
    if name == "MSG_CREATE_GUILD":
        taken = fields.get("guild") == TAKEN_GUILD
        return [_result("MSG_CREATE_GUILD_RESULT", CMD_REJECT if taken else CMD_CONFIRM)]
    if name == "MSG_DISBAND_GUILD":
        return [_result("MSG_DISBAND_GUILD_RESULT", CMD_CONFIRM)]
    if name == "MSG_BOOK_ARENA":
        arena = fields.get("arena", 0)
        if arena in ARENA_REASONS:
            return [_result("MSG_ARENA_BOOKING", CMD_REJECT,
                            struct.pack("<i", ARENA_REASONS[arena]))]
        return [_result("MSG_ARENA_BOOKING", CMD_CONFIRM)]
    if name != "MSG_COMMON_COMMAND":
        return []
    text = fields.get("text", "")
    value1 = fields.get("value1", 0)
    if sub_type == CMD_ARENA_TICKETS:
        return [notify(NOTIFY_ARENA_RESERVATION, struct.pack("<b", -1))]
    if sub_type == CMD_GUILD_LEAVE:
        return [notify(CMD_GUILD_LEAVE_APPROVED, _name("Night Watch", 20) + bytes(2)
                       + _name("aresden", 10))]
    if sub_type == CMD_PARTY and value1 == 1:
        joined = ACCEPTS.get(text, False)
        return [notify(NOTIFY_PARTY, struct.pack("<hHH", 1, 1 if joined else 0, 0))]
    if sub_type == CMD_PARTY and value1 == 2:
        return party_list(player_name)
    if sub_type == CMD_PARTY and value1 == 0:
        return [notify(NOTIFY_PARTY, struct.pack("<hHH", 6, 1, 0) + _name(player_name, 10))]
    return []


def invitation(inviter="Brisa"):
    """Another player's invitation to the player."""
    return notify(NOTIFY_PARTY_INVITATION, inviter.encode("cp1252") + b"\0")


def dump_lines():
    """The replies of a session at the guildhall officer, one line each ("reply STEP HEX"): a
    guild made and refused, broken up, each arena booked or refused, the tickets, and the burst
    of guild notices."""
    steps = [("made", answer("MSG_CREATE_GUILD", {"guild": "Iron"}, CMD_CONFIRM)),
             ("refused", answer("MSG_CREATE_GUILD", {"guild": TAKEN_GUILD}, CMD_CONFIRM)),
             ("broken_up", answer("MSG_DISBAND_GUILD", {"guild": "Iron"}, CMD_CONFIRM))]
    steps += [(f"arena{n}", answer("MSG_BOOK_ARENA", {"arena": n}, 0)) for n in range(1, 9)]
    steps.append(("tickets", answer("MSG_COMMON_COMMAND", {}, CMD_ARENA_TICKETS)))
    steps.append(("burst", guild_burst()))
    return [f"reply {step} {m.build(name, **fields).hex()}"
            for step, replies in steps for name, fields in replies]


def party_dump_lines(player_name="Aldric"):
    """The replies of a party session of that player, one line each ("reply STEP HEX"): Cato
    invited and refusing, Brisa invited and joining, the member list with places and health,
    the player's withdrawal, and Brisa's invitation to the player."""

    def party(value1, text=""):
        return answer("MSG_COMMON_COMMAND", {"value1": value1, "text": text}, CMD_PARTY,
                      player_name)

    steps = [("invite_cato", party(1, "Cato")), ("invite_brisa", party(1, "Brisa")),
             ("members", party(2)), ("withdraw", party(0)), ("invitation", [invitation()])]
    return [f"reply {step} {m.build(name, **fields).hex()}"
            for step, replies in steps for name, fields in replies]


if __name__ == "__main__":
    import sys
    print("\n".join(party_dump_lines() if sys.argv[1:] == ["party"] else dump_lines()))
