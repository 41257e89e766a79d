// The inputs of world_messages_fuzz.cpp, each followed by the whole walk of the dialogs: the frame,
// the clicks, the frame again, then every closed dialog opened, drawn once at a point of the
// input and closed, the game's invariants checked after each. What a message filled exists only
// in its own input, so every dialog that shows a list the server fills is drawn over it.
#include <cstddef>
#include <cstdint>

#include "message_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::FuzzWorldMessage(data, size, fuzz_support::Walk::kEveryDialog);
}
