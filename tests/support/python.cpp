// The Python interpreter of the tests and the scripts they run as child processes.
#include "support/python.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "support/time_scale.h"

namespace test_support {

// Runs one Python child at a time over a Unix socket pair, with PythonInterpreter choosing the
// program. Start forks the child and keeps one end in fd_; SendAll writes to that end, and
// ReadLine cuts what arrives into lines, holding the surplus in pending_ between calls. Stop
// closes the end, reaps the child and clears that state; Start calls it first, so one object can
// run several scripts in turn.
const char* PythonInterpreter() {
    const char* const python = std::getenv("KV_PYTHON");
    return python != nullptr && *python != '\0' ? python : "python3";
}

bool PythonProcess::Start(const std::string& script, const std::vector<std::string>& args,
                          bool twoWay) {
    Stop(SIGTERM);
    const char* const source = std::getenv("KV_SOURCE_DIR");
    std::vector<std::string> words = {PythonInterpreter(), "-B",
                                      std::string(source != nullptr ? source : ".") + "/" + script};
    words.insert(words.end(), args.begin(), args.end());
    // Close-on-exec: no other child (a second server, the decoder) holds our end open.
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
    pid_ = fork();
    if (pid_ < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid_ == 0) {
        if (twoWay) dup2(fds[1], STDIN_FILENO);
        // dup2 leaves close-on-exec off on the copy, so standard output survives the exec while
        // the original descriptors close.
        dup2(fds[1], STDOUT_FILENO);
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    // Once this copy is closed, the end of the child's own copies shows up in ReadLine as the end
    // of the stream.
    close(fds[1]);
    fd_ = fds[0];
    return true;
}

bool PythonProcess::SendAll(const std::string& bytes) {
    size_t sent = 0;
    while (sent < bytes.size()) {
        if (fd_ < 0) return false;
        const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<size_t>(n);
    }
    return true;
}

bool PythonProcess::ReadLine(std::string& line, int timeoutMs) {
    // One deadline covers the whole call, so output trickling in without a newline cannot extend
    // it.
    const auto end =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaledMs(timeoutMs));
    for (;;) {
        // Buffered text is served before the socket: "a\nb\nc" gives "a" and leaves "b\nc" for
        // later calls.
        const size_t newline = pending_.find('\n');
        if (newline != std::string::npos) {
            line = pending_.substr(0, newline);
            pending_.erase(0, newline + 1);
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        // Also keeps a negative time from reaching poll, which would wait without limit.
        if (fd_ < 0 || left.count() <= 0) return false;
        pollfd fd{fd_, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        char buffer[4096];
        const ssize_t got = read(fd_, buffer, sizeof buffer);
        if (got <= 0) return false;
        pending_.append(buffer, static_cast<size_t>(got));
    }
}

void PythonProcess::Stop(int signal) {
    if (pid_ > 0 && signal != 0) kill(pid_, signal);
    if (fd_ >= 0) {
        close(fd_);  // a child reading its input sees the end and leaves
        fd_ = -1;
    }
    if (pid_ > 0) {
        // Blocks until the child has ended, so one sent no signal must finish by itself.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    pending_.clear();
}

}  // namespace test_support
