// The guide map dialog (DLG_GUIDE_MAP): the whole map squeezed into 128 x 128 pixels, or a
// 128-cell window round the player when zoomed, with the party's dots, the server's markers,
// the blinking spawn spots of a chosen monster and the list of the map's monsters; a double
// click walks there, a Ctrl-click on a town's marked buildings asks to be moved there.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/guide_map.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {128, 128, {{512, 0}, {672, 0}, {896, 0}}};

constexpr int kSide = 128;  // the map window, in pixels
constexpr int kSnapMargin = 20;
// Room a box at the bottom leaves for the full bottom panel, which is drawn last and hit first.
constexpr int kBottomPanelRoom = 53;
constexpr int kHintHeight = 16;  // one line of the display face
constexpr int kPanelHeight = 247;
constexpr int kPartyMembers = 15;
constexpr size_t kNameBytes = 10;  // how much of a member's name tells the player

// Sprites: the whole-map pictures (a frame per map) by map number range, the zoomed pictures
// (one sprite per map) and the dots.
constexpr int kWholeMapSprite = 420;
constexpr int kWholeMapSprite35 = 455;
constexpr int kWholeMapSprite40 = 460;
constexpr int kZoomedMapSprite = 421;
constexpr int kDotSprite = SPRITE_WAR_MAPS;
constexpr int kOwnDotFrame = 37;
constexpr int kMemberDotFrame = 38;

constexpr uint32_t kMarkerLifeMs = 25000;
constexpr uint32_t kBlinkPeriodMs = 1000;
constexpr uint32_t kBlinkOnMs = 600;
constexpr int kIconAlphaDrawn = 64;  // icon pixels above this alpha are drawn
constexpr int kPartyNameReach = 4;   // cells round a member where hovering shows its name

// The mob list panel below the map, relative to the window's corner.
constexpr int kPanelTop = 130;
constexpr int kPanelBottom = 246;
constexpr int kListTop = 152;
constexpr int kRowHeight = 13;
constexpr int kVisibleRows = 7;
constexpr int kTrackLength = 91;
constexpr int kWheelStep = 60;

// The "[Mobs]" label that opens and closes the panel.
constexpr int kLabelLeft = 2;
constexpr int kLabelRight = 43;
constexpr int kLabelTop = 114;
constexpr int kLabelBottom = 127;

constexpr Rgb kFrameColour = {50, 50, 50};
constexpr Rgb kPanelFill = {10, 10, 15};
constexpr Rgb kPanelEdge = {50, 50, 60};
constexpr Rgb kTrackColour = {40, 40, 50};
constexpr Rgb kThumbColour = {150, 150, 170};
constexpr Rgb kMapGold = {244, 173, 1};
constexpr Rgb kHoverText = {200, 200, 120};

// Ctrl-click moves: squares of 39 x 39 cells on two town maps and the cell they lead to.
struct GotoSquare {
    int16_t mapIndex;
    int16_t left, top;  // the square covers left..left + 38, top..top + 38
    int16_t targetX, targetY;
};
constexpr int kGotoSquareSide = 39;
constexpr int16_t kFirstTownMap = 11;  // where a citizen of the first town may use them
constexpr int16_t kOtherTownMap = 3;   // where everybody else may
constexpr GotoSquare kGotoSquares[] = {
    {11, 50, 106, 69, 125},   {11, 97, 226, 116, 245},  {11, 121, 30, 140, 49},
    {11, 151, 126, 170, 145}, {11, 121, 186, 140, 205}, {3, 139, 38, 158, 57},
    {3, 139, 230, 158, 249},  {3, 91, 70, 110, 89},     {3, 151, 126, 170, 145},
    {3, 223, 110, 242, 129},
};

// A double click this close to the map's edge does nothing.
constexpr int kEdgeCells = 20;
constexpr char kTeleportFormat[] = "/tp %s %u %u";

// Where the map window is drawn and how cells map onto it.
struct GuideView {
    int gx = 0;  // the window's corner on the screen
    int gy = 0;
    int64_t width = 0;  // the map's size in cells, both above 0
    int64_t height = 0;
    bool zoomed = false;
    int64_t ox = 0;  // the zoomed window's first cell
    int64_t oy = 0;
};

struct Cell {
    int64_t x;
    int64_t y;
};

// The window snaps to an edge of the screen that the box comes within 20 pixels of.
int Snapped(int position, int screenSide) {
    if (position < kSnapMargin) return 0;
    if (position > screenSide - kSnapMargin - kSide) return screenSide - kSide;
    return position;
}

// A low map whose mob list shows (open, the map unzoomed) moves up as far as the list needs to
// end above the full bottom panel's place, as a drag to the bottom would place it with the list
// open: below, the list would lie under the panel or off the screen, out of reach. Whatever
// showed the list (the click on "[Mobs]", an unzoom, a drag, the settings read back) is followed
// by this before the list is drawn.
void LiftForMobList(CGame& game) {
    if (game.mobSpotsShown == 0 || game.guideMapZoom != 0) return;
    CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
    const ScreenPixels screen = CurrentScreenPixels();
    const int room = screen.h - kBottomPanelRoom;
    if (Snapped(box.y, screen.h) + kPanelHeight > room)
        box.y = static_cast<int16_t>(std::max(0, room - kPanelHeight));
}

// None while the map has no guide map, or its size is unknown (nothing could be placed).
std::optional<GuideView> ViewOf(const CGame& game) {
    if (game.mapIndex < 0 || game.mapData == nullptr) return std::nullopt;
    GuideView view;
    view.width = game.mapData->mapSizeX;
    view.height = game.mapData->mapSizeY;
    if (view.width <= 0 || view.height <= 0) return std::nullopt;
    const CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
    const ScreenPixels screen = CurrentScreenPixels();
    view.gx = Snapped(box.x, screen.w);
    view.gy = Snapped(box.y, screen.h);
    view.zoomed = game.guideMapZoom != 0;
    // A map narrower or lower than the window shows from its first cell.
    view.ox =
        std::clamp<int64_t>(game.playerX - kSide / 2, 0, std::max<int64_t>(view.width - kSide, 0));
    view.oy =
        std::clamp<int64_t>(game.playerY - kSide / 2, 0, std::max<int64_t>(view.height - kSide, 0));
    return view;
}

// The screen point of a map cell; the width scales x and the height y.
Cell PointOf(const GuideView& view, int64_t x, int64_t y) {
    if (view.zoomed) return {view.gx + x - view.ox, view.gy + y - view.oy};
    return {view.gx + x * kSide / view.width, view.gy + y * kSide / view.height};
}

// The map cell under a screen point: the inverse of PointOf, so that hovering, clicking and
// double clicking name the same cell.
Cell CellAt(const GuideView& view, int mouseX, int mouseY) {
    const int64_t dx = mouseX - view.gx;
    const int64_t dy = mouseY - view.gy;
    if (view.zoomed) return {view.ox + dx, view.oy + dy};
    return {dx * view.width / kSide, dy * view.height / kSide};
}

bool InWindow(const GuideView& view, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, view.gx, view.gy, view.gx + kSide - 1, view.gy + kSide - 1);
}

// Points that the 16-bit drawing calls would wrap are left out.
bool Drawable(int64_t x, int64_t y) {
    constexpr int64_t kLow = std::numeric_limits<int16_t>::min();
    constexpr int64_t kHigh = std::numeric_limits<int16_t>::max();
    return x >= kLow && x <= kHigh && y >= kLow && y <= kHigh;
}

void Plot(CGame& game, int64_t x, int64_t y, Rgb colour) {
    if (Drawable(x, y)) {
        game.display.PutPixel(static_cast<int>(x), static_cast<int>(y), colour.r, colour.g,
                              colour.b);
    }
}

void Fill(CGame& game, int left, int top, int right, int bottom, Rgb colour) {
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) Plot(game, x, y, colour);
    }
}

void Text(CGame& game, int x, int y, const char* text, Rgb colour) {
    game.DrawText(x, y, text, RGB(colour.r, colour.g, colour.b));
}

void DrawDot(CGame& game, int64_t x, int64_t y, int frame) {
    CSprite* const dots = game.SpriteAt(kDotSprite);
    if (dots != nullptr && Drawable(x, y)) {
        dots->Draw(static_cast<int>(x), static_cast<int>(y), frame, game.drawTime);
    }
}

// The party members on this map, by their slot (0..14): each is called with its name and
// recorded cell.
template <typename Visit>
void ForEachMemberHere(const CGame& game, Visit visit) {
    for (int i = 0; i < kPartyMembers; ++i) {
        const char* const name = game.partyMemberNames[i];
        const CPartyMemberPosition& at = game.partyMemberPositions[i];
        if (name[0] == 0) continue;
        if (std::strncmp(at.mapName, game.mapName, sizeof at.mapName) != 0) continue;
        visit(name, at);
    }
}

bool IsPlayer(const CGame& game, const char* name) {
    return std::strncmp(name, game.playerName, kNameBytes) == 0;
}

void DrawFrame(CGame& game, const GuideView& view) {
    const int left = view.gx - 2;
    const int top = view.gy - 2;
    const int right = view.gx + kSide + 1;
    const int bottom = view.gy + kSide + 1;
    Fill(game, left, top, right, view.gy - 1, kFrameColour);
    Fill(game, left, view.gy + kSide, right, bottom, kFrameColour);
    Fill(game, left, view.gy, view.gx - 1, view.gy + kSide - 1, kFrameColour);
    Fill(game, view.gx + kSide, view.gy, right, view.gy + kSide - 1, kFrameColour);
}

void DrawWholeMap(CGame& game, const GuideView& view) {
    const int n = game.mapIndex;
    const int slot = n < 35 ? kWholeMapSprite : n < 40 ? kWholeMapSprite35 : kWholeMapSprite40;
    const int frame = n < 35 ? n : n < 40 ? n - 35 : n - 40;
    CSprite* const picture = game.SpriteAt(slot);
    if (picture == nullptr) return;
    if (game.transparentDialogs != 0) {
        picture->DrawAverage(view.gx, view.gy, frame, game.drawTime);
    } else {
        picture->DrawOpaque(view.gx, view.gy, frame, game.drawTime);
    }
}

void DrawZoomedMap(CGame& game, const GuideView& view) {
    CSprite* const picture = game.SpriteAt(kZoomedMapSprite + game.mapIndex);
    if (picture == nullptr) return;
    const int ox = static_cast<int>(view.ox);
    const int oy = static_cast<int>(view.oy);
    if (game.transparentDialogs != 0) {
        picture->DrawWindowAverage(view.gx, view.gy, ox, oy, 0, game.drawTime);
    } else {
        picture->DrawWindow(view.gx, view.gy, ox, oy, 0, game.drawTime);
    }
}

void DrawDots(CGame& game, const GuideView& view) {
    if (game.partyState == 0) {
        const Cell at = PointOf(view, game.playerX, game.playerY);
        DrawDot(game, at.x, at.y, kOwnDotFrame);
        return;
    }
    ForEachMemberHere(game, [&](const char* name, const CPartyMemberPosition& member) {
        const bool own = IsPlayer(game, name);
        if (view.zoomed) {
            if (own) {
                const Cell at = PointOf(view, game.playerX, game.playerY);
                DrawDot(game, at.x, at.y, kOwnDotFrame);
                return;
            }
            const bool inWindow = member.x >= view.ox && member.x <= view.ox + kSide &&
                                  member.y >= view.oy && member.y <= view.oy + kSide;
            if (!inWindow) return;
        }
        const Cell at = PointOf(view, member.x, member.y);
        DrawDot(game, at.x, at.y, own ? kOwnDotFrame : kMemberDotFrame);
    });
}

void DrawMarkers(CGame& game, const GuideView& view) {
    if (game.guideMapMarkersShown == 0 || game.showShine != 1) return;
    for (const CGuideMapMarker& marker : game.guideMapMarkers) {
        if (game.drawTime - marker.timeAdded > kMarkerLifeMs) continue;
        const Cell at = PointOf(view, marker.x, marker.y);
        Plot(game, at.x, at.y, kRed);
        Plot(game, at.x - 1, at.y, kRed);
        Plot(game, at.x + 1, at.y, kRed);
        Plot(game, at.x, at.y - 1, kRed);
        Plot(game, at.x, at.y + 1, kRed);
    }
}

void DrawMobIcons(CGame& game, const GuideView& view) {
    if (game.selectedMobType < 0 || game.drawTime % kBlinkPeriodMs >= kBlinkOnMs) return;
    const MobType* const mob = FindMobType(game.selectedMobType);
    if (mob == nullptr) return;
    const int spots = std::min(game.mobSpotCount, kMaxMobSpots);
    for (int i = 0; i < spots; ++i) {
        const CMobSpot& spot = game.mobSpots[static_cast<size_t>(i)];
        if (spot.mobType != mob->type) continue;
        const Cell at = PointOf(view, spot.x, spot.y);
        for (int row = 0; row < kMobIconHeight; ++row) {
            for (int column = 0; column < kMobIconWidth; ++column) {
                const MobIconPixel pixel = MobIconPixelAt(*mob, row, column);
                if (pixel.alpha <= kIconAlphaDrawn) continue;
                Plot(game, at.x - kMobIconWidth / 2 + column, at.y - kMobIconHeight / 2 + row,
                     {pixel.r, pixel.g, pixel.b});
            }
        }
    }
}

int LastFirstRow(int count) {
    return std::max(count - kVisibleRows, 0);
}

void ScrollMobList(CGame& game, CDialogBox& box, int wheel, int count) {
    if (game.mobSpotsShown == 0 || wheel == 0 || game.TopmostDialog() != DLG_GUIDE_MAP) return;
    const int view = std::clamp(box.view - wheel / kWheelStep, 0, LastFirstRow(count));
    box.view = static_cast<int16_t>(view);
    ConsumeWheel(game);
}

void DrawMobPanel(CGame& game, const GuideView& view, const CDialogBox& box, const MobList& list) {
    const int gx = view.gx;
    const int gy = view.gy;
    Fill(game, gx, gy + kPanelTop, gx + kSide - 1, gy + kPanelBottom, kPanelFill);
    Fill(game, gx, gy + kPanelTop, gx + kSide - 1, gy + kPanelTop, kPanelEdge);
    Fill(game, gx, gy + kPanelBottom, gx + kSide - 1, gy + kPanelBottom, kPanelEdge);
    Fill(game, gx, gy + kPanelTop, gx, gy + kPanelBottom, kPanelEdge);
    Fill(game, gx + kSide - 1, gy + kPanelTop, gx + kSide - 1, gy + kPanelBottom, kPanelEdge);
    game.DrawCenteredText(gx + 4, gx + 120, gy + 136, "Mobs", kMapGold);
    Fill(game, gx + 4, gy + 150, gx + 123, gy + 150, kPanelEdge);

    for (int k = 0; k < kVisibleRows; ++k) {
        const int index = box.view + k;
        if (index < 0 || index >= list.count) continue;
        const MobType& mob = *list.rows[index];
        const bool selected = mob.type == game.selectedMobType;
        const Rgb colour = selected ? kMapGold : kWhite;
        game.DrawCenteredText(gx + 4, gx + 118, gy + kListTop + kRowHeight * k, mob.name, colour.r,
                              colour.g, colour.b);
    }

    const int trackTop = gy + kListTop;
    Fill(game, gx + 124, trackTop, gx + 124, trackTop + kTrackLength - 1, kTrackColour);
    const int length =
        list.count == 0 ? kTrackLength : std::min(std::max(4, 637 / list.count), kTrackLength);
    int offset = 0;
    if (list.count >= 8 && length <= 90) {
        // A list that shrank under the view keeps the thumb at the track's end.
        const int firstRow = std::min<int>(box.view, LastFirstRow(list.count));
        offset = static_cast<int>(std::floor(static_cast<double>(kTrackLength - length) * firstRow /
                                                 (list.count - kVisibleRows) +
                                             0.5));
    }
    Fill(game, gx + 122, trackTop + offset, gx + 125, trackTop + offset + length - 1, kThumbColour);
}

void DrawHover(CGame& game, const GuideView& view, const CDialogBox& box, int mouseX, int mouseY) {
    const char* const hint = view.zoomed ? "(-) : Minimize map" : "(+) : Maximize map";
    // Below the box, or above it low on the screen and wherever below would reach into the
    // bottom panel's room (a box with its mob list open, at 640 x 480).
    const int below = view.gy + box.height + 4;
    const int room = CurrentScreenPixels().h - kBottomPanelRoom;
    const int hintY = view.gy >= 214 || below + kHintHeight > room ? view.gy - 17 : below;
    Text(game, view.gx, hintY, hint, kHoverText);

    const Cell cell = CellAt(view, mouseX, mouseY);
    char text[32];
    std::snprintf(text, sizeof text, "%lld, %lld", static_cast<long long>(cell.x),
                  static_cast<long long>(cell.y));
    // A party member near the cell is named instead (the last one found).
    if (game.partyState != 0) {
        ForEachMemberHere(game, [&](const char* name, const CPartyMemberPosition& member) {
            if (std::abs(cell.x - member.x) <= kPartyNameReach &&
                std::abs(cell.y - member.y) <= kPartyNameReach) {
                std::memset(text, 0, sizeof text);
                std::memcpy(text, name, strnlen(name, sizeof game.partyMemberNames[0]));
            }
        });
    }
    Text(game, mouseX - 10, mouseY - 13, text, kHoverText);
}

}  // namespace

void DlgGuideMapDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton) {
    LiftForMobList(game);
    const std::optional<GuideView> found = ViewOf(game);
    if (!found) return;
    const GuideView& view = *found;
    CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
    DrawFrame(game, view);
    if (view.zoomed) {
        DrawZoomedMap(game, view);
        DrawDots(game, view);
        // Nothing but the map shows zoomed, so the box is the map alone.
        box.height = kSide;
    } else {
        DrawWholeMap(game, view);
        DrawDots(game, view);
        DrawMarkers(game, view);
        if (!MobSpotsAreForThisMap(game)) LoadMobSpots(game);
        DrawMobIcons(game, view);
        const MobList list = BuildMobList(game);
        ScrollMobList(game, box, wheel, list.count);
        if (game.mobSpotsShown != 0) DrawMobPanel(game, view, box, list);
        box.height = static_cast<int16_t>(game.mobSpotsShown != 0 ? kPanelHeight : kSide);
        Text(game, view.gx + 2, view.gy + 116, "[Mobs]",
             game.mobSpotsShown != 0 ? kPanelShown : kPanelHidden);
    }
    if (leftButton == 0 && InWindow(view, mouseX, mouseY)) {
        DrawHover(game, view, box, mouseX, mouseY);
    }
}

namespace {

bool MayUseGotoSquares(const CGame& game) {
    return game.isAresden == 1 ? game.mapIndex == kFirstTownMap : game.mapIndex == kOtherTownMap;
}

void ClickGotoSquare(CGame& game, const Cell& cell) {
    for (const GotoSquare& square : kGotoSquares) {
        if (square.mapIndex != game.mapIndex) continue;
        const bool hit = cell.x >= square.left && cell.x < square.left + kGotoSquareSide &&
                         cell.y >= square.top && cell.y < square.top + kGotoSquareSide;
        if (!hit) continue;
        PlayClickSound(game);
        SendMapGoto(game, square.targetX, square.targetY);
        return;
    }
}

// A click on a name of the list: that monster's spots blink, or stop when they did.
void ClickMobList(CGame& game, const GuideView& view, const CDialogBox& box, int mouseY) {
    const int fromTop = mouseY - view.gy - kListTop;
    // Only the rows of the list: a click in the title band above it picks nothing.
    if (fromTop < 0 || fromTop >= kRowHeight * kVisibleRows) return;
    const MobList list = BuildMobList(game);
    const int row = box.view + fromTop / kRowHeight;
    if (row < 0 || row >= list.count) return;
    const int32_t type = list.rows[row]->type;
    game.mobSpotsShown = 0;
    game.selectedMobType = game.selectedMobType == type ? -1 : type;
}

}  // namespace

void DlgGuideMapClick(CGame& game, int mouseX, int mouseY) {
    const std::optional<GuideView> found = ViewOf(game);
    if (!found) return;
    const GuideView& view = *found;
    CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
    if (game.ctrlDown != 0 && MayUseGotoSquares(game)) {
        ClickGotoSquare(game, CellAt(view, mouseX, mouseY));
    }
    if (view.zoomed) return;
    const int x = mouseX - view.gx;
    const int y = mouseY - view.gy;
    if (InsideBox(x, y, kLabelLeft, kLabelTop, kLabelRight, kLabelBottom)) {
        game.mobSpotsShown = game.mobSpotsShown != 0 ? 0 : 1;
        if (game.mobSpotsShown == 0) return;
        box.view = 0;
        LiftForMobList(game);
        return;
    }
    if (game.mobSpotsShown != 0 && x >= 0 && x < kSide && y >= kPanelTop) {
        ClickMobList(game, view, box, mouseY);
    }
}

void DlgGuideMapDoubleClick(CGame& game, int mouseX, int mouseY) {
    if (game.cursorBlink != 0) return;
    const std::optional<GuideView> found = ViewOf(game);
    if (!found) return;
    const GuideView& view = *found;
    const Cell cell = CellAt(view, mouseX, mouseY);
    if (cell.x < kEdgeCells || cell.y < kEdgeCells || cell.x > view.width - kEdgeCells ||
        cell.y > view.height - kEdgeCells) {
        return;
    }
    SetDestination(game, static_cast<int16_t>(cell.x), static_cast<int16_t>(cell.y));
    if (game.ctrlDown != 0 && game.playerAdminByte > 0) {
        // The server moves a game master there at once.
        char code[sizeof game.mobSpotMap];
        MobSpotMapCode(game, code);
        char line[80];
        std::snprintf(line, sizeof line, kTeleportFormat, code, static_cast<unsigned>(cell.x),
                      static_cast<unsigned>(cell.y));
        SendChat(game, line);
        return;
    }
    const bool walkable =
        cell.x < kMapGridCells && cell.y < kMapGridCells &&
        game.mapData->staticCells[static_cast<size_t>(cell.x)][static_cast<size_t>(cell.y)]
                .walkable != 0;
    if (!walkable || game.currentCommand != MOTION_STOP) return;
    StartWalk(game);
    ChooseTurnSense(game);
}

extern const DialogRow kDlgGuideMapRow = {
    .id = DLG_GUIDE_MAP,
    .draw = DlgGuideMapDraw,
    .click = DlgGuideMapClick,
    .doubleClick = DlgGuideMapDoubleClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .afterBoxDrag = SnapGuideMap,
};

// ---- What the world entry, the mouse and the server change ----

void ResetGuideMapZoom(CGame& game) {
    game.guideMapZoomX = 0;
    game.guideMapTime = 0;
}

void SetGuideMapForMap(CGame& game, int mapIndex) {
    // The guide map is a square of 128 pixels; -1 keeps it off a map without one.
    constexpr int16_t kGuideMapSide = 128;
    CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
    box.width = mapIndex >= 0 ? kGuideMapSide : int16_t{-1};
    box.height = box.width;
    game.guideMapMarkers.clear();
}

void ShowGuideMapMarkers(CGame& game, bool shown) {
    game.guideMapMarkersShown = shown ? 1 : 0;
}

void SnapGuideMap(CGame& game, int mouseX, int mouseY) {
    const ScreenPixels screen = CurrentScreenPixels();
    const int16_t mode = GetScreenMode();
    const int middleY = mode == SCREEN_MODE_640X480    ? 213
                        : mode == SCREEN_MODE_1024X768 ? 357
                                                       : 273;
    const int bottom = screen.h - kBottomPanelRoom;
    CDialogBox& box = game.dialogs[DLG_GUIDE_MAP];
    box.x = static_cast<int16_t>(mouseX < screen.w / 2 ? 0 : screen.w - box.width);
    box.y = static_cast<int16_t>(mouseY < middleY ? 0 : bottom - box.height);
}

void AddGuideMapMarker(CGame& game, int32_t key, int16_t x, int16_t y, uint32_t now) {
    EraseGuideMapMarkers(game, key);
    game.guideMapMarkers.push_back({x, y, key, now});
}

void EraseGuideMapMarkers(CGame& game, int32_t key) {
    std::erase_if(game.guideMapMarkers,
                  [key](const CGuideMapMarker& marker) { return marker.key == key; });
}

void ToggleGuideMap(CGame& game) {
    ToggleDialog(game, DLG_GUIDE_MAP);
}

int32_t GuideMapOpenState(const CGame& game) {
    return game.dialogOpen[DLG_GUIDE_MAP];
}

void OpenGuideMap(CGame& game) {
    game.OpenDialogBox(DLG_GUIDE_MAP, 0, 0, 0, nullptr);
}
