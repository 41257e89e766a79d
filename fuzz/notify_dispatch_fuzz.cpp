// Fuzzes the notifications on a game in the world of the sample town, with the demo
// character's filled bag: the first byte picks one of the codes of the dispatcher's table, the
// rest is the body. Every handler must read only what the message holds and leave the game's
// invariants standing: the bag's slots and the tables' counts in range, the dialogs' stacking
// order valid, every object in one cell, every text terminated; and so must drawing the frame,
// clicking in the dialogs and drawing each dialog that could open, afterwards.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/game.h"
#include "dialog_walk.h"
#include "game_invariants.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_dispatch.h"
#include "sample_town.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static fuzz_support::SampleTown town;
    town.Refresh();
    CGame& game = town.game();
    const auto routes = NotificationRoutes();
    const uint16_t code = routes[data[0] % routes.size()].code;
    // An exact-size message, so that a read past its end is caught.
    std::vector<uint8_t> message(6 + size - 1);
    const uint32_t id = MSG_NOTIFY;
    std::memcpy(message.data(), &id, 4);
    std::memcpy(message.data() + 4, &code, 2);
    if (size > 1) std::memcpy(message.data() + 6, data + 1, size - 1);
    DispatchNotification(game, message.data(), static_cast<uint32_t>(message.size()));
    RunDueMotionUnlocks(game, game.host.clock().NowMs() + 100);
    fuzz_support::CheckGameInvariants(game);
    fuzz_support::DrawAndClick(game, data, size);
    // The close order posts a window message; nothing else takes them here.
    platform::Message posted;
    while (game.host.events().Poll(posted)) {
    }
    return 0;
}
