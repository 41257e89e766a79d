// Running the scripted test server as a child process: its ports read from what it prints, and
// SIGTERM at the end.
#include "support/test_server_process.h"

#include <signal.h>

#include <cstdlib>

namespace test_support {

TestServerProcess::~TestServerProcess() {
    Stop();
}

bool TestServerProcess::Start(const std::string& scenario,
                              const std::vector<std::string>& extraArgs, int timeoutMs) {
    Stop();
    std::vector<std::string> args = {"--scenario", scenario,      "--login-port",
                                     "0",          "--game-port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (!process_.Start("tests/server/server.py", args, false)) return false;

    std::string line;
    while ((loginPort_ == 0 || gamePort_ == 0) && process_.ReadLine(line, timeoutMs)) {
        const auto port = [&](const std::string& prefix) {
            return static_cast<uint16_t>(std::atoi(line.c_str() + prefix.size()));
        };
        if (line.rfind("login-port ", 0) == 0) loginPort_ = port("login-port ");
        if (line.rfind("game-port ", 0) == 0) gamePort_ = port("game-port ");
    }
    return loginPort_ != 0 && gamePort_ != 0;
}

bool TestServerProcess::WaitForVerdict(int timeoutMs) {
    std::string line;
    while (process_.ReadLine(line, timeoutMs)) {
        if (line.rfind("failed: ", 0) == 0) failures_.push_back(line.substr(8));
        if (line == "scenario passed") return true;
        if (line == "scenario failed") return false;
    }
    failures_.push_back("no verdict from the test server");
    return false;
}

void TestServerProcess::Stop() {
    process_.Stop(SIGTERM);
    // A later Start reads the ports of its own server.
    loginPort_ = 0;
    gamePort_ = 0;
}

}  // namespace test_support
