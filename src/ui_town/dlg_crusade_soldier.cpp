// The soldier's map (DLG_CRUSADE_SOLDIER): the teleport to the commander's teleport point.
// Pages: 0 main, 1 teleport.
#include <cstdio>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/sprite_slots.h"
#include "ui_town/crusade_dialogs.h"
#include "ui_town/ui_town.h"

namespace {

// Shows where the commander's teleport point lies and sends the teleport request after a second,
// confirming click. The page is kept in box.mode, which both the draw and the click function read.
// The main page leads to the teleport page if CrusadeTeleportPossible agrees; there the request is
// sent, and the dialog closes once the send succeeds. Either page also has a help button.
constexpr DialogLayout kLayout = {310, 386, {{20, 20}, {80, 120}, {93, 152}}};

constexpr int kTitleFrame = 17;

// Teleport is page 1 here but page 2 in the constructor's map, so the numbers cannot be shared
// between the two dialogs.
enum Page { kMain = 0, kTeleport = 1 };

constexpr int kRowTop = 340;
// Six pixels below the layout's height of 386: the button row reaches past the dialog's bottom
// edge.
constexpr int kRowBottom = 392;

// The click handler repeats the x offsets 20 and 244 as plain numbers, so moving a button means
// changing both places.
constexpr CrusadeButton kMainButtons[] = {
    {20, 1, 15, "Teleport to position that commander pointed"},
    {244, 4, 18, "Help for soldier"},
};
constexpr CrusadeButton kTeleportButtons[] = {
    {20, 1, 15, "Confirm teleport(1 more click)"},
    {194, 20, 19, "Back to soldier mode"},
    {244, 4, 18, "Help for teleport"},
};

// Covers the full height of the button row, y+340 to y+392, between two offsets from the dialog's
// left edge.
bool OnSpan(int left, int right, int x, int y, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, x + left, y + kRowTop, x + right, y + kRowBottom);
}
bool OnButton(int buttonX, int x, int y, int mouseX, int mouseY) {
    return OnCrusadeButton(buttonX, kRowTop, x, y, mouseX, mouseY);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgCrusadeSoldierDraw(game, mouseX, mouseY);
}

void GoToPage(CGame& game, CDialogBox& box, int page) {
    box.mode = static_cast<int16_t>(page);
    PlayClickSound(game);
}

}  // namespace

void DlgCrusadeSoldierDraw(CGame& game, int mouseX, int mouseY) {
    PollCrusadeMapInfo(game, {1, 0});
    const CDialogBox& box = game.dialogs[DLG_CRUSADE_SOLDIER];
    const int x = box.x;
    const int y = box.y;
    const int see = game.transparentDialogs != 0 ? 1 : 0;
    game.DrawInterfaceSprite(kCrusadeMapSprite, x, y - 5, kCrusadeMapFrame, 0, see);
    // Drawn before the title picture and the buttons, which therefore lie on top of it.
    game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, see);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, see);
    char title[96];
    if (box.mode == kMain) {
        // An x of -1 means the commander has set no point; the map name and y are then not looked
        // at.
        if (game.teleportPointX == -1) {
            std::snprintf(title, sizeof title, "Teleport position is not set.");
        } else {
            MapDisplayName name = {};
            game.GetMapDisplayName(game.commanderTeleportMap, name);
            std::snprintf(title, sizeof title, "Teleport position: %s near %d, %d", name,
                          game.teleportPointX, game.teleportPointY);
        }
        game.DrawCenteredText(x, x + box.width, y + 40, title, kBlack);
        DrawCrusadeButtons(game, kMainButtons, x, y, mouseX, mouseY);
    } else if (box.mode == kTeleport) {
        game.DrawCenteredText(x, x + box.width, y + 40,
                              "Teleport to position that commander pointed", kBlack);
        DrawCrusadeButtons(game, kTeleportButtons, x, y, mouseX, mouseY);
    } else {
        // An unknown page also goes without the map layer.
        return;
    }
    // The second flag is false on both pages, while the constructor's main page sets it.
    DrawCrusadeMapLayer(game, x, y, mouseX, mouseY, {true, false});
}

void DlgCrusadeSoldierClick(CGame& game, int mouseX, int mouseY) {
    // Clicks are ignored when no crusade is running.
    if (game.crusadeActive == 0) return;
    CDialogBox& box = game.dialogs[DLG_CRUSADE_SOLDIER];
    const int x = box.x;
    const int y = box.y;
    if (box.mode == kMain) {
        if (OnButton(20, x, y, mouseX, mouseY)) {
            // If the teleport is not possible, the page stays as it is and no click sound is
            // played from here.
            if (CrusadeTeleportPossible(game)) GoToPage(game, box, kTeleport);
        } else if (OnButton(244, x, y, mouseX, mouseY)) {
            OpenCrusadeHelpPage(game, 803);
        }
    } else if (box.mode == kTeleport) {
        // The confirming click is taken over the whole span up to x+116, wider than its icon.
        if (OnSpan(20, 116, x, y, mouseX, mouseY)) {
            // A failed send leaves the teleport page open. The span ends at x+116, clear of the
            // back button that starts at x+194.
            if (SendCrusadeTeleport(game)) {
                game.CloseDialogBox(DLG_CRUSADE_SOLDIER);
                PlayClickSound(game);
            }
        } else if (OnButton(194, x, y, mouseX, mouseY)) {
            GoToPage(game, box, kMain);
        } else if (OnButton(244, x, y, mouseX, mouseY)) {
            OpenCrusadeHelpPage(game, 804);
        }
    }
}

extern const DialogRow kDlgCrusadeSoldierRow = {
    .id = DLG_CRUSADE_SOLDIER,
    .draw = Draw,
    .click = DlgCrusadeSoldierClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .drawnPastBottom = kCrusadeButtonsPastBottom,
};

void ToggleCrusadeSoldierDialog(CGame& game) {
    ToggleDialog(game, DLG_CRUSADE_SOLDIER);
}
