// The reader of the per-character settings file over its text, apart from the loader that
// finds the character's file.
#pragma once

class CGame;

// Applies the "Key = value" lines of a settings text over the game's options, each by its
// option's rule, with the side effects of reading it (dialogs opened or closed, archives
// switched); an option the text does not name keeps its value.
void ApplySettingsText(CGame& game, const char* text);
