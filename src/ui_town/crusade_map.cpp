// The small map of "middleland" that the commander's, constructor's and soldier's dialogs share:
// cell and pixel in both directions, the structures and markers drawn over it, the ten-second
// map information poll, and the help and teleport steps of their buttons.
#include <cstdio>
#include <cstring>

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_ids.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/ui.h"
#include "ui_town/crusade_dialogs.h"
#include "ui_town/ui_town.h"

namespace {

// Converts between cells of the "middleland" map and pixels of a dialog, and draws the stored war
// state over that dialog. Callers pass the corner of their own box, so no position is kept here;
// what is read and changed lives in CGame. PollCrusadeMapInfo asks the server for fresh data, and
// DrawCrusadeMapLayer shows whatever is stored at that moment. The buttons are lit by the same hit
// test that callers can use for clicks. CrusadeTeleportPossible looks only at the stored teleport
// point, while SendCrusadeTeleport checks the time since the last damage and then sends.
constexpr int8_t kMapSprite = SPRITE_WAR_MAPS;
constexpr char kMiddleland[] = "middleland";
constexpr uint32_t kMapInfoEveryMs = 10000;
constexpr uint32_t kTeleportAfterDamageMs = 10000;

// Structure types as they stand in the table. They are a separate numbering from the sprite frames
// below, though the values overlap: 42 is a Mana Stone as a type and the teleport marker as a
// frame.
constexpr uint8_t kArrowGuardTower = 36;
constexpr uint8_t kCannonGuardTower = 37;
constexpr uint8_t kManaCollector = 38;
constexpr uint8_t kDetector = 39;
constexpr uint8_t kManaStone = 42;

constexpr int kConstructionMarker = 41;
constexpr int kTeleportMarker = 42;
constexpr int kOwnPosition = 43;
constexpr int kColourOfCell = 13;

// The frame of a structure on the map and whether it is averaged; -1: not drawn.
struct StructureArt {
    int frame;
    bool averaged;
};
// Side 1 takes frames 38 and 39, any other side 36 and 37. A Mana Stone has one frame for both
// sides and is the only type that stays visible with manaStonesOnly; an unknown type gives -1 and
// is skipped by the caller.
StructureArt ArtOf(const CCrusadeStructure& s, bool manaStonesOnly) {
    const bool secondSide = s.side == 1;
    switch (s.type) {
        case kArrowGuardTower:
        case kCannonGuardTower:
        case kDetector:
            if (manaStonesOnly) return {-1, false};
            return {secondSide ? 38 : 36, true};
        case kManaCollector:
            if (manaStonesOnly) return {-1, false};
            return {secondSide ? 39 : 37, true};
        case kManaStone:
            return {40, false};
        default:
            return {-1, false};
    }
}

// With the box at (100, 50), cell (262, 262) is drawn at x = 100 + 15 + 139 = 254 and y = 50 + 60
// + 140 = 250.
void DrawAtCell(CGame& game, int boxX, int boxY, int cellX, int cellY, int frame, bool averaged) {
    const CrusadeCell p = CrusadeCellToPixel(cellX, cellY);
    game.DrawInterfaceSprite(kMapSprite, boxX + kCrusadeMapLeft + p.x, boxY + kCrusadeMapTop + p.y,
                             frame, 0, averaged ? 1 : 0);
}

}  // namespace

CrusadeCell CrusadeCellToPixel(int cellX, int cellY) {
    // The product is formed in double and the fraction dropped: x cell 262 gives 262 * 279 / 524 =
    // 139.5, so 139. Several cells share one pixel, so the way back need not return the same cell.
    return {static_cast<int>(static_cast<double>(cellX) * kCrusadeMapWidth / kCrusadeMapCells),
            static_cast<int>(static_cast<double>(cellY) * kCrusadeMapHeight / kCrusadeMapCells)};
}

CrusadeCell CrusadePixelToCell(int boxX, int boxY, int mouseX, int mouseY) {
    auto clamp = [](double cell) {
        // Clamping follows the truncation. Pixel offset 139 gives 261.06, so cell 261; offset 0
        // gives cell 0, raised to 30; offset 278 gives 522, lowered to 494.
        const int c = static_cast<int>(cell);
        return c < kCrusadeCellMin ? kCrusadeCellMin : c > kCrusadeCellMax ? kCrusadeCellMax : c;
    };
    return {clamp(static_cast<double>(mouseX - (boxX + kCrusadeMapLeft)) * kCrusadeMapCells /
                  kCrusadeMapWidth),
            clamp(static_cast<double>(mouseY - (boxY + kCrusadeMapTop)) * kCrusadeMapCells /
                  kCrusadeMapHeight)};
}

bool InCrusadeMapArea(int boxX, int boxY, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, boxX + kCrusadeMapLeft, boxY + kCrusadeMapTop,
                     boxX + kCrusadeMapRight, boxY + kCrusadeMapBottom);
}

void DrawCrusadeMapLayer(CGame& game, int boxX, int boxY, int mouseX, int mouseY,
                         CrusadeMapLayer layer) {
    // The map has a scale for "middleland" alone; the table of any other map is not shown.
    if (std::strcmp(game.crusadeStructureMap, kMiddleland) != 0) return;
    // Later drawing lies on top: structures first, then the teleport and construction markers,
    // then the player, and the cell text last.
    for (const CCrusadeStructure& s : game.crusadeStructures) {
        if (s.type == 0) continue;
        const StructureArt art = ArtOf(s, layer.manaStonesOnly);
        if (art.frame >= 0) DrawAtCell(game, boxX, boxY, s.x, s.y, art.frame, art.averaged);
    }
    // An x of -1 means that no point is set; y is not tested.
    if (game.teleportPointX != -1) {
        DrawAtCell(game, boxX, boxY, game.teleportPointX, game.teleportPointY, kTeleportMarker,
                   true);
    }
    if (layer.constructionMark && game.constructionPointX != -1) {
        DrawAtCell(game, boxX, boxY, game.constructionPointX, game.constructionPointY,
                   kConstructionMarker, true);
    }
    // The table's map and the player's map are separate: a player elsewhere still sees the
    // structures, but no own position, since those coordinates belong to another map.
    if (std::strcmp(game.mapName, kMiddleland) == 0) {
        DrawAtCell(game, boxX, boxY, game.playerX, game.playerY, kOwnPosition, false);
    }
    if (InCrusadeMapArea(boxX, boxY, mouseX, mouseY)) {
        const CrusadeCell cell = CrusadePixelToCell(boxX, boxY, mouseX, mouseY);
        char text[24];
        std::snprintf(text, sizeof text, "%d,%d", cell.x, cell.y);
        game.DrawStyledBitmapText(
            mouseX + 10, mouseY - 10, text, 4 * game.colourTableR[kColourOfCell],
            4 * game.colourTableG[kColourOfCell], 4 * game.colourTableB[kColourOfCell], 0, 2);
    }
}

void PollCrusadeMapInfo(CGame& game, const int (&kinds)[2]) {
    // Exactly 10000 ms is still too early: after a poll at 5000, the next goes out at 15001 or
    // later. The time is stored in CGame, so all callers share one interval.
    if (game.frameTime - game.crusadeMapInfoTime <= kMapInfoEveryMs) return;
    for (const int kind : kinds) {
        if (kind != 0) RequestCrusadeMapInfo(game, kMiddleland, kind);
    }
    game.crusadeMapInfoTime = game.frameTime;
}

void OpenCrusadeHelpPage(CGame& game, int page) {
    if (game.dialogOpen[DLG_TEXT] != 0) game.CloseDialogBox(DLG_TEXT);
    game.OpenDialogBox(DLG_TEXT, page, 0, 0, nullptr);
    PlayClickSound(game);
}

bool CrusadeTeleportPossible(CGame& game) {
    // The missing point is tested first, so the map name is compared only when a point exists.
    if (game.teleportPointX == -1) {
        game.ShowBanner(GameMessageText(game, 15), 5);
        return false;
    }
    if (std::strcmp(game.mapName, game.commanderTeleportMap) == 0) {
        game.ShowBanner(GameMessageText(game, 16), 5);
        return false;
    }
    return true;
}

bool SendCrusadeTeleport(CGame& game) {
    // This reads the clock directly instead of the frame time. At 9999 ms after the damage the
    // teleport is refused, at 10000 ms it is sent.
    if (game.host.clock().NowMs() - game.lastDamageTime < kTeleportAfterDamageMs) {
        game.AddEventLine("Tp cannot be used until 10 seconds after taking damage.",
                          kEventLineNotice, 1);
        return false;
    }
    SendTeleportToCommanderPoint(game);
    return true;
}

bool OnCrusadeButton(int buttonX, int top, int boxX, int boxY, int mouseX, int mouseY) {
    constexpr int kWidth = 46;
    constexpr int kHeight = 52;
    // Both edges count, so a button at x 15 is hit from 15 to 61. Buttons set only 46 apart would
    // both light on the shared column.
    return InsideBox(mouseX, mouseY, boxX + buttonX, boxY + top, boxX + buttonX + kWidth,
                     boxY + top + kHeight);
}

void DrawCrusadeCaption(CGame& game, int mouseX, int mouseY, const char* text) {
    game.DrawShadowedText(mouseX + 20, mouseY + 35, text, kWhite);
}

void DrawCrusadeButtons(CGame& game, std::span<const CrusadeButton> buttons, int boxX, int boxY,
                        int mouseX, int mouseY) {
    for (const CrusadeButton& b : buttons) {
        // Each button is tested with its own top, so one list can mix the main row with buttons
        // placed elsewhere.
        const bool lit = OnCrusadeButton(b.x, b.top, boxX, boxY, mouseX, mouseY);
        game.DrawInterfaceSprite(kCrusadeMapSprite, boxX + b.x, boxY + b.top,
                                 lit ? b.litFrame : b.frame, 0, 0);
        if (lit) DrawCrusadeCaption(game, mouseX, mouseY, b.caption);
    }
}
