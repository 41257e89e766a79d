// The world messages of the game server: the view, occupants and their motions, dynamic
// objects, the motion replies and map steps, and the join and world-entry data.
#include "world/world_messages.h"

void OnMsgMapViewEvent(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgOwnerMotion(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgOwnerPresence(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgDynamicObject(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgPlayerJoinResult(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgWorldData(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgMotionReply(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgMapStep(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgPlayerCharacter(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgPlayerItems(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}
