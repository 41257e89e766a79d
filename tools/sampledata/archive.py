"""Writes sprite archives (.pak and .apk): a numbered list of sprite sets, each a frame table
and one BMP holding all its frames.

File layout (little-endian):
  0    20 bytes  not read by the client: an ASCII tag padded with zeros
  20   u32       number of entries; plain in a .pak, transformed in an .apk (see apk_count.h)
  24   E bytes per entry  index; the first u32 is the file offset of the entry's block, the
                 rest is zero. E is 8 for .pak and 77 for .apk, but some .pak archives are read
                 with 77-byte entries and some .apk ones with 8-byte entries.
Each block, at offset B, in entry order right after the index:
  B        100 bytes  not read: the ASCII tag "SET <index>" padded with zeros
  B+100    u32        frame count n
  B+104    12 * n     frames: u16 x, u16 y, i16 width, i16 height, i16 pivotX, i16 pivotY
  B+104+12n  4 bytes  not read: zero
  B+108+12n  the BMP file
"""

import dataclasses
import functools
import pathlib
import re
import struct

HEADER_SIZE = 20
COUNT_OFFSET = 20
INDEX_OFFSET = 24
BLOCK_PREFIX_SIZE = 100
FRAME_SIZE = 12
BITMAP_GAP_SIZE = 4

PAK_INDEX_ENTRY_SIZE = 8
APK_INDEX_ENTRY_SIZE = 77

DEFAULT_TAG = b"KESTROVIA SPRITES"

APK_COUNT_HEADER = pathlib.Path(__file__).resolve().parents[2] / "src" / "media" / "apk_count.h"


@dataclasses.dataclass(frozen=True)
class Frame:
    """One rectangle of the entry bitmap and the pivot added where it is drawn."""
    x: int
    y: int
    width: int
    height: int
    pivot_x: int = 0
    pivot_y: int = 0

    def pack(self):
        return struct.pack("<HHhhhh", self.x, self.y, self.width, self.height,
                           self.pivot_x, self.pivot_y)


@dataclasses.dataclass(frozen=True)
class Entry:
    """One sprite set: its frames and the BMP file that holds them all."""
    frames: list
    bmp: bytes


@dataclasses.dataclass(frozen=True)
class Damage:
    """Deliberate faults for reader tests; the default is a sound archive.

    count: the entry count to store in place of the real one (before the .apk transform),
        e.g. more entries than the index holds.
    count_word: the raw u32 to store at offset 20, bypassing the transform (e.g. a word that
        the .apk transform cannot produce).
    block_offsets: entry index -> offset written into its index entry in place of the real
        one (the block itself stays where it is), e.g. past the end of the file.
    frame_counts: entry index -> frame count written in its block in place of the real one
        (the frame records written stay the real ones), e.g. one the file cannot hold.
    truncate_to: keep only this many bytes of the file.
    """
    count: int | None = None
    count_word: int | None = None
    block_offsets: dict = dataclasses.field(default_factory=dict)
    frame_counts: dict = dataclasses.field(default_factory=dict)
    truncate_to: int | None = None


@functools.lru_cache(maxsize=None)
def apk_count_constants(header=APK_COUNT_HEADER):
    """(factor, offset) of the .apk count transform, read from the C++ header that the
    reader compiles, so that the writer and the reader cannot drift apart."""
    text = pathlib.Path(header).read_text()
    values = []
    for name in ("kApkCountFactor", "kApkCountOffset"):
        match = re.search(
            rf"\bconstexpr\s+uint32_t\s+{name}\s*=\s*(0[xX][0-9a-fA-F]+|\d+)[uU]?\s*;", text)
        if not match:
            raise ValueError(f"{header}: no definition of {name}")
        values.append(int(match.group(1), 0))
    factor, offset = values
    if factor == 0:
        raise ValueError(f"{header}: kApkCountFactor is 0")
    return factor, offset


def apk_stored_count(count):
    """The word an .apk stores at offset 20 for count entries."""
    factor, offset = apk_count_constants()
    stored = count * factor + offset
    if not 0 <= stored <= 0xFFFFFFFF:
        raise ValueError(f"{count} entries do not fit the .apk count word")
    return stored


def default_index_entry_size(kind):
    return {"pak": PAK_INDEX_ENTRY_SIZE, "apk": APK_INDEX_ENTRY_SIZE}[kind]


def block_size(entry):
    return BLOCK_PREFIX_SIZE + 4 + FRAME_SIZE * len(entry.frames) + BITMAP_GAP_SIZE + len(entry.bmp)


def block_offsets(entries, index_entry_size):
    """File offset of each entry's block: the blocks follow the index in entry order."""
    offsets = []
    position = INDEX_OFFSET + index_entry_size * len(entries)
    for entry in entries:
        offsets.append(position)
        position += block_size(entry)
    return offsets


def bitmap_offset(block_offset, frame_count):
    """Where an entry's BMP starts, from its block offset and frame count."""
    return block_offset + BLOCK_PREFIX_SIZE + 4 + FRAME_SIZE * frame_count + BITMAP_GAP_SIZE


def _tag_field(tag, size):
    if len(tag) > size:
        raise ValueError(f"tag {tag!r} longer than {size} bytes")
    return tag.ljust(size, b"\0")


def encode(entries, kind, *, index_entry_size=None, tag=DEFAULT_TAG, damage=Damage()):
    """Returns the bytes of an archive.

    kind: "pak" (count stored plain) or "apk" (count transformed). index_entry_size defaults
    to the kind's own (8 or 77); pass the other to write the archives that are read with the
    other layout.
    """
    if kind not in ("pak", "apk"):
        raise ValueError(f"unknown archive kind {kind!r}")
    if index_entry_size is None:
        index_entry_size = default_index_entry_size(kind)
    if index_entry_size < 4:
        raise ValueError("an index entry holds at least the u32 block offset")

    count = len(entries) if damage.count is None else damage.count
    if damage.count_word is not None:
        count_word = damage.count_word
    else:
        count_word = apk_stored_count(count) if kind == "apk" else count

    offsets = block_offsets(entries, index_entry_size)
    out = bytearray(_tag_field(tag, HEADER_SIZE))
    out += struct.pack("<I", count_word)
    for i, offset in enumerate(offsets):
        out += struct.pack("<I", damage.block_offsets.get(i, offset))
        out += bytes(index_entry_size - 4)
    for i, entry in enumerate(entries):
        assert len(out) == offsets[i]
        out += _tag_field(b"SET %d" % i, BLOCK_PREFIX_SIZE)
        out += struct.pack("<I", damage.frame_counts.get(i, len(entry.frames)))
        out += b"".join(frame.pack() for frame in entry.frames)
        out += bytes(BITMAP_GAP_SIZE)
        out += entry.bmp

    if damage.truncate_to is not None:
        if not 0 <= damage.truncate_to < len(out):
            raise ValueError("a truncation must cut something off")
        del out[damage.truncate_to:]
    return bytes(out)

