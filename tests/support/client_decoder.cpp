// The test server's decoder (tests/server/decode.py) run over what the client wrote. One decoder
// process serves the whole test program: Python starts once, not once a capture, because tests
// decode after every step of a table.
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/message_bytes.h"
#include "support/python.h"
#include "support/time_scale.h"

namespace test_support {

namespace {

// decode.py --serve as a child process, on one end of a socket pair (sent to with MSG_NOSIGNAL,
// so that a decoder that died fails the test instead of killing it with SIGPIPE).
class DecoderProcess {
  public:
    DecoderProcess() = default;
    DecoderProcess(const DecoderProcess&) = delete;
    DecoderProcess& operator=(const DecoderProcess&) = delete;
    ~DecoderProcess() { Stop(); }

    // The output lines for one capture, up to its "end"; false when the decoder did not answer.
    bool Decode(const std::string& capture, bool check, std::vector<std::string>& lines) {
        if (fd_ < 0 && !Start()) return false;
        const std::string request =
            std::string(check ? "capture check\n" : "capture\n") + capture + "end\n";
        if (!SendAll(request)) {
            Stop();
            return false;
        }
        std::string line;
        while (ReadLine(line)) {
            if (line == "end") return true;
            lines.push_back(line);
        }
        Stop();
        return false;
    }

  private:
    bool Start() {
        const char* const source = std::getenv("KV_SOURCE_DIR");
        std::string script =
            std::string(source != nullptr ? source : ".") + "/tests/server/decode.py";
        int fds[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return false;
        pid_ = fork();
        if (pid_ < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid_ == 0) {
            dup2(fds[1], STDIN_FILENO);
            dup2(fds[1], STDOUT_FILENO);
            std::string python = PythonInterpreter(), noBytecode = "-B", serve = "--serve";
            char* argv[] = {python.data(), noBytecode.data(), script.data(), serve.data(), nullptr};
            execvp(argv[0], argv);
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
        return true;
    }

    void Stop() {
        if (fd_ >= 0) {
            close(fd_);  // the decoder's input ends: it leaves by itself
            fd_ = -1;
        }
        if (pid_ > 0) {
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        pending_.clear();
    }

    bool SendAll(const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n = send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    // A line of the answer; false after a long wait or when the decoder ended.
    bool ReadLine(std::string& line) {
        const auto end =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(ScaledMs(60000));
        for (;;) {
            const size_t newline = pending_.find('\n');
            if (newline != std::string::npos) {
                line = pending_.substr(0, newline);
                pending_.erase(0, newline + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd fd{fd_, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
            char buffer[4096];
            const ssize_t got = read(fd_, buffer, sizeof buffer);
            if (got <= 0) return false;
            pending_.append(buffer, static_cast<size_t>(got));
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::string pending_;
};

}  // namespace

std::vector<DecodedMessage> DecodeClientStreams(const std::vector<CapturedStream>& streams,
                                                bool check, std::vector<std::string>* failures) {
    static DecoderProcess decoder;
    std::string capture;
    for (const CapturedStream& stream : streams) {
        capture += stream.server + " " + HexOf(stream.bytes) + "\n";
    }
    std::vector<std::string> lines;
    if (!decoder.Decode(capture, check, lines) && failures != nullptr) {
        failures->push_back("the decoder did not answer");
    }
    std::string output;
    for (const std::string& line : lines) {
        if (failures != nullptr && line.rfind("failed: ", 0) == 0) {
            failures->push_back(line.substr(8));
        }
        output += line + "\n";
    }
    return ParseRecordLines(output);
}

}  // namespace test_support
