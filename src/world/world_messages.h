// What the world messages of the game server share inside the world: the packed cell snapshot
// they carry, the player's own occupant and look, the object texts, the camera anchor and the
// lowest row drawn. The handlers themselves are declared in world/world.h.
#pragma once

#include <cstdint>

#include "world/map_data.h"

class CGame;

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
// The lowest screen row a cell's centre may lie on for the cell to be drawn (its objects, its
// grid): 48 rows below the play area, whose bottom is the full bottom panel's top while that is
// shown (53 rows above the screen's bottom) and the screen's bottom with the compact bar or none.
int LowestDrawnCellRow(int screenHeight, bool fullPanelShown);
// Puts the camera and its target on the player's cell at once.
void RecentreCamera(CGame& game);
