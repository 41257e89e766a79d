// Fuzzes the world messages on a game in the world (a view window with a few occupants, a
// corpse, an item and a text): the first byte picks the handler, the rest is the message (or a
// cell snapshot around the window's corner). Afterwards every object is held by at most one
// cell and the position tables say where, whatever the bytes were, and clicking in the open
// dialogs leaves the game's invariants standing. The frame that shows the cells is drawn by
// world_messages_dialogs for the same inputs.
#include <cstddef>
#include <cstdint>

#include "message_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::FuzzWorldMessage(data, size, fuzz_support::Walk::kOpenDialogs);
}
