// The rebirth dialog (DLG_REBIRTH): in English or Spanish, it explains rebirth, shows what the
// next step costs and asks the server for a new rebirth or for a switch of the rebirth mode.
#include <cstdio>

#include "core/game.h"
#include "features/features.h"
#include "features/personal_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"

namespace {

constexpr DialogLayout kLayout = {353, 414, {{100, 50}, {100, 50}, {100, 50}}};

// These are the values of box.mode. A click on the button leads from the explanation to one of the
// two confirm pages, and a click there sends the command and closes the dialog.
constexpr int kPageExplain = 0;
constexpr int kPageConfirmRebirth = 1;
constexpr int kPageConfirmSwitch = 2;

// Multiplied by the present rebirth level: level 0 costs nothing, level 3 costs 7500.
constexpr int kContributionPerLevel = 2500;
// Used for display alone: neither the player's gold nor this price is looked at before
// "/reqswitch" is sent.
constexpr int kSwitchGold = 5000;
constexpr int kUpperEventLine = 0;

constexpr LanguageFlags kFlags = {275, 303, 13, 276, 299, 304, 326, 13, 29};

// The wide button: its pictures, where it is drawn and where it takes the pointer.
constexpr int kButtonImage = 26010;
constexpr int kButtonLitImage = 26011;
constexpr int kButtonX = 36;
constexpr int kButtonY = 360;
// The lit area ends 28 pixels before the clickable one. A pointer at x + 300 sees the plain
// picture, yet its click counts.
constexpr int kButtonLitRight = 286;
constexpr int kButtonRight = 314;
constexpr int kButtonBottom = 382;

// Texts by language: English first, Spanish second (Windows-1252 bytes).
struct Text {
    // Where a pair serves as a snprintf format, both languages must hold the same conversions in
    // the same order, because the arguments are passed without regard to the language.
    const char* english;
    const char* spanish;
};
// A \x escape takes in every hex digit that follows it. A text with one of the letters a to f
// right after such a byte must be split into two literals.
constexpr Text kExplain[] = {
    {"The rebirth system grants you 3 additional stat points for every rebirth.",
     "El sistema de rebirth te otorga 3 puntos adicionales de estad\xEDsticas por cada renacer."},
    {"Starting a new rebirth will enter Rebirth Mode, granting you one Rebirth Level and "
     "resetting you to Level 1.",
     "Iniciar un nuevo rebirth te pondr\xE1 en Modo Rebirth y te llevar\xE1 al Nivel 1."},
    {"You will not lose your skills or spells, but you will be unable to use them until you "
     "have enough stats.",
     "No perder\xE1s tus habilidades, pero no podr\xE1s usarlas hasta tener suficientes "
     "estad\xEDsticas."},
};
// One top for each entry of kExplain, matched by index; a new text needs its own top here.
constexpr int kExplainTops[] = {40, 75, 110};
// The doubled percent signs are for snprintf, which prints one. The texts of kExplain do not go
// through it and would need a single sign.
constexpr Text kPenalty = {
    "While in Rebirth mode, you will have a -20%% experience penalty for each Rebirth Level "
    "until you reach Level %d again.",
    "En Modo Rebirth, tendr\xE1s una penalizaci\xF3n del -20%% de experiencia hasta alcanzar el "
    "Nivel %d nuevamente."};
constexpr Text kToggle = {
    "You can toggle between Rebirth Mode and Normal Mode (Level %d) at any time for a small "
    "price.",
    "Puedes alternar entre Modo Rebirth y Modo Normal (Nivel %d) en cualquier momento por un "
    "peque\xF1o precio."};
constexpr Text kRequirements = {"Requirements:", "Requisitos:"};
constexpr Text kContribution = {"%lld Contribution", "%lld Contribuci\xF3n"};
constexpr Text kFree = {"First rebirth is free!", "El primer Rebirth es gratis!"};
constexpr Text kGoldAmount = {"%d Gold", "%d Oro"};
constexpr Text kStart = {"Start New Rebirth", "Iniciar Nuevo Rebirth"};
constexpr Text kSwitch = {"Switch Rebirth Mode", "Cambiar Modo Rebirth"};
constexpr Text kSure = {"you sure want to perform this operation?",
                        "Estas seguro que deseas realizar esta operacion?"};

// Only the value 1 selects English; any other shows Spanish.
const char* In(const CGame& game, const Text& text) {
    return game.englishText == 1 ? text.english : text.spanish;
}

// The price, the button's label and the confirm page opened by a click all depend on this one
// test, which keeps them in agreement. If any of the three conditions fails, the dialog offers the
// switch instead.
bool RebirthPossible(const CGame& game) {
    return game.level == game.maxLevel && game.rebirthStatus == 0 && game.rebirthEnabled == 0;
}

void DrawBody(CGame& game, int left, int right, int top, const char* text) {
    game.DrawCenteredText(left, right, top, text, kLightGrey);
}

// The wide button: lit while the pointer is on its picture; the label centred with a shadow.
void DrawRebirthButton(CGame& game, int x, int y, int mouseX, int mouseY, const char* label) {
    const int left = x + kButtonX;
    const int top = y + kButtonY;
    if (InsideBox(mouseX, mouseY, left, top, x + kButtonLitRight, y + kButtonBottom)) {
        game.DrawInterfaceImage(kButtonLitImage, left, top, 0, 0, 0);
        // The label is centred over the full clickable width, up to x + 314, and not over the
        // narrower lit area.
        game.DrawCenteredShadowedText(left, x + kButtonRight, y + 362, label, kLitButtonLabel);
    } else {
        game.DrawInterfaceImage(kButtonImage, left, top, 0, 0, 0);
        game.DrawCenteredShadowedText(left, x + kButtonRight, y + 362, label, kWhite);
    }
}

// Shared by all pages, as the button stands in the same place on each. The label of
// DrawRebirthButton is centred between the same left and right edges.
bool OnButton(const CDialogBox& box, int mouseX, int mouseY) {
    return InsideBox(mouseX, mouseY, box.x + kButtonX, box.y + kButtonY, box.x + kButtonRight,
                     box.y + kButtonBottom);
}

void DrawExplainPage(CGame& game, const CDialogBox& box, int mouseX, int mouseY) {
    const int x = box.x;
    const int y = box.y;
    const int w = box.width;
    for (size_t i = 0; i < std::size(kExplain); ++i) {
        DrawBody(game, x + 20, x + w - 20, y + kExplainTops[i], In(game, kExplain[i]));
    }
    // Holds the filled-in texts in turn. A translation longer than 199 characters would be cut by
    // snprintf.
    char line[200];
    std::snprintf(line, sizeof line, In(game, kPenalty), game.maxLevel);
    DrawBody(game, x + 10, x + w - 20, y + 145, line);
    std::snprintf(line, sizeof line, In(game, kToggle), game.maxLevel);
    DrawBody(game, x + 20, x + w - 20, y + 198, line);
    game.DrawCenteredText(x + 20, x + w - 20, y + 250, In(game, kRequirements), kGold);
    const bool possible = RebirthPossible(game);
    // In 64 bits: the rebirth level is the server's value, and the whole price is shown.
    const int64_t price = int64_t{game.rebirthLevel} * kContributionPerLevel;
    // Three cases: a possible rebirth at level 2 shows 5000 Contribution, one at level 0 has price
    // 0 and is announced as free, and when no rebirth is possible the gold for the switch is
    // shown.
    if (possible && price > 0) {
        std::snprintf(line, sizeof line, In(game, kContribution), static_cast<long long>(price));
        game.DrawCenteredText(x + 10, x + w - 10, y + 270, line, kPriceGreen);
    } else if (possible) {
        game.DrawCenteredText(x + 20, x + w - 20, y + 270, In(game, kFree), kFreeGreen);
    } else {
        std::snprintf(line, sizeof line, In(game, kGoldAmount), kSwitchGold);
        game.DrawCenteredText(x + 20, x + w - 20, y + 270, line, kFreeGreen);
    }
    DrawRebirthButton(game, x, y, mouseX, mouseY, In(game, possible ? kStart : kSwitch));
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgRebirthDraw(game, mouseX, mouseY);
}

int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    box.mode = static_cast<int16_t>(mode);
    box.view = 0;
    return kOpenGoesOn;
}

}  // namespace

void DlgRebirthDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_REBIRTH];
    const int x = box.x;
    const int y = box.y;
    game.DrawDialogShade(x, y, DLG_REBIRTH);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "Rebirth", kWhite);
    DrawLanguageFlags(game, x, y, kFlags);
    if (box.mode == kPageExplain) {
        DrawExplainPage(game, box, mouseX, mouseY);
    } else if (box.mode == kPageConfirmRebirth || box.mode == kPageConfirmSwitch) {
        // The language is looked up at each draw, so a click on a flag changes the page's texts at
        // the next one.
        DrawBody(game, x + 20, x + box.width - 20, y + 75, In(game, kSure));
        DrawRebirthButton(game, x, y, mouseX, mouseY,
                          In(game, box.mode == kPageConfirmRebirth ? kStart : kSwitch));
    }
}

void DlgRebirthClick(CGame& game, int mouseX, int mouseY) {
    CDialogBox& box = game.dialogs[DLG_REBIRTH];
    // A flag sets the language; the click still reaches the page.
    ClickLanguageFlags(game, box.x, box.y, mouseX, mouseY, kFlags);
    if (!OnButton(box, mouseX, mouseY)) return;
    if (box.mode == kPageExplain) {
        // The choice is made at this click and kept in box.mode. The confirm page does not turn
        // into the other one if the player's state changes while it is open.
        box.mode = RebirthPossible(game) ? kPageConfirmRebirth : kPageConfirmSwitch;
        PlayClickSound(game);
    } else if (box.mode == kPageConfirmRebirth) {
        // The level may have changed since the page was chosen, so it is compared again. If it no
        // longer fits, an event line tells the player, nothing is sent and the page stays open.
        if (game.level != game.maxLevel) {
            char line[64];
            std::snprintf(line, sizeof line, "You need to be level %d to be reborn!",
                          game.maxLevel);
            game.AddEventLine(line, kUpperEventLine, 0);
            PlayClickSound(game);
            return;
        }
        // The command carries neither price nor level; the dialog closes without waiting for an
        // answer.
        game.SendChatCommand("/reqrebirth");
        PlayClickSound(game);
        game.CloseDialogBox(DLG_REBIRTH);
    } else if (box.mode == kPageConfirmSwitch) {
        game.SendChatCommand("/reqswitch");
        PlayClickSound(game);
        game.CloseDialogBox(DLG_REBIRTH);
    }
}

// The click handler already has the form the row needs, while drawing goes through Draw, which
// drops the wheel and button arguments DlgRebirthDraw has no use for.
extern const DialogRow kDlgRebirthRow = {
    .id = DLG_REBIRTH,
    .draw = Draw,
    .click = DlgRebirthClick,
    .setUp = SetUp,
    .layout = &kLayout,
};
