// What a dialog shows, and how a reopened dialog differs from one opened afresh.
#include "reopened_dialogs.h"

#include <cstdio>
#include <cstring>
#include <iterator>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "support/text_draw_log.h"

namespace fuzz_support {

ShownDialog ShowDialog(CGame& game, int id) {
    ShownDialog shown;
    const DialogRow* const row = DialogRowOf(id);
    if (row == nullptr || game.dialogOpen[id] == 0) return shown;
    const CDialogBox& box = game.dialogs[static_cast<size_t>(id)];
    shown.open = true;
    shown.mode = box.mode;
    shown.view = box.view;
    shown.values.assign(std::begin(box.values), std::end(box.values));
    shown.text.assign(box.text, strnlen(box.text, sizeof box.text));
    if (row->entryText != nullptr) {
        const char* const entry = row->entryText(game);
        shown.entry = entry;
        shown.typing = game.textInputActive != 0 && game.textInputBuffer == entry;
    }
    if (row->draw != nullptr) {
        test_support::TextDrawLog texts(game.display);
        row->draw(game, 0, 0, 0, 0);
        for (const test_support::TextDrawLog::Line& line : texts.lines) {
            char place[40];
            std::snprintf(place, sizeof place, "(%d, %d) ", line.x - box.x, line.y - box.y);
            shown.drawn.push_back(place + line.text);
        }
    }
    return shown;
}

namespace {

std::string Numbers(const std::vector<int32_t>& values) {
    std::string listed;
    for (const int32_t value : values)
        listed += (listed.empty() ? "" : " ") + std::to_string(value);
    return listed;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string listed;
    for (const std::string& line : lines) listed += "\n    " + line;
    return listed;
}

// What a reopening keeps on purpose, as fields of what a dialog shows.
enum Kept : unsigned {
    kKeepsMode = 1u << 0,
    kKeepsView = 1u << 1,
    kKeepsValues = 1u << 2,  // but those of `setValues`
    kKeepsDrawn = 1u << 3,
};

struct KeptOnReopening {
    int dialog;
    unsigned kept;
    unsigned setValues;  // the values a reopening sets all the same, by index bit
};

constexpr KeptOnReopening kKeptOnReopening[] = {
    // The exchange mirrors the server's: a start that comes while it is open adds its item to
    // the entries shown like any item added (only an own item that lands in entry 0 starts a
    // new list), so the list, the first rows shown and the log lines stay.
    {DLG_EXCHANGE, kKeepsView | kKeepsValues | kKeepsDrawn, 0},
    // An offer that comes while the sale or repair confirmation is open changes its price and
    // count only: the item, the endurance and the page (a sale still running) stay.
    {DLG_SELL_CONFIRM, kKeepsMode | kKeepsValues | kKeepsDrawn, 1u << 2 | 1u << 3},
};

const KeptOnReopening* KeptBy(int id) {
    for (const KeptOnReopening& row : kKeptOnReopening) {
        if (row.dialog == id) return &row;
    }
    return nullptr;
}

// The values compared: all, or those a reopening that keeps the rest sets.
std::vector<int32_t> Compared(const std::vector<int32_t>& values, const KeptOnReopening* kept) {
    if (kept == nullptr || (kept->kept & kKeepsValues) == 0) return values;
    std::vector<int32_t> set;
    for (size_t i = 0; i < values.size() && i < 32; ++i) {
        if ((kept->setValues >> i & 1u) != 0) set.push_back(values[i]);
    }
    return set;
}

void Differs(std::string& out, const char* field, const std::string& reopened,
             const std::string& fresh) {
    if (reopened == fresh) return;
    out += std::string(field) + ": reopened " + reopened + ", fresh " + fresh + "\n";
}

}  // namespace

std::string ReopenDifference(int id, const ShownDialog& reopened, const ShownDialog& fresh) {
    const KeptOnReopening* const row = KeptBy(id);
    const unsigned kept = row != nullptr ? row->kept : 0;
    std::string out;
    Differs(out, "open", std::to_string(reopened.open), std::to_string(fresh.open));
    if ((kept & kKeepsMode) == 0) {
        Differs(out, "mode", std::to_string(reopened.mode), std::to_string(fresh.mode));
    }
    if ((kept & kKeepsView) == 0) {
        Differs(out, "view", std::to_string(reopened.view), std::to_string(fresh.view));
    }
    Differs(out, "values", Numbers(Compared(reopened.values, row)),
            Numbers(Compared(fresh.values, row)));
    Differs(out, "text", reopened.text, fresh.text);
    Differs(out, "entry", reopened.entry, fresh.entry);
    Differs(out, "typing", std::to_string(reopened.typing), std::to_string(fresh.typing));
    if ((kept & kKeepsDrawn) == 0) {
        Differs(out, "drawn", Lines(reopened.drawn), Lines(fresh.drawn));
    }
    return out;
}

}  // namespace fuzz_support
