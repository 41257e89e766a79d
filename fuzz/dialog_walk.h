// What a player sees and clicks after a message: the harnesses of the server's messages end each
// input by drawing the in-world frame with the dialogs the state has open, clicking and turning
// the wheel inside the topmost of them at points taken from the input, and (the dialogs
// harnesses) opening every closed dialog in turn to draw it once. The invariants are checked
// after every step, so that a dialog that draws or clicks past what the server filled fails the
// run.
#pragma once

#include <cstddef>
#include <cstdint>

class CGame;

namespace fuzz_support {

enum class Walk {
    // The frame with the dialogs the input left open, the clicks and the wheel turn: what each
    // input of the message harnesses ends with.
    kOpenDialogs,
    // That, the frame again, then every closed dialog opened, drawn once and closed: what the
    // dialogs harnesses add, so that each dialog is drawn over what every input filled.
    kEveryDialog,
};

// Nothing is drawn once the game has left the world (an input may end it).
void DrawAndClick(CGame& game, const uint8_t* data, size_t size, Walk walk);

}  // namespace fuzz_support
