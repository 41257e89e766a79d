// The timed events' flags: names and the state changes the server announces.
#include "data/event_flags.h"

#include <cstdio>

#include "core/game.h"
#include "net/message_readers.h"

namespace {

constexpr const char* kEventNames[] = {"Deathmatch", "GunGame"};
constexpr int kBannerSeconds = 10;

}  // namespace

const char* CEventFlags::GetEventName(uint8_t id) {
    return id < std::size(kEventNames) ? kEventNames[id] : nullptr;
}

void CEventFlags::ApplyEventState(MessageCursor& cursor, int mode, CGame& game) {
    uint8_t id = 0;
    uint8_t state = 0;
    id = ReadU8(cursor);
    state = ReadU8(cursor);
    if (cursor.IsShort() || id >= kEventCount) return;

    const uint8_t old = states[id];
    states[id] = state;
    if (state == old || mode != 1) return;
    // Events without a name change silently: there is nothing to announce them by.
    const char* const name = GetEventName(id);
    if (name == nullptr) return;
    char banner[64];
    std::snprintf(banner, sizeof banner, "Event %s is %s", name,
                  state != 0 ? "Enabled" : "Disabled");
    game.ShowBanner(banner, kBannerSeconds);
}

void CEventFlags::ApplyEventState(const uint8_t* data, uint32_t length, int mode, CGame& game) {
    MessageCursor cursor(data, length);
    ApplyEventState(cursor, mode, game);
}
