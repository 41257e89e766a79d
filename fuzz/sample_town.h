// Games for the harnesses of the server's messages, each input on a game of its own: a fresh
// game object over a fresh headless platform, with the map grid kept from game to game (it is
// the one large part, and the map loading writes back only what a map needs). The sample town
// enters the demo character with its filled bag and warehouse into the town of the sample data
// tree, through the world entry messages of the world entry seeds (the test server's demo
// world), before every input.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_host.h"

class CGame;
class CMapData;

namespace fuzz_support {

class FreshGames {
  public:
    explicit FreshGames(DataTree tree);
    ~FreshGames();
    FreshGames(const FreshGames&) = delete;
    FreshGames& operator=(const FreshGames&) = delete;

    // A new game object, nothing of the last one left but the map grid's static cells (which a
    // game's own entry loads again), the display's surfaces (handed over when the last game had
    // made them), the platform's stored values and the files of the data tree; its map has no
    // window, and the platform's clock, random numbers and messages are as at its start.
    CGame& Renew();
    CGame& game() { return *game_; }
    FuzzHost& fuzzHost() { return fuzzHost_; }

  private:
    struct Room;

    FuzzHost fuzzHost_;
    uint32_t clockStartMs_;
    std::unique_ptr<Room[]> rooms_;
    int room_ = 0;
    CGame* game_ = nullptr;
    uint32_t gamesOnPlatform_ = 0;
};

class SampleTown {
  public:
    SampleTown();
    ~SampleTown();
    SampleTown(const SampleTown&) = delete;
    SampleTown& operator=(const SampleTown&) = delete;

    CGame& game() { return games_.game(); }

    // Before each input: a fresh game entered into the town, so that each input starts from
    // the same state and replays alone.
    void Refresh();

  private:
    void Enter();

    FreshGames games_{DataTree::kSample};
    std::vector<uint8_t> character_;
    std::vector<uint8_t> items_;
    std::vector<uint8_t> worldData_;
    bool used_ = false;
};

}  // namespace fuzz_support
