// The game-server message that changes the content files: the news text.
#pragma once

#include <cstdint>

class CGame;

// MSG_NEWS_TEXT: the whole message and its length. A confirming or rejecting reply first
// writes its text to the news file (a failed write ends it there); then the news notice, and
// the help menu for a player of a low level.
void OnMsgNewsText(CGame& game, const uint8_t* message, uint32_t length);
