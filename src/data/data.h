// What other subsystems may change of the data state: the content pages' lines and the shop's
// goods; and the game message list's texts they read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/data_state.h"

class CGame;
class CItem;

// One line of the NPC talk page (a line outside the table is dropped).
void SetNpcTalkLine(CGame& game, int32_t index, const char* text);
// Empties the NPC talk lines from `first` on (the lines before it stay).
void ClearNpcTalkLinesFrom(CGame& game, int32_t first);
// The mastery a skill's record shows; nothing for a skill without a record.
void SetSkillRecordLevel(CGame& game, int skill, int level);
// The shop's currency and its word are unknown until its goods are read.
void ForgetShopCurrency(CGame& game);

// ---- Item texts ----

// The shown name of an item, its count included: the first line of its description.
void ItemShownName(CGame& game, const CItem& item, ItemText& name);

// ---- Crusade results ----

// The text dialog's lines, which the war reports fill before they open it on page 0: all
// emptied, or one set (a line outside the table is dropped).
void ClearTextDialogLines(CGame& game);
void SetTextDialogLine(CGame& game, int index, const char* text);

// ---- Game message list ----

// Entry n of the game message list; "" when the list has none there.
const char* GameMessageText(const CGame& game, size_t n);

// ---- Game message handlers ----
// The game server's message that changes the content files: the news text.

// MSG_NEWS_TEXT: the whole message and its length. A confirming or rejecting reply first
// writes its text to the news file (a failed write ends it there); then the news notice, and
// the help menu for a player of a low level.
void OnMsgNewsText(CGame& game, const uint8_t* message, uint32_t length);
