// The bodies of the harnesses of the server's messages, each run with either walk of the
// dialogs: `<name>_fuzz.cpp` ends each input with the clicks in the dialogs the input left open
// and a wheel turn, without a frame (fast, for depth in the handlers), `<name>_dialogs_fuzz.cpp`
// draws the frame around the clicks and then every closed dialog over the input's state (for
// breadth in the dialogs' draw code).
#pragma once

#include <cstddef>
#include <cstdint>

#include "dialog_walk.h"

namespace fuzz_support {

// Any bytes as one message from the game server, dispatched in the sample town.
int FuzzGameMessage(const uint8_t* data, size_t size, Walk walk);
// The first byte picks one of the notification codes, the rest is the body; in the sample town.
int FuzzNotification(const uint8_t* data, size_t size, Walk walk);
// The first byte picks a world message handler, the rest is the message; in a small world.
int FuzzWorldMessage(const uint8_t* data, size_t size, Walk walk);

}  // namespace fuzz_support
