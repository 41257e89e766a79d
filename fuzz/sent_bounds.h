// What each client message may carry, written down apart from the senders that check it: per
// message, each value's allowed range or kind (a bag slot naming an item, a row of a list the
// game holds, -1 for closed, a named text). A reader of the message layouts decodes the bytes
// the client sent, so that tests and harnesses can refuse a message that left with a value it
// must not carry, whatever the sender's own checks let through.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CGame;

namespace sent_bounds {

// Where a value travels: the builder's places, the slot bytes of the crafting forms, the sell
// list's records and the enchanting extraction's bag indexes.
enum class Field : uint8_t { kDir, kValue1, kValue2, kValue3, kValue4, kText, kSlots, kRecords };

enum class Kind : uint8_t {
    kRange,          // first .. last, both included
    kClosedOrRange,  // -1 (closed), or first .. last
    kEitherRange,    // first .. last, or second .. secondLast
    kBagItem,        // a bag index that names an item
    kBagItemOrNone,  // -1, or a bag index that names an item
    kStackCount,     // 1 .. the stack of the item the message's first bag value names
    kListRow,        // 0 .. the last row of the named list
    kBankItem,       // a warehouse slot that holds an item
    kDestination,    // the id of a destination of the teleport list
    kNamed,          // a text present and not empty
    kExactText,      // exactly the fixed text
    kIngredients,    // six ingredient slots: each empty (-1) or a bag index that names an item
    kSellRecords,    // twelve records: empty (-1), or a bag item and a count within its stack
    kBagItems,       // a list of bag indexes, each naming an item
};

// The lists a row names, as the game holds them.
enum class List : uint8_t { kSkills, kOwnQuests, kFriends, kStallRows, kHuntBag, kTradeRows };

struct Rule {
    Field field = Field::kValue1;
    Kind kind = Kind::kRange;
    const char* what = "";
    int32_t first = 0;
    int32_t last = 0;
    int32_t second = 1;  // kEitherRange's second range
    int32_t secondLast = 0;
    List list = List::kSkills;
    const char* text = nullptr;  // kText's text
    // False where the sender's type leaves the caller no other value (a bool, an enum, a value
    // the sender fixes): only the sent bytes are checked against the rule.
    bool probed = true;
};

struct Message {
    const char* name;
    uint32_t msgId;
    uint16_t command;
    bool anyCommand;  // the motion request: the command field carries the motion code
    std::vector<Rule> rules;
};

// Every message the named senders send, one row each.
const std::vector<Message>& Table();
// The row of a message, null when the table has none.
const Message* Find(uint32_t msgId, uint16_t command);

// A client message's values as its layout carries them.
struct Wire {
    uint32_t msgId = 0;
    uint16_t command = 0;
    int32_t dir = 0;
    int32_t value1 = 0;
    int32_t value2 = 0;
    int32_t value3 = 0;
    int32_t value4 = 0;
    bool hasValue4 = false;      // the forms without it (the short common command) carry none
    std::vector<int32_t> slots;  // kSlots and kBagItems
    struct Record {
        int32_t bagIndex;
        int32_t count;
    };
    std::vector<Record> records;
    std::string text;  // "" where the form carries none
};

// The values of a whole message (header included) as the layouts of the game server's side
// read them; nullopt for a message of no known layout or of the wrong length.
std::optional<Wire> Decode(const uint8_t* message, size_t size);

// Why the game must not send the rule's value, "" when it may.
std::string Refusal(const CGame& game, const Message& message, const Rule& rule, const Wire& wire);
// Why the game must not send the message: its first rule that fails, or that the table has no
// row for it; "" when every value may leave.
std::string Refusal(const CGame& game, const Wire& wire);

}  // namespace sent_bounds
