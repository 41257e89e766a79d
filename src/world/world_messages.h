// The world messages of the game server: the view, occupants and their motions, dynamic
// objects, the motion replies and map steps, and the join and world-entry data. Each handler
// gets the whole message and its length.
#pragma once

#include <cstdint>

class CGame;

void OnMsgMapViewEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgOwnerMotion(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgOwnerPresence(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgDynamicObject(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerJoinResult(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgWorldData(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgMotionReply(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgMapStep(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerCharacter(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgPlayerItems(CGame& game, const uint8_t* message, uint32_t length);
