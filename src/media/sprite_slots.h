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
// "BarraC": the status icons of the bar and the head-up display.
inline constexpr int SPRITE_STATUS_ICONS = 86;
// "F5" entry 1: the frame laid over the wide box of the friends and market lists.
inline constexpr int SPRITE_LIST_FRAMES = 91;
