// A dialog that a server message opens while it is open shows what the same message shows when it
// opens the dialog closed: the opening's set-up runs, or the message clears what the set-up
// would. What a dialog shows is taken here, for the table test of the openers, the harnesses of
// the server's messages and the held-item walk to compare the same way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CGame;

namespace fuzz_support {

// What a dialog shows: whether it is open, its record but for its place, the text its entry
// types into (and whether it is typing), and the texts it draws, placed from its corner with the
// pointer away from it.
struct ShownDialog {
    bool open = false;
    int16_t mode = 0;
    int16_t view = 0;
    std::vector<int32_t> values;
    std::string text;
    std::string entry;
    bool typing = false;
    std::vector<std::string> drawn;

    bool operator==(const ShownDialog&) const = default;
};

// Takes what the dialog shows; an open dialog is drawn once through its row for it.
ShownDialog ShowDialog(CGame& game, int id);

// How the dialog reopened by a message differs from the same dialog opened afresh by it, field by
// field, leaving out what a reopening keeps on purpose; empty when it shows the same.
std::string ReopenDifference(int id, const ShownDialog& reopened, const ShownDialog& fresh);

}  // namespace fuzz_support
