// The world messages of the game server: the view, occupants and their motions, dynamic
// objects, the motion replies and map steps, and the join and world-entry data.
#include "core/game.h"

void CGame::OnMsgMapViewEvent(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgOwnerMotion(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgOwnerPresence(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgDynamicObject(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgPlayerJoinResult(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgWorldData(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgMotionReply(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgMapStep(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgPlayerCharacter(const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::OnMsgPlayerItems(const uint8_t*, uint32_t) {
    // placeholder
}
