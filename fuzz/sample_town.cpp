// A game in the world of the sample town, entered as the test server's demo world enters it.
#include "sample_town.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "world/map_data.h"
#include "world/world_entry.h"

namespace fuzz_support {

namespace {

// Inputs between two whole entries, so that the view cannot drift far from the town's.
constexpr uint32_t kInputsPerEntry = 256;
constexpr char kCharacter[] = "Aldric";
constexpr char kTown[] = "aresden";

// A world entry seed: its first byte picks the message, the message follows.
std::vector<uint8_t> EntryMessage(const char* name) {
    const std::string path = std::string(KV_FUZZ_SOURCE_DIR "/fuzz/corpus/world_entry/") + name;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (bytes.size() < 2) {
        std::fprintf(stderr, "sample town: no world entry seed %s\n", path.c_str());
        std::abort();
    }
    bytes.erase(bytes.begin());
    return bytes;
}

}  // namespace

SampleTown::SampleTown()
    : character_(EntryMessage("character.bin")),
      items_(EntryMessage("items.bin")),
      worldData_(EntryMessage("world_data_0.bin")) {
    SetScreenMode(SCREEN_MODE_800X600);
    game_ = std::make_unique<CGame>(fuzzHost_.host());
    game_->mapData = std::make_unique<CMapData>(*game_);
    game_->appActive = 1;
    Enter();
}

SampleTown::~SampleTown() = default;

void SampleTown::Enter() {
    CGame& game = *game_;
    SetScreenMode(SCREEN_MODE_800X600);
    game.ResetGameState();
    std::snprintf(game.playerName, sizeof game.playerName, "%s", kCharacter);
    OnMsgPlayerCharacter(game, character_.data(), static_cast<uint32_t>(character_.size()));
    OnMsgPlayerItems(game, items_.data(), static_cast<uint32_t>(items_.size()));
    game.SetGameMode(MODE_WAITING_INIT_DATA);
    OnMsgWorldData(game, worldData_.data(), static_cast<uint32_t>(worldData_.size()));
    if (game.gameMode != MODE_IN_WORLD || game.bagItems[0] == nullptr ||
        std::strcmp(game.mapName, kTown) != 0) {
        std::fprintf(stderr, "sample town: the demo character did not enter the town\n");
        std::abort();
    }
    inputsSinceEntry_ = 0;
}

void SampleTown::Refresh() {
    CGame& game = *game_;
    if (++inputsSinceEntry_ >= kInputsPerEntry || game.gameMode != MODE_IN_WORLD ||
        std::strcmp(game.mapName, kTown) != 0 || !game.mapData->hasWindow) {
        Enter();
        return;
    }
    SetScreenMode(SCREEN_MODE_800X600);
    std::snprintf(game.playerName, sizeof game.playerName, "%s", kCharacter);
    OnMsgPlayerCharacter(game, character_.data(), static_cast<uint32_t>(character_.size()));
    OnMsgPlayerItems(game, items_.data(), static_cast<uint32_t>(items_.size()));
}

}  // namespace fuzz_support
