// The on/off state of the server's timed events (Deathmatch, GunGame) and the handler of the
// two notifications that change it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class CGame;
class MessageCursor;

class CEventFlags {
  public:
    static constexpr int kEventCount = 8;

    // The name of an event id; null for an id without one (2 and above).
    static const char* GetEventName(uint8_t id);

    // Reads an event id and its new state (one byte each) and stores the state. A change is
    // announced as a 10-second banner when mode is 1; other modes change the flag silently.
    // Ids past the table are ignored, their two bytes still consumed; so is a body too short
    // to hold both bytes.
    void ApplyEventState(MessageCursor& cursor, int mode, CGame& game);
    void ApplyEventState(const uint8_t* data, uint32_t length, int mode, CGame& game);

    // Non-zero while the event runs; 0 for ids past the table.
    uint8_t State(int id) const {
        return id >= 0 && id < kEventCount ? states[static_cast<size_t>(id)] : 0;
    }

    std::array<uint8_t, kEventCount> states = {};
};
