"""The content pages of the sample tree that the client reads while it runs: the goods of the
shops and trade dialogs, the text pages of the help and side menus, and the NPC talk pages.

Written with CR-LF line ends, as the Windows tools that edit these files write them.
"""

import content
import crusade_art

SHOWN = dict(content.ITEM_NAMES)

# An "Item" record: internal name, kind, equipment position, a skipped value, six effect
# values, maximum endurance, a skipped value, sprite, sprite frame, price, weight, a skipped
# value, attack speed and level limit.
def _item(name, kind, position, effects, endurance, sprite, frame, price, weight, speed=0,
          level=0):
    if name not in SHOWN:
        raise ValueError(f"{name}: a shop item needs a shown name in ItemName.cfg")
    values = [kind, position, 0, *effects, endurance, 0, sprite, frame, price, weight, 0, speed,
              level]
    if len(effects) != 6:
        raise ValueError(f"{name}: six effect values")
    return "Item = " + name + " " + " ".join(str(v) for v in values)


def _lines(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def _shop(currency, pages):
    """A shop file: an optional "Trade-Type" line, then per page its title (blanks written as
    underscores) and its items."""
    lines = ["// the goods of one shop"]
    if currency is not None:
        lines.append(f"Trade-Type = {currency}")
    for title, items in pages:
        lines.append("Title " + title.replace(" ", "_"))
        lines.extend(items)
    return _lines(lines)


GENERAL_STORE = [
    ("Potions", [
        _item("RedPotion", 7, 0, [0] * 6, 1, 6, 1, 20, 10),
        _item("BluePotion", 7, 0, [0] * 6, 1, 6, 2, 25, 10),
        _item("GreenPotion", 7, 0, [0] * 6, 1, 6, 3, 20, 10),
    ]),
    ("Travel Goods", [
        _item("Bread", 7, 0, [0] * 6, 1, 6, 8, 5, 20),
        _item("RecallScroll", 3, 0, [0] * 6, 1, 9, 0, 120, 5),
        _item("FishingRod", 10, 8, [0] * 6, 300, 7, 4, 150, 300),
    ]),
]

BLACKSMITH = [
    ("Weapons", [
        _item("Dagger", 1, 8, [1, 4, 0, 1, 4, 0], 300, 1, 0, 25, 100, 1, 1),
        _item("ShortSword", 1, 8, [1, 6, 0, 1, 6, 0], 700, 1, 1, 80, 600, 3, 1),
        _item("LongSword", 1, 8, [1, 8, 0, 1, 8, 0], 1400, 1, 2, 250, 1200, 5, 10),
        _item("BattleAxe", 1, 8, [2, 6, 0, 2, 6, 0], 1800, 1, 5, 420, 1600, 7, 20),
    ]),
    ("Armour", [
        _item("WoodShield", 1, 7, [2, 0, 0, 0, 0, 0], 500, 2, 0, 40, 400),
        _item("LeatherArmor", 1, 3, [4, 0, 0, 0, 0, 0], 900, 3, 0, 120, 800),
        _item("LeatherCap", 1, 1, [2, 0, 0, 0, 0, 0], 400, 4, 0, 40, 200),
        # Armour for one body only, asking for dexterity (stat kind 11) above a value.
        _item("ChainMail(M)", 1, 3, [10, 0, 0, 11, 30, 0], 1600, 3, 0, 600, 900),
        _item("ChainMail(W)", 1, 3, [10, 0, 0, 11, 30, 0], 1600, 3, 0, 600, 900),
    ]),
]

TRADE_LISTS = {
    "TradeEk.cfg": ("EnemyKills", [("Hunter Gear", [
        _item("IronShield", 1, 7, [6, 0, 0, 0, 0, 0], 2400, 2, 1, 2, 900),
    ])]),
    "TradeContrib.cfg": ("Contributions", [("Town Rewards", [
        _item("Cloak", 1, 10, [1, 0, 0, 0, 0, 0], 600, 3, 4, 15, 300),
    ])]),
    "TradeCoins.cfg": ("Coins", [("Coin Goods", [
        _item("RedPotion", 7, 0, [0] * 6, 1, 6, 1, 2, 10),
        _item("BluePotion", 7, 0, [0] * 6, 1, 6, 2, 2, 10),
    ])]),
}

# Text pages by file number: the help pages, the news page the server replaces, the side
# menu's Information and Drop List pages.
TEXT_PAGES = {
    900: ["Welcome to the world.", "", "Walk by clicking a free spot on the ground.",
          "Hold Shift while clicking to run."],
    901: ["Fighting", "Click a monster to attack it.", "Press Ctrl+A to toggle the combat mode."],
    # The side menu's pages 1000, 2000 and 3000 come with its art (side_menu_art.py).
}

# NPC talk pages by file number (the NPC's talk value plus 20); page 21 is also the first
# quest's offer.
NPC_TALK_PAGES = {
    21: ["Greetings, traveller.", "The slimes west of town have grown bold.",
         "Bring me proof of ten of them, and you shall be rewarded."],
    22: ["I keep what you cannot carry.", "Come back whenever you need your things."],
    23: ["Fine steel, fairly priced.", "Bring me broken weapons and I will mend them."],
    27: ["Our scouts are stretched thin.", "Watch the enemy for us."],
    30: ["The war council has a task for the brave."],
}


def outputs():
    """Each content page of the tree and the function that makes its bytes."""
    files = {
        # The shop keeper opens shop 1, the blacksmith shop 2.
        "contents/contents1.txt": lambda: _shop(None, GENERAL_STORE),
        "contents/contents2.txt": lambda: _shop(None, BLACKSMITH),
    }
    for name, (currency, pages) in TRADE_LISTS.items():
        files["contents/" + name] = lambda c=currency, p=pages: _shop(c, p)
    for number, lines in {**TEXT_PAGES, **NPC_TALK_PAGES, **crusade_art.PAGES}.items():
        files[f"contents/contents{number}.txt"] = lambda ls=lines: _lines(ls)
    return files
