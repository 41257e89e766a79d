// A game in the world of the sample town, for the harnesses of the server's messages: the
// sample data tree, and the demo character with its filled bag and warehouse entered through
// the world entry messages of the world entry seeds (the test server's demo world).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "fuzz_host.h"

class CGame;

namespace fuzz_support {

class SampleTown {
  public:
    SampleTown();
    ~SampleTown();
    SampleTown(const SampleTown&) = delete;
    SampleTown& operator=(const SampleTown&) = delete;

    CGame& game() { return *game_; }

    // Before each input: the character's values and items again (the bag full and in order),
    // and the whole world entry again when the last input left the town or the world, or after
    // a number of inputs. Loading the town's map costs far more than an input, so the view's
    // cells otherwise carry over from one input to the next.
    void Refresh();

  private:
    void Enter();

    FuzzHost fuzzHost_{DataTree::kSample};
    std::unique_ptr<CGame> game_;
    std::vector<uint8_t> character_;
    std::vector<uint8_t> items_;
    std::vector<uint8_t> worldData_;
    uint32_t inputsSinceEntry_ = 0;
};

}  // namespace fuzz_support
