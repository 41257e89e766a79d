"""Checks the art of the rank dialog and the achievement tree against what they draw: the rank
panel the size of its dialog, both pictures of every node, and the links and gauges."""

import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import archive  # noqa: E402
import personal_art  # noqa: E402
from test_interface_art import entries  # noqa: E402

APK = archive.APK_INDEX_ENTRY_SIZE
# The highest done frame of the tree's nodes.
HIGHEST_DONE_FRAME = 43


def size(frame):
    return frame[2], frame[3]


class PersonalArtTest(unittest.TestCase):
    def test_the_rank_panel_fills_its_dialog(self):
        (panel,) = entries(personal_art.outputs()["sprites/RankUp.apk"](), APK)
        self.assertEqual(size(panel[0]), (258, 272))

    def test_every_node_has_its_done_and_not_done_pictures_and_the_lock(self):
        icons, locked = entries(personal_art.outputs()["sprites/Achivements.apk"](), APK)
        self.assertGreaterEqual(len(icons), HIGHEST_DONE_FRAME + 44 + 1)
        self.assertTrue(all(size(f) == (32, 32) for f in icons))
        self.assertEqual(size(locked[0]), (32, 32))

    def test_links_and_the_gauge(self):
        (links,) = entries(personal_art.outputs()["sprites/PartyBar.apk"](), APK)
        self.assertEqual([size(links[f]) for f in (4, 5, 6, 7, 8, 9)],
                         [(4, 34), (4, 34), (16, 4), (16, 4), (32, 4), (32, 4)])


if __name__ == "__main__":
    unittest.main()
