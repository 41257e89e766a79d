// What the trades dialog shares with its tests: the text checks and the amount box.
#pragma once

class CGame;

// True when the text begins with the prefix; an empty prefix is true, a longer one false.
bool StringStartsWith(const char* text, const char* prefix);
// True for 1 to 8 decimal digits that neither are "0" nor begin with '0'.
bool IsValidAmountText(const char* text);
// The outline of a 120 x 22 box in the dialog frame colour at (x, y).
void DrawAmountBox(CGame& game, int x, int y);
