"""Checks captures of the windowed client (xwd files of the client's window, 800 x 600) against
what the demo server and the sample art put there, for the scripts that drive the client under
Xvfb.

  python3 world_view.py select SHOT.xwd
      passes when the selection screen shows the demo account's two characters: the body
      colours of each one's walking pose in its slot
  python3 world_view.py world SHOT.xwd X Y DIRECTION [moved]
      passes when the world is drawn with the player on map cell (X, Y) facing DIRECTION: the
      ground's tile colours fill most of the frame, the player's standing body is at the
      middle of the screen, and every other player, NPC, monster and corpse of the demo world
      that has sample art shows its body colours where the camera puts its cell; a corpse that
      fades at the player's first motion shows until then, and no more once the player "moved"
  python3 world_view.py start
      prints the map cell and direction (X Y DIRECTION) the demo world gives the player who
      enters it
  python3 world_view.py npc NAME
      prints where the demo world's NPC or other player of that name (the party players of
      the "guild" scenario too), or the NPC of that owner type given as a number, shows on the
      screen of the player who has just entered:
      a point on its standing body at 800 x 600, then its map cell (X Y CELL_X CELL_Y); fails
      for one the world does not have or the screen does not show
  python3 world_view.py differs A.xwd B.xwd LEFT TOP RIGHT BOTTOM
      passes when at least a twentieth of the rectangle's pixels differ between the captures
      (a bar or a dialog that came or went, not an animation of a few pixels)
  python3 world_view.py colour SHOT.xwd R G B LEFT TOP RIGHT BOTTOM MIN
      passes when at least MIN pixels of the rectangle have the colour (R, G, B): a text the
      client draws in one colour, such as a chat balloon or a line of the chat history
  python3 world_view.py cursor SHOT.xwd X Y [KIND]
      passes when the cursor's plain arrow (the first frame of the sample cursor set), or the
      arrow of cursor KIND (the frame of that number, filled in a colour of its own), is
      drawn with its corner at the pointer (X, Y): its white left edge and its fill beside it
  python3 world_view.py walks RECORD.jsonl X Y DIRECTION STEPS
      passes when the server's record holds STEPS walk requests (the motion request with the
      walk code) from (X, Y) onwards, one cell apiece in DIRECTION

Colours are compared in the 16-bit layout the client draws in (5 bits red, 6 green, 5 blue),
so the capture's expansion back to 8 bits does not matter.
"""

import json
import pathlib
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[2]
sys.path.insert(0, str(HERE.parent))
sys.path.insert(0, str(ROOT / "tests" / "server"))
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))

import interface_art  # noqa: E402
import messages as m  # noqa: E402
import owner_art  # noqa: E402
import world as demo_world  # noqa: E402
import xwd_picture  # noqa: E402

SCREEN = (800, 600)
# Where the camera puts the centre of the player's cell at 800 x 600.
PLAYER_POINT = (400, 304)
CELL = 32

# The first frame seed of each owner type's body set in the sample art, and its box (width,
# height, pivot x, pivot y) against the drawing point.
PLAYER_SEEDS = {1: 0, 2: 100, 3: 200, 4: 300, 5: 400, 6: 500}
MONSTER_ART = {10: (300, (24, 16, -12, -16)), 14: (340, (22, 40, -11, -40)),
               15: (380, (20, 42, -10, -42)), 21: (420, (18, 46, -9, -46)),
               28: (460, (30, 48, -15, -48))}
# Poses: standing (peace, combat), walking (peace, combat), the player corpse; monsters stand in
# pose 0 and lie in pose 4.
PLAYER_STANDING, PLAYER_WALKING, PLAYER_CORPSE = (0, 1), (2, 3), (11,)
MONSTER_STANDING, MONSTER_CORPSE = (0,), (4,)
# The fewest pixels of an owner's body colours that count as its picture: a body under all its
# equipment still shows more than this.
MIN_BODY_PIXELS = 12
MIN_GROUND_SHARE = 0.4

# The selection screen at 800 x 600: the previews stand on these points, one slot apart.
SLOT_POINT = (80 + 157, 60 + 148)
SLOT_SPACING = 109


def key(rgb):
    """The 16-bit (565) value of a colour."""
    r, g, b = rgb
    return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3


def palette_keys(indices):
    return {key(interface_art.PALETTE[i]) for i in indices}


def ground_keys():
    """Every colour of the ground tiles."""
    return {key(rgb) for rgb in interface_art.ground_colours()}


GROUND = ground_keys()


def body_keys(owner_type, poses, directions):
    """The colours of the body frames of those poses and directions; None without sample art."""
    if owner_type in PLAYER_SEEDS:
        seed = PLAYER_SEEDS[owner_type]
    elif owner_type in MONSTER_ART:
        seed = MONSTER_ART[owner_type][0]
    else:
        return None
    indices = [owner_art.frame_colour(seed + pose * owner_art.DIRECTIONS + d - 1, i)
               for pose in poses for d in directions for i in range(owner_art.FRAMES)]
    # A colour the ground shows too would be found without the owner.
    return palette_keys(indices) - GROUND


def body_box(owner_type):
    width, height, pivot_x, pivot_y = (owner_art.BODY if owner_type in PLAYER_SEEDS
                                       else MONSTER_ART[owner_type][1])
    return width, height, pivot_x, pivot_y


class Picture:
    def __init__(self, path):
        self.width, self.height, self.keys = xwd_picture.read_keys(path)

    def count(self, box, keys):
        """Pixels inside box (left, top, right, bottom; clipped) whose colour is in keys."""
        left, top, right, bottom = box
        total = 0
        for y in range(max(0, top), min(self.height, bottom)):
            row = self.keys[y]
            total += sum(1 for x in range(max(0, left), min(self.width, right)) if row[x] in keys)
        return total

    def share(self, keys):
        """The share of every other pixel of every other row whose colour is in keys."""
        sampled = [k for row in self.keys[::2] for k in row[::2]]
        return sum(1 for k in sampled if k in keys) / max(1, len(sampled))


def body_pixels(picture, owner_type, point, keys):
    """Pixels of the body colours in the owner's box at its drawing point, with a margin for
    the frames that step aside."""
    width, height, pivot_x, pivot_y = body_box(owner_type)
    x, y = point
    margin = 4
    box = (x + pivot_x - margin, y + pivot_y - margin, x + pivot_x + width + margin,
           y + pivot_y + height + margin)
    return picture.count(box, keys)


def report(ok, line):
    print(("ok    " if ok else "FAIL  ") + line)
    return ok


# --- The selection screen -------------------------------------------------------------------------

def demo_characters():
    import server
    return server._demo_characters({})


def check_select(path):
    """Each character's body colours in its slot. Colours that the slot shows beside the body
    do not count, so that the slot's own art never passes for a body."""
    picture = Picture(path)
    good = True
    for slot, c in enumerate(demo_characters()):
        owner_type = c["gender"] * 3 - 3 + c["skin"]
        x, y = SLOT_POINT[0] + SLOT_SPACING * slot, SLOT_POINT[1]
        beside = {k for row in picture.keys[y - 60:y + 10]
                  for k in row[x - 45:x - 15] + row[x + 15:x + 45]}
        keys = body_keys(owner_type, PLAYER_WALKING, range(1, 9)) - beside
        count = body_pixels(picture, owner_type, (x, y), keys)
        good &= report(count >= MIN_BODY_PIXELS,
                       f"slot {slot + 1}: {c['name']} (type {owner_type}) {count} body pixels")
    return good


# --- The world ------------------------------------------------------------------------------------

def screen_point(cell, player):
    return (PLAYER_POINT[0] + CELL * (cell[0] - player[0]),
            PLAYER_POINT[1] + CELL * (cell[1] - player[1]))


# A town NPC's standing body in the sample art is 36 to 44 pixels tall above its cell's point,
# a player's 34: a point this far up is on every one of them.
NPC_BODY_MIDDLE = 16


def find_npc(name):
    """The demo world's NPC or other player named NAME, or the first NPC of the owner type NAME
    when it is a number; None when there is none."""
    npcs = demo_world.NPCS
    others = demo_world.OTHER_PLAYERS + demo_world.guild.PLAYERS
    found = next((n for n in npcs + others if n["name"] == name), None)
    if found is None and name.isdigit():
        found = next((n for n in npcs if n["owner_type"] == int(name)), None)
    return found


def npc_point(name):
    """(x, y, cell x, cell y) of the NPC on the screen of the entered player; None when the
    world has no such NPC or the screen does not show it."""
    npc = find_npc(name)
    if npc is None:
        return None
    player = demo_world_entered().player
    x, y = screen_point((npc["x"], npc["y"]), (player["x"], player["y"]))
    y -= NPC_BODY_MIDDLE
    if not (0 <= x < SCREEN[0] and 0 <= y < SCREEN[1]):
        return None
    return x, y, npc["x"], npc["y"]


def on_screen(owner_type, point):
    width, height, pivot_x, pivot_y = body_box(owner_type)
    x, y = point
    return (0 <= x + pivot_x and x + pivot_x + width <= SCREEN[0] and 0 <= y + pivot_y
            and y <= SCREEN[1])


def demo_world_entered():
    """The demo world as the first demo character enters it."""
    world = demo_world.World(characters=demo_characters())
    world.enter(demo_characters()[0]["name"], m.SCREEN_MODE_800X600)
    return world


def check_world(path, player, direction, moved):
    picture = Picture(path)
    world = demo_world_entered()
    share = picture.share(GROUND)
    good = report(share >= MIN_GROUND_SHARE, f"ground: {share:.0%} of the frame")
    player_type = world.player["owner_type"]
    keys = body_keys(player_type, PLAYER_STANDING, [direction])
    count = body_pixels(picture, player_type, PLAYER_POINT, keys)
    good &= report(count >= MIN_BODY_PIXELS, f"player at {player}: {count} body pixels")
    occupants = [("owner", o) for i, o in world.owners.items() if i != demo_world.PLAYER_ID]
    occupants += [("corpse", c) for c in world.corpses.values()]
    for kind, o in occupants:
        owner_type, cell = o["owner_type"], (o["x"], o["y"])
        player_body = owner_type in PLAYER_SEEDS
        if kind == "corpse":
            poses = PLAYER_CORPSE if player_body else MONSTER_CORPSE
        else:
            poses = PLAYER_STANDING if player_body else MONSTER_STANDING
        keys = body_keys(owner_type, poses, [o["dir"]])
        point = screen_point(cell, player)
        if keys is None or not on_screen(owner_type, point):
            continue
        count = body_pixels(picture, owner_type, point, keys)
        line = f"{kind} {o['name']} (type {owner_type}) at {cell}: {count} body pixels"
        if o.get("fades") and moved:
            good &= report(count == 0, line + ", faded out")
        else:
            good &= report(count >= MIN_BODY_PIXELS, line)
    return good


# --- The record of the server ---------------------------------------------------------------------

def game_bodies(path):
    """The bodies of the messages the game server received, in the record's order."""
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        if entry.get("server") == "game":
            yield bytes.fromhex(entry.get("body", ""))


def walk_requests(path):
    """(x, y, direction) of every walk request in the record, in order, read from the bytes:
    message id (u32), motion code (u16), x (u16), y (u16), direction (u8)."""
    out = []
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        entry = json.loads(line)
        body = bytes.fromhex(entry.get("body", ""))
        if len(body) < 11 or entry.get("server") != "game":
            continue
        msg_id, motion, x, y, direction = struct.unpack_from("<IHHHB", body)
        if msg_id == m.MSG_MOTION_REQUEST and motion == m.MOTION_MOVE:
            out.append((x, y, direction))
    return out


def check_walks(path, start, direction, steps):
    dx, dy = m.DIR_STEPS[direction]
    wanted = [(start[0] + dx * i, start[1] + dy * i, direction) for i in range(steps)]
    got = walk_requests(path)
    return report(got == wanted, f"walk requests {got}, expected {wanted}")


def check_differs(first, second, box):
    left, top, right, bottom = box
    _, _, a = xwd_picture.read_keys(first)
    _, _, b = xwd_picture.read_keys(second)
    changed = sum(1 for y in range(top, bottom) for x in range(left, right) if a[y][x] != b[y][x])
    area = (right - left) * (bottom - top)
    return report(changed * 20 >= area,
                  f"{changed} of {area} pixels of ({left},{top})-({right},{bottom}) differ")


def check_colour(path, rgb, box, least):
    count = Picture(path).count(box, {key(rgb)})
    return report(count >= least, f"{count} pixels of {rgb} in {box}, at least {least} wanted")


def check_cursor(path, x, y, kind=0):
    picture = Picture(path)
    edge = picture.count([x, y, x + 1, y + 16], palette_keys([interface_art.WHITE]))
    fill = picture.count([x + 1, y + 1, x + 12, y + 12],
                         palette_keys([interface_art.colour(kind)]))
    # The arrow's fill: rows 1..10 hold 1..10 pixels right of the edge, row 11 eleven.
    return report(edge == 16 and fill >= 55,
                  f"kind {kind} at ({x},{y}): {edge} of 16 edge pixels white, "
                  f"{fill} of 66 fill pixels")


def main(argv):
    if argv[1:] == ["start"]:
        player = demo_world_entered().player
        print(player["x"], player["y"], player["dir"])
        return 0
    if len(argv) == 3 and argv[1] == "npc":
        point = npc_point(argv[2])
        if point is None:
            print(f"no NPC {argv[2]!r} on the screen of the demo world", file=sys.stderr)
            return 1
        print(*point)
        return 0
    if len(argv) == 3 and argv[1] == "select":
        return 0 if check_select(argv[2]) else 1
    if len(argv) in (6, 7) and argv[1] == "world":
        x, y, direction = (int(a) for a in argv[3:6])
        moved = argv[6:] == ["moved"]
        return 0 if check_world(argv[2], (x, y), direction, moved) else 1
    if len(argv) == 8 and argv[1] == "differs":
        return 0 if check_differs(argv[2], argv[3], [int(a) for a in argv[4:]]) else 1
    if len(argv) == 11 and argv[1] == "colour":
        values = [int(a) for a in argv[3:]]
        return 0 if check_colour(argv[2], tuple(values[:3]), values[3:7], values[7]) else 1
    if len(argv) in (5, 6) and argv[1] == "cursor":
        return 0 if check_cursor(argv[2], *(int(a) for a in argv[3:])) else 1
    if len(argv) == 7 and argv[1] == "walks":
        x, y, direction, steps = (int(a) for a in argv[3:])
        return 0 if check_walks(argv[2], (x, y), direction, steps) else 1
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
