// Games for the harnesses of the server's messages, each input on a game of its own: a fresh
// game object over a fresh headless platform, with the map grid kept from game to game (it is
// the one large part, and the map loading writes back only what a map needs). A game made at
// the start of an input is ended at its end, so that an input frees what it allocated and
// libFuzzer's leak check has nothing to run again. The sample town enters the demo character
// with its filled bag and warehouse into the town of the sample data tree, through the world
// entry messages of the world entry seeds (the test server's demo world), before every input.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_host.h"
#include "sent_checks.h"

class CGame;
class CMapData;
class DXC_ddraw;

namespace fuzz_support {

class FreshGames {
  public:
    // A new platform every `gamesPerPlatform` games: a platform keeps what tests read of it (the
    // connections of its in-memory network among them), which must not pile up over a long run.
    explicit FreshGames(DataTree tree, uint32_t gamesPerPlatform = 4096);
    ~FreshGames();
    FreshGames(const FreshGames&) = delete;
    FreshGames& operator=(const FreshGames&) = delete;

    // A new game object, nothing of the last one left but the map grid's static cells (which a
    // game's own entry loads again), the display's surfaces (handed over when the last game had
    // made them) and the platform's stored values; the data tree's files are as the host made
    // them (FuzzHost::RestoreTree), its map has no window, and the platform's clock, random
    // numbers and messages are as at its start. A game still running is ended first.
    CGame& Renew();
    // Destroys the game, keeping the map grid and the display's surfaces for the next, and
    // empties what the platform recorded of it.
    void End();
    CGame& game() { return *game_; }
    FuzzHost& fuzzHost() { return fuzzHost_; }

  private:
    struct Room;

    FuzzHost fuzzHost_;
    uint32_t clockStartMs_;
    std::unique_ptr<Room> room_;
    CGame* game_ = nullptr;
    // Between two games: the map and the display (once made) of the last.
    std::unique_ptr<CMapData> map_;
    std::unique_ptr<DXC_ddraw> display_;
    uint32_t gamesPerPlatform_;
    uint32_t gamesOnPlatform_ = 0;
};

class SampleTown {
  public:
    SampleTown();
    ~SampleTown();
    SampleTown(const SampleTown&) = delete;
    SampleTown& operator=(const SampleTown&) = delete;

    // At the start of each input: a fresh game entered into the town, so that each input
    // starts from the same state and replays alone.
    CGame& Begin();
    // At its end: the game destroyed, its connection no longer watched.
    void End() {
        ForgetWatchedSocket();
        games_.End();
    }

  private:
    FreshGames games_{DataTree::kSample};
    std::vector<uint8_t> character_;
    std::vector<uint8_t> items_;
    std::vector<uint8_t> worldData_;
};

}  // namespace fuzz_support
