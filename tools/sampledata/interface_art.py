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


# Colours the cube lacks: the calm ground, roads and buildings of the maps (neighbours differ
# little, so that a darkened see-through dialog over the town shows no busy pattern behind its
# text) and the mid-tone board that carries both dark and light texts. Appended after the cube,
# so every earlier index stays.
GRASS_RGB = [(74, 98, 58), (78, 102, 60), (72, 95, 56), (76, 100, 59)]
ROAD_RGB = [(112, 100, 82), (108, 96, 79), (110, 98, 80), (106, 95, 78)]
FIELD_RGB = [(92, 100, 66), (96, 104, 68), (90, 98, 64), (94, 102, 67)]
STONE_RGB = [(96, 94, 88), (100, 98, 92), (94, 92, 86), (98, 96, 90)]
WALL_RGB = [(104, 100, 92), (100, 96, 88)]
WALL_EDGE_RGB = (86, 82, 76)
HOUSE_RGB = [(120, 92, 70), (116, 89, 68), (122, 94, 72), (118, 90, 69), (114, 88, 67)]
HOUSE_EDGE_RGB = (100, 77, 59)
# A tan board for the frames that dialogs write on in dark and in light colours: luminance
# about 0.15, so that black and the dark inks (3.3:1 and more), white (5:1), the bright green
# (3.7:1), gold (3.2:1) and light grey (3:1) all read on it. Pure red reads on no such middle
# tone; where a dialog writes it, its board keeps a dark part.
TAN_RGB = (136, 104, 60)
TAN_EDGE_RGB = (104, 72, 32)
# The settings pages' value boxes (side_menu_art): the wide ones and the narrow ones.
VALUE_BOX_RGB = (104, 104, 124)
NARROW_BOX_RGB = (16, 16, 32)
_EXTRA = (GRASS_RGB + ROAD_RGB + FIELD_RGB + STONE_RGB + WALL_RGB + [WALL_EDGE_RGB] + HOUSE_RGB
          + [HOUSE_EDGE_RGB, TAN_RGB, TAN_EDGE_RGB, VALUE_BOX_RGB, NARROW_BOX_RGB])

PALETTE = _NAMED + _cube() + _EXTRA
# Bright, well separated colours for frames in turn.
_DISTINCT = [(255, 51, 51), (51, 204, 51), (51, 102, 255), (255, 204, 0), (0, 204, 204),
             (204, 102, 255), (255, 153, 51), (153, 255, 153), (255, 153, 204), (102, 51, 0),
             (0, 102, 102), (153, 153, 0)]


def colour(n):
    """Palette index of the n-th distinct frame colour."""
    return PALETTE.index(_DISTINCT[n % len(_DISTINCT)])


def shade(n, k):
    """A darker or lighter member of colour n's family: k from 0 (dark) to 2 (the colour itself),
    3 a step lighter still."""
    step = (-102, -51, 0, 51)[k]
    rgb = tuple(min(255, max(0, v + step)) for v in _DISTINCT[n % len(_DISTINCT)])
    return PALETTE.index(rgb) if rgb in PALETTE else colour(n)


def cube(r, g, b):
    """Palette index of a colour of the cube (each channel a multiple of 51)."""
    return PALETTE.index((r, g, b))


def extra(rgb):
    """Palette index of one of the colours appended after the cube."""
    return PALETTE.index(rgb)


TAN = extra(TAN_RGB)
TAN_EDGE = extra(TAN_EDGE_RGB)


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
    """Frames on one canvas with a transparent margin of one pixel round each: side by side, or,
    given a width, packed into a sheet of that width, tallest frames first, each put as high as
    it fits (so that a few big frames and many small ones make a compact bitmap).

    pivot: "top-left" (0, 0), "bottom" (the bottom centre) or one (x, y) pair per frame.
    """

    def __init__(self, sizes, pivot="top-left", width=None):
        self.sizes = sizes
        self.origins = _side_by_side(sizes) if width is None else _packed(sizes, width)
        right = 1 + max(x + w for (x, _), (w, _) in zip(self.origins, sizes))
        bottom = 1 + max(y + h for (_, y), (_, h) in zip(self.origins, sizes))
        self.canvas = Canvas(right, bottom, KEY)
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
        for i, ((x, y), (w, h)) in enumerate(zip(self.origins, self.sizes)):
            if self.pivot == "top-left":
                px, py = 0, 0
            elif self.pivot == "bottom":
                px, py = -(w // 2), -h
            else:
                px, py = self.pivot[i]
            frames.append(archive.Frame(x, y, w, h, px, py))
        return archive.Entry(frames, bmp.encode(self.canvas.rows(), 8, PALETTE))


def _side_by_side(sizes):
    origins = []
    x = 1
    for w, _ in sizes:
        origins.append((x, 1))
        x += w + 1
    return origins


def _packed(sizes, width):
    """Top-left corners of the frames in a sheet at most width pixels wide, kept by a skyline:
    the first free row of each column. Each frame, tallest first, goes where its top is highest
    (then leftmost); it takes its columns and the margin column on its right down to the row
    below it, which is margin too."""
    sky = [1] * width
    origins = [None] * len(sizes)
    for i in sorted(range(len(sizes)), key=lambda k: (-sizes[k][1], k)):
        w, h = sizes[i]
        best = None
        for x in [1] + [c for c in range(2, width) if sky[c] != sky[c - 1]]:
            if x + w >= width:
                break
            top = max(sky[x:x + w + 1])
            if best is None or top < best[1]:
                best = (x, top)
        if best is None:
            raise ValueError(f"a frame {w} pixels wide does not fit a sheet {width} wide")
        x, top = best
        origins[i] = (x, top)
        sky[x:x + w + 1] = [top + h + 1] * (w + 1)
    return origins


def boxes_entry(count, w, h, first_colour=0, outline=WHITE, pivot="top-left", label=False,
                drawn=None):
    """count frames of w x h, each a box of its own colour, outlined, optionally numbered.
    drawn: frame -> (size, pivot, painter) of frames that a dialog's module paints instead
    (the entry grows to hold them, its frames packed into a sheet)."""
    if not drawn:
        strip = Strip([(w, h)] * count, pivot)
    else:
        count = max([count] + [frame + 1 for frame in drawn])
        sizes, pivots = _with_drawn([(w, h)] * count, pivot, drawn)
        strip = Strip(sizes, pivots, width=1024)
    for i in range(count):
        if drawn and i in drawn:
            drawn[i][2](strip, i)
        else:
            strip.box(i, colour(first_colour + i), outline, str(i) if label else None, BLACK)
    return strip.entry()


def _with_drawn(sizes, pivot, drawn):
    """The sizes and pivots of an entry's frames with those of the drawn frames put in."""
    sizes = list(sizes)
    if pivot == "top-left":
        pivots = [(0, 0)] * len(sizes)
    elif pivot == "bottom":
        pivots = [(-(w // 2), -h) for w, h in sizes]
    else:
        pivots = list(pivot)
    for frame, (size, frame_pivot, _) in drawn.items():
        sizes[frame], pivots[frame] = size, frame_pivot
    return sizes, pivots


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


# The cursor kinds the game draws run from 0 to 10 (10: a bag item waiting for its target).
CURSOR_FRAMES = 11


def cursor_entry():
    """Eleven 12 x 16 cursor frames: arrows of distinct colours, frame 8 the waiting mark."""
    strip = Strip([(12, 16)] * CURSOR_FRAMES)
    c = strip.canvas
    for i in range(CURSOR_FRAMES):
        x, y = strip.origins[i]
        value = GOLD if i == 8 else colour(i)
        for row in range(12):
            c.fill(x, y + row, row + 1 if row < 11 else 12, 1, value)
        c.fill(x, y, 1, 16, WHITE)
        if i == 8:
            c.fill(x + 3, y + 12, 6, 4, WHITE)
    return strip.entry()


def sprites_interface_pak():
    import page_strip_art
    return pak([cursor_entry(), page_strip_art.page_strip_entry()])


def login_dialog_apk(index_entry_size=None):
    """Entry 0: frame 0 a login box, frame 1 the account creation form."""
    strip = Strip([(256, 160), (304, 200)])
    strip.box(0, DARK, FRAME_BROWN, "LOGIN", GOLD, 2)
    strip.box(1, DARK, FRAME_BROWN, "NEW ACCOUNT", GOLD, 2)
    return apk([strip.entry()], index_entry_size)


def notice_picture_entry(width, height):
    """Frame 0: the full-screen picture behind the version notice, drawn opaque (every pixel
    filled): a dark slate picture with lighter bands and a gold edge; frame 1 a small box."""
    strip = Strip([(width, height), (160, 120)])
    c = strip.canvas
    c.fill(1, 1, width, height, cube(51, 51, 102))
    band = height // 16
    for k in range(1, 16, 2):
        c.fill(1, 1 + k * band, width, band // 2, cube(51, 102, 102))
    c.outline(1, 1, width, height, GOLD)
    draw_text(c, 13, 13, "NEW VERSION", GOLD, 3)
    strip.box(1, colour(5), FRAME_BROWN)
    return strip.entry()


def dialog_art_pak(first_colour, screen_size):
    """The first dialog art of a screen size (sprites 51 to 53): two framed dialog backgrounds,
    then the version notice's picture. Read with 77-byte index entries although it is a .pak."""
    entries = [boxes_entry(2, 160, 120, first_colour + e, FRAME_BROWN) for e in range(2)]
    entries.append(notice_picture_entry(*screen_size))
    return pak(entries, archive.APK_INDEX_ENTRY_SIZE)


def small_buttons_pak(w, h):
    """Two entries: the plain and the highlighted button, the plates under the buttons' words
    (drawn in light colours with a black shadow): dark, the highlighted one a little lighter
    with a gold edge."""
    plates = []
    for fill, edge in [(cube(51, 51, 102), FRAME_BROWN), (cube(102, 51, 0), GOLD)]:
        strip = Strip([(w, h)])
        strip.box(0, fill, edge)
        plates.append(strip.entry())
    return pak(plates)


# The art of the character screens and the forms' buttons (DialogText.pak entry 1). Buttons
# drawn at their own place have their pivot at the top-left corner and the size of their click
# rectangle; a button that several screens draw over click rectangles of different sizes gets
# the largest size that fits inside all of them. The panel pieces are all drawn at the screen's
# panel origin and carry their place in the panel (as laid out at 640 x 480) as their pivot.

PANEL_ART_FRAME_COUNT = 70
PANEL_ART_SHEET_WIDTH = 1072

WIDE_BUTTON = (75, 21)  # Yes, No and the two OK buttons
# The creation form's five buttons click in 73 x 16; create, clear and cancel are also drawn on
# the account form (74 x 16 at 800 x 600, 74 x 19 otherwise) and cancel on the password form
# (75 x 21), so they all take 73 x 16, which fits every one of those rectangles.
SHARED_BUTTON = (73, 16)
UNDRAWN = (12, 9)

# First frame (the second, one higher, is the button pointed at or focused): label, colour, size.
PANEL_BUTTONS = {
    0: ("OK", 1, WIDE_BUTTON),
    2: ("NO", 0, WIDE_BUTTON),
    16: ("CANCEL", 6, SHARED_BUTTON),
    18: ("YES", 7, WIDE_BUTTON),
    20: ("OK", 4, WIDE_BUTTON),
    24: ("CREATE", 3, SHARED_BUTTON),
    26: ("CLEAR", 5, SHARED_BUTTON),
    63: ("PRIEST", 8, SHARED_BUTTON),
    65: ("MAGE", 2, SHARED_BUTTON),
    67: ("WARRIOR", 11, SHARED_BUTTON),
}
# The guild dialogs' buttons: buy a ticket, approve and refuse a request.
GUILD_BUTTONS = {
    30: ("BUY", 2, WIDE_BUTTON),
    32: ("APPROVE", 7, WIDE_BUTTON),
    34: ("REFUSE", 0, WIDE_BUTTON),
}
# The shops' sell and repair buttons (the sell list and the sale or repair confirmation).
PANEL_BUTTONS.update({38: ("SELL", 9, WIDE_BUTTON), 42: ("REPAIR", 10, WIDE_BUTTON)})
# The item upgrade's "Upgrade" button.
PANEL_BUTTONS.update({46: ("UPGRADE", 2, WIDE_BUTTON)})
# The character dialog's quest, party and level-up buttons, the system menu's logout (and its
# stop while the countdown runs) and restart, the NPC talk's decline.
PANEL_BUTTONS.update({
    4: ("QUESTS", 3, WIDE_BUTTON),
    6: ("STOP", 0, WIDE_BUTTON),
    8: ("LOGOUT", 6, WIDE_BUTTON),
    10: ("LEVEL UP", 7, WIDE_BUTTON),
    36: ("RESTART", 4, WIDE_BUTTON),
    40: ("DECLINE", 0, WIDE_BUTTON),
    44: ("PARTY", 5, WIDE_BUTTON),
})

# The selection screen: frame 50 the panel, 51..55 its buttons, 56..60 the same pointed at,
# each with (left, top, width, height) in the panel; 61 and 62 the slot frames, drawn at
# their slot's own place.
SELECT_PANEL_FRAME = 50
SELECT_PANEL = (84, 34, 478, 414)
SELECT_BUTTON_FRAME = 51
SELECT_LIT_BUTTON_FRAME = 56
SELECT_BUTTON_LABELS = ["START", "NEW", "DELETE", "CHANGE PASSWORD", "BACK"]
SELECT_BUTTON_COLOURS = [1, 3, 0, 4, 6]
SELECT_BUTTONS = [(360, 283, 186, 33), (360, 316, 186, 30), (360, 346, 186, 30),
                  (360, 376, 186, 30), (360, 406, 186, 30)]
SLOT_FRAME = 61
SELECTED_SLOT_FRAME = 62
SLOT_SIZE = (104, 192)

# The character creation form, frame 69, drawn opaque: a filled panel with no key pixel.
CREATE_FORM_FRAME = 69
CREATE_FORM = (28, 42, 584, 432)
CREATE_ARROW_ROWS = [156, 171, 186, 201, 216, 276, 291, 306, 321, 336, 351]

PARCHMENT = (204, 204, 153)
PAPER = (255, 255, 204)


def _panel_art_sizes_and_pivots():
    sizes = [UNDRAWN] * PANEL_ART_FRAME_COUNT
    pivots = [(0, 0)] * PANEL_ART_FRAME_COUNT
    for first, (_, _, size) in {**PANEL_BUTTONS, **GUILD_BUTTONS}.items():
        sizes[first] = sizes[first + 1] = size
    placed = [(SELECT_PANEL_FRAME, SELECT_PANEL), (CREATE_FORM_FRAME, CREATE_FORM)]
    for b, place in enumerate(SELECT_BUTTONS):
        placed += [(SELECT_BUTTON_FRAME + b, place), (SELECT_LIT_BUTTON_FRAME + b, place)]
    for frame, (left, top, width, height) in placed:
        sizes[frame] = (width, height)
        pivots[frame] = (left, top)
    sizes[SLOT_FRAME] = sizes[SELECTED_SLOT_FRAME] = SLOT_SIZE
    return sizes, pivots


def _label(canvas, x, y, w, h, text, value, scale):
    tw = len(text) * 4 * scale - scale
    draw_text(canvas, x + (w - tw) // 2, y + (h - 5 * scale) // 2, text, value, scale)


def _button(strip, frame, colour_number, text, lit):
    """A plain button in a dark shade of its colour with a white word, or the lighter one with
    a black word and a white edge when lit."""
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    c.fill(x, y, w, h, shade(colour_number, 3 if lit else 0))
    c.outline(x, y, w, h, WHITE if lit else BLACK)
    c.outline(x + 1, y + 1, w - 2, h - 2, shade(colour_number, 2 if lit else 1))
    _label(c, x, y, w, h, text, BLACK if lit else WHITE, 2)


def _select_panel(strip):
    """A dark panel with a gold edge, the title, a well behind the four slots and a box for
    the help lines."""
    (x, y), (w, h) = strip.origins[SELECT_PANEL_FRAME], strip.sizes[SELECT_PANEL_FRAME]
    c = strip.canvas
    left, top = SELECT_PANEL[:2]
    c.fill(x, y, w, h, DARK)
    c.outline(x, y, w, h, GOLD)
    c.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)
    _label(c, x, y + 4, w, 12, "SELECT CHARACTER", GOLD, 2)
    for l, t, r, b in [(96, 50, 546, 250), (94, 282, 356, 438)]:
        c.fill(x + l - left, y + t - top, r - l + 1, b - t + 1, NAVY)
        c.outline(x + l - left, y + t - top, r - l + 1, b - t + 1, FRAME_BROWN)


def _slot(strip, frame, selected):
    """A light card: a floor under the preview and the level and experience captions; the
    selected one paler with a double gold edge."""
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    c.fill(x, y, w, h, cube(*PAPER) if selected else cube(204, 204, 204))
    c.outline(x, y, w, h, GOLD if selected else FRAME_BROWN)
    if selected:
        c.outline(x + 1, y + 1, w - 2, h - 2, GOLD)
    c.fill(x + 22, y + 90, 60, 6, GREY)  # the preview stands at (54, 94) of the card
    draw_text(c, x + 9, y + 144, "LV", DARK)
    draw_text(c, x + 9, y + 159, "EXP", DARK)


def _arrow(canvas, x, y, pointing_left):
    """A 22 x 14 arrow key."""
    canvas.fill(x, y, 22, 14, cube(*PAPER))
    canvas.outline(x, y, 22, 14, FRAME_BROWN)
    for k in range(5):
        column = x + 8 + k if pointing_left else x + 13 - k
        canvas.fill(column, y + 7 - k, 1, 2 * k + 1, DARK)


def _create_form(strip):
    """A parchment form: title, name field, the arrow keys of the look and stat rows, the
    preview window and the help box."""
    (x, y), (w, h) = strip.origins[CREATE_FORM_FRAME], strip.sizes[CREATE_FORM_FRAME]
    c = strip.canvas
    left, top = CREATE_FORM[:2]

    def box(l, t, r, b, fill, edge):
        c.fill(x + l - left, y + t - top, r - l + 1, b - t + 1, fill)
        c.outline(x + l - left, y + t - top, r - l + 1, b - t + 1, edge)

    c.fill(x, y, w, h, cube(*PARCHMENT))
    c.outline(x, y, w, h, FRAME_BROWN)
    c.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)
    _label(c, x, y + 8, w, 12, "NEW CHARACTER", FRAME_BROWN, 2)
    box(194, 108, 280, 128, cube(*PAPER), DARK)          # the name field
    box(48, 150, 298, 234, cube(*PAPER), FRAME_BROWN)     # the look rows
    box(48, 270, 298, 376, cube(*PAPER), FRAME_BROWN)     # the stat rows
    for row in CREATE_ARROW_ROWS:
        _arrow(c, x + 236 - left, y + row - top, True)
        _arrow(c, x + 259 - left, y + row - top, False)
    box(436, 60, 600, 182, cube(153, 153, 102), FRAME_BROWN)  # the dressed preview
    box(436, 186, 600, 280, cube(*PAPER), FRAME_BROWN)        # the points, the bare body
    box(366, 338, 586, 440, cube(*PAPER), FRAME_BROWN)        # the help lines


def panel_art_entry():
    """Sprite 71: the buttons of the login forms and result boxes, the selection panel with its
    buttons and slot frames, and the creation form; frames no screen draws are small boxes
    with their number."""
    sizes, pivots = _panel_art_sizes_and_pivots()
    strip = Strip(sizes, pivots, width=PANEL_ART_SHEET_WIDTH)
    for frame, size in enumerate(sizes):
        if size == UNDRAWN:
            strip.box(frame, colour(frame), WHITE, str(frame), BLACK)
    for first, (text, colour_number, _) in {**PANEL_BUTTONS, **GUILD_BUTTONS}.items():
        _button(strip, first, colour_number, text, False)
        _button(strip, first + 1, colour_number, text, True)
    for b, text in enumerate(SELECT_BUTTON_LABELS):
        _button(strip, SELECT_BUTTON_FRAME + b, SELECT_BUTTON_COLOURS[b], text, False)
        _button(strip, SELECT_LIT_BUTTON_FRAME + b, SELECT_BUTTON_COLOURS[b], text, True)
    _select_panel(strip)
    _slot(strip, SLOT_FRAME, False)
    _slot(strip, SELECTED_SLOT_FRAME, True)
    _create_form(strip)
    return strip.entry()


# The creation screen's panel (sprite 58, NewCharacter.pak entry 0), drawn opaque at (24, 50)
# under the creation form: a filled board reaching a few pixels past the form on either side
# and down to the screen's bottom row.
NEW_CHARACTER_PANEL = (24, 50, 592, 430)


def new_character_panel_entry():
    """A dark wooden board with a gold edge and a brown inner edge, every pixel filled."""
    w, h = NEW_CHARACTER_PANEL[2:]
    strip = Strip([(w, h)])
    c = strip.canvas
    c.fill(1, 1, w, h, cube(102, 51, 0))
    for k in range(8, h, 24):
        c.fill(1, 1 + k, w, 2, cube(153, 102, 51))  # the planks
    c.outline(1, 1, w, h, GOLD)
    c.outline(3, 3, w - 4, h - 4, FRAME_BROWN)
    _label(c, 1, 6, w, 12, "NEW CHARACTER", GOLD, 2)
    return strip.entry()


# The dialog titles (sprite 70, DialogText.pak entry 0): each drawn at its dialog's top-left
# corner (pivot 0, 0) over the dialog's background. Frame 13 is the password form's title, as
# wide as its panel; the frames no built screen draws are small numbered boxes.
DIALOG_TITLE_FRAME_COUNT = 20
PASSWORD_TITLE_FRAME = 13
PASSWORD_TITLE_SIZE = (335, 28)


# The lettered titles of the dialogs that have one (frame -> text and its colour), each dialog's
# in its own module, drawn on a transparent frame of this size.
LETTERED_TITLE_SIZE = (258, 28)


def lettered_titles():
    import craft_art
    import guild_art
    import quest_art
    titles = {2: ("STATS", FRAME_BROWN),  # the level-up and majesty dialogs, on parchment
              10: ("REPAIR", WHITE), 11: ("SELL", WHITE)}  # the offers, on the tan board
    titles.update(quest_art.TITLES)
    titles.update(guild_art.TITLES)
    titles.update(craft_art.TITLES)
    return titles


def dialog_titles_entry():
    import crusade_art
    lettered = lettered_titles()
    sizes = [(40, 20)] * DIALOG_TITLE_FRAME_COUNT
    sizes[PASSWORD_TITLE_FRAME] = PASSWORD_TITLE_SIZE
    crusade_art.title_sizes(sizes)
    for frame in lettered:
        sizes[frame] = LETTERED_TITLE_SIZE
    strip = Strip(sizes, width=512)
    for frame in range(DIALOG_TITLE_FRAME_COUNT):
        if crusade_art.paint_title(strip, frame):
            continue
        if frame in lettered:
            (x, y), (w, _) = strip.origins[frame], LETTERED_TITLE_SIZE
            text, value = lettered[frame]
            _label(strip.canvas, x, y + 8, w, 12, text, value, 2)
            continue
        if frame != PASSWORD_TITLE_FRAME:
            strip.box(frame, colour(frame), WHITE, str(frame), BLACK)
    # The title lettering and a rule under it on a transparent frame.
    (x, y), (w, _) = strip.origins[PASSWORD_TITLE_FRAME], PASSWORD_TITLE_SIZE
    _label(strip.canvas, x, y + 8, w, 12, "CHANGE PASSWORD", FRAME_BROWN, 2)
    strip.canvas.fill(x + 96, y + 24, w - 192, 1, FRAME_BROWN)
    return strip.entry()


def sprites_dialogtext_pak():
    """Entry 0 (sprite 70): the dialog titles; entry 1 (sprite 71): the panel art."""
    return pak([dialog_titles_entry(), panel_art_entry()])


# The message box sprite (GameDialog.pak entry 3): frame 2 the connection, result and notice
# box, drawn at (162, 125) or (162, 130) plus the box offset: the screens write black text on
# it, and it holds their lowest parts, the Yes, No and OK buttons (rows 244 to 264) and the
# notice's web address (a 16-pixel line from row 250). Frame 0 the password form's panel and
# frame 7 one of its entry fields, each drawn at its own place (pivot at the top-left corner).
# The panel spans the form from its top-left corner (153, 112) past the OK and cancel buttons
# (rows 320 to 340) and the help lines (x up to 487). The five field rows are 23 pixels tall
# every 24 from row 148, clicked from x 300 to 425; a field box runs from x 310 to 425 and from
# the row's second line to its last; the help lines start below the last field, at row 268.
MESSAGE_BOX_FRAME_COUNT = 8
MESSAGE_BOX_SHEET_WIDTH = 512
PASSWORD_PANEL_FRAME = 0
PASSWORD_PANEL = (153, 112, 335, 240)
PASSWORD_FIELD_FRAME = 7
PASSWORD_FIELD_SIZE = (116, 22)
# The three field rows the panel carries itself; the screen draws frame 7 over the other two.
PASSWORD_PANEL_FIELD_TOPS = [149, 173, 197]
PASSWORD_FIELD_LEFT = 310
MESSAGE_BOX_FRAME = 2
MESSAGE_BOX_SIZE = (320, 150)
STAT_PANEL_FRAME = 4
PLUS_LIT_FRAME = 5
MINUS_LIT_FRAME = 6


def _field(canvas, x, y, w, h):
    """A light entry field with a dark, sunken edge."""
    canvas.fill(x, y, w, h, cube(*PAPER))
    canvas.outline(x, y, w, h, DARK)
    canvas.fill(x + 1, y + 1, w - 2, 1, GREY)


def _password_panel(strip):
    """A parchment panel with a double brown edge, the wells of the first three fields and a
    box behind the help lines; the title is sprite 70's."""
    frame = PASSWORD_PANEL_FRAME
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    left, top = PASSWORD_PANEL[:2]
    c.fill(x, y, w, h, cube(*PARCHMENT))
    c.outline(x, y, w, h, FRAME_BROWN)
    c.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)
    fw, fh = PASSWORD_FIELD_SIZE
    for field_top in PASSWORD_PANEL_FIELD_TOPS:
        _field(c, x + PASSWORD_FIELD_LEFT - left, y + field_top - top, fw, fh)
    c.fill(x + 160 - left, y + 267 - top, 321, 50, cube(*PAPER))   # the help lines
    c.outline(x + 160 - left, y + 267 - top, 321, 50, FRAME_BROWN)


def message_box_entry():
    """Sprite 63: the password panel (0), the connection box (2), the level-up's stat panel (4)
    and its lit plus and minus (5, 6), the entry field (7); the frames nothing draws are small
    numbered boxes."""
    sizes = [(64, 32)] * MESSAGE_BOX_FRAME_COUNT
    sizes[PASSWORD_PANEL_FRAME] = PASSWORD_PANEL[2:]
    sizes[MESSAGE_BOX_FRAME] = MESSAGE_BOX_SIZE
    sizes[PASSWORD_FIELD_FRAME] = PASSWORD_FIELD_SIZE
    sizes[STAT_PANEL_FRAME] = STAT_PANEL
    sizes[PLUS_LIT_FRAME] = sizes[MINUS_LIT_FRAME] = STEP_BUTTON
    strip = Strip(sizes, [(0, 0)] * MESSAGE_BOX_FRAME_COUNT, width=MESSAGE_BOX_SHEET_WIDTH)
    for frame in (1, 3):
        strip.box(frame, colour(frame), WHITE, str(frame), BLACK)
    _stat_panel(strip, STAT_PANEL_FRAME)
    strip.box(PLUS_LIT_FRAME, cube(51, 255, 51), BLACK)
    strip.box(MINUS_LIT_FRAME, cube(255, 51, 51), BLACK)
    (x, y), (w, h) = strip.origins[MESSAGE_BOX_FRAME], MESSAGE_BOX_SIZE
    strip.canvas.fill(x, y, w, h, cube(*PARCHMENT))
    strip.canvas.outline(x, y, w, h, FRAME_BROWN)
    strip.canvas.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)
    _password_panel(strip)
    (x, y), (w, h) = strip.origins[PASSWORD_FIELD_FRAME], PASSWORD_FIELD_SIZE
    _field(strip.canvas, x, y, w, h)
    return strip.entry()


# The guide map's dots in sprite 72 (GameDialog.pak entry 4): the player's and a party
# member's, 5 x 5 and centred on the drawing point.
GUIDE_DOT_FRAMES = {37: WHITE, 38: GOLD}
GUIDE_DOT_SIDE = 5


def guide_map_dots_entry():
    """Frames 37 and 38 the dots outlined in black, the crusade map's frames around them
    (crusade_art); the frames neither uses are single pixels."""
    import crusade_art
    count = max(max(GUIDE_DOT_FRAMES) + 1, crusade_art.FRAME_COUNT)
    sizes = [(48, 32)] * 3 + [(1, 1)] * (count - 3)
    pivots = [(0, 0)] * count
    for frame in GUIDE_DOT_FRAMES:
        sizes[frame] = (GUIDE_DOT_SIDE, GUIDE_DOT_SIDE)
        pivots[frame] = (-(GUIDE_DOT_SIDE // 2), -(GUIDE_DOT_SIDE // 2))
    crusade_art.map_frame_sizes(sizes, pivots)
    strip = Strip(sizes, pivots, width=1024)
    for i in range(count):
        if crusade_art.paint_map_frame(strip, i):
            continue
        if i < 3:
            strip.box(i, colour(4 + i), FRAME_BROWN, str(i), BLACK)
        elif i in GUIDE_DOT_FRAMES:
            strip.box(i, GUIDE_DOT_FRAMES[i], BLACK)
        else:
            strip.box(i, colour(i))
    return strip.entry()


def sprites_gamedialog_pak():
    """Entries 0..8: dialog pieces; entry 1 the dialogs' background (sprite 61), entry 2 with
    the crafting dialogs' boards (62), entry 3 the message box sprite (63), entry 4 with the
    guide map's dots (72)."""
    entries = []
    for e in range(9):
        if e == 1:
            entries.append(dialog_background_entry())
        elif e == 3:
            entries.append(message_box_entry())
        elif e == 4:
            entries.append(guide_map_dots_entry())
        elif e == 2:
            import craft_art
            entries.append(boxes_entry(3, 48, 32, e, FRAME_BROWN, label=True,
                                       drawn=craft_art.board_frames()))
        elif e == 0:
            entries.append(question_box_entry())
        else:
            entries.append(boxes_entry(3, 48, 32, e, FRAME_BROWN, label=True))
    return pak(entries)


# The question box (sprite 60, GameDialog.pak entry 0, frame 2): the drop question, the
# confirmations, the resurrection question, the intelligence warning and the fishing catch draw
# it at their corner and write on it, mostly in a dark ink, the catch's name in white: a tan
# board reads both. Its Yes and No buttons stand at rows 55 to 75 (70 to 90 on the warning).
QUESTION_BOX_FRAME = 2
QUESTION_BOX = (270, 105)


def _board(canvas, x, y, w, h, fill, edge):
    """A flat board with a double edge."""
    canvas.fill(x, y, w, h, fill)
    canvas.outline(x, y, w, h, edge)
    canvas.outline(x + 2, y + 2, w - 4, h - 4, edge)


def question_box_entry():
    """Frames 0 and 1 small numbered boxes nothing draws, frame 2 the question box."""
    strip = Strip([(48, 32), (48, 32), QUESTION_BOX])
    for frame in (0, 1):
        strip.box(frame, colour(frame), FRAME_BROWN, str(frame), BLACK)
    (x, y), (w, h) = strip.origins[QUESTION_BOX_FRAME], QUESTION_BOX
    _board(strip.canvas, x, y, w, h, TAN, TAN_EDGE)
    return strip.entry()


# ---- The bottom panel, the icon bars and the level-up dialog ----

# The full panel (sprite 64, one archive per screen size): frame 14 the background, drawn at the
# panel's corner; the other frames at their own places on the screen, so every frame has its
# pivot at its top-left corner. The panel's layout is the 640 x 480 one shifted per size: the
# buttons and icons by the first shift, the gauges and texts by the second.
PANEL_PLACES = [(0, 427, 640, 53), (0, 548, 800, 57), (0, 716, 1024, 52)]
PANEL_SHIFTS = [((0, 0), (0, 0)), ((90, 120), (80, 120)), ((195, 286), (195, 286))]
PANEL_FRAME_COUNT = 19
PANEL_BACKGROUND_FRAME = 14
PANEL_POINTS_GAUGE = (101, 18)    # HP at (23, 437), MP at (23, 459); frame 12 covers them
PANEL_STAMINA_GAUGE = (167, 12)   # SP at (147, 434); frame 13 covers it
# Where the stamina well lies before the size's shift: the 1024 x 768 panel draws its cover 3
# pixels left and 2 lower than the others, and its art has the well there.
PANEL_STAMINA_PLACES = [(147, 434), (147, 434), (144, 436)]
PANEL_MENU_X = [412, 448, 484, 522, 558, 596]
PANEL_MENU_LABELS = ["CHR", "BAG", "MAG", "SKL", "CHT", "SYS"]
# The town emblem is drawn from a row or two above the top of its hot area (and the first
# town's a column right of the other's): its frames hang two rows below and one column right of
# their point, as large as fits in the area from every place it is drawn at.
PANEL_EMBLEM_FRAMES = (0, 1, 2, 15)
PANEL_EMBLEM_PIVOT = (1, 2)
PANEL_FRAME_SIZES = {
    0: (31, 38), 1: (31, 38), 2: (31, 38), 15: (31, 38),   # town emblem, plain and lit
    3: (30, 30),                                           # weapon-skill glow
    4: (34, 32), 5: (34, 32),                              # safe-attack and combat icons
    6: (35, 40), 7: (35, 40), 8: (35, 40), 9: (35, 40), 10: (35, 40), 11: (35, 40),
    12: PANEL_POINTS_GAUGE, 13: PANEL_STAMINA_GAUGE,
    16: UNDRAWN,
    17: (33, 40), 18: (33, 40),                            # stat-point button, lit and plain
}


def _panel_background(canvas, x, y, size_index):
    """A dark board with the gauge wells in their colours, the wells of the combat button, the
    emblem and the six menu buttons, each at its place for the screen size."""
    left, top, width, height = PANEL_PLACES[size_index]
    (bx, by), (tx, ty) = PANEL_SHIFTS[size_index]
    canvas.fill(x, y, width, height, DARK)
    canvas.outline(x, y, width, height, FRAME_BROWN)

    def well(px, py, w, h, fill, dx, dy):
        canvas.fill(x + px + dx - left, y + py + dy - top, w, h, fill)
        canvas.outline(x + px + dx - left, y + py + dy - top, w, h, BLACK)

    well(23, 437, *PANEL_POINTS_GAUGE, RED, tx, ty)
    well(23, 459, *PANEL_POINTS_GAUGE, cube(51, 102, 255), tx, ty)
    well(*PANEL_STAMINA_PLACES[size_index], *PANEL_STAMINA_GAUGE, cube(51, 204, 51), tx, ty)
    well(363, 435, 41, 40, NAVY, bx, by)
    well(322, 433, 34, 41, NAVY, bx, by)
    for i, (mx, label) in enumerate(zip(PANEL_MENU_X, PANEL_MENU_LABELS)):
        well(mx, 434, 35, 40, FRAME_BROWN, bx, by)
        draw_text(canvas, x + mx + bx - left + 6, y + 434 + by - top + 17, label, GOLD)


# The panel's pictures: the town emblems (frame -> shield colour, lit), the combat icons and
# the stat-point button (frame -> word, lit).
PANEL_EMBLEMS = {2: ((153, 0, 0), False), 1: ((204, 51, 51), True),
                 15: ((0, 51, 153), False), 0: ((51, 102, 204), True)}
PANEL_FIRST_MENU_FRAME = 6
PANEL_WORD_BUTTONS = {4: ("SAFE", False), 5: ("FIGHT", False), 18: ("+LV", False),
                      17: ("+LV", True)}


def _emblem(canvas, x, y, w, h, rgb, lit):
    """A shield with a gold cross on it, its edge white when lit."""
    canvas.fill(x + 3, y + 3, w - 6, h - 14, cube(*rgb))
    for k in range(8):  # the shield's point, narrowing row by row
        canvas.fill(x + 3 + 2 * k, y + h - 11 + k, w - 6 - 4 * k, 1, cube(*rgb))
    canvas.fill(x + w // 2 - 1, y + 7, 3, h - 20, GOLD)
    canvas.fill(x + 8, y + 13, w - 16, 3, GOLD)
    if lit:
        canvas.outline(x + 1, y + 1, w - 2, h - 12, WHITE)


def _panel_button(strip, frame, text, lit):
    """A square button with its word: gold with a black word when lit, else dark with a gold
    word."""
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    c.fill(x, y, w, h, GOLD if lit else DARK)
    c.outline(x, y, w, h, WHITE if lit else FRAME_BROWN)
    _label(c, x, y, w, h, text, BLACK if lit else GOLD, 1)


def panel_entry(size_index):
    width, height = PANEL_PLACES[size_index][2:]
    sizes = [PANEL_FRAME_SIZES.get(f, (width, height)) for f in range(PANEL_FRAME_COUNT)]
    pivots = [PANEL_EMBLEM_PIVOT if f in PANEL_EMBLEM_FRAMES else (0, 0)
              for f in range(PANEL_FRAME_COUNT)]
    strip = Strip(sizes, pivots, width=max(width + 2, 512))
    for frame, size in enumerate(sizes):
        menu = frame - PANEL_FIRST_MENU_FRAME
        if frame == PANEL_BACKGROUND_FRAME:
            _panel_background(strip.canvas, *strip.origins[frame], size_index)
        elif frame in (12, 13):
            strip.box(frame, GREY, BLACK)  # the cover over the empty part of a gauge
        elif frame in PANEL_EMBLEMS:
            _emblem(strip.canvas, *strip.origins[frame], *size, *PANEL_EMBLEMS[frame])
        elif 0 <= menu < len(PANEL_MENU_LABELS):
            _panel_button(strip, frame, PANEL_MENU_LABELS[menu], True)  # the one pointed at
        elif frame in PANEL_WORD_BUTTONS:
            _panel_button(strip, frame, *PANEL_WORD_BUTTONS[frame])
        elif frame == 3:  # the weapon skill's glow: a gold ring
            (x, y), (w, h) = strip.origins[frame], size
            strip.canvas.outline(x + 2, y + 2, w - 4, h - 4, GOLD)
            strip.canvas.outline(x + 3, y + 3, w - 6, h - 6, cube(255, 255, 153))
        else:
            strip.box(frame, colour(frame), WHITE)
    return strip.entry()


# The compact icon bar (sprite 86, BarraC.apk entry 0), 253 x 42 at the top of the screen;
# every frame is drawn at its place in the bar.
SMALL_BAR_SIZE = (253, 42)
SMALL_BAR_FRAME_SIZES = {
    0: SMALL_BAR_SIZE,
    1: (102, 10), 22: (141, 12),                           # troughs
    2: (15, 18), 3: (15, 18), 4: (15, 18), 5: (15, 18), 6: (15, 18), 7: (15, 18),
    8: (14, 18), 9: (14, 18), 10: (14, 18), 11: (14, 18),  # town emblem, lit and plain
    12: (18, 18), 13: (12, 14), 14: (12, 14), 15: (12, 14),
    16: (102, 10), 17: (102, 10), 18: (102, 10), 21: (141, 12),  # the fills
}


# The compact bar's six menu buttons: their left edge in the bar and their word (the frames 2
# to 7 are the same buttons pointed at, drawn at the same places).
SMALL_BAR_BUTTONS = [(151, "CHR"), (167, "BAG"), (184, "MAG"), (201, "SKL"), (217, "CHT"),
                     (234, "SYS")]
SMALL_BAR_FIRST_BUTTON_FRAME = 2
# The experience trough and the well behind the position text: light enough for the text's
# RGB(59, 59, 59) at 3:1.
SMALL_BAR_WELL = cube(204, 204, 204)


def small_bar_entry():
    sizes = [SMALL_BAR_FRAME_SIZES.get(f, UNDRAWN) for f in range(23)]
    strip = Strip(sizes, width=512)
    fills = {16: RED, 17: cube(51, 102, 255), 18: cube(51, 204, 51), 21: GOLD}
    for frame in range(23):
        button = frame - SMALL_BAR_FIRST_BUTTON_FRAME
        if frame == 0:
            (x, y), (w, h) = strip.origins[0], SMALL_BAR_SIZE
            strip.canvas.fill(x, y, w, h, DARK)
            strip.canvas.outline(x, y, w, h, FRAME_BROWN)
            for wx, wy, ww, wh in [(4, 4, 102, 10), (4, 16, 102, 10), (4, 28, 102, 10)]:
                strip.canvas.fill(x + wx, y + wy, ww, wh, BLACK)
            # The experience well, light from the bar's top to the buttons' row: the bar's
            # dark grey position text is written across it.
            strip.canvas.fill(x + 109, y + 1, 141, 18, SMALL_BAR_WELL)
            strip.canvas.fill(x + 109, y + 19, 141, 19, NAVY)  # the buttons' row
            for left, word in SMALL_BAR_BUTTONS:
                _label(strip.canvas, x + left, y + 20, 15, 18, word, GOLD, 1)
        elif 0 <= button < len(SMALL_BAR_BUTTONS):
            (x, y), (w, h) = strip.origins[frame], sizes[frame]
            strip.canvas.fill(x, y, w, h, GOLD)
            _label(strip.canvas, x, y, w, h, SMALL_BAR_BUTTONS[button][1], BLACK, 1)
        elif frame == 1:
            strip.box(frame, GREY, BLACK)
        elif frame == 22:
            strip.box(frame, SMALL_BAR_WELL, BLACK)
        elif frame in fills:
            strip.box(frame, fills[frame], BLACK)
        else:
            strip.box(frame, colour(frame), WHITE)
    return strip.entry()


def gauge_bars_entry():
    """Sprite 87 (Barra-New.apk entry 0): frames 1 to 3 the MP, SP and HP gauges, 77 x 4."""
    strip = Strip([UNDRAWN, (77, 4), (77, 4), (77, 4)])
    strip.box(0, colour(0), WHITE, "0", BLACK)
    for frame, fill in [(1, cube(51, 102, 255)), (2, cube(51, 204, 51)), (3, RED)]:
        strip.box(frame, fill)
    return strip.entry()


# The effect icons by frame: invisibility, berserk, magic immunity, arrow and magic protection.
EFFECT_ICON_WORDS = ["INVIS", "BERSERK", "IMMUNE", "ARROW", "MAGIC"]


def effect_icons_entry():
    """Sprite 80 (StatusMag.apk entry 0): the five effect icons, 32 x 32, each a dark tile of
    its own colour's edge with its word."""
    strip = Strip([(32, 32)] * len(EFFECT_ICON_WORDS))
    for i, word in enumerate(EFFECT_ICON_WORDS):
        strip.box(i, shade(2 + i, 0), colour(2 + i), word, WHITE)
    return strip.entry()


# The level-up dialog draws sprite 61 frame 0 as its background (258 x 339, the dialogs' common
# size), sprite 63 frame 4 at (16, 100) behind the six stat rows and frames 5 and 6 (the lit
# plus and minus, 11 x 7) at the rows' buttons.
DIALOG_BACKGROUND = (258, 339)
STAT_PANEL = (226, 135)
STEP_BUTTON = (11, 7)
STAT_ROWS = [125, 144, 163, 182, 201, 220]


def dialog_frames():
    """frame -> (size, pivot, painter) of the frames of sprite 61 that dialogs draw, each
    dialog's list in its own module."""
    import craft_art
    import personal_art
    import quest_art
    frames = {}
    frames.update(quest_art.dialog_frames())
    frames.update(craft_art.dialog_frames())
    frames.update(personal_art.status_dialog_frames())
    return frames


def dialog_background_entry():
    """GameDialog.pak entry 1 (sprite 61): frame 0 a parchment dialog background, the frames of
    the dialogs' lists (dialog_frames), small boxes for frames 1 to 3 when no list has them
    and a transparent pixel for every other frame between them."""
    drawn = dialog_frames()
    count = max([4] + [frame + 1 for frame in drawn])
    sizes = [DIALOG_BACKGROUND] + [(48, 32)] * 3 + [(1, 1)] * (count - 4)
    pivots = [(0, 0)] * count
    for frame, (size, pivot, _) in drawn.items():
        sizes[frame], pivots[frame] = size, pivot
    strip = Strip(sizes, pivots, width=1024)
    (x, y), (w, h) = strip.origins[0], DIALOG_BACKGROUND
    strip.canvas.fill(x, y, w, h, cube(*PARCHMENT))
    strip.canvas.outline(x, y, w, h, FRAME_BROWN)
    strip.canvas.outline(x + 2, y + 2, w - 4, h - 4, FRAME_BROWN)
    for frame in range(1, count):
        if frame in drawn:
            drawn[frame][2](strip, frame)
        elif frame < 4:
            strip.box(frame, colour(frame), FRAME_BROWN, str(frame), BLACK)
    return strip.entry()


def _stat_panel(strip, frame):
    """A paper panel with the plus and minus buttons of the six rows, unlit."""
    (x, y), (w, h) = strip.origins[frame], STAT_PANEL
    c = strip.canvas
    c.fill(x, y, w, h, cube(*PAPER))
    c.outline(x, y, w, h, FRAME_BROWN)
    for row in STAT_ROWS:
        for bx, mark in [(195, "+"), (210, "-")]:
            px, py = x + bx - 16, y + row + 2 - 100
            c.fill(px, py, *STEP_BUTTON, GREY)
            c.outline(px, py, *STEP_BUTTON, DARK)
            draw_text(c, px + 4, py + 1, mark, BLACK)


# ---- Fonts ----

def font_entry(first, last, scale, value, advance=None, drawn=None):
    """One frame per character first..last in the pixel font. advance: the frame width (the
    plain fonts advance by it), else the glyph's own width. drawn: frame -> (size, pivot,
    painter) of frames that are dialog art instead of a glyph (no text draws them)."""
    width = advance or 3 * scale
    sizes = [(width, 5 * scale + 1)] * (last - first + 1)
    if drawn:
        strip = Strip(*_with_drawn(sizes, "top-left", drawn), width=1024)
    else:
        strip = Strip(sizes)
    for i in range(last - first + 1):
        if drawn and i in drawn:
            drawn[i][2](strip, i)
            continue
        x, y = strip.origins[i]
        for row, bits in enumerate(glyph_rows(chr(first + i))):
            for col, bit in enumerate(bits):
                if bit == "1":
                    strip.canvas.fill(x + col * scale, y + row * scale, scale, scale, value)
    return strip.entry()


# The title font's pen advances for the characters 33..122, as the client's table gives them.
# Each glyph is drawn to fit its own advance: the titles of the boxes are drawn with a brighter
# copy one pixel to the right of every glyph, so a glyph's ink is at most advance - 2 pixels
# wide and the glyphs of a word stay one pixel apart whatever their advances.
TITLE_FIRST = 33
TITLE_LAST = 122
TITLE_ADVANCES = [
    8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8,  # 33..48
    6, 8, 7, 8, 8, 9, 10, 9, 7, 8, 8, 8, 8, 8, 8, 8,  # 49..64
    15, 16, 12, 17, 14, 15, 14, 16, 10, 13, 19, 10, 17, 17, 15, 14,  # 65..80
    15, 16, 13, 17, 16, 16, 20, 17, 16, 14, 8, 8, 8, 8, 8, 8,  # 81..96
    8, 6, 7, 8, 7, 7, 7, 7, 4, 7, 7, 4, 11, 7, 8, 8,  # 97..112
    7, 8, 6, 5, 8, 9, 14, 8, 9, 8,  # 113..122
]
# Rows of the title glyphs, top to bottom: capitals and digits fill rows 0..6, small letters
# have their x-height in rows 2..6, and rows 7 and 8 hold the descenders. Each row is drawn two
# pixels high. Letters and digits are stretched to their ink width; other characters keep one
# pixel per column and stand at the left of their advance.
TITLE_ROWS = 9
TITLE_ROW_HEIGHT = 2
_TITLE_GLYPHS = {
    "A": "01110 10001 10001 11111 10001 10001 10001",
    "B": "11110 10001 10001 11110 10001 10001 11110",
    "C": "01111 10000 10000 10000 10000 10000 01111",
    "D": "11110 10001 10001 10001 10001 10001 11110",
    "E": "11111 10000 10000 11110 10000 10000 11111",
    "F": "11111 10000 10000 11110 10000 10000 10000",
    "G": "01111 10000 10000 10011 10001 10001 01111",
    "H": "10001 10001 10001 11111 10001 10001 10001",
    "I": "111 010 010 010 010 010 111",
    "J": "0011 0001 0001 0001 0001 1001 0110",
    "K": "10001 10010 10100 11000 10100 10010 10001",
    "L": "10000 10000 10000 10000 10000 10000 11111",
    "M": "10001 11011 10101 10101 10001 10001 10001",
    "N": "10001 10001 11001 10101 10011 10001 10001",
    "O": "01110 10001 10001 10001 10001 10001 01110",
    "P": "11110 10001 10001 11110 10000 10000 10000",
    "Q": "01110 10001 10001 10001 10101 10010 01101",
    "R": "11110 10001 10001 11110 10100 10010 10001",
    "S": "01111 10000 10000 01110 00001 00001 11110",
    "T": "11111 00100 00100 00100 00100 00100 00100",
    "U": "10001 10001 10001 10001 10001 10001 01110",
    "V": "10001 10001 10001 10001 10001 01010 00100",
    "W": "10001 10001 10101 10101 10101 10101 01010",
    "X": "10001 10001 01010 00100 01010 10001 10001",
    "Y": "10001 10001 01010 00100 00100 00100 00100",
    "Z": "11111 00001 00010 00100 01000 10000 11111",
    "a": "0000 0000 0110 0001 0111 1001 0111",
    "b": "1000 1000 1110 1001 1001 1001 1110",
    "c": "0000 0000 0111 1000 1000 1000 0111",
    "d": "0001 0001 0111 1001 1001 1001 0111",
    "e": "0000 0000 0110 1001 1111 1000 0111",
    "f": "0011 0100 1110 0100 0100 0100 0100",
    "g": "0000 0000 0111 1001 1001 1001 0111 0001 0110",
    "h": "1000 1000 1110 1001 1001 1001 1001",
    "i": "1 0 1 1 1 1 1",
    "j": "001 000 001 001 001 001 001 001 110",
    "k": "1000 1000 1001 1010 1100 1010 1001",
    "l": "1 1 1 1 1 1 1",
    "m": "00000 00000 11010 10101 10101 10101 10101",
    "n": "0000 0000 1110 1001 1001 1001 1001",
    "o": "0000 0000 0110 1001 1001 1001 0110",
    "p": "0000 0000 1110 1001 1001 1001 1110 1000 1000",
    "q": "0000 0000 0111 1001 1001 1001 0111 0001 0001",
    "r": "0000 0000 1011 1100 1000 1000 1000",
    "s": "0000 0000 0111 1000 0110 0001 1110",
    "t": "010 010 111 010 010 010 001",
    "u": "0000 0000 1001 1001 1001 1001 0111",
    "v": "00000 00000 10001 10001 10001 01010 00100",
    "w": "00000 00000 10001 10001 10101 10101 01010",
    "x": "00000 00000 10001 01010 00100 01010 10001",
    "y": "0000 0000 1001 1001 1001 1001 0111 0001 0110",
    "z": "0000 0000 1111 0001 0110 1000 1111",
    "0": "0110 1001 1011 1101 1001 1001 0110",
    "1": "010 110 010 010 010 010 111",
    "2": "0110 1001 0001 0010 0100 1000 1111",
    "3": "1110 0001 0001 0110 0001 0001 1110",
    "4": "0010 0110 1010 1010 1111 0010 0010",
    "5": "1111 1000 1110 0001 0001 1001 0110",
    "6": "0110 1000 1000 1110 1001 1001 0110",
    "7": "1111 0001 0010 0010 0100 0100 0100",
    "8": "0110 1001 1001 0110 1001 1001 0110",
    "9": "0110 1001 1001 0111 0001 0001 0110",
    "!": "1 1 1 1 1 0 1",
    '"': "101 101",
    "#": "00000 01010 11111 01010 11111 01010",
    "$": "00100 01111 10100 01110 00101 11110 00100",
    "%": "11001 11010 00010 00100 01000 01011 10011",
    "&": "01100 10010 10100 01000 10101 10010 01101",
    "'": "1 1",
    "(": "01 10 10 10 10 10 01",
    ")": "10 01 01 01 01 01 10",
    "*": "00000 10101 01110 11111 01110 10101",
    "+": "00000 00100 00100 11111 00100 00100",
    ",": "00 00 00 00 00 01 01 10",
    "-": "0000 0000 0000 1111",
    ".": "0 0 0 0 0 0 1",
    "/": "00001 00010 00010 00100 01000 01000 10000",
    ":": "0 0 0 1 0 0 1",
    ";": "00 00 00 01 00 00 01 10",
    "<": "0001 0010 0100 1000 0100 0010 0001",
    "=": "0000 0000 1111 0000 1111",
    ">": "1000 0100 0010 0001 0010 0100 1000",
    "?": "0110 1001 0001 0010 0100 0000 0100",
    "@": "01110 10001 10111 10101 10111 10000 01111",
    "[": "11 10 10 10 10 10 11",
    "\\": "10000 01000 01000 00100 00010 00010 00001",
    "]": "11 01 01 01 01 01 11",
    "^": "00100 01010 10001",
    "_": "00000 00000 00000 00000 00000 00000 00000 11111",
    "`": "10 01",
}


def title_advance(code):
    return TITLE_ADVANCES[code - TITLE_FIRST]


def _title_ink(ch):
    """The glyph of a title character as rows of 0 and 1, stretched (letters and digits) to
    its ink width, advance - 2; TITLE_ROWS rows."""
    grid = [list(map(int, row)) for row in _TITLE_GLYPHS[ch].split()]
    grid += [[0] * len(grid[0])] * (TITLE_ROWS - len(grid))
    columns = len(grid[0])
    ink_width = title_advance(ord(ch)) - 2
    width = ink_width if ch.isalnum() else min(columns, ink_width)
    # Where each column of the grid lands: the first at 0, the last at width - 1.
    at = [0] * columns if columns == 1 else [round(c * (width - 1) / (columns - 1))
                                              for c in range(columns)]
    out = [[0] * width for _ in range(TITLE_ROWS * TITLE_ROW_HEIGHT)]

    def put(x, y):
        for dy in range(TITLE_ROW_HEIGHT):
            out[y * TITLE_ROW_HEIGHT + dy][x] = 1

    def slant(row, c_from, c_to):
        """A stroke from cell (row, c_from) down to cell (row + 1, c_to), one pixel row at a
        time, so that a diagonal of a stretched glyph stays joined."""
        x0, x1 = at[c_from], at[c_to]
        steps = abs(x1 - x0)
        for k in range(1, steps):
            x = x0 + (k if x1 > x0 else -k)
            y = row * TITLE_ROW_HEIGHT + round(k * TITLE_ROW_HEIGHT / steps)
            for dy in range(TITLE_ROW_HEIGHT):
                out[y + dy][x] = 1

    for r, cells in enumerate(grid):
        for c, bit in enumerate(cells):
            if not bit:
                continue
            put(at[c], r)
            if c + 1 < columns and cells[c + 1]:
                for x in range(at[c], at[c + 1] + 1):
                    put(x, r)
            if r + 1 < len(grid):
                below = grid[r + 1]
                for step in (-1, 1):
                    n = c + step
                    # Only a true diagonal: neither cell has a neighbour that joins them.
                    if 0 <= n < columns and below[n] and not cells[n] and not below[c]:
                        slant(r, c, n)
    return out


def title_font_entry(value):
    """Sprite 30: one frame per character 33..122, as wide as the glyph's ink (advance - 2
    for letters and digits) and TITLE_ROWS * 2 pixels high, pivot at the top-left corner."""
    glyphs = [_title_ink(chr(code)) for code in range(TITLE_FIRST, TITLE_LAST + 1)]
    strip = Strip([(len(g[0]), len(g)) for g in glyphs])
    for i, glyph in enumerate(glyphs):
        x, y = strip.origins[i]
        for dy, row in enumerate(glyph):
            for dx, bit in enumerate(row):
                if bit:
                    strip.canvas.fill(x + dx, y + dy, 1, 1, value)
    return strip.entry()


# The title font is a dark grey: the text routines add their colour to it (the titles of the
# boxes a dark red with a lighter red edge, the login screen's captions their own colours), so
# white glyphs would stay white whatever colour a caption asks for.
TITLE_GLYPH = cube(51, 51, 51)


def sprites_sprfonts_pak():
    """Entry 0: the title font (characters 33..122); entry 1: the plain font (32..126)."""
    return pak([title_font_entry(TITLE_GLYPH), font_entry(32, 126, 1, WHITE, advance=5)])


# The digit font is drawn added three times, the last copy shifted by the figure's colour, one and
# two pixels apart: a dim glyph keeps that copy's shape standing out of the other two.
DIGIT_GREY = cube(51, 51, 51)


def sprites_interface2_pak():
    """Entry 0: the digit font (frames 6..15 the digits) with the crafting art of craft_art at
    frames 1 and 2; 1: one style of 95 glyphs; 2 and 3: small interface boxes, entry 3 with the
    crafting box at frame 0."""
    import craft_art
    digits = font_entry(42, 57, 1, DIGIT_GREY, drawn=craft_art.digit_sprite_frames())
    styles = font_entry(32, 126, 1, WHITE, advance=5)
    return pak([digits, styles, boxes_entry(4, 16, 16, 2),
                boxes_entry(4, 16, 16, 6, drawn=craft_art.craft_box_frames())])


# ---- World: tiles, objects, items, characters and monsters ----

# The ground tiles' families (maptiles1 entries 0 to 3: grass, road, field and stone), four
# frames each of nearly one colour, without an edge: neighbouring tiles differ by a few steps of
# each channel, so the ground reads as one calm surface.
GROUND_FAMILIES = [GRASS_RGB, ROAD_RGB, FIELD_RGB, STONE_RGB]


def ground_colours():
    """Every colour the ground tiles show."""
    return [rgb for family in GROUND_FAMILIES for rgb in family]


def tiles_entry(family):
    """Flat 32 x 32 tiles, one frame per colour of the family."""
    strip = Strip([(32, 32)] * len(family))
    for i, rgb in enumerate(family):
        strip.box(i, extra(rgb))
    return strip.entry()


def sprites_maptiles1_pak():
    """Entry 0 grass, entry 1 road, entries 2..3 more ground."""
    return pak([tiles_entry(family) for family in GROUND_FAMILIES])


def _building_entry(colours, edge, w, h):
    """Pieces of a building standing on their bottom centre: muted boxes with an edge a little
    darker, so that a row of them reads as one wall."""
    strip = Strip([(w, h)] * len(colours), "bottom")
    for i, rgb in enumerate(colours):
        strip.box(i, extra(rgb), extra(edge))
    return strip.entry()


def sprites_objects1_pak():
    """Entry 0: wall pieces."""
    return pak([_building_entry(WALL_RGB, WALL_EDGE_RGB, 32, 48)])


def sprites_objects2_pak():
    """Entry 0: house pieces."""
    return pak([_building_entry(HOUSE_RGB, HOUSE_EDGE_RGB, 32, 64)])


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
        "sprites/Barra.apk": lambda: apk([panel_entry(0)]),
        "sprites/Barra800.apk": lambda: apk([panel_entry(1)], small),
        "sprites/Barra1024.apk": lambda: apk([panel_entry(2)], small),
        "sprites/BarraC.apk": lambda: apk([small_bar_entry()]),
        "sprites/Barra-New.apk": lambda: apk([gauge_bars_entry()], small),
        "sprites/StatusMag.apk": lambda: apk([effect_icons_entry()]),
        "sprites/DialogText.pak": sprites_dialogtext_pak,
        "sprites/NewCharacter.pak": lambda: pak([new_character_panel_entry()]),
        "sprites/smallbutton.pak": lambda: small_buttons_pak(76, 22),
        "sprites/newpanelbuts.pak": lambda: small_buttons_pak(86, 24),
        "sprites/arrows.pak": lambda: pak([boxes_entry(1, 10, 10, 0, WHITE),
                                           boxes_entry(1, 10, 10, 1, WHITE)]),
        "sprites/New-Dialog.pak": lambda: dialog_art_pak(0, SCREEN_SIZES[0]),
        "sprites/New-Dialog2.pak": lambda: dialog_art_pak(3, SCREEN_SIZES[1]),
        "sprites/New-Dialog3.pak": lambda: dialog_art_pak(6, SCREEN_SIZES[2]),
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
