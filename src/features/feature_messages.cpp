// The game-server messages of the edition features: ranks, candy keys, trade lists, quests and
// the Deathmatch top list.
#include "core/game.h"

void CGame::OnMsgPlayerRanks(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgRankStatus(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgEnableRedCandyKey(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgEnableBlueCandyKey(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgTradeList(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgQuestOffers(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgQuestProgress(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgCharacterQuests(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgDeathmatchTop(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgRankLevelUp(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgRankValues(const uint8_t*, uint32_t) {
    // placeholder
}
