// Fuzzes the world messages on a game in the world (a view window with a few occupants, a
// corpse, an item and a text): the first byte picks the handler, the rest is the message (or a
// cell snapshot around the window's corner). Afterwards every object is held by at most one
// cell and the position tables say where, whatever the bytes were, and the frame that shows the
// cells draws (with the dialogs drawn and clicked after it) leaving the game's invariants
// standing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "dialog_walk.h"
#include "fuzz_host.h"
#include "game_invariants.h"
#include "media/screen_mode.h"
#include "platform/headless_host.h"
#include "sample_town.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace {

using Handler = void (*)(CGame&, const uint8_t*, uint32_t);

// The snapshot takes the window's corner as its origin.
void DecodeAtCorner(CGame& game, const uint8_t* data, uint32_t length) {
    DecodeMapSnapshot(game, game.mapData->pivotX, game.mapData->pivotY, data, length);
}

constexpr Handler kHandlers[] = {
    OnMsgOwnerMotion, OnMsgOwnerPresence, OnMsgMapViewEvent, OnMsgDynamicObject,
    OnMsgMapStep,     OnMsgMotionReply,   DecodeAtCorner,
};

// The same world before every input: the player in the middle, two monsters, a corpse with a
// text, an item.
void SetUpWorld(CGame& game) {
    SetScreenMode(SCREEN_MODE_800X600);
    // The display, handed from game to game once made, so that the frame after an input draws.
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // A fresh game for every input, so that each input replays alone.
    static fuzz_support::FreshGames games(fuzz_support::DataTree::kEmpty);
    CGame& game = games.Renew();
    SetUpWorld(game);
    // An exact-size copy, so that a read past the message end is caught.
    const std::vector<uint8_t> message(data + 1, data + size);
    kHandlers[data[0] % std::size(kHandlers)](game, message.data(),
                                              static_cast<uint32_t>(message.size()));
    fuzz_support::CheckWorldCells(game);
    fuzz_support::DrawAndClick(game, data, size);
    // Messages the handlers or the clicks posted; nothing else takes them here.
    platform::Message posted;
    while (game.host.events().Poll(posted)) {
    }
    return 0;
}
