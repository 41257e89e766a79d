// What the majesty dialog changes of the player's majestic points.
#include "core/game.h"
#include "world/world.h"

void MarkMajestyChanged(CGame& game) {
    game.majestyChanged = 1;
}

void SetMajesticPointsSpent(CGame& game, int32_t points) {
    game.majesticPointsSpent = points;
}
