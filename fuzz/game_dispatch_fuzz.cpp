// Fuzzes DispatchGameMessage on a game in the world of the sample town, with the demo
// character's filled bag: any bytes as one message from the game server. Handlers must ignore
// what they cannot use, never read outside the message, and leave the game's invariants
// standing (bag, tables, dialogs, cells, texts), and so must clicking in the dialogs the message
// left open and turning the wheel over the topmost. No frame is drawn: game_dispatch_dialogs
// draws it for the same inputs.
#include <cstddef>
#include <cstdint>

#include "message_harnesses.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return fuzz_support::FuzzGameMessage(data, size, fuzz_support::Walk::kOpenDialogs);
}
