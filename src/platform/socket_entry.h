// What both network backends keep of a socket for its events: its registration, where its
// connect stands, which events are due, and a delayed connect. The backends add their own
// transport (a file descriptor, or a peer of the memory network).
#pragma once

#include <cstdint>

namespace platform {

struct SocketEntryState {
    enum class State { kIdle, kDelayed, kConnecting, kConnected, kFailed };

    uint32_t messageId = 0;
    uint32_t eventMask = 0;
    State state = State::kIdle;
    // A connect outcome known at once (refused, nobody listening), reported as a connect event
    // by the next poll, since the game expects every connect outcome to arrive as an event.
    int pendingConnectError = 0;
    // A read event is posted once, then again only after the game has called Recv.
    bool readArmed = true;
    // A write event is due: when the connection comes up, or after a send met a full buffer.
    bool writeWanted = false;
    bool closePosted = false;
    // A delayed connect: where to and when (queue clock) it starts.
    uint32_t delayedAddress = 0;
    uint16_t delayedPort = 0;
    uint32_t delayedDueMs = 0;

    // The socket's events from now on go to messageId; selecting a socket that is already
    // connected reports that it can be written.
    void Register(uint32_t message, uint32_t mask) {
        messageId = message;
        eventMask = mask;
        readArmed = true;
        if (state == State::kConnected) writeWanted = true;
    }

    // True while the selected socket could still report something: a connect under way, a
    // read event armed, or a write event due.
    bool MayReport() const {
        if (eventMask == 0) return false;
        if (state == State::kConnecting || state == State::kDelayed) return true;
        if (state != State::kConnected) return false;
        return (readArmed && !closePosted) || writeWanted;
    }

    // A connect that the poll starts at dueMs, every event state as for a new connection.
    void ScheduleConnect(uint32_t addressNetOrder, uint16_t port, uint32_t dueMs) {
        state = State::kDelayed;
        delayedAddress = addressNetOrder;
        delayedPort = port;
        delayedDueMs = dueMs;
        pendingConnectError = 0;
        readArmed = true;
        writeWanted = false;
        closePosted = false;
    }
};

}  // namespace platform
