// The chat: lines from the server with their history and the chat history dialog; beside them
// the handler of the ground item information (the body from offset 6).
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

// A chat line (the whole message): the speaker's balloon, the history and, for channels
// other than local speech while the history dialog is closed, an event line.
void OnMsgChat(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgGroundItemInfo(CGame& game, const uint8_t* body, uint32_t length);

// Puts the text at the top of the 300-line history (index 0, the newest); the oldest line
// goes. Channel 0 is stored as CHAT_LOCAL_HISTORY.
void AddChatHistory(CGame& game, const char* text, uint8_t channel);

// The chat history dialog (DLG_CHAT_HISTORY): eight rows of the listed lines, a scroll bar
// and one filter button per channel.
void DlgChatHistoryDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgChatHistoryClick(CGame& game, int mouseX, int mouseY);
