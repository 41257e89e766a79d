// The bodies of the harnesses of the server's messages. Each input gets a game of its own and
// ends it, so that it replays alone and frees what it allocated; after the message the game's
// invariants are checked and the dialogs clicked, with or without the frames (dialog_walk.cpp).
#include "message_harnesses.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "fuzz_host.h"
#include "game_invariants.h"
#include "media/screen_mode.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_dispatch.h"
#include "platform/headless_host.h"
#include "sample_town.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace fuzz_support {

namespace {

// Messages the handlers or the clicks posted (the close order posts a window message); nothing
// else takes them here.
void DropPostedMessages(CGame& game) {
    platform::Message posted;
    while (game.host.events().Poll(posted)) {
    }
}

SampleTown& Town() {
    static SampleTown town;
    return town;
}

using WorldHandler = void (*)(CGame&, const uint8_t*, uint32_t);

// The snapshot takes the window's corner as its origin.
void DecodeAtCorner(CGame& game, const uint8_t* data, uint32_t length) {
    DecodeMapSnapshot(game, game.mapData->pivotX, game.mapData->pivotY, data, length);
}

constexpr WorldHandler kWorldHandlers[] = {
    OnMsgOwnerMotion, OnMsgOwnerPresence, OnMsgMapViewEvent, OnMsgDynamicObject,
    OnMsgMapStep,     OnMsgMotionReply,   DecodeAtCorner,
};

// The same world before every input: the player in the middle, two monsters, a corpse with a
// text, an item.
void SetUpWorld(CGame& game) {
    SetScreenMode(SCREEN_MODE_800X600);
    // The display, handed from game to game once made, so that a frame after an input draws.
    if (game.display.initialized == 0 && !game.display.Init(0, 0, 0)) std::abort();
    // The bag's order and worn table as an accepted items message leaves them (empty).
    game.ResetGameState();
    std::memset(game.bagOrder, 0xFF, sizeof game.bagOrder);
    std::fill(std::begin(game.equippedItems), std::end(game.equippedItems), -1);
    game.SetGameMode(MODE_IN_WORLD);
    // The world shown for a while already: no entry and no fade-in.
    game.screenFrame = 20;
    CMapData& map = *game.mapData;
    game.playerObjectId = 7;
    std::strcpy(game.playerName, "Aldric");
    map.SetWindow(100, 200);
    game.hp = 20;
    game.playerX = 119;
    game.playerY = 217;
    game.unconfirmedCommands = 2;
    OwnerLook look;
    look.type = 1;
    look.direction = 3;
    char name[12] = "Aldric";
    map.SetOwner(7, 119, 217, look, name, MOTION_STOP, 0, 0, 0, 0, 0);
    look.type = 12;
    std::strcpy(name, "Slime");
    map.SetOwner(10001, 117, 215, look, name, MOTION_STOP, 0, 0, 0, 0, 0);
    std::strcpy(name, "Dying");
    map.SetOwner(10002, 120, 217, look, name, MOTION_DYING, 0, 0, 0, 0, 0);
    map.SetCorpse(3, 121, 218, look, "Brisa");
    game.floatingTexts[1] = std::make_unique<CMsg>(22, "-5Pts", 0);
    game.floatingTexts[1]->objectId = 3;
    map.AttachOwnerTextAnywhere(3, 1);
    map.SetGroundItem(118, 217, 5, 0, 1, 0);
}

}  // namespace

namespace {

// One input in the sample town: a game entered for it, the input's message played by `play`,
// then the invariants, the clicks (and the frames of the dialogs walk), and the game ended.
template <typename Play>
int PlayInTown(const uint8_t* data, size_t size, Walk walk, Play play) {
    SampleTown& town = Town();
    CGame& game = town.Begin();
    play(game);
    CheckGameInvariants(game);
    DrawAndClick(game, data, size, walk);
    DropPostedMessages(game);
    town.End();
    return 0;
}

}  // namespace

int FuzzGameMessage(const uint8_t* data, size_t size, Walk walk) {
    return PlayInTown(data, size, walk, [&](CGame& game) {
        // An exact-size copy, so that a read past the message end is caught.
        const std::vector<uint8_t> message(data, data + size);
        DispatchGameMessage(game, message.data(), static_cast<uint32_t>(message.size()));
    });
}

int FuzzNotification(const uint8_t* data, size_t size, Walk walk) {
    if (size == 0) return 0;
    return PlayInTown(data, size, walk, [&](CGame& game) {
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
    });
}

int FuzzWorldMessage(const uint8_t* data, size_t size, Walk walk) {
    if (size == 0) return 0;
    static FreshGames games(DataTree::kEmpty);
    CGame& game = games.Renew();
    SetUpWorld(game);
    // An exact-size copy, so that a read past the message end is caught.
    const std::vector<uint8_t> message(data + 1, data + size);
    kWorldHandlers[data[0] % std::size(kWorldHandlers)](game, message.data(),
                                                        static_cast<uint32_t>(message.size()));
    CheckWorldCells(game);
    DrawAndClick(game, data, size, walk);
    DropPostedMessages(game);
    games.End();
    return 0;
}

}  // namespace fuzz_support
