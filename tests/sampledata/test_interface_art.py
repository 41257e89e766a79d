"""Checks the interface art against what the client's fonts and screens expect of it: glyph
frames at the character codes the fonts compute, menu buttons the size of the menu's click
rectangles, and no frame colour that the 16-bit display would turn transparent."""

import pathlib
import struct
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))

import archive  # noqa: E402
import interface_art  # noqa: E402


def entries(data, index_entry_size):
    """(frames, bitmap bytes) of every entry of an archive the writer made."""
    count = struct.unpack_from("<I", data, archive.COUNT_OFFSET)[0]
    factor, offset = archive.apk_count_constants()
    if index_entry_size == archive.APK_INDEX_ENTRY_SIZE:
        count = (count - offset) // factor
    out = []
    for i in range(count):
        block = struct.unpack_from("<I", data, archive.INDEX_OFFSET + i * index_entry_size)[0]
        n = struct.unpack_from("<I", data, block + archive.BLOCK_PREFIX_SIZE)[0]
        frames = [struct.unpack_from("<HHhhhh", data, block + 104 + 12 * k) for k in range(n)]
        out.append(frames)
    return out


class InterfaceArtTest(unittest.TestCase):
    def test_fonts_have_a_frame_per_character(self):
        title, plain = entries(interface_art.sprites_sprfonts_pak(), 8)
        self.assertEqual(len(title), 122 - 33 + 1)  # frame = character - 33
        self.assertEqual(len(plain), 126 - 32 + 1)  # frame = character - 32
        digits = entries(interface_art.sprites_interface2_pak(), 8)[0]
        self.assertEqual(len(digits), 16)  # frames 6..15 are "0".."9"

    def test_menu_buttons_fill_the_menu_rectangles(self):
        # Left, top, right, bottom of the first button at each size, bounds included.
        rects = [(384, 177, 548, 198), (480, 221, 683, 247), (615, 284, 875, 314)]
        sets = entries(interface_art.sprites_newbuttons_pak(), 8)
        for frames, (left, top, right, bottom) in zip(sets, rects):
            self.assertEqual(len(frames), 6)
            for _, _, width, height, pivot_x, pivot_y in frames:
                self.assertEqual((width, height), (right - left + 1, bottom - top + 1))
                self.assertEqual((pivot_x, pivot_y), (0, 0))

    def test_backgrounds_cover_their_screens(self):
        sizes = [frames[0][2:4] for frames in entries(interface_art.sprites_bgs_pak(), 8)]
        self.assertEqual(sizes, [(640, 480), (800, 600), (1024, 768)])

    def test_no_colour_but_the_key_is_transparent_in_16_bits(self):
        def rgb565(r, g, b):
            return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
        key = rgb565(*interface_art.PALETTE[interface_art.KEY])
        others = [rgb565(*c) for i, c in enumerate(interface_art.PALETTE) if i != interface_art.KEY]
        self.assertNotIn(key, others)
        self.assertLessEqual(len(interface_art.PALETTE), 256)


if __name__ == "__main__":
    unittest.main()
