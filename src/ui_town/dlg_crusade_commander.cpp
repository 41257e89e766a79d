// The commander's map (DLG_CRUSADE_COMMANDER): the small map of "middleland" from which the
// commander sets the teleport and construction points, teleports, and recalls war units paid
// with recall points. Pages: 0 main, 1 set the teleport point, 2 teleport, 3 recall units,
// 4 set the construction point; kUnitModeSlot holds the unit mode (0 guard, 1 hold).
#include <cstdio>

#include "core/game.h"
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

constexpr DialogLayout kLayout = {310, 386, {{20, 20}, {80, 120}, {93, 152}}};

// Frame within SPRITE_DIALOG_TITLES. The two marker constants below are frames of a different
// sheet, kCrusadeMapSprite.
constexpr int kTitleFrame = 15;
constexpr int kTeleportMarker = 42;
constexpr int kConstructionMarker = 41;

// These values are stored in the dialog's mode, select the branch in both the draw and click
// switches, and index kHelpPages. Renumbering a page therefore means reordering that table, and a
// new last page also needs the range check in the click handler widened.
enum Page { kMain = 0, kSetTeleport = 1, kTeleport = 2, kRecall = 3, kSetConstruction = 4 };

constexpr int kGuardMode = 0;
constexpr int kHoldMode = 1;
// The record's value holding the unit mode.
constexpr int kUnitModeSlot = 0;

constexpr int kButtonTop = 340;
constexpr int kBackX = 194;
constexpr int kHelpX = 244;

// The first number of an entry is the button's left offset inside the dialog. The click handler
// repeats 20, 70, 120 and 170 as literals, so a button moved here must be moved there too, or it
// is drawn in one place and answers in another.
constexpr CrusadeButton kMainButtons[] = {
    {20, 3, 17, "Middleland teleport position set"},
    {70, 1, 15, "Teleport to the selected area"},
    {120, 2, 16, "Recall warfare units"},
    {170, 30, 24, "Middleland construction building set"},
    {kHelpX, 4, 18, "Commander's duty help"},
};
constexpr CrusadeButton kSetTeleportButtons[] = {
    {kBackX, 20, 19, "Returns to commander's main menu"},
    {kHelpX, 4, 18, "Teleport location set help"},
};
constexpr CrusadeButton kTeleportButtons[] = {
    {70, 1, 15, "Teleport confirmation(Click once again)"},
    {kBackX, 20, 19, "Returns to commander's main menu"},
    {kHelpX, 4, 18, "Teleport move possibilities help"},
};
constexpr CrusadeButton kSetConstructionButtons[] = {
    {kBackX, 20, 19, "Returns to commander's main menu"},
    {kHelpX, 4, 18, "Construction area set related help"},
};
// Kept as a single button because the recall page draws its back button by hand; DrawRecallPage
// passes it on as a span of one.
constexpr CrusadeButton kRecallHelp = {kHelpX, 4, 18, "Warfare units recall related help"};

// The help page of each page's help button.
constexpr int kHelpPages[5] = {808, 809, 810, 811, 812};

// A recall unit of a slot, for each side.
struct Unit {
    int type;
    const char* name;
    int frame;
    // Shown in place of the plain frame while the pointer is on the icon and the points cover the
    // price.
    int litFrame;
};
// Left and right are offsets from the dialog's left edge; the vertical extent is shared by all
// slots through kUnitTop and kUnitBottom.
struct UnitSlot {
    int left;
    int right;
    // This number is what the code compares with the recall points, while priceText is what the
    // player reads. Nothing ties the two together, so change them as a pair.
    int price;
    const char* priceText;
    Unit firstTown;
    Unit secondTown;
};
constexpr int kUnitTop = 220;
constexpr int kUnitBottom = 270;
// The slots leave gaps between them (66 to 70, 115 to 120, 165 to 170), so a pointer position
// matches at most one and the loops over this table need no tie-breaking. The last two slots offer
// the same unit to both sides.
constexpr UnitSlot kUnits[] = {
    {20,
     66,
     3000,
     "Recall point 3000",
     {47, "Battle Golem", 6, 11},
     {45, "God's Hand Knight Cavalry", 9, 14}},
    {70,
     115,
     2000,
     "Recall point 2000",
     {46, "Temple Knight", 5, 10},
     {44, "God's Hand Knight", 8, 13}},
    {120,
     165,
     1000,
     "Recall point 1000",
     {43, "Light War Beetle", 7, 12},
     {43, "Light War Beetle", 7, 12}},
    {170, 215, 1500, "Recall point 1500", {51, "Catapult", 35, 29}, {51, "Catapult", 35, 29}},
};

// Returns a reference into the slot passed in, so the slot must outlive the result; the callers
// pass entries of the constant table kUnits.
const Unit& UnitOf(const CGame& game, const UnitSlot& slot) {
    return game.isAresden != 0 ? slot.firstTown : slot.secondTown;
}

// Drawing and clicking share this test, which keeps the highlighted area and the clickable area
// identical.
bool OnUnit(const UnitSlot& slot, int x, int y, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, x + slot.left, y + kUnitTop, x + slot.right, y + kUnitBottom);
}

bool OnButton(int buttonX, int x, int y, int mouseX, int mouseY) {
    return OnCrusadeButton(buttonX, kButtonTop, x, y, mouseX, mouseY);
}

// The mode rows of the recall page take the pointer strictly between their rows.
bool OnGuardRow(int x, int y, int mouseX, int mouseY) {
    // Sideways the edges count, but vertically they do not. With the dialog at y = 100, guard
    // takes 241 to 259 and hold takes 261 to 274, while 260 belongs to neither row, so one click
    // can't choose both modes.
    return mouseX >= x + 20 && mouseX <= x + 380 && mouseY > y + 140 && mouseY < y + 160;
}
bool OnHoldRow(int x, int y, int mouseX, int mouseY) {
    return mouseX >= x + 20 && mouseX <= x + 380 && mouseY > y + 160 && mouseY < y + 175;
}

void Title(CGame& game, int x, int y, int width, int top, const char* text) {
    game.DrawCenteredText(x, x + width, y + top, text, kBlack);
}

void DrawRecallPage(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    const bool citizen = game.isCitizen != 0;
    if (citizen) {
        for (const UnitSlot& slot : kUnits) {
            const Unit& unit = UnitOf(game, slot);
            // An icon lights up only if it can be paid for. With 2500 points the 3000 slot stays
            // plain under the pointer while the 2000 slot lights; the caption with name and price
            // appears in both cases.
            const bool lit = OnUnit(slot, x, y, mouseX, mouseY) && game.crusadePoints >= slot.price;
            game.DrawInterfaceSprite(kCrusadeMapSprite, x + slot.left, y + kUnitTop,
                                     lit ? unit.litFrame : unit.frame, 0, 0);
        }
    }
    char points[64];
    std::snprintf(points, sizeof points, "%s %d", "Actual recall point:", game.crusadePoints);
    game.DrawCenteredText(x, x + 323, y + 190, points, kBlack);
    game.DrawCenteredText(x, x + 323, y + 80, "Select the unit to recall and select active mode",
                          kBlack);
    game.DrawCenteredText(x, x + 323, y + 95, "Click the unit icon. More detailed", kBlack);
    game.DrawCenteredText(x, x + 323, y + 110, "To see the content press help button.", kBlack);
    // A stored value other than the two modes draws neither row. Otherwise the active mode is
    // white and the other navy.
    if (box.values[kUnitModeSlot] == kGuardMode || box.values[kUnitModeSlot] == kHoldMode) {
        const bool guard = box.values[kUnitModeSlot] == kGuardMode;
        game.DrawCenteredText(x, x + 323, y + 140, "Guard Mode", guard ? kWhite : kNavy);
        game.DrawCenteredText(x, x + 323, y + 160, "Hold Mode", guard ? kNavy : kWhite);
    }
    // The back button has no caption of its own: the side's wording shows under the pointer.
    const bool backLit = OnButton(kBackX, x, y, mouseX, mouseY);
    game.DrawInterfaceSprite(kCrusadeMapSprite, x + kBackX, y + kButtonTop,
                             backLit ? WAR_MAP_BACK_LIT : WAR_MAP_BACK, 0, 0);
    DrawCrusadeButtons(game, std::span(&kRecallHelp, 1), x, y, mouseX, mouseY);
    // Captions come after the icons, texts and buttons so that nothing on this page is painted
    // over them. A player who is not a citizen has no unit icons, and leaves here without the
    // captions below.
    if (!citizen) return;
    for (const UnitSlot& slot : kUnits) {
        if (!OnUnit(slot, x, y, mouseX, mouseY)) continue;
        DrawCrusadeCaption(game, mouseX, mouseY, UnitOf(game, slot).name);
        game.DrawShadowedText(mouseX + 20, mouseY + 50, slot.priceText, kWhite);
    }
    if (OnGuardRow(x, y, mouseX, mouseY))
        DrawCrusadeCaption(game, mouseX, mouseY, "Follows the owner in a safe mode");
    if (OnHoldRow(x, y, mouseX, mouseY))
        DrawCrusadeCaption(game, mouseX, mouseY, "Self protect location mode");
    if (backLit) {
        DrawCrusadeCaption(game, mouseX, mouseY,
                           game.isAresden != 0 ? "Returns to the commander's main menu"
                                               : "Returns to commander's main menu");
    }
}

// Fits the drawing function to the signature the dialog table expects, dropping the two arguments
// it has no use for.
void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgCrusadeCommanderDraw(game, mouseX, mouseY);
}

// Changes the mode alone. The record's values stay as they are, so the chosen unit mode survives
// moving between pages.
void GoToPage(CGame& game, CDialogBox& box, int page) {
    box.mode = static_cast<int16_t>(page);
    PlayClickSound(game);
}

// Shared by the teleport and construction pages, which differ in the send function they pass.
// Callers first check that the pointer is inside the map area, since the pixel is converted to a
// cell without a further test here.
void SetPoint(CGame& game, CDialogBox& box, int (*send)(CGame&, int32_t, int32_t), int mouseX,
              int mouseY) {
    const CrusadeCell cell = CrusadePixelToCell(box.x, box.y, mouseX, mouseY);
    // The send result is not looked at, so the dialog returns to the main page either way. The map
    // is requested after the point has been sent; asking first could bring back the state before
    // the change.
    send(game, cell.x, cell.y);
    GoToPage(game, box, kMain);
    RequestCrusadeMapInfo(game, "middleland", 1);
}

}  // namespace

// Reads the record directly, whether or not the dialog is open.
int32_t CommanderUnitMode(const CGame& game) {
    return game.dialogs[DLG_CRUSADE_COMMANDER].values[kUnitModeSlot];
}

void DlgCrusadeCommanderDraw(CGame& game, int mouseX, int mouseY) {
    // Polling is driven by drawing, so this dialog asks for map information only while it is being
    // drawn.
    PollCrusadeMapInfo(game, {3, 1});
    const CDialogBox& box = game.dialogs[DLG_CRUSADE_COMMANDER];
    const int x = box.x;
    const int y = box.y;
    const int see = game.transparentDialogs != 0 ? 1 : 0;
    game.DrawInterfaceSprite(kCrusadeMapSprite, x, y - 5, kCrusadeMapFrame, 0, see);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, see);
    const bool onMap = InCrusadeMapArea(x, y, mouseX, mouseY);
    switch (box.mode) {
        case kMain:
            DrawCrusadeButtons(game, kMainButtons, x, y, mouseX, mouseY);
            Title(game, x, y, box.width, 37, "Middleland warfare building structure situation");
            game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, see);
            break;
        case kSetTeleport:
            DrawCrusadeButtons(game, kSetTeleportButtons, x, y, mouseX, mouseY);
            Title(game, x, y, box.width, 40, "Click and select the teleport location.");
            game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, see);
            // The marker follows the pointer as a preview and disappears outside the map area.
            // Nothing is sent until the click.
            if (onMap)
                game.DrawInterfaceSprite(kCrusadeMapSprite, mouseX, mouseY, kTeleportMarker, 0, 1);
            break;
        case kTeleport:
            DrawCrusadeButtons(game, kTeleportButtons, x, y, mouseX, mouseY);
            Title(game, x, y, box.width, 40, "Teleport to the selected area");
            game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, see);
            break;
        case kRecall:
            Title(game, x, y, box.width, 40, "Recall warfare units");
            DrawRecallPage(game, box, mouseX, mouseY);
            // The recall page has no map, so it leaves before the map layer at the end. An unknown
            // mode does the same, with just the background and title drawn.
            return;
        case kSetConstruction:
            DrawCrusadeButtons(game, kSetConstructionButtons, x, y, mouseX, mouseY);
            Title(game, x, y, box.width, 40, "Select the construction area and click.");
            game.DrawInterfaceSprite(kCrusadeMapSprite, x, y, kCrusadeMapOverlayFrame, 0, 0);
            if (onMap) {
                game.DrawInterfaceSprite(kCrusadeMapSprite, mouseX, mouseY, kConstructionMarker, 0,
                                         1);
            }
            break;
        default:
            return;
    }
    // Drawn last, over the background and the overlay frame. The second flag is off on the
    // teleport page and on for the other map pages.
    DrawCrusadeMapLayer(game, x, y, mouseX, mouseY, {false, box.mode != kTeleport});
}

void DlgCrusadeCommanderClick(CGame& game, int mouseX, int mouseY) {
    // Without an active crusade every click is ignored, including those on help and back.
    if (game.crusadeActive == 0) return;
    CDialogBox& box = game.dialogs[DLG_CRUSADE_COMMANDER];
    const int x = box.x;
    const int y = box.y;
    const int page = box.mode;
    // Guards the kHelpPages lookup below, which has one entry for each mode from 0 to 4.
    if (page < kMain || page > kSetConstruction) return;
    // Help sits at the same place on all pages, so it is handled once before the switch. From the
    // recall page, mode 3, it opens help page 811.
    if (OnButton(kHelpX, x, y, mouseX, mouseY)) {
        OpenCrusadeHelpPage(game, kHelpPages[page]);
        return;
    }
    // The main page has no back button, so a click at that position must fall through to its own
    // buttons.
    if (page != kMain && OnButton(kBackX, x, y, mouseX, mouseY)) {
        GoToPage(game, box, kMain);
        return;
    }
    switch (page) {
        case kMain:
            if (OnButton(20, x, y, mouseX, mouseY)) {
                GoToPage(game, box, kSetTeleport);
            } else if (OnButton(70, x, y, mouseX, mouseY)) {
                // When teleporting is not possible the page stays on main and no click sound is
                // played from here.
                if (CrusadeTeleportPossible(game)) GoToPage(game, box, kTeleport);
            } else if (OnButton(120, x, y, mouseX, mouseY)) {
                // Each entry to the recall page from the main page starts in guard mode, so an
                // earlier choice of hold has to be made again. Setting it before the page changes
                // means the first drawing already shows the right row.
                box.values[kUnitModeSlot] = kGuardMode;
                GoToPage(game, box, kRecall);
            } else if (OnButton(170, x, y, mouseX, mouseY)) {
                GoToPage(game, box, kSetConstruction);
            }
            break;
        case kSetTeleport:
            if (InCrusadeMapArea(x, y, mouseX, mouseY)) {
                SetPoint(game, box, SendSetTeleportPoint, mouseX, mouseY);
            }
            break;
        case kSetConstruction:
            if (InCrusadeMapArea(x, y, mouseX, mouseY)) {
                SetPoint(game, box, SendSetBuildPoint, mouseX, mouseY);
            }
            break;
        case kTeleport:
            // The order of the test matters: the request goes out only if the button was hit, and
            // the dialog closes only if the send reports success. Otherwise the page remains open
            // for another try.
            if (OnButton(70, x, y, mouseX, mouseY) && SendCrusadeTeleport(game)) {
                game.CloseDialogBox(DLG_CRUSADE_COMMANDER);
                PlayClickSound(game);
            }
            break;
        case kRecall:
            for (const UnitSlot& slot : kUnits) {
                if (!OnUnit(slot, x, y, mouseX, mouseY)) continue;
                // Points equal to the price are enough. With fewer, the click ends silently and
                // the dialog stays open.
                if (game.crusadePoints < slot.price) return;
                // Sends the unit type for the player's side with the current mode. The points are
                // not reduced here, and the dialog closes whatever the call returns.
                SendCrusadeSummon(game, UnitOf(game, slot).type, box.values[kUnitModeSlot]);
                game.CloseDialogBox(DLG_CRUSADE_COMMANDER);
                PlayClickSound(game);
                return;
            }
            // Reached when no unit icon was hit. Choosing a mode only stores it and sends nothing;
            // it takes effect with the next summon.
            if (OnGuardRow(x, y, mouseX, mouseY)) {
                box.values[kUnitModeSlot] = kGuardMode;
                PlayClickSound(game);
            } else if (OnHoldRow(x, y, mouseX, mouseY)) {
                box.values[kUnitModeSlot] = kHoldMode;
                PlayClickSound(game);
            }
            break;
        default:
            break;
    }
}

namespace {

// The unit mode outlives the dialog (the constructor's buildings carry it), but not the
// character who chose it.
void ForNewCharacter(CDialogBox& box) {
    // Guard is the starting mode, the same one the recall page is entered with.
    box.values[kUnitModeSlot] = kGuardMode;
}

}  // namespace

// A namespace-level const is private to its source file by default in C++; extern lets the dialog
// table refer to this row. Draw and ForNewCharacter have no outside name, so the row is the way to
// reach them.
extern const DialogRow kDlgCrusadeCommanderRow = {
    .id = DLG_CRUSADE_COMMANDER,
    .draw = Draw,
    .click = DlgCrusadeCommanderClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .forNewCharacter = ForNewCharacter,
    .drawnPastBottom = kCrusadeButtonsPastBottom,
};

void ToggleCrusadeCommanderDialog(CGame& game) {
    ToggleDialog(game, DLG_CRUSADE_COMMANDER);
}
