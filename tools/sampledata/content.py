"""The content files of the sample tree that the client reads at start-up: manufacture
recipes, item names, spells, skills, the numbered game texts, quests and achievements.

Written with CR-LF line ends, as the Windows tools that edit these files write them.
"""

import craft_items

# Internal item name and the name shown to the player.
ITEM_NAMES = [
    ("Dagger", "Dagger"),
    ("ShortSword", "Short Sword"),
    ("LongSword", "Long Sword"),
    ("IronSword", "Iron Sword"),
    ("BattleAxe", "Battle Axe"),
    ("ShortBow", "Short Bow"),
    ("Arrow", "Arrow"),
    ("WoodShield", "Wooden Shield"),
    ("IronShield", "Iron Shield"),
    ("LeatherArmor", "Leather Armour"),
    ("LeatherCap", "Leather Cap"),
    ("ChainMail(M)", "Chain Mail (M)"),
    ("ChainMail(W)", "Chain Mail (W)"),
    ("LeatherBoots", "Leather Boots"),
    ("Cloak", "Travelling Cloak"),
    ("RedPotion", "Healing Potion"),
    ("BluePotion", "Mana Potion"),
    ("GreenPotion", "Stamina Potion"),
    ("Gold", "Gold Coins"),
    ("IronOre", "Iron Ore"),
    ("IronBar", "Iron Bar"),
    ("Coal", "Coal"),
    ("Wood", "Timber"),
    ("Cloth", "Cloth"),
    ("Thread", "Thread"),
    ("Dye", "Blue Dye"),
    ("Leather", "Tanned Leather"),
    ("Herb", "Healing Herb"),
    ("EmptyBottle", "Empty Bottle"),
    ("PickAxe", "Pick Axe"),
    ("FishingRod", "Fishing Rod"),
    ("Fish", "Raw Fish"),
    ("Bread", "Loaf of Bread"),
    ("RecallScroll", "Scroll of Recall"),
]
# The stones, recipes, materials, products and base items of crafting.
ITEM_NAMES += craft_items.item_names()

# Spell number, name ('-' shows as a blank), mana cost, Int required, price, further value,
# two values the client skips, and the magic-shop flag.
SPELLS = [
    (0, "Magic-Missile", 4, 10, 100, 1, 0, 0, 1),
    (1, "Heal", 6, 12, 150, 1, 0, 0, 1),
    (2, "Create-Food", 5, 10, 200, 1, 0, 0, 1),
    (3, "Light", 3, 10, 80, 1, 0, 0, 1),
    (4, "Energy-Bolt", 9, 20, 400, 2, 0, 0, 1),
    (5, "Recall", 12, 24, 600, 2, 0, 0, 1),
    (6, "Defence-Shield", 14, 28, 900, 2, 0, 0, 1),
    (7, "Fire-Ball", 18, 34, 1500, 3, 0, 0, 1),
    (8, "Great-Heal", 20, 40, 2000, 3, 0, 0, 1),
    (9, "Lightning-Arrow", 24, 46, 2800, 3, 0, 0, 1),
    (10, "Invisibility", 28, 52, 3600, 4, 0, 0, 1),
    (11, "Ice-Storm", 34, 60, 5000, 4, 0, 0, 0),
    (12, "Summon-Creature", 40, 70, 7000, 5, 0, 0, 0),
    (20, "Meteor-Strike", 60, 100, 20000, 6, 0, 0, 0),
]

# Skill number, name, usable from the skill dialog, use kind.
SKILLS = [
    (0, "Mining", 1, 0),
    (1, "Fishing", 1, 0),
    (2, "Farming", 1, 0),
    (3, "Magic-Resistance", 0, 1),
    (4, "Magic", 0, 1),
    (5, "Hand-Attack", 0, 1),
    (6, "Archery", 0, 1),
    (7, "Short-Sword", 0, 1),
    (8, "Long-Sword", 0, 1),
    (9, "Fencing", 0, 1),
    (10, "Axe", 0, 1),
    (11, "Shield", 0, 1),
    (12, "Alchemy", 1, 2),
    (13, "Manufacturing", 1, 2),
    (14, "Hammer", 0, 1),
    (15, "Staff", 0, 1),
    (16, "Poison-Resistance", 0, 1),
    (17, "Crafting", 1, 2),
]

# Product, skill level, up to six ingredients with their counts, the product's sprite and
# frame (a picture of item_art's: the bag's potion, the weapons and the shield, craft_items'
# iron bar), and the maximum skill level.
RECIPES = [
    ("IronBar", 10, [("IronOre", 2), ("Coal", 1)], *craft_items.IRON_BAR, 30),
    ("Dagger", 20, [("IronBar", 1), ("Wood", 1)], 1, 0, 40),
    ("ShortSword", 30, [("IronBar", 2), ("Wood", 1)], 1, 1, 50),
    ("LongSword", 40, [("IronBar", 3), ("Wood", 1), ("Leather", 1)], 1, 2, 60),
    ("IronShield", 35, [("IronBar", 3), ("Wood", 2)], 1, 7, 55),
    ("Cloak", 15, [("Cloth", 2), ("Thread", 4), ("Dye", 1)], 6, 0, 40),
    ("LeatherBoots", 20, [("Leather", 2), ("Thread", 2)], 7, 0, 45),
    ("RedPotion", 10, [("Herb", 2), ("EmptyBottle", 1)], 6, 1, 30),
]

# The numbered game texts; a text's number is its line. The banners and war reports take
# them by number (0, 9, 10, 11, 14-16, 18-20, 57 and 91 as banners; 2-8, 22-56 and 58-90 in
# reports), so every number up to 91 has its text.
GAME_MESSAGES = [
    "The crusade has begun! Every citizen to the middleland!",  # 0
    "The crusade will begin soon.",
    "Report on the side of Aresden:",
    "The state of the war at this hour.",
    "Enemy structures destroyed:",
    "Own structures lost:",
    "Enemy soldiers slain:",
    "Report on the side of Elvine:",
    "The state of the war at this hour.",
    "The crusade has begun! Defend the mana stones!",
    "The crusade is over. Return to your town.",  # 10
    "The enemy has broken through the defence line!",
    "Your duty has been assigned.",
    "The commander has set a new teleport point.",
    "The commander has not set a construction point yet.",
    "The commander has not set a teleport point yet.",
    "You are already on the map of the teleport point.",
    "The war buildings are being repaired.",
    "The commander calls every soldier to the teleport point.",
    "A construction point has been set at",
    "The commander calls every constructor to the front.",  # 20
    "Recall points have been granted.",
    "Congratulations!",
    "Your side has honoured your service in the war.",
    "The enemy has been driven back.",
    "The war has ended in your favour.",
    "Your deeds will be remembered in the town.",
    "The town rewards its heroes.",
    "The war has gone badly.",
    "Your side could not hold the middleland.",
    "Rest now for the next crusade.",  # 30
    "The town will rebuild its defences.",
    "Every fallen soldier will be mourned.",
    "No reward is given this time.",
    "Train hard for the next war.",
    "The crusade has ended.",
    "Neither side has won the war.",
    "The two towns remain as they were.",
    "Aresden has won the war!",
    "The middleland belongs to Aresden.",
    "Elvine has won the war!",  # 40
    "The middleland belongs to Elvine.",
    "Victory is ours!",
    "Our town stands stronger than ever.",
    "The citizens celebrate in the streets.",
    "Your share of the glory is yours to keep.",
    "We have been defeated.",
    "The enemy holds the middleland.",
    "The citizens mourn in the streets.",
    "Our town will rise again.",
    "The crusade has ended without a result.",  # 50
    "You took no part in the fighting.",
    "No points were earned.",
    "The town thanks you all the same.",
    "Stand ready for the next call.",
    "Every citizen may return home.",
    "Peace returns to the middleland.",
    "The crusade has ended.",
    "Enemy buildings damaged:",
    "The enemy has broken our lines.",
    "Our defences have failed.",  # 60
    "The enemy has reached the mana stones.",
    "Fall back and defend the town!",
    "Our army broke the enemy walls!",
    "The enemy mana stones are falling.",
    "Press on to victory!",
    "Our army has crossed the enemy lines.",
    "The enemy buildings are burning.",
    "Keep up the attack!",
    "The enemy attack has failed.",
    "Our defences held the line.",  # 70
    "The enemy retreats from the middleland.",
    "Well fought, defenders!",
    "Repair the war buildings.",
    "Hold the line until the end.",
    "The enemy has destroyed our defences!",
    "Our mana stones are falling.",
    "The commander calls for aid.",
    "Every soldier to the front!",
    "Constructors, rebuild the towers!",
    "Do not let the enemy pass.",  # 80
    "The war is not lost yet.",
    "Fight on for the town!",
    "The enemy has crossed our lines.",
    "Our buildings are burning.",
    "Defend the mana collectors!",
    "Soldiers, hold the bridges!",
    "Constructors, repair the walls!",
    "The town counts on you.",
    "Do not give up the middleland.",
    "Fight to the last!",  # 90
    "The crusade will begin in five minutes.",
    "You have been recalled to your town.",
    "The server will close for maintenance soon.",
    "Welcome to the world of Kestrovia.",
    "A new event has begun.",
    "The event has ended.",
    "You cannot do that here.",
    "Your town needs you.",
    "Good hunting!",
]


def _lines(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def bitemcfg_txt():
    lines = ["// Manufacture recipes",
             "// product  level  ingredient count (six places)  sprite frame  max level", ""]
    for product, level, ingredients, sprite, frame, max_level in RECIPES:
        places = list(ingredients) + [("none", 0)] * (6 - len(ingredients))
        fields = [product, str(level)]
        for name, count in places:
            fields += [name, str(count)]
        fields += [str(sprite), str(frame), str(max_level)]
        lines.append("BuildItem = " + " ".join(fields))
    return _lines(lines)


def itemname_cfg():
    lines = ["// internal name = shown name"]
    lines += [f"Item={name}={shown}" for name, shown in ITEM_NAMES]
    return _lines(lines)


def magiccfg_txt():
    lines = ["// number  name  mana  int  price  value  -  -  in shop", ""]
    lines += ["magic = " + " ".join(str(field) for field in spell) for spell in SPELLS]
    return _lines(lines)


def skillcfg_txt():
    lines = ["// number  name  usable  use kind", ""]
    lines += ["skill = " + " ".join(str(field) for field in skill) for skill in SKILLS]
    return _lines(lines)


def gamemsglist_txt():
    for number, text in enumerate(GAME_MESSAGES):
        if ";" in text or not text:
            raise ValueError(f"game text {number}: no ';' and no empty text")
    return _lines(GAME_MESSAGES)


# Quests by file: number (its slot: contribution quests 1-99, item quests 100-199, stated
# quests 200-499), side (1 Aresden, 2 the others), target owner type, count, lowest and highest
# level, then the contribution or the reward item, the map and, for stated quests, the stat
# code and amount.
QUESTS = [
    (1, 1, 10, 20, 1, 30, 200, "middleland"),
    (2, 2, 10, 20, 1, 30, 200, "middleland"),
    (3, 1, 16, 30, 20, 80, 800, "huntzone1"),
    (4, 2, 16, 30, 20, 80, 800, "huntzone2"),
]
ITEM_QUESTS = [
    (101, 1, 14, 25, 10, 60, "LongSword", "middleland"),
    (102, 2, 14, 25, 10, 60, "IronShield", "middleland"),
    (103, 1, 22, 40, 40, 120, "RecallScroll", "huntzone1"),
]
STATED_QUESTS = [
    (201, 1, 18, 40, 30, 100, "IronShield", "middleland", 3, 2),
    (202, 2, 18, 40, 30, 100, "LeatherArmor", "middleland", 8, 5),
    (203, 1, 27, 60, 60, 180, "LongSword", "huntzone1", 7, 3),
]

# The 28 achievements of the tree, in node order: title, description, reward.
ACHIEVEMENTS = [
    ("First Steps", "Walk from one end of the town to the other.", "50 gold coins"),
    ("Hunter", "Slay ten monsters of any kind.", "100 gold coins"),
    ("Gatherer", "Pick up twenty items from the ground.", "A healing potion"),
    ("Trader", "Buy an item from a shop keeper.", "50 gold coins"),
    ("Scholar", "Learn your first spell.", "A mana potion"),
    ("Brawler", "Win a fight without a weapon.", "Leather gloves"),
    ("Angler", "Catch five fish.", "A fishing rod"),
    ("Miner", "Mine ten pieces of ore.", "A pick axe"),
    ("Apprentice", "Cast any spell fifty times.", "Two mana potions"),
    ("Wanderer", "Visit every map of the middleland.", "A scroll of recall"),
    ("Veteran", "Reach level twenty.", "200 gold coins"),
    ("Smith", "Manufacture your first item.", "An iron bar"),
    ("Alchemist", "Brew your first potion.", "An empty bottle"),
    ("Sage", "Learn ten spells.", "A mana potion"),
    ("Guardian", "Defend the town in a crusade.", "A wooden shield"),
    ("Champion", "Slay a hundred monsters.", "500 gold coins"),
    ("Master Smith", "Manufacture fifty items.", "Three iron bars"),
    ("Archmage", "Reach a magic skill of 80.", "Three mana potions"),
    ("Explorer", "Find every hidden dungeon entrance.", "A travelling cloak"),
    ("Warlord", "Lead a party to victory in a crusade.", "1000 gold coins"),
    ("Artisan", "Manufacture an item of the best quality.", "A long sword"),
    ("Seer", "Complete ten quests.", "A scroll of recall"),
    ("Hero", "Reach level eighty.", "2000 gold coins"),
    ("Legend", "Complete every quest of one town.", "An iron shield"),
    ("Grand Master", "Reach a skill of 100 in any skill.", "Five healing potions"),
    ("Conqueror", "Win three crusades.", "5000 gold coins"),
    ("Immortal", "Reach the highest level.", "10000 gold coins"),
    ("Keeper", "Complete the whole tree but this.", "The final prize"),
]


def _quest_lines(quests, what):
    # No word of a comment may begin with the record keyword.
    lines = [f"// {what}", "// number side target count min-level max-level reward map ...", ""]
    lines += ["quest = " + " ".join(str(field) for field in quest) for quest in quests]
    return _lines(lines)


def quest_txt():
    return _quest_lines(QUESTS, "Hunts rewarded with contribution")


def itemquest_txt():
    return _quest_lines(ITEM_QUESTS, "Hunts rewarded with an item")


def statedquest_txt():
    return _quest_lines(STATED_QUESTS, "Hunts rewarded with an item and a stat bonus")


def achivements_txt():
    # Only '=' and line ends separate the values, so nothing stands between '=' and a value.
    lines = []
    for title, description, reward in ACHIEVEMENTS:
        lines += [f"Title={title}", f"Description={description}", f"Reward={reward}", ""]
    return _lines(lines)


# The town's content file: the monster generators that the guide map shows as spawn spots.
# Rectangle x1 y1 x2 y2 and the monster type; the second slime lies within 30 cells of the first
# and the wide troll field is 100 cells across, so the guide map shows neither of them.
TOWN_MOB_GENERATORS = [
    (30, 15, 40, 25, 10),
    (34, 16, 44, 26, 10),
    (4, 30, 12, 40, 10),
    (52, 34, 59, 41, 14),
    (20, 36, 28, 44, 28),
    (0, 0, 100, 47, 28),
]


def town_content_txt():
    lines = ["// The sample town: its monster generators", ""]
    for number, (x1, y1, x2, y2, mob_type) in enumerate(TOWN_MOB_GENERATORS, start=1):
        lines.append(f"spot-mob-generator = {number} 1 {x1} {y1} {x2} {y2} {mob_type} 5")
    return _lines(lines)


def check():
    """Every recipe and reward names items of the item-name list, the numbers have their
    slots, and the names and texts fit their fields."""
    known = {name for name, _ in ITEM_NAMES}
    for product, _, ingredients, _, _, _ in RECIPES:
        for name in [product] + [name for name, _ in ingredients]:
            if name not in known:
                raise ValueError(f"recipe {product}: {name} has no item name")
    for name, shown in ITEM_NAMES:
        if len(name) > 20 or len(shown) > 50:
            raise ValueError(f"item name {name}: too long")
    for spell in SPELLS:
        if len(spell[1]) > 30 or not 0 <= spell[0] < 100:
            raise ValueError(f"spell {spell}")
    for skill in SKILLS:
        if len(skill[1]) > 20 or not 0 <= skill[0] < 60:
            raise ValueError(f"skill {skill}")
    for quest in QUESTS + ITEM_QUESTS + STATED_QUESTS:
        if not 1 <= quest[0] < 500 or len(quest[7]) > 19 or quest[7].startswith("quest"):
            raise ValueError(f"quest {quest}")
    for quest in ITEM_QUESTS + STATED_QUESTS:
        if quest[6] not in known:
            raise ValueError(f"quest {quest[0]}: {quest[6]} has no item name")
    for quest in STATED_QUESTS:
        if not 0 <= quest[8] < 10:
            raise ValueError(f"quest {quest[0]}: stat code {quest[8]}")
    if len(ACHIEVEMENTS) != 28:
        raise ValueError("the achievement tree has 28 nodes")
    for title, description, reward in ACHIEVEMENTS:
        if len(title) > 24 or len(description) > 99 or len(reward) > 49:
            raise ValueError(f"achievement {title}: a text too long for its field")


check()
