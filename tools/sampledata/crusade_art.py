"""The crusade's sample art and pages: the small map of the middleland with its frame, buttons,
unit and building icons and markers (sprite 72, around the guide map's dots at frames 37 and
38), the titles of the commander's, constructor's and soldier's maps (sprite 70 frames 15 to
17), and the duty and help pages 800 to 813.
"""

import interface_art as ia

# The map dialogs are 310 x 386; frame 0 is drawn 5 pixels above the box, so its map area
# (the box's x+15..x+293, y+60..y+332) starts at row 65 of the frame.
MAP_BACKGROUND_FRAME = 0
MAP_BACKGROUND_SIZE = (310, 391)
MAP_OVERLAY_FRAME = 21
MAP_OVERLAY_SIZE = (310, 386)
MAP_AREA = (15, 60, 279, 273)  # in the box
LAND = ia.cube(102, 153, 51)
WATER = ia.cube(51, 102, 204)
ROAD = ia.cube(204, 153, 102)

# Buttons (46 x 52) of the dialogs' bottom rows: frame, label, lit.
BUTTONS = {1: ("TP", False), 2: ("UNIT", False), 3: ("SET", False), 4: ("HELP", False),
           15: ("TP", True), 16: ("UNIT", True), 17: ("SET", True), 18: ("HELP", True),
           19: ("BACK", True), 20: ("BACK", False), 24: ("BLD", True), 30: ("BLD", False)}
BUTTON_SIZE = (46, 52)
# The recall units and war buildings (46 x 50), plain and lit.
ICONS = {5: "KNT", 6: "GLM", 7: "BTL", 8: "GHK", 9: "CAV", 10: "KNT", 11: "GLM", 12: "BTL",
         13: "GHK", 14: "CAV", 25: "CGT", 26: "AGT", 27: "MC", 28: "DET", 29: "CAT",
         31: "CGT", 32: "AGT", 33: "MC", 34: "DET", 35: "CAT"}
LIT_ICONS = {10, 11, 12, 13, 14, 25, 26, 27, 28, 29}
ICON_SIZE = (46, 50)
# Structures and markers on the map, centred on their cell: (side, colour). Frames 37 and 38
# are the guide map's dots, which the crusade map takes for its collectors and towers too.
MARKS = {36: (7, ia.cube(51, 51, 255)), 39: (7, ia.cube(255, 102, 51)),
         40: (7, ia.cube(153, 51, 204)), 41: (9, ia.cube(255, 153, 0)),
         42: (9, ia.cube(0, 204, 255)), 43: (9, ia.RED)}
FRAME_COUNT = 44

# Titles of the map dialogs in sprite 70, drawn at the box's corner.
TITLES = {15: "COMMANDER", 16: "CONSTRUCTOR", 17: "SOLDIER"}
TITLE_SIZE = (310, 28)


def map_frame_sizes(sizes, pivots):
    """Sets the sizes and pivots of the crusade frames in sprite 72's lists (the guide dots
    keep theirs)."""
    sizes[MAP_BACKGROUND_FRAME] = MAP_BACKGROUND_SIZE
    sizes[MAP_OVERLAY_FRAME] = MAP_OVERLAY_SIZE
    for frame in BUTTONS:
        sizes[frame] = BUTTON_SIZE
    for frame in ICONS:
        sizes[frame] = ICON_SIZE
    for frame, (side, _) in MARKS.items():
        sizes[frame] = (side, side)
        pivots[frame] = (-(side // 2), -(side // 2))


def paint_map_frame(strip, frame):
    """Paints a crusade frame; False for a frame that is not one."""
    (x, y), (w, h) = strip.origins[frame], strip.sizes[frame]
    c = strip.canvas
    if frame == MAP_BACKGROUND_FRAME:
        c.fill(x, y, w, h, ia.cube(*ia.PAPER))
        c.outline(x, y, w, h, ia.FRAME_BROWN)
        mx, my, mw, mh = MAP_AREA
        my += 5
        c.fill(x + mx, y + my, mw, mh, LAND)
        c.fill(x + mx + mw // 2 - 20, y + my, 40, mh, WATER)  # the river between the towns
        c.fill(x + mx, y + my + mh // 2, mw, 3, ROAD)
        return True
    if frame == MAP_OVERLAY_FRAME:
        mx, my, mw, mh = MAP_AREA
        c.outline(x + mx - 1, y + my - 1, mw + 2, mh + 2, ia.FRAME_BROWN)
        c.outline(x + mx - 2, y + my - 2, mw + 4, mh + 4, ia.BLACK)
        return True
    if frame in BUTTONS:
        label, lit = BUTTONS[frame]
        strip.box(frame, ia.GOLD if lit else ia.FRAME_BROWN, ia.BLACK, label,
                  ia.BLACK if lit else ia.WHITE)
        return True
    if frame in ICONS:
        lit = frame in LIT_ICONS
        strip.box(frame, ia.GOLD if lit else ia.GREY, ia.BLACK, ICONS[frame], ia.BLACK)
        return True
    if frame in MARKS:
        strip.box(frame, MARKS[frame][1], ia.BLACK)
        return True
    return False


def title_sizes(sizes):
    for frame in TITLES:
        sizes[frame] = TITLE_SIZE


def paint_title(strip, frame):
    """Paints a map dialog's title; False for another frame."""
    if frame not in TITLES:
        return False
    (x, y), (w, _) = strip.origins[frame], strip.sizes[frame]
    ia.draw_text(strip.canvas, x + (w - (len(TITLES[frame]) * 8 - 2)) // 2, y + 10,
                 TITLES[frame], ia.FRAME_BROWN, 2)
    return True


# The crusade's text pages: the start pages for travellers and each town's citizens, the help
# of each duty and of the commander's pages.
PAGES = {
    800: ["The crusade has begun.", "Travellers cannot take part in the war.",
          "Stay away from the middleland until it ends."],
    801: ["The crusade has begun!", "Citizens of Aresden, to the middleland!",
          "Choose your duty and defend the mana stones."],
    802: ["The crusade has begun!", "Citizens of Elvine, to the middleland!",
          "Choose your duty and defend the mana stones."],
    803: ["Soldier", "Fight the enemy in the middleland.",
          "Teleport to the point your commander set."],
    804: ["Soldier's teleport", "Click the teleport button once more to go.",
          "You cannot teleport within 10 seconds of taking damage."],
    805: ["Constructor", "Build war buildings at the construction point.",
          "Your commander sets the point on the map."],
    806: ["Construction", "Click a building icon to lay its base.",
          "Strike the base with a pickaxe to finish it."],
    807: ["Constructor's teleport", "Click the teleport button once more to go."],
    808: ["Commander", "Set the teleport and construction points,",
          "teleport, and recall war units with your points."],
    809: ["Teleport point", "Click a place on the map to set it."],
    810: ["Teleport", "Click the teleport button once more to go."],
    811: ["Recall", "Click a unit to recall it; guard or hold mode first."],
    812: ["Construction point", "Click a place on the map to set it."],
    813: ["Duties of the crusade", "Guild masters command, guild members fight or build,",
          "players without a guild fight."],
}
