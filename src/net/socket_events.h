// What the two server exchanges share about their sockets: taking one event of a socket, and
// the one place where a socket result turns into its outcome for the game.
#pragma once

#include <cstdint>

#include "net/connection_outcome.h"

class CGame;

// What one event of a server socket came to.
struct SocketEvent {
    enum Kind : uint8_t {
        kNone,       // no socket, or a result the connection-outcome table has acted on
        kConnected,  // the connect completed
        kMessage,    // a whole message, copied into receivedMessage
    };
    Kind kind = kNone;
    uint32_t length = 0;  // kMessage: its length; 0 when it did not fit and nothing was copied
};

// Takes one event of the game socket (loginSide false) or the login socket. The message is
// copied out of the socket's buffer first: a handler that sends may lose the socket and its
// buffer while it still reads the message.
SocketEvent TakeSocketEvent(CGame& game, bool loginSide, uintptr_t wParam, intptr_t lParam);

// Acts on a result of the game socket (loginSide false) or the login socket by the
// connection-outcome table.
void ApplySocketResult(CGame& game, bool loginSide, SocketResultSource source, int result);
