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


def entries(data, index_entry_size, kind=None):
    """The frames of every entry of an archive the writer made; kind ("pak" or "apk", by
    default the one whose index entries have that size) says how its count is stored."""
    count = struct.unpack_from("<I", data, archive.COUNT_OFFSET)[0]
    factor, offset = archive.apk_count_constants()
    if (kind or ("apk" if index_entry_size == archive.APK_INDEX_ENTRY_SIZE else "pak")) == "apk":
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

    def test_panel_art_buttons_lie_inside_every_click_rectangle_they_are_drawn_at(self):
        # Frame, then left, top, right, bottom (bounds included) of each rectangle that a screen
        # draws the frame at, with the frame's pivot added to the drawing position.
        frames = entries(interface_art.sprites_dialogtext_pak(), 8)[1]
        self.assertEqual(len(frames), 70)
        cases = {
            0: [(370, 244, 444, 264)],  # result box OK (its hover area)
            2: [(370, 244, 444, 264)],  # No
            18: [(200, 244, 274, 264)],  # Yes
            20: [(197, 320, 271, 340)],  # password form OK
            16: [(466, 408, 539, 423), (380, 325, 453, 343),  # account form cancel
                 (500, 445, 572, 460), (370, 320, 444, 340)],  # creation, password form
            24: [(275, 408, 348, 423), (189, 325, 262, 343), (384, 445, 456, 460)],
            26: [(370, 408, 442, 423), (284, 325, 357, 343)],
            63: [(230, 445, 302, 460)], 65: [(145, 445, 217, 460)], 67: [(60, 445, 132, 460)],
        }
        for first, rects in cases.items():
            for frame in (first, first + 1):
                _, _, width, height, pivot_x, pivot_y = frames[frame]
                for left, top, right, bottom in rects:
                    with self.subTest(frame=frame, rect=(left, top)):
                        self.assertEqual((pivot_x, pivot_y), (0, 0))
                        self.assertLessEqual(left + width - 1, right)
                        self.assertLessEqual(top + height - 1, bottom)
                        # Not a token box either: it covers most of the rectangle.
                        self.assertGreaterEqual(width * height,
                                                0.7 * (right - left + 1) * (bottom - top + 1))

    def test_selection_buttons_are_placed_on_their_rows_by_the_pivot(self):
        frames = entries(interface_art.sprites_dialogtext_pak(), 8)[1]
        rows = [(283, 315), (316, 345), (346, 375), (376, 405), (406, 435)]
        for b, (top, bottom) in enumerate(rows):
            for frame in (51 + b, 56 + b):  # plain, pointed at: both drawn at the panel origin
                _, _, width, height, pivot_x, pivot_y = frames[frame]
                self.assertEqual((pivot_x, pivot_y, pivot_x + width - 1, pivot_y + height - 1),
                                 (360, top, 545, bottom), frame)

    def test_panels_hold_what_their_screens_draw_on_them_and_fit_640_by_480(self):
        frames = entries(interface_art.sprites_dialogtext_pak(), 8)[1]
        # Frame, then the box (left, top, right, bottom) of what the screen draws over it.
        cases = [(50, (98, 50, 545, 435)),   # slots, help lines, buttons
                 (69, (57, 90, 580, 460))]   # texts, previews, help lines, buttons
        for frame, (left, top, right, bottom) in cases:
            _, _, width, height, x, y = frames[frame]
            with self.subTest(frame=frame):
                self.assertTrue(0 <= x <= left and 0 <= y <= top)
                self.assertTrue(right < x + width <= 640 and bottom < y + height <= 480)
        # The slot frames, drawn at x 103 + 109 * slot: within the slot's click column.
        for frame in (61, 62):
            _, _, width, height, pivot_x, pivot_y = frames[frame]
            self.assertEqual((pivot_x, pivot_y), (0, 0))
            self.assertLessEqual(103 + 109 * 3 + width - 1, 542)
            self.assertLessEqual(54 + height - 1, 250)

    def test_packed_frames_stay_apart_inside_their_bitmap(self):
        entry = interface_art.panel_art_entry()
        width, height = struct.unpack_from("<ii", entry.bmp, 18)
        boxes = [(f.x, f.y, f.x + f.width, f.y + f.height) for f in entry.frames]
        for i, (left, top, right, bottom) in enumerate(boxes):
            # A margin of at least one pixel to the bitmap's edges and to every other frame.
            self.assertTrue(left >= 1 and top >= 1 and right < width and bottom < height, i)
            for j in range(i):
                l, t, r, b = boxes[j]
                self.assertTrue(right < l or r < left or bottom < t or b < top, (i, j))
        self.assertLessEqual(width, interface_art.PANEL_ART_SHEET_WIDTH)

    def test_the_opaque_panels_have_no_key_pixel(self):
        # These are drawn without the colour key: a key pixel would show as magenta.
        cases = [("creation form", interface_art.panel_art_entry(), 69),
                 ("creation panel", interface_art.new_character_panel_entry(), 0)]
        for name, entry, frame in cases:
            form = entry.frames[frame]
            offset = struct.unpack_from("<I", entry.bmp, 10)[0]
            width, height = struct.unpack_from("<ii", entry.bmp, 18)
            stride = (width + 3) // 4 * 4
            for y in range(form.y, form.y + form.height):
                start = offset + (height - 1 - y) * stride + form.x
                self.assertNotIn(interface_art.KEY, entry.bmp[start:start + form.width],
                                 (name, y))

    def test_creation_panel_is_drawn_at_its_place_within_640_by_480(self):
        (panel,) = entries(interface_art.pak([interface_art.new_character_panel_entry()]), 8)
        self.assertEqual(len(panel), 1)
        _, _, width, height, pivot_x, pivot_y = panel[0]
        self.assertEqual((pivot_x, pivot_y), (0, 0))
        # Drawn at (24, 50), under the form that covers x 28 to 611: it reaches past both of
        # the form's sides and stays on the screen.
        self.assertTrue(24 + width - 1 > 611 and 24 + width <= 640)
        self.assertTrue(400 <= height and 50 + height <= 480)

    def test_message_box_frames_hold_the_password_form(self):
        frames = entries(interface_art.sprites_gamedialog_pak(), 8)[3]
        self.assertEqual(len(frames), 8)  # the screens draw frames 0, 2 and 7
        for _, _, _, _, pivot_x, pivot_y in frames:
            self.assertEqual((pivot_x, pivot_y), (0, 0))
        # Frame 0 drawn at (153, 112) holds the labels, fields, help lines and both buttons.
        _, _, width, height, _, _ = frames[0]
        self.assertTrue(153 + width - 1 >= 487 and 112 + height - 1 >= 340)
        self.assertTrue(153 + width <= 640 and 112 + height <= 480)
        # Frame 7, drawn at (310, 221) and (310, 245), lies inside the click rectangles of the
        # last two fields (x 300 to 425; rows 220 to 242 and 244 to 266), filling most of them.
        _, _, width, height, _, _ = frames[7]
        for y, bottom in [(221, 242), (245, 266)]:
            with self.subTest(y=y):
                self.assertLessEqual(310 + width - 1, 425)
                self.assertLessEqual(y + height - 1, bottom)
                self.assertGreaterEqual(width * height, 0.7 * (425 - 310 + 1) * (bottom - y + 1))

    def test_the_message_box_holds_what_the_box_screens_draw_on_it(self):
        _, _, width, height, _, _ = entries(interface_art.sprites_gamedialog_pak(), 8)[3][2]
        # Drawn at x 162 and y 125 (130 for the in-use question) plus the box offset. Its text
        # is centred between x 168 and 474; the lowest things on it are the Yes, No and OK
        # buttons (x 200 to 444, rows 244 to 264) and the version notice's web address, one
        # 16-pixel line from row 250.
        self.assertTrue(162 + width - 1 >= 474 and 162 + width <= 640)
        for top in (125, 130):
            with self.subTest(top=top):
                self.assertGreater(top + height - 1, 250 + 16)
                self.assertLessEqual(top + height, 480)

    def test_the_password_title_spans_the_form_it_is_drawn_over(self):
        titles = entries(interface_art.sprites_dialogtext_pak(), 8)[0]
        panel = entries(interface_art.sprites_gamedialog_pak(), 8)[3][0]
        self.assertGreater(len(titles), 13)
        # Both drawn at (153, 112): the title lies across the top of the panel, above the
        # first field row (148).
        _, _, width, height, pivot_x, pivot_y = titles[13]
        self.assertEqual((pivot_x, pivot_y), (0, 0))
        self.assertEqual(width, panel[2])
        self.assertLessEqual(112 + height, 148)

    def test_dialog_art_of_each_size_holds_the_notice_picture_at_entry_two(self):
        # The client reads these .pak files with 77-byte index entries.
        for size, name in zip(interface_art.SCREEN_SIZES,
                              ["New-Dialog", "New-Dialog2", "New-Dialog3"]):
            with self.subTest(name=name):
                data = interface_art.outputs()["sprites/" + name + ".pak"]()
                sets = entries(data, archive.APK_INDEX_ENTRY_SIZE, "pak")
                self.assertEqual(len(sets), 3)
                self.assertEqual(sets[2][0][2:], size + (0, 0))

    def test_no_colour_but_the_key_is_transparent_in_16_bits(self):
        def rgb565(r, g, b):
            return (r >> 3) << 11 | (g >> 2) << 5 | b >> 3
        key = rgb565(*interface_art.PALETTE[interface_art.KEY])
        others = [rgb565(*c) for i, c in enumerate(interface_art.PALETTE) if i != interface_art.KEY]
        self.assertNotIn(key, others)
        self.assertLessEqual(len(interface_art.PALETTE), 256)


if __name__ == "__main__":
    unittest.main()
