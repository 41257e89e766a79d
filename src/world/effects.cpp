// CGame::AddEffect: the creation of every visual effect, with its set-up by type, its sound and
// its follow-ups.
#include "core/game.h"

void CGame::AddEffect(int16_t, int32_t, int32_t, int32_t, int32_t, int8_t, int32_t) {
    // placeholder
}
