// The crusade dialogs of the town subsystem: the duty dialog, the commander's, constructor's and
// soldier's maps of "middleland", and the map layer and geometry the three maps share.
#pragma once

#include <cstdint>
#include <span>

#include "media/sprite_slots.h"

class CGame;
struct CDialogBox;

// ---- Duty ----

void DlgCrusadeDutyDraw(CGame& game, int mouseX, int mouseY);
void DlgCrusadeDutyClick(CGame& game, int mouseX, int mouseY);

// ---- Map geometry ----

// The map of "middleland" is 524 x 524 cells scaled to 279 x 280 pixels from (15, 60) of the
// box; the pointer is on it from (15, 60) to (293, 332), both edges included.
inline constexpr int kCrusadeMapCells = 524;
inline constexpr int kCrusadeMapLeft = 15;
inline constexpr int kCrusadeMapTop = 60;
inline constexpr int kCrusadeMapRight = 293;
inline constexpr int kCrusadeMapBottom = 332;
inline constexpr int kCrusadeMapWidth = 279;
inline constexpr int kCrusadeMapHeight = 280;
// A clicked cell is kept this far from the map's border.
inline constexpr int kCrusadeCellMin = 30;
inline constexpr int kCrusadeCellMax = 494;

struct CrusadeCell {
    int x;
    int y;
};

// The pixel offset of a cell inside the map area.
CrusadeCell CrusadeCellToPixel(int cellX, int cellY);
// The cell under a screen point of a box at (boxX, boxY), clamped to 30..494.
CrusadeCell CrusadePixelToCell(int boxX, int boxY, int mouseX, int mouseY);
// Whether the screen point lies in the map area of the box (edges included).
bool InCrusadeMapArea(int boxX, int boxY, int mouseX, int mouseY);

// ---- Map layer ----

struct CrusadeMapLayer {
    bool manaStonesOnly;    // the constructor and soldier see only the Mana Stones
    bool constructionMark;  // the construction point's marker
};

// The structures, the markers, the own position and the cell under the pointer, drawn over the
// box at (boxX, boxY) while the structure table belongs to "middleland".
void DrawCrusadeMapLayer(CGame& game, int boxX, int boxY, int mouseX, int mouseY,
                         CrusadeMapLayer layer);
// Asks for the map information with the kinds given (0 ends the list) when more than ten
// seconds have passed on the frame clock since the last time.
void PollCrusadeMapInfo(CGame& game, const int (&kinds)[2]);

// ---- Shared by the three maps ----

// A map button: interface sprite 72 at (x, top) of the box, frame `frame`, or `litFrame` while
// the pointer is on its 46 x 52 pixels (edges included), when its caption shows beside the
// pointer. The main row of every map is at y + 340.
inline constexpr int8_t kCrusadeMapSprite = SPRITE_WAR_MAPS;
// The war map each duty's dialog draws 5 above its corner, and the overlay laid on it.
inline constexpr int kCrusadeMapFrame = 0;
inline constexpr int kCrusadeMapOverlayFrame = 21;
inline constexpr int kCrusadeButtonRowTop = 340;
// The buttons of that row reach y + 392, past the 386 pixels of the box: the rows below its
// foot are the map's as well, not the world's.
inline constexpr int16_t kCrusadeButtonsPastBottom = 392 - 386;
struct CrusadeButton {
    int x;
    int frame;
    int litFrame;
    const char* caption;
    int top = kCrusadeButtonRowTop;
};
bool OnCrusadeButton(int buttonX, int top, int boxX, int boxY, int mouseX, int mouseY);
void DrawCrusadeButtons(CGame& game, std::span<const CrusadeButton> buttons, int boxX, int boxY,
                        int mouseX, int mouseY);
// The caption of what lies under the pointer, in white with its shadow.
void DrawCrusadeCaption(CGame& game, int mouseX, int mouseY, const char* text);

// The help page of a map button: the text dialog closed if open, then opened on the page.
void OpenCrusadeHelpPage(CGame& game, int page);
// The teleport check of the main pages: the banner of entry 15 without a teleport point, of
// entry 16 on the teleport point's own map; true when the teleport page may open.
bool CrusadeTeleportPossible(CGame& game);
// The teleport itself: refused with a notice within ten seconds of the last damage (false),
// otherwise sent (true).
bool SendCrusadeTeleport(CGame& game);

// ---- Commander ----

void DlgCrusadeCommanderDraw(CGame& game, int mouseX, int mouseY);
void DlgCrusadeCommanderClick(CGame& game, int mouseX, int mouseY);
// The unit mode the commander chose (0 guard, 1 hold), which a building request carries too.
int32_t CommanderUnitMode(const CGame& game);

// ---- Constructor and soldier ----

void DlgCrusadeConstructorDraw(CGame& game, int mouseX, int mouseY);
void DlgCrusadeConstructorClick(CGame& game, int mouseX, int mouseY);
void DlgCrusadeSoldierDraw(CGame& game, int mouseX, int mouseY);
void DlgCrusadeSoldierClick(CGame& game, int mouseX, int mouseY);
