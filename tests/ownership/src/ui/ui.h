// ui/'s public functions.
#pragma once

struct CGame;

void FillChat(char* out);
void SetCursor(CGame& game, int value);
