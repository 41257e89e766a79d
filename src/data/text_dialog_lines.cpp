// The text dialog's lines as the war reports write them, one line at a time.
#include <memory>

#include "core/game.h"
#include "data/data.h"

void ClearTextDialogLines(CGame& game) {
    for (std::unique_ptr<CMsg>& line : game.textDialogLines) line.reset();
}

void SetTextDialogLine(CGame& game, int index, const char* text) {
    if (index < 0 || static_cast<size_t>(index) >= game.textDialogLines.size()) return;
    game.textDialogLines[static_cast<size_t>(index)] = std::make_unique<CMsg>(0, text, 0);
}
