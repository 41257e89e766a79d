"""The demo world with its owners in action: every message the client sends once in the world
brings the next motion of a scripted cycle for a player and a monster in view (standing,
attacking, attack-move, taking damage, pushed back, casting, picking up, running, walking and
dying, then standing up again), so that the demo shows every motion the client draws.

  python3 tests/server/server.py --scenario tests/server/motions.py

The moving motions of a cycle go one cell and come back, so that the owners stay where the
world put them; the owner records follow, so that the snapshots of later steps agree.
"""

import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))

import messages as m  # noqa: E402
import world as world_module  # noqa: E402

# One step of a cycle: the motion and the direction it is sent with. A moving motion takes the
# owner one cell along that direction (pushed back: along it, facing the other way).
CYCLE = [
    (m.MOTION_STOP, 3),
    (m.MOTION_ATTACK, 3),
    (m.MOTION_ATTACK_MOVE, 3),
    (m.MOTION_DAMAGE, 3),
    (m.MOTION_DAMAGE_MOVE, 7),
    (m.MOTION_MAGIC, 3),
    (m.MOTION_PICK_UP, 3),
    (m.MOTION_RUN, 3),
    (m.MOTION_RUN, 7),
    (m.MOTION_MOVE, 5),
    (m.MOTION_MOVE, 1),
    (m.MOTION_DYING, 3),
]
MOVING = (m.MOTION_MOVE, m.MOTION_RUN, m.MOTION_ATTACK_MOVE, m.MOTION_DAMAGE_MOVE)
# The scripted owners: a player in full kit and a monster.
ACTORS = (2, 10007)
# Messages of the entry, before which nothing is in view.
ENTRY = ("MSG_PLAYER_JOIN", "MSG_WORLD_REQUEST")


class MotionScript:
    """The next motion of each scripted owner, one owner per call in turn."""

    def __init__(self, actors=ACTORS):
        self.actors = list(actors)
        self.step = 0

    def next(self, world):
        """(message name, fields) of the next motion; none before the player is in the world
        or when the owner is gone."""
        if world.player is None:
            return []
        actor = self.actors[self.step % len(self.actors)]
        motion, direction = CYCLE[(self.step // len(self.actors)) % len(CYCLE)]
        self.step += 1
        record = world.owners.get(actor)
        if record is None:
            return []
        if motion in MOVING:
            dx, dy = m.DIR_STEPS[direction]
            record["x"] += dx
            record["y"] += dy
        record["dir"] = direction
        message = m.OWNER_MOTION_NPC if actor >= m.PLAYER_ID_LIMIT else m.OWNER_MOTION_PLAYER
        return [("MSG_OWNER_MOTION",
                 dict(world_module._fields_of(message.layout, record), motion=motion, dead=0))]


def motions_game(ctx, r):
    """The demo's answers, then the next scripted motion."""
    import server

    out = server.demo_game(ctx, r)
    if r.name in ENTRY:
        return out
    script = ctx.state.setdefault("motion_script", MotionScript())
    return out + [server.send(name, fields)
                  for name, fields in script.next(server._demo_world(ctx))]


def scenario(settings):
    import server

    return server.Scenario(login_rest=[server.serve(server.demo_login)],
                           game_rest=[server.serve(motions_game)], state={"replies": []})
