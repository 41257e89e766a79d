// The head-up texts of the in-world frame besides the dialogs: the dragged bag item's tooltip,
// the ground-item tooltip with its description request, the event texts, the level-up, rank-up
// and achievement notices, and the net graph.
#pragma once

#include <cstddef>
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

// Where the head-up layers are drawn, for the layers drawn after them to keep off (the quest
// tracker reads the scoreboard's place). A screen box, both ends included; empty when right < left.
struct HudBox {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool Empty() const { return right < left || bottom < top; }
    bool Meets(const HudBox& o) const {
        return !Empty() && !o.Empty() && left <= o.right && o.left <= right && top <= o.bottom &&
               o.top <= bottom;
    }
};
// The rows of the upper event list drawn at now, top to bottom, each as wide as its text.
struct UpperEventRows {
    HudBox rows[6];
    size_t count = 0;
    const HudBox* begin() const { return rows; }
    const HudBox* end() const { return rows + count; }
};
UpperEventRows UpperEventListRows(const CGame& game, uint32_t now);
// The Counter scoreboard's table as this frame draws it, from its heads to its last row; empty
// when it is not shown.
HudBox CounterScoreboardBox(const CGame& game);
