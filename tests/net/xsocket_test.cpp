// XSocket over loopback sockets against a listener the test runs: frames built by hand arrive
// whole whatever their chunking, the frame-length edge cases, the send queue before the first
// write event, and the paused reconnect after a refused connect.
#include "net/xsocket.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/event_queue.h"
#include "support/loopback_server.h"

namespace {

constexpr uint32_t kSocketMsg = 3024;
constexpr uint32_t kWatchdogTick = 1524;

// key[k] = 0x10 + k: the body "AB" of a 2-byte message scrambles to 43 42 (worked by hand).
ScrambleKey CountingKey() {
    ScrambleKey key{};
    for (size_t k = 0; k < key.size(); ++k) key[k] = static_cast<uint8_t>(0x10 + k);
    return key;
}

// A frame prefix announcing `length` and 4 reserved bytes, then `rest` bytes of body.
std::string Frame(uint16_t length, const std::string& body) {
    std::string frame = {'\x77', static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)};
    frame += std::string("\x01\x02\x03\x04", 4) + body;
    return frame;
}

class XSocketTest : public ::testing::Test {
  protected:
    XSocketTest() : queue(clock, nullptr), net(queue), socket(net, CountingKey()) {
        queue.AttachNet(&net);
        queue.SetTimer(kWatchdogTick, 50);
    }

    // Hands socket events to the socket until one gives a result other than the quiet ones,
    // or the time is up (then 0).
    int NextResult(int timeoutMs = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            platform::Message m;
            while (queue.Poll(m)) {
                if (m.id != kSocketMsg) continue;
                const int result = socket.HandleEvent(m.wParam, m.lParam);
                if (result != XS_PARTIAL && result != XS_QUEUE_EMPTY && result != XS_WOULD_BLOCK)
                    return result;
            }
            queue.Wait();
        }
        return 0;
    }

    // Connected, buffers allocated, the connect event taken.
    void Connect() {
        ASSERT_EQ(socket.Connect("127.0.0.1", server.Port(), kSocketMsg), 1);
        ASSERT_EQ(socket.AllocateBuffers(), 1);
        ASSERT_TRUE(server.Accept());
        ASSERT_EQ(NextResult(), XS_CONNECTED);
    }

    std::string Body() {
        uint32_t length = 0;
        const uint8_t* body = socket.DecodeFrame(length);
        return std::string(reinterpret_cast<const char*>(body), length);
    }

    platform::SteadyClock clock;
    platform::EventQueue queue;
    platform::Net net;
    XSocket socket;
    kvtest::LoopbackServer server;
};

TEST_F(XSocketTest, HandMadeFrameArrivesWholeByteByByte) {
    Connect();
    const std::string frame = Frame(9, "\x43\x42");
    for (const char byte : frame) {
        ASSERT_TRUE(server.Send(std::string(1, byte)));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(NextResult(), XS_MESSAGE_READY);
    EXPECT_EQ(Body(), "AB");
}

TEST_F(XSocketTest, SeveralFramesInOneSegmentAreAllRead) {
    Connect();
    ASSERT_TRUE(server.Send(Frame(9, "\x43\x42") + Frame(8, "\x1E") + Frame(9, "\x43\x42")));
    const std::vector<std::string> expected = {"AB", "\xFF", "AB"};
    for (const std::string& body : expected) {
        ASSERT_EQ(NextResult(), XS_MESSAGE_READY);
        EXPECT_EQ(Body(), body);
    }
}

TEST_F(XSocketTest, FrameLengthEdges) {
    // length announced, body bytes sent, the result, the body length DecodeFrame gives and
    // what DecodeMessageInto keeps (0: too short for a message header, dropped).
    struct Row {
        uint16_t length;
        int result;
        uint32_t bodyLength;
        uint32_t kept;
    };
    const Row rows[] = {
        {0, XS_TOO_LONG, 0, 0},       {1, XS_TOO_LONG, 0, 0},
        {2, XS_TOO_LONG, 0, 0},       {3, XS_MESSAGE_READY, 0, 0},
        {7, XS_MESSAGE_READY, 0, 0},  {12, XS_MESSAGE_READY, 5, 0},
        {13, XS_MESSAGE_READY, 6, 6}, {30003, XS_MESSAGE_READY, 29996, 29996},
        {30004, XS_TOO_LONG, 0, 0},
    };
    Connect();
    std::vector<uint8_t> kept(kMaxFrameBody);
    for (const Row& row : rows) {
        std::string frame = {'\x01', static_cast<char>(row.length & 0xFF),
                             static_cast<char>(row.length >> 8)};
        if (row.result == XS_MESSAGE_READY) frame += std::string(row.length - 3, '\0');
        ASSERT_TRUE(server.Send(frame));
        ASSERT_EQ(NextResult(), row.result) << "length " << row.length;
        if (row.result != XS_MESSAGE_READY) continue;
        uint32_t bodyLength = 99;
        socket.DecodeFrame(bodyLength);
        EXPECT_EQ(bodyLength, row.bodyLength) << "length " << row.length;
        EXPECT_EQ(socket.DecodeMessageInto(kept.data(), kept.size()), row.kept)
            << "length " << row.length;
    }
}

TEST_F(XSocketTest, FramesQueuedBeforeTheFirstWriteGoOutInOrder) {
    ASSERT_EQ(socket.Connect("127.0.0.1", server.Port(), kSocketMsg), 1);
    ASSERT_EQ(socket.AllocateBuffers(), 1);
    const uint8_t bodies[3][2] = {{'A', 'B'}, {'C', 'D'}, {'E', 'F'}};
    for (const auto& body : bodies) EXPECT_EQ(socket.SendFrame(body, 2, 0x5A), XS_WOULD_BLOCK);
    EXPECT_EQ(socket.QueuedCount(), 3);
    ASSERT_TRUE(server.Accept());
    ASSERT_EQ(NextResult(), XS_CONNECTED);
    EXPECT_EQ(NextResult(200), 0);  // the write event flushes the queue
    const std::string wire = server.Receive(27);
    ASSERT_EQ(wire.size(), 27u);
    for (int i = 0; i < 3; ++i) {
        std::vector<uint8_t> frame(wire.begin() + 9 * i, wire.begin() + 9 * (i + 1));
        EXPECT_EQ(frame[0], 0x5A);
        EXPECT_EQ(FrameLengthOf(frame.data()), 9);
        UnscrambleBody(frame.data() + 7, 2, CountingKey());
        EXPECT_EQ(frame[7], bodies[i][0]) << "frame " << i;
        EXPECT_EQ(frame[8], bodies[i][1]) << "frame " << i;
    }
    EXPECT_EQ(socket.QueuedCount(), 0);
    // Once writable, a frame goes out at once: its body length is returned.
    const uint8_t body[] = {'G', 'H'};
    EXPECT_EQ(socket.SendFrame(body, 2, 0), 2);
}

TEST_F(XSocketTest, The301stQueuedFrameIsRefused) {
    ASSERT_EQ(socket.Connect("127.0.0.1", server.Port(), kSocketMsg), 1);
    ASSERT_EQ(socket.AllocateBuffers(), 1);
    const uint8_t body[6] = {};
    for (int i = 0; i < 300; ++i) ASSERT_EQ(socket.SendFrame(body, 6, 0), XS_WOULD_BLOCK) << i;
    EXPECT_EQ(socket.SendFrame(body, 6, 0), XS_QUEUE_FULL);
    EXPECT_EQ(socket.QueuedCount(), 300);
}

TEST_F(XSocketTest, SendLimitsAndStates) {
    std::vector<uint8_t> body(kMaxFrameBody + 1);
    EXPECT_EQ(socket.SendFrame(body.data(), 2, 0), XS_TOO_LONG);  // no buffers yet
    Connect();
    EXPECT_EQ(socket.SendFrame(body.data(), kMaxFrameBody + 1, 0), XS_TOO_LONG);
    EXPECT_EQ(socket.SendFrame(body.data(), kMaxFrameBody, 0),
              XS_WOULD_BLOCK);  // before the write event
    EXPECT_EQ(
        socket.HandleEvent(socket.sock + 1, platform::MakeSocketEvent(platform::kSocketRead, 0)),
        XS_NOT_CONNECTED);
    server.CloseClient();
    EXPECT_EQ(NextResult(), XS_CLOSED);
    EXPECT_EQ(socket.SendFrame(body.data(), 2, 0), XS_NOT_CONNECTED);
}

TEST_F(XSocketTest, ConnectRefusesWhatCannotStart) {
    EXPECT_EQ(socket.Connect("not an address", 9735, kSocketMsg), 0);
    EXPECT_EQ(socket.Connect("127.0.0.1.255.255", 9735, kSocketMsg), 0);  // longer than 15
    EXPECT_EQ(socket.Connect("127.0.0.1", 0, kSocketMsg), 0);
    EXPECT_EQ(XSocket().Connect("127.0.0.1", 9735, kSocketMsg), 0);  // no network at all
}

// A refused connect is tried again, but only after a pause on the queue's clock.
TEST(XSocketReconnectTest, RefusedConnectIsRetriedAfterAPause) {
    platform::FakeClock clock(1000);
    platform::EventQueue queue(clock, &clock);
    platform::Net net(queue);
    queue.AttachNet(&net);
    XSocket socket(net, CountingKey());
    ASSERT_EQ(socket.Connect("127.0.0.1", kvtest::LoopbackServer::ClosedPort(), kSocketMsg), 1);
    socket.AllocateBuffers();

    // The results of the events that arrive within a few real-time polls.
    const auto results = [&] {
        std::vector<int> out;
        for (int i = 0; i < 20; ++i) {
            net.PollEvents(5);
            platform::Message m;
            while (queue.Poll(m)) {
                if (m.id == kSocketMsg) out.push_back(socket.HandleEvent(m.wParam, m.lParam));
            }
        }
        return out;
    };
    EXPECT_EQ(results(), std::vector<int>{XS_RECONNECTING});
    clock.Advance(kReconnectDelayMs - 1);
    EXPECT_TRUE(results().empty());
    clock.Advance(1);
    EXPECT_EQ(results(), std::vector<int>{XS_RECONNECTING});
    EXPECT_EQ(socket.state, XSS_OPEN);
    // Giving up (the player leaves the connecting screen) closes the socket: no retry follows.
    socket.Close();
    clock.Advance(kReconnectDelayMs);
    EXPECT_TRUE(results().empty());
    EXPECT_FALSE(net.HasSelected());
}

}  // namespace
