// A one-client TCP listener on 127.0.0.1 for the socket tests: it accepts, sends, receives,
// closes or resets its side, and finds a port nobody listens on. Test infrastructure only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kvtest {

// Every limit is an upper bound on a wait for what should come at once, scaled by
// KV_TEST_TIME_SCALE; it is long so that a busy machine does not fail the test.
class LoopbackServer {
  public:
    // Listens on 127.0.0.1 at a free port.
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool Listening() const { return listenFd_ >= 0; }
    uint16_t Port() const { return port_; }
    // The loopback address in network byte order.
    static uint32_t Address();

    // Waits for the client's connection; false when none came in time.
    bool Accept(int timeoutMs = 20000);
    // Sends all the bytes in one call (one segment on the loopback).
    bool Send(std::string_view bytes);
    // Reads until count bytes have come, the client closed, or the time is up.
    std::string Receive(size_t count, int timeoutMs = 20000);
    // Reads and drops bytes until count have come or the time is up; how many came.
    size_t Drain(size_t count, int timeoutMs = 20000);
    // Whether the client closed its sending side (a read meets the end) within the time.
    bool PeerClosed(int timeoutMs = 20000);
    // Closes the accepted connection in order (FIN), or abortively (RST).
    void CloseClient();
    void ResetClient();

    // A loopback port on which nothing listens (bound and released again).
    static uint16_t ClosedPort();

  private:
    int listenFd_ = -1;
    int clientFd_ = -1;
    uint16_t port_ = 0;
};

}  // namespace kvtest
