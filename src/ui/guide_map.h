// The guide map (DLG_GUIDE_MAP): the map picture in a corner of the screen with the party's
// dots, the server's markers and the monster spawn spots of the map's content file.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "ui/ui_state.h"

class CGame;

// The dialog's handlers; each does nothing while the map has no guide map.
void DlgGuideMapDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgGuideMapClick(CGame& game, int mouseX, int mouseY);
void DlgGuideMapDoubleClick(CGame& game, int mouseX, int mouseY);

// Reads the spawn spots of the current map from "contents\<map code>.txt" into
// CGame::mobSpots; a missing file leaves none. Remembers the map in CGame::mobSpotMap.
void LoadMobSpots(CGame& game);
// The map code the spots are kept for: the first 31 characters of CGame::mapName.
void MobSpotMapCode(const CGame& game, char (&code)[sizeof UiState::mobSpotMap]);
// Whether CGame::mobSpots were read for the current map.
bool MobSpotsAreForThisMap(const CGame& game);
// The spots of a content file's "spot-mob-generator = n n x1 y1 x2 y2 type n" lines, at most
// spots.size(): a rectangle 100 cells wide or high is left out, and so is a spot within 30
// cells of an earlier spot of its type. Returns how many were stored.
int ParseMobSpots(std::string_view text, std::span<CMobSpot> spots);

// A monster type the guide map knows: its name and the colour of its icon.
struct MobType {
    int32_t type;
    const char* name;
    uint8_t r, g, b;
};
// The row of a mob type; null for a type the guide map does not know.
const MobType* FindMobType(int32_t type);

inline constexpr int kMobIconWidth = 18;
inline constexpr int kMobIconHeight = 24;
struct MobIconPixel {
    uint8_t r, g, b, alpha;
};
// One pixel of the type's icon, row 0..23 from the top, column 0..17 from the left.
MobIconPixel MobIconPixelAt(const MobType& mob, int row, int column);

// The mob list of the panel: the known types of the spots in spot order, each name once.
inline constexpr int kMaxMobListNames = 64;
struct MobList {
    const MobType* rows[kMaxMobListNames] = {};
    int count = 0;
};
MobList BuildMobList(const CGame& game);
