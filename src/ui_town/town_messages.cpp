// The game-server replies of the town dialogs: guild creation and disbanding, citizenship,
// the warehouse, the teleport list and the arena booking.
#include "core/game.h"

void CGame::OnMsgCreateGuildResult(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgDisbandGuildResult(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgCitizenshipResult(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgTakeBankItem(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgTeleportList(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgTeleportRefused(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgArenaBooking(const uint8_t*, uint32_t) {
    // placeholder
}
