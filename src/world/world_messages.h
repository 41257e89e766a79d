// The world messages of the game server: the view, occupants and their motions, ground items
// and map effects, dynamic objects, the motion replies and map steps, and the packed cell
// snapshot they carry. Each handler gets the whole message and its length.
#pragma once

#include <cstdint>

#include "world/map_data.h"

class CGame;

void OnMsgMapViewEvent(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgOwnerMotion(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgOwnerPresence(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgDynamicObject(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgMotionReply(CGame& game, const uint8_t* message, uint32_t length);
void OnMsgMapStep(CGame& game, const uint8_t* message, uint32_t length);
// Applies a packed cell snapshot of length bytes around the origin.
void DecodeMapSnapshot(CGame& game, int16_t originX, int16_t originY, const uint8_t* data,
                       uint32_t length);
// The player's stored look (type, direction, appearance, colours, status, admin level), as its
// own occupant is placed.
OwnerLook PlayerOwnerLook(const CGame& game);
// Places the player's own occupant on his cell with his stored look, name and the motion.
void PlacePlayer(CGame& game, int motion, int param1, int param2, int param3, int frame);
// A floating text over an object: the first free slot, linked to the object wherever it is in
// the view window; without a free slot or the object there is no text.
void AddObjectText(CGame& game, int32_t objectId, uint8_t kind, const char* text);

// Where the camera puts the centre of the player's cell on the screen, for the screen size.
struct CameraAnchor {
    int x;
    int y;
};
CameraAnchor PlayerCameraAnchor();
// Puts the camera and its target on the player's cell at once.
void RecentreCamera(CGame& game);
