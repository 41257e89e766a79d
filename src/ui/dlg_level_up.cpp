// The level-up dialog (DLG_LEVEL_UP): the player spreads the stat points earned by levels and
// rebirths over the six stats, in steps of 1 (5 with Ctrl), and sends them in one message.
#include <cstdint>
#include <cstdio>

#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/dialog_handlers.h"
#include "ui/hud_kit.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};

constexpr int kStatCeiling = 200;
constexpr int kCtrlStep = 5;
// Points every character has before its levels (and rebirths) add to them.
constexpr int kBasePoints = 67;

constexpr int kTitleFrame = 2;
constexpr int kPartsSprite = SPRITE_DIALOG_PARTS;
constexpr int kPanelFrame = 4;
constexpr int kPlusLitFrame = 5;
constexpr int kMinusLitFrame = 6;

struct Span {
    int from;
    int to;  // included
};
constexpr Span kPlus = {195, 205};
constexpr Span kMinus = {210, 220};
// The buttons' rows: the mouse must lie strictly between top and bottom.
constexpr int kButtonTop = 292;
constexpr int kButtonBottom = 312;
constexpr Span kOkButton = {154, 228};
constexpr Span kMajestyButton = {30, 104};

struct StatRow {
    int top;
    const char* label;
    uint8_t PlayerState::*stat;
};
// In the order of the pending increases: STR, VIT, DEX, INT, MAG, CHR.
constexpr StatRow kRows[] = {
    {125, "Strength", &PlayerState::strength},   {144, "Vitality", &PlayerState::vitality},
    {163, "Dexterity", &PlayerState::dexterity}, {182, "Intelligence", &PlayerState::intelligence},
    {201, "Magic", &PlayerState::magic},         {220, "Charisma", &PlayerState::charisma},
};

// A row's plus and minus react within rows top + 2 to top + 8.
bool OnStepButton(int x, int y, int rowTop, const Span& span) {
    return InsideBox(x, y, span.from, rowTop + 2, span.to, rowTop + 8);
}

bool OnButton(int x, int y, const Span& span) {
    return x >= span.from && x <= span.to && y > kButtonTop && y < kButtonBottom;
}

bool NothingPending(const CGame& game) {
    for (const int16_t change : game.statChanges) {
        if (change != 0) return false;
    }
    return true;
}

int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    // The level and the bonuses come from the server: worked out wide.
    int64_t points = 3 * int64_t{game.level} + kBasePoints + game.bonusDex + game.bonusMag +
                     game.bonusStr + game.bonusInt + game.GetRebirthStatBonus();
    for (const StatRow& row : kRows) points -= game.*row.stat;
    // Increases still pending from an earlier opening are spent already.
    for (const int16_t change : game.statChanges) points -= change;
    SetPlayerValue(game, PlayerValue::kStatPointsLeft, HeldInInt(points));
    box.values[0] = game.statPointsLeft;
    return kOpenGoesOn;
}

}  // namespace

void DlgLevelUpDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_LEVEL_UP];
    const int x = box.x;
    const int y = box.y;
    const int mx = mouseX - x;
    const int my = mouseY - y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_BACKGROUND, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, 0);
    game.DrawInterfaceSprite(kPartsSprite, x + 16, y + 100, kPanelFrame, 0, 0);
    game.DrawCenteredText(x, x + box.width, y + 50, "When level up, your specific stats", kBlack);
    game.DrawCenteredText(x, x + box.width, y + 65, "will be increased by setting.", kBlack);
    game.DrawText(x + 20, y + 85, "* Points left:", kBlack);
    char number[16];
    std::snprintf(number, sizeof number, "%d", game.statPointsLeft);
    game.DrawText(x + 80, y + 102, number, kBlack);

    for (size_t i = 0; i < std::size(kRows); ++i) {
        const StatRow& row = kRows[i];
        const int stat = game.*row.stat;
        const int pending = game.statChanges[i];
        game.DrawText(x + 24, y + row.top, row.label, kNearBlack);
        std::snprintf(number, sizeof number, "%d", stat);
        game.DrawText(x + 109, y + row.top, number, kDarkGreen);
        std::snprintf(number, sizeof number, "%d", stat + pending);
        game.DrawText(x + 162, y + row.top, number, pending == 0 ? kDarkGreen : kRed);
        if (OnStepButton(mx, my, row.top, kPlus) && stat < kStatCeiling) {
            game.DrawInterfaceSprite(kPartsSprite, x + kPlus.from, y + row.top + 2, kPlusLitFrame,
                                     0, 0);
        }
        if (OnStepButton(mx, my, row.top, kMinus) && pending > 0) {
            game.DrawInterfaceSprite(kPartsSprite, x + kMinus.from, y + row.top + 2, kMinusLitFrame,
                                     0, 0);
        }
    }

    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kOkButton.from, y + kButtonTop,
                             ButtonFrame(BUTTON_OK, OnButton(mx, my, kOkButton)), 0, 0);
    if (NothingPending(game) && game.statPointsLeft == 0) {
        game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kMajestyButton.from, y + kButtonTop,
                                 ButtonFrame(BUTTON_MAJESTY, OnButton(mx, my, kMajestyButton)), 0,
                                 0);
    }
}

namespace {

// One plus or minus step of a row; the step is refused while the majesty dialog is open, whose
// changes travel in the same message.
void StepRow(CGame& game, size_t index, bool up) {
    const int stat = game.*kRows[index].stat;
    const int16_t pending = game.statChanges[index];
    const bool majestyClosed = game.dialogOpen[DLG_MAJESTY] == 0;
    const bool ctrl = game.ctrlDown != 0;
    int step = 0;
    if (up) {
        if (game.statPointsLeft <= 0 || stat + pending >= kStatCeiling) return;
        if (ctrl && game.statPointsLeft > kCtrlStep - 1 && majestyClosed &&
            stat + pending + kCtrlStep <= kStatCeiling) {
            step = kCtrlStep;
        } else if (majestyClosed) {
            step = 1;
        }
    } else {
        if (pending <= 0) return;
        if (ctrl && pending > kCtrlStep - 1 && majestyClosed) {
            step = -kCtrlStep;
        } else if (majestyClosed) {
            step = -1;
        }
    }
    ChangePendingStat(game, static_cast<int>(index), step);
    PlayClickSound(game);
}

}  // namespace

void DlgLevelUpClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_LEVEL_UP];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    for (size_t i = 0; i < std::size(kRows); ++i) {
        if (OnStepButton(mx, my, kRows[i].top, kPlus)) StepRow(game, i, true);
        if (OnStepButton(mx, my, kRows[i].top, kMinus)) StepRow(game, i, false);
    }
    if (OnButton(mx, my, kOkButton)) {
        // Points spent here: the majestic points are not part of this message.
        if (game.statPointsLeft != box.values[0]) ForgetMajesticPointsSpent(game);
        SendStatsChange(game);
        ClearPendingStats(game);
        game.CloseDialogBox(DLG_LEVEL_UP);
        PlayClickSound(game);
    }
    if (OnButton(mx, my, kMajestyButton) && game.majesticPoints > 0 && game.statPointsLeft == 0 &&
        NothingPending(game)) {
        game.CloseDialogBox(DLG_LEVEL_UP);
        game.OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
        PlayClickSound(game);
    }
}

namespace {

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgLevelUpDraw(game, mouseX, mouseY);
}

}  // namespace

extern const DialogRow kDlgLevelUpRow = {
    .id = DLG_LEVEL_UP,
    .draw = Draw,
    .click = DlgLevelUpClick,
    .setUp = SetUp,
    .layout = &kLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
    .opensBeside = DLG_CHARACTER,
    .releasesAsClick = true,
};
