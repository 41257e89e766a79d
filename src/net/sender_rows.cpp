// The one path every named sender takes: the row's checks on the values, the refusal of an
// invalid send, and the builder's call with the row's message.
#include "net/sender_rows.h"

#include <cstdio>
#include <string>

#include "core/game.h"
#include "net/senders.h"
#include "platform/platform.h"

// Runs every named sender through one path driven by its row. A sender object passes its row and
// values to Send, which applies the row's checks in order, then the row's optional check on the
// game, then chooses the text and calls SendGameMessage. The first bag item found by a check is
// carried along, so that later count checks and the item-name text refer to it. A failed value
// check counts and logs the refusal through RefuseSend, and Send returns 0.
uint32_t RefusedSends(const CGame& game) {
    return game.refusedSends;
}

// The counter goes up once per call, so a check must not refuse again what a helper has already
// refused.
void RefuseSend(CGame& game, const char* sender, const char* why, int32_t value) {
    ++game.refusedSends;
    char line[160];
    std::snprintf(line, sizeof line, "refused send: %s: %s (%d)", sender, why, value);
    game.host.DebugOutput(line);
}

int PlainSender::operator()(CGame& game) const {
    return sender_rows::Send(game, row);
}

// Only value1 is given; the other fields of Values keep their defaults.
int ValueSender::operator()(CGame& game, int32_t value) const {
    return sender_rows::Send(game, row, {.value1 = value});
}

namespace sender_rows {

namespace {

// The text field has no number and yields 0. Passes reads a value before it looks at the kind of
// check, so this must stay harmless for a text check, which uses values.text instead.
int32_t ValueAt(const Values& values, Field field) {
    switch (field) {
        case Field::kDir:
            return values.dir;
        case Field::kValue1:
            return values.value1;
        case Field::kValue2:
            return values.value2;
        case Field::kValue3:
            return values.value3;
        case Field::kValue4:
            return values.value4;
        case Field::kText:
            break;
    }
    return 0;
}

bool Within(CGame& game, const char* sender, const char* what, int32_t value, int32_t first,
            int32_t last) {
    if (value >= first && value <= last) return true;
    const std::string why = std::string(what) + " out of range";
    RefuseSend(game, sender, why.c_str(), value);
    return false;
}

// A bag index as the check names it ("bag index", "target bag index").
const CItem* NamedBagItem(CGame& game, const char* sender, const char* what, int32_t bagIndex) {
    // Both bounds are tested before the index is cast to size_t, since a negative value would turn
    // into a huge one.
    if (bagIndex < 0 || bagIndex >= static_cast<int32_t>(game.bagItems.size())) {
        RefuseSend(game, sender, (std::string(what) + " outside the bag").c_str(), bagIndex);
        return nullptr;
    }
    const CItem* const item = game.bagItems[static_cast<size_t>(bagIndex)].get();
    if (item == nullptr) {
        RefuseSend(game, sender, (std::string("no item at the ") + what).c_str(), bagIndex);
    }
    return item;
}

// A teleportCount of -1, which marks a list still awaited, or of 0 runs no iteration, so no
// destination counts as listed.
bool IsListedDestination(const CGame& game, int32_t id) {
    for (int32_t i = 0; i < game.teleportCount; ++i) {
        if (game.teleportDestinations[i].id == id) return true;
    }
    return false;
}

// One check of a row; item is the row's bag item once a bag check has found it.
bool Passes(CGame& game, const Row& row, const ValueCheck& c, const Values& values,
            const CItem*& item) {
    const int32_t value = ValueAt(values, c.field);
    switch (c.check) {
        case Check::kNothing:
            return true;
        case Check::kBagItem: {
            const CItem* const found = NamedBagItem(game, row.name, c.what, value);
            // Only the first bag check sets the row's item. A later one, such as for a target, is
            // still checked but does not replace it.
            if (item == nullptr) item = found;
            return found != nullptr;
        }
        case Check::kBagItemOrNone:
            // -1 means no item and passes. An item found here is not kept as the row's item, so a
            // count check cannot rely on it.
            return value == -1 || NamedBagItem(game, row.name, c.what, value) != nullptr;
        case Check::kStackCount:
            // A count is of the row's item, which a bag check before it has found.
            if (item != nullptr) return StackCount(game, row.name, *item, value);
            RefuseSend(game, row.name, "no bag item to count", value);
            return false;
        case Check::kWithin:
            // A value may lie in either of two ranges. With first 0, last 9 and both orFirst and
            // orLast 20, the value 20 passes here, 5 passes below and 15 is refused.
            if (value >= c.orFirst && value <= c.orLast) return true;
            return Within(game, row.name, c.what, value, c.first, c.last);
        case Check::kClosedOrWithin:
            return value == -1 || Within(game, row.name, c.what, value, c.first, c.last);
        case Check::kListRow:
            // The last row is asked of the game at the moment of sending, so the bound follows the
            // list as it is now. A last row of -1 refuses every value.
            return Within(game, row.name, c.what, value, 0, c.lastRow(game));
        case Check::kNamed:
            return Named(game, row.name, c.what, values.text);
        case Check::kBankItem: {
            const int32_t last = static_cast<int32_t>(game.bankItems.size()) - 1;
            // With an empty warehouse vector last is -1 and every value is refused, so the index
            // below is never out of bounds.
            if (!Within(game, row.name, c.what, value, 0, last)) return false;
            if (game.bankItems[static_cast<size_t>(value)] != nullptr) return true;
            RefuseSend(game, row.name, "no item in the warehouse slot", value);
            return false;
        }
        case Check::kListedDestination:
            if (IsListedDestination(game, value)) return true;
            RefuseSend(game, row.name, "destination not in the list", value);
            return false;
    }
    // Reached only by a check value that no case names; it fails the send without logging.
    return false;
}

}  // namespace

const CItem* BagItem(CGame& game, const char* sender, int32_t bagIndex) {
    return NamedBagItem(game, sender, "bag index", bagIndex);
}

bool StackCount(CGame& game, const char* sender, const CItem& item, int32_t count) {
    const int32_t stack = item.count > 1 ? item.count : 1;
    if (count >= 1 && count <= stack) return true;
    RefuseSend(game, sender, "count outside the stack", count);
    return false;
}

bool Named(CGame& game, const char* sender, const char* what, const char* text) {
    if (text != nullptr && text[0] != '\0') return true;
    const std::string why = std::string("no ") + what;
    RefuseSend(game, sender, why.c_str(), 0);
    return false;
}

// Returns 0 when a check stops the send, otherwise whatever SendGameMessage returns. Stopping at
// the first failure keeps one bad send from being counted several times.
int Send(CGame& game, const Row& row, const Values& values) {
    const CItem* item = nullptr;
    for (const ValueCheck& check : row.checks) {
        // The order of the row's checks matters: a bag check has to come before the count check
        // that uses its item.
        if (!Passes(game, row, check, values, item)) return 0;
    }
    if (row.gameCheck != nullptr && !row.gameCheck(game, row.name)) return 0;
    const char* text = values.text;
    // The item's own name replaces any text the caller gave.
    if (row.text == BodyText::kItemName) {
        // The item's name is the one its bag check found.
        if (item == nullptr) {
            RefuseSend(game, row.name, "no bag item to name", 0);
            return 0;
        }
        text = item->name;
    }
    // Only the low eight bits of dir are sent: 256 would go out as 0 unless a check of the row had
    // refused it.
    return game.SendGameMessage(row.msgId, row.command, static_cast<uint8_t>(values.dir),
                                values.value1, values.value2, values.value3, text, values.value4);
}

}  // namespace sender_rows
