// Services of the dialogs that the command processor calls and whose dialogs are not built
// yet: each does the least its caller needs.
#include "core/game.h"
#include "net/common_commands.h"
#include "net/message_ids.h"

namespace {
constexpr uint8_t kArrowKind = 6;
constexpr int kFirstSpellSelection = 100;
constexpr int kLastSpellSelection = 199;
}  // namespace

int CGame::HasArrows() const {
    // placeholder: belongs with the bag; any bag item of the arrow kind.
    for (const auto& item : bagItems) {
        if (item != nullptr && item->kind == kArrowKind) return 1;
    }
    return 0;
}

void CGame::UseSelectionAt(int cellX, int cellY, int unused) {
    // placeholder: only the spell cast; the party invitation and the bag item's use come with
    // their dialogs.
    (void)unused;
    if (pendingTarget >= kFirstSpellSelection && pendingTarget <= kLastSpellSelection) {
        SendGameMessage(MSG_COMMON_COMMAND, CMD_MAGIC_CAST, 0, cellX, cellY,
                        pendingTarget - kFirstSpellSelection, nullptr, 0);
    }
}

int CGame::DropSpellOnDialog(int mouseX, int mouseY) {
    // placeholder: the quick bar takes spells when it is built; no box takes one yet.
    (void)mouseX;
    (void)mouseY;
    return 0;
}
