// XSocket: connecting (and reconnecting after a pause), the two-step frame reader, framing
// and scrambling of sent messages, and the send queue that holds frames until the socket is
// writable.
#include "net/xsocket.h"

#include <cstring>
#include <new>

#include "platform/messages.h"

namespace {

constexpr size_t kAddressMaxChars = 15;
// The message header every body starts with: id and sub-type.
constexpr uint32_t kMessageHeaderBytes = 6;

}  // namespace

// Only a pointer to net is kept, so the network must outlive the socket: even the destructor
// reaches it through Close.
XSocket::XSocket(platform::Net& net, const ScrambleKey& key)
    : net_(&net), walk_(WalkScrambleKey(key)) {}

// With net_ null, sock never becomes valid, so Close returns before it would use net_, and
// StartConnect gives 0 before it creates anything.
XSocket::XSocket() : net_(nullptr), walk_{} {}

XSocket::~XSocket() {
    Close();
}

int XSocket::Connect(const char* addressText, int portNumber, uint32_t message) {
    // At most 16 characters are looked at, which is enough to tell a text of 15 from one that is
    // too long.
    if (addressText == nullptr || strnlen(addressText, kAddressMaxChars + 1) > kAddressMaxChars) {
        return 0;
    }
    if (portNumber <= 0 || portNumber > 0xFFFF) return 0;
    std::memset(address, 0, sizeof address);
    std::strcpy(address, addressText);
    port = portNumber;
    // The address, port and message are kept as members because HandleEvent calls StartConnect
    // again after a failed connect, without the caller.
    eventMessage = message;
    return StartConnect(0) == 1 ? 1 : 0;
}

// A fresh socket to the kept address and port, connecting at once or after delayMs.
int XSocket::StartConnect(uint32_t delayMs) {
    Close();
    const uint32_t target = platform::Net::ParseIpv4(address);
    if (net_ == nullptr || target == platform::kAddressNone) return 0;
    sock = net_->CreateTcp();
    if (sock == platform::kInvalidSocket) {
        lastError = net_->LastError();
        return 0;
    }
    // Events are asked for before the connect starts, so that its outcome is posted as well.
    net_->Select(sock, eventMessage, platform::kSocketAllEvents);
    const uint16_t wirePort = static_cast<uint16_t>(port);
    const int result = delayMs == 0 ? net_->Connect(sock, target, wirePort)
                                    : net_->ConnectAfter(sock, target, wirePort, delayMs);
    // Would-block is the normal answer of a connect still under way. Any other error gives the new
    // socket back at once.
    if (result != 0 && net_->LastError() != platform::kNetWouldBlock) {
        lastError = net_->LastError();
        net_->Close(sock);
        sock = platform::kInvalidSocket;
        return 0;
    }
    net_->SetNoDelay(sock, true);
    // Open means here that events are accepted, not that the connect is complete. HandleEvent
    // turns away events in any other state, the connect event included.
    state = XSS_OPEN;
    // A frame half read from an earlier connection must not be continued with bytes of the new
    // one.
    ResetReceive();
    return 1;
}

// Until this runs, bufferCapacity is 0 and ReadFrame answers XS_NOT_CONNECTED. The capacity counts
// body bytes, not the size of the whole buffer.
int XSocket::AllocateBuffers() {
    recvBuffer_ = std::make_unique<uint8_t[]>(kFrameBufferSize);
    sendBuffer_ = std::make_unique<uint8_t[]>(kFrameBufferSize);
    bufferCapacity = kMaxFrameBody;
    return 1;
}

void XSocket::Close() {
    if (sock == platform::kInvalidSocket) return;
    net_->Shutdown(sock, platform::kShutdownSend);
    uint8_t scratch[100];
    // Bytes that have already arrived are read and dropped before the close. The loop ends on 0
    // and on any error, would-block included.
    while (net_->Recv(sock, scratch, sizeof scratch) > 0) {
    }
    net_->Close(sock);
    sock = platform::kInvalidSocket;
    state = XSS_CLOSED;
}

void XSocket::ResetReceive() {
    recvPhase = XSR_HEADER;
    recvWanted = static_cast<int>(kFramePrefixSize);
    recvCount = 0;
}

int XSocket::HandleEvent(uintptr_t socketHandle, intptr_t eventWord) {
    // An event posted for a socket since replaced still carries the old handle and is dropped
    // here.
    if (state != XSS_OPEN || socketHandle != sock) return XS_NOT_CONNECTED;
    const uint32_t error = platform::SocketErrorOf(eventWord);
    switch (platform::SocketEventOf(eventWord)) {
        case platform::kSocketRead:
            if (error != 0) {
                lastError = static_cast<int>(error);
                return XS_SOCKET_ERROR;
            }
            return ReadFrame();
        case platform::kSocketWrite:
            // Until the first write event SendFrame only queues; from then on it may send
            // directly.
            writable = 1;
            return FlushQueue();
        case platform::kSocketConnect:
            if (error == 0) {
                connected = 1;
                return XS_CONNECTED;
            }
            lastError = static_cast<int>(error);
            // A failed connect gets a new socket that tries again after 1000 ms. If that fails
            // too, its event comes back here and the cycle goes on.
            return StartConnect(kReconnectDelayMs) == 1 ? XS_RECONNECTING : XS_SOCKET_ERROR;
        case platform::kSocketClose:
            state = XSS_CLOSED;
            return XS_CLOSED;
        default:
            return XS_UNKNOWN_EVENT;
    }
}

int XSocket::ReadFrame() {
    if (recvBuffer_ == nullptr) return XS_NOT_CONNECTED;
    // No more than recvWanted bytes are read, so a read never runs into the next frame.
    const int got = net_->Recv(sock, recvBuffer_.get() + recvCount, recvWanted);
    if (got == 0) {
        state = XSS_CLOSED;
        return XS_CLOSED;
    }
    if (got < 0) {
        if (net_->LastError() == platform::kNetWouldBlock) return XS_WOULD_BLOCK;
        lastError = net_->LastError();
        return XS_SOCKET_ERROR;
    }
    return TakeReceived(got);
}

int XSocket::TakeReceived(int count) {
    // A frame length of 10 means a prefix of 3 and a rest of 7. If 4 bytes of the rest arrive, 3
    // are still wanted and the result is XS_PARTIAL; the next 3 complete the frame.
    recvCount += count;
    recvWanted -= count;
    if (recvWanted != 0) return XS_PARTIAL;
    if (recvPhase == XSR_BODY) {
        // Only the counters are reset. The frame's bytes stay in the buffer for DecodeFrame until
        // the next read overwrites them.
        ResetReceive();
        return XS_MESSAGE_READY;
    }
    // The prefix is complete: the rest of the frame follows. A length below 3 makes the rest
    // negative, which counts as too long.
    const int rest =
        static_cast<int>(FrameLengthOf(recvBuffer_.get())) - static_cast<int>(kFramePrefixSize);
    if (rest == 0) {
        ResetReceive();
        return XS_MESSAGE_READY;
    }
    if (rest < 0 || rest > bufferCapacity) {
        ResetReceive();
        return XS_TOO_LONG;
    }
    recvPhase = XSR_BODY;
    recvWanted = rest;
    return XS_PARTIAL;
}

// The body is unscrambled in place, so call this once per frame: a second call would work on bytes
// already decoded. DecodeMessageInto makes that call itself.
uint8_t* XSocket::DecodeFrame(uint32_t& bodyLength) {
    bodyLength = 0;
    if (recvBuffer_ == nullptr) return nullptr;
    const int frameLength = FrameLengthOf(recvBuffer_.get());
    uint8_t* const body = recvBuffer_.get() + kFrameHeaderSize;
    if (frameLength > static_cast<int>(kFrameHeaderSize)) {
        bodyLength = static_cast<uint32_t>(frameLength) - kFrameHeaderSize;
        UnscrambleBody(body, bodyLength, walk_);
    }
    return body;
}

uint32_t XSocket::DecodeMessageInto(uint8_t* dest, size_t capacity) {
    uint32_t length = 0;
    const uint8_t* const body = DecodeFrame(length);
    // In each of these cases dest is left untouched.
    if (body == nullptr || length < kMessageHeaderBytes || length > capacity) return 0;
    std::memcpy(dest, body, length);
    return length;
}

int XSocket::SendFrame(const uint8_t* body, int length, uint8_t keyByte) {
    if (length < 0 || length > bufferCapacity) return XS_TOO_LONG;
    if (state != XSS_OPEN || sendBuffer_ == nullptr) return XS_NOT_CONNECTED;
    uint8_t* const frame = sendBuffer_.get();
    WriteFrameHeader(frame, keyByte, static_cast<size_t>(length));
    // The body is copied into the frame and scrambled there in one pass.
    ScrambleBodyInto(frame + kFrameHeaderSize, body, static_cast<size_t>(length), walk_);
    const int frameLength = length + static_cast<int>(kFrameHeaderSize);
    const int result =
        writable == 1 ? SendOrQueue(frame, frameLength) : EnqueueData(frame, frameLength);
    // A queued message returns XS_WOULD_BLOCK, which is negative although the message is kept and
    // will go out later. A frame sent whole returns its body length.
    return result >= 0 ? result - static_cast<int>(kFrameHeaderSize) : result;
}

int XSocket::SendOrQueue(const uint8_t* frame, int length) {
    // Behind queued frames a new one waits its turn, so that frames never overtake.
    if (!QueueEmpty()) return EnqueueData(frame, length);
    int sent = 0;
    while (sent < length) {
        const int result = net_->Send(sock, frame + sent, length - sent);
        if (result < 0) {
            // Only the unsent tail is queued: with 100 of 250 bytes sent, 150 remain. The queue is
            // empty at this point, so the tail goes out before any later frame.
            if (net_->LastError() == platform::kNetWouldBlock)
                return EnqueueData(frame + sent, length - sent);
            lastError = net_->LastError();
            return XS_SOCKET_ERROR;
        }
        sent += result;
    }
    return length;
}

// Would-block is no error here: the count sent so far is returned, so that FlushQueue can keep the
// rest.
int XSocket::SendAvailable(const uint8_t* data, int length) {
    int sent = 0;
    while (sent < length) {
        const int result = net_->Send(sock, data + sent, length - sent);
        if (result < 0) {
            if (net_->LastError() == platform::kNetWouldBlock) break;
            lastError = net_->LastError();
            return XS_SOCKET_ERROR;
        }
        sent += result;
    }
    return sent;
}

int XSocket::EnqueueData(const uint8_t* block, int length) {
    QueueBlock& slot = queue_[static_cast<size_t>(queueTail_)];
    // Head and tail are equal both when the ring is empty and when all 300 slots are taken; the
    // slot's data pointer tells the two apart. That is why even an empty block gets one byte.
    if (slot.data != nullptr) return XS_QUEUE_FULL;
    // The queue owns its copies; running out of memory is a result, not an abort.
    slot.data.reset(new (std::nothrow) uint8_t[static_cast<size_t>(length > 0 ? length : 1)]);
    if (slot.data == nullptr) return XS_QUEUE_ALLOC_FAILED;
    if (length > 0) std::memcpy(slot.data.get(), block, static_cast<size_t>(length));
    slot.length = length;
    queueTail_ = static_cast<int16_t>((queueTail_ + 1) % queueSize);
    return XS_WOULD_BLOCK;
}

int XSocket::FlushQueue() {
    while (!QueueEmpty()) {
        QueueBlock& slot = queue_[static_cast<size_t>(queueHead_)];
        const int sent = SendAvailable(slot.data.get(), slot.length);
        // After an error the block stays at the head, still queued.
        if (sent < 0) return sent;
        if (sent < slot.length) {
            // The unsent rest stays at the head for the next write event.
            std::memmove(slot.data.get(), slot.data.get() + sent,
                         static_cast<size_t>(slot.length - sent));
            slot.length -= sent;
            return XS_FLUSH_PARTIAL;
        }
        // The null pointer marks the slot as free, both for QueueEmpty and for EnqueueData when
        // the tail comes round again.
        slot.data.reset();
        slot.length = 0;
        queueHead_ = static_cast<int16_t>((queueHead_ + 1) % queueSize);
    }
    return XS_QUEUE_EMPTY;
}

int XSocket::QueuedCount() const {
    int count = 0;
    for (const QueueBlock& slot : queue_) count += slot.data != nullptr ? 1 : 0;
    return count;
}
