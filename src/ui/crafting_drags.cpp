// The drags the crafting dialogs and the quick bar start.
#include "core/game.h"
#include "ui/ui.h"

void StartDrag(CGame& game, int kind, int source, int offsetX, int offsetY) {
    game.dragKind = kind;
    game.dragSource = static_cast<int16_t>(source);
    game.dragOffsetX = static_cast<int16_t>(offsetX);
    game.dragOffsetY = static_cast<int16_t>(offsetY);
}

void MarkDropHandled(CGame& game) {
    game.dropHandled = 1;
}
