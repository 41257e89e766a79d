// Fuzzes the world messages on a game in the world (a view window with a few occupants, a
// corpse, an item and a text): the first byte picks the handler, the rest is the message (or a
// cell snapshot around the window's corner). Afterwards every object is held by at most one
// cell and the position tables say where, whatever the bytes were, and the frame that shows the
// cells draws (with the open dialogs clicked after it) leaving the game's invariants standing.
#include <cstddef>
#include <cstdint>

#include "message_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::FuzzWorldMessage(data, size, fuzz_support::Walk::kOpenDialogs);
}
