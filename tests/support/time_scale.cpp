// The scale of the tests' wall-clock limits, read once from the environment.
#include "support/time_scale.h"

#include <cstdlib>

namespace test_support {

int ScaledMs(int ms) {
    static const int scale = [] {
        const char* const text = std::getenv("KV_TEST_TIME_SCALE");
        const int value = text != nullptr ? std::atoi(text) : 1;
        return value >= 1 && value <= 100 ? value : 1;
    }();
    return ms * scale;
}

}  // namespace test_support
