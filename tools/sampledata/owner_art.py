"""Sample art of the owners: player bodies, the garment, weapon and shield layers, NPC and
monster blocks, the companions, the effect sprites drawn over and round owners, the creation
form's bare bodies and the party gauges, as the client's loader names their archives.

Every frame is a flat box of its own colour (distinct within its sprite set, and from set to
set as far as the colour cube goes), standing on the owner's drawing point: the body is a tall
box over the point, each layer a band at its own height, the weapon to the right, the shield and
the mantle to the left, so that a picture shows which layers were drawn and in which frame.
Every pose of every motion holds all its frames: eight a direction, sixteen for casting and
four for picking up and taking damage in the garments and shields.
"""

import interface_art
from interface_art import PALETTE, Strip, apk, pak

# Palette indices of the colour cube, in a fixed order.
_CUBE = [i for i, rgb in enumerate(PALETTE) if all(v % 51 == 0 for v in rgb)
         and rgb not in ((0, 0, 0), (255, 255, 255))]
# Colour steps coprime with the cube's size give distinct colours for a whole set.
_STEP = 7

PLAYER_POSES = 12
DIRECTIONS = 8
FRAMES = 8

# Body box and the band of each layer: (width, height, pivot x, pivot y) against the point.
BODY = (14, 34, -7, -34)
LAYERS = {
    "underwear": (12, 6, -6, -16),
    "hair": (12, 6, -6, -36),
    "armour": (14, 8, -7, -28),
    "hauberk": (12, 5, -6, -22),
    "leggings": (12, 8, -6, -12),
    "shoes": (14, 4, -7, -4),
    "mantle": (4, 24, -11, -30),
    "helm": (14, 7, -7, -37),
    "weapon": (4, 26, 8, -34),
    "shield": (6, 12, -13, -26),
}


def frame_colour(seed, i):
    """The palette index of frame i of the set with that seed."""
    return _CUBE[(seed * 53 + i * _STEP) % len(_CUBE)]


def boxes(count, size, seed):
    """count frames of one box size and pivot, each its own colour."""
    w, h, px, py = size
    strip = Strip([(w, h)] * count, [(px, py)] * count)
    for i in range(count):
        strip.box(i, frame_colour(seed, i))
    return strip.entry()


def frames_per_direction(pose):
    """Frames of each direction in a garment or shield pose (casting 16, picking up and taking
    damage 4)."""
    return {8: 16, 9: 4, 10: 4}.get(pose, FRAMES)


def body_entries(seed):
    """One entry per pose and direction: the frames of that direction."""
    out = []
    for pose in range(PLAYER_POSES):
        count = 16 if pose == 8 else FRAMES
        for d in range(DIRECTIONS):
            out.append(boxes(count, BODY, seed + pose * DIRECTIONS + d))
    return out


def garment_entries(layer, seed, poses=PLAYER_POSES):
    """One entry per pose, the frames of the eight directions one after the other."""
    out = []
    for pose in range(poses):
        count = DIRECTIONS * frames_per_direction(pose)
        out.append(boxes(count, LAYERS[layer], seed + pose))
    return out


def weapon_entries(seed):
    """Seven poses of eight direction entries, each with its frames."""
    out = []
    for pose in range(7):
        for d in range(DIRECTIONS):
            out.append(boxes(FRAMES, LAYERS["weapon"], seed + pose * DIRECTIONS + d))
    return out


def shield_entries(seed):
    """Seven poses, the frames of the eight directions one after the other."""
    return [boxes(DIRECTIONS * FRAMES, LAYERS["shield"], seed + pose) for pose in range(7)]


# The companions: four sets of 48 entries (attack, attack-move, damage, dying, casting and
# standing poses of eight directions), 16 frames each.
COMPANION_ENTRIES = 48
COMPANION_FRAMES = 16
COMPANION = (10, 14, -5, -14)


def companion_entries(seed):
    return [boxes(COMPANION_FRAMES, COMPANION, seed + e) for e in range(COMPANION_ENTRIES)]


# Effect sprites over and round owners: each archive's entries as the loader counts them, every
# entry a small box standing on its point with enough frames for the longest cycle drawn (the
# direction flickers of the dying show their frame + 8).
EFFECT_FRAMES = 32
EFFECT = (12, 12, -6, -12)
EFFECT_ARCHIVES = {
    "effect5": 8,     # the auras under owners (26, 27) from its entries 1 to 7
    "effect7": 12,    # the shield and admin badge (45)
    "effect9": 21,    # status auras, sparks, the away marker and the type 64 glow (66 to 86)
    "effect10": 2,    # a status aura (87)
    "effect12": 4,    # status auras (148 to 151)
    "yseffect2": 8,   # the dying effects by direction (140 to 147)
    "yseffect3": 16,  # the burst, sparkles and rings (152 to 164)
}


def effect_entries(count, seed):
    return [boxes(EFFECT_FRAMES, EFFECT, seed + e) for e in range(count)]


def grouped(layer, groups, seed):
    """Entries of several groups of twelve poses, as the hair and underwear archives hold them."""
    out = []
    for group in range(groups):
        out += garment_entries(layer, seed + 17 * group)
    return out


def monster_entries(size, seed, poses=5):
    """poses of eight direction entries with eight frames each."""
    out = []
    for pose in range(poses):
        for d in range(DIRECTIONS):
            out.append(boxes(FRAMES, size, seed + pose * DIRECTIONS + d))
    return out


def new_character_entries(seed):
    """The creation form's sets: entry 0 the bare bodies (one frame per skin), entry 9 the hair
    styles and entry 10 the underwear (one frame each), and small pictures for the other worn
    items of the paper doll."""
    out = []
    for entry in range(15):
        if entry == 0:
            out.append(boxes(3, (20, 50, -10, -50), seed))
        elif entry == 9:
            out.append(boxes(8, (16, 8, -8, -50), seed + 9))
        elif entry == 10:
            out.append(boxes(8, (16, 8, -8, -24), seed + 10))
        else:
            out.append(boxes(2, (12, 12, 0, 0), seed + entry))
    return out


def party_bar_entry():
    """Frame 1 the empty gauge, frames 0, 2 and 3 the HP, MP and SP fill, 54 pixels wide."""
    strip = Strip([(54, 3)] * 4)
    for i, rgb in enumerate([(204, 51, 51), (51, 51, 51), (51, 102, 255), (51, 204, 51)]):
        strip.box(i, interface_art.cube(*rgb))
    return strip.entry()


# The town NPCs of the NPC menu beyond the shop keeper and the guard, by archive: sorcerer
# (19), warehouse keeper (20), blacksmith (24), city hall (25) and guild hall (26) officers,
# unicorn (32), the three town people (67 to 69), the trade officer (90) and the Master
# Craftsman (131); each standing, so that a click can pick it.
TOWN_NPC_ARCHIVES = [
    ("Gandlf", 1, (18, 44, -9, -44)), ("Howard", 1, (20, 44, -10, -44)),
    ("tom", 1, (22, 42, -11, -42)), ("William", 1, (18, 44, -9, -44)),
    ("Kennedy", 1, (18, 44, -9, -44)), ("Unicorn", 5, (30, 36, -15, -36)),
    ("McGaffin", 2, (18, 42, -9, -42)), ("Perry", 2, (16, 40, -8, -40)),
    ("Devlin", 2, (18, 42, -9, -42)), ("Gail", 1, (18, 44, -9, -44)),
]


def town_npc_outputs():
    out = {}
    for i, (name, poses, size) in enumerate(TOWN_NPC_ARCHIVES):
        out[f"sprites/{name}.pak"] = (
            lambda p=poses, sz=size, seed=900 + 40 * i: pak(monster_entries(sz, seed, poses=p)))
    out["sprites/Guard_Axe.apk"] = lambda: apk(monster_entries((18, 44, -9, -44), 1300))
    return out


def outputs():
    """Each owner archive and the function that makes its bytes. Monster blocks: slime (type
    10), orc (14), shop keeper (15, standing only), guard (21) and troll (28); the four
    companions; the effect archives of the overlays and the dying bursts."""
    out = {
        "sprites/Bm.pak": lambda: pak(body_entries(0)),
        "sprites/Wm.pak": lambda: pak(body_entries(100)),
        "sprites/Ym.pak": lambda: pak(body_entries(200)),
        "sprites/Bw.pak": lambda: pak(body_entries(300)),
        "sprites/Ww.pak": lambda: pak(body_entries(400)),
        "sprites/Yw.pak": lambda: pak(body_entries(500)),
        "sprites/Mpt.pak": lambda: pak(grouped("underwear", 8, 20)),
        "sprites/Mhr.pak": lambda: pak(grouped("hair", 8, 40)),
        "sprites/Wpt.pak": lambda: pak(grouped("underwear", 8, 60)),
        "sprites/Whr.pak": lambda: pak(grouped("hair", 8, 80)),
        "sprites/MLArmor.pak": lambda: pak(garment_entries("armour", 110)),
        "sprites/MShirt.pak": lambda: pak(garment_entries("hauberk", 120)),
        "sprites/MTrouser.pak": lambda: pak(garment_entries("leggings", 130)),
        "sprites/MShoes.pak": lambda: pak(garment_entries("shoes", 140)),
        "sprites/Mmantle01.pak": lambda: pak(garment_entries("mantle", 150)),
        "sprites/MHelm1.pak": lambda: pak(garment_entries("helm", 160)),
        "sprites/WLArmor.pak": lambda: pak(garment_entries("armour", 170)),
        "sprites/WShirt.pak": lambda: pak(garment_entries("hauberk", 180)),
        "sprites/WSkirt.pak": lambda: pak(garment_entries("leggings", 190)),
        "sprites/WTrouser.pak": lambda: pak(garment_entries("leggings", 210)),
        "sprites/WShoes.pak": lambda: pak(garment_entries("shoes", 220)),
        "sprites/Wmantle01.pak": lambda: pak(garment_entries("mantle", 230)),
        "sprites/WHelm1.pak": lambda: pak(garment_entries("helm", 240)),
        "sprites/Mswx.pak": lambda: pak(weapon_entries(250)),
        "sprites/Wswx.pak": lambda: pak(weapon_entries(260)),
        # Shield group 1 only: the entries of the other groups are missing.
        "sprites/Msh.pak": lambda: pak(shield_entries(270)),
        "sprites/Wsh.pak": lambda: pak(shield_entries(280)),
        "sprites/slm.pak": lambda: pak(monster_entries((24, 16, -12, -16), 300)),
        "sprites/Orc.pak": lambda: pak(monster_entries((22, 40, -11, -40), 340)),
        "sprites/Shopkpr.pak": lambda: pak(monster_entries((20, 42, -10, -42), 380, poses=1)),
        "sprites/Guard.pak": lambda: pak(monster_entries((18, 46, -9, -46), 420)),
        "sprites/Troll.pak": lambda: pak(monster_entries((30, 48, -15, -48), 460)),
        "sprites/item-equipM.pak": lambda: pak(new_character_entries(500)),
        "sprites/item-equipW.pak": lambda: pak(new_character_entries(520)),
        "sprites/PartyBar.apk": lambda: apk([party_bar_entry()]),
        "sprites/Magic-Effect.apk": lambda: apk(effect_entries(5, 640)),
    }
    for n in range(4):
        out[f"sprites/TutelarAngel{n + 1}.pak"] = (
            lambda seed=560 + 20 * n: pak(companion_entries(seed)))
    for i, (name, count) in enumerate(EFFECT_ARCHIVES.items()):
        out[f"sprites/{name}.pak"] = lambda count=count, seed=660 + 30 * i: pak(
            effect_entries(count, seed))
    out.update(town_npc_outputs())
    return out
