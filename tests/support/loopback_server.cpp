// A one-client TCP listener on 127.0.0.1 for the socket tests, on plain POSIX sockets.
#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "support/time_scale.h"

namespace kvtest {

namespace {

using SteadyTime = std::chrono::steady_clock::time_point;

// Clamped to 0 because a negative timeout would make poll wait without limit.
int MsLeft(SteadyTime end) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

SteadyTime After(int ms) {
    return std::chrono::steady_clock::now() + std::chrono::milliseconds(test_support::ScaledMs(ms));
}

// poll also counts a hang-up or an error as an event, so true means that a read will not block,
// not that bytes have come.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    return poll(&p, 1, test_support::ScaledMs(timeoutMs)) > 0;
}

sockaddr_in LoopbackAt(uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    return address;
}

// Binding to port 0 lets the system choose a port, so the number has to be read back from the
// socket. Gives 0 when that fails.
uint16_t BoundPort(int fd) {
    sockaddr_in address{};
    socklen_t size = sizeof address;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) return 0;
    return ntohs(address.sin_port);
}

}  // namespace

LoopbackServer::LoopbackServer() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // On any failure listenFd_ stays -1, which Listening() reports and Accept() checks.
    if (fd < 0) return;
    const sockaddr_in address = LoopbackAt(0);
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd, 4) != 0) {
        close(fd);
        return;
    }
    listenFd_ = fd;
    port_ = BoundPort(fd);
}

LoopbackServer::~LoopbackServer() {
    CloseClient();
    if (listenFd_ >= 0) close(listenFd_);
}

uint32_t LoopbackServer::Address() {
    return htonl(INADDR_LOOPBACK);
}

bool LoopbackServer::Accept(int timeoutMs) {
    if (listenFd_ < 0 || !WaitReadable(listenFd_, timeoutMs)) return false;
    // The earlier client is closed only once a new one is waiting, so an Accept that times out
    // leaves the old connection in use.
    CloseClient();
    clientFd_ = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    return clientFd_ >= 0;
}

bool LoopbackServer::Send(std::string_view bytes) {
    if (clientFd_ < 0) return false;
    // MSG_NOSIGNAL turns a write to a closed peer into an error return; otherwise SIGPIPE could
    // end the test program. A partial send counts as failure.
    return send(clientFd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
           static_cast<ssize_t>(bytes.size());
}

std::string LoopbackServer::Receive(size_t count, int timeoutMs) {
    std::string out;
    // One deadline covers the whole loop, so bytes that trickle in do not restart the wait.
    const SteadyTime end = After(timeoutMs);
    while (clientFd_ >= 0 && out.size() < count && WaitReadable(clientFd_, MsLeft(end))) {
        char buffer[4096];
        // Never asks for more than is still missing, so later bytes stay in the socket for the
        // next call. With count 5000 the first read takes at most 4096 bytes, and after a full one
        // the next at most 904.
        const size_t want = std::min(sizeof buffer, count - out.size());
        const ssize_t got = recv(clientFd_, buffer, want, 0);
        if (got <= 0) break;
        out.append(buffer, static_cast<size_t>(got));
    }
    return out;
}

// Unlike Receive, each read may fill the whole buffer, so the total can pass count and the surplus
// is dropped too.
size_t LoopbackServer::Drain(size_t count, int timeoutMs) {
    size_t total = 0;
    const SteadyTime end = After(timeoutMs);
    while (clientFd_ >= 0 && total < count && WaitReadable(clientFd_, MsLeft(end))) {
        char buffer[65536];
        const ssize_t got = recv(clientFd_, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        total += static_cast<size_t>(got);
    }
    return total;
}

bool LoopbackServer::PeerClosed(int timeoutMs) {
    const SteadyTime end = After(timeoutMs);
    while (clientFd_ >= 0 && WaitReadable(clientFd_, MsLeft(end))) {
        char buffer[4096];
        const ssize_t got = recv(clientFd_, buffer, sizeof buffer, 0);
        // Bytes that came before the end are read and discarded. Only an orderly end gives 0; a
        // reset makes recv fail and counts as false.
        if (got == 0) return true;
        if (got < 0) return false;
    }
    return false;
}

void LoopbackServer::CloseClient() {
    if (clientFd_ >= 0) close(clientFd_);
    // Resetting to -1 makes a second call do nothing and keeps a reused descriptor number from
    // being closed by mistake.
    clientFd_ = -1;
}

void LoopbackServer::ResetClient() {
    if (clientFd_ < 0) return;
    const linger abort{1, 0};  // closing with a zero linger sends a reset
    // Must be set before the close, since the option decides how the close ends the connection.
    setsockopt(clientFd_, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
    CloseClient();
}

// The socket is bound but never listens, so the port number is a real one that the system had
// free. Gives 0 when no socket could be made or bound.
uint16_t LoopbackServer::ClosedPort() {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return 0;
    const sockaddr_in address = LoopbackAt(0);
    uint16_t port = 0;
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        port = BoundPort(fd);
    }
    close(fd);
    return port;
}

}  // namespace kvtest
