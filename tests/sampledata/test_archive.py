"""Checks the sample-data writers: the archive writer against the hand-built golden files, the
BMP layout fields, the damaged variants and the generator's determinism."""

import os
import pathlib
import struct
import subprocess
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
GOLDEN = ROOT / "tests" / "media" / "golden"
GENERATE = ROOT / "tools" / "sampledata" / "generate.py"
sys.path.insert(0, str(GENERATE.parent))

import archive  # noqa: E402
import bmp  # noqa: E402
from archive import Damage, Entry, Frame  # noqa: E402

MAGENTA, RED, GREEN, BLUE = (255, 0, 255), (255, 0, 0), (0, 255, 0), (0, 0, 255)
BLACK, WHITE, CYAN = (0, 0, 0), (255, 255, 255), (0, 255, 255)

# The same archives as make_golden.py builds by hand, described through the writer.
GOLDEN_CASES = [
    ("golden_two_frames.pak", lambda: archive.encode([
        Entry([Frame(0, 0, 2, 2, -1, -2), Frame(2, 1, 2, 1, 5, -300)],
              bmp.encode([[0, 1, 2, 2], [1, 1, 0, 2]], 8, [MAGENTA, RED, BLUE])),
    ], "pak")),
    ("golden_one_entry.apk", lambda: archive.encode([
        Entry([Frame(1, 0, 2, 2, -1, -2)],
              bmp.encode([[MAGENTA, RED, GREEN], [BLUE, WHITE, BLACK]], 24)),
    ], "apk")),
    ("golden_wide_index.pak", lambda: archive.encode([
        Entry([Frame(0, 0, 5, 2)],
              bmp.encode([[1, 0, 1, 0, 1], [0, 1, 1, 1, 0]], 1, [BLACK, WHITE],
                         clr_used_zero=True)),
        Entry([Frame(1, 0, 2, 1, -2, 7)], bmp.encode([[0, 1, 1]], 4, [MAGENTA, CYAN])),
    ], "pak", index_entry_size=77)),
]


def u32_at(data, offset):
    return struct.unpack_from("<I", data, offset)[0]


def bmp_fields(data):
    """bfSize, bfOffBits and the info header fields of a BMP."""
    bf_size, bf_off_bits = struct.unpack_from("<2xI4xI", data, 0)
    (bi_size, width, height, planes, bits, compression, size_image, _, _, clr_used,
     _) = struct.unpack_from("<IiiHHIIiiII", data, bmp.FILE_HEADER_SIZE)
    return dict(bf_size=bf_size, bf_off_bits=bf_off_bits, bi_size=bi_size, width=width,
                height=height, planes=planes, bits=bits, compression=compression,
                size_image=size_image, clr_used=clr_used)


class GoldenArchiveTest(unittest.TestCase):
    def test_writer_reproduces_each_golden_file(self):
        for name, build in GOLDEN_CASES:
            with self.subTest(name):
                expected = (GOLDEN / name).read_bytes()
                written = build()
                first_difference = next(
                    (i for i, (a, b) in enumerate(zip(written, expected)) if a != b),
                    min(len(written), len(expected)))
                self.assertEqual(
                    written, expected,
                    f"first difference at offset {first_difference}; "
                    f"{len(written)} bytes written, {len(expected)} expected")


class BmpLayoutTest(unittest.TestCase):
    # name, bits, width, height, palette size, clr_used_zero,
    #   expected bfSize, bfOffBits, row stride, biClrUsed
    CASES = [
        ("1-bit 9 wide pads to one word", 1, 9, 3, 2, False, 54 + 8 + 3 * 4, 62, 4, 2),
        ("1-bit 33 wide takes two words", 1, 33, 1, 2, False, 54 + 8 + 8, 62, 8, 2),
        ("4-bit 3 colours, biClrUsed 3", 4, 5, 2, 3, False, 54 + 12 + 2 * 4, 66, 4, 3),
        ("4-bit biClrUsed 0: full table", 4, 5, 2, 3, True, 54 + 64 + 2 * 4, 118, 4, 0),
        ("8-bit 5 wide pads to 8", 8, 5, 2, 4, False, 54 + 16 + 2 * 8, 70, 8, 4),
        ("8-bit biClrUsed 0: 256 colours", 8, 4, 1, 2, True, 54 + 1024 + 4, 1078, 4, 0),
        ("24-bit 1 wide pads to 4", 24, 1, 3, 0, False, 54 + 3 * 4, 54, 4, 0),
        ("24-bit 4 wide needs no pad", 24, 4, 2, 0, False, 54 + 2 * 12, 54, 12, 0),
        ("24-bit 5 wide pads to 16", 24, 5, 2, 0, False, 54 + 2 * 16, 54, 16, 0),
    ]

    def test_layout_fields(self):
        for (name, bits, width, height, palette_size, clr_used_zero, size, off_bits, stride,
             clr_used) in self.CASES:
            with self.subTest(name):
                if bits == 24:
                    palette, last = None, WHITE
                else:
                    palette, last = [(i, i, i) for i in range(palette_size)], palette_size - 1
                # Every pixel is the last colour, so padding shows up as zero bytes after it.
                pixels = [[last] * width for _ in range(height)]
                data = bmp.encode(pixels, bits, palette, clr_used_zero=clr_used_zero)
                fields = bmp_fields(data)
                self.assertEqual(len(data), size)
                self.assertEqual(fields["bf_size"], size)
                self.assertEqual(fields["bf_off_bits"], off_bits)
                self.assertEqual(fields["clr_used"], clr_used)
                self.assertEqual(fields["size_image"], stride * height)
                self.assertEqual(
                    (fields["bi_size"], fields["width"], fields["height"], fields["planes"],
                     fields["bits"], fields["compression"]),
                    (40, width, height, 1, bits, bmp.BI_RGB))
                used_bytes = (width * bits + 7) // 8
                for row in range(height):
                    start = off_bits + row * stride
                    self.assertEqual(data[start + used_bytes:start + stride],
                                     bytes(stride - used_bytes), f"padding of row {row}")

    def test_rows_are_stored_bottom_up_unless_damaged(self):
        pixels = [[1, 0], [0, 1]]  # top row first
        bottom_up = bmp.encode(pixels, 8, [BLACK, WHITE])
        top_down = bmp.encode(pixels, 8, [BLACK, WHITE], top_down=True)
        off_bits = bmp_fields(bottom_up)["bf_off_bits"]
        self.assertEqual(bottom_up[off_bits:], bytes((0, 1, 0, 0, 1, 0, 0, 0)))
        self.assertEqual(top_down[off_bits:], bytes((1, 0, 0, 0, 0, 1, 0, 0)))
        self.assertEqual(bmp_fields(top_down)["height"], -2)

    def test_damaged_variants(self):
        sound = bmp.encode([[0, 1, 2, 3]] * 2, 8, [BLACK, WHITE, RED, BLUE])
        cases = [
            ("compressed", bmp.encode([[0, 1, 2, 3]] * 2, 8, [BLACK, WHITE, RED, BLUE],
                                      compression=bmp.BI_RLE8),
             dict(compression=bmp.BI_RLE8, bf_size=len(sound)), len(sound)),
            ("truncated", bmp.truncated(sound, 60), dict(bf_size=len(sound)), 60),
            ("oversized", bmp.with_dimensions(sound, 40000, 30000),
             dict(width=40000, height=30000, bf_size=len(sound)), len(sound)),
        ]
        for name, data, expected, length in cases:
            with self.subTest(name):
                self.assertEqual(len(data), length)
                padded = data.ljust(bmp.FILE_HEADER_SIZE + bmp.INFO_HEADER_SIZE, b"\0")
                fields = bmp_fields(padded)
                self.assertEqual({k: fields[k] for k in expected}, expected)


class DamagedArchiveTest(unittest.TestCase):
    def test_each_fault_lands_where_it_should(self):
        entries = [Entry([Frame(0, 0, 1, 1)], bmp.encode([[0]], 8, [MAGENTA]))] * 2
        sound = archive.encode(entries, "pak")
        second_block = archive.block_offsets(entries, 8)[1]
        factor, offset = archive.apk_count_constants()
        # name, kind, damage, (offset of a u32, its expected value), expected file length
        cases = [
            ("count beyond the index", "pak", Damage(count=5), (20, 5), len(sound)),
            ("apk count beyond the index", "apk", Damage(count=5), (20, 5 * factor + offset),
             None),
            ("apk count word the transform cannot make", "apk", Damage(count_word=offset - 1),
             (20, offset - 1), None),
            ("block offset past the end", "pak", Damage(block_offsets={1: 1 << 20}),
             (24 + 8, 1 << 20), len(sound)),
            ("impossible frame count", "pak", Damage(frame_counts={1: 0xFFFFFFFF}),
             (second_block + 100, 0xFFFFFFFF), len(sound)),
            ("truncated inside the second block", "pak", Damage(truncate_to=second_block + 50),
             (24, archive.block_offsets(entries, 8)[0]), second_block + 50),
        ]
        for name, kind, damage, (field, value), length in cases:
            with self.subTest(name):
                data = archive.encode(entries, kind, damage=damage)
                self.assertEqual(u32_at(data, field), value)
                if length is not None:
                    self.assertEqual(len(data), length)


def fixture_tree():
    """The tree CTest's fixture generated for this run (KV_SAMPLE_TREE, whole when its stamp
    file is there), or None."""
    tree = os.environ.get("KV_SAMPLE_TREE")
    if not tree or not pathlib.Path(tree + ".stamp").is_file():
        return None
    return pathlib.Path(tree)


class GenerateTest(unittest.TestCase):
    def test_same_bytes_on_every_run(self):
        # Two runs of the generator; the fixture's tree, when there is one, is the first.
        trees = []
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            outs = [pathlib.Path(first), pathlib.Path(second)]
            if fixture_tree() is not None:
                outs[0] = fixture_tree()
            for out in outs:
                if out != fixture_tree():
                    subprocess.run([sys.executable, "-B", str(GENERATE), str(out)], check=True)
                trees.append({str(p.relative_to(out)): p.read_bytes()
                              for p in sorted(out.rglob("*")) if p.is_file()})
        self.assertIn("sprites/boxes.pak", trees[0])
        self.assertIn("sprites/swatches.apk", trees[0])
        self.assertEqual(trees[0], trees[1])


if __name__ == "__main__":
    unittest.main()
