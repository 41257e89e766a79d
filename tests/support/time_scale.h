// Wall-clock limits of the tests that use real sockets or processes, scaled for slow or busy
// machines by KV_TEST_TIME_SCALE (a whole number, default 1).
#pragma once

namespace test_support {

// ms times the scale.
int ScaledMs(int ms);

}  // namespace test_support
