// Fuzzes the notifications on a game in the world: the first byte picks one of the 244 codes
// of the dispatcher's table, the rest is the body. Every handler must read only what the
// message holds and leave the bag, the tables and the dialog records in range.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "core/game.h"
#include "fuzz_host.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "net/notify_dispatch.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "world/map_data.h"

namespace {

CGame& Game() {
    static fuzz_support::FuzzHost host;
    static const std::unique_ptr<CGame> game = [] {
        SetScreenMode(SCREEN_MODE_800X600);
        auto g = std::make_unique<CGame>(host.host());
        g->mapData = std::make_unique<CMapData>(*g);
        g->mapData->Reset();
        g->mapData->SetWindow(100, 200);
        g->appActive = 1;
        g->playerObjectId = 7;
        std::strcpy(g->playerName, "Aldric");
        return g;
    }();
    return *game;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const auto routes = NotificationRoutes();
    const uint16_t code = routes[data[0] % routes.size()].code;
    // An exact-size message, so that a read past its end is caught.
    std::vector<uint8_t> message(6 + size - 1);
    const uint32_t id = MSG_NOTIFY;
    std::memcpy(message.data(), &id, 4);
    std::memcpy(message.data() + 4, &code, 2);
    if (size > 1) std::memcpy(message.data() + 6, data + 1, size - 1);
    CGame& game = Game();
    // A bag with an item in its first slots, for the handlers that act on one.
    for (size_t slot = 0; slot < 3; ++slot) {
        if (game.bagItems[slot] == nullptr) {
            game.bagItems[slot] = std::make_unique<CItem>();
            std::strcpy(game.bagItems[slot]->name, "Apple");
        }
    }
    DispatchNotification(game, message.data(), static_cast<uint32_t>(message.size()));
    RunDueMotionUnlocks(game, game.host.clock().NowMs() + 100);
    // The close order posts a window message; nothing else takes them here.
    platform::Message posted;
    while (game.host.events().Poll(posted)) {
    }
    return 0;
}
