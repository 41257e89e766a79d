// The layout every message shares (a 6-byte header, then little-endian fields at fixed
// offsets) and the byte cursors that read and write those fields.
//
// Both cursors know where their buffer ends. Reading past the end yields zeros and marks the
// cursor short, so a handler reads its fields in order and checks `IsShort()` once before it
// acts; writing past the end writes nothing and marks the cursor overflowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The first 6 bytes of every message: its 4-byte id, then the subtype (in a message without
// one, its first field).
struct CMessageHeader {
    uint32_t msgId = 0;
    uint16_t subType = 0;
};
inline constexpr size_t kMessageIdSize = 4;
inline constexpr size_t kMessageHeaderSize = 6;
static_assert(kMessageHeaderSize == kMessageIdSize + sizeof(uint16_t));

// Reads the fields of one received message.
class MessageCursor {
  public:
    MessageCursor(const uint8_t* data, size_t length) : pos_(data), end_(data + length) {}

    // Bytes not yet read.
    size_t Remaining() const { return static_cast<size_t>(end_ - pos_); }
    // True once any read ran past the end of the message.
    bool IsShort() const { return short_; }
    const uint8_t* Position() const { return pos_; }

    // Copies n bytes to dest; bytes past the end read as zero.
    void Read(void* dest, size_t n) {
        const size_t have = n <= Remaining() ? n : Remaining();
        if (have != 0) std::memcpy(dest, pos_, have);
        if (have < n) {
            std::memset(static_cast<uint8_t*>(dest) + have, 0, n - have);
            short_ = true;
        }
        pos_ += have;
    }
    // Moves past n bytes without reading them.
    void Skip(size_t n) {
        if (n > Remaining()) {
            n = Remaining();
            short_ = true;
        }
        pos_ += n;
    }

  private:
    const uint8_t* pos_;
    const uint8_t* end_;
    bool short_ = false;
};

// Writes the fields of one message into a caller's buffer.
class MessageWriter {
  public:
    MessageWriter(uint8_t* buffer, size_t capacity)
        : start_(buffer), pos_(buffer), end_(buffer + capacity) {}

    // Bytes written so far: the message length.
    size_t Length() const { return static_cast<size_t>(pos_ - start_); }
    size_t Remaining() const { return static_cast<size_t>(end_ - pos_); }
    // True once a write did not fit; the buffer then holds only what fitted before it.
    bool Overflowed() const { return overflow_; }

    void Write(const void* source, size_t n) {
        if (overflow_ || n > Remaining()) {
            overflow_ = true;
            return;
        }
        if (n != 0) std::memcpy(pos_, source, n);
        pos_ += n;
    }
    // Moves to an absolute offset from the buffer start (fixed-offset layouts).
    void Seek(size_t offset) {
        if (offset > static_cast<size_t>(end_ - start_)) {
            overflow_ = true;
            return;
        }
        pos_ = start_ + offset;
    }

  private:
    uint8_t* start_;
    uint8_t* pos_;
    uint8_t* end_;
    bool overflow_ = false;
};

// ---- The cursor helpers: one value read or written, the cursor advanced by its width ----

inline void PutBytes(MessageWriter& cursor, const void* source, size_t n) {
    cursor.Write(source, n);
}
inline void PutInt32(MessageWriter& cursor, uint32_t value) {
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    cursor.Write(bytes, 4);
}
// Stores the low 16 bits of the value.
inline void PutInt16(MessageWriter& cursor, uint32_t value) {
    const uint8_t bytes[2] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8)};
    cursor.Write(bytes, 2);
}
inline void PutInt8(MessageWriter& cursor, uint32_t value) {
    const uint8_t byte = static_cast<uint8_t>(value);
    cursor.Write(&byte, 1);
}
// A text in a field of `width` bytes: zero-padded, no terminator when it fills the field.
inline void PutText(MessageWriter& cursor, const char* text, size_t width) {
    uint8_t field[256] = {};
    const size_t n = width <= sizeof field ? width : sizeof field;
    if (text != nullptr) std::memcpy(field, text, strnlen(text, n));
    cursor.Write(field, n);
}

inline void GetBytes(MessageCursor& cursor, void* dest, size_t n) {
    cursor.Read(dest, n);
}
inline void GetInt32(MessageCursor& cursor, uint32_t& out) {
    uint8_t b[4];
    cursor.Read(b, 4);
    out = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
          static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
}
inline void GetInt32(MessageCursor& cursor, int32_t& out) {
    uint32_t value;
    GetInt32(cursor, value);
    out = static_cast<int32_t>(value);
}
inline void GetInt16(MessageCursor& cursor, uint16_t& out) {
    uint8_t b[2];
    cursor.Read(b, 2);
    out = static_cast<uint16_t>(b[0] | b[1] << 8);
}
inline void GetInt16(MessageCursor& cursor, int16_t& out) {
    uint16_t value;
    GetInt16(cursor, value);
    out = static_cast<int16_t>(value);
}
inline void GetInt8(MessageCursor& cursor, uint8_t& out) {
    cursor.Read(&out, 1);
}
inline void GetInt8(MessageCursor& cursor, int8_t& out) {
    uint8_t value;
    cursor.Read(&value, 1);
    out = static_cast<int8_t>(value);
}
// A text field of `width` bytes into dest, which holds width + 1 bytes: the field is copied
// into the cleared buffer, so a text that fills its field still ends with a zero.
inline void GetText(MessageCursor& cursor, char* dest, size_t width) {
    std::memset(dest, 0, width + 1);
    cursor.Read(dest, width);
}
// A text field as wide as its buffer: all N bytes are read, and the last becomes the
// terminator, so a text that fills its field keeps N - 1 characters.
template <size_t N>
inline void GetTextField(MessageCursor& cursor, char (&field)[N]) {
    cursor.Read(field, N);
    field[N - 1] = '\0';
}
// A zero-terminated text that stands last in its message: at most capacity - 1 bytes are
// kept, and the cursor moves past the terminator (or to the end when there is none).
inline void GetTerminatedText(MessageCursor& cursor, char* dest, size_t capacity) {
    const uint8_t* start = cursor.Position();
    const size_t available = cursor.Remaining();
    const void* zero = std::memchr(start, 0, available);
    const size_t length =
        zero ? static_cast<size_t>(static_cast<const uint8_t*>(zero) - start) : available;
    const size_t kept = length < capacity ? length : (capacity ? capacity - 1 : 0);
    if (capacity != 0) {
        std::memcpy(dest, start, kept);
        dest[kept] = '\0';
    }
    cursor.Skip(zero ? length + 1 : length);
}

// The header at the start of a message; a message shorter than the header reads as id 0.
inline CMessageHeader ReadMessageHeader(const uint8_t* message, size_t length) {
    MessageCursor cursor(message, length);
    CMessageHeader header;
    GetInt32(cursor, header.msgId);
    GetInt16(cursor, header.subType);
    return cursor.IsShort() ? CMessageHeader{} : header;
}

// The number of records of recordBytes each that the rest of the message holds whole: the count
// as sent, at most what is there. A count of zero or less reads none. A count-driven list reads
// this many and no more.
inline size_t RecordsPresent(int64_t count, const MessageCursor& cursor, size_t recordBytes) {
    if (count <= 0 || recordBytes == 0) return 0;
    const size_t whole = cursor.Remaining() / recordBytes;
    return static_cast<uint64_t>(count) < whole ? static_cast<size_t>(count) : whole;
}
