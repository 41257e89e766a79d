"""Writes the seeds that choose a page (page_*.bin) into the corpora of the message harnesses
(fuzz/corpus/game_dispatch/, notify_dispatch/ and world_messages/): one for every dialog id,
opened and clicked once, and in the game messages' corpus the pages that show a list the
server fills, with the message that fills it (the trades, the market place, the Top 15 lists,
the guild members online, the quest offers and the character's quests, the exchange and the
city hall's teleports and quests to cancel), the pages inside the dialogs (the trades' balls
and question, the market place's post and questions, the city hall's pages, the muted names,
the craftsman's recipe list, the shop's page list and an item's detail, the warehouse's item
details, the spell book's and the skills' rows, the own stall's rows) and the bag's items let
go outside the dialogs: on the ground, on a player, on the shop keepers, on the warehouse
keeper and on a monster, the NPC menu's offer answered, a count typed.

An input that chooses a page: "PAGE", the dialog id and the mode it opens with, the count of
clicks and the clicks in the topmost dialog (five bytes each: the kind, 0 for a left click, or
with its high bit set frames that pass, as many as x picks, or with its next bit the bag item
of the slot x names let go on the target its low bits pick, outside the dialogs or on the
topmost dialog, or with the bit after the number x holds typed and Enter pressed; x and y within
the box, two bytes each), the first message (two bytes of length, then the
message), the second message (the same), then the bytes that the clicks after each message
take from the input's end: three clicks read backwards, each the high bits, x, y, the kind
and, for a press, the high bits, x and y of where it is let go.

Usage: python3 fuzz/dialog_pages_seeds.py
"""

import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parents[1]
CORPUS = ROOT / "fuzz" / "corpus"

DIALOG_IDS = range(1, 87)
DLG_INVENTORY = 2
DLG_MAGIC = 3
DLG_SHOP = 11
DLG_WAREHOUSE = 14
DLG_SKILLS = 15
DLG_OWN_MARKET = 49
DLG_NPC_MENU = 20
DLG_MANUFACTURE = 26
DLG_CRUSADE_DUTY = 33
DLG_ITEM_UPGRADE = 34
DLG_ENCHANTING = 72
DLG_CITY_HALL = 13
DLG_FRIENDS = 43
DLG_QUEST_LIST = 46
DLG_SIDE_MENU = 52
DLG_MARKET_PLACE = 76
DLG_QUEST_OFFERS = 77
DLG_CHARACTER_QUESTS = 78
DLG_TRADES = 79
DLG_CHARACTER = 1
DLG_SELL_LIST = 31
DLG_SLATES = 40
DLG_QUICK_BAR = 48
DLG_HUNT_BAG = 81
DLG_STONE_CRAFT = 82

MSG_MARKET_SELLER_LIST = 0x0C53
MSG_MARKET_ITEM_LIST = 0x0C54
MSG_TRADE_LIST_1 = 0xC65D
MSG_NOTIFY = 0xDC51
NOTIFY_GUILD_MEMBER_ONLINE = 0xDC27
NOTIFY_ITEM_OBTAINED = 0xDC52
NOTIFY_MAGIC_LEARNED = 0xDC59
NOTIFY_TOP_LISTS = 0xDC49
NOTIFY_PLAY_MODE_CHANGED = 0xDE26
MSG_CITIZENSHIP_RESULT = 0xDC31
NOTIFY_PARTY = 0xDD62
NOTIFY_ENEMY_KILLS_16 = 0xDE12
NOTIFY_CONTRIBUTION_8 = 0xDE14
NOTIFY_LEVEL_UP = 0xDC64
NOTIFY_OWN_STALL_STATE = 0xDC41
NOTIFY_EXCHANGE_ITEM_ADDED = 0xDD23
DLG_PARTY = 32


def click(x, y, kind=0):
    return struct.pack("<BHH", kind, x, y)


def wait(frames):
    """Frames pass (1 to 12 of them), the topmost dialog drawn in each."""
    return struct.pack("<BHH", 0x80, frames - 1, 0)


# What a bag item let go lands on (the kind's low bits): outside the dialogs, or the topmost
# dialog.
(DROP_GROUND, DROP_PLAYER, DROP_SHOP, DROP_SHOP_24, DROP_WAREHOUSE, DROP_MONSTER,
 DROP_ON_DIALOG) = range(7)
# The demo character's bag: slot 0 holds its worn sword, slot 1 its gold (a stack), slot 2 red
# potions, slot 3 a leather cap, slot 4 a leather armour (neither worn), slot 5 blue potions.
GOLD = 1
POTION = 2
CAP = 3
ARMOUR = 4


def drop(slot, target):
    """The bag item of the slot picked up and let go outside the dialogs on the target, at the
    middle of the topmost dialog."""
    return struct.pack("<BHH", 0x40 | target, slot, 0)


def drop_on_dialog(slot, y):
    """The bag item of the slot picked up and let go on the topmost dialog, x = the slot within
    it, y given."""
    return struct.pack("<BHH", 0x40 | DROP_ON_DIALOG, slot, y)


def type_and_enter(number):
    """The number typed into the text entry, then Enter."""
    return struct.pack("<BHH", 0x20, number, 0)


# What a page act does outside the dialogs (the kind's low bits): the input's next message
# arrives, or Ctrl+F is pressed over a player beside the player, or over no one.
NEXT_MESSAGE, CTRL_F_OVER_PLAYER, CTRL_F_OVER_NO_ONE = range(3)


def act(what):
    return struct.pack("<BHH", 0x10 | what, 0, 0)


def message(data):
    return struct.pack("<H", len(data)) + data


def paged(dialog, clicks=(), first=b"", second=b"", tail=b"", mode=0):
    return (b"PAGE" + bytes([dialog, mode, len(clicks)]) + b"".join(clicks) + message(first) +
            message(second) + tail)


def tail_click(x, y, kind=0):
    """A left click at (x, y) of the topmost dialog, let go at (x, y) of the open dialog the
    kind picks (its bits from the third up; 0 the first open one); read from the input's end."""
    point = bytes([y & 0xFF, x & 0xFF, x >> 8 | y >> 8 << 4])
    return point + bytes([kind]) + point


def tail_clicks(x, y, wheel_x=None, wheel_y=None):
    """The three clicks of the walk at (x, y), then the wheel turned at (wheel_x, wheel_y) (the
    click's point when not given), which draws the topmost dialog there; read from the end."""
    wheel_x = x if wheel_x is None else wheel_x
    wheel_y = y if wheel_y is None else wheel_y
    return bytes([0, wheel_y, wheel_x, 0]) + tail_click(x, y) * 3


def game_message(msg_id, body):
    return struct.pack("<IH", msg_id, 0) + body


def text(value, size):
    return value.encode().ljust(size, b"\0")[:size]


def listing(listing_id, name, price):
    record = struct.pack("<i", listing_id) + text(name, 20) + struct.pack("<i", 1)
    record = record.ljust(56, b"\0") + struct.pack("<i", price)
    return record[:60]


def trade_offer(name, price):
    return text(name, 21) + struct.pack("<ihhh", price, 1, 0, 0)


def notification(code, body):
    return struct.pack("<IH", MSG_NOTIFY, code) + body


def item_obtained(name, count):
    """An item the server gives (not bought): a plain item of kind 0, placed in the first free
    slot of the bag."""
    body = (bytes([0]) + text(name, 20) + struct.pack("<iBBbhBHHHHB", count, 0, 0, 0, 0, 0, 1, 1,
                                                        0, 0, 0) +
            struct.pack("<HIb", 0, 0, 0))
    return notification(NOTIFY_ITEM_OBTAINED, body)


def own_offer_listed(slot, name):
    """The server lists the player's own bag item of the slot in the exchange."""
    body = (struct.pack("<hhhibiih", 1000 + slot, 6, 2, 1, 0, 120, 300, 100) + text(name, 20) +
            text("Aldric", 10) + struct.pack("<Ib", 0, 0))
    return notification(NOTIFY_EXCHANGE_ITEM_ADDED, body)


def top_list(list_number, assassin=False):
    rows = []
    for k in range(15):
        name = text(f"Hunter{k}", 11)
        rows.append(name + (b"" if assassin else bytes([k % 3])) + struct.pack("<i", 90 - k))
    return notification(NOTIFY_TOP_LISTS, bytes([list_number]) + b"".join(rows))


def guild_member(rank, name):
    return notification(NOTIFY_GUILD_MEMBER_ONLINE, bytes([rank]) + text(name, 10))


def seed(name):
    """A seed of the game messages' corpus, as the message it holds."""
    return (CORPUS / "game_dispatch" / name).read_bytes()


def side_menu_tab(x, y, clicks):
    """The side menu drawn once (its box takes its height), the tab at (x, y) clicked, the panel
    slid open and the clicks on its page."""
    return [wait(1), click(x, y), wait(12)] + clicks


def side_menu_top_list(choice_y):
    """The side menu drawn once (its box takes its height), its Top 15 tab clicked, the panel
    slid open and a list of the selection page chosen."""
    return side_menu_tab(140, 55, [click(140, choice_y)])


# The NPC menu's buttons: the first (Give, Sell, Deposit, Craft) and the second (Exchange,
# Repair, Recipes).
FIRST_BUTTON = click(60, 62)
SECOND_BUTTON = click(100, 62)


def inner_pages():
    """The pages inside the dialogs, and the bag's items let go outside them."""
    pages = {
        # The trades' menu: the ball conversion, a ball chosen.
        "page_trades_balls.bin": paged(DLG_TRADES, [click(100, 145), wait(1), click(100, 65)]),
        # The market place's post page, clicked.
        "page_market_post.bin": paged(DLG_MARKET_PLACE, [click(100, 80), wait(1),
                                                         click(100, 100)]),
        # The muted names' tab, a row clicked.
        "page_friends_muted.bin": paged(DLG_FRIENDS, [click(120, 350)],
                                        tail=tail_clicks(60, 57)),
        # The city hall's play mode question.
        "page_city_hall_play_mode.bin": paged(DLG_CITY_HALL, [click(100, 180), wait(1),
                                                              click(60, 300)]),
        # The city hall's prize gold (the demo character has 15 to take), its question answered.
        "page_city_hall_prize_gold.bin": paged(DLG_CITY_HALL, [click(100, 107), wait(1),
                                                               click(60, 300)]),
        # The citizenship pages of a traveller: the offer, the request, the grant or refusal.
        "page_city_hall_citizenship_granted.bin": citizenship(1),
        "page_city_hall_citizenship_refused.bin": citizenship(0),
        "page_city_hall_citizenship_unasked.bin": citizenship(0, points="unasked"),
        # The hero items listed; an item chosen, its question shown; its question answered.
        "page_city_hall_hero_items.bin": hero_items((HERO_ENTRY, NO_ROW, NO_ROW)),
        "page_city_hall_hero_item_confirm.bin": hero_items((HERO_ENTRY, HAUBERK, NO_ROW)),
        "page_city_hall_hero_item_taken.bin": hero_items((HERO_ENTRY, HAUBERK, YES)),
        # The Dark Knight items listed for a character of the top level; an item taken.
        "page_city_hall_dk_items.bin": dark_knight_items((DK_ENTRY, NO_ROW, NO_ROW)),
        "page_city_hall_dk_item_taken.bin": dark_knight_items((DK_ENTRY, DK_WAND, NO_ROW)),
        # The edition hero items of the officer's menu, on a server that turns on the alternate
        # dialog art; a row clicked.
        "page_city_hall_edition_items.bin": edition_hero_items(),
        # The craftsman's check, with the bag the server sends holding what a recipe needs.
        "page_recipe_craft.bin": recipe_craft(),
        # A party made and its members listed.
        "page_party_members.bin": party_members(),
        # The city hall officer's menu, from the NPC menu's offer.
        "page_city_hall_officer.bin": paged(DLG_NPC_MENU, [FIRST_BUTTON, wait(1),
                                                           click(100, 100)], mode=9),
        # The city hall's question about a quest to cancel, clicked on neither button.
        "page_city_hall_quest_cancel.bin": quest_cancel(NOWHERE_ON_QUESTION),
        # The same question answered with Yes: the cancel goes out and the city hall closes back
        # to the quest list.
        "page_city_hall_quest_cancel_yes.bin": quest_cancel(YES),
        # The general store (shop 1): its page list drawn, the first page chosen, its first item
        # chosen; the detail drawn, and its quantity raised.
        "page_shop_detail.bin": paged(DLG_SHOP, [wait(1), click(100, 70), click(100, 55)],
                                      tail=tail_clicks(170, 215), mode=1),
        # The warehouse's first page, the mouse over its first row: the item's details.
        "page_warehouse_details.bin": paged(DLG_WAREHOUSE, [], tail=tail_clicks(5, 5, 100, 115)),
        # The gold dropped on the own stall, which refuses it, and a price typed with no entry
        # open.
        "page_own_market_drop.bin": paged(DLG_OWN_MARKET, [drop_on_dialog(GOLD, 100),
                                                           type_and_enter(50)],
                                          tail=tail_clicks(100, 55)),
        # The cap and the armour dropped on the own stall and priced; the mouse over the first
        # row draws its tooltip, and that row clicked three times takes the cap off, then the
        # armour moved up into its place, then nothing.
        "page_own_market_rows.bin": paged(DLG_OWN_MARKET, [drop_on_dialog(CAP, 100),
                                                           type_and_enter(50),
                                                           drop_on_dialog(ARMOUR, 100),
                                                           type_and_enter(70)],
                                          tail=tail_clicks(100, 55)),
        # The gold dropped on the ground, its count typed and given.
        "page_drop_gold_ground_count.bin": paged(DLG_INVENTORY, [drop(GOLD, DROP_GROUND),
                                                                 type_and_enter(10)]),
        # A spell learned while the book shows its circle: its row drawn and clicked.
        "page_magic_spell_row.bin": paged(
            DLG_MAGIC, [], notification(NOTIFY_MAGIC_LEARNED, bytes([0]) + text("Magic-Missile", 30)),
            tail=tail_clicks(60, 75)),
        # The skills list with its rows.
        "page_skills_rows.bin": paged(DLG_SKILLS, [], tail=tail_clicks(5, 5, 60, 50)),
        # Ctrl+F over a player beside the demo character, then over no one: the player becomes
        # a friend and the friends dialog opens on the friends' tab; the row drawn and clicked.
        "page_friends_added.bin": paged(0, [act(CTRL_F_OVER_PLAYER), act(CTRL_F_OVER_NO_ONE)],
                                        tail=tail_clicks(60, 57)),
        # Manufacture's recipe list; the server gives the first recipe's ingredients (the iron
        # bar's: two iron ore and a coal, into the first free slots 6 and 7), which lists it
        # as one that can be made; the recipe chosen, the ingredients dragged into its slots,
        # Manufacture clicked, and the work drawn.
        "page_manufacture_running.bin": paged(
            DLG_MANUFACTURE, [act(NEXT_MESSAGE), act(NEXT_MESSAGE), wait(1), click(100, 70),
                              drop_on_dialog(6, 228), drop_on_dialog(7, 228), click(200, 355),
                              wait(1)],
            item_obtained("IronOre", 2), item_obtained("Coal", 1), mode=3),
        # Manufacture's recipe list, its first recipe chosen and clicked.
        "page_manufacture_recipe.bin": paged(DLG_MANUFACTURE, [wait(1), click(100, 70), wait(1),
                                                               click(40, 40)], mode=3),
    }
    # The pages that the opening's mode chooses, drawn in a frame, then clicked: manufacture,
    # the item upgrade, enchanting and the crusade duty.
    for dialog, modes in ((DLG_MANUFACTURE, range(1, 9)), (DLG_ITEM_UPGRADE, range(1, 9)),
                          (DLG_ENCHANTING, range(0, 4)), (DLG_CRUSADE_DUTY, range(1, 3))):
        for mode in modes:
            pages[f"page_{dialog:02d}_mode_{mode}.bin"] = paged(dialog, [wait(1), click(40, 40)],
                                                                mode=mode)
    # The cap let go on each dialog that takes a bag item, opened on the page that takes it
    # (the stall and manufacture have seeds of their own above; the exchange below).
    for dialog, mode in ((DLG_CHARACTER, 0), (DLG_INVENTORY, 0), (DLG_WAREHOUSE, 0),
                         (DLG_SELL_LIST, 0), (DLG_ITEM_UPGRADE, 6), (DLG_SLATES, 1),
                         (DLG_QUICK_BAR, 0), (DLG_ENCHANTING, 1), (DLG_MARKET_PLACE, 1),
                         (DLG_HUNT_BAG, 0), (DLG_STONE_CRAFT, 1)):
        pages[f"page_{dialog:02d}_drop.bin"] = paged(dialog, [wait(1), drop_on_dialog(CAP, 100),
                                                              wait(1)], mode=mode)
    targets = {"ground": DROP_GROUND, "player": DROP_PLAYER, "shop": DROP_SHOP,
               "shop_24": DROP_SHOP_24, "warehouse": DROP_WAREHOUSE, "monster": DROP_MONSTER}
    for name, target in targets.items():
        for item, slot in (("potion", POTION), ("gold", GOLD)):
            pages[f"page_drop_{item}_{name}.bin"] = paged(DLG_INVENTORY, [drop(slot, target)])
        # The offer answered with its first button, then its second.
        for answer, button in (("first", FIRST_BUTTON), ("second", SECOND_BUTTON)):
            pages[f"page_drop_potion_{name}_{answer}.bin"] = paged(
                DLG_INVENTORY, [drop(POTION, target), button])
    return pages


def three_clicks(first, second, third):
    """The clicks after each message, the first one first, then the wheel turned at the middle."""
    return bytes([0, 100, 100, 0]) + tail_click(*third) + tail_click(*second) + tail_click(*first)


# The citizenship entry of the menu, the offer's Yes, the OK of an answer; a point on no button.
CITIZENSHIP_ENTRY, YES, OK, NOWHERE = (100, 80), (60, 300), (190, 300), (100, 200)
CITIZENSHIP_POINTS = {
    # The offer asked with Yes, the request page drawn; the grant's page and its OK.
    1: (CITIZENSHIP_ENTRY, YES, OK),
    # The offer asked with Yes (an answer with no request waiting changes nothing); the
    # refusal's page and its OK.
    0: (CITIZENSHIP_ENTRY, YES, OK),
    # The offer drawn and left unasked; the answer, with no request waiting, changes nothing.
    "unasked": (OK, CITIZENSHIP_ENTRY, NOWHERE),
}


def citizenship(result, points=None):
    """The city hall, the demo character made a traveller by a play mode change; the server's
    answer to a citizenship request (1 granted, home town Aresden; 0 refused) follows. The clicks
    after each message are (the first one first) the three of CITIZENSHIP_POINTS."""
    traveller = notification(NOTIFY_PLAY_MODE_CHANGED, text("NONE", 10))
    answer = struct.pack("<IH", MSG_CITIZENSHIP_RESULT, result) + text("aresden", 10)
    return paged(DLG_CITY_HALL, [], traveller, answer,
                 tail=three_clicks(*CITIZENSHIP_POINTS[points if points is not None else result]))


# A point on the quest cancel question that is on neither button.
NOWHERE_ON_QUESTION = (100, 120)


def quest_cancel(answer):
    """The city hall's question about a quest to cancel: a quest slot filled (the second), the
    quest list's cancel entry, then that slot's row of the city hall's list clicked, then the
    question clicked at `answer`."""
    status = (CORPUS / "notify_dispatch" / "notify_quest_status_slot.bin").read_bytes()
    # Read from the end: the cancel entry, the row, the answer; the wheel over the row.
    clicks = tail_click(*answer) + tail_click(100, 135) + tail_click(100, 282)
    return paged(DLG_QUEST_LIST, [], status, tail=bytes([0, 135, 100, 0]) + clicks)


def hero_items(clicks):
    """The city hall, the demo character given 300 enemy kills, then 30 contribution, which open
    the hero items' menu entry; the clicks after each message are `clicks` (the first one
    first): after the kills alone they click no entry."""
    kills = notification(NOTIFY_ENEMY_KILLS_16, struct.pack("<H", 300))
    contribution = notification(NOTIFY_CONTRIBUTION_8, bytes([30]))
    return paged(DLG_CITY_HALL, [], kills, contribution, tail=three_clicks(*clicks))


# The hero items' menu entry, the hauberk's row (EK 100, contribution 10), a point on no row.
HERO_ENTRY, HAUBERK, NO_ROW = (100, 127), (100, 230), (100, 280)


# The Dark Knight items' menu entry, and the wand's row (open to every character).
DK_ENTRY, DK_WAND = (100, 265), (100, 130)


def dark_knight_items(clicks):
    """The city hall; the demo character rises to the top level, which opens the Dark Knight
    items' menu entry; the clicks after the message are `clicks`."""
    level = notification(NOTIFY_LEVEL_UP, struct.pack("<i", 200))
    return paged(DLG_CITY_HALL, [], level, tail=three_clicks(*clicks))


def edition_hero_items():
    """The city hall officer's NPC menu; the server sends the character's record again with the
    alternate dialog art turned on (its last byte), and the settings it has read raise the icon
    bar over the menu. Pressed there and let go on the menu's first button, the officer's menu
    opens on top with the edition hero items' entry; the entry, then a row of its page
    clicked."""
    record = bytearray((CORPUS / "world_entry" / "character.bin").read_bytes()[1:])
    record[-1] = 1
    entry, row = (100, 160), (100, 130)
    first_button = (60, 62)
    return paged(DLG_NPC_MENU, [], bytes(record),
                 tail=three_clicks(first_button, entry, row), mode=9)


def bag_record(name, count, attribute=0):
    """A bag record of the items message: the name, the count, nothing worn, the attribute."""
    record = bytearray(50)
    record[0:20] = text(name, 20)
    record[20:24] = struct.pack("<i", count)
    record[41:45] = struct.pack("<I", attribute)
    return bytes(record)


def recipe_craft():
    """The craftsman's NPC menu; the server sends the bag again (the demo bag's message, its
    first six records replaced) with the wand recipe, its four materials and a wand of a
    hitting stone of level 10; the menu's Craft finds the recipe and opens its page, whose
    Craft button is clicked."""
    items = bytearray((CORPUS / "world_entry" / "items.bin").read_bytes()[1:])
    records = [bag_record("KlonessWandRecipe", 1), bag_record("UnicornHeart", 590),
               bag_record("UnicornHorn", 940), bag_record("UnicornMeat", 2350),
               bag_record("UnicornLeather", 1560), bag_record("Wand", 1, 0x2A00)]
    first_record = 7  # after the header and the bag's count
    items[first_record:first_record + 50 * len(records)] = b"".join(records)
    menu_craft, craft_button, nowhere = (60, 62), (60, 309), (200, 200)
    return paged(DLG_NPC_MENU, [], bytes(items),
                 tail=three_clicks(menu_craft, craft_button, nowhere), mode=10)


def party_members():
    """The party dialog: the server makes a party (its result page); its OK, then the menu's
    member list asked for; the list of names arrives (the player first, so the leader's hunt mode
    box shows), and the box clicked."""
    made = notification(NOTIFY_PARTY, struct.pack("<hHH", 1, 1, 0))
    names = b"".join(text(name, 10) + b"\0" for name in ("Aldric", "Brisa"))
    members = notification(NOTIFY_PARTY, struct.pack("<hHH", 5, 1, 2) + names)
    ok, member_list, nowhere = (190, 300), (130, 130), (130, 200)
    return paged(DLG_PARTY, [], made, members, tail=three_clicks(ok, member_list, nowhere))


def list_pages():
    """The pages of the game messages' corpus that show a list the server fills."""
    offers = [trade_offer("#Aresden", 0), trade_offer("ShortSword", 120),
              trade_offer("Contrib+10", 50), trade_offer("LongBow", 300)]
    trades = game_message(MSG_TRADE_LIST_1,
                          struct.pack("<i", len(offers)) + b"".join(offers))
    sellers = game_message(MSG_MARKET_SELLER_LIST,
                           struct.pack("<H", 2) + text("Brisa", 10) + text("Cid", 10))
    listings = [listing(5, "ShortSword", 100), listing(6, "LongBow", 250)]
    items = game_message(MSG_MARKET_ITEM_LIST,
                         text("Brisa", 10) + struct.pack("<H", len(listings)) + b"".join(listings))
    own_items = game_message(MSG_MARKET_ITEM_LIST, text("Aldric", 10) +
                             struct.pack("<H", len(listings)) + b"".join(listings))
    exchange_start = seed("notify_exchange_start.bin")
    exchange_item = seed("notify_exchange_item_added.bin")
    return {
        # The enemy kills' list chosen on the side menu's Top 15 page, then the list arrives.
        "page_top_list.bin": paged(DLG_SIDE_MENU, side_menu_top_list(235), top_list(0)),
        # The assassins' list, whose rows have no town.
        "page_top_list_assassins.bin": paged(DLG_SIDE_MENU, side_menu_top_list(335),
                                             top_list(3, assassin=True)),
        # The side menu's settings: a row of the page shown first, the page button, a row of
        # the other page.
        "page_side_menu_settings.bin": paged(DLG_SIDE_MENU, side_menu_tab(
            220, 55, [click(150, 108), click(238, 85), wait(1), click(220, 205)])),
        # The side menu's commands, then its majesty prices, a row clicked.
        "page_side_menu_commands.bin": paged(DLG_SIDE_MENU, side_menu_tab(
            50, 55, [click(140, 152), wait(1), click(140, 200)])),
        # The side menu's information page, a text page.
        "page_side_menu_information.bin": paged(DLG_SIDE_MENU, side_menu_tab(230, 30, [])),
        # The guild tab of the friends dialog; the master and a member come online.
        "page_guild_online.bin": paged(DLG_FRIENDS, [click(200, 350)], guild_member(0, "Brisa"),
                                       guild_member(1, "Cid"), tail=tail_clicks(5, 5, 60, 60)),
        # The quest offers arrive; an offer of the list clicked shows it.
        "page_quest_offer.bin": paged(DLG_QUEST_OFFERS, [], seed("quest_offers_two.bin"),
                                      tail=tail_clicks(100, 112)),
        # The character's quests arrive; the first clicked shows it, its cancel asked.
        "page_character_quest.bin": paged(DLG_CHARACTER_QUESTS, [],
                                          seed("character_quests_multi.bin"),
                                          tail=tail_clicks(100, 87)),
        "page_character_quest_dismiss.bin": paged(
            DLG_CHARACTER_QUESTS, [], seed("character_quests_multi.bin"),
            tail=bytes([0, 40, 40, 0]) + tail_click(280, 40) + tail_click(100, 87) * 2),
        # An exchange starts and takes an item; the mouse over the first row of either side
        # shows that entry.
        "page_exchange_own_row.bin": paged(0, [], exchange_start, exchange_item,
                                           tail=tail_clicks(5, 5, 60, 70)),
        "page_exchange_partner_row.bin": paged(0, [], exchange_start, exchange_item,
                                               tail=tail_clicks(5, 5, 200, 70)),
        # An exchange starts (its first message arrives among the clicks); the cap and the
        # armour are dropped on it and the gold counted onto it, all three waiting for their
        # listing; then the server lists the cap.
        "page_exchange_drops.bin": paged(0, [act(NEXT_MESSAGE), drop_on_dialog(CAP, 100),
                                             drop_on_dialog(ARMOUR, 100),
                                             drop_on_dialog(GOLD, 100), type_and_enter(5)],
                                         exchange_start, own_offer_listed(CAP, "LeatherCap"),
                                         tail=tail_clicks(60, 70)),
        # The cap listed on the own stall, the stall opened and closed at once; the server's
        # answer that it is open comes after the dialog closed.
        "page_own_market_late_open.bin": paged(
            DLG_OWN_MARKET, [drop_on_dialog(CAP, 100), type_and_enter(50), click(30, 345),
                             click(180, 345), act(NEXT_MESSAGE)],
            notification(NOTIFY_OWN_STALL_STATE, bytes([1]))),
        # The city hall's teleport list asked for from its menu, and the list the server sends.
        "page_city_hall_teleports.bin": paged(DLG_CITY_HALL, [click(100, 207)],
                                              seed("teleport_list_three.bin"),
                                              tail=tail_clicks(5, 5, 100, 100)),
        # A quest slot filled; the quest list's cancel entry opens the city hall's list of the
        # quests to cancel.
        "page_city_hall_quest_cancel_list.bin": paged(
            DLG_QUEST_LIST, [], (CORPUS / "notify_dispatch" / "notify_quest_status_slot.bin")
            .read_bytes(), tail=tail_clicks(100, 282, 100, 135)),
        # The menu's first entry asks for the enemy kills' list; the list arrives; a row of it
        # clicked shows the confirmation.
        "page_trades_list.bin": paged(DLG_TRADES, [click(100, 65)], trades,
                                      tail=tail_click(100, 95)),
        # A row of the list chosen, its question clicked.
        "page_trades_confirm.bin": paged(DLG_TRADES, [click(100, 65)], trades,
                                         tail=tail_clicks(100, 95)),
        # The sellers asked for and shown; a seller clicked asks for the listings, which arrive.
        "page_market_listings.bin": paged(DLG_MARKET_PLACE, [click(100, 105)], sellers, items,
                                          tail=tail_click(100, 80)),
        # The player's own listings.
        "page_market_own_items.bin": paged(DLG_MARKET_PLACE, [click(100, 130)], own_items,
                                           tail=tail_click(100, 80)),
        # An own listing chosen, the question of its removal clicked.
        "page_market_remove.bin": paged(DLG_MARKET_PLACE, [click(100, 130)], own_items,
                                        tail=tail_clicks(100, 80)),
        # A seller chosen; a listing of the seller's, once they arrive, and its question.
        "page_market_buy.bin": paged(DLG_MARKET_PLACE, [click(100, 105)], sellers, items,
                                     tail=tail_clicks(100, 80)),
    }


def main():
    for name, first_byte in (("game_dispatch", None), ("notify_dispatch", 0),
                             ("world_messages", 0)):
        out = CORPUS / name
        for old in out.glob("page_*.bin"):
            old.unlink()
        for dialog in DIALOG_IDS:
            first = b"" if first_byte is None else bytes([first_byte])
            data = paged(dialog, [click(40, 40)], first)
            (out / f"page_{dialog:02d}.bin").write_bytes(data)
        # The craftsman's recipes, which only the menu's "Recipes" opens sized: the list, a
        # recipe's question.
        (out / "page_recipe_list.bin").write_bytes(
            paged(DLG_NPC_MENU, [SECOND_BUTTON, click(140, 90), click(140, 80)], first, mode=10))
        if name == "game_dispatch":
            for file_name, data in {**list_pages(), **inner_pages()}.items():
                (out / file_name).write_bytes(data)


if __name__ == "__main__":
    main()
