// The chat: its channels, the history and the chat history dialog. The handlers of the chat
// line and the ground item information are declared in ui/ui.h.
#pragma once

#include <cstdint>

class CGame;

// The chat channels, which are also the types of their event lines.
inline constexpr int CHAT_LOCAL = 0;
inline constexpr int CHAT_GUILD = 1;
inline constexpr int CHAT_GLOBAL = 2;
inline constexpr int CHAT_CITY = 3;
inline constexpr int CHAT_PARTY = 4;
inline constexpr int CHAT_GM = 10;
inline constexpr int CHAT_WHISPER = 20;
// Local speech as the history stores it.
inline constexpr int CHAT_LOCAL_HISTORY = 24;

// Puts the text at the top of the 300-line history (index 0, the newest); the oldest line
// goes. Channel 0 is stored as CHAT_LOCAL_HISTORY.
void AddChatHistory(CGame& game, const char* text, uint8_t channel);

// The chat history dialog (DLG_CHAT_HISTORY): eight rows of the listed lines, a scroll bar
// and one filter button per channel.
void DlgChatHistoryDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgChatHistoryClick(CGame& game, int mouseX, int mouseY);
