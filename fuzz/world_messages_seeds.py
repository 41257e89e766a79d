"""Writes the seed corpus of the world messages fuzz harness (fuzz/corpus/world_messages/):
valid records of every form, made with the test server's message builders, each behind the
byte that picks its handler, and a few damaged ones.

The harness's world: the window's corner at (100, 200), the player 7 "Aldric" at (119, 217),
monsters 10001 at (117, 215) and 10002 (dying) at (120, 217), the corpse of player 3 "Brisa" at
(121, 218).

Usage: python3 fuzz/world_messages_seeds.py
"""

import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "server"))

import messages as m  # noqa: E402

OUT = ROOT / "fuzz" / "corpus" / "world_messages"

# The first byte of an input picks the handler.
MOTION, PRESENCE, VIEW_EVENT, DYNAMIC, STEP, REPLY, SNAPSHOT = range(7)
SHORT = m.SHORT_RECORD_BASE

PLAYER = dict(owner_type=2, dir=3, name="Cid", appearance2=0x1000, appearance4=0x10,
              colour1=5, colour2=6, status=0x40, admin=1)
NPC = dict(owner_type=20, dir=5, name="Orcus", appearance2=7, status=0x80)
EDGE = [
    {"dx": 3, "dy": 4, "owner": dict(object_id=12, **PLAYER),
     "corpse": dict(object_id=10009, owner_type=21, name="Skel"),
     "item": dict(sprite=6, frame=0, colour=2), "dynamic": dict(type=10)},
    {"dx": 39, "dy": 34, "owner": dict(object_id=10011, **NPC)},
]


def seeds():
    yield "motion_player", MOTION, m.owner_motion(m.MOTION_MOVE, 12, x=110, y=210, **PLAYER)
    yield "motion_npc_dead", MOTION, m.owner_motion(m.MOTION_STOP, 10012, x=111, y=210,
                                                    dead=1, **NPC)
    yield "motion_refresh_self", MOTION, m.owner_motion(
        m.MOTION_REFRESH, 7, x=119, y=217, **dict(PLAYER, name="Aldric"))
    yield "short_attack", MOTION, m.owner_motion(m.MOTION_ATTACK, SHORT + 10001, dir=3, dx=-1,
                                                 dy=2, param3=9)
    yield "short_damage", MOTION, m.owner_motion(m.MOTION_DAMAGE, SHORT + 10001, dir=3,
                                                 damage=25)
    yield "short_damage_player", MOTION, m.owner_motion(m.MOTION_DAMAGE, SHORT + 7, dir=3)
    yield "short_knockback", MOTION, m.owner_motion(m.MOTION_DAMAGE_MOVE, SHORT + 10001, dir=1,
                                                    damage=3)
    yield "short_magic", MOTION, m.owner_motion(m.MOTION_MAGIC, SHORT + 10001, dir=3, spell=12)
    yield "short_dying", MOTION, m.owner_motion(m.MOTION_DYING, SHORT + 10001, dir=3,
                                                damage=50, x=117, y=215)
    yield "short_walk_onto_dying", MOTION, m.owner_motion(m.MOTION_MOVE, SHORT + 7, dir=3)
    yield "short_walk_out", MOTION, m.owner_motion(m.MOTION_RUN, SHORT + 10001, dir=200)
    yield "short_corpse", MOTION, m.owner_motion(m.MOTION_STOP, SHORT + 3, dir=2)
    yield "presence_in", PRESENCE, m.owner_presence(m.CMD_CONFIRM, 10020, x=112, y=212,
                                                    **dict(NPC, owner_type=45))
    yield "presence_out", PRESENCE, m.owner_presence(m.CMD_REJECT, 10001, x=-1, y=-1, **NPC)
    yield "presence_player", PRESENCE, m.owner_presence(m.CMD_CONFIRM, 14, x=113, y=213,
                                                        **PLAYER)
    yield "item_drop", VIEW_EVENT, m.map_view_event(m.CMD_ITEM_DROP, x=118, y=216, sprite=6,
                                                    frame=0, colour=3)
    yield "item_update", VIEW_EVENT, m.map_view_event(m.CMD_GROUND_ITEM_UPDATE, x=118, y=217,
                                                      sprite=0, frame=0, colour=0)
    yield "magic_cast", VIEW_EVENT, m.map_view_event(m.CMD_MAGIC_CAST, x=3700, y=6900,
                                                     dest_x=3800, dest_y=6950, effect=5, param=1)
    yield "guild_names_clear", VIEW_EVENT, m.map_view_event(m.CMD_GUILD_NAMES_CLEAR)
    yield "dynamic_set", DYNAMIC, m.DYNAMIC_OBJECT_MESSAGE.build(sub_type=m.CMD_CONFIRM, x=115,
                                                                 y=215, type=2)
    yield "dynamic_remove", DYNAMIC, m.DYNAMIC_OBJECT_MESSAGE.build(sub_type=m.CMD_REJECT, x=115,
                                                                    y=215, type=0)
    for direction in (1, 4, 8, 0):
        yield f"step_{direction}", STEP, m.map_step(EDGE, origin_x=100, origin_y=200,
                                                    dir=direction)
    yield "reply_moved", REPLY, m.motion_reply(m.MOTION_REPLY_MOVED, EDGE, origin_x=100,
                                               origin_y=200, dir=3, stamina_cost=2)
    yield "reply_accepted", REPLY, m.motion_reply(m.MOTION_REPLY_ACCEPTED)
    yield "reply_rejected", REPLY, m.motion_reply(m.MOTION_REPLY_REJECTED, x=118, y=216)
    yield "reply_recentre", REPLY, m.motion_reply(
        m.MOTION_REPLY_RECENTRE_SOUND, object_id=7, x=120, y=218, **PLAYER)
    yield "snapshot", SNAPSHOT, m.map_snapshot(EDGE)
    # One id as the live occupant and the corpse of one cell: one record must stay.
    same = dict(object_id=5, owner_type=1)
    yield "snapshot_owner_and_corpse_one_id", SNAPSHOT, m.map_snapshot(
        [{"dx": 5, "dy": 5, "owner": same, "corpse": same}])
    whole = m.map_snapshot(EDGE)
    yield "damaged_snapshot_cut", SNAPSHOT, whole[:-3]
    yield "damaged_snapshot_count", SNAPSHOT, b"\xff\x7f" + whole[2:]
    yield "damaged_snapshot_negative", SNAPSHOT, b"\x00\x80" + whole[2:]
    yield "damaged_motion_cut", MOTION, m.owner_motion(m.MOTION_MOVE, 12, x=110, y=210,
                                                       **PLAYER)[:-1]
    yield "damaged_step_cut", STEP, m.map_step(EDGE, origin_x=100, origin_y=200, dir=3)[:10]


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    OUT.mkdir(parents=True)
    for name, handler, message in seeds():
        (OUT / f"{name}.bin").write_bytes(bytes([handler]) + message)
    return 0


if __name__ == "__main__":
    sys.exit(main())
