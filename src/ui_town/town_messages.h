// The game-server replies of the town dialogs: guild creation and disbanding, citizenship,
// the warehouse, the teleport list and the arena booking. Each handler gets the whole message
// and its length.
#pragma once

#include <cstdint>

class CGame;

void OnMsgCreateGuildResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgDisbandGuildResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgCitizenshipResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgTakeBankItem(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgTeleportList(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgTeleportRefused(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgArenaBooking(CGame& game, const uint8_t* message, uint32_t length);
