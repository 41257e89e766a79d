"""Reads the screenshots that xwd takes of an X screen (24 or 32 bits per pixel) for the scripts
that run the client under Xvfb.

  python3 xwd_picture.py colours SHOT.xwd    prints how many colours every other pixel shows
  python3 xwd_picture.py menu SHOT.xwd       passes when the picture is the main menu: many
                                             colours and the plain menu buttons' brown in
                                             quantity
  python3 xwd_picture.py png SHOT.xwd OUT.png  writes the picture as a PNG file
"""

import struct
import sys
import zlib


def layout(data):
    """(width, height, rows of raw pixel bytes, bytes a pixel, channel masks, their shifts,
    channel byte offsets or None) of an xwd file's bytes."""
    fields = struct.unpack(">25I", data[:100])
    header_size, bits_per_pixel, bytes_per_line = fields[0], fields[11], fields[12]
    width, height, byte_order, ncolors = fields[4], fields[5], fields[7], fields[19]
    masks = fields[14:17]
    if bits_per_pixel not in (24, 32):
        raise SystemExit(f"unexpected {bits_per_pixel} bits per pixel")
    step = bits_per_pixel // 8
    start = header_size + ncolors * 12
    order = "little" if byte_order == 0 else "big"
    shifts = [(mask & -mask).bit_length() - 1 for mask in masks]
    rows = [data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
            for y in range(height)]
    return width, height, rows, step, order, masks, shifts, byte_offsets(masks, shifts, step, order)


# Each channel cut to the bits of the client's 16-bit pixels (5 red, 6 green, 5 blue).
CUT5 = bytes(v >> 3 for v in range(256))
CUT6 = bytes(v >> 2 for v in range(256))


def read_keys(path):
    """(width, height, rows): rows of the pixels' 16-bit (565) values, top row first; what the
    checks compare, made without a tuple per pixel, which takes seconds for a whole screen."""
    width, height, rows, step, _, _, _, offsets = layout(open(path, "rb").read())
    if offsets is None:
        _, _, pixels = read(path)
        return width, height, [[(r >> 3) << 11 | (g >> 2) << 5 | b >> 3 for r, g, b in row]
                               for row in pixels]
    red, green, blue = offsets
    return width, height, [
        [r << 11 | g << 5 | b for r, g, b in zip(row[red::step].translate(CUT5),
                                                 row[green::step].translate(CUT6),
                                                 row[blue::step].translate(CUT5))]
        for row in rows]


def read(path):
    """(width, height, rows): rows of (r, g, b) tuples, top row first."""
    width, height, raw, step, order, masks, shifts, offsets = layout(open(path, "rb").read())
    rows = []
    for row in raw:
        if offsets is not None:
            # Each channel is a whole byte of the pixel: slices of the row's bytes give the
            # channels at C speed.
            rows.append(list(zip(*(row[o::step] for o in offsets))))
            continue
        pixels = []
        for x in range(0, width * step, step):
            value = int.from_bytes(row[x:x + step], order)
            pixels.append(tuple((value & m) >> s for m, s in zip(masks, shifts)))
        rows.append(pixels)
    return width, height, rows


def byte_offsets(masks, shifts, step, order):
    """The byte of the pixel that holds each channel, when every mask is one whole byte; else
    None."""
    offsets = []
    for mask, shift in zip(masks, shifts):
        if mask >> shift != 0xFF or shift % 8 != 0:
            return None
        index = shift // 8
        offsets.append(index if order == "little" else step - 1 - index)
    return offsets


def sampled(rows):
    """Every other pixel of every other row."""
    for row in rows[::2]:
        yield from row[::2]


def colours(rows):
    return len(set(sampled(rows)))


def is_main_menu(rows):
    brown = sum(1 for r, g, b in sampled(rows)
                if abs(r - 152) < 10 and abs(g - 123) < 10 and abs(b - 54) < 10)
    count = colours(rows)
    print(f"{count} colours, {brown} button pixels")
    return count >= 8 and brown >= 1000


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in rows)

    def chunk(tag, body):
        return (struct.pack(">I", len(body)) + tag + body +
                struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF))

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
        out.write(chunk(b"IEND", b""))


def main(argv):
    if len(argv) < 3:
        raise SystemExit(__doc__)
    command, path = argv[1], argv[2]
    width, height, rows = read(path)
    if command == "colours":
        print(colours(rows))
        return 0
    if command == "menu":
        return 0 if is_main_menu(rows) else 1
    if command == "png" and len(argv) == 4:
        write_png(argv[3], width, height, rows)
        return 0
    raise SystemExit(__doc__)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
