// The game-server messages of the edition features: ranks, candy keys, trade lists, quests and
// the Deathmatch top list.
#include "features/feature_messages.h"

#include "core/game.h"

void OnMsgTradeList(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}
