"""Writes the owner drawing seeds of every motion into fuzz/corpus/owner_draw/: one record per
motion for a player in full kit and for monsters with the types each motion treats apart, with
frames on both sides of each motion's pose change and past its end.

Usage: python3 fuzz/owner_draw_seeds.py

A record is what owner_draw_fuzz.cpp reads: drawer, settings, motion, half-step, then the
drawing record (type, four appearance words, two colour words, status, direction, frame, admin
level, text link, aura kind, aura frame, object id, name of 11 bytes), little-endian.
"""

import pathlib
import struct

OUT = pathlib.Path(__file__).resolve().parent / "corpus" / "owner_draw"

MOTIONS = {"attack": 11, "damage": 15, "magic": 19, "pick_up": 22, "dying": 23, "run": 29,
           "damage_move": 45, "attack_move": 64}

KIT = (0x0271, 0x1281, 0x3112, 0x1101)


def record(motion, owner_type, frame, direction=3, appearance=(0, 0, 0, 0), status=0,
           settings=0x12, half_step=1, admin=0, name=b"Hero", highlight=False, aura=(1, 40)):
    if highlight:
        settings |= 0x80
    return (struct.pack("<BBbB", 0, settings, motion, half_step)
            + struct.pack("<h4H", owner_type, *appearance)
            + struct.pack("<iiI", 0x02100000, 0x30000000, status)
            + struct.pack("<bbB", direction, frame, admin)
            + struct.pack("<iiih", 3, aura[0], aura[1], 42)
            + name.ljust(11, b"\0")[:11])


def seeds():
    out = {}
    for label, motion in MOTIONS.items():
        for frame in (-1, 3, 4, 6, 13, 127):
            out[f"motion_{label}_player_frame_{frame}"] = record(
                motion, 5, frame, appearance=KIT, status=0x00E3F0A8 | 0x10, admin=99)
        for owner_type in (35, 51, 66, 73, 81, 91, 92, 114, 120, 128, 199):
            out[f"motion_{label}_type_{owner_type}"] = record(
                motion, owner_type, 5, direction=8, appearance=(0, 0xFF03, 0, 0))
        out[f"motion_{label}_highlight"] = record(motion, 2, 2, appearance=KIT, highlight=True)
        out[f"motion_{label}_direction_9"] = record(motion, 1, 2, direction=9, appearance=KIT)
    return out


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, data in seeds().items():
        (OUT / f"{name}.bin").write_bytes(data)


if __name__ == "__main__":
    main()
