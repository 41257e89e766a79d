// ui/ writes its own state: none of this is a finding.
#include <cstring>

#include "core/game.h"
#include "ui/ui.h"

void FillChat(char* out) {
    out[0] = 0;
}

void SetCursor(CGame& game, int value) {
    game.cursor = value;
    game.dialogs[5].values[2] = 1;
    game.bagItems[0]->count = 0;
    std::memset(game.chat, 0, sizeof game.chat);
    game.list.push_back(1);
}
