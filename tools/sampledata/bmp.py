"""Writes Windows BMP files (14-byte file header, 40-byte info header) for the sprite archives.

Uncompressed 1-, 4- and 8-bit bitmaps with a colour table and 24-bit bitmaps, rows stored
bottom-up and padded to 4 bytes. A few helpers make deliberately damaged variants for tests.
"""

import struct

FILE_HEADER_SIZE = 14
INFO_HEADER_SIZE = 40

BI_RGB = 0
BI_RLE8 = 1
BI_RLE4 = 2

PALETTE_BITS = (1, 4, 8)
SUPPORTED_BITS = PALETTE_BITS + (24,)

# Offsets inside the file of the fields that the damage helpers patch.
OFFSET_BF_SIZE = 2
OFFSET_BI_WIDTH = FILE_HEADER_SIZE + 4
OFFSET_BI_HEIGHT = FILE_HEADER_SIZE + 8
OFFSET_BI_COMPRESSION = FILE_HEADER_SIZE + 16


def row_stride(width, bits):
    """Bytes of one stored row: width * bits rounded up to a whole number of 32-bit words."""
    return (width * bits + 31) // 32 * 4


def _pack_indexed_row(row, bits):
    """Packs palette indices, leftmost pixel in the highest bits of its byte."""
    per_byte = 8 // bits
    out = bytearray((len(row) + per_byte - 1) // per_byte)
    for i, index in enumerate(row):
        shift = 8 - bits * (i % per_byte + 1)
        out[i // per_byte] |= index << shift
    return bytes(out)


def _pack_rgb_row(row):
    return b"".join(bytes((b, g, r)) for (r, g, b) in row)


def encode(pixels, bits, palette=None, *, clr_used_zero=False, top_down=False,
           compression=BI_RGB):
    """Returns the bytes of a BMP file.

    pixels: rows from top to bottom, all of one width; palette indices for 1, 4 and 8 bits,
    (r, g, b) tuples for 24 bits. palette: (r, g, b) tuples, at most 2**bits of them.
    clr_used_zero: store biClrUsed = 0; the colour table is then padded with black to the full
    2**bits entries, since a reader takes the implied full size. Otherwise biClrUsed is the
    palette size.
    top_down and compression only exist to write damaged files for tests: a negative biHeight
    with the rows stored top row first, and a biCompression other than BI_RGB over the same
    uncompressed bits.
    """
    if bits not in SUPPORTED_BITS:
        raise ValueError(f"unsupported bit depth {bits}")
    height = len(pixels)
    width = len(pixels[0]) if height else 0
    if any(len(row) != width for row in pixels):
        raise ValueError("rows of different widths")

    if bits in PALETTE_BITS:
        palette = list(palette or [])
        if not palette or len(palette) > 1 << bits:
            raise ValueError(f"a {bits}-bit bitmap needs 1 to {1 << bits} palette entries")
        if any(not 0 <= index < len(palette) for row in pixels for index in row):
            raise ValueError("palette index out of range")
        clr_used = 0 if clr_used_zero else len(palette)
        if clr_used_zero:
            palette += [(0, 0, 0)] * ((1 << bits) - len(palette))
        pack_row = lambda row: _pack_indexed_row(row, bits)
    else:
        if palette:
            raise ValueError("a 24-bit bitmap has no palette")
        palette = []
        clr_used = 0
        pack_row = _pack_rgb_row

    stride = row_stride(width, bits)
    stored_rows = pixels if top_down else list(reversed(pixels))
    image = b"".join(pack_row(row).ljust(stride, b"\0") for row in stored_rows)
    color_table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)

    off_bits = FILE_HEADER_SIZE + INFO_HEADER_SIZE + len(color_table)
    file_size = off_bits + len(image)
    file_header = struct.pack("<2sIHHI", b"BM", file_size, 0, 0, off_bits)
    info_header = struct.pack(
        "<IiiHHIIiiII",
        INFO_HEADER_SIZE,
        width,
        -height if top_down else height,
        1,  # biPlanes
        bits,
        compression,
        len(image),  # biSizeImage
        0,  # biXPelsPerMeter
        0,  # biYPelsPerMeter
        clr_used,
        0,  # biClrImportant
    )
    return file_header + info_header + color_table + image


def truncated(bmp, length):
    """The first length bytes of a BMP whose bfSize still claims the whole file."""
    if not 0 <= length < len(bmp):
        raise ValueError("a truncation must cut something off")
    return bmp[:length]


def with_dimensions(bmp, width, height):
    """The same file with other biWidth and biHeight (e.g. far larger than the bits held)."""
    out = bytearray(bmp)
    struct.pack_into("<ii", out, OFFSET_BI_WIDTH, width, height)
    return bytes(out)
