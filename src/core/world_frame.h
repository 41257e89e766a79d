// The frame of the world (the screen of MODE_IN_WORLD), the Enter key's outcomes in it, and the
// chat line that the frame and the keys open.
#pragma once

#include <cstdint>

class CGame;

void ScreenInWorld(CGame& game);

// Enter in the world: the guild name, the quantity or price of the quantity dialog, or the chat
// line (sent when one is typed, else opened). False when the frame ends here.
bool HandleWorldEnter(CGame& game, int mouseX, int mouseY);

// The chat line's y by screen size and bar style.
int ChatLineY(const CGame& game);
// Ends any text input and opens the chat line at its place holding the text.
void StartChatInput(CGame& game, const char* text);

// A number typed by the player, read as atoi reads it but held at the ends of the 32-bit range
// instead of wrapping.
int32_t ParseTypedNumber(const char* text);
