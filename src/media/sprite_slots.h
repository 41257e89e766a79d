// Named slots of CGame::sprites that the interface draws from. core/sprite_numbering.cpp fills
// them at start-up: each name says which archive entry lands there and what its frames hold.
#pragma once

// The bitmap fonts.
inline constexpr int SPRITE_FONT_DIGITS = 27;  // the ten digits, frame = character - 42
inline constexpr int SPRITE_FONT_STYLES = 28;  // 95 glyphs of 32..126 per style
inline constexpr int SPRITE_FONT_TITLE = 30;   // characters 33..122, frame = character - 33
inline constexpr int SPRITE_FONT_PLAIN = 31;   // characters 32..126, frame = character - 32

// "interface" entry 1: the spell book's tabs, the page marks and the warehouse's strip.
inline constexpr int SPRITE_INTERFACE_TABS = 22;
// The strip of the page numbers 1 to 10 under the warehouse's and the magic shop's lists, and
// page 1's number lit (page n's is n - 1 frames on), each drawn at the strip's own offsets.
inline constexpr int TABS_PAGE_STRIP = 19;
inline constexpr int TABS_FIRST_PAGE_LIT = 20;
// "NewExchange": the exchange box, its item frame and its lower band.
inline constexpr int SPRITE_EXCHANGE = 59;
inline constexpr int EXCHANGE_PANEL = 0;
inline constexpr int EXCHANGE_ITEM_PANE = 1;
inline constexpr int EXCHANGE_LOG_BOX = 2;
// "GameDialog" entries 0 to 4. Entry 0 holds the small boxes (frame 2: the question box).
inline constexpr int SPRITE_SMALL_BOXES = 60;
inline constexpr int SMALL_BOX_QUESTION = 2;
// Entry 1: the dialog backgrounds, their scroll arrows, thumbs and up and down buttons. The
// common background of the dialogs, and the taller one of the lists and talks (the quests, the
// help menu, the NPC talk, the sale question).
inline constexpr int SPRITE_DIALOG_BOXES = 61;
inline constexpr int BOX_BACKGROUND = 0;
inline constexpr int BOX_LIST_BACKGROUND = 2;
// Its up and down buttons, plain and lit; the steps of a count (up and down arrows); the
// character dialog's status button, lit and plain (the step up's frame).
inline constexpr int BOX_UP_LIT = 13;
inline constexpr int BOX_DOWN_LIT = 14;
inline constexpr int BOX_UP = 15;
inline constexpr int BOX_DOWN = 16;
inline constexpr int BOX_STEP_UP = 19;
inline constexpr int BOX_STEP_DOWN = 20;
inline constexpr int BOX_STATUS_BUTTON_LIT = 17;
inline constexpr int BOX_STATUS_BUTTON = 19;
// The thumb of a scrolled list's bar; the arrows that scroll a list a row up and down.
inline constexpr int BOX_LIST_THUMB = 7;
inline constexpr int BOX_ARROW_UP = 23;
inline constexpr int BOX_ARROW_DOWN = 24;
// Entry 2: the wide backgrounds of the crafting, market and friends dialogs: the list's board,
// and the item well of the upgrade and the stone craft.
inline constexpr int SPRITE_WIDE_BOXES = 62;
inline constexpr int WIDE_BOX_BOARD = 0;
inline constexpr int WIDE_BOX_ITEM_WELL = 3;
// Entry 3: the parts of the stat dialogs (level up, majesty, rank steps).
inline constexpr int SPRITE_DIALOG_PARTS = 63;
// Entry 4: the war maps and their markers, and the guide map's dot.
inline constexpr int SPRITE_WAR_MAPS = 72;
// The crusade commander's back button, lit and plain.
inline constexpr int WAR_MAP_BACK_LIT = 19;
inline constexpr int WAR_MAP_BACK = 20;
// "DialogText" entries 0 and 1: the dialog titles and the dialog buttons.
inline constexpr int SPRITE_DIALOG_TITLES = 70;
inline constexpr int SPRITE_DIALOG_BUTTONS = 71;
// Its buttons by their plain frame; the frame after each is the same button lit (ButtonFrame).
inline constexpr int BUTTON_OK = 0;
inline constexpr int BUTTON_NO = 2;
inline constexpr int BUTTON_QUESTS = 4;
inline constexpr int BUTTON_STOP = 6;  // the logout's while its countdown runs
inline constexpr int BUTTON_LOGOUT = 8;
inline constexpr int BUTTON_LEVEL_UP = 10;
inline constexpr int BUTTON_CANCEL = 16;
inline constexpr int BUTTON_YES = 18;
inline constexpr int BUTTON_MAJESTY = 20;
inline constexpr int BUTTON_CREATE = 24;
inline constexpr int BUTTON_BUY = 30;
inline constexpr int BUTTON_ACCEPT = 32;  // the exchange's and a guild request's
inline constexpr int BUTTON_REFUSE = 34;
inline constexpr int BUTTON_RESTART = 36;
inline constexpr int BUTTON_SELL = 38;
inline constexpr int BUTTON_DECLINE = 40;
inline constexpr int BUTTON_REPAIR = 42;
inline constexpr int BUTTON_PARTY = 44;
inline constexpr int BUTTON_UPGRADE = 46;
// A button's frame: its plain frame, or the lit one while the mouse is over it.
constexpr int ButtonFrame(int button, bool lit) {
    return lit ? button + 1 : button;
}
// "BarraC": the status icons of the bar and the head-up display.
inline constexpr int SPRITE_STATUS_ICONS = 86;
// The marks the head-up scores stand beside: the red side's count, the blue side's, and the
// war score's first (neutral) count.
inline constexpr int STATUS_ICON_RED_SIDE = 19;
inline constexpr int STATUS_ICON_BLUE_SIDE = 20;
inline constexpr int STATUS_ICON_NEUTRAL = 23;
// "F5" entry 1: the frame laid over the wide box of the friends and market lists.
inline constexpr int SPRITE_LIST_FRAMES = 91;
inline constexpr int LIST_FRAME_OVER_BOARD = 1;
// "interface2" entry 0, the slot of SPRITE_FONT_DIGITS: besides the digits it holds small parts,
// frame 1 the alchemy box, frame 2 a recipe's slot frame, frames 20 and 21 the skill marker.
inline constexpr int SPRITE_INTERFACE_PARTS = 27;
inline constexpr int PARTS_ALCHEMY_BOX = 1;
inline constexpr int PARTS_RECIPE_SLOT = 2;
// "interface2" entry 3: the crafting box of the manufacture dialog.
inline constexpr int SPRITE_CRAFTING_BOX = 32;
inline constexpr int CRAFTING_BOX = 0;
// "Buttons": the settings page's save button and the friends dialog's tab buttons.
inline constexpr int SPRITE_BUTTONS = 94;
// Its friends tabs from frame 0, each lit TABS_LIT_STEP frames on; and, lit on the next frame
// (ButtonFrame), the save button and the own stall's contribution and coin buttons.
inline constexpr int TABS_FIRST = 0;
inline constexpr int TABS_LIT_STEP = 3;
inline constexpr int BUTTONS_SAVE = 6;
inline constexpr int BUTTONS_CONTRIBUTION = 8;
inline constexpr int BUTTONS_COINS = 10;
// The item pictures: an item's picture is this slot plus its sprite number.
inline constexpr int SPRITE_ITEM_PICTURES = 300;
