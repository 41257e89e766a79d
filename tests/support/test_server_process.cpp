// Running the scripted test server as a child process: fork and exec of python3, a pipe for
// its standard output, and SIGTERM at the end.
#include "support/test_server_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "support/python.h"
#include "support/time_scale.h"

namespace test_support {

TestServerProcess::~TestServerProcess() {
    Stop();
}

bool TestServerProcess::Start(const std::string& scenario,
                              const std::vector<std::string>& extraArgs, int timeoutMs) {
    const char* const sourceDir = std::getenv("KV_SOURCE_DIR");
    const std::string script =
        std::string(sourceDir != nullptr ? sourceDir : ".") + "/tests/server/server.py";
    std::vector<std::string> args = {
        PythonInterpreter(), "-B", script,        "--scenario", scenario,
        "--login-port",      "0",  "--game-port", "0"};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());

    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid_ == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    stdoutFd_ = fds[0];

    std::string line;
    while ((loginPort_ == 0 || gamePort_ == 0) && ReadLine(line, timeoutMs)) {
        const auto port = [&](const std::string& prefix) {
            return static_cast<uint16_t>(std::atoi(line.c_str() + prefix.size()));
        };
        if (line.rfind("login-port ", 0) == 0) loginPort_ = port("login-port ");
        if (line.rfind("game-port ", 0) == 0) gamePort_ = port("game-port ");
    }
    return loginPort_ != 0 && gamePort_ != 0;
}

bool TestServerProcess::ReadLine(std::string& line, int timeoutMs) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(test_support::ScaledMs(timeoutMs));
    for (;;) {
        const size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (stdoutFd_ < 0 || left.count() <= 0) return false;
        pollfd fd{stdoutFd_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[512];
        const ssize_t got = read(stdoutFd_, buffer, sizeof buffer);
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

bool TestServerProcess::WaitForVerdict(int timeoutMs) {
    std::string line;
    while (ReadLine(line, timeoutMs)) {
        if (line.rfind("failed: ", 0) == 0) failures_.push_back(line.substr(8));
        if (line == "scenario passed") return true;
        if (line == "scenario failed") return false;
    }
    failures_.push_back("no verdict from the test server");
    return false;
}

void TestServerProcess::Stop() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    if (stdoutFd_ >= 0) {
        close(stdoutFd_);
        stdoutFd_ = -1;
    }
    // A later Start reads the ports of its own server.
    pending_.clear();
    loginPort_ = 0;
    gamePort_ = 0;
}

}  // namespace test_support
