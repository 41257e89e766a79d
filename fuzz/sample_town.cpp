// Fresh games for every input, and the sample town entered as the test server's demo world
// enters it.
#include "sample_town.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/screen_mode.h"
#include "platform/headless_host.h"
#include "world/map_data.h"
#include "world/world.h"

namespace fuzz_support {

namespace {

constexpr char kCharacter[] = "Aldric";
constexpr char kTown[] = "aresden";
// Past the first frames of a world, which fade in over the whole screen.
constexpr uint8_t kShownFrames = 20;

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

// Room for one game object: the memory stays mapped, so a new game costs no fresh pages.
struct FreshGames::Room {
    alignas(CGame) unsigned char bytes[sizeof(CGame)];
};

FreshGames::FreshGames(DataTree tree, uint32_t gamesPerPlatform)
    : fuzzHost_(tree),
      clockStartMs_(fuzzHost_.host().clock().NowMs()),
      room_(std::make_unique<Room>()),
      gamesPerPlatform_(gamesPerPlatform) {
    // The data tree's files and folder listings read once per platform, not once per game:
    // the settings, configuration and map files a game reads on entry are the same bytes for
    // every input, as long as no input changed them (a write forgets what was kept).
    fuzzHost_.KeepTreeReads();
    game_ = new (room_->bytes) CGame(fuzzHost_.host());
    game_->mapData = std::make_unique<CMapData>(*game_);
    game_->appActive = 1;
}

FreshGames::~FreshGames() {
    End();
    display_.reset();
    map_.reset();
}

namespace {

// The display of one game handed to the next: making its surfaces and tables costs more than
// most inputs. What it last drew stays on its surfaces, which nothing reads.
void HandOverDisplay(DXC_ddraw& from, DXC_ddraw& to) {
    to.width = from.width;
    to.height = from.height;
    to.blendTables = from.blendTables;
    to.drawSurface = std::move(from.drawSurface);
    to.backgroundSurface = std::move(from.backgroundSurface);
    to.drawPixels = from.drawPixels;
    to.clipRect = from.clipRect;
    to.screenRect = from.screenRect;
    to.pitch = from.pitch;
    to.DetectPixelFormat();
    to.font = from.font;
    to.initialized = from.initialized;
    from.initialized = 0;
}

}  // namespace

void FreshGames::End() {
    if (game_ == nullptr) return;
    map_ = std::move(game_->mapData);
    if (game_->display.initialized != 0) {
        if (display_ == nullptr) display_ = std::make_unique<DXC_ddraw>(fuzzHost_.host());
        HandOverDisplay(game_->display, *display_);
    }
    game_->~CGame();
    game_ = nullptr;
    // What the platform recorded for tests to read (debug texts, message boxes, ready states,
    // pointer warps) goes with the game: kept, it would outlive the input that made it, which
    // libFuzzer's leak check takes for a possible leak, runs the input again for and scans the
    // whole heap after.
    fuzzHost_.host().ForgetRecords();
}

CGame& FreshGames::Renew() {
    End();
    // What the last game wrote (its settings, a friend it added, a content file) is put back:
    // every game reads the tree as the first one did.
    fuzzHost_.RestoreTree();
    platform::HeadlessPlatform& kept = fuzzHost_.host();
    if (++gamesOnPlatform_ >= gamesPerPlatform_) {
        // The display's surfaces belong to the platform: made again on the new one.
        display_.reset();
        fuzzHost_.Renew();
        gamesOnPlatform_ = 0;
    } else {
        // The platform as a new one starts, as far as a game can tell: the clock at its start,
        // the random numbers at their seed, no messages waiting.
        kept.fakeClock().Set(clockStartMs_);
        kept.random().Seed(1);
        platform::Message posted;
        while (kept.events().Poll(posted)) {
        }
    }
    game_ = new (room_->bytes) CGame(fuzzHost_.host());
    if (display_ != nullptr && display_->initialized != 0) {
        HandOverDisplay(*display_, game_->display);
    }
    // The map as a new one would be but for its static cells: bound to the new game, no
    // window, its clock at the platform's.
    map_->game = game_;
    map_->now = map_->lastTickTime = fuzzHost_.host().clock().NowMs();
    map_->viewOffsetX = map_->viewOffsetY = 0;
    map_->Reset();
    game_->mapData = std::move(map_);
    game_->appActive = 1;
    return *game_;
}

SampleTown::SampleTown()
    : character_(EntryMessage("character.bin")),
      items_(EntryMessage("items.bin")),
      worldData_(EntryMessage("world_data_0.bin")) {
    // Entered once here, so that a tree the town cannot be entered from stops the run at once.
    Begin();
    End();
}

SampleTown::~SampleTown() = default;

CGame& SampleTown::Begin() {
    CGame& game = games_.Renew();
    SetScreenMode(SCREEN_MODE_800X600);
    // The display, so that the frames after an input draw.
    if (game.display.initialized == 0 && !game.display.Init(0, 0, 0)) {
        std::fprintf(stderr, "sample town: no display\n");
        std::abort();
    }
    // The dialogs placed and sized as the client lays them out at its start, so that the
    // clicks after a message hit them.
    game.InitDialogLayout();
    // The data files the client reads at its start: the build items (manufacture lists its
    // recipes from them), the item names, and the spell and skill files (the spell book lists
    // the spells learned and the skills dialog its rows only from their records).
    game.LoadBuildItemConfig();
    game.LoadItemNames();
    game.LoadMagicConfig();
    game.LoadSkillConfig();
    // As the client empties the last character's state before the next enters.
    game.ResetGameState();
    std::snprintf(game.playerName, sizeof game.playerName, "%s", kCharacter);
    OnMsgPlayerCharacter(game, character_.data(), static_cast<uint32_t>(character_.size()));
    // As the dispatcher follows the character's record: its mute list read.
    game.LoadMuteList();
    OnMsgPlayerItems(game, items_.data(), static_cast<uint32_t>(items_.size()));
    game.SetGameMode(MODE_WAITING_INIT_DATA);
    OnMsgWorldData(game, worldData_.data(), static_cast<uint32_t>(worldData_.size()));
    // The world shown for a while already: the frames after an input do not fade in.
    game.screenFrame = kShownFrames;
    // A connection to the server, so that what the input makes the client send leaves and is
    // read back against what each message may carry.
    if (!ConnectWatchedSocket(games_.fuzzHost().host(), game)) {
        std::fprintf(stderr, "sample town: no game socket\n");
        std::abort();
    }
    if (game.gameMode != MODE_IN_WORLD || game.bagItems[0] == nullptr ||
        std::strcmp(game.mapName, kTown) != 0) {
        std::fprintf(stderr, "sample town: the demo character did not enter the town\n");
        std::abort();
    }
    return game;
}

}  // namespace fuzz_support
