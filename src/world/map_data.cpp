// CMapData and CTile: construction, reset, the position tables, the view window's shift and the
// cell queries.
#include "world/map_data.h"

#include "core/game.h"
#include "media/screen_mode.h"
#include "platform/clock.h"
#include "platform/platform.h"

namespace {

// Cell offset of one step in each direction 1..8, north first, clockwise.
constexpr int kStepX[9] = {0, 0, 1, 1, 1, 0, -1, -1, -1};
constexpr int kStepY[9] = {0, -1, -1, 0, 1, 1, 1, 0, -1};

// The part of the window that survives a shift, per screen mode: the cells the screen can
// show, inclusive.
struct KeptRect {
    int16_t screenMode;
    int firstColumn, lastColumn, firstRow, lastRow;
};
constexpr KeptRect kKeptRects[] = {
    {SCREEN_MODE_640X480, 9, 29, 10, 25},
    {SCREEN_MODE_800X600, 7, 32, 8, 27},
    {SCREEN_MODE_1024X768, 3, 35, 6, 30},
};

// Owners so large that the cells around them cannot be entered either.
constexpr int16_t kWideOwnerTypes[] = {66, 73, 81, 91, 114, 120};
// Dynamic objects that block their cell.
constexpr int16_t kBlockingDynamicTypes[] = {4, 5};

template <size_t N>
bool Contains(const int16_t (&list)[N], int16_t value) {
    for (const int16_t entry : list) {
        if (entry == value) return true;
    }
    return false;
}

}  // namespace

bool DirectionStep(int direction, int& dx, int& dy) {
    const bool valid = direction >= 1 && direction <= 8;
    dx = valid ? kStepX[direction] : 0;
    dy = valid ? kStepY[direction] : 0;
    return valid;
}

CTile::CTile() = default;

void CTile::Clear() {
    ownerFrameTime = 0;
    ownerEffectFrameTime = 0;
    corpseFrameTime = 0;
    ownerTextIndex = 0;
    corpseTextIndex = 0;
    itemColour = 0;
    ownerEffectKind = 0;
    ownerEffectFrame = 0;
    ownerEffectFrameCount = 0;
    ownerColours[0] = ownerColours[1] = 0;
    corpseId = ownerId = 0;
    ownerType = corpseType = 0;
    for (int16_t& word : ownerAppearance) word = 0;
    ownerStatus = corpseStatus = 0;
    for (int16_t& value : ownerMotionParams) value = 0;
    dynamicType = 0;
    dynamicFrame = 0;
    itemSprite = itemSpriteFrame = 0;
    corpseFrame = 255;
    ownerMotion = ownerFrame = ownerDirection = 0;
    for (char& c : ownerName) c = 0;
    for (char& c : corpseName) c = 0;
    ownerAdminLevel = corpseAdminLevel = 0;
}

CMapData::CMapData(CGame& owner) : game(&owner) {
    now = owner.host.clock().NowMs();
    lastTickTime = now;
    FillFrameTable(frameTable);
}

void CMapData::Reset() {
    playerFrameTime = game->host.clock().NowMs();
    playerLag = 0;
    // The server's -1 is a real position near the map's corner, so "no window" is a flag.
    pivotX = -1;
    pivotY = -1;
    hasWindow = false;
    for (auto& column : cells) {
        for (CTile& cell : column) cell.Clear();
    }
    objectX.fill(0);
    objectY.fill(0);
    objectState.fill(ObjectPlace::kUnknown);
}

void CMapData::RememberObject(int32_t objectId, int x, int y, ObjectPlace place) {
    if (objectId < 0 || objectId >= kMapObjectIds) return;
    objectX[objectId] = x;
    objectY[objectId] = y;
    objectState[objectId] = place;
}

void CMapData::ForgetObject(int32_t objectId) {
    RememberObject(objectId, 0, 0, ObjectPlace::kUnknown);
}

void CMapData::ShiftView(int direction) {
    const KeptRect* kept = nullptr;
    for (const KeptRect& rect : kKeptRects) {
        if (rect.screenMode == GetScreenMode()) kept = &rect;
    }
    if (kept == nullptr) return;

    for (auto& column : scratchCells) {
        for (CTile& cell : column) cell.Clear();
    }
    int dx = 0;
    int dy = 0;
    if (DirectionStep(direction, dx, dy)) {
        const auto inKept = [kept](int c, int r) {
            return c >= kept->firstColumn && c <= kept->lastColumn && r >= kept->firstRow &&
                   r <= kept->lastRow;
        };
        for (int c = kept->firstColumn; c <= kept->lastColumn; ++c) {
            for (int r = kept->firstRow; r <= kept->lastRow; ++r) {
                if (inKept(c + dx, r + dy)) scratchCells[c][r] = cells[c + dx][r + dy];
            }
        }
        pivotX = static_cast<int16_t>(pivotX + dx);
        pivotY = static_cast<int16_t>(pivotY + dy);
    }
    cells = scratchCells;
}

void CMapData::SetWindow(int16_t x, int16_t y) {
    pivotX = x;
    pivotY = y;
    hasWindow = true;
}

bool CMapData::IsInView(int x, int y) const {
    return hasWindow && x >= pivotX && x < pivotX + kViewColumns && y >= pivotY &&
           y < pivotY + kViewRows;
}

CTile* CMapData::ViewCell(int x, int y) {
    return IsInView(x, y) ? &cells[x - pivotX][y - pivotY] : nullptr;
}

const CTile* CMapData::ViewCell(int x, int y) const {
    return IsInView(x, y) ? &cells[x - pivotX][y - pivotY] : nullptr;
}

const CTileSpr* CMapData::StaticCellInView(int x, int y) const {
    // Near the top and left edges of the map the window's origin is negative, so a cell of
    // the window need not be a cell of the grid.
    if (!IsInView(x, y) || x < 0 || y < 0 || x >= kMapGridCells || y >= kMapGridCells) {
        return nullptr;
    }
    return &staticCells[x][y];
}

int CMapData::IsCellFree(int x, int y) const {
    const CTileSpr* const ground = StaticCellInView(x, y);
    if (ground == nullptr || ground->walkable == 0) return 0;
    const CTile& cell = *ViewCell(x, y);
    if (cell.ownerType != 0 || Contains(kBlockingDynamicTypes, cell.dynamicType)) return 0;
    for (int nx = x - 1; nx <= x + 1; ++nx) {
        for (int ny = y - 1; ny <= y + 1; ++ny) {
            if (nx == x && ny == y) continue;
            const CTile* const neighbour = ViewCell(nx, ny);
            if (neighbour != nullptr && Contains(kWideOwnerTypes, neighbour->ownerType)) return 0;
        }
    }
    return 1;
}

int CMapData::IsDangerousCell(int x, int y) const {
    const CTileSpr* const ground = StaticCellInView(x, y);
    return ground != nullptr ? ground->dangerous : 0;
}
