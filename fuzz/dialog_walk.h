// What a player sees and clicks after a message: the harnesses of the server's messages end each
// input by drawing the in-world frame with the dialogs the state has open, clicking and turning
// the wheel inside the topmost of them at points taken from the input, and opening every
// closed dialog in turn to draw it once. The invariants are checked after
// every step, so that a dialog that draws or clicks past what the server filled fails the run.
#pragma once

#include <cstddef>
#include <cstdint>

class CGame;

namespace fuzz_support {

// Nothing is drawn once the game has left the world (an input may end it).
void DrawAndClick(CGame& game, const uint8_t* data, size_t size);

}  // namespace fuzz_support
