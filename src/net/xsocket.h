// XSocket: one asynchronous TCP connection with the client's frame format and scrambling.
#pragma once

class XSocket {
    // placeholder: the connection, framing and send queue come with the network layer.
  public:
    XSocket() = default;
    virtual ~XSocket() = default;
    XSocket(const XSocket&) = delete;
    XSocket& operator=(const XSocket&) = delete;
};
