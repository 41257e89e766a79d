// The drawing routines of ui/draw_routines.cpp that only the dialogs of this folder use; the
// others are CGame services, which the screens and every dialog folder call.
#pragma once

class CGame;

// The chat history dialog's framed, darkened background at (x, y): darker than the others.
void DrawChatHistoryShade(CGame& game, int x, int y);
