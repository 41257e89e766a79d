"""Writes the seed corpus of the sprite archive fuzz harness (fuzz/corpus/sprite_archive/):
the golden archives, the sample-data archives and damaged variants of them, all made with the
sample-data writers of tools/sampledata.

Usage: python3 fuzz/sprite_archive_seeds.py
"""

import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))

import archive  # noqa: E402
import bmp  # noqa: E402
import generate  # noqa: E402
from archive import Damage, Entry, Frame  # noqa: E402

OUT = ROOT / "fuzz" / "corpus" / "sprite_archive"
GOLDEN = ROOT / "tests" / "media" / "golden"

MAGENTA, WHITE, RED = (255, 0, 255), (255, 255, 255), (255, 0, 0)


def small_entry(bmp_bytes, frames=None):
    return Entry(frames or [Frame(0, 0, 2, 2), Frame(1, 0, 3, 2, -1, -1)], bmp_bytes)


def seeds():
    for path in sorted(GOLDEN.glob("golden_*")):
        yield path.name, path.read_bytes()
    for name, make in generate.OUTPUTS.items():
        path = pathlib.PurePosixPath(name)
        if path.parts[0] == "sprites":
            yield "sample_" + path.name.lower(), make()

    indexed = [[0, 1, 1, 0], [1, 0, 0, 1]]
    sound = bmp.encode(indexed, 8, [MAGENTA, WHITE])
    rgb = bmp.encode([[MAGENTA, RED, WHITE], [WHITE, RED, MAGENTA]], 24)
    entries = [small_entry(sound), small_entry(rgb)]
    plain = archive.encode(entries, "pak")
    yield "damaged_count_large.pak", archive.encode(entries, "pak", damage=Damage(count=1000))
    yield "damaged_count_word.apk", archive.encode(entries, "apk", damage=Damage(count_word=3518))
    yield "damaged_block_offset.pak", archive.encode(
        entries, "pak", damage=Damage(block_offsets={1: 0xFFFFFFF0}))
    yield "damaged_frame_count.pak", archive.encode(
        entries, "pak", damage=Damage(frame_counts={0: 0x7FFFFFFF}))
    yield "damaged_truncated_index.pak", plain[:30]
    yield "damaged_truncated_bitmap.pak", plain[:-5]
    yield "damaged_frames_off_picture.pak", archive.encode(
        [small_entry(sound, [Frame(3, 1, 9, 9), Frame(60000, 60000, 2, 2), Frame(0, 0, -4, 3)])],
        "pak")
    yield "damaged_top_down.pak", archive.encode(
        [small_entry(bmp.encode(indexed, 8, [MAGENTA, WHITE], top_down=True))], "pak")
    yield "damaged_compressed.pak", archive.encode(
        [small_entry(bmp.encode(indexed, 8, [MAGENTA, WHITE], compression=bmp.BI_RLE8))], "pak")
    yield "damaged_oversized.pak", archive.encode(
        [small_entry(bmp.with_dimensions(sound, 30000, 30000))], "pak")
    yield "damaged_bitmap_cut.pak", archive.encode(
        [small_entry(bmp.truncated(sound, 50))], "pak")
    yield "four_bit_wide_index.apk", archive.encode(
        [small_entry(bmp.encode(indexed, 4, [MAGENTA, WHITE], clr_used_zero=True))], "apk",
        index_entry_size=8)


def main():
    if OUT.exists():
        shutil.rmtree(OUT)
    OUT.mkdir(parents=True)
    for name, data in seeds():
        (OUT / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
