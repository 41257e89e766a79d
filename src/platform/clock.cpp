// The real clock: milliseconds of the monotonic system clock, wrapping at 32 bits.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

namespace platform {

namespace {
int64_t SteadyNowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

LocalTime SystemLocalTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
            local.tm_min,         local.tm_sec,     local.tm_wday};
}

SteadyClock::SteadyClock() : startNs_(SteadyNowNs()) {}

uint32_t SteadyClock::NowMs() const {
    // The count wraps after about 49.7 days, as the game expects of its millisecond clock.
    return static_cast<uint32_t>(static_cast<uint64_t>((SteadyNowNs() - startNs_) / 1000000));
}

}  // namespace platform
