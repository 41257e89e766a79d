// An answer with no request waiting changes nothing: the answers the request table names, read
// from its answers column through the dispatchers' route names, and the state an answer could
// change, taken whole as text, for the table's test and the harnesses of the server's messages
// to compare the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGame;

namespace fuzz_support {

// One answer the request table names: its message id, and its notification code when it is a
// notification (else 0).
struct TableAnswer {
    std::string name;  // as the table writes it ("NOTIFY_SELL_OFFER")
    uint32_t msgId = 0;
    uint16_t code = 0;
};

// The answers one row of the table names, in its order: every MSG_ or NOTIFY_ name of its
// answers column, "(_ALT)" read as a second name and "A_1 .. A_4" as every name between. A
// name no dispatcher takes is left out (the table's test fails on it).
std::vector<TableAnswer> AnswersOfRow(const char* answers);

// Whether the whole message (id first, then for a notification its code) is one of the
// table's answers.
bool IsTableAnswer(const uint8_t* message, size_t length);

// What an answer could change, as lines of text: every dialog's record (extras included), open
// flag and stacking, the text entry, the bag, its holds and requests, the warehouse, the guild,
// the home town, the teleports, the trade list, the market and the stalls, the NPC health, the
// upper and lower event lines and the sounds played.
std::string AnswerState(const CGame& game);

// The lines of `after` that differ from `before`'s, each as was/now; empty when none does.
// Lines that begin with one of `allowed` (a null-ended list, or null) may differ.
std::string ChangedLines(const std::string& before, const std::string& after,
                         const char* const* allowed = nullptr);

// What an answer changes whatever waits, by its row or its Part: the lines of AnswerState it
// may change with no request waiting (a null-ended list), or null for none.
const char* const* UnaskedChanges(uint32_t msgId, uint16_t code);

}  // namespace fuzz_support
