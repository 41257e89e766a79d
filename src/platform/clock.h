// Milliseconds as a wrapping 32-bit count; the game only ever compares differences.
#pragma once

#include <cstdint>

namespace platform {

// The milliseconds from a stamp to now on the wrapping clock, signed: a stamp taken after now (by
// a later read in the same frame) is a few milliseconds in the future, not four billion old.
inline int32_t MsSince(uint32_t now, uint32_t stamp) {
    return static_cast<int32_t>(now - stamp);
}

// A local date and time as the screenshots and the debug log stamp them.
struct LocalTime {
    int year = 0;   // four digits
    int month = 0;  // 1..12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 0;  // 0 Sunday .. 6 Saturday
};

// The local time of the system now.
LocalTime SystemLocalTime();

class Clock {
  public:
    virtual ~Clock() = default;
    virtual uint32_t NowMs() const = 0;
    // The local date and time: the system's, unless a fake clock was given one.
    virtual LocalTime Local() const { return SystemLocalTime(); }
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
    // A fixed local time from now on; until then the system's.
    LocalTime Local() const override { return localSet_ ? local_ : SystemLocalTime(); }
    void SetLocal(const LocalTime& local) {
        local_ = local;
        localSet_ = true;
    }

  private:
    uint32_t now_;
    LocalTime local_;
    bool localSet_ = false;
};

}  // namespace platform
