"""Checks the sample map writer: the file layout against hand-written bytes, and that the town
is closed by its walls except at the gate and has no walkable cell cut off from it."""

import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))

import maps  # noqa: E402
from maps import Cell  # noqa: E402


class MapsTest(unittest.TestCase):
    def test_layout_matches_the_hand_written_bytes(self):
        data = maps.encode(2, 1, [[Cell(3, 1, 100, 2, 0x80), Cell(-1, 0, 0, 0, 0x40)]])
        self.assertEqual(data[:30], b"MAPSIZEX = 2 MAPSIZEY = 1 TILE")
        self.assertEqual(len(data), 256 + 20)
        self.assertEqual(data[56:256], bytes(200))
        self.assertEqual(data[256:266], b"\x03\x00\x01\x00\x64\x00\x02\x00\x80\x00")
        self.assertEqual(data[266:276], b"\xff\xff\x00\x00\x00\x00\x00\x00\x40\x00")
        with self.assertRaises(ValueError):
            maps.encode(2, 2, [[Cell(), Cell()]])

    def test_town_is_walled_with_one_gate_and_no_cut_off_cells(self):
        cells = maps.town_cells()
        width, height = maps.TOWN_WIDTH, maps.TOWN_HEIGHT
        data = maps.town_amd()
        self.assertEqual(len(data), 256 + 10 * width * height)

        def walkable(x, y):
            return not cells[y][x].flags & maps.BLOCKED

        edge = [(x, y) for y in range(height) for x in range(width)
                if x in (0, width - 1) or y in (0, height - 1)]
        self.assertEqual([c for c in edge if walkable(*c)], [(width - 1, maps.ROAD_ROW)])

        # Every walkable cell can be reached from the gate.
        seen = {(width - 1, maps.ROAD_ROW)}
        todo = list(seen)
        while todo:
            x, y = todo.pop()
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if 0 <= nx < width and 0 <= ny < height and (nx, ny) not in seen \
                        and walkable(nx, ny):
                    seen.add((nx, ny))
                    todo.append((nx, ny))
        all_walkable = {(x, y) for y in range(height) for x in range(width) if walkable(x, y)}
        self.assertEqual(seen, all_walkable)

        dangerous = [(x, y) for y in range(height) for x in range(width)
                     if cells[y][x].flags & maps.DANGEROUS]
        self.assertEqual(len(dangerous), 64)
        self.assertTrue(all(walkable(x, y) for x, y in dangerous))


if __name__ == "__main__":
    unittest.main()
