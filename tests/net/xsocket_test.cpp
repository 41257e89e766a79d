// XSocket over the in-memory network, its far end played by the test: frames built by hand
// arrive whole whatever their chunking, the frame-length edge cases, the send queue before the
// first write event, a send that meets a full buffer, and the paused reconnect after a refused
// connect, timed on the fake clock.
#include "net/xsocket.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/memory_net.h"
#include "support/message_bytes.h"

namespace {

using test_support::CountingKey;
using test_support::RawFrame;

constexpr uint32_t kSocketMsg = 3024;
constexpr uint16_t kPort = 9735;

// A frame announcing `length`, four reserved bytes, then body bytes as they stand.
std::string Frame(uint16_t length, const std::string& body) {
    return RawFrame(length, std::string("\x01\x02\x03\x04", 4) + body);
}

class XSocketTest : public ::testing::Test {
  protected:
    XSocketTest() : clock(1000), queue(clock, &clock), net(queue), socket(net, CountingKey()) {
        queue.AttachNet(&net);
        net.Listen(platform::Net::ParseIpv4("127.0.0.1"), kPort);
    }

    // Hands the due socket events to the socket until one gives a result other than the quiet
    // ones; 0 when none is due.
    int NextResult() {
        platform::Message m;
        while (queue.Poll(m)) {
            if (m.id != kSocketMsg) continue;
            const int result = socket.HandleEvent(m.wParam, m.lParam);
            if (result != XS_PARTIAL && result != XS_QUEUE_EMPTY && result != XS_WOULD_BLOCK)
                return result;
        }
        return 0;
    }

    // Connected, buffers allocated, the connect event taken.
    void Connect() {
        ASSERT_EQ(socket.Connect("127.0.0.1", kPort, kSocketMsg), 1);
        ASSERT_EQ(socket.AllocateBuffers(), 1);
        peer = net.Accept(kPort);
        ASSERT_NE(peer, platform::kNoPeer);
        ASSERT_EQ(NextResult(), XS_CONNECTED);
    }

    std::string Body() {
        uint32_t length = 0;
        const uint8_t* body = socket.DecodeFrame(length);
        return std::string(reinterpret_cast<const char*>(body), length);
    }

    platform::FakeClock clock;
    platform::EventQueue queue;
    platform::MemoryNet net;
    XSocket socket;
    platform::PeerId peer = platform::kNoPeer;
};

TEST_F(XSocketTest, HandMadeFrameArrivesWholeByteByByte) {
    Connect();
    ASSERT_TRUE(net.Deliver(peer, Frame(9, "\x43\x42"), /*chunk=*/1));
    ASSERT_EQ(NextResult(), XS_MESSAGE_READY);
    EXPECT_EQ(Body(), "AB");
}

TEST_F(XSocketTest, SeveralFramesInOneSegmentAreAllRead) {
    Connect();
    ASSERT_TRUE(net.Deliver(peer, Frame(9, "\x43\x42") + Frame(8, "\x1E") + Frame(9, "\x43\x42")));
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
        const std::string rest =
            row.result == XS_MESSAGE_READY ? std::string(row.length - 3, '\0') : "";
        ASSERT_TRUE(net.Deliver(peer, RawFrame(row.length, rest)));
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
    ASSERT_EQ(socket.Connect("127.0.0.1", kPort, kSocketMsg), 1);
    ASSERT_EQ(socket.AllocateBuffers(), 1);
    const uint8_t bodies[3][2] = {{'A', 'B'}, {'C', 'D'}, {'E', 'F'}};
    for (const auto& body : bodies) EXPECT_EQ(socket.SendFrame(body, 2, 0x5A), XS_WOULD_BLOCK);
    EXPECT_EQ(socket.QueuedCount(), 3);
    peer = net.Accept(kPort);
    ASSERT_NE(peer, platform::kNoPeer);
    ASSERT_EQ(NextResult(), XS_CONNECTED);
    EXPECT_EQ(NextResult(), 0);  // the write event flushes the queue
    const std::string wire = net.ReadSent(peer);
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
    ASSERT_EQ(socket.Connect("127.0.0.1", kPort, kSocketMsg), 1);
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
    net.CloseByPeer(peer);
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
TEST_F(XSocketTest, RefusedConnectIsRetriedAfterAPause) {
    constexpr uint16_t kClosedPort = 9;
    ASSERT_EQ(socket.Connect("127.0.0.1", kClosedPort, kSocketMsg), 1);
    socket.AllocateBuffers();

    // The results of the events that are due now.
    const auto results = [&] {
        std::vector<int> out;
        platform::Message m;
        while (queue.Poll(m)) {
            if (m.id == kSocketMsg) out.push_back(socket.HandleEvent(m.wParam, m.lParam));
        }
        return out;
    };
    EXPECT_EQ(results(), std::vector<int>{XS_RECONNECTING});
    clock.Advance(kReconnectDelayMs - 1);
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(net.ConnectAttempts(kClosedPort), 1);
    clock.Advance(1);
    EXPECT_EQ(results(), std::vector<int>{XS_RECONNECTING});
    EXPECT_EQ(net.ConnectAttempts(kClosedPort), 2);
    EXPECT_EQ(socket.state, XSS_OPEN);
    // With nothing else to wait for, the queue's wait jumps the fake clock to the retry.
    queue.Wait();
    EXPECT_EQ(results(), std::vector<int>{XS_RECONNECTING});
    EXPECT_EQ(net.ConnectAttempts(kClosedPort), 3);
    // Giving up (the player leaves the connecting screen) closes the socket: no retry follows.
    socket.Close();
    clock.Advance(kReconnectDelayMs);
    EXPECT_TRUE(results().empty());
    EXPECT_EQ(net.ConnectAttempts(kClosedPort), 3);
    EXPECT_FALSE(net.HasSelected());
}

// A send that meets a full buffer keeps the rest of the frame and finishes it at the write
// event that comes when room is back.
TEST_F(XSocketTest, APartialSendIsFinishedAtTheNextWriteEvent) {
    Connect();
    EXPECT_EQ(NextResult(), 0);  // the first write event
    net.LimitSend(peer, 5);
    const uint8_t body[] = {'A', 'B', 'C', 'D'};
    socket.SendFrame(body, sizeof body, 0x22);
    EXPECT_EQ(net.ReadSent(peer).size(), 5u);
    EXPECT_EQ(NextResult(), 0);
    net.LimitSend(peer, platform::kUnlimitedSend);
    NextResult();
    const std::string rest = net.ReadSent(peer);
    ASSERT_EQ(rest.size(), 6u);
    std::string frame = net.AllSent(peer);
    EXPECT_EQ(FrameLengthOf(reinterpret_cast<const uint8_t*>(frame.data())), 11);
    UnscrambleBody(reinterpret_cast<uint8_t*>(frame.data()) + 7, 4, CountingKey());
    EXPECT_EQ(frame.substr(7), "ABCD");
}

}  // namespace
