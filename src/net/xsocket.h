// XSocket: one asynchronous TCP connection that delivers whole frames and accepts whole
// messages, with the frame header, the payload scrambling and a 300-slot send queue.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "net/frame_codec.h"
#include "platform/net.h"

// Results: all negative; operations that send return a byte count of 0 or more on success.
inline constexpr int XS_NOT_CONNECTED = -121;
inline constexpr int XS_CONNECTED = -122;
inline constexpr int XS_RECONNECTING = -123;
inline constexpr int XS_PARTIAL = -124;
inline constexpr int XS_MESSAGE_READY = -125;
inline constexpr int XS_UNKNOWN_EVENT = -126;
inline constexpr int XS_CLOSED = -127;
inline constexpr int XS_WOULD_BLOCK = -128;
inline constexpr int XS_SOCKET_ERROR = -129;
inline constexpr int XS_QUEUE_ALLOC_FAILED = -130;
inline constexpr int XS_TOO_LONG = -132;
inline constexpr int XS_QUEUE_FULL = -134;
inline constexpr int XS_FLUSH_PARTIAL = -135;
inline constexpr int XS_QUEUE_EMPTY = -136;

// Socket states and receive phases.
inline constexpr uint8_t XSS_NEW = 0;
inline constexpr uint8_t XSS_OPEN = 2;
inline constexpr uint8_t XSS_CLOSED = 3;
inline constexpr uint8_t XSR_HEADER = 11;
inline constexpr uint8_t XSR_BODY = 12;

// A refused or failed connect is started again after this pause, until the owner gives up.
inline constexpr uint32_t kReconnectDelayMs = 1000;

class XSocket {
  public:
    // The socket reaches the network through the platform's sockets and scrambles with key.
    XSocket(platform::Net& net, const ScrambleKey& key);
    // A socket without a network: it never connects, and every event or send finds it not
    // connected (a stand-in where only the existence of a connection matters).
    XSocket();
    virtual ~XSocket();
    XSocket(const XSocket&) = delete;
    XSocket& operator=(const XSocket&) = delete;

    // Starts a connect to a dotted IPv4 address (at most 15 characters) whose events are
    // posted with eventMessage. 1 started, 0 failed (no socket, a bad address).
    int Connect(const char* addressText, int port, uint32_t eventMessage);
    // The receive and send buffers; called right after Connect.
    int AllocateBuffers();
    // Acts on one posted event: the socket handle and the event word (event | error << 16).
    int HandleEvent(uintptr_t socketHandle, intptr_t eventWord);
    // The body of the frame that XS_MESSAGE_READY announced, unscrambled in place; valid until
    // the next read. A frame announced shorter than its header has an empty body.
    uint8_t* DecodeFrame(uint32_t& bodyLength);
    // DecodeFrame, then the body copied to dest (capacity bytes). Its length, or 0 when the
    // frame is too short to hold a message header (such a frame is dropped).
    uint32_t DecodeMessageInto(uint8_t* dest, size_t capacity);
    // Frames, scrambles and sends (or queues) one message; the body is not changed. Body
    // bytes sent (0 or more) or an XS_ result.
    int SendFrame(const uint8_t* body, int length, uint8_t keyByte);
    void Close();

    // Frames waiting in the send queue.
    int QueuedCount() const;

    // The receive steps behind each read, for a reader that brings its own bytes: where the
    // next bytes go and how many are wanted, then how many arrived (at least 1, at most the
    // wanted count). Gives XS_PARTIAL, XS_MESSAGE_READY or XS_TOO_LONG.
    uint8_t* ReceiveSpace() { return recvBuffer_.get() + recvCount; }
    int TakeReceived(int count);

    int lastError = 0;
    int connected = 0;
    int writable = 0;
    uint8_t state = XSS_NEW;
    int bufferCapacity = 0;
    platform::SocketHandle sock = platform::kInvalidSocket;
    uint8_t recvPhase = XSR_HEADER;
    int recvWanted = static_cast<int>(kFramePrefixSize);
    int recvCount = 0;
    char address[32] = {};
    int port = 0;
    uint32_t eventMessage = 0;
    static constexpr int16_t queueSize = 300;

  private:
    struct QueueBlock {
        std::unique_ptr<uint8_t[]> data;
        int length = 0;
    };

    int StartConnect(uint32_t delayMs);
    int ReadFrame();
    int SendOrQueue(const uint8_t* frame, int length);
    int SendAvailable(const uint8_t* data, int length);
    int EnqueueData(const uint8_t* block, int length);
    int FlushQueue();
    bool QueueEmpty() const { return queue_[static_cast<size_t>(queueHead_)].data == nullptr; }
    void ResetReceive();

    platform::Net* const net_;
    // The scrambling key as every body walks it, built once per socket.
    const ScrambleWalk walk_;
    std::unique_ptr<uint8_t[]> recvBuffer_;
    std::unique_ptr<uint8_t[]> sendBuffer_;
    std::array<QueueBlock, queueSize> queue_;
    int16_t queueHead_ = 0;
    int16_t queueTail_ = 0;
};
