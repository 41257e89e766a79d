// The messages a harness's game sends, read back from the far end of an in-memory connection and
// checked against the table of what each message may carry: a value a sender let through that
// its message must not carry fails the run, as a broken invariant does.
#pragma once

class CGame;

namespace platform {
class HeadlessPlatform;
}

namespace fuzz_support {

// Connects the game's socket to a peer of the host's in-memory network and watches what it
// sends from now on. False when the connection could not be made.
bool ConnectWatchedSocket(platform::HeadlessPlatform& host, CGame& game);
// The game that was watched is gone: nothing is read until the next connection.
void ForgetWatchedSocket();

// Every message sent since the last check, read through the table's reader of the layouts: one
// of no known layout, or with a value the table refuses, names itself and aborts.
void CheckSentMessages(const CGame& game);

}  // namespace fuzz_support
