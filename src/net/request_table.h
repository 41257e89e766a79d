// The requests whose answers the client waits for: what ends each one, what each answer
// changes and where the request's waiting record lives. Every answer checks its record first:
// with no request waiting it changes nothing, and it changes no page, text entry or list the
// player has moved to since. A record ends on its answer, on its dialog's close (a later answer
// is dropped, or fills only what still belongs to it) and with the connection: a logout or a
// lost connection leaves the world, and the next character's reset (CGame::ResetGameState)
// empties every record before a new connection can answer anything.
//
// Answers that name no request (the NPC health, the guild names, the trade lists, the keeper's
// refusal of a deposit) pair with their requests by order: the server answers in the order it
// was asked, so the oldest request still waiting is the one answered.
//
// Not in the table: the character's quest list (MSG_CHARACTER_QUESTS). It is the character's
// state, not one request's answer: "/getcharquests" asks for it, but the server also sends it
// when a quest changes at the player's asking (a pause, a resume, a reward, a dismissal, which
// change nothing on the client by themselves), Ctrl+Q shows the list kept without asking, and
// the quest tracker draws it whether the dialog shows or not. So every list is taken as it comes.
#pragma once

#include <array>

struct WaitedRequest {
    const char* request;  // the message, or the common command, that asks
    const char* answers;  // the answers that end it
    const char* changes;  // what each answer changes while its request waits
    const char* record;   // where the waiting record lives
    const char* closed;   // what an answer does once the request's dialog has closed
};

inline constexpr std::array<WaitedRequest, 25> kWaitedRequests = {{
    {"CMD_SELL_QUERY, CMD_REPAIR_QUERY", "NOTIFY_SELL_OFFER, NOTIFY_REPAIR_OFFER",
     "the offer opens DLG_SELL_CONFIRM on the item, which passes to it",
     "ui: bagItemRequest[slot] = kHeldByPriceQuery (the item's hold)",
     "no dialog: the query holds the item until its answer"},
    {"CMD_SELL_QUERY, CMD_REPAIR_QUERY (refused)", "NOTIFY_SELL_REFUSED, NOTIFY_REPAIR_REFUSED",
     "the refusal's lines, and the item goes free", "ui: bagItemRequest[slot] = kHeldByPriceQuery",
     "as above"},
    {"CMD_SELL_ITEM, CMD_REPAIR_ITEM",
     "NOTIFY_SELL_CONFIRM_CLOSE, NOTIFY_ITEM_REPAIRED, NOTIFY_NOT_ENOUGH_GOLD",
     "DLG_SELL_CONFIRM closes and lets its item go; a repair sets the endurance; with none "
     "running the close changes nothing, and an offer not yet answered stays; the repair result "
     "and the gold notice name their slot and end only the sale or repair of that slot",
     "ui_town: DLG_SELL_CONFIRM in mode 3 or 4 (the running sale or repair), then its extras "
     "(those whose box closed first, oldest first)",
     "the dialog does not close by a right press while it runs"},
    {"CMD_GIVE_ITEM to the warehouse keeper (deposit)",
     "NOTIFY_ITEM_GIVEN_TO_NPC, NOTIFY_DEPOSIT_FULL",
     "the item leaves the bag, or the keeper's refusal frees the oldest deposit's item",
     "ui: bagItemRequest[slot] = kHeldByRequest with bagItemDepositOrder[slot]",
     "no dialog: the give holds the item until its answer"},
    {"MSG_TAKE_BANK_ITEM", "MSG_TAKE_BANK_ITEM_RESULT",
     "the bank item moves into the bag; the warehouse shows its page again",
     "ui_town: DLG_WAREHOUSE values[kTakeOutsWaitingSlot] (take-outs not yet answered)",
     "the warehouse does not close while a take-out waits"},
    {"CMD_USE_ITEM, CMD_ITEM_DROP, CMD_GIVE_ITEM", "the item's next notice",
     "the bag item is used up, dropped, given, or counted anew",
     "ui: bagItemRequest[slot] = kHeldByRequest", "no dialog"},
    {"MSG_NPC_HEALTH_REQUEST", "MSG_NPC_HEALTH (no id: the oldest request)",
     "the health bar of the NPC in focus, when the oldest request asked for it",
     "actors: npcHealthAsked[] (the NPCs asked for, oldest first)", "no dialog"},
    {"MSG_TOP_LISTS_REQUEST", "NOTIFY_TOP_LISTS (six lists, the first answers the request)",
     "one unconfirmed command counted down; every list fills its rows, asked for or not",
     "features: topListsAsked (sent, not answered)", "no dialog: the rows stay for the tab"},
    {"CMD_GUILD_NAME_QUERY", "NOTIFY_GUILD_NAME (names the cache entry)",
     "the guild name of the cache entry, when the entry still holds the name asked for",
     "actors: guildNameQueries[entry] (unanswered and stale counts)", "no dialog"},
    {"MSG_CREATE_GUILD", "MSG_CREATE_GUILD_RESULT (confirm, reject)",
     "the rank (0, or -1 on a refusal) and the result page; a name entry on the page ends",
     "ui_town: DLG_GUILD_MENU extras[kCreationsWaiting] (sent, not answered)",
     "fills the rank and the result page, which the menu shows when it next opens"},
    {"MSG_DISBAND_GUILD", "MSG_DISBAND_GUILD_RESULT (confirm, reject)",
     "the guild name and rank cleared, and the result page",
     "ui_town: DLG_GUILD_MENU extras[kDisbandsWaiting] (sent, not answered)", "as the creation"},
    {"MSG_BOOK_ARENA", "MSG_ARENA_BOOKING (confirm, reject with its reason)",
     "the reserved arena and the result page, and the notice",
     "ui_town: arenaRequest (the arena asked for; 0 none)", "as the creation"},
    {"MSG_CITIZENSHIP_REQUEST", "MSG_CITIZENSHIP_RESULT (granted, refused)",
     "the home town and side flags when granted, and the city hall's result page",
     "ui_town: DLG_CITY_HALL extras[kCitizenshipsWaiting] (sent, not answered)",
     "fills the home town and the result page, which the city hall shows when it next opens"},
    {"MSG_TELEPORT_LIST_REQUEST", "MSG_TELEPORT_LIST",
     "the destinations of the city hall's teleport page",
     "ui_town: teleportCount = -1 (emptied by the request)",
     "fills the destinations, which the page asks for anew when it next shows"},
    {"/tradeek, /tradecoin, /tradecontrib, /trademajs",
     "MSG_TRADE_LIST_1 .. MSG_TRADE_LIST_4 (no id: the oldest request)",
     "the list of the page that asked, while it is still shown",
     "features: DLG_TRADES extras (unanswered, stale, the page that asked last)",
     "dropped: the dialog opens again on its menu, whose pages ask anew"},
    {"CMD_APPLY_STONE", "NOTIFY_STONE_RESULT (success, failure)",
     "the applied page and the item held, or the choosing page and its notice",
     "features: DLG_STONE_CRAFT in mode 2 with values[14] = 0 (sent, animation over)",
     "dropped: the close frees the item"},
    {"CMD_ITEM_UPGRADE",
     "NOTIFY_ITEM_UPGRADED, NOTIFY_ITEM_REPLACED(_ALT), NOTIFY_ITEM_ATTRIBUTE (each naming the "
     "upgraded item), NOTIFY_UPGRADE_REFUSED (names none)",
     "the result page (done, failed, the three refusals) while the dialog still shows that "
     "upgrade running, and the refusal's sound; the item's fields follow the server whatever "
     "waits (a stone craft's attribute names its own item)",
     "ui_town: DLG_ITEM_UPGRADE extras (the upgrade sent and not answered, its bag item)",
     "dropped: no page turns (the dialog cannot close while it runs but by the reset)"},
    {"CMD_MANUFACTURE", "NOTIFY_MANUFACTURE_DONE, NOTIFY_MANUFACTURE_FAILED (no id: the oldest)",
     "DLG_MANUFACTURE opens on its result page, the notice and the sound; a dialog the player "
     "moved to another page since keeps it (the notice alone tells the result)",
     "ui_town: DLG_MANUFACTURE extras[kManufacturesWaiting] (sent, not answered)",
     "the close does not end it: the result page opens, as the Part's result does"},
    {"CMD_CRAFT", "NOTIFY_CRAFT_DONE, NOTIFY_CRAFT_FAILED (no id: the oldest)",
     "the contribution the craft cost, the notice and the sound",
     "ui_town: DLG_MANUFACTURE extras[kCraftsWaiting] (sent, not answered)",
     "the craft closes its dialog as it sends: the answer still counts"},
    {"MSG_STALL_STATE (an opening) with its MSG_STALL_ITEM rows",
     "NOTIFY_OWN_STALL_STATE (1 open, 0 closed)",
     "the stall's open view; until the answer the rows sent stay (none taken off or added)",
     "features: DLG_OWN_MARKET extras[kOpeningWaiting] (sent, not answered)",
     "the answer is the closed stall's (the close's row): an opening closes again"},
    {"MSG_STALL_STATE (a close, STALL_CLOSED)",
     "NOTIFY_OWN_STALL_STATE (no id: the oldest; a close is answered by 0)",
     "nothing: the stall it answers is closed; an opening of a closed stall's dialog is answered "
     "here too, and one that opened is closed again (another close)",
     "features: DLG_OWN_MARKET extras[kAnswersToClosed] (closes sent, openings left by a close)",
     "the answer changes nothing of a stall set up again since: its rows stay"},
    {"MSG_MARKET_SELLER_LIST", "MSG_MARKET_SELLER_LIST (no id: the oldest request)",
     "the sellers' page's names, when the newest request answers and the page still shows",
     "features: DLG_MARKET_PLACE extras (seller lists due, stale)", "dropped: the page asks anew"},
    {"MSG_MARKET_ITEM_LIST", "MSG_MARKET_ITEM_LIST (no id: the oldest request)",
     "the search text and the listings of the list page that asked (or its confirmation)",
     "features: DLG_MARKET_PLACE extras (listings due, stale, the page that asked)",
     "dropped: the page asks anew"},
    {"/getquests (sent by every opener of DLG_QUEST_OFFERS)",
     "MSG_QUEST_OFFERS (no id: the oldest request)",
     "the offered quests, and the dialog back on its list with nothing chosen",
     "features: DLG_QUEST_OFFERS extras (lists due, stale; each line sent counts, no press)",
     "dropped: the list kept from before shows when the dialog next opens, as its own asks"},
    {"MSG_STALL_OPEN",
     "NOTIFY_STALL_CURRENCY (no id: starts the answer to the oldest request, unless a refresh "
     "came just before it), then NOTIFY_STALL_ITEM; NOTIFY_STALL_REFRESH (no end)",
     "the browsed stall's currency and rows from the newest request's currency on (what still "
     "arrives of a stall browsed before changes nothing); a refresh opens the dialog afresh",
     "features: DLG_MARKET_BUY open, and its extras (requests due, stale; the run arriving "
     "stale; a refresh's currency to come)",
     "dropped: nothing changes, and a refresh does not open the dialog again"},
}};
