// Both network backends: real sockets over the loopback against a listener the test runs, and
// the in-memory network whose far end the test plays; the order of connect, read, write and
// close events, reads of several messages in one segment, a full send buffer, refused and
// delayed connects, stale handles, address parsing, and one wait for the sockets and the window
// system's connection.
#include "platform/net.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/loopback_server.h"
#include "support/time_scale.h"

namespace platform {
namespace {

constexpr uint32_t kSocketMsg = 3025;
constexpr uint32_t kWatchdogTick = 1524;
// How long an awaited event may take on a busy machine before the test gives up; an event
// normally comes within a millisecond, so the limit costs nothing when things work.
constexpr int kEventLimitMs = 20000;

// An IPv4 address a.b.c.d in network byte order.
uint32_t NetOrder(uint32_t hostOrder) {
    const uint8_t bytes[4] = {
        static_cast<uint8_t>(hostOrder >> 24), static_cast<uint8_t>(hostOrder >> 16),
        static_cast<uint8_t>(hostOrder >> 8), static_cast<uint8_t>(hostOrder)};
    uint32_t value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

struct Event {
    uint32_t event;
    uint32_t error;
};

// A real clock, the queue with the sockets attached, and a short watchdog timer so that a
// wait for an event that never comes ends the test instead of hanging it.
class NetTest : public ::testing::Test {
  protected:
    NetTest() : queue(clock, nullptr), net(queue) {
        queue.AttachNet(&net);
        queue.SetTimer(kWatchdogTick, 50);
    }

    // The next socket event (skipping the watchdog's ticks); false when none came in time.
    bool NextEvent(SocketHandle& handle, Event& event, int timeoutMs = kEventLimitMs) {
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::milliseconds(test_support::ScaledMs(timeoutMs));
        while (std::chrono::steady_clock::now() < end) {
            Message m;
            while (queue.Poll(m)) {
                if (m.id != kSocketMsg) continue;
                handle = m.wParam;
                event = {SocketEventOf(m.lParam), SocketErrorOf(m.lParam)};
                return true;
            }
            queue.Wait();
        }
        return false;
    }

    // Asserts that the next event is this one, for this handle.
    void ExpectEvent(SocketHandle expected, uint32_t kind, uint32_t error = 0) {
        SocketHandle handle = kInvalidSocket;
        Event event{};
        ASSERT_TRUE(NextEvent(handle, event)) << "no event " << kind;
        EXPECT_EQ(handle, expected);
        EXPECT_EQ(event.event, kind);
        EXPECT_EQ(event.error, error);
    }

    // No socket event within a few watchdog ticks.
    void ExpectQuiet() {
        SocketHandle handle = kInvalidSocket;
        Event event{};
        EXPECT_FALSE(NextEvent(handle, event, 150)) << "unexpected event " << event.event;
    }

    // A socket connected to the server, its connect and first write events taken.
    SocketHandle Connected() {
        const SocketHandle s = net.CreateTcp();
        EXPECT_NE(s, kInvalidSocket);
        EXPECT_EQ(net.Select(s, kSocketMsg, kSocketAllEvents), 0);
        const int result = net.Connect(s, kvtest::LoopbackServer::Address(), server.Port());
        EXPECT_TRUE(result == 0 || net.LastError() == kNetWouldBlock) << net.LastError();
        EXPECT_EQ(net.SetNoDelay(s, true), 0);
        EXPECT_TRUE(server.Accept());
        ExpectEvent(s, kSocketConnect);
        ExpectEvent(s, kSocketWrite);
        return s;
    }

    SteadyClock clock;
    EventQueue queue;
    SocketNet net;
    kvtest::LoopbackServer server;
};

TEST_F(NetTest, ConnectEventThenWriteEvent) {
    ASSERT_TRUE(server.Listening());
    const SocketHandle s = Connected();
    ExpectQuiet();
    EXPECT_EQ(net.Close(s), 0);
}

TEST_F(NetTest, DataIsReadAndWritten) {
    const SocketHandle s = Connected();
    ASSERT_TRUE(server.Send("hello"));
    ExpectEvent(s, kSocketRead);
    char buffer[16] = {};
    ASSERT_EQ(net.Recv(s, buffer, sizeof buffer), 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(net.Recv(s, buffer, sizeof buffer), -1);
    EXPECT_EQ(net.LastError(), kNetWouldBlock);

    EXPECT_EQ(net.Send(s, "ping", 4), 4);
    EXPECT_EQ(server.Receive(4), "ping");
    ExpectQuiet();
}

// An input source whose window-system connection is a pipe: it turns readable when a byte is
// written, and its pump reads the byte.
class PipeInput final : public InputSource {
  public:
    PipeInput() { EXPECT_EQ(pipe2(ends_, O_NONBLOCK), 0); }
    ~PipeInput() override {
        close(ends_[0]);
        close(ends_[1]);
    }
    PipeInput(const PipeInput&) = delete;
    PipeInput& operator=(const PipeInput&) = delete;
    void Pump(EventQueue&) override { ++pumps; }
    bool WaitForInput(uint32_t) override {
        ++waits;
        char byte = 0;
        return read(ends_[0], &byte, 1) == 1;
    }
    int WaitHandle() override { return ends_[0]; }
    void Arrive() { EXPECT_EQ(write(ends_[1], "x", 1), 1); }
    int pumps = 0;
    int waits = 0;

  private:
    int ends_[2] = {-1, -1};
};

TEST_F(NetTest, OneWaitWatchesTheWindowSystemAndTheSockets) {
    const SocketHandle s = Connected();
    PipeInput input;
    queue.AttachInput(&input);
    queue.SetTimer(kWatchdogTick, 60000);
    // Input ends a rest at once, and the quiet slices before it pumped nothing.
    std::thread arrival([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(35));
        input.Arrive();
    });
    queue.WaitUntil(clock.NowMs() + 60000);
    arrival.join();
    EXPECT_EQ(input.waits, 1);
    EXPECT_EQ(input.pumps, 1) << "only the rest's first gather pumps";
    // A socket's data ends it too, with the input quiet.
    ASSERT_TRUE(server.Send("hello"));
    queue.WaitUntil(clock.NowMs() + 60000);
    ExpectEvent(s, kSocketRead);
    EXPECT_EQ(input.waits, 1);
    EXPECT_EQ(net.Close(s), 0);
}

TEST_F(NetTest, SeveralMessagesInOneSegmentAreAllRead) {
    const SocketHandle s = Connected();
    ASSERT_TRUE(server.Send("aabbcc"));
    std::string read;
    for (int i = 0; i < 3; ++i) {
        ExpectEvent(s, kSocketRead);
        char buffer[2];
        ASSERT_EQ(net.Recv(s, buffer, 2), 2) << "read " << i;
        read.append(buffer, 2);
    }
    EXPECT_EQ(read, "aabbcc");
    ExpectQuiet();
}

TEST_F(NetTest, ReadEventWaitsForTheGameToRead) {
    const SocketHandle s = Connected();
    ASSERT_TRUE(server.Send("x"));
    ExpectEvent(s, kSocketRead);
    ASSERT_TRUE(server.Send("y"));
    ExpectQuiet();  // not re-posted until the game reads
    char buffer[4];
    EXPECT_EQ(net.Recv(s, buffer, 1), 1);
    ExpectEvent(s, kSocketRead);
}

TEST_F(NetTest, WriteEventAfterAFullBufferEmpties) {
    const SocketHandle s = Connected();
    const std::vector<char> block(64 * 1024, 'z');
    size_t sent = 0;
    for (int i = 0; i < 4096; ++i) {
        const int n = net.Send(s, block.data(), static_cast<int>(block.size()));
        if (n < 0) break;
        sent += static_cast<size_t>(n);
    }
    ASSERT_EQ(net.LastError(), kNetWouldBlock);
    ExpectQuiet();
    EXPECT_EQ(server.Drain(sent), sent);
    ExpectEvent(s, kSocketWrite);
    ExpectQuiet();  // once per full buffer
}

TEST_F(NetTest, PeerCloseGivesOneCloseEvent) {
    struct Case {
        const char* name;
        bool reset;
        uint32_t error;
    };
    for (const Case& c : {Case{"orderly close", false, 0},
                          Case{"reset", true, static_cast<uint32_t>(kNetConnReset)}}) {
        SCOPED_TRACE(c.name);
        const SocketHandle s = Connected();
        if (c.reset) {
            server.ResetClient();
        } else {
            server.CloseClient();
        }
        ExpectEvent(s, kSocketClose, c.error);
        ExpectQuiet();
        EXPECT_EQ(net.Close(s), 0);
    }
}

TEST_F(NetTest, DataBeforeThePeerClosedIsReadFirst) {
    const SocketHandle s = Connected();
    ASSERT_TRUE(server.Send("bye"));
    server.CloseClient();
    ExpectEvent(s, kSocketRead);
    char buffer[8];
    EXPECT_EQ(net.Recv(s, buffer, sizeof buffer), 3);
    ExpectEvent(s, kSocketClose);
    EXPECT_EQ(net.Recv(s, buffer, sizeof buffer), 0);
}

TEST_F(NetTest, ShutdownSendsTheEndOfStream) {
    const SocketHandle s = Connected();
    EXPECT_EQ(net.Shutdown(s, kShutdownSend), 0);
    EXPECT_TRUE(server.PeerClosed());
}

TEST_F(NetTest, RefusedConnectIsAConnectEventWithTheError) {
    const uint16_t port = kvtest::LoopbackServer::ClosedPort();
    ASSERT_NE(port, 0);
    const SocketHandle s = net.CreateTcp();
    ASSERT_EQ(net.Select(s, kSocketMsg, kSocketAllEvents), 0);
    EXPECT_EQ(net.Connect(s, kvtest::LoopbackServer::Address(), port), -1);
    EXPECT_EQ(net.LastError(), kNetWouldBlock);
    ExpectEvent(s, kSocketConnect, kNetConnRefused);
    ExpectQuiet();
}

TEST_F(NetTest, EventsOfAClosedHandleNameAHandleNobodyHolds) {
    const SocketHandle s = Connected();
    ASSERT_TRUE(server.Send("late"));
    // Let the read event be queued, then close the socket before the game sees it.
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(test_support::ScaledMs(kEventLimitMs));
    // A watchdog tick left from before must not pass for the read event.
    const auto dropTicks = [&] {
        queue.DropIf([](const Message& m) { return m.id == kWatchdogTick; });
    };
    dropTicks();
    while (queue.PendingCount() == 0 && std::chrono::steady_clock::now() < end) {
        queue.HasPending();  // gathers
        dropTicks();
    }
    ASSERT_EQ(queue.PendingCount(), 1u);
    EXPECT_EQ(net.Close(s), 0);
    ExpectEvent(s, kSocketRead);  // the stale event still arrives
    char buffer[8];
    EXPECT_EQ(net.Recv(s, buffer, sizeof buffer), -1);
    EXPECT_EQ(net.LastError(), kNetNotSocket);
    EXPECT_EQ(net.Send(s, "x", 1), -1);
    EXPECT_EQ(net.LastError(), kNetNotSocket);
    EXPECT_EQ(net.Close(s), -1);
    const SocketHandle next = net.CreateTcp();
    EXPECT_GT(next, s) << "handles are never reused";
    EXPECT_FALSE(net.HasSelected());
    ExpectQuiet();
}

TEST_F(NetTest, UnknownHandlesAreRefused) {
    const SocketHandle unknown = 999;
    char buffer[4] = {};
    const struct {
        const char* name;
        std::function<int()> call;
    } calls[] = {
        {"Select", [&] { return net.Select(unknown, kSocketMsg, kSocketAllEvents); }},
        {"Connect", [&] { return net.Connect(unknown, kvtest::LoopbackServer::Address(), 1); }},
        {"Send", [&] { return net.Send(unknown, buffer, 1); }},
        {"Recv", [&] { return net.Recv(unknown, buffer, 1); }},
        {"Shutdown", [&] { return net.Shutdown(unknown, kShutdownSend); }},
        {"SetNoDelay", [&] { return net.SetNoDelay(unknown, true); }},
        {"Close", [&] { return net.Close(unknown); }},
    };
    for (const auto& c : calls) {
        uint32_t scratch = 0;
        net.Resolve("", scratch);  // leaves another error behind
        EXPECT_EQ(c.call(), -1) << c.name;
        EXPECT_EQ(net.LastError(), kNetNotSocket) << c.name;
    }
}

TEST(NetAddress, ParseIpv4) {
    const struct {
        const char* text;
        uint32_t hostOrder;  // kAddressNone for text that is not an address
    } cases[] = {
        {"127.0.0.1", 0x7F000001},  {"10.20.30.40", 0x0A141E28}, {"0.0.0.0", 0},
        {"1.2.3", kAddressNone},    {"1.2.3.4.5", kAddressNone}, {"256.1.1.1", kAddressNone},
        {"a.b.c.d", kAddressNone},  {"localhost", kAddressNone}, {" 1.2.3.4", kAddressNone},
        {"1.2.3.4 ", kAddressNone}, {"", kAddressNone},
    };
    for (const auto& c : cases) {
        const uint32_t expected =
            c.hostOrder == kAddressNone ? kAddressNone : NetOrder(c.hostOrder);
        EXPECT_EQ(Net::ParseIpv4(c.text), expected) << '"' << c.text << '"';
    }
}

TEST(NetAddress, ResolveLoopbackNames) {
    FakeClock clock;
    EventQueue queue(clock, &clock);
    SocketNet socketNet(queue);
    MemoryNet memoryNet(queue);
    for (Net* net : {static_cast<Net*>(&socketNet), static_cast<Net*>(&memoryNet)}) {
        for (const char* name : {"127.0.0.1", "localhost"}) {
            uint32_t address = 0;
            ASSERT_TRUE(net->Resolve(name, address)) << name;
            EXPECT_EQ(address, NetOrder(0x7F000001)) << name;
        }
        uint32_t address = 0;
        EXPECT_FALSE(net->Resolve("", address));
        EXPECT_EQ(net->LastError(), kNetHostNotFound);
    }
    uint32_t address = 0;
    EXPECT_FALSE(memoryNet.Resolve("nohost.invalid", address));
}

// The in-memory network on a fake clock, its far end played by the test: every event is due at
// the next poll, so nothing waits in real time.
class MemoryNetTest : public ::testing::Test {
  protected:
    MemoryNetTest() : clock(1000), queue(clock, &clock), net(queue) {
        queue.AttachNet(&net);
        net.Listen(kLoopback, kPort);
    }

    // The socket events due now, in order.
    std::vector<Event> Due(SocketHandle expected) {
        std::vector<Event> out;
        Message m;
        while (queue.Poll(m)) {
            if (m.id != kSocketMsg) continue;
            EXPECT_EQ(m.wParam, expected);
            out.push_back({SocketEventOf(m.lParam), SocketErrorOf(m.lParam)});
        }
        return out;
    }

    // A socket connected to the listener, its connect and first write events taken.
    SocketHandle Connected() {
        const SocketHandle s = net.CreateTcp();
        EXPECT_EQ(net.Select(s, kSocketMsg, kSocketAllEvents), 0);
        EXPECT_EQ(net.Connect(s, kLoopback, kPort), -1);
        EXPECT_EQ(net.LastError(), kNetWouldBlock);
        peer = net.Accept(kPort);
        EXPECT_NE(peer, kNoPeer);
        EXPECT_EQ(Due(s), (std::vector<Event>{{kSocketConnect, 0}, {kSocketWrite, 0}}));
        return s;
    }

    static constexpr uint16_t kPort = 9735;
    const uint32_t kLoopback = Net::ParseIpv4("127.0.0.1");
    FakeClock clock;
    EventQueue queue;
    MemoryNet net;
    PeerId peer = kNoPeer;
};

bool operator==(const Event& a, const Event& b) {
    return a.event == b.event && a.error == b.error;
}

TEST_F(MemoryNetTest, BytesBothWaysPieceByPiece) {
    const SocketHandle s = Connected();
    EXPECT_TRUE(Due(s).empty());
    EXPECT_EQ(net.Send(s, "ping", 4), 4);
    EXPECT_EQ(net.ReadSent(peer), "ping");
    EXPECT_EQ(net.ReadSent(peer), "");

    // Two pieces: one read never crosses into the next, and the read event waits for a Recv.
    ASSERT_TRUE(net.Deliver(peer, "aabbcc"));
    ASSERT_TRUE(net.Deliver(peer, "xyz", /*chunk=*/2));
    EXPECT_EQ(Due(s), (std::vector<Event>{{kSocketRead, 0}}));
    EXPECT_TRUE(Due(s).empty());
    char buffer[16];
    std::string read;
    for (const int want : {4, 16, 16}) {
        const int got = net.Recv(s, buffer, want);
        ASSERT_GT(got, 0);
        read += std::string(buffer, static_cast<size_t>(got)) + "|";
        EXPECT_EQ(Due(s), (std::vector<Event>{{kSocketRead, 0}}));
    }
    EXPECT_EQ(read, "aabb|cc|xy|");
    EXPECT_EQ(net.Recv(s, buffer, 16), 1);
    EXPECT_TRUE(Due(s).empty());
    EXPECT_EQ(net.Recv(s, buffer, 16), -1);
    EXPECT_EQ(net.LastError(), kNetWouldBlock);
    EXPECT_EQ(net.AllSent(peer), "ping");
}

TEST_F(MemoryNetTest, AFullSendGetsOneWriteEventWhenRoomComesBack) {
    const SocketHandle s = Connected();
    net.LimitSend(peer, 3);
    EXPECT_EQ(net.Send(s, "abcdef", 6), 3);
    EXPECT_EQ(net.Send(s, "def", 3), -1);
    EXPECT_EQ(net.LastError(), kNetWouldBlock);
    EXPECT_TRUE(Due(s).empty());
    net.LimitSend(peer, kUnlimitedSend);
    EXPECT_EQ(Due(s), (std::vector<Event>{{kSocketWrite, 0}}));
    EXPECT_TRUE(Due(s).empty());
    EXPECT_EQ(net.Send(s, "def", 3), 3);
    EXPECT_EQ(net.ReadSent(peer), "abcdef");
}

TEST_F(MemoryNetTest, PeerCloseAndResetAndClientClose) {
    // An orderly close comes after the bytes before it; a reset loses them.
    const SocketHandle s = Connected();
    ASSERT_TRUE(net.Deliver(peer, "bye"));
    net.CloseByPeer(peer);
    EXPECT_EQ(Due(s), (std::vector<Event>{{kSocketRead, 0}}));
    char buffer[8];
    EXPECT_EQ(net.Recv(s, buffer, sizeof buffer), 3);
    EXPECT_EQ(Due(s), (std::vector<Event>{{kSocketClose, 0}}));
    EXPECT_EQ(net.Recv(s, buffer, sizeof buffer), 0);
    EXPECT_TRUE(Due(s).empty());
    EXPECT_FALSE(net.ClientClosed(peer));
    EXPECT_EQ(net.Close(s), 0);
    EXPECT_TRUE(net.ClientClosed(peer));

    const SocketHandle r = Connected();
    ASSERT_TRUE(net.Deliver(peer, "lost"));
    net.ResetByPeer(peer);
    EXPECT_EQ(Due(r), (std::vector<Event>{{kSocketClose, static_cast<uint32_t>(kNetConnReset)}}));
    EXPECT_EQ(net.Recv(r, buffer, sizeof buffer), -1);
    EXPECT_EQ(net.LastError(), kNetConnReset);
    EXPECT_EQ(net.Shutdown(r, kShutdownSend), 0);
    EXPECT_TRUE(net.ClientClosed(peer));
}

TEST_F(MemoryNetTest, RefusedAndDelayedConnectsOnTheFakeClock) {
    // Nobody listens on the other port: refused, reported by the next poll.
    const SocketHandle s = net.CreateTcp();
    ASSERT_EQ(net.Select(s, kSocketMsg, kSocketAllEvents), 0);
    EXPECT_EQ(net.Connect(s, kLoopback, kPort + 1), -1);
    EXPECT_EQ(net.LastError(), kNetWouldBlock);
    EXPECT_EQ(Due(s),
              (std::vector<Event>{{kSocketConnect, static_cast<uint32_t>(kNetConnRefused)}}));
    EXPECT_EQ(net.ConnectAttempts(kPort + 1), 1);

    // A delayed connect starts when the clock gets there; a wait jumps the clock to it.
    const SocketHandle d = net.CreateTcp();
    ASSERT_EQ(net.Select(d, kSocketMsg, kSocketAllEvents), 0);
    EXPECT_EQ(net.ConnectAfter(d, kLoopback, kPort, 1000), -1);
    clock.Advance(999);
    EXPECT_TRUE(Due(d).empty());
    EXPECT_EQ(net.Accept(kPort), kNoPeer);
    uint32_t due = 0;
    ASSERT_TRUE(net.NextDueMs(due));
    EXPECT_EQ(due, 2000u);
    queue.Wait();
    EXPECT_EQ(clock.NowMs(), 2000u);
    EXPECT_EQ(Due(d), (std::vector<Event>{{kSocketConnect, 0}, {kSocketWrite, 0}}));
    EXPECT_NE(net.Accept(kPort), kNoPeer);

    // Closing a socket before its delayed connect cancels it.
    const SocketHandle c = net.CreateTcp();
    ASSERT_EQ(net.Select(c, kSocketMsg, kSocketAllEvents), 0);
    net.ConnectAfter(c, kLoopback, kPort, 10);
    EXPECT_EQ(net.Close(c), 0);
    clock.Advance(10);
    EXPECT_TRUE(Due(c).empty());
    EXPECT_FALSE(net.NextDueMs(due));
    EXPECT_EQ(net.Accept(kPort), kNoPeer);
}

TEST_F(MemoryNetTest, UnknownAndClosedHandlesAreRefused) {
    const SocketHandle s = Connected();
    EXPECT_EQ(net.Close(s), 0);
    char buffer[4] = {};
    for (const SocketHandle handle : {s, SocketHandle{999}}) {
        EXPECT_EQ(net.Send(handle, buffer, 1), -1);
        EXPECT_EQ(net.LastError(), kNetNotSocket);
        EXPECT_EQ(net.Recv(handle, buffer, 1), -1);
        EXPECT_EQ(net.LastError(), kNetNotSocket);
        EXPECT_EQ(net.Close(handle), -1);
    }
    EXPECT_GT(net.CreateTcp(), s) << "handles are never reused";
    EXPECT_FALSE(net.Deliver(peer, "late")) << "the client is gone";
}

}  // namespace
}  // namespace platform
