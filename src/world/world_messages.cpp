// The world messages of the game server: the view, occupants and their motions, dynamic
// objects, the motion replies and map steps, and the cell snapshot.
#include "world/world_messages.h"

#include "core/game.h"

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

void OnMsgMotionReply(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgMapStep(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void DecodeMapSnapshot(CGame&, int16_t, int16_t, const uint8_t*, uint32_t) {
    // placeholder
}

void CGame::ClearGuildNameCache() {
    // placeholder
}

void CGame::CopyOwnerLook(int32_t) {
    // placeholder
}
