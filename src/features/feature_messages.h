// The game-server messages of the edition features: ranks, candy keys, trade lists, quests and
// the Deathmatch top list. Each handler gets the body from offset 6 and its length.
#pragma once

#include <cstdint>

class CGame;

void OnMsgPlayerRanks(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRankStatus(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgEnableRedCandyKey(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgEnableBlueCandyKey(CGame& game, const uint8_t* body, uint32_t length);
// The four trade lists share one handler.
void OnMsgTradeList(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgQuestOffers(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgQuestProgress(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgCharacterQuests(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgDeathmatchTop(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRankLevelUp(CGame& game, const uint8_t* body, uint32_t length);
void OnMsgRankValues(CGame& game, const uint8_t* body, uint32_t length);
