"""The crafting items of the sample tree: a stone of each stone kind, the two upgrade stones, the
Master Craftsman's recipe items and their materials, the two products and the base items, and
the manufacture's anvil and the iron bar's ingredients. Each has the name the player sees
(ItemName.cfg) and, where it has a picture of its own, its item sprite and frame, colour and
size in the bag; item_art paints the pictures, and the test
server's crafting kit hands the items out with these pictures (picture()).

The stones, recipes and materials are frames of item sprite 6, the sprite of the potions and
other small goods: the upgrade dialog counts its stones there (frame 128 a Stone of Xelima, 129
a Stone of Merien). The products are the pictures the recipe table names: item sprite 1 frame
17 and item sprite 17 frame 5.
"""

# Name, shown name, item sprite, frame, colour (r, g, b), what it is and its size in the bag.
STONE = (14, 14)
RECIPE = (18, 22)
MATERIAL = (16, 16)
ITEMS = [
    # The stones of the stone kinds, from frame 20 in the order of the kinds.
    ("PrStone", "Stone of Poison Resistance", 6, 20, (0, 153, 0), "stone", STONE),
    ("HitStone", "Stone of Hitting Probability", 6, 21, (255, 0, 0), "stone", STONE),
    ("DefRStone", "Stone of Defense Ratio", 6, 22, (0, 0, 204), "stone", STONE),
    ("HpStone", "Stone of HP Recovery", 6, 23, (255, 102, 153), "stone", STONE),
    ("SpStone", "Stone of SP Recovery", 6, 24, (255, 255, 0), "stone", STONE),
    ("MpStone", "Stone of MP Recovery", 6, 25, (0, 204, 255), "stone", STONE),
    ("MrStone", "Stone of Magic Resistance", 6, 26, (153, 0, 204), "stone", STONE),
    ("PaStone", "Stone of Physical Absorption", 6, 27, (102, 102, 102), "stone", STONE),
    ("MaStone", "Stone of Magic Absorption", 6, 28, (102, 0, 153), "stone", STONE),
    ("CADStone", "Stone of Consecutive Damage", 6, 29, (204, 0, 0), "stone", STONE),
    ("ExpStone", "Stone of Experience", 6, 30, (0, 255, 153), "stone", STONE),
    ("GoldStone", "Stone of Gold", 6, 31, (255, 153, 0), "stone", STONE),
    ("PoisonStone", "Stone of Poison", 6, 32, (102, 204, 0), "stone", STONE),
    ("LightStone", "Stone of Light", 6, 33, (255, 255, 204), "stone", STONE),
    ("StrongStone", "Stone of Strength", 6, 34, (153, 51, 0), "stone", STONE),
    # The recipe items, from frame 40 in the order of the recipe table.
    ("DemonSlayerRecipe", "Demon Slayer Recipe", 6, 40, (204, 153, 102), "recipe", RECIPE),
    ("KlonessWandRecipe", "Kloness Wand Recipe", 6, 41, (153, 204, 204), "recipe", RECIPE),
    # The materials of the two recipes, from frame 48.
    ("DemonHeart", "Demon Heart", 6, 48, (153, 0, 0), "material", MATERIAL),
    ("DemonEye", "Demon Eye", 6, 49, (255, 51, 0), "material", MATERIAL),
    ("DemonMeat", "Demon Meat", 6, 50, (204, 51, 102), "material", MATERIAL),
    ("DemonLeather", "Demon Leather", 6, 51, (102, 51, 51), "material", MATERIAL),
    ("UnicornHeart", "Unicorn Heart", 6, 52, (255, 204, 255), "material", MATERIAL),
    ("UnicornHorn", "Unicorn Horn", 6, 53, (204, 255, 255), "material", MATERIAL),
    ("UnicornMeat", "Unicorn Meat", 6, 54, (255, 204, 153), "material", MATERIAL),
    ("UnicornLeather", "Unicorn Leather", 6, 55, (204, 204, 255), "material", MATERIAL),
    # The manufacture's tool: the client knows a smith's anvil by its tool frame.
    ("SmithsAnvil", "Smith's Anvil", 6, 113, (102, 102, 153), "tool", (22, 16)),
    # The stones of the normal item upgrade.
    ("XelimaStone", "Stone of Xelima", 6, 128, (255, 0, 102), "stone", STONE),
    ("MerienStone", "Stone of Merien", 6, 129, (0, 102, 153), "stone", STONE),
    # The products, as the recipe table pictures them.
    ("DemonSlayer", "Demon Slayer", 1, 17, (102, 0, 0), "weapon", (8, 30)),
    ("KlonessWand", "Kloness Wand", 17, 5, (153, 102, 204), "weapon", (6, 30)),
]
# The iron bar that the manufacture makes (its name is content's): item sprite and frame.
IRON_BAR = (6, 56)
IRON_BAR_PICTURE = (*IRON_BAR, (153, 153, 204), "material", MATERIAL)
# The iron bar's ingredients, whose names are content's: item sprite, frame and picture.
IRON_ORE = (6, 57, (204, 102, 0), "material", MATERIAL)
COAL = (6, 58, (51, 51, 51), "material", MATERIAL)
INGREDIENT_PICTURES = {"IronOre": IRON_ORE, "Coal": COAL}
# The base items and armour of the kit, which keep the plain weapon and armour pictures.
NAMES_ONLY = [("GiantSword", "Giant Sword"), ("MagicWand", "Magic Wand"),
              ("PlateMail", "Plate Mail")]
# The equipment position a weapon is worn at.
WEAPON_POSITION = 8


def item_names():
    """(internal name, shown name) of every crafting item."""
    return [(name, shown) for name, shown, *_ in ITEMS] + NAMES_ONLY


def pictures():
    """(sprite, frame, colour, what, worn position, bag size) of every picture."""
    pictures = [(sprite, frame, rgb, what, size) for _, _, sprite, frame, rgb, what, size in ITEMS]
    pictures.append(IRON_BAR_PICTURE)
    pictures += INGREDIENT_PICTURES.values()
    return [(sprite, frame, rgb, what, WEAPON_POSITION if what == "weapon" else 0, size)
            for sprite, frame, rgb, what, size in pictures]


def picture(name):
    """The item sprite and frame of a crafting item's picture; None for an item without one."""
    for item_name, _, sprite, frame, *_ in ITEMS:
        if item_name == name:
            return sprite, frame
    if name in INGREDIENT_PICTURES:
        return INGREDIENT_PICTURES[name][:2]
    return None
