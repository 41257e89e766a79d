// The table of connection outcomes. Both connections follow the same rows: a send on the login
// socket that fails deletes that socket (not the game socket), a frame too long to read loses
// the stream's framing and so the connection, and running out of queue memory on an event
// leaves no usable connection behind.
#include "net/connection_outcome.h"

#include "net/xsocket.h"

namespace {

struct OutcomeRow {
    SocketResultSource source;
    int result;
    ConnectionOutcome outcome;
};

constexpr ConnectionOutcome kLost{true, true, false};
constexpr ConnectionOutcome kShutDown{true, false, true};

constexpr OutcomeRow kOutcomes[] = {
    {SocketResultSource::kEvent, XS_SOCKET_ERROR, kLost},
    {SocketResultSource::kEvent, XS_CLOSED, kLost},
    {SocketResultSource::kEvent, XS_TOO_LONG, kLost},
    {SocketResultSource::kEvent, XS_QUEUE_ALLOC_FAILED, kLost},
    {SocketResultSource::kSend, XS_CLOSED, kLost},
    {SocketResultSource::kSend, XS_SOCKET_ERROR, kLost},
    {SocketResultSource::kSend, XS_QUEUE_FULL, kLost},
    {SocketResultSource::kSend, XS_QUEUE_ALLOC_FAILED, kShutDown},
    {SocketResultSource::kConnectStart, 0, kLost},
};

}  // namespace

ConnectionOutcome OutcomeOfSocketResult(SocketResultSource source, int result) {
    for (const OutcomeRow& row : kOutcomes) {
        if (row.source == source && row.result == result) return row.outcome;
    }
    return ConnectionOutcome{};
}
