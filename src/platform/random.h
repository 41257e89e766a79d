// The game's random numbers: one generator per platform, seeded by the program at start-up
// and left at a fixed seed in tests, so that a test can know what the game will draw.
#pragma once

#include <cstdint>

namespace platform {

class Random {
  public:
    // The largest value Next gives: the game's draws are written for a 15-bit generator.
    static constexpr int kMax = 0x7FFF;

    explicit Random(uint32_t seed = 1) : state_(seed) {}
    void Seed(uint32_t seed) { state_ = seed; }
    // The next number of 0..kMax.
    int Next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & kMax);
    }
    // A draw of 0..n-1; 0 for an n below 1.
    int Below(int n) { return n > 0 ? Next() % n : 0; }

  private:
    uint32_t state_;
};

}  // namespace platform
