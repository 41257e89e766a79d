"""Sample art of the interface, the screens, the fonts and a handful of map, item, character and
monster archives, as the client's loader names them: flat tiles, outlined boxes, a pixel font
and a distinct colour per frame, so that a picture on the screen tells which frame it is.

Every bitmap is 8-bit with one shared palette whose entry 0, magenta, is the transparent
colour (the top-left pixel of each bitmap). Frames of interface art have their pivot at their
top-left corner; character and monster frames stand on their bottom centre.
"""

import archive
import bmp
from art import Canvas

KEY = 0
BLACK = 1
WHITE = 2
GREY = 3
DARK = 4
FRAME_BROWN = 5
NAVY = 6
GOLD = 7
RED = 8

_NAMED = [(255, 0, 255), (0, 0, 0), (255, 255, 255), (128, 128, 128), (40, 36, 32),
          (152, 123, 54), (20, 30, 70), (240, 200, 60), (200, 30, 30)]


def _cube():
    """The 6 x 6 x 6 colour cube without the colours that would turn transparent in 16 bits."""
    out = []
    for r in range(0, 256, 51):
        for g in range(0, 256, 51):
            for b in range(0, 256, 51):
                if r >= 248 and g < 8 and b >= 248:
                    continue
                out.append((r, g, b))
    return out


PALETTE = _NAMED + _cube()
# Bright, well separated colours for frames in turn.
_DISTINCT = [(255, 51, 51), (51, 204, 51), (51, 102, 255), (255, 204, 0), (0, 204, 204),
             (204, 102, 255), (255, 153, 51), (153, 255, 153), (255, 153, 204), (102, 51, 0),
             (0, 102, 102), (153, 153, 0)]


def colour(n):
    """Palette index of the n-th distinct frame colour."""
    return PALETTE.index(_DISTINCT[n % len(_DISTINCT)])


def shade(n, k):
    """A darker or lighter member of colour n's family: k from 0 (dark) to 2 (light)."""
    step = (-102, -51, 0)[k]
    rgb = tuple(max(0, v + step) for v in _DISTINCT[n % len(_DISTINCT)])
    return PALETTE.index(rgb) if rgb in PALETTE else colour(n)


# A 3 x 5 pixel font: one string of five rows per character; lower case uses the upper case
# shapes, and a character without a shape is drawn as a small box.
_GLYPHS = {
    "0": "111101101101111", "1": "010110010010111", "2": "111001111100111",
    "3": "111001111001111", "4": "101101111001001", "5": "111100111001111",
    "6": "111100111101111", "7": "111001010010010", "8": "111101111101111",
    "9": "111101111001111", "A": "010101111101101", "B": "110101110101110",
    "C": "011100100100011", "D": "110101101101110", "E": "111100110100111",
    "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101110100110101",
    "L": "100100100100111", "M": "101111111101101", "N": "110101101101101",
    "O": "010101101101010", "P": "110101110100100", "Q": "010101101110011",
    "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "101101111111101",
    "X": "101101010101101", "Y": "101101010010010", "Z": "111001010100111",
    "%": "101001010100101", ".": "000000000000010", "!": "010010010000010",
    "-": "000000111000000", ":": "000010000010000", "?": "111001010000010",
    "/": "001001010100100", "(": "010100100100010", ")": "010001001001010",
    ",": "000000000010100", "'": "010010000000000", "_": "000000000000111",
    "+": "000010111010000", "=": "000111000111000", " ": "000000000000000",
}
_UNKNOWN = "111101101101111"


def glyph_rows(ch):
    bits = _GLYPHS.get(ch.upper(), _UNKNOWN)
    return [bits[i * 3:i * 3 + 3] for i in range(5)]


def draw_text(canvas, x, y, text, value, scale=1):
    """Writes text in the pixel font, 4 * scale pixels per character."""
    for i, ch in enumerate(text):
        for row, bits in enumerate(glyph_rows(ch)):
            for col, bit in enumerate(bits):
                if bit == "1":
                    canvas.fill(x + (i * 4 + col) * scale, y + row * scale, scale, scale, value)


class Strip:
    """Frames laid side by side on one canvas with a transparent margin of one pixel."""

    def __init__(self, sizes, pivot="top-left"):
        self.sizes = sizes
        width = 1 + sum(w + 1 for w, _ in sizes)
        height = 2 + max(h for _, h in sizes)
        self.canvas = Canvas(width, height, KEY)
        self.origins = []
        x = 1
        for w, _ in sizes:
            self.origins.append((x, 1))
            x += w + 1
        self.pivot = pivot

    def box(self, i, fill, outline=None, text=None, text_value=WHITE, scale=1):
        (x, y), (w, h) = self.origins[i], self.sizes[i]
        self.canvas.fill(x, y, w, h, fill)
        if outline is not None:
            self.canvas.outline(x, y, w, h, outline)
        if text:
            tw = len(text) * 4 * scale - scale
            draw_text(self.canvas, x + max(0, (w - tw) // 2), y + max(0, (h - 5 * scale) // 2),
                      text, text_value, scale)

    def entry(self):
        frames = []
        for (x, y), (w, h) in zip(self.origins, self.sizes):
            px, py = (0, 0) if self.pivot == "top-left" else (-(w // 2), -h)
            frames.append(archive.Frame(x, y, w, h, px, py))
        return archive.Entry(frames, bmp.encode(self.canvas.rows(), 8, PALETTE))


def boxes_entry(count, w, h, first_colour=0, outline=WHITE, pivot="top-left", label=False):
    """count frames of w x h, each a box of its own colour, outlined, optionally numbered."""
    strip = Strip([(w, h)] * count, pivot)
    for i in range(count):
        strip.box(i, colour(first_colour + i), outline, str(i) if label else None, BLACK)
    return strip.entry()


def pak(entries, index_entry_size=None):
    return archive.encode(entries, "pak", index_entry_size=index_entry_size)


def apk(entries, index_entry_size=None):
    return archive.encode(entries, "apk", index_entry_size=index_entry_size)


# ---- Screens ----

SCREEN_SIZES = [(640, 480), (800, 600), (1024, 768)]
MENU_BUTTON_SIZES = [(165, 22), (204, 27), (261, 31)]
MENU_LABELS = ["LOG IN", "NEW ACCOUNT", "EXIT"]


def background_entry(width, height):
    """A night-blue picture with lighter bands, a gold-framed title plate and the size."""
    strip = Strip([(width, height)])
    c = strip.canvas
    c.fill(1, 1, width, height, NAVY)
    band = height // 12
    for k in range(0, 12, 2):
        c.fill(1, 1 + k * band, width, band // 3, shade(2, 0))
    c.fill(1 + width // 16, 1 + height // 8, width * 7 // 16, height // 6, DARK)
    c.outline(1 + width // 16, 1 + height // 8, width * 7 // 16, height // 6, GOLD)
    draw_text(c, 1 + width // 16 + 12, 1 + height // 8 + 12, "KESTROVIA", GOLD, max(2, width // 160))
    draw_text(c, 1 + width - 90, 1 + height - 20, f"{width}X{height}", WHITE, 2)
    return strip.entry()


def sprites_bgs_pak():
    return pak([background_entry(w, h) for w, h in SCREEN_SIZES])


def menu_buttons_entry(w, h):
    """Frames 0..2 the highlighted buttons, 3..5 the plain ones, each labelled."""
    strip = Strip([(w, h)] * 6)
    scale = 2 if h < 30 else 3
    for i, label in enumerate(MENU_LABELS):
        strip.box(i, GOLD, WHITE, label, BLACK, scale)
        strip.box(3 + i, FRAME_BROWN, DARK, label, WHITE, scale)
    return strip.entry()


def sprites_newbuttons_pak():
    return pak([menu_buttons_entry(w, h) for w, h in MENU_BUTTON_SIZES])


def cursor_entry():
    """Nine 12 x 16 cursor frames: arrows of distinct colours, frame 8 the waiting mark."""
    strip = Strip([(12, 16)] * 9)
    c = strip.canvas
    for i in range(9):
        x, y = strip.origins[i]
        value = GOLD if i == 8 else colour(i)
        for row in range(12):
            c.fill(x, y + row, row + 1 if row < 11 else 12, 1, value)
        c.fill(x, y, 1, 16, WHITE)
        if i == 8:
            c.fill(x + 3, y + 12, 6, 4, WHITE)
    return strip.entry()


def sprites_interface_pak():
    return pak([cursor_entry(), boxes_entry(4, 20, 20, 3)])


def sprites_gamedialog_pak():
    """Entries 0..8: dialog pieces. Entry 3 (the message box sprite) has the connection box as
    frame 2."""
    entries = []
    for e in range(9):
        if e == 3:
            strip = Strip([(64, 32), (64, 32), (320, 130)])
            strip.box(0, colour(0), WHITE)
            strip.box(1, colour(1), WHITE)
            strip.box(2, shade(9, 2), FRAME_BROWN)
            entries.append(strip.entry())
        else:
            entries.append(boxes_entry(3, 48, 32, e, FRAME_BROWN, label=True))
    return pak(entries)


def login_dialog_apk(index_entry_size=None):
    """Entry 0: frame 0 a login box, frame 1 the account creation form."""
    strip = Strip([(256, 160), (304, 200)])
    strip.box(0, DARK, FRAME_BROWN, "LOGIN", GOLD, 2)
    strip.box(1, DARK, FRAME_BROWN, "NEW ACCOUNT", GOLD, 2)
    return apk([strip.entry()], index_entry_size)


def dialog_art_pak(first_colour):
    """Three framed dialog backgrounds."""
    return pak([boxes_entry(2, 160, 120, first_colour + e, FRAME_BROWN) for e in range(3)])


def small_buttons_pak(w, h):
    """Two entries: the plain and the highlighted button."""
    return pak([boxes_entry(1, w, h, 3, DARK), boxes_entry(1, w, h, 7, WHITE)])


# ---- Fonts ----

def font_entry(first, last, scale, value, advance=None):
    """One frame per character first..last in the pixel font. advance: the frame width (the
    plain fonts advance by it), else the glyph's own width."""
    width = advance or 3 * scale
    strip = Strip([(width, 5 * scale + 1)] * (last - first + 1))
    for i in range(last - first + 1):
        x, y = strip.origins[i]
        for row, bits in enumerate(glyph_rows(chr(first + i))):
            for col, bit in enumerate(bits):
                if bit == "1":
                    strip.canvas.fill(x + col * scale, y + row * scale, scale, scale, value)
    return strip.entry()


def sprites_sprfonts_pak():
    """Entry 0: the title font (characters 33..122); entry 1: the plain font (32..126)."""
    return pak([font_entry(33, 122, 2, WHITE), font_entry(32, 126, 1, WHITE, advance=5)])


def sprites_interface2_pak():
    """Entry 0: the digit font (frames 6..15 the digits); 1: one style of 95 glyphs;
    2 and 3: small interface boxes."""
    digits = font_entry(42, 57, 1, WHITE)
    styles = font_entry(32, 126, 1, WHITE, advance=5)
    return pak([digits, styles, boxes_entry(4, 16, 16, 2), boxes_entry(4, 16, 16, 6)])


# ---- World: tiles, objects, items, characters and monsters ----

def tiles_entry(families, frames=4):
    """Flat 32 x 32 tiles, one frame per shade of the family colour, a darker edge."""
    strip = Strip([(32, 32)] * frames)
    for i in range(frames):
        strip.box(i, shade(families, i % 3), shade(families, 0))
    return strip.entry()


def sprites_maptiles1_pak():
    """Entry 0 grass, entry 1 road, entries 2..3 more ground."""
    return pak([tiles_entry(1), tiles_entry(9), tiles_entry(10), tiles_entry(4)])


def sprites_objects1_pak():
    """Entry 0: wall pieces."""
    return pak([boxes_entry(2, 32, 48, 11, BLACK, pivot="bottom")])


def sprites_objects2_pak():
    """Entry 0: house pieces."""
    return pak([boxes_entry(5, 32, 64, 8, BLACK, pivot="bottom")])


def figure_entries(count, w, h, first_colour):
    """count poses (directions) of 8 frames each, boxes standing on their bottom centre."""
    return [boxes_entry(8, w, h, first_colour + d, BLACK, pivot="bottom") for d in range(count)]


def body_pak(first_colour):
    return pak(figure_entries(8, 20, 44, first_colour))


def monster_pak(first_colour, w, h):
    return pak(figure_entries(8, w, h, first_colour))


def sprites_item_pack_pak():
    return pak([boxes_entry(2, 24, 24, e, WHITE) for e in range(8)])


def sprites_item_ground_pak():
    return pak([boxes_entry(1, 20, 20, e, BLACK) for e in range(8)])


def sprites_effect_pak():
    return pak([boxes_entry(6, 24, 24, e, WHITE, pivot="bottom") for e in range(4)])


def sprites_energy_sphere_apk():
    return apk([boxes_entry(8, 24, 24, 4, WHITE, pivot="bottom")])


def outputs():
    """Each sprite archive of this module and the function that makes its bytes."""
    small = archive.PAK_INDEX_ENTRY_SIZE
    return {
        "sprites/interface.pak": sprites_interface_pak,
        "sprites/bgs.pak": sprites_bgs_pak,
        "sprites/newbuttons.pak": sprites_newbuttons_pak,
        "sprites/GameDialog.pak": sprites_gamedialog_pak,
        "sprites/LoginDialog.apk": login_dialog_apk,
        "sprites/LoginDialog800.apk": login_dialog_apk,
        "sprites/LoginDialog1024.apk": login_dialog_apk,
        # Read with 8-byte index entries although they are .apk archives.
        "sprites/selectchar.apk": lambda: apk([boxes_entry(2, 200, 150, 5, WHITE)], small),
        "sprites/Barra800.apk": lambda: apk([boxes_entry(1, 400, 40, 6, WHITE)], small),
        "sprites/DialogText.pak": lambda: pak([boxes_entry(2, 200, 150, 2, FRAME_BROWN),
                                               boxes_entry(8, 40, 18, 0, WHITE, label=True)]),
        "sprites/smallbutton.pak": lambda: small_buttons_pak(76, 22),
        "sprites/newpanelbuts.pak": lambda: small_buttons_pak(86, 24),
        "sprites/arrows.pak": lambda: pak([boxes_entry(1, 10, 10, 0, WHITE),
                                           boxes_entry(1, 10, 10, 1, WHITE)]),
        "sprites/New-Dialog.pak": lambda: dialog_art_pak(0),
        "sprites/New-Dialog2.pak": lambda: dialog_art_pak(3),
        "sprites/New-Dialog3.pak": lambda: dialog_art_pak(6),
        "sprites/sprfonts.pak": sprites_sprfonts_pak,
        "sprites/interface2.pak": sprites_interface2_pak,
        "sprites/maptiles1.pak": sprites_maptiles1_pak,
        "sprites/objects1.pak": sprites_objects1_pak,
        "sprites/objects2.pak": sprites_objects2_pak,
        "sprites/item-pack.pak": sprites_item_pack_pak,
        "sprites/item-ground.pak": sprites_item_ground_pak,
        "sprites/Bm.pak": lambda: body_pak(0),
        "sprites/Wm.pak": lambda: body_pak(3),
        "sprites/Bw.pak": lambda: body_pak(6),
        "sprites/slm.pak": lambda: monster_pak(1, 28, 20),
        "sprites/Orc.pak": lambda: monster_pak(4, 26, 46),
        "sprites/Guard.pak": lambda: monster_pak(2, 22, 48),
        "sprites/Shopkpr.pak": lambda: monster_pak(9, 22, 44),
        "sprites/effect.pak": sprites_effect_pak,
        "sprites/Energy-Sphere.apk": sprites_energy_sphere_apk,
    }
