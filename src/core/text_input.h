// The byte classes of the client's text: which bytes start, continue or stand as one character,
// for the routines that edit, mask or break typed and received text.
#pragma once

class CGame;

// Byte classes: a character of one byte, the first and the second byte of a two-byte character.
inline constexpr int BYTE_CLASS_SINGLE = 1;
inline constexpr int BYTE_CLASS_LEAD = 2;
inline constexpr int BYTE_CLASS_TRAIL = 3;

// The class of the byte at index of text. The client's code page is Windows-1252, single-byte,
// so every byte, 0x80 and above included, is a character of its own: the answer is always
// BYTE_CLASS_SINGLE, and a character is never taken as two bytes.
int GetDbcsByteClass(const unsigned char* text, int index);

// Copies the text of the current input, with its terminator, into destination, which must hold
// the input's maximum length; nothing without a destination.
void GetTextInput(const CGame& game, char* destination);
