"""The demo world's ranks and achievements: the rank of the players around (Cyrene and Doran
are listed with their levels and rebirths), the player's rank values with three rank points to
place, both candy keys enabled, the answer to the rank dialog's bonuses, the achievement
progress sent at world entry and the answer to the prize's claim.

Pure functions over the decoded request; world.py sends at_entry() with the first keep-alive of
a player in the world and calls answer() for each request. Replies are whole messages ("RAW").
"""

import struct

import messages as m

MSG_PLAYER_RANKS = 0x0F70
MSG_RANK_STATUS = 0x0F71
MSG_ENABLE_RED_CANDY_KEY = 0x0F73
MSG_ENABLE_BLUE_CANDY_KEY = 0x0F74
MSG_RANK_LEVEL_UP = 0xF97D
MSG_RANK_VALUES = 0xF99D
MSG_NOTIFY = 0xDC51
NOTIFY_ACHIEVEMENT_PROGRESS = 0xDE17
CMD_ACHIEVEMENT_REWARD = 0xAC85
ACHIEVEMENT_PRIZE_SLOT = 29

# (object id, rank, level, rebirth level) of the players around: Cyrene of rank 1, Doran of
# rank 2.
NEARBY_RANKS = [(2, 1, 180, 2), (3, 2, 120, 0)]
# The player's confirmed bonuses (STR, DEX, INT, MAG), rank level, points and experience.
BONUSES = (29, 0, 0, 0)
RANK_LEVEL = 4
RANK_POINTS = 3
RANK_EXPERIENCE = 1500
# (achievement, percent, notice flag) at world entry, without the notice: the two first done,
# the one below them under way, and the three lowest done, so that the prize shows.
ACHIEVEMENTS = [(0, 100, 0), (1, 100, 0), (5, 40, 0), (9, 100, 0), (25, 100, 0),
                (13, 100, 0), (27, 100, 0), (22, 100, 0), (26, 100, 0)]

m.BUILDERS.setdefault("RAW", lambda bytes=b"": bytes)
m.TOWN_COMMANDS.update({CMD_ACHIEVEMENT_REWARD: "CMD_ACHIEVEMENT_REWARD"})


def _raw(msg_id, body=b"", sub_type=0):
    return ("RAW", {"bytes": struct.pack("<IH", msg_id, sub_type) + body})


def player_ranks(records=NEARBY_RANKS, count=None):
    """MSG_PLAYER_RANKS: a 32-bit count, then 10-byte records."""
    body = struct.pack("<i", len(records) if count is None else count)
    body += b"".join(struct.pack("<ihhh", *r) for r in records)
    return _raw(MSG_PLAYER_RANKS, body)


def rank_status(bonuses=BONUSES, level=RANK_LEVEL, points=RANK_POINTS,
                experience=RANK_EXPERIENCE):
    return _raw(MSG_RANK_STATUS, struct.pack("<hhhhhii", *bonuses, level, points, experience))


def candy_key(red, value):
    return _raw(MSG_ENABLE_RED_CANDY_KEY if red else MSG_ENABLE_BLUE_CANDY_KEY,
                struct.pack("<h", value))


def rank_level_up(level, points):
    return _raw(MSG_RANK_LEVEL_UP, struct.pack("<hi", level, points))


def rank_values(experience, value2):
    return _raw(MSG_RANK_VALUES, struct.pack("<ii", experience, value2))


def achievement(index, percent, notice=0):
    return _raw(MSG_NOTIFY, struct.pack("<bBB", index, percent, notice),
                NOTIFY_ACHIEVEMENT_PROGRESS)


def at_entry():
    """What the server tells a player in the world of ranks and achievements."""
    return ([player_ranks(), rank_status(), candy_key(True, 1), candy_key(False, 1),
             rank_values(RANK_EXPERIENCE, 7)]
            + [achievement(*a) for a in ACHIEVEMENTS])


def answer(name, fields, sub_type):
    """The replies to the rank dialog's bonuses and the prize's claim; None for any other
    request."""
    if name == "MSG_RANK_STATS_CHANGE":
        wanted = tuple(fields[k] for k in ("strength", "dexterity", "intelligence", "magic"))
        spent = sum(max(0, w - b) for w, b in zip(wanted, BONUSES))
        if any(w < 0 or w > 30 for w in wanted) or spent > RANK_POINTS:
            return [rank_status()]
        return [rank_status(wanted, points=RANK_POINTS - spent)]
    if name == "MSG_COMMON_COMMAND" and sub_type == CMD_ACHIEVEMENT_REWARD:
        return [achievement(ACHIEVEMENT_PRIZE_SLOT, 1)]
    return None
