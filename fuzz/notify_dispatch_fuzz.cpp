// Fuzzes the notifications on a game in the world of the sample town, with the demo
// character's filled bag: the first byte picks one of the codes of the dispatcher's table, the
// rest is the body. Every handler must read only what the message holds and leave the game's
// invariants standing: the bag's slots and the tables' counts in range, the dialogs' stacking
// order valid, every object in one cell, every text terminated; and so must clicking in the
// dialogs the message left open and turning the wheel over the topmost, afterwards. No frame is
// drawn: notify_dispatch_dialogs draws it for the same inputs.
#include <cstddef>
#include <cstdint>

#include "message_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::FuzzNotification(data, size, fuzz_support::Walk::kOpenDialogs);
}
