// CGame::OnTimerTick: the duties of the 200 ms tick.
#include "core/game.h"

void CGame::OnTimerTick() {
    // placeholder: keep-alive, idle release, lag watch and the in-world duties.
}
