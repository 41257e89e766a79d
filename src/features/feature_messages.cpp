// The game-server messages of the edition features: ranks, candy keys, trade lists, quests and
// the Deathmatch top list.
#include "features/feature_messages.h"

#include "core/game.h"

void OnMsgPlayerRanks(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgRankStatus(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgEnableRedCandyKey(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgEnableBlueCandyKey(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgRankLevelUp(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgRankValues(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

int16_t CGame::FindPlayerRank(int32_t) const {
    // placeholder: the rank list comes with the player-ranks message.
    return 0;
}

void CGame::FindPlayerLevelInfo(int32_t, int&, int&) const {
    // placeholder: the rank list comes with the player-ranks message; nobody is listed yet.
}
