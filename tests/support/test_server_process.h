// The scripted test server (tests/server/server.py) as a child process of a test: started with
// a scenario on free loopback ports, its ports read from what it prints, its verdict awaited,
// and killed at teardown. KV_SOURCE_DIR names the source tree. Test infrastructure only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/python.h"

namespace test_support {

class TestServerProcess {
  public:
    TestServerProcess() = default;
    ~TestServerProcess();
    TestServerProcess(const TestServerProcess&) = delete;
    TestServerProcess& operator=(const TestServerProcess&) = delete;

    // Starts the server with a built-in scenario name or a scenario file, and any further
    // command-line arguments (for example "--record", path). True once both ports are known.
    // The limits (scaled by KV_TEST_TIME_SCALE) are long: python3 may take seconds to start
    // on a busy machine.
    bool Start(const std::string& scenario, const std::vector<std::string>& extraArgs = {},
               int timeoutMs = 60000);
    uint16_t LoginPort() const { return loginPort_; }
    uint16_t GamePort() const { return gamePort_; }

    // Waits for the server's verdict: true for "scenario passed". The "failed: ..." lines it
    // printed are kept in Failures().
    bool WaitForVerdict(int timeoutMs = 60000);
    const std::vector<std::string>& Failures() const { return failures_; }

    // Ends the server now (it is also ended when this object goes).
    void Stop();

  private:
    PythonProcess process_;
    uint16_t loginPort_ = 0;
    uint16_t gamePort_ = 0;
    std::vector<std::string> failures_;
};

}  // namespace test_support
