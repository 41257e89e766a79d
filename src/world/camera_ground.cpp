// The camera step toward its target view, and the ground layer: the ground tiles cached in the
// display's background surface, redrawn only when the view crosses a cell, then copied.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "core/core.h"
#include "core/game.h"
#include "media/media.h"
#include "media/screen_mode.h"
#include "world/map_data.h"
#include "world/world_messages.h"

namespace {

// Within this many pixels of its target the camera moves at most kSlowStep pixels per frame.
constexpr int64_t kSlowZone = 40;
constexpr int kSlowStep = 2;
// The per-frame step is a signed byte: held at its ends so that a long pan never flips it.
constexpr int kFastestStep = std::numeric_limits<int8_t>::max();

// One axis of the camera step.
void StepAxis(int32_t& view, const int32_t target, int8_t& step) {
    const int64_t d = int64_t{view} - target;
    int s = step;
    if (std::llabs(d) < std::abs(s)) {
        view = target;
        step = 0;
        return;
    }
    if (d > 0) s -= 1;
    if (d < 0) s += 1;
    if (std::llabs(d) < kSlowZone) s = std::clamp(s, -kSlowStep, kSlowStep);
    s = std::clamp(s, -kFastestStep, kFastestStep);
    view = static_cast<int32_t>(int64_t{view} + s);
    step = static_cast<int8_t>(s);
}

constexpr int kCell = 32;
constexpr int kHalfCell = 16;
// The cache is one cell larger than the screen each way, so any offset within a cell copies.
constexpr int kCacheMargin = 32;
// Cells are drawn while their centre lies left of (or above) the screen's far edge plus this.
constexpr int kDrawReach = 48;
// Map objects of this sprite lie flat on the floor of the market maps: drawn into the ground.
constexpr int16_t kMarketFloorSprite = 224;
constexpr char kMarketPrefix[] = "market";
// The grid line colour, in display components.
constexpr int kGridR = 6;
constexpr int kGridG = 13;
constexpr int kGridB = 13;
// The war markers: interface sprite 72, frames of the construction and teleport points.
constexpr int8_t kWarMarkerSprite = 72;
constexpr int kConstructionFrame = 41;
constexpr int kTeleportFrame = 42;

// The static cell at a map position, or null outside the map (such cells are empty).
const CTileSpr* StaticCellAt(const CMapData& map, int64_t x, int64_t y) {
    const int64_t width = std::min<int64_t>(map.mapSizeX, kMapGridCells);
    const int64_t height = std::min<int64_t>(map.mapSizeY, kMapGridCells);
    if (x < 0 || y < 0 || x >= width || y >= height) return nullptr;
    return &map.staticCells[static_cast<size_t>(x)][static_cast<size_t>(y)];
}

// The tile sprite of a number the map file gave; null outside the table or for an empty slot.
CSprite* TileSprite(CGame& game, int16_t number) {
    if (number < 0 || static_cast<size_t>(number) >= game.tileSprites.size()) return nullptr;
    return game.tileSprites[static_cast<size_t>(number)].get();
}

// Calls draw(cell, x, y) for every cell of the cache at its position in the cache.
template <typename Draw>
void ForEachCacheCell(CGame& game, int16_t tileX, int16_t pixelX, int16_t tileY, int16_t pixelY,
                      const ScreenPixels& screen, Draw draw) {
    const CMapData& map = *game.mapData;
    for (int j = 0; - pixelY + kCell * j < screen.h + kDrawReach; ++j) {
        for (int i = 0; - pixelX + kCell * i < screen.w + kDrawReach; ++i) {
            const CTileSpr* const cell =
                StaticCellAt(map, int64_t{map.pivotX} + tileX + i, int64_t{map.pivotY} + tileY + j);
            if (cell != nullptr) draw(*cell, kCell * i - kHalfCell, kCell * j - kHalfCell);
        }
    }
}

// What the tiles drawn into the ground cache covered, so that only the rest is cleared: the
// cache's pixels end as a clear before the tiles would leave them (a tile's opaque copy writes
// every pixel of the box it reports as drawn).
class GroundCover {
  public:
    // Starts over for a redraw; the area is the part of the cache the tiles are drawn in, from
    // its top-left corner.
    void Start(const platform::Surface& cache, const platform::Rect& area) {
        area_ = area;
        // The copies must reach the surface: a lost one takes none.
        exact_ = !cache.IsLost();
        drawnRects_.clear();
        wholeCells_ = 0;
    }

    // A cell drawn at (x, y) by the tile (null when there was none).
    void Add(const CSprite* tile, int x, int y) {
        const platform::Rect cell{std::max(x, area_.left), std::max(y, area_.top),
                                  std::min(x + kCell, area_.right),
                                  std::min(y + kCell, area_.bottom)};
        if (cell.right <= cell.left || cell.bottom <= cell.top) return;
        const bool drawn = tile != nullptr && tile->drawnRect.top != -1 &&
                           tile->surface != nullptr && !tile->surface->IsLost();
        if (drawn) drawnRects_.push_back(tile->drawnRect);
        // Cells lie side by side without overlapping: those drawn whole cover the area when
        // their parts of it add up to all of it.
        if (drawn && SameRect(tile->drawnRect, cell)) {
            wholeCells_ += int64_t{cell.right - cell.left} * (cell.bottom - cell.top);
        } else {
            exact_ = false;
        }
    }

    // Clears every pixel of the cache that no drawn tile covered.
    void ClearTheRest(platform::Surface& cache) {
        const bool whole =
            exact_ && wholeCells_ == int64_t{area_.right - area_.left} * (area_.bottom - area_.top);
        if (cache.IsLost()) {
            cache.Fill(0);
            return;
        }
        // Row by row: the gaps between the boxes that cross it. When every cell was drawn
        // whole, the area has none and only the surface beyond it is cleared.
        std::vector<std::pair<int, int>>& spans = spans_;
        // Every row is written: its gaps cleared, or the tiles over it already.
        cache.MarkRows(0, cache.Height(), cache.Width());
        for (int y = 0; y < cache.Height(); ++y) {
            spans.clear();
            if (whole && y >= area_.top && y < area_.bottom) {
                spans.emplace_back(area_.left, area_.right);
            } else if (!whole) {
                for (const platform::Rect& r : drawnRects_) {
                    if (y >= r.top && y < r.bottom) spans.emplace_back(r.left, r.right);
                }
                std::sort(spans.begin(), spans.end());
            }
            uint16_t* const row = cache.RowsFor() + static_cast<ptrdiff_t>(y) * cache.Pitch();
            int x = 0;
            for (const auto& [left, right] : spans) {
                if (left > x) std::fill(row + x, row + left, uint16_t{0});
                x = std::max(x, right);
            }
            if (x < cache.Pitch()) std::fill(row + x, row + cache.Pitch(), uint16_t{0});
        }
    }

  private:
    static bool SameRect(const platform::Rect& a, const platform::Rect& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }

    platform::Rect area_{};
    bool exact_ = false;
    std::vector<platform::Rect> drawnRects_;
    int64_t wholeCells_ = 0;
    std::vector<std::pair<int, int>> spans_;
};

// The map cell of the cache's first column and row. The window moves a cell with each step the
// server accepts, so the window-relative origin alone may stay the same over other cells.
int32_t CacheOriginX(const CGame& game, int16_t tileX) {
    return int32_t{game.mapData->pivotX} + tileX;
}
int32_t CacheOriginY(const CGame& game, int16_t tileY) {
    return int32_t{game.mapData->pivotY} + tileY;
}

void RedrawGroundCache(CGame& game, int16_t tileX, int16_t pixelX, int16_t tileY, int16_t pixelY,
                       const ScreenPixels& screen) {
    platform::Surface* const cache = game.display.backgroundSurface.get();
    game.groundCacheX = CacheOriginX(game, tileX);
    game.groundCacheY = CacheOriginY(game, tileY);
    MarkBackgroundDrawn(game);
    const platform::Rect wide{0, 0, screen.w + kCacheMargin, screen.h + kCacheMargin};
    const platform::Rect normal{0, 0, screen.w, screen.h};

    // Cells outside the map or without a tile picture are left black, not stale: what the
    // tiles leave is cleared after them.
    // Kept from one redraw to the next, so that a redraw allocates nothing.
    static GroundCover cover;
    cover.Start(*cache, {0, 0, std::min(wide.right, cache->Width()),
                         std::min(wide.bottom, cache->Height())});
    SetClipRect(game, wide);
    ForEachCacheCell(game, tileX, pixelX, tileY, pixelY, screen,
                     [&game, cache](const CTileSpr& cell, int x, int y) {
                         CSprite* const tile = TileSprite(game, cell.tileSprite);
                         if (tile != nullptr) {
                             tile->DrawOpaqueTo(cache, x, y, cell.tileFrame, game.drawTime);
                         }
                         cover.Add(tile, x, y);
                     });
    SetClipRect(game, normal);
    cover.ClearTheRest(*cache);

    if (std::strncmp(game.locationName, kMarketPrefix, std::strlen(kMarketPrefix)) != 0) return;
    SetClipRect(game, wide);
    ForEachCacheCell(game, tileX, pixelX, tileY, pixelY, screen,
                     [&game, cache](const CTileSpr& cell, int x, int y) {
                         if (cell.objectSprite != kMarketFloorSprite) return;
                         CSprite* const floor = TileSprite(game, cell.objectSprite);
                         if (floor != nullptr) {
                             floor->DrawTo(cache, x, y, cell.objectFrame, game.drawTime);
                         }
                     });
    SetClipRect(game, normal);
}

// The top and left edge of every visible cell: down to the object layer's last row, below
// which the full panel (while shown) covers the cells.
void DrawCellGrid(CGame& game, int16_t pixelX, int16_t pixelY, const ScreenPixels& screen) {
    const int lastRow = LowestDrawnCellRow(screen.h, game.hudStyle <= 0);
    for (int sy = -pixelY; sy < lastRow; sy += kCell) {
        for (int sx = -pixelX; sx < screen.w + kDrawReach; sx += kCell) {
            const int left = sx - kHalfCell;
            const int top = sy - kHalfCell;
            game.DrawAdditiveLine(left, top, sx + kHalfCell, top, kGridR, kGridG, kGridB);
            game.DrawAdditiveLine(left, top, left, sy + kHalfCell, kGridR, kGridG, kGridB);
        }
    }
}

void DrawWarMarker(CGame& game, int32_t cellX, int32_t cellY, int frame) {
    if (cellX == -1) return;
    const int64_t x = int64_t{kCell} * cellX - game.viewX;
    const int64_t y = int64_t{kCell} * cellY - game.viewY;
    // A point beyond the blitters' 16-bit coordinates cannot be on the screen.
    constexpr int64_t kLow = std::numeric_limits<int16_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int16_t>::max();
    if (x < kLow || x > kHigh || y < kLow || y > kHigh) return;
    game.DrawInterfaceSprite(kWarMarkerSprite, static_cast<int>(x), static_cast<int>(y), frame, 0,
                             0);
}

}  // namespace

void CGame::UpdateCamera() {
    StepAxis(viewX, viewTargetX, viewStepX);
    StepAxis(viewY, viewTargetY, viewStepY);
}

void CGame::DrawGroundTiles(int16_t tileX, int16_t pixelX, int16_t tileY, int16_t pixelY) {
    // Left of or above the window's first cell there is no ground to show.
    if (tileX < 0 || tileY < 0) return;
    if (mapData == nullptr || display.backgroundSurface == nullptr ||
        display.drawSurface == nullptr) {
        return;
    }
    ScreenPixels screen;
    if (!GetScreenModeSize(GetScreenMode(), &screen.w, &screen.h)) return;
    if (backgroundDirty == 1 || CacheOriginX(*this, tileX) != groundCacheX ||
        CacheOriginY(*this, tileY) != groundCacheY) {
        RedrawGroundCache(*this, tileX, pixelX, tileY, pixelY, screen);
    }
    // A negative offset (a view just left of or above the pivot) copies what lies inside the
    // cache; the strip before it keeps what the screen held.
    display.drawSurface->Blt(0, 0, *display.backgroundSurface,
                             {pixelX, pixelY, pixelX + screen.w, pixelY + screen.h}, false);

    if (showGrid != 0) DrawCellGrid(*this, pixelX, pixelY, screen);
    if (crusadeActive != 0) {
        DrawWarMarker(*this, constructionPointX, constructionPointY, kConstructionFrame);
        DrawWarMarker(*this, teleportPointX, teleportPointY, kTeleportFrame);
    }
}
