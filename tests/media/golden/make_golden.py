"""Builds the golden sprite archives of this folder by hand, field by field.

Deliberately independent of tools/sampledata: every field is packed here with its file offset
written beside it and checked while the file is assembled, so that README.md can be checked
against this script and a shared mistake of the writer and the reader shows up.

Usage: python3 tests/media/golden/make_golden.py   (writes next to this script)
"""

import pathlib
import re
import struct

HERE = pathlib.Path(__file__).resolve().parent
APK_COUNT_HEADER = HERE.parents[2] / "src" / "media" / "apk_count.h"


def apk_constant(name):
    text = APK_COUNT_HEADER.read_text()
    return int(re.search(name + r"\s*=\s*(\d+)\s*;", text).group(1))


def u16(value):
    return struct.pack("<H", value)


def i16(value):
    return struct.pack("<h", value)


def i32(value):
    return struct.pack("<i", value)


def u32(value):
    return struct.pack("<I", value)


def zeros(count):
    return bytes(count)


def ascii_field(text, size):
    return text.encode("ascii") + zeros(size - len(text))


def assemble(fields):
    """fields: (offset, bytes) in file order; each offset must be where the bytes land."""
    out = bytearray()
    for offset, data in fields:
        assert len(out) == offset, f"field meant for {offset} lands at {len(out)}"
        out += data
    return bytes(out)


def golden_two_frames_pak():
    # One entry, two frames over a 4x2 8-bit bitmap with a 3-colour table. 8-byte index.
    return assemble([
        (0, ascii_field("KESTROVIA SPRITES", 20)),  # unread tag
        (20, u32(1)),                   # entry count, plain
        (24, u32(32)),                  # index entry 0: block offset
        (28, zeros(4)),                 # index entry 0: rest
        (32, ascii_field("SET 0", 100)),  # block 0: unread
        (132, u32(2)),                  # frame count
        (136, u16(0)), (138, u16(0)),   # frame 0: x, y
        (140, i16(2)), (142, i16(2)),   # frame 0: width, height
        (144, i16(-1)), (146, i16(-2)),  # frame 0: pivotX, pivotY
        (148, u16(2)), (150, u16(1)),   # frame 1: x, y
        (152, i16(2)), (154, i16(1)),   # frame 1: width, height
        (156, i16(5)), (158, i16(-300)),  # frame 1: pivotX, pivotY
        (160, zeros(4)),                # unread
        # BMP at 164
        (164, b"BM"),                   # bfType
        (166, u32(74)),                 # bfSize = 14 + 40 + 3*4 + 2*4
        (170, u16(0)), (172, u16(0)),   # bfReserved1, bfReserved2
        (174, u32(66)),                 # bfOffBits = 14 + 40 + 12
        (178, u32(40)),                 # biSize
        (182, i32(4)),                  # biWidth
        (186, i32(2)),                  # biHeight (bottom-up)
        (190, u16(1)),                  # biPlanes
        (192, u16(8)),                  # biBitCount
        (194, u32(0)),                  # biCompression = BI_RGB
        (198, u32(8)),                  # biSizeImage = 2 rows of 4 bytes
        (202, i32(0)), (206, i32(0)),   # biXPelsPerMeter, biYPelsPerMeter
        (210, u32(3)),                  # biClrUsed
        (214, u32(0)),                  # biClrImportant
        (218, bytes((255, 0, 255, 0))),  # colour 0 (B, G, R, 0): magenta
        (222, bytes((0, 0, 255, 0))),   # colour 1: red
        (226, bytes((255, 0, 0, 0))),   # colour 2: blue
        (230, bytes((1, 1, 0, 2))),     # bottom row
        (234, bytes((0, 1, 2, 2))),     # top row
    ])                                  # 238 bytes


def golden_one_entry_apk():
    # One entry, one frame over a 3x2 24-bit bitmap (rows padded from 9 to 12 bytes).
    # 77-byte index; the count is stored as count * kApkCountFactor + kApkCountOffset.
    stored_count = 1 * apk_constant("kApkCountFactor") + apk_constant("kApkCountOffset")
    return assemble([
        (0, ascii_field("KESTROVIA SPRITES", 20)),  # unread tag
        (20, u32(stored_count)),        # entry count 1, transformed
        (24, u32(101)),                 # index entry 0: block offset = 24 + 77
        (28, zeros(73)),                # index entry 0: rest
        (101, ascii_field("SET 0", 100)),  # block 0: unread
        (201, u32(1)),                  # frame count
        (205, u16(1)), (207, u16(0)),   # frame 0: x, y
        (209, i16(2)), (211, i16(2)),   # frame 0: width, height
        (213, i16(-1)), (215, i16(-2)),  # frame 0: pivotX, pivotY
        (217, zeros(4)),                # unread
        # BMP at 221
        (221, b"BM"),                   # bfType
        (223, u32(78)),                 # bfSize = 14 + 40 + 2*12
        (227, u16(0)), (229, u16(0)),   # bfReserved1, bfReserved2
        (231, u32(54)),                 # bfOffBits = 14 + 40
        (235, u32(40)),                 # biSize
        (239, i32(3)),                  # biWidth
        (243, i32(2)),                  # biHeight (bottom-up)
        (247, u16(1)),                  # biPlanes
        (249, u16(24)),                 # biBitCount
        (251, u32(0)),                  # biCompression = BI_RGB
        (255, u32(24)),                 # biSizeImage = 2 rows of 12 bytes
        (259, i32(0)), (263, i32(0)),   # biXPelsPerMeter, biYPelsPerMeter
        (267, u32(0)),                  # biClrUsed
        (271, u32(0)),                  # biClrImportant
        # bottom row, B G R per pixel: blue, white, black, 3 bytes of padding
        (275, bytes((255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 0))),
        # top row: magenta, red, green, padding
        (287, bytes((255, 0, 255, 0, 0, 255, 0, 255, 0, 0, 0, 0))),
    ])                                  # 299 bytes


def golden_wide_index_pak():
    # A .pak read with 77-byte index entries, count plain: two entries, one frame each.
    # Entry 0: 1-bit 5x2 bitmap with biClrUsed 0 (2 colours implied).
    # Entry 1: 4-bit 3x1 bitmap with biClrUsed 2 (not the implied 16).
    return assemble([
        (0, ascii_field("KESTROVIA SPRITES", 20)),  # unread tag
        (20, u32(2)),                   # entry count, plain
        (24, u32(178)),                 # index entry 0: block offset = 24 + 2*77
        (28, zeros(73)),                # index entry 0: rest
        (101, u32(368)),                # index entry 1: block offset = 178 + 190
        (105, zeros(73)),               # index entry 1: rest
        (178, ascii_field("SET 0", 100)),  # block 0: unread
        (278, u32(1)),                  # frame count
        (282, u16(0)), (284, u16(0)),   # frame 0: x, y
        (286, i16(5)), (288, i16(2)),   # frame 0: width, height
        (290, i16(0)), (292, i16(0)),   # frame 0: pivotX, pivotY
        (294, zeros(4)),                # unread
        # BMP of entry 0 at 298
        (298, b"BM"),                   # bfType
        (300, u32(70)),                 # bfSize = 14 + 40 + 2*4 + 2*4
        (304, u16(0)), (306, u16(0)),   # bfReserved1, bfReserved2
        (308, u32(62)),                 # bfOffBits = 14 + 40 + 8
        (312, u32(40)),                 # biSize
        (316, i32(5)),                  # biWidth
        (320, i32(2)),                  # biHeight (bottom-up)
        (324, u16(1)),                  # biPlanes
        (326, u16(1)),                  # biBitCount
        (328, u32(0)),                  # biCompression = BI_RGB
        (332, u32(8)),                  # biSizeImage = 2 rows of 4 bytes
        (336, i32(0)), (340, i32(0)),   # biXPelsPerMeter, biYPelsPerMeter
        (344, u32(0)),                  # biClrUsed: 0, so 2 colours for 1 bit
        (348, u32(0)),                  # biClrImportant
        (352, bytes((0, 0, 0, 0))),     # colour 0: black
        (356, bytes((255, 255, 255, 0))),  # colour 1: white
        (360, bytes((0b01110000, 0, 0, 0))),  # bottom row 0 1 1 1 0, leftmost pixel in bit 7
        (364, bytes((0b10101000, 0, 0, 0))),  # top row 1 0 1 0 1
        (368, ascii_field("SET 1", 100)),  # block 1: unread
        (468, u32(1)),                  # frame count
        (472, u16(1)), (474, u16(0)),   # frame 0: x, y
        (476, i16(2)), (478, i16(1)),   # frame 0: width, height
        (480, i16(-2)), (482, i16(7)),  # frame 0: pivotX, pivotY
        (484, zeros(4)),                # unread
        # BMP of entry 1 at 488
        (488, b"BM"),                   # bfType
        (490, u32(66)),                 # bfSize = 14 + 40 + 2*4 + 1*4
        (494, u16(0)), (496, u16(0)),   # bfReserved1, bfReserved2
        (498, u32(62)),                 # bfOffBits = 14 + 40 + 8
        (502, u32(40)),                 # biSize
        (506, i32(3)),                  # biWidth
        (510, i32(1)),                  # biHeight (bottom-up)
        (514, u16(1)),                  # biPlanes
        (516, u16(4)),                  # biBitCount
        (518, u32(0)),                  # biCompression = BI_RGB
        (522, u32(4)),                  # biSizeImage = 1 row of 4 bytes
        (526, i32(0)), (530, i32(0)),   # biXPelsPerMeter, biYPelsPerMeter
        (534, u32(2)),                  # biClrUsed
        (538, u32(0)),                  # biClrImportant
        (542, bytes((255, 0, 255, 0))),  # colour 0: magenta
        (546, bytes((255, 255, 0, 0))),  # colour 1: cyan
        (550, bytes((0x01, 0x10, 0, 0))),  # the row 0 1 1, high nibble first, padded
    ])                                  # 554 bytes


GOLDEN = {
    "golden_two_frames.pak": golden_two_frames_pak,
    "golden_one_entry.apk": golden_one_entry_apk,
    "golden_wide_index.pak": golden_wide_index_pak,
}


def main():
    for name, build in GOLDEN.items():
        (HERE / name).write_bytes(build())


if __name__ == "__main__":
    main()
