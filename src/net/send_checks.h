// The checks the named senders make before a message leaves. Each returns true when what it
// checks is valid; otherwise it refuses the send (counted and logged once) and returns false,
// and the sender sends nothing.
#pragma once

#include <cstdint>

class CGame;
class CItem;

namespace send_checks {

// A bag index within the bag that names an item there: the item, or null after refusing.
const CItem* BagItem(CGame& game, const char* sender, int32_t bagIndex);
// A count of at least 1 and at most the stack of the bag item (a single item has a count of 1).
bool StackCount(CGame& game, const char* sender, const CItem& item, int32_t count);
// A value between first and last, both included.
bool Within(CGame& game, const char* sender, const char* what, int32_t value, int32_t first,
            int32_t last);
// A text that names something: present and not empty.
bool Named(CGame& game, const char* sender, const char* what, const char* text);

}  // namespace send_checks

// The common command in its two general forms: the short one (three values and the time) and
// the long one (dir, three values, a 30-byte text and a fourth value).
int SendCommand(CGame& game, uint16_t command, int32_t v1 = 0, int32_t v2 = 0, int32_t v3 = 0);
int SendTextCommand(CGame& game, uint16_t command, uint8_t dir, int32_t v1, int32_t v2, int32_t v3,
                    const char* text, int32_t v4);
