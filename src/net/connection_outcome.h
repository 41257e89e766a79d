// What a socket result means for the connection, for both server connections alike: the one
// table that the two socket event handlers, the message builder and the login requests follow.
#pragma once

#include <cstdint>

// Where a result came from: a socket event, a send, or a connect that could not even start.
enum class SocketResultSource : uint8_t { kEvent, kSend, kConnectStart };

struct ConnectionOutcome {
    bool deleteSocket = false;    // the socket the result came from is deleted
    bool connectionLost = false;  // the game switches to the connection-lost screen
    bool shutDown = false;        // the client shuts down (out of memory)
};

// The outcome of a result (an XS_ code, a byte count, or for kConnectStart the 0 or 1 that
// Connect returned). Results not in the table change nothing.
ConnectionOutcome OutcomeOfSocketResult(SocketResultSource source, int result);
