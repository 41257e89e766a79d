// The corpse drawer: the last picture of a dying owner, steady or fading, shared by the corpse
// pass of the object layer and the highlighted redraw of the corpse under the mouse.
#pragma once

#include <cstdint>

class CGame;

// Draws the corpse of the drawing record at (screenX, screenY); highlight 1 draws only its
// label. 1 when it is a named player's corpse and the mouse lies strictly inside its body.
int DrawCorpseSequence(CGame& game, int cellX, int cellY, int screenX, int screenY, int highlight,
                       uint32_t time, int mouseX, int mouseY);
