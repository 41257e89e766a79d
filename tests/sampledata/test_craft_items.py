"""Checks the crafting items of the sample tree against the test server's crafting kit: every
item the kit hands out has a shown name and a bag picture of its own colour, and a small picture
on the ground archive that the quick bar shows."""

import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))
sys.path.insert(0, str(ROOT / "tests" / "server"))

import content  # noqa: E402
import crafting  # noqa: E402
import item_art  # noqa: E402
import test_interface_art  # noqa: E402


class CraftItemsTest(unittest.TestCase):
    def test_every_kit_item_has_a_name_and_pictures_in_the_bag_and_on_the_ground(self):
        names = {name for name, _ in content.ITEM_NAMES}
        ground = test_interface_art.entries(item_art.sprites_item_ground_pak(), 8)
        for item in crafting.kit():
            sprite, frame = item["sprite"], item["sprite_frame"]
            with self.subTest(item=item["name"]):
                self.assertIn(item["name"], names)
                self.assertIsNotNone(item_art.item_colour(sprite, frame))
                # Frame 0 of every ground entry is the world's plain box; others are pictures.
                wanted = item_art.ground_size(sprite, frame) if frame else item_art.GROUND_BOX
                self.assertEqual(tuple(ground[sprite - 1][frame][2:4]), wanted)

    def test_item_pictures_have_colours_of_their_own(self):
        seen = {}
        for sprite, frames in item_art.ITEM_SPRITES.items():
            for frame, picture in enumerate(frames):
                if picture is None:
                    continue
                with self.subTest(sprite=sprite, frame=frame):
                    self.assertNotIn(picture[0], seen, f"also {seen.get(picture[0])}")
                seen[picture[0]] = (sprite, frame)


if __name__ == "__main__":
    unittest.main()
