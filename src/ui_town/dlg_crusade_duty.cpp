// The crusade duty (DLG_CRUSADE_DUTY): a citizen chooses the duty his guild standing allows
// (mode 1), or reads the duty the server gave him with a link to its help (mode 2).
#include <array>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/screen_mode.h"
#include "media/sprite_slots.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui_town/crusade_dialogs.h"
#include "ui_town/ui_town.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{360, 65}, {460, 120}, {641, 192}}};

// Modes start at 1. With any other value the dialog draws its bare background and ignores clicks.
constexpr int kChoose = 1;
constexpr int kAssigned = 2;

// These numbers are sent to the server, compared with game.crusadeDuty and used as indexes into
// kDutyHelpPages, so they must stay in step with that table.
constexpr int kSoldier = 1;
constexpr int kConstructor = 2;
constexpr int kCommander = 3;

constexpr int kGeneralHelpPage = 813;
// The help page of duties 1 to 3.
constexpr int kDutyHelpPages[4] = {0, 803, 805, 808};

// The column serves both for centring the text and as the width of the clickable rows.
constexpr int kTextLeft = 24;
constexpr int kTextRight = 246;

// A choice of mode 1: who is offered it, its row and the duty it sends.
struct Choice {
    const char* text;
    int top;
    int duty;
    // Whether choosing this duty plays the click sound.
    bool sounds;
};
constexpr Choice kSoldierChoice = {"Soldier", 150, kSoldier, false};
constexpr Choice kConstructorChoice = {"Constructor", 175, kConstructor, true};
// Shares row 150 with Soldier, which works because ChoicesFor never offers both together.
constexpr Choice kCommanderChoice = {"Commander", 150, kCommander, true};

// The choices a guild rank offers: a guild master commands, a member fights or builds, a player
// without a guild fights.
int ChoicesFor(int32_t guildRank, const Choice* (&out)[2]) {
    if (guildRank == 0) {
        out[0] = &kCommanderChoice;
        return 1;
    }
    out[0] = &kSoldierChoice;
    // Rank -1 gets Soldier alone, rank 0 Commander alone, and any other rank, such as 12, Soldier
    // and Constructor. Slots past the returned count are left untouched, so callers must stop at
    // the count.
    if (guildRank == -1) return 1;
    out[1] = &kConstructorChoice;
    return 2;
}

// Choices and "Click here." take the pointer strictly inside their 15-pixel row.
bool OnRow(int x, int y, int top, int mouseX, int mouseY) {
    // For the Soldier row at top 150 in a dialog at 360,65, the pointer counts from x 385 to 605
    // and y 216 to 229.
    return mouseX > x + kTextLeft && mouseX < x + kTextRight && mouseY > y + top &&
           mouseY < y + top + 15;
}

bool OnHelp(int x, int y, int mouseX, int mouseY) {
    // The sides are exclusive and the top and bottom inclusive: x+211 to x+259, y+296 to y+316.
    return mouseX > x + 210 && mouseX < x + 260 && mouseY >= y + 296 && mouseY <= y + 316;
}

bool OnOk(int x, int y, int mouseX, int mouseY) {
    // The other way round from the help area: x+154 to x+228 inclusive, y+293 to y+311. The two
    // areas overlap, but each mode tests just one of them.
    return mouseX >= x + 154 && mouseX <= x + 228 && mouseY > y + 292 && mouseY < y + 312;
}

void Line(CGame& game, int x, int y, int top, const char* text) {
    game.DrawCenteredText(x + kTextLeft, x + kTextRight, y + top, text, kBlack);
}

void ChoiceLine(CGame& game, int x, int y, int top, const char* text, int mouseX, int mouseY) {
    if (OnRow(x, y, top, mouseX, mouseY)) {
        game.DrawCenteredText(x + kTextLeft, x + kTextRight, y + top, text, kWhite);
    } else {
        game.DrawCenteredText(x + kTextLeft, x + kTextRight, y + top, text, kNavy);
    }
}

void DrawChoose(CGame& game, int x, int y, int mouseX, int mouseY) {
    Line(game, x, y, 65, "Decides your assignments while portal war");
    Line(game, x, y, 80, "The assignments is indicated");
    Line(game, x, y, 95, "at the bottom");
    Line(game, x, y, 110, "Click the assignment you want");
    // Someone who is not a citizen sees the instructions without choices, and in ClickChoose his
    // click closes the dialog.
    if (game.isCitizen != 0) {
        const Choice* choices[2] = {};
        const int count = ChoicesFor(game.guildRank, choices);
        for (int i = 0; i < count; ++i) {
            ChoiceLine(game, x, y, choices[i]->top, choices[i]->text, mouseX, mouseY);
        }
    }
    Line(game, x, y, 250, " Click the Help button at the bottom");
    Line(game, x, y, 265, "for a detailed assignments.");
    if (OnHelp(x, y, mouseX, mouseY)) {
        game.DrawBitmapText(x + 210, y + 296, "Help", kBitmapButtonLit);
    } else {
        game.DrawBitmapText(x + 210, y + 296, "Help", kBitmapButton);
    }
}

void DrawAssigned(CGame& game, int x, int y, int mouseX, int mouseY) {
    Line(game, x, y, 110, "While the portal war your assignment");
    // A duty outside 1 to 3 leaves this line blank, while the rest of the page is still drawn.
    switch (game.crusadeDuty) {
        case kSoldier:
            Line(game, x, y, 125, "will be Soldier.");
            break;
        case kConstructor:
            Line(game, x, y, 125, "will be Constructor.");
            break;
        case kCommander:
            Line(game, x, y, 125, "will be Commander.");
            break;
        default:
            break;
    }
    Line(game, x, y, 145, "For a detailed assignment");
    // The row top 160 is repeated in ClickAssigned; move both together, or the lit text and the
    // click area part.
    ChoiceLine(game, x, y, 160, "Click here.", mouseX, mouseY);
    Line(game, x, y, 175, "If you want another assignment please");
    Line(game, x, y, 190, "go to look the cityhall officer.");
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 154, y + 292,
                             ButtonFrame(BUTTON_OK, OnOk(x, y, mouseX, mouseY)), 0, 0);
}

void ClickChoose(CGame& game, int x, int y, int mouseX, int mouseY) {
    // Does not return after opening the help. For a citizen nothing more happens, as the choice
    // rows end at 190, well above the button; for anyone else the dialog also closes.
    if (OnHelp(x, y, mouseX, mouseY)) {
        OpenCrusadeHelpPage(game, kGeneralHelpPage);
    }
    if (game.isCitizen == 0) {
        game.CloseDialogBox(DLG_CRUSADE_DUTY);
        PlayClickSound(game);
        return;
    }
    const Choice* choices[2] = {};
    const int count = ChoicesFor(game.guildRank, choices);
    for (int i = 0; i < count; ++i) {
        if (!OnRow(x, y, choices[i]->top, mouseX, mouseY)) continue;
        // Sends the duty number of the choice, not its position in the list: a guild master's
        // single choice at index 0 sends 3.
        SendCrusadeDuty(game, choices[i]->duty);
        game.CloseDialogBox(DLG_CRUSADE_DUTY);
        if (choices[i]->sounds) PlayClickSound(game);
        return;
    }
}

void ClickAssigned(CGame& game, int x, int y, int mouseX, int mouseY) {
    if (OnRow(x, y, 160, mouseX, mouseY)) {
        // The text dialog already open (the crusade's start page) is only raised.
        if (game.crusadeDuty >= kSoldier && game.crusadeDuty <= kCommander) {
            // The range check above keeps the index inside the table. Duty 2 opens page 805, the
            // same page as the help on the constructor's main page. The duty dialog stays open.
            game.OpenDialogBox(DLG_TEXT, kDutyHelpPages[game.crusadeDuty], 0, 0, nullptr);
        }
        return;
    }
    if (OnOk(x, y, mouseX, mouseY)) {
        game.CloseDialogBox(DLG_CRUSADE_DUTY);
        PlayClickSound(game);
    }
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgCrusadeDutyDraw(game, mouseX, mouseY);
}

// Only a living citizen is given a duty.
int EveryOpen(CGame& game, CDialogBox&) {
    // Refuses the opening for a player who is dead or not a citizen, whichever mode was asked for.
    if (game.hp <= 0 || game.isCitizen == 0) return kNoDialogSlot;
    return kOpenGoesOn;
}

int SetUp(CGame&, CDialogBox& box, int mode, int value1, int) {
    struct Point {
        int16_t x;
        int16_t y;
    };
    // The first two places repeat those of kLayout, but the third is 520,175 instead of 641,192,
    // so moving the dialog means looking at both lists.
    constexpr std::array<Point, 3> kPlaces = {{{360, 65}, {460, 120}, {520, 175}}};
    box.mode = static_cast<int16_t>(mode);
    // A negative column names no entry of the list, so the dialog keeps the position it has.
    if (ScreenColumn() >= 0) {
        box.x = ForScreenSize(kPlaces).x;
        box.y = ForScreenSize(kPlaces).y;
    }
    box.values[0] = value1;
    return kOpenGoesOn;
}

}  // namespace

void DlgCrusadeDutyDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CRUSADE_DUTY];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_BACKGROUND, 0, 0);
    if (box.mode == kChoose) {
        DrawChoose(game, x, y, mouseX, mouseY);
    } else if (box.mode == kAssigned) {
        DrawAssigned(game, x, y, mouseX, mouseY);
    }
}

// Unlike the constructor's and soldier's maps, this takes clicks whether or not crusadeActive is
// set.
void DlgCrusadeDutyClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CRUSADE_DUTY];
    if (box.mode == kChoose) {
        ClickChoose(game, box.x, box.y, mouseX, mouseY);
    } else if (box.mode == kAssigned) {
        ClickAssigned(game, box.x, box.y, mouseX, mouseY);
    }
}

extern const DialogRow kDlgCrusadeDutyRow = {
    .id = DLG_CRUSADE_DUTY,
    .draw = Draw,
    .click = DlgCrusadeDutyClick,
    .everyOpen = EveryOpen,
    .setUp = SetUp,
    .layout = &kLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};

// The 1 is kChoose, which SetUp stores as the mode. EveryOpen can still refuse, so a call does not
// guarantee an open dialog.
void OpenCrusadeDutyChoice(CGame& game) {
    game.OpenDialogBox(DLG_CRUSADE_DUTY, 1, 0, 0, nullptr);
}
