// The head-up texts of the in-world frame besides the dialogs: the dragged bag item's tooltip,
// the ground-item tooltip with its description request, the event texts, the level-up, rank-up
// and achievement notices, and the net graph.
#pragma once

#include <cstdint>

class CGame;
class CItem;

// A map cell.
struct HudCell {
    int16_t x;
    int16_t y;
};

// The tooltip of the dragged bag item, its first line 25 pixels under the mouse.
void DrawDraggedItemTooltip(CGame& game, const CItem& item, int mouseX, int mouseY);
// While Shift is held over a ground item: its tooltip once its description arrived, and the
// description request after the cursor rested 300 ms on it. cell: the map cell under the mouse.
void UpdateGroundItemTooltip(CGame& game, int mouseX, int mouseY, HudCell cell, uint32_t now);
// The texts of the server's running events (scores, rounds, relic health).
void DrawEventHudTexts(CGame& game);
// "Level up!", "Rank Up" or "New Achivement", the first that holds.
void DrawHudNotices(CGame& game, uint32_t now);
// The title, frame rate and second at the top right.
void DrawNetGraph(CGame& game);
