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
// "NewExchange": the exchange box, its item frame and its lower band.
inline constexpr int SPRITE_EXCHANGE = 59;
// "GameDialog" entries 0 to 4. Entry 0 holds the small boxes (frame 2: the question box).
inline constexpr int SPRITE_SMALL_BOXES = 60;
// Entry 1: the dialog backgrounds, their scroll arrows, thumbs and up and down buttons.
inline constexpr int SPRITE_DIALOG_BOXES = 61;
// Entry 2: the wide backgrounds of the crafting, market and friends dialogs.
inline constexpr int SPRITE_WIDE_BOXES = 62;
// Entry 3: the parts of the stat dialogs (level up, majesty, rank steps).
inline constexpr int SPRITE_DIALOG_PARTS = 63;
// Entry 4: the war maps and their markers, and the guide map's dot.
inline constexpr int SPRITE_WAR_MAPS = 72;
// "DialogText" entries 0 and 1: the dialog titles and the dialog buttons.
inline constexpr int SPRITE_DIALOG_TITLES = 70;
inline constexpr int SPRITE_DIALOG_BUTTONS = 71;
// Its buttons by their plain frame; the frame after each is the same button lit (ButtonFrame).
inline constexpr int BUTTON_OK = 0;
inline constexpr int BUTTON_NO = 2;
inline constexpr int BUTTON_CANCEL = 16;
inline constexpr int BUTTON_YES = 18;
inline constexpr int BUTTON_BUY = 30;
inline constexpr int BUTTON_ACCEPT = 32;  // the exchange's and a guild request's
inline constexpr int BUTTON_REFUSE = 34;
// A button's frame: its plain frame, or the lit one while the mouse is over it.
constexpr int ButtonFrame(int button, bool lit) {
    return lit ? button + 1 : button;
}
// "BarraC": the status icons of the bar and the head-up display.
inline constexpr int SPRITE_STATUS_ICONS = 86;
// "F5" entry 1: the frame laid over the wide box of the friends and market lists.
inline constexpr int SPRITE_LIST_FRAMES = 91;
// "interface2" entry 0, the slot of SPRITE_FONT_DIGITS: besides the digits it holds small parts,
// frame 1 the alchemy box, frame 2 a recipe's slot frame, frames 20 and 21 the skill marker.
inline constexpr int SPRITE_INTERFACE_PARTS = 27;
// "interface2" entry 3: the crafting box of the manufacture dialog.
inline constexpr int SPRITE_CRAFTING_BOX = 32;
// "Buttons": the settings page's save button and the friends dialog's tab buttons.
inline constexpr int SPRITE_BUTTONS = 94;
// The item pictures: an item's picture is this slot plus its sprite number.
inline constexpr int SPRITE_ITEM_PICTURES = 300;
