"""The city hall's answers of the demo world: the quest offers ("/getquests"), the character's
quests ("/getcharquests", joined by each offer accepted) and their progress when one is paused
or resumed, citizenship, the
teleport list and its refusals, and the messages that carry them, built from their fields; and
the quest desk of the quest list: a quest of the sample quest files asked for (the NPC talk of
kind 4 with its number), offered, accepted into its slot and cancelled."""

import struct

from codec import message_header, put_text

MSG_NOTIFY = 0xDC51
NOTIFY_QUEST_OFFER = 0xDD17
NOTIFY_QUEST_STATUS = 0xDD30
NOTIFY_QUEST_CANCELLED = 0xDD31
# The talk kind of the quest list's requests, and the offer type of a quest to slay.
TALK_QUEST = 4
OFFER_SLAY = 1

MSG_QUEST_OFFERS = 0xC70D
MSG_QUEST_PROGRESS = 0xC76D
MSG_CHARACTER_QUESTS = 0xC77D
MSG_CITIZENSHIP_RESULT = 0xDC31
MSG_TELEPORT_LIST = 0xDC33
MSG_TELEPORT_REFUSED = 0xDC34

# The offers of the demo officer: one contribution quest and an items quest, neither of them
# among the character's quests, so that an accepted one joins them.
OFFERS = [
    {"quest_id": 15, "mob": "Slime", "map": "aresden", "kills": 20, "reward": "none"},
    {"quest_id": 145, "mob": "OrcMage", "map": "huntzone1", "kills": 30,
     "reward": "GiantSword"},
]
# The character's quests: a single quest and a multi quest of two entries.
CHARACTER_QUESTS = [
    {"quest_id": 12, "mob": "Slime", "map": "aresden", "current": 4, "kills": 20,
     "reward": "none", "active": 1, "completed": 0},
    {"quest_id": 140, "mob": "Orc", "map": "huntzone1", "current": 30, "kills": 30,
     "reward": "GiantSword", "active": 1, "completed": 1},
    {"quest_id": 140, "mob": "Troll", "map": "huntzone1", "current": 10, "kills": 10,
     "reward": "none", "active": 1, "completed": 1},
]
# The destinations: a normal one, one at an event price and a free event one.
TELEPORTS = [
    {"id": 1, "map": "elvine", "x": 100, "y": 120, "cost": 1000, "event_price": 0,
     "event_only": 0},
    {"id": 2, "map": "middleland", "x": 50, "y": 60, "cost": 500, "event_price": 1,
     "event_only": 0},
    {"id": 3, "map": "arena", "x": 30, "y": 30, "cost": 0, "event_price": 0, "event_only": 1},
]
# The destination the server refuses, and why (6: not enough gold).
REFUSED_DESTINATION = 3
REFUSAL_REASON = 6
# The home town citizenship grants.
GRANTED_TOWN = "aresden"


def quest_offers(offers=(), count=None):
    """MSG_QUEST_OFFERS: a 16-bit count, then 76-byte records."""
    body = struct.pack("<h", len(offers) if count is None else count)
    for o in offers:
        body += (struct.pack("<h", o["quest_id"]) + put_text(o["mob"], 21) + put_text("", 12)
                 + put_text(o["map"], 12) + struct.pack("<ii", o["kills"], 0)
                 + put_text(o["reward"], 21))
    return message_header(MSG_QUEST_OFFERS, 0) + body


def character_quests(quests=(), count=None):
    """MSG_CHARACTER_QUESTS: a 16-bit count, then 84-byte records."""
    body = struct.pack("<h", len(quests) if count is None else count)
    for q in quests:
        body += (struct.pack("<h", q["quest_id"]) + put_text(q["mob"], 21) + put_text("", 12)
                 + put_text(q["map"], 12) + struct.pack("<iii", q["current"], q["kills"], 0)
                 + put_text(q["reward"], 21) + struct.pack("<hh", q["active"], q["completed"]))
    return message_header(MSG_CHARACTER_QUESTS, 0) + body


def quest_progress(entry=0, kills=0, active=1, completed=0):
    return message_header(MSG_QUEST_PROGRESS, 0) + struct.pack("<iihh", entry, kills, active,
                                                              completed)


def citizenship_result(result=1, town=""):
    return message_header(MSG_CITIZENSHIP_RESULT, result) + put_text(town, 10)


def teleport_list(destinations=(), count=None):
    """MSG_TELEPORT_LIST: a 32-bit count, then 28-byte records."""
    body = struct.pack("<i", len(destinations) if count is None else count)
    for d in destinations:
        body += (struct.pack("<i", d["id"]) + put_text(d["map"], 10)
                 + struct.pack("<iiibb", d["x"], d["y"], d["cost"], d["event_price"],
                               d["event_only"]))
    return message_header(MSG_TELEPORT_LIST, 0) + body


def teleport_refused(reason=1):
    return message_header(MSG_TELEPORT_REFUSED, 0) + struct.pack("<h", reason)


BUILDERS = {
    "MSG_QUEST_OFFERS": quest_offers,
    "MSG_CHARACTER_QUESTS": character_quests,
    "MSG_QUEST_PROGRESS": quest_progress,
    "MSG_CITIZENSHIP_RESULT": citizenship_result,
    "MSG_TELEPORT_LIST": teleport_list,
    "MSG_TELEPORT_REFUSED": teleport_refused,
}


def answer(name, fields):
    """(message name, fields) pairs the city hall answers a request with; None when the request
    is not the city hall's."""
    if name == "MSG_CHAT" and fields.get("text") == "/getquests":
        return [("MSG_QUEST_OFFERS", {"offers": OFFERS})]
    if name == "MSG_CITIZENSHIP_REQUEST":
        return [("MSG_CITIZENSHIP_RESULT", {"result": 1, "town": GRANTED_TOWN})]
    if name == "MSG_TELEPORT_LIST_REQUEST":
        return [("MSG_TELEPORT_LIST", {"destinations": TELEPORTS})]
    if name == "MSG_TELEPORT_REQUEST" and fields.get("destination") == REFUSED_DESTINATION:
        return [("MSG_TELEPORT_REFUSED", {"reason": REFUSAL_REASON})]
    if name in ("MSG_TELEPORT_REQUEST", "MSG_QUEST_REWARD", "MSG_QUEST_DISMISS"):
        return []
    return None


class QuestBook:
    """The character's quests of one connection: the demo's own, then each offer accepted."""

    def __init__(self):
        self.quests = [dict(q) for q in CHARACTER_QUESTS]

    def accept(self, quest_id):
        """An offered quest joins the character's quests, not begun, and the whole list is told
        again (the client shows only what the list says); an id that is no offer, or a quest
        already taken, changes nothing."""
        offer = next((o for o in OFFERS if o["quest_id"] == quest_id), None)
        if offer is None or any(q["quest_id"] == quest_id for q in self.quests):
            return []
        self.quests.append({"quest_id": quest_id, "mob": offer["mob"], "map": offer["map"],
                            "current": 0, "kills": offer["kills"], "reward": offer["reward"],
                            "active": 1, "completed": 0})
        return [("MSG_CHARACTER_QUESTS", {"quests": self.quests})]

    def switched(self, entry, active):
        """The progress of a character quest resumed or paused: the entry as the demo holds it,
        active or not; nothing for an entry the demo does not have."""
        if not 0 <= entry < len(self.quests):
            return []
        q = self.quests[entry]
        return [("MSG_QUEST_PROGRESS", {"entry": entry, "kills": q["current"],
                                        "active": 1 if active else 0,
                                        "completed": q["completed"]})]

    def answer(self, name, fields):
        """The list asked for, an accepted offer, a quest paused or resumed; None for another
        request."""
        if name in ("MSG_QUEST_ENABLE", "MSG_QUEST_DISABLE"):
            return self.switched(fields.get("entry", -1), name == "MSG_QUEST_ENABLE")
        if name == "MSG_CHAT" and fields.get("text") == "/getcharquests":
            return [("MSG_CHARACTER_QUESTS", {"quests": self.quests})]
        if name == "MSG_QUEST_ACCEPT":
            return self.accept(fields.get("quest_id"))
        return None


# The quests of the sample quest files (tools/sampledata/content.py) the desk offers, by number:
# the monster's owner type, the count, the contribution and the map.
DESK_QUESTS = {1: (10, 20, 200, "middleland"), 3: (16, 30, 800, "huntzone1")}


def _slot_of(number):
    """The quest slot of a quest number: contribution, item reward or stated reward."""
    return 0 if number < 100 else 1 if number < 200 else 2


def quest_offer(number):
    """NOTIFY_QUEST_OFFER of a quest to slay: type, number, the value handed on, contribution,
    monster, count, place (none) and, at offset 46, the map."""
    target, count, contribution, map_code = DESK_QUESTS[number]
    body = struct.pack("<hHhhHihhh", OFFER_SLAY, number, 0, contribution, target, count, 0, 0, 0)
    body = struct.pack("<IH", MSG_NOTIFY, NOTIFY_QUEST_OFFER) + body
    return body.ljust(46, b"\0") + put_text(map_code, 20)


def quest_status(number):
    """NOTIFY_QUEST_STATUS of an accepted quest in its slot."""
    target, count, contribution, map_code = DESK_QUESTS[number]
    return struct.pack("<IHhHHHiHHHh", MSG_NOTIFY, NOTIFY_QUEST_STATUS, _slot_of(number), 1,
                       contribution, target, count, 0, 0, 0, 0) + put_text(map_code, 20)


def quest_cancelled(slot):
    return struct.pack("<IHh", MSG_NOTIFY, NOTIFY_QUEST_CANCELLED, slot)


class QuestDesk:
    """The quests of one connection: the one offered last and those accepted, by slot."""

    def __init__(self):
        self.offered = None
        self.slots = {}

    def answer(self, name, fields):
        """Whole messages answering a quest request; None when it is not one."""
        command = fields.get("command") if name == "MSG_COMMON_COMMAND" else None
        if command == "CMD_NPC_TALK" and fields.get("value1") == TALK_QUEST:
            number = fields.get("value2")
            if number not in DESK_QUESTS:
                return []
            self.offered = number
            return [quest_offer(number)]
        if command == "CMD_QUEST_OFFER_ACCEPT":
            if self.offered is None:
                return []
            number, self.offered = self.offered, None
            self.slots[_slot_of(number)] = number
            return [quest_status(number)]
        if command == "CMD_QUEST_CANCEL":
            slot = fields.get("value1", 0) - 1
            if self.slots.pop(slot, None) is None:
                return []
            return [quest_cancelled(slot)]
        return None
