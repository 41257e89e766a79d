// Message ids (the u32 at the start of every message) of both protocols, by direction.
#pragma once

#include <cstdint>

// ---- Game server to client (the 47 dispatched ids) ----
// MSG_MARKET_SELLER_LIST, MSG_MARKET_ITEM_LIST, MSG_NEWS_TEXT and MSG_GROUND_ITEM_INFO are also
// sent by the client, with bodies of their own.
inline constexpr uint32_t MSG_MAP_VIEW_EVENT = 0x0A01;
inline constexpr uint32_t MSG_OWNER_MOTION = 0x0A10;
inline constexpr uint32_t MSG_OWNER_PRESENCE = 0x0A11;
inline constexpr uint32_t MSG_DYNAMIC_OBJECT = 0x0A12;
// The market ids 0x0C52 to 0x0C55 are split between the directions: 0x0C52 and 0x0C55 stand in the
// client section. This id and the next travel both ways with different bodies, so the direction
// must be known before a body is read.
inline constexpr uint32_t MSG_MARKET_SELLER_LIST = 0x0C53;
inline constexpr uint32_t MSG_MARKET_ITEM_LIST = 0x0C54;
inline constexpr uint32_t MSG_PLAYER_RANKS = 0x0F70;
inline constexpr uint32_t MSG_RANK_STATUS = 0x0F71;
// The step from 0x0F71 to 0x0F73 is no free value: 0x0F72 is the client's MSG_RANK_STATS_CHANGE.
// Look in both sections before giving a gap a new id.
inline constexpr uint32_t MSG_ENABLE_RED_CANDY_KEY = 0x0F73;
inline constexpr uint32_t MSG_ENABLE_BLUE_CANDY_KEY = 0x0F74;
inline constexpr uint32_t MSG_REBIRTH = 0x1F49;
// This value lies among the client's own ids (0xAC15 and 0xAC18 are both requests), so the
// direction of a message cannot be told from the range its id falls in.
inline constexpr uint32_t MSG_CHAT = 0xAC16;
inline constexpr uint32_t MSG_TRADE_LIST_1 = 0xC65D;
// The four trade lists are not evenly spaced: 0xC66D, between the first and this one, is the
// client's MSG_TRADE_BUY. Compare with each constant, since adding 0x10 per list to the first
// would hit that request.
inline constexpr uint32_t MSG_TRADE_LIST_2 = 0xC67D;
inline constexpr uint32_t MSG_TRADE_LIST_3 = 0xC68D;
inline constexpr uint32_t MSG_TRADE_LIST_4 = 0xC69D;
inline constexpr uint32_t MSG_QUEST_OFFERS = 0xC70D;
inline constexpr uint32_t MSG_QUEST_PROGRESS = 0xC76D;
inline constexpr uint32_t MSG_CHARACTER_QUESTS = 0xC77D;
inline constexpr uint32_t MSG_ITEM_ENDURANCE = 0xC79D;
inline constexpr uint32_t MSG_ITEM_WEIGHT = 0xC80D;
inline constexpr uint32_t MSG_KILL_DEATH_COUNT = 0xC82D;
inline constexpr uint32_t MSG_DEATHMATCH_TOP = 0xC83D;
inline constexpr uint32_t MSG_SET_VALUE = 0xC91D;
inline constexpr uint32_t MSG_SHOW_MAP_MARKERS = 0xC94D;
inline constexpr uint32_t MSG_MARKER_ANNOUNCEMENT = 0xC95D;
inline constexpr uint32_t MSG_NPC_HEALTH = 0xC97D;
inline constexpr uint32_t MSG_REMOVE_MAP_MARKER = 0xC98D;
inline constexpr uint32_t MSG_ADD_MAP_MARKER = 0xC99D;
inline constexpr uint32_t MSG_PLAYER_JOIN_RESULT = 0xDC12;
inline constexpr uint32_t MSG_WORLD_DATA = 0xDC13;
// The sub-type says which kind of reply this is, with the values in net/motion_replies.h. A
// MOTION_REPLY_MOVED message therefore starts with the bytes 14 DC 00 00 D2 07, both fields being
// little-endian.
inline constexpr uint32_t MSG_MOTION_REPLY = 0xDC14;
inline constexpr uint32_t MSG_MAP_STEP = 0xDC18;
inline constexpr uint32_t MSG_CREATE_GUILD_RESULT = 0xDC19;
// The ids count on in decimal digits although they are hexadecimal: 0xDC19 is followed by 0xDC20,
// which is 7 higher and not 1. The same happens at 0xFB09 to 0xFB10, so a loop or a table index
// over such a run meets values that have no name here.
inline constexpr uint32_t MSG_DISBAND_GUILD_RESULT = 0xDC20;
inline constexpr uint32_t MSG_PLAYER_CHARACTER = 0xDC28;
inline constexpr uint32_t MSG_PLAYER_ITEMS = 0xDC29;
inline constexpr uint32_t MSG_CITIZENSHIP_RESULT = 0xDC31;
inline constexpr uint32_t MSG_TAKE_BANK_ITEM_RESULT = 0xDC32;
inline constexpr uint32_t MSG_TELEPORT_LIST = 0xDC33;
inline constexpr uint32_t MSG_TELEPORT_REFUSED = 0xDC34;
inline constexpr uint32_t MSG_ARENA_BOOKING = 0xDC46;
inline constexpr uint32_t MSG_NEWS_TEXT = 0xDC48;
inline constexpr uint32_t MSG_NOTIFY = 0xDC51;
inline constexpr uint32_t MSG_RANK_LEVEL_UP = 0xF97D;
inline constexpr uint32_t MSG_GROUND_ITEM_INFO = 0xF98D;
inline constexpr uint32_t MSG_RANK_VALUES = 0xF99D;

// ---- Client to game server ----
inline constexpr uint32_t MSG_MARKET_POST_ITEM = 0x0C52;
inline constexpr uint32_t MSG_MARKET_BUY_ITEM = 0x0C55;
inline constexpr uint32_t MSG_RANK_STATS_CHANGE = 0x0F72;
inline constexpr uint32_t MSG_ENCHANT_EXTRACT = 0x1F54;
inline constexpr uint32_t MSG_ENCHANT_UPGRADE = 0x1F55;
inline constexpr uint32_t MSG_PLAYER_JOIN = 0xAC11;
inline constexpr uint32_t MSG_WORLD_REQUEST = 0xAC12;
inline constexpr uint32_t MSG_MOTION_REQUEST = 0xAC13;
inline constexpr uint32_t MSG_COMMON_COMMAND = 0xAC14;
inline constexpr uint32_t MSG_KEEP_ALIVE = 0xAC15;
inline constexpr uint32_t MSG_OBJECT_INFO_REQUEST = 0xAC18;
inline constexpr uint32_t MSG_OBSERVER_MOVE = 0xAC19;
inline constexpr uint32_t MSG_STATUS_REQUEST = 0xAC20;
inline constexpr uint32_t MSG_CREATE_GUILD = 0xAC21;
inline constexpr uint32_t MSG_DISBAND_GUILD = 0xAC22;
inline constexpr uint32_t MSG_CITIZENSHIP_REQUEST = 0xAC38;
inline constexpr uint32_t MSG_ITEM_POSITION = 0xAC46;
inline constexpr uint32_t MSG_SELL_LIST = 0xAC51;
inline constexpr uint32_t MSG_TAKE_BANK_ITEM = 0xAC75;
inline constexpr uint32_t MSG_TELEPORT_LIST_REQUEST = 0xAC77;
inline constexpr uint32_t MSG_TELEPORT_REQUEST = 0xAC78;
inline constexpr uint32_t MSG_REVIVE_DECLINE = 0xAC79;
inline constexpr uint32_t MSG_REVIVE_ACCEPT = 0xAC80;
inline constexpr uint32_t MSG_STALL_OPEN = 0xAC86;
inline constexpr uint32_t MSG_STALL_BUY = 0xAC87;
inline constexpr uint32_t MSG_STALL_ITEM = 0xAC88;
inline constexpr uint32_t MSG_STALL_STATE = 0xAC89;
inline constexpr uint32_t MSG_BOOK_ARENA = 0xAC92;
inline constexpr uint32_t MSG_STATS_CHANGE = 0xAC93;
inline constexpr uint32_t MSG_NEWS_FILE_SIZE = 0xAC94;
inline constexpr uint32_t MSG_RESTART = 0xAC95;
inline constexpr uint32_t MSG_WINDOW_FOCUS = 0xAC98;
inline constexpr uint32_t MSG_CTRL_W_REQUEST = 0xAC99;
inline constexpr uint32_t MSG_TOP_LISTS_REQUEST = 0xAD00;
inline constexpr uint32_t MSG_LOGOUT_CANCEL = 0xAD07;
inline constexpr uint32_t MSG_LOGOUT = 0xAD11;
inline constexpr uint32_t MSG_CONVERT_BALLS = 0xC64D;
inline constexpr uint32_t MSG_TRADE_BUY = 0xC66D;
inline constexpr uint32_t MSG_QUEST_REWARD = 0xC71D;
inline constexpr uint32_t MSG_QUEST_ENABLE = 0xC72D;
inline constexpr uint32_t MSG_QUEST_DISABLE = 0xC73D;
inline constexpr uint32_t MSG_QUEST_DISMISS = 0xC74D;
inline constexpr uint32_t MSG_QUEST_ACCEPT = 0xC75D;
inline constexpr uint32_t MSG_NPC_HEALTH_REQUEST = 0xC96D;
inline constexpr uint32_t MSG_CHANGE_CITY = 0xDE54;

// ---- Login server: the requests, the enter-game sub-types and the reply codes ----
inline constexpr uint32_t MSG_PASSWORD_CHANGED = 0x0A00;
// Has the same value as MSG_MAP_VIEW_EVENT, 0x0A01, which the game server sends. Only the
// connection a message came in on tells the two apart, and one switch cannot hold both, as its
// case labels would collide.
inline constexpr uint32_t MSG_PASSWORD_CHANGE_FAILED = 0x0A01;
inline constexpr uint32_t MSG_ENTER_GAME_NORMAL = 0x0F1C;
inline constexpr uint32_t MSG_CREATE_ACCOUNT = 0xFA11;
inline constexpr uint32_t MSG_CREATE_CHARACTER = 0xFA12;
inline constexpr uint32_t MSG_DELETE_CHARACTER = 0xFA13;
inline constexpr uint32_t MSG_ENTER_GAME = 0xFA14;
inline constexpr uint32_t MSG_ENTER_GAME_FORCE = 0xFA15;
inline constexpr uint32_t MSG_ACCOUNT_CREATED = 0xFA16;
inline constexpr uint32_t MSG_ACCOUNT_CREATE_FAILED = 0xFA17;
inline constexpr uint32_t MSG_ACCOUNT_LOGIN = 0xFA98;
inline constexpr uint32_t MSG_LOGIN_REFUSED = 0xFB01;
inline constexpr uint32_t MSG_LOGIN_REFUSED_ALT = 0xFB02;
inline constexpr uint32_t MSG_CHARACTER_CREATED = 0xFB03;
inline constexpr uint32_t MSG_CHARACTER_CREATE_FAILED = 0xFB04;
inline constexpr uint32_t MSG_CHARACTER_NAME_TAKEN = 0xFB05;
inline constexpr uint32_t MSG_CHARACTER_DELETED = 0xFB06;
inline constexpr uint32_t MSG_CHARACTER_DELETE_REFUSED = 0xFB07;
inline constexpr uint32_t MSG_ACCOUNT_IN_USE = 0xFB08;
inline constexpr uint32_t MSG_ENTER_GAME_REFUSED = 0xFB09;
inline constexpr uint32_t MSG_ENTER_GAME_GRANTED = 0xFB10;
inline constexpr uint32_t MSG_ACCOUNT_LOGGING_OUT = 0xFB11;
// The one id here that does not fit in 16 bits, so an id must stay a uint32_t all the way: cut to
// 16 bits it would become 0x4210. PutInt32 writes it as the bytes 10 42 C9 0F.
inline constexpr uint32_t MSG_CHANGE_PASSWORD = 0x0FC94210;
