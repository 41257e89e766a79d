// What the notification handlers share: the typed reads of a body through the bounded
// cursor, event lines, the player's sounds and balloon, and the release of a worn item. The
// checked bag lookup BagItemAt is the bag's (ui/ui.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/message_layout.h"
#include "ui/event_line.h"
#include "ui/ui.h"

class CGame;
class CItem;

// Every notification handler gets the whole message and its length.
using NotifyHandler = void (*)(CGame& game, const uint8_t* message, uint32_t length);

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

// An event line of the handlers of the given type, forced (a notice of the player's own is
// AddNotice).
void NoticeLine(CGame& game, const char* text, int type);
// The same, formatted; the text is cut to what an event line keeps.
void NoticeLinef(CGame& game, int type, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Sound C21 for the player types 1 to 3, C22 for 4 to 6 (the fanfare of the player's body).
void PlayFanfare(CGame& game);
// E23 at distance 5, then the fanfare.
void PlaySuccessSounds(CGame& game);

// A floating text of that kind over the player after every text of the player's object went;
// false when no text slot was free (then nothing shows).
bool ShowPlayerBalloon(CGame& game, uint8_t kind, const char* text);

// A worn item in that bag slot is taken off: the release line, its equipment position freed.
void ReleaseIfWorn(CGame& game, int slot);

// Two fixed-width names (10 characters) are the same.
bool SameName(const char* a, const char* b);

// Entry n of the game message list; "" when the list has none there.
const char* GameMessageText(const CGame& game, size_t n);
