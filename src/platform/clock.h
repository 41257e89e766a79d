// Milliseconds as a wrapping 32-bit count; the game only ever compares differences.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() const = 0;
};

// The real clock: milliseconds since an arbitrary start, from the monotonic system clock.
class SteadyClock final : public Clock {
  public:
    SteadyClock();
    uint32_t NowMs() const override;

  private:
    int64_t startNs_;
};

// A clock that moves only when told to; the headless backend and the tests use it.
class FakeClock final : public Clock {
  public:
    explicit FakeClock(uint32_t start = 0) : now_(start) {}
    uint32_t NowMs() const override { return now_; }
    void Set(uint32_t ms) { now_ = ms; }
    void Advance(uint32_t ms) { now_ += ms; }

  private:
    uint32_t now_;
};

}  // namespace platform
