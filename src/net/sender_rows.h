// The rows the named senders are written as: a client message, its sub-code, where each value
// travels in the builder's call and what it must be; and the one path that checks a row's values
// and sends its message (or refuses it: nothing sent, one log line, counted).
#pragma once

#include <cstdint>

class CGame;
class CItem;

namespace sender_rows {

// Where a value travels in the builder's call.
enum class Field : uint8_t { kDir, kValue1, kValue2, kValue3, kText, kValue4 };

// What a value must be for the message to leave.
enum class Check : uint8_t {
    kNothing,            // an unused place in the row
    kBagItem,            // a bag index within the bag naming an item there: the row's item
    kBagItemOrNone,      // -1, or a bag index naming an item
    kStackCount,         // at least 1 and at most the row's item's stack (a single item counts 1)
    kWithin,             // between first and last, or between orFirst and orLast, all included
    kClosedOrWithin,     // -1 (closed), or between first and last
    kListRow,            // a row of a list the game holds: 0 to lastRow(game)
    kNamed,              // a text present and not empty
    kBankItem,           // a warehouse slot within the table that holds an item
    kListedDestination,  // one of the teleport list's destination ids
};

struct ValueCheck {
    Check check = Check::kNothing;
    Field field = Field::kValue1;
    const char* what = nullptr;  // what the value is, as the refusal names it
    int32_t first = 0;
    int32_t last = 0;
    int32_t (*lastRow)(const CGame& game) = nullptr;
    // A second range kWithin lets pass (empty unless given).
    int32_t orFirst = 1;
    int32_t orLast = 0;
};

constexpr ValueCheck BagItemAt(Field field, const char* what = "bag index") {
    return {Check::kBagItem, field, what};
}
constexpr ValueCheck BagItemOrNoneAt(Field field, const char* what) {
    return {Check::kBagItemOrNone, field, what};
}
constexpr ValueCheck StackCountAt(Field field) {
    return {Check::kStackCount, field, "count"};
}
constexpr ValueCheck WithinAt(Field field, const char* what, int32_t first, int32_t last) {
    return {Check::kWithin, field, what, first, last};
}
// Numbers in two runs, as items numbered 1 to 7 and 101 to 106.
constexpr ValueCheck WithinEitherAt(Field field, const char* what, int32_t first, int32_t last,
                                    int32_t orFirst, int32_t orLast) {
    return {Check::kWithin, field, what, first, last, nullptr, orFirst, orLast};
}
constexpr ValueCheck ClosedOrWithinAt(Field field, const char* what, int32_t first, int32_t last) {
    return {Check::kClosedOrWithin, field, what, first, last};
}
// An object id, a recipe or a row of a list the server holds: 0 or more.
constexpr ValueCheck NotNegativeAt(Field field, const char* what) {
    return WithinAt(field, what, 0, INT32_MAX);
}
constexpr ValueCheck ListRowAt(Field field, const char* what,
                               int32_t (*lastRow)(const CGame& game)) {
    return {Check::kListRow, field, what, 0, 0, lastRow};
}
constexpr ValueCheck NamedText(const char* what) {
    return {Check::kNamed, Field::kText, what};
}
constexpr ValueCheck BankItemAt(Field field) {
    return {Check::kBankItem, field, "warehouse slot"};
}
constexpr ValueCheck ListedDestinationAt(Field field) {
    return {Check::kListedDestination, field, "destination"};
}

// The text the body carries: the caller's, or the name of the row's bag item.
enum class BodyText : uint8_t { kGiven, kItemName };

inline constexpr int kMostChecks = 4;

struct Row {
    const char* name;      // the message as the refusal log names it
    uint32_t msgId;        // the message id
    uint16_t command = 0;  // the common command's sub-code, or the message's own command field
    ValueCheck checks[kMostChecks] = {};  // run in order; the first that fails refuses the send
    BodyText text = BodyText::kGiven;
    // A check of what the builder reads from the game itself rather than from the values (a
    // dialog's ingredient slots, the sell list, the chosen listing): false has refused the send.
    // It runs after the value checks.
    bool (*gameCheck)(CGame& game, const char* sender) = nullptr;
};

// The values of one send, where the builder's call takes them.
struct Values {
    int32_t dir = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    const char* text = nullptr;
    int32_t value4 = 0;
};

// Checks the values as the row says, then sends the row's message with them: 1 when the builder
// sent it, 0 when nothing was sent (refused, or no socket).
int Send(CGame& game, const Row& row, const Values& values = {});

// The checks the game checks are written with (each refuses the send when it fails).
// A bag index within the bag that names an item there: the item, or null after refusing.
const CItem* BagItem(CGame& game, const char* sender, int32_t bagIndex);
// A count of at least 1 and at most the stack of the bag item.
bool StackCount(CGame& game, const char* sender, const CItem& item, int32_t count);
// A text present and not empty.
bool Named(CGame& game, const char* sender, const char* what, const char* text);

}  // namespace sender_rows
