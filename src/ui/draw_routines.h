// The drawing routines of ui/draw_routines.cpp that are not CGame services: the chat history's
// shade, which only this folder's dialogs use, and the call the front-end screens make just
// before they flip.
#pragma once

#include <cstdint>

class CGame;

// The chat history dialog's framed, darkened background at (x, y): darker than the others.
void DrawChatHistoryShade(CGame& game, int x, int y);

// Does nothing: the main menu, account creation and login screens call it just before they
// flip, as the dialogs expect of them.
void EndFrameNoOp(uint64_t value);
