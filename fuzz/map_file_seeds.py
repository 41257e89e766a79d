"""Writes the seed corpora of the map file and quest file fuzz harnesses
(fuzz/corpus/map_file/ and fuzz/corpus/quest_files/): the sample tree's town map and content
files, and damaged variants of them, made with the writers of tools/sampledata.

Usage: python3 fuzz/map_file_seeds.py
"""

import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tools" / "sampledata"))

import content  # noqa: E402
import maps  # noqa: E402
from maps import Cell  # noqa: E402

MAP_OUT = ROOT / "fuzz" / "corpus" / "map_file"
QUEST_OUT = ROOT / "fuzz" / "corpus" / "quest_files"


def small(width, height, cell=lambda x, y: Cell(flags=maps.BLOCKED if x == y else 0)):
    return [[cell(x, y) for x in range(width)] for y in range(height)]


def map_seeds():
    town = maps.town_amd()
    yield "sample_town.amd", town
    yield "small_3x2.amd", maps.encode(3, 2, small(3, 2))
    nul_header = b"MAPSIZEX\x002\x00MAPSIZEY\x002"
    yield "nul_separated_header.amd", nul_header + bytes(256 - len(nul_header)) + b"".join(
        Cell(flags=0xC0).pack() for _ in range(4))
    yield "damaged_truncated.amd", town[:-7]
    yield "damaged_header_only.amd", town[:256]
    yield "damaged_short_header.amd", town[:100]
    yield "damaged_oversized.amd", maps.header(753, 2) + bytes(10 * 753 * 2)
    yield "damaged_negative.amd", maps.header(-4, 4) + bytes(160)
    yield "damaged_sprite.amd", maps.encode(2, 1, [[Cell(), Cell(obj=1000)]])
    yield "damaged_no_size.amd", bytes(256) + bytes(100)


def quest_seeds():
    # The first byte picks the quest kind: 0 contribution, 1 item, 2 stated.
    yield "sample_quest.txt", b"\x00" + content.quest_txt()
    yield "sample_itemquest.txt", b"\x01" + content.itemquest_txt()
    yield "sample_statedquest.txt", b"\x02" + content.statedquest_txt()
    yield "sample_achievements.txt", b"\x00" + content.achivements_txt()
    yield "damaged_past_table.txt", b"\x00quest 500 1 10 20 1 30 100 farm\n"
    yield "damaged_stat_code.txt", b"\x02quest 201 1 10 20 1 30 LongSword farm 12 3\n"
    yield "damaged_truncated.txt", b"\x02quest 201 1 10 20 1 30 LongSword farm"
    yield "damaged_31_achievements.txt", b"\x00" + b"Title=T\nDescription=D\nReward=R\n" * 31
    yield "long_texts.txt", (b"\x02quest 201 1 1 1 1 1 " + b"x" * 300 + b" " + b"m" * 300 +
                             b" 7 30000\nTitle=" + b"t" * 300 + b"\nReward=" + b"r" * 300)


def write(out, seeds):
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)
    for name, data in seeds:
        (out / name).write_bytes(data)


def main():
    write(MAP_OUT, map_seeds())
    write(QUEST_OUT, quest_seeds())
    return 0


if __name__ == "__main__":
    sys.exit(main())
