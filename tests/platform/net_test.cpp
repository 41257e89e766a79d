// Sockets over the loopback against a listener the test runs itself: the order of connect,
// read, write and close events, reads of several messages in one segment, a full send buffer,
// refused connects, stale handles and address parsing.
#include "platform/net.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/event_queue.h"
#include "support/loopback_server.h"

namespace platform {
namespace {

constexpr uint32_t kSocketMsg = 3025;
constexpr uint32_t kWatchdogTick = 1524;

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
    bool NextEvent(SocketHandle& handle, Event& event, int timeoutMs = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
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
    Net net;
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
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (queue.PendingCount() == 0 && std::chrono::steady_clock::now() < end) {
        queue.HasPending();  // gathers
        queue.DropIf([](const Message& m) { return m.id == kWatchdogTick; });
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
    Net net(queue);
    for (const char* name : {"127.0.0.1", "localhost"}) {
        uint32_t address = 0;
        ASSERT_TRUE(net.Resolve(name, address)) << name;
        EXPECT_EQ(address, NetOrder(0x7F000001)) << name;
    }
    uint32_t address = 0;
    EXPECT_FALSE(net.Resolve("", address));
    EXPECT_EQ(net.LastError(), kNetHostNotFound);
}

}  // namespace
}  // namespace platform
