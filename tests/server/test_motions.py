"""The motion script of the demo: every motion for each scripted owner, full records that
decode, and owners that come back to their cells."""

import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import messages as m  # noqa: E402
import motions  # noqa: E402
import world as w  # noqa: E402


class MotionScriptTest(unittest.TestCase):
    def test_each_owner_goes_through_every_motion_and_back_to_its_cell(self):
        world = w.World()
        script = motions.MotionScript()
        self.assertEqual(script.next(world), [])  # nobody in view before the entry
        world.enter("Aldric", m.SCREEN_MODE_800X600)
        start = {a: (world.owners[a]["x"], world.owners[a]["y"]) for a in motions.ACTORS}
        seen = {a: set() for a in motions.ACTORS}
        for _ in range(len(motions.ACTORS) * len(motions.CYCLE)):
            [(name, fields)] = script.next(world)
            parsed = m.parse_owner_record(m.build(name, **fields))
            self.assertEqual(parsed["dead"], 0)
            seen[parsed["object_id"]].add(parsed["sub_type"])
        drawn = {m.MOTION_STOP, m.MOTION_MOVE, m.MOTION_RUN, m.MOTION_ATTACK, m.MOTION_ATTACK_MOVE,
                 m.MOTION_DAMAGE, m.MOTION_DAMAGE_MOVE, m.MOTION_MAGIC, m.MOTION_PICK_UP,
                 m.MOTION_DYING}
        for actor in motions.ACTORS:
            self.assertEqual(seen[actor], drawn)
            self.assertEqual((world.owners[actor]["x"], world.owners[actor]["y"]), start[actor])


if __name__ == "__main__":
    unittest.main()
