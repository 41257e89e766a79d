"""Generates the sample data tree that the client and its tests run on.

Usage: python3 tools/sampledata/generate.py <out dir>

One small function per output file; the output is the same bytes on every run.
"""

import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

import archive  # noqa: E402
import art  # noqa: E402
import bmp  # noqa: E402
import character_files  # noqa: E402
import content  # noqa: E402
import content_pages  # noqa: E402
import friends_art  # noqa: E402
import craft_art  # noqa: E402
import exchange_art  # noqa: E402
import guide_map_art  # noqa: E402
import interface_art  # noqa: E402
import item_art  # noqa: E402
import maps  # noqa: E402
import market_art  # noqa: E402
import owner_art  # noqa: E402
import personal_art  # noqa: E402
import side_menu_art  # noqa: E402
import sounds  # noqa: E402
import stall_art  # noqa: E402

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (128, 128, 128)
RED = (220, 40, 40)
GREEN = (40, 200, 60)
BLUE = (40, 80, 230)
YELLOW = (240, 220, 40)
CYAN = (40, 220, 220)
ORANGE = (250, 140, 20)
PURPLE = (150, 50, 200)
TEAL = (20, 140, 130)


def sprites_boxes_pak():
    """Magenta transparent. Entry 0: four outlined boxes of distinct colours
    in an 8-bit bitmap. Entry 1: one grey panel in a 4-bit bitmap whose biClrUsed is 0."""
    palette = [MAGENTA, WHITE, RED, GREEN, BLUE, YELLOW]
    canvas, frames = art.box_strip([2, 3, 4, 5], 16, 16, background=0, outline=1)
    boxes = archive.Entry(frames, bmp.encode(canvas.rows(), 8, palette))

    palette = [MAGENTA, BLACK, GREY, CYAN]
    canvas, frames = art.box_strip([2], 24, 12, background=0, outline=1)
    canvas.fill(3, 3, 4, 4, 3)  # a cyan mark in the panel's top-left corner shows orientation
    panel = archive.Entry(frames, bmp.encode(canvas.rows(), 4, palette, clr_used_zero=True))

    return archive.encode([boxes, panel], "pak")


def sprites_swatches_apk():
    """Black transparent. Entry 0: three outlined swatches in a 24-bit
    bitmap. Entry 1: one white outline in a 1-bit bitmap."""
    canvas, frames = art.box_strip([ORANGE, PURPLE, TEAL], 8, 8, background=BLACK, outline=WHITE)
    swatches = archive.Entry(frames, bmp.encode(canvas.rows(), 24))

    canvas, frames = art.box_strip([0], 12, 12, background=0, outline=1)
    outline = archive.Entry(frames, bmp.encode(canvas.rows(), 1, [BLACK, WHITE]))

    return archive.encode([swatches, outline], "apk")


def sprites_trees1_pak():
    """The tree archive the client checks for at start-up and at every activation: one entry
    of two green tree shapes (magenta transparent) in an 8-bit bitmap."""
    palette = [MAGENTA, BLACK, GREEN, (110, 70, 30)]
    canvas, frames = art.box_strip([2, 2], 24, 32, background=0, outline=1)
    canvas.fill(11, 24, 3, 8, 3)  # a trunk under the first crown
    return archive.encode([archive.Entry(frames, bmp.encode(canvas.rows(), 8, palette))], "pak")


# Each output file of the tree and the function that makes its bytes.
OUTPUTS = {
    "sprites/boxes.pak": sprites_boxes_pak,
    "sprites/swatches.apk": sprites_swatches_apk,
    "sprites/TREES1.PAK": sprites_trees1_pak,
    "contents/BItemcfg.txt": content.bitemcfg_txt,
    "contents/ItemName.cfg": content.itemname_cfg,
    "contents/magiccfg.txt": content.magiccfg_txt,
    "contents/Skillcfg.txt": content.skillcfg_txt,
    "contents/GameMsgList.txt": content.gamemsglist_txt,
    "contents/Quest.txt": content.quest_txt,
    "contents/ItemQuest.txt": content.itemquest_txt,
    "contents/StatedQuest.txt": content.statedquest_txt,
    "contents/Achivements.txt": content.achivements_txt,
}
# The interface, screen, font, map, item, character and monster archives.
OUTPUTS.update(interface_art.outputs())
# The character and monster archives, which replace the interface art's simpler ones.
OUTPUTS.update(owner_art.outputs())
# The bag and paper-doll pictures of the items, which replace the plainer boxes.
OUTPUTS.update(item_art.outputs())
# The side menu's panel, boxes and pages, and the archives its settings switch to.
OUTPUTS.update(side_menu_art.outputs())
OUTPUTS.update(personal_art.outputs())
# The sound banks and the music, one entry per wave file.
OUTPUTS.update(sounds.outputs())
# The map files.
OUTPUTS.update(maps.outputs())
# The shop goods, text pages and NPC talk pages.
OUTPUTS.update(content_pages.outputs())
# The guide map's pictures of the town and the town's monster generators.
OUTPUTS.update(guide_map_art.outputs())
# The friends dialog's background and the rebirth dialog's wide button.
OUTPUTS.update(friends_art.outputs())
# The stall dialogs' paper and the market map.
OUTPUTS.update(stall_art.outputs())
# The market place's and the trades' flags, list thumb and arrows, and the market officer.
OUTPUTS.update(market_art.outputs())
# The quick bar and its spell icons.
OUTPUTS.update(craft_art.outputs())
# The exchange between players.
OUTPUTS.update(exchange_art.outputs())
OUTPUTS["contents/aresden.txt"] = content.town_content_txt
OUTPUTS.update(character_files.outputs())


def check_sprite_names(paths):
    """The client reads an entry's bitmap from "<name>.apk" when that file exists and from
    "<name>.pak" otherwise, so no base name may be used by both; and a sprite keeps its
    archive's base name in 16 bytes with a terminator."""
    seen = set()
    for path in paths:
        path = pathlib.PurePosixPath(path)
        if path.parts[0] != "sprites":
            continue
        base = path.stem.lower()
        if base in seen:
            raise ValueError(f"{path}: another archive has the base name {path.stem}")
        if len(path.stem) > 15:
            raise ValueError(f"{path}: an archive base name has at most 15 characters")
        seen.add(base)


def generate(out):
    check_sprite_names(OUTPUTS)
    out = pathlib.Path(out)
    for relative, make in OUTPUTS.items():
        path = out / relative
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(make())


def main(argv):
    # An option is never an out dir: "--help" once grew a whole tree of that name.
    if len(argv) != 2 or argv[1].startswith("-"):
        print(f"usage: {argv[0]} <out dir>", file=sys.stderr)
        return 2
    generate(argv[1])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
