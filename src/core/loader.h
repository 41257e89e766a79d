// The staged loader: the screen of MODE_LOADING, and the loading of one row of the sprite
// numbering that start-up uses for its first sprites too.
#pragma once

class CGame;
struct SpriteLoadRow;

// One step of the loader: the sprite rows of the step (with the progress picture when
// drawProgress is set); the last step makes the sound-effect objects and opens the main menu.
void ScreenLoading(CGame& game, bool drawProgress);
// One row of the sprite numbering: counted archives, or direct constructions of listed
// entries; a row for another screen size loads nothing.
void LoadSpriteRow(CGame& game, const SpriteLoadRow& row);
