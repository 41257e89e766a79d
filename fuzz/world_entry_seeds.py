"""Writes the seed corpus of the world entry fuzz harness (fuzz/corpus/world_entry/): the demo
world's character, items and world data at each screen size, made with the test server's
builders, and damaged variants (cut short, counts past the tables or the message, equip
positions past the worn table, snapshots whose counts and offsets lie).

The first byte of a seed picks the message (low two bits: 0 world data, 1 items, 2 character)
and the screen size (the next bits: 0 800x600, 1 640x480, 2 1024x768); the message follows.

Usage: python3 fuzz/world_entry_seeds.py
"""

import pathlib
import struct
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests" / "server"))

import messages as m  # noqa: E402
import world as w  # noqa: E402

OUT = ROOT / "fuzz" / "corpus" / "world_entry"
WORLD_DATA, ITEMS, CHARACTER = 0, 1, 2
SIZES = {m.SCREEN_MODE_800X600: 0, m.SCREEN_MODE_640X480: 1, m.SCREEN_MODE_1024X768: 2}


def seed(kind, body, size=0):
    return bytes([kind | (size << 2)]) + body


def demo(screen_mode):
    answers = dict(w.World().enter("Aldric", screen_mode))
    return {name: m.build(name, **fields) for name, fields in answers.items()}


def seeds():
    for mode, size in SIZES.items():
        bodies = demo(mode)
        yield f"world_data_{size}.bin", seed(WORLD_DATA, bodies["MSG_WORLD_DATA"], size)
    bodies = demo(m.SCREEN_MODE_800X600)
    world, items, character = (bodies["MSG_WORLD_DATA"], bodies["MSG_PLAYER_ITEMS"],
                               bodies["MSG_PLAYER_CHARACTER"])
    yield "items.bin", seed(ITEMS, items)
    yield "character.bin", seed(CHARACTER, character)

    # Cut short.
    yield "world_data_no_snapshot.bin", seed(WORLD_DATA, world[:m.WORLD_DATA.size])
    yield "world_data_cut_header.bin", seed(WORLD_DATA, world[:40])
    yield "world_data_cut_snapshot.bin", seed(WORLD_DATA, world[:-9])
    yield "items_cut_in_bag.bin", seed(ITEMS, items[:7 + 50 + 20])
    yield "items_cut_in_tables.bin", seed(ITEMS, items[:-30])
    yield "character_cut.bin", seed(CHARACTER, character[:50])

    # Counts past the tables and the message, odd places and positions.
    apple = {"name": "Apple", "count": 1, "kind": 6, "bag_x": -300, "bag_y": 900}
    worn = [{"name": "Odd", "kind": 1, "equip_position": p, "worn": 1} for p in (14, 15, 255)]
    pendant = {"name": "AngelicPandent(DEX)", "kind": 1, "equip_position": 12, "worn": 1,
               "attribute": 0xF0000000, "bonus_value": -128}
    yield "items_bag_past_table.bin", seed(ITEMS, m.player_items(bag=[apple] * 60 + worn))
    yield "items_worn_and_pendant.bin", seed(ITEMS, m.player_items(bag=worn + [pendant]))
    yield "items_warehouse_past_table.bin", seed(
        ITEMS, m.player_items(warehouse=[{"name": "Stone", "warehouse_page": -1}] * 240))
    head = m.message_header(m.MSG_PLAYER_ITEMS, 0)
    yield "items_counts_lie.bin", seed(ITEMS, head + struct.pack("<b", 127) + bytes(60))
    yield "items_negative_counts.bin", seed(
        ITEMS, head + struct.pack("<bh", -1, -1) + bytes(160))
    yield "character_home_towns.bin", seed(CHARACTER, m.build(
        "MSG_PLAYER_CHARACTER", home_town="elvhunter0", guild_name="A" * 20, stat_points=0))

    # Snapshots whose counts and offsets lie, maps with odd codes, every screen origin.
    base = m.WORLD_DATA.build(object_id=1, pivot_x=65535, pivot_y=0, map="../evil",
                              day_night=3, weather=9)
    yield "world_data_snapshot_count_lies.bin", seed(WORLD_DATA, base + struct.pack("<h", 300)
                                                     + struct.pack("<hhB", 1, 1, 0x0F))
    yield "world_data_snapshot_far_offsets.bin", seed(WORLD_DATA, base + m.map_snapshot([
        {"dx": -32768, "dy": 32767, "owner": {"object_id": 29999, "name": "Far"}},
        {"dx": 0, "dy": 0, "corpse": {"object_id": 65535, "name": "Big"},
         "dynamic": {"type": 10}}]), 1)
    yield "world_data_defaultmw.bin", seed(WORLD_DATA, m.WORLD_DATA.build(
        map="defaultmw", location="default", not_placed=1, pivot_x=100, pivot_y=50), 2)


def main():
    # Only the seeds made here are written: inputs added by hand (the findings kept as
    # regression inputs) stay.
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in seeds():
        (OUT / name).write_bytes(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
