// The one table of connection outcomes, read row by row.
#include "net/connection_outcome.h"

#include <gtest/gtest.h>

#include "net/xsocket.h"

namespace {

using S = SocketResultSource;

// The same code can mean different things by source, so both are passed to the lookup. A frame
// that is too long ends the connection when it comes from an event, but a send that is too long
// leaves the socket alone.
TEST(ConnectionOutcomeTest, EveryResultOfBothSources) {
    struct Row {
        const char* name;
        S source;
        int result;
        bool deleteSocket;
        bool connectionLost;
        bool shutDown;
    };
    // In these rows the socket is deleted exactly when the connection is lost or the client shuts
    // down, and those two are never set together. Failed queue memory shows the split: lost for an
    // event, shut down for a send. A send may also return a byte count, such as 21, which changes
    // nothing. A connect start uses plain 0 for failure and 1 for success.
    const Row rows[] = {
        {"event: socket error", S::kEvent, XS_SOCKET_ERROR, true, true, false},
        {"event: closed", S::kEvent, XS_CLOSED, true, true, false},
        {"event: frame too long loses the framing", S::kEvent, XS_TOO_LONG, true, true, false},
        {"event: no queue memory", S::kEvent, XS_QUEUE_ALLOC_FAILED, true, true, false},
        {"event: partial", S::kEvent, XS_PARTIAL, false, false, false},
        {"event: reconnecting keeps the screen", S::kEvent, XS_RECONNECTING, false, false, false},
        {"event: would block", S::kEvent, XS_WOULD_BLOCK, false, false, false},
        {"event: stale handle", S::kEvent, XS_NOT_CONNECTED, false, false, false},
        {"event: flush partial", S::kEvent, XS_FLUSH_PARTIAL, false, false, false},
        {"event: queue empty", S::kEvent, XS_QUEUE_EMPTY, false, false, false},
        {"event: unknown", S::kEvent, XS_UNKNOWN_EVENT, false, false, false},
        {"send: closed", S::kSend, XS_CLOSED, true, true, false},
        {"send: socket error", S::kSend, XS_SOCKET_ERROR, true, true, false},
        {"send: queue full", S::kSend, XS_QUEUE_FULL, true, true, false},
        {"send: no queue memory shuts down", S::kSend, XS_QUEUE_ALLOC_FAILED, true, false, true},
        {"send: queued", S::kSend, XS_WOULD_BLOCK, false, false, false},
        {"send: too long", S::kSend, XS_TOO_LONG, false, false, false},
        {"send: not connected", S::kSend, XS_NOT_CONNECTED, false, false, false},
        {"send: bytes sent", S::kSend, 21, false, false, false},
        {"connect could not start", S::kConnectStart, 0, true, true, false},
        {"connect started", S::kConnectStart, 1, false, false, false},
    };
    for (const Row& row : rows) {
        // The three flags are checked separately, so a failure names the row and the flag that
        // differs.
        const ConnectionOutcome outcome = OutcomeOfSocketResult(row.source, row.result);
        EXPECT_EQ(outcome.deleteSocket, row.deleteSocket) << row.name;
        EXPECT_EQ(outcome.connectionLost, row.connectionLost) << row.name;
        EXPECT_EQ(outcome.shutDown, row.shutDown) << row.name;
    }
}

}  // namespace
