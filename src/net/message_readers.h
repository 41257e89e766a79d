// The typed reads of a message through the bounded cursor, for every folder whose handlers
// read the server's bytes: a cursor placed behind the header (or at another offset), then one
// field after another. A read past the end gives zeros and marks the cursor short.
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/message_layout.h"

// A cursor at offset `offset` of the message (the body starts behind the header). A message
// shorter than the offset gives a cursor that is short already.
inline MessageCursor CursorAt(const uint8_t* message, uint32_t length,
                              size_t offset = kMessageHeaderSize) {
    MessageCursor cursor(message, length);
    cursor.Skip(offset);
    return cursor;
}
inline int8_t ReadI8(MessageCursor& c) {
    int8_t v;
    GetInt8(c, v);
    return v;
}
inline uint8_t ReadU8(MessageCursor& c) {
    uint8_t v;
    GetInt8(c, v);
    return v;
}
inline int16_t ReadI16(MessageCursor& c) {
    int16_t v;
    GetInt16(c, v);
    return v;
}
inline uint16_t ReadU16(MessageCursor& c) {
    uint16_t v;
    GetInt16(c, v);
    return v;
}
inline int32_t ReadI32(MessageCursor& c) {
    int32_t v;
    GetInt32(c, v);
    return v;
}
inline uint32_t ReadU32(MessageCursor& c) {
    uint32_t v;
    GetInt32(c, v);
    return v;
}
