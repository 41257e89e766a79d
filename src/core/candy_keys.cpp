// The server's switches of the two candy hot keys.
#include "core/core.h"
#include "core/game.h"

void SetCandyKey(CGame& game, bool red, int16_t value) {
    uint8_t& flag = red ? game.rankFlagA : game.rankFlagB;
    if (value == 1) {
        flag = 1;
    } else if (value == 0 || value == -1) {
        flag = 0;
    }
}
