"""The crusade against the demo world: the game server starts the war, answers the duty, map,
point, teleport and recall requests of the crusade dialogs, and on the player's chat lines
sends the report, the reward and the end of the war.

  python3 tests/server/server.py --scenario tests/server/crusade.py [--record FILE]

The demo character is a guild master (rank 0) and a citizen of the first town in this
scenario, so that the duty dialog offers "Commander". Chat lines that drive the rest:
  "crusade report aresden 1 1"   NOTIFY_CRUSADE_REPORT for that side with values 1 and 2
  "crusade reward N"             NOTIFY_CRUSADE_STATE with the result value N (as at a start)
  "crusade end W"                NOTIFY_CRUSADE_STATE ending the war with winner W (-1..2)
  "crusade start D"              a new start with duty D (0 none)
"""
import struct
import sys

import messages as m
import notifications
import world as world_module

CMD_CRUSADE_DUTY = 0xAC25
CMD_CRUSADE_MAP_QUERY = 0xAC26
CMD_SET_TELEPORT_POINT = 0xAC28
CMD_CRUSADE_TELEPORT = 0xAC29
CMD_CRUSADE_SUMMON = 0xAC30
CMD_SET_BUILD_POINT = 0xAC31

REQUEST_NAMES = {CMD_CRUSADE_DUTY: "CMD_CRUSADE_DUTY",
                 CMD_CRUSADE_MAP_QUERY: "CMD_CRUSADE_MAP_QUERY",
                 CMD_SET_TELEPORT_POINT: "CMD_SET_TELEPORT_POINT",
                 CMD_CRUSADE_TELEPORT: "CMD_CRUSADE_TELEPORT",
                 CMD_CRUSADE_SUMMON: "CMD_CRUSADE_SUMMON",
                 CMD_SET_BUILD_POINT: "CMD_SET_BUILD_POINT"}

MIDDLELAND = "middleland"
# The war buildings standing at the start: (type, x, y, side); type 42 the Mana Stones.
STRUCTURES = [(42, 120, 140, 0), (42, 400, 380, 1), (36, 150, 160, 0), (37, 380, 360, 1),
              (38, 130, 200, 0), (39, 420, 300, 1)]
# Recall prices of the units by type.
PRICES = {47: 3000, 45: 3000, 46: 2000, 44: 2000, 43: 1000, 51: 1500}


def _name(text, width):
    return text.encode("ascii")[:width].ljust(width, b"\0")


def state(running, duty, reward=0, winner=0):
    return notifications.notification("NOTIFY_CRUSADE_STATE",
                                      struct.pack("<iiii", running, duty, reward, winner))


def structure_blocks(structures, block=4):
    """Blocks of NOTIFY_CRUSADE_STRUCTURES and one end block (code 0xDD52) after them."""
    out = []
    at = 0
    while True:
        part = structures[at:at + block]
        last = at + block >= len(structures)
        body = _name(MIDDLELAND, 10) + struct.pack("<hb", at, len(part))
        body += b"".join(struct.pack("<BhhB", t, x, y, s) for t, x, y, s in part)
        out.append(notifications.notification(
            "NOTIFY_CRUSADE_STRUCTURES_MORE" if last else "NOTIFY_CRUSADE_STRUCTURES", body))
        if last:
            return out
        at += block


def report(side, value1, value2, durability=(40, 75)):
    body = struct.pack("<HHh", value1, value2, 3) + _name(side, 10)
    body += struct.pack("<hh", 4, len(durability)) + b"".join(
        struct.pack("<h", d) for d in durability)
    return notifications.notification("NOTIFY_CRUSADE_REPORT", body)


class Crusade:
    """One player's war: the duty, the points and the targets the server keeps."""

    def __init__(self, points=2000):
        self.duty = 0
        self.points = points
        self.teleport = (-1, -1, "")
        self.build = (-1, -1, "")
        self.requests = []

    def targets(self):
        tx, ty, tm = self.teleport
        bx, by, bm = self.build
        return notifications.notification(
            "NOTIFY_CRUSADE_TARGETS",
            struct.pack("<hh", tx, ty) + _name(tm, 10) + struct.pack("<hh", bx, by) + _name(bm, 10))

    def points_notice(self):
        return notifications.notification("NOTIFY_CRUSADE_POINTS",
                                          struct.pack("<HHH", self.points, 0, 1))

    def start(self, duty=0):
        return [state(1, duty)]

    def command(self, sub_type, fields):
        """The notifications that answer a crusade request (none for another sub-code)."""
        if sub_type not in REQUEST_NAMES:
            return []
        v1, v2, v3 = fields.get("value1", 0), fields.get("value2", 0), fields.get("value3", 0)
        text = fields.get("text", "")
        self.requests.append((REQUEST_NAMES[sub_type], v1, v2, v3, text))
        if sub_type == CMD_CRUSADE_DUTY and v1 in (1, 2, 3):
            self.duty = v1
            return [state(1, v1), self.points_notice(), self.targets()]
        if sub_type == CMD_CRUSADE_MAP_QUERY and text == MIDDLELAND:
            return structure_blocks(STRUCTURES) + [self.targets()]
        if sub_type == CMD_SET_TELEPORT_POINT and text == MIDDLELAND:
            self.teleport = (v1, v2, MIDDLELAND)
            return [self.targets()]
        if sub_type == CMD_SET_BUILD_POINT and text == MIDDLELAND:
            self.build = (v1, v2, MIDDLELAND)
            return [self.targets()]
        if sub_type == CMD_CRUSADE_SUMMON and v2 == 1 and self.points >= PRICES.get(v1, 0):
            self.points -= PRICES.get(v1, 0)
            return [self.points_notice()]
        return []

    def chat(self, text):
        """The notifications a driving chat line asks for."""
        words = text.split()
        if len(words) < 2 or words[0] != "crusade":
            return []
        numbers = [int(w) for w in words[2:] if w.lstrip("-").isdigit()]
        if words[1] == "report" and len(words) >= 5 and len(numbers) >= 2:
            return [report(words[2], numbers[0], numbers[1])]
        if words[1] == "reward" and numbers:
            # A result value comes with a start notification while the war is not running.
            return [state(0, 0, numbers[0], 0)]
        if words[1] == "end" and numbers:
            return [state(0, 0, 0, numbers[0])]
        if words[1] == "start":
            return self.start(numbers[0] if numbers else 0)
        return []


def _server():
    return sys.modules["__main__"] if hasattr(sys.modules["__main__"], "serve") else __import__(
        "server")


class CrusadeWorld(world_module.World):
    """The demo world whose character is a guild master and a citizen of the first town."""

    def enter(self, name, screen_mode):
        return [(n, dict(f, guild_rank=0, home_town="aresden") if n == "MSG_PLAYER_CHARACTER"
                 else f) for n, f in super().enter(name, screen_mode)]


def scenario(settings):
    """The demo scenario with the war on every game connection: the demo's answers, then the
    crusade's."""
    srv = _server()
    import codec

    base = srv.demo_scenario(settings, world=CrusadeWorld)
    wars = {}

    def frame(message):
        return lambda ctx: codec.encode_frame(message, ctx.settings.scramble_key, 1)

    def game(ctx, r):
        war = wars.setdefault(ctx.connection, Crusade())
        out = []
        if r.name == "MSG_WORLD_REQUEST":
            out = war.start(0)
        elif r.msg_id == m.MSG_COMMON_COMMAND:
            out = war.command(r.sub_type, r.fields)
        elif r.name == "MSG_CHAT" and "text" in r.fields:
            out = war.chat(r.fields["text"])
        return srv.demo_game(ctx, r) + [srv.send_raw(frame(message)) for message in out]

    base.game_rest = [srv.serve(game)]
    return base
