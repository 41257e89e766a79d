// Fuzzes DispatchGameMessage on a game in the world of the sample town, with the demo
// character's filled bag: any bytes as one message from the game server. Handlers must ignore
// what they cannot use, never read outside the message, and leave the game's invariants
// standing (bag, tables, dialogs, cells, texts), and so must drawing the frame, clicking in the
// dialogs and drawing each dialog that could open.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/game.h"
#include "dialog_walk.h"
#include "game_invariants.h"
#include "net/game_dispatch.h"
#include "platform/headless_host.h"
#include "sample_town.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz_support::SampleTown town;
    town.Refresh();
    CGame& game = town.game();
    // An exact-size copy, so that a read past the message end is caught.
    const std::vector<uint8_t> message(data, data + size);
    DispatchGameMessage(game, message.data(), static_cast<uint32_t>(message.size()));
    fuzz_support::CheckGameInvariants(game);
    fuzz_support::DrawAndClick(game, data, size);
    // Messages the handlers posted; nothing else takes them here.
    platform::Message posted;
    while (game.host.events().Poll(posted)) {
    }
    return 0;
}
