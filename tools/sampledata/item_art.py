"""Sample art of the items in the bag and worn on the character dialog's paper doll, as the
client's loader names their archives: "item-pack" holds the bag pictures and "item-ground" the
small pictures on the ground and the quick bar (entry n is item sprite n + 1), "item-equipM" and
"item-equipW" the doll of each sex (entry n is item sprite n, beside the bodies, hair and
underwear of the creation form at entries 0, 9 and 10).

Every item picture is a box of its own colour with a black edge; the same item sprite and frame
has the same colour in the bag and on the doll, so a capture tells where an item is. A worn
picture's pivot puts it on the doll's body (a box standing on the body point of the dialog)
from the anchor the dialog draws its position at, which differs by sex.
"""

import craft_items
import owner_art
from interface_art import BLACK, WHITE, Strip, boxes_entry, colour, cube, pak

# The doll archives' entries of the body (one frame per skin), the hair styles and the
# underwear.
BODY_ENTRY, HAIR_ENTRY, UNDERWEAR_ENTRY = 0, 9, 10

# The dialog draws the doll's body, hair and underwear at this point of the dialog; their
# pivots put the doll to the left of the value rows, between the three framed slots: the body
# stands from (56, 140) to (76, 260), the hair on its top and the underwear at its hips.
BODY_POINT = (171, 290)
BODY_PLACE = (56, 140, 20, 120)
HAIR_PLACE = (58, 140, 16, 8)
UNDERWEAR_PLACE = (58, 200, 16, 8)

# Where a worn picture lies on the dialog, by what it is: (left, top, width, height). The helm
# on the head, the armour on the chest, the shield at the left hand (clear of the slots at
# (25, 110) and (22, 183)) and the weapon at the right hand, below the slot at (87, 170). Each
# is wide enough for a press to pick it up: the hit test takes no point within 3 pixels of a
# picture's left or top edge.
DOLL_PLACES = {
    "weapon": (78, 198, 8, 44),
    "shield": (36, 145, 14, 24),
    "helm": (55, 130, 22, 14),
    "armour": (54, 160, 24, 36),
}
# The dialog point each equipment position is drawn at: (male, female).
POSITION_ANCHORS = {
    1: ((72, 135), (72, 139)),
    2: (BODY_POINT, BODY_POINT),
    7: ((90, 170), (84, 175)),
    8: ((57, 186), (60, 191)),
}

# The item sprites with art of their own: for each frame, its colour, what it is, the equipment
# position it is worn at (0 not wearable) and its size in the bag.
WEAPON = (8, 30)
ITEM_SPRITES = {
    1: [((204, 204, 204), "weapon", 8, WEAPON), ((255, 255, 153), "weapon", 8, WEAPON),
        ((153, 204, 255), "weapon", 8, WEAPON), ((255, 153, 102), "weapon", 8, WEAPON),
        ((204, 153, 255), "weapon", 8, WEAPON), ((153, 255, 204), "weapon", 8, WEAPON),
        ((255, 204, 204), "weapon", 8, WEAPON), ((153, 102, 51), "shield", 7, (20, 24))],
    2: [((102, 153, 204), "helm", 1, (22, 16)), ((204, 102, 51), "helm", 1, (22, 16)),
        ((153, 153, 153), "helm", 1, (22, 16)), ((51, 204, 153), "helm", 1, (22, 16))],
    3: [((51, 102, 204), "armour", 2, (26, 28)), ((153, 51, 51), "armour", 2, (26, 28)),
        ((102, 153, 51), "armour", 2, (26, 28)), ((204, 204, 102), "armour", 2, (26, 28))],
    6: [((255, 204, 0), "gold", 0, (18, 12)), ((255, 51, 51), "potion", 0, (12, 18)),
        ((51, 102, 255), "potion", 0, (12, 18)), ((51, 204, 51), "potion", 0, (12, 18))],
}



def _add_pictures(pictures):
    """Puts pictures in at their frames; the frames skipped on the way have no picture (None)."""
    for sprite, frame, rgb, what, position, size in pictures:
        frames = ITEM_SPRITES.setdefault(sprite, [])
        frames.extend([None] * (frame + 1 - len(frames)))
        frames[frame] = (rgb, what, position, size)


# The stones, recipes, materials and products of crafting.
_add_pictures(craft_items.pictures())
BAG_ENTRIES = max(8, max(ITEM_SPRITES))
# The wearable item sprites: both doll archives hold sprite n at entry n (slots 200 + n and
# 240 + n).
WORN_SPRITES = (1, 2, 3)


def item_colour(sprite, frame):
    """The colour (r, g, b) of an item picture; None for a sprite or frame without art."""
    frames = ITEM_SPRITES.get(sprite, [])
    return frames[frame][0] if 0 <= frame < len(frames) and frames[frame] else None


def bag_place(sprite, frame):
    """The picture's size (width, height) in the bag; its pivot is its top-left corner."""
    return ITEM_SPRITES[sprite][frame][3]


def doll_place(sprite, frame):
    """(left, top, width, height) of the worn picture on the dialog; None for a picture that
    is not worn."""
    _, what, position, _ = ITEM_SPRITES[sprite][frame]
    return DOLL_PLACES[what] if position else None


# A frame without a picture: one transparent pixel.
NO_PICTURE = (1, 1)


def _bag_entry(sprite):
    frames = ITEM_SPRITES[sprite]
    strip = Strip([f[3] if f else NO_PICTURE for f in frames], width=1024)
    for i, f in enumerate(frames):
        if f:
            strip.box(i, cube(*f[0]), BLACK)
    return strip.entry()


def _doll_entry(sprite, female):
    """The worn pictures of an item sprite, each at its place on the body; a frame that is not
    worn is a small box at its anchor's corner."""
    frames = ITEM_SPRITES[sprite]
    sizes, pivots = [], []
    for f in frames:
        if not f:
            sizes.append(NO_PICTURE)
            pivots.append((0, 0))
            continue
        _, what, position, _ = f
        left, top, w, h = DOLL_PLACES.get(what, (0, 0, 4, 4))
        anchor = POSITION_ANCHORS.get(position, ((0, 0), (0, 0)))[1 if female else 0]
        sizes.append((w, h))
        pivots.append((left - anchor[0], top - anchor[1]) if position else (0, 0))
    strip = Strip(sizes, pivots, width=1024)
    for i, f in enumerate(frames):
        if f:
            strip.box(i, cube(*f[0]), BLACK)
    return strip.entry()


def sprites_item_pack_pak():
    """Entry n: the bag pictures of item sprite n + 1; sprites without art of their own get two
    outlined boxes."""
    entries = []
    for n in range(BAG_ENTRIES):
        sprite = n + 1
        entries.append(_bag_entry(sprite) if sprite in ITEM_SPRITES
                       else boxes_entry(2, 24, 24, n, WHITE))
    return pak(entries)


# The ground pictures (item-ground: entry n is item sprite n + 1), which the quick bar shows
# as an item's small picture: frame 0 of every sprite a box of the entry's colour, as the
# interface art has it and the world's captures look for; every other frame with a picture
# a smaller box of its bag colour.
GROUND_BOX = (20, 20)


def ground_size(sprite, frame):
    """The size of a ground picture with a bag picture of its own (not frame 0)."""
    w, h = bag_place(sprite, frame)
    return max(6, w * 2 // 3), max(6, h * 2 // 3)


def _ground_entry(n):
    sprite = n + 1
    frames = ITEM_SPRITES.get(sprite, [])[1:]
    sizes = [GROUND_BOX] + [ground_size(sprite, i + 1) if f else NO_PICTURE
                            for i, f in enumerate(frames)]
    strip = Strip(sizes, width=1024)
    strip.box(0, colour(n), BLACK)
    for i, f in enumerate(frames, start=1):
        if f:
            strip.box(i, cube(*f[0]), BLACK)
    return strip.entry()


def sprites_item_ground_pak():
    return pak([_ground_entry(n) for n in range(BAG_ENTRIES)])


def _at_body_point(place):
    """(width, height, pivot x, pivot y) of a picture drawn at the body point that lies at the
    place (left, top, width, height)."""
    left, top, w, h = place
    return w, h, left - BODY_POINT[0], top - BODY_POINT[1]


def doll_pak(seed, female):
    """The creation form's sets, their body, hair and underwear placed on the dialog's doll,
    with the worn pictures of the wearable item sprites."""
    entries = owner_art.new_character_entries(seed)
    for entry, count, place in ((BODY_ENTRY, 3, BODY_PLACE), (HAIR_ENTRY, 8, HAIR_PLACE),
                                (UNDERWEAR_ENTRY, 8, UNDERWEAR_PLACE)):
        entries[entry] = owner_art.boxes(count, _at_body_point(place), seed + entry)
    for sprite in WORN_SPRITES:
        entries[sprite] = _doll_entry(sprite, female)
    return pak(entries)


def outputs():
    """Each item archive and the function that makes its bytes; these replace the plainer
    boxes of the interface and owner art."""
    return {
        "sprites/item-pack.pak": sprites_item_pack_pak,
        "sprites/item-ground.pak": sprites_item_ground_pak,
        "sprites/item-equipM.pak": lambda: doll_pak(500, False),
        "sprites/item-equipW.pak": lambda: doll_pak(520, True),
    }
