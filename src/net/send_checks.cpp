// The refusal of an invalid send and the checks that lead to it.
#include "net/send_checks.h"

#include <cstdio>
#include <string>

#include "core/game.h"
#include "net/message_ids.h"
#include "net/senders.h"
#include "platform/platform.h"

// Counts and logs the sends that were refused, and offers the checks that lead there. A check that
// fails calls RefuseSend itself and then returns false or null, so its caller only has to stop,
// without reporting again. The two command functions at the end check nothing: they pass their
// values on to SendGameMessage as given.
uint32_t RefusedSends(const CGame& game) {
    return game.refusedSends;
}

// A line longer than the 160-byte buffer is cut short by snprintf, still terminated.
void RefuseSend(CGame& game, const char* sender, const char* why, int32_t value) {
    ++game.refusedSends;
    char line[160];
    std::snprintf(line, sizeof line, "refused send: %s: %s (%d)", sender, why, value);
    game.host.DebugOutput(line);
}

namespace send_checks {

const CItem* BagItem(CGame& game, const char* sender, int32_t bagIndex) {
    if (bagIndex < 0 || bagIndex >= static_cast<int32_t>(game.bagItems.size())) {
        RefuseSend(game, sender, "bag index outside the bag", bagIndex);
        return nullptr;
    }
    // The cast to an unsigned index relies on the range test above having excluded negatives. The
    // bag keeps ownership of the item.
    const CItem* const item = game.bagItems[static_cast<size_t>(bagIndex)].get();
    if (item == nullptr) RefuseSend(game, sender, "no item at the bag index", bagIndex);
    return item;
}

bool StackCount(CGame& game, const char* sender, const CItem& item, int32_t count) {
    // A stored count of 0 or less stands for a single item: with item.count 0, a count of 1 passes
    // and 2 is refused.
    const int32_t stack = item.count > 1 ? item.count : 1;
    if (count >= 1 && count <= stack) return true;
    RefuseSend(game, sender, "count outside the stack", count);
    return false;
}

bool Within(CGame& game, const char* sender, const char* what, int32_t value, int32_t first,
            int32_t last) {
    if (value >= first && value <= last) return true;
    const std::string why = std::string(what) + " out of range";
    RefuseSend(game, sender, why.c_str(), value);
    return false;
}

bool Named(CGame& game, const char* sender, const char* what, const char* text) {
    // An empty slot is refused here, and the return below then hands back null.
    if (text != nullptr && text[0] != '\0') return true;
    const std::string why = std::string("no ") + what;
    RefuseSend(game, sender, why.c_str(), 0);
    return false;
}

}  // namespace send_checks

int SendCommand(CGame& game, uint16_t command, int32_t v1, int32_t v2, int32_t v3) {
    return game.SendGameMessage(MSG_COMMON_COMMAND, command, 0, v1, v2, v3, nullptr, 0);
}

int SendTextCommand(CGame& game, uint16_t command, uint8_t dir, int32_t v1, int32_t v2, int32_t v3,
                    const char* text, int32_t v4) {
    return game.SendGameMessage(MSG_COMMON_COMMAND, command, dir, v1, v2, v3, text, v4);
}
