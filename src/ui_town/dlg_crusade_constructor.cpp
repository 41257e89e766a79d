// The constructor's map (DLG_CRUSADE_CONSTRUCTOR): a war building started at the construction
// point the commander set, and the teleport to the commander's teleport point. Pages: 0 main,
// 1 choose a building, 2 teleport.
#include <cstdio>

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui_town/crusade_dialogs.h"
#include "ui_town/ui_town.h"

namespace {

// Shows a three-page dialog and turns its clicks into requests to the server. The current page
// lives in box.mode: the draw function switches on it to paint, and the click function switches on
// it to decide what the pointer hit. A click either moves to another page through GoToPage, opens
// a help page, or sends a building or teleport request and closes the dialog. The construction
// point is read from the shared game state, with -1 for none, both for the title and before the
// building page opens.
constexpr DialogLayout kLayout = {310, 386, {{20, 20}, {80, 120}, {93, 152}}};

constexpr int kTitleFrame = 16;

enum Page { kMain = 0, kBuild = 1, kTeleport = 2 };

constexpr int kRowTop = 340;
// The building page's buttons sit 18 pixels higher than those of the other pages (322 against
// 340).
constexpr int kBuildRowTop = 322;

// The click handler picks these by index: 0 goes to the building page, 1 to the teleport page, 2
// opens the help. Reordering the rows changes what a click does.
constexpr CrusadeButton kMainButtons[] = {
    {20, 30, 24, "Select war building", kRowTop},
    {70, 1, 15, "Commander sets the teleport position", kRowTop},
    {244, 4, 18, "Constructor's duty help", kRowTop},
};
constexpr CrusadeButton kBuildButtons[] = {
    {194, 20, 19, "Back to Construction menu", kBuildRowTop},
    {244, 4, 18, "Help for construction", kBuildRowTop},
};
// Picked by index as well: 0 confirms the teleport, 1 goes back to the main page, 2 opens the
// help.
constexpr CrusadeButton kTeleportButtons[] = {
    {70, 1, 15, "Confirm teleport(1 more click)", kRowTop},
    {194, 20, 19, "Back to construction mode", kRowTop},
    {244, 4, 18, "Help for teleport", kRowTop},
};

// The war buildings, with their slots on the building page.
struct Building {
    // Offsets from the dialog's left edge; top and bottom are shared by the whole row of icons.
    int left;
    int right;
    // The number sent in the summon request. It does not follow the order on the page, so the slot
    // index cannot stand in for it.
    int type;
    const char* caption;
    int frame;
    int litFrame;
};
constexpr int kBuildingTop = 220;
constexpr int kBuildingBottom = 270;
// The slots leave gaps between them (20 to 66, 70 to 115, 120 to 165, 170 to 215), so one point
// hits at most one building.
constexpr Building kBuildings[] = {
    {20, 66, 38, "Mana Collector", 33, 27},
    {70, 115, 39, "Detector", 34, 28},
    {120, 165, 36, "Arrow Guard Tower", 32, 26},
    {170, 215, 37, "Cannon Guard Tower", 31, 25},
};

// Takes the top from the button itself, so the same test serves the higher row of the building
// page.
bool OnButton(const CrusadeButton& b, int x, int y, int mouseX, int mouseY) {
    return OnCrusadeButton(b.x, b.top, x, y, mouseX, mouseY);
}

// Used for both lighting an icon and clicking it, so the two agree. With the dialog at 20,20 the
// Mana Collector spans x 40 to 86 and y 240 to 290.
bool OnBuilding(const Building& b, int x, int y, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, x + b.left, y + kBuildingTop, x + b.right,
                     y + kBuildingBottom);
}

void DrawMainTitle(CGame& game, const CDialogBox& box) {
    char title[96];
    // An x of -1 alone means that no point is set; the click on the first main button makes the
    // same test.
    if (game.constructionPointX == -1) {
        std::snprintf(title, sizeof title, "Construction unavailable: Unable to construct");
    } else {
        // Zeroed first, so the title gets an empty name rather than garbage if the lookup writes
        // nothing.
        MapDisplayName name = {};
        game.GetMapDisplayName(game.constructionMapName, name);
        std::snprintf(title, sizeof title, "Construction location: %s near %d,%d", name,
                      game.constructionPointX, game.constructionPointY);
    }
    game.DrawCenteredText(box.x, box.x + box.width, box.y + 40, title, kBlack);
}

void DrawBuildPage(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    game.DrawCenteredText(x, x + box.width, y + 40, "Select war building", kBlack);
    constexpr const char* kLines[] = {"Constructs the war building here.",
                                      "Press the building icon and",
                                      "the base will be formed and slowly finished",
                                      "Attack the building with Pickaxe.",
                                      "Building is not activated",
                                      "while constructing."};
    // Six lines, 15 pixels apart, land at 80 to 155 and so stay above the icons at 220.
    int top = 80;
    for (const char* line : kLines) {
        game.DrawCenteredText(x, x + 323, y + top, line, kBlack);
        top += 15;
    }
    for (const Building& b : kBuildings) {
        const bool lit = OnBuilding(b, x, y, mouseX, mouseY);
        game.DrawInterfaceSprite(kCrusadeMapSprite, x + b.left, y + kBuildingTop,
                                 lit ? b.litFrame : b.frame, 0, 0);
        if (lit) DrawCrusadeCaption(game, mouseX, mouseY, b.caption);
    }
    DrawCrusadeButtons(game, kBuildButtons, x, y, mouseX, mouseY);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgCrusadeConstructorDraw(game, mouseX, mouseY);
}

// Changes just the mode; the next draw and click read it and follow the new page.
void GoToPage(CGame& game, CDialogBox& box, int page) {
    box.mode = static_cast<int16_t>(page);
    PlayClickSound(game);
}

}  // namespace

void DlgCrusadeConstructorDraw(CGame& game, int mouseX, int mouseY) {
    PollCrusadeMapInfo(game, {1, 0});
    const CDialogBox& box = game.dialogs[DLG_CRUSADE_CONSTRUCTOR];
    const int x = box.x;
    const int y = box.y;
    const int see = game.transparentDialogs != 0 ? 1 : 0;
    game.DrawInterfaceSprite(kCrusadeMapSprite, x, y - 5, kCrusadeMapFrame, 0, see);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, see);
    switch (box.mode) {
        case kMain:
            DrawMainTitle(game, box);
            DrawCrusadeButtons(game, kMainButtons, x, y, mouseX, mouseY);
            game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, see);
            break;
        case kBuild:
            // This page returns at once: its text and icons take the place of the overlay and the
            // map layer.
            DrawBuildPage(game, box, mouseX, mouseY);
            return;
        case kTeleport:
            game.DrawCenteredText(x, x + box.width, y + 40,
                                  "Teleport to position that commander pointed", kBlack);
            DrawCrusadeButtons(game, kTeleportButtons, x, y, mouseX, mouseY);
            game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, see);
            break;
        default:
            // An unknown page shows just the frame and the title picture.
            return;
    }
    // Reached from the main and teleport pages alone, so the second flag is true on the main page
    // and false on the teleport page.
    DrawCrusadeMapLayer(game, x, y, mouseX, mouseY, {true, box.mode != kTeleport});
}

void DlgCrusadeConstructorClick(CGame& game, int mouseX, int mouseY) {
    // Without a running crusade every click is ignored, though the dialog is still drawn.
    if (game.crusadeActive == 0) return;
    CDialogBox& box = game.dialogs[DLG_CRUSADE_CONSTRUCTOR];
    const int x = box.x;
    const int y = box.y;
    switch (box.mode) {
        case kMain:
            if (OnButton(kMainButtons[0], x, y, mouseX, mouseY)) {
                // With no construction point the player gets a banner and stays on the main page,
                // so the building page is not entered without one.
                if (game.constructionPointX == -1) {
                    game.ShowBanner(GameMessageText(game, 14), 5);
                } else {
                    GoToPage(game, box, kBuild);
                }
            } else if (OnButton(kMainButtons[1], x, y, mouseX, mouseY)) {
                if (CrusadeTeleportPossible(game)) GoToPage(game, box, kTeleport);
            } else if (OnButton(kMainButtons[2], x, y, mouseX, mouseY)) {
                OpenCrusadeHelpPage(game, 805);
            }
            break;
        case kBuild:
            for (const Building& b : kBuildings) {
                if (!OnBuilding(b, x, y, mouseX, mouseY)) continue;
                // The dialog closes right after the request, without waiting for an answer.
                SendCrusadeSummon(game, b.type, CommanderUnitMode(game));
                game.CloseDialogBox(DLG_CRUSADE_CONSTRUCTOR);
                PlayClickSound(game);
                return;
            }
            if (OnButton(kBuildButtons[0], x, y, mouseX, mouseY)) {
                GoToPage(game, box, kMain);
            } else if (OnButton(kBuildButtons[1], x, y, mouseX, mouseY)) {
                OpenCrusadeHelpPage(game, 806);
            }
            break;
        case kTeleport:
            if (OnButton(kTeleportButtons[0], x, y, mouseX, mouseY)) {
                // When the send reports false, the dialog stays open on this page and the player
                // can click again.
                if (SendCrusadeTeleport(game)) {
                    game.CloseDialogBox(DLG_CRUSADE_CONSTRUCTOR);
                    PlayClickSound(game);
                }
            } else if (OnButton(kTeleportButtons[1], x, y, mouseX, mouseY)) {
                GoToPage(game, box, kMain);
            } else if (OnButton(kTeleportButtons[2], x, y, mouseX, mouseY)) {
                OpenCrusadeHelpPage(game, 807);
            }
            break;
        default:
            break;
    }
}

// A const at namespace scope is private to its source file unless declared extern, and the dialog
// table needs to link to this row.
extern const DialogRow kDlgCrusadeConstructorRow = {
    .id = DLG_CRUSADE_CONSTRUCTOR,
    .draw = Draw,
    .click = DlgCrusadeConstructorClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .drawnPastBottom = kCrusadeButtonsPastBottom,
};

void ToggleCrusadeConstructorDialog(CGame& game) {
    ToggleDialog(game, DLG_CRUSADE_CONSTRUCTOR);
}
