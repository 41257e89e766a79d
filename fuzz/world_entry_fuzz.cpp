// Fuzzes the world entry's handlers on a headless game object: the first byte picks the message
// (its low two bits: world data, items, character) and the screen size (the next bits); the rest
// is the whole message as the server sent it. The bag and worn tables must stay consistent, and
// an entered world must put the player at its fixed window cell.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "fuzz_host.h"
#include "fuzz_support.h"
#include "game_invariants.h"
#include "media/screen_mode.h"
#include "sample_town.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

fuzz_support::FreshGames& Games() {
    static fuzz_support::FreshGames games(fuzz_support::DataTree::kEmpty);
    return games;
}

// A fresh game for every input, so that each input replays alone: the bag's order and worn
// table as an accepted items message leaves them, which a character has before any of these
// messages in the world.
CGame& Game() {
    CGame& game = Games().Renew();
    game.appActive = 0;
    game.ResetGameState();
    std::memset(game.bagOrder, 0xFF, sizeof game.bagOrder);
    std::fill(std::begin(game.equippedItems), std::end(game.equippedItems), -1);
    return game;
}

// Right after the items message the bag is in slot order and every item inside the panel.
void CheckBagAfterEntry(const CGame& game) {
    for (size_t i = 0; i < game.bagItems.size(); ++i) {
        const CItem* const item = game.bagItems[i].get();
        if (game.bagItemEquipped[i] != 0 && game.bagItemEquipped[i] != 1) std::abort();
        if (game.bagOrder[i] != 0xFF && game.bagOrder[i] != i) std::abort();
        if (item == nullptr) {
            if (game.bagItemEquipped[i] != 0) std::abort();
            continue;
        }
        CheckTerminated(item->name);
        if (item->bagX < 0 || item->bagX > 170 || item->bagY < -10 || item->bagY > 95) {
            std::abort();
        }
    }
    for (size_t position = 0; position < std::size(game.equippedItems); ++position) {
        const int32_t index = game.equippedItems[position];
        if (index == -1) continue;
        if (index < 0 || index >= static_cast<int32_t>(game.bagItems.size())) std::abort();
        const CItem* const item = game.bagItems[static_cast<size_t>(index)].get();
        if (item == nullptr || item->equipPosition != position) std::abort();
    }
    for (const auto& item : game.bankItems) {
        if (item != nullptr) CheckTerminated(item->name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static constexpr int16_t kScreenModes[] = {SCREEN_MODE_800X600, SCREEN_MODE_640X480,
                                               SCREEN_MODE_1024X768};
    SetScreenMode(kScreenModes[(data[0] >> 2) % 3]);
    CGame& game = Game();
    // An exact-size copy, so that a read past the message end is caught.
    const std::vector<uint8_t> message(data + 1, data + size);
    const auto length = static_cast<uint32_t>(message.size());
    switch (data[0] & 3) {
        case 0:
        case 3:
            game.SetGameMode(MODE_WAITING_INIT_DATA);
            OnMsgWorldData(game, message.data(), length);
            if (game.gameMode == MODE_IN_WORLD) {
                if (!game.mapData->hasWindow) std::abort();
                if (game.playerX != static_cast<int16_t>(game.mapData->pivotX + 19)) std::abort();
                if (game.playerY != static_cast<int16_t>(game.mapData->pivotY + 17)) std::abort();
            }
            CheckTerminated(game.mapName);
            CheckTerminated(game.mapDisplayName);
            CheckTerminated(game.locationName);
            break;
        case 1:
            OnMsgPlayerItems(game, message.data(), length);
            CheckBagAfterEntry(game);
            break;
        case 2:
            OnMsgPlayerCharacter(game, message.data(), length);
            CheckTerminated(game.homeTown);
            CheckTerminated(game.guildName);
            break;
    }
    fuzz_support::CheckGameInvariants(game);
    // The game ends with its input, and with it what the platform recorded of it: nothing the
    // input made outlives it, so libFuzzer's leak check has nothing to run again.
    Games().End();
    return 0;
}
