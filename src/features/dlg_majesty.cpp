// The majesty dialog (DLG_MAJESTY): stat points are lowered into a pool for majestic points,
// one per three points begun, and the pool is put into other stats; the change goes to the
// server in the level-up dialog's stat-change message.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "core/game.h"
#include "features/personal_dialogs.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/ui.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {258, 339, {{0, 0}, {0, 0}, {0, 0}}};

constexpr int kStatCeiling = 200;
constexpr int kStatFloor = 10;
constexpr int kCtrlStep = 5;
constexpr int kPointsPerMajestic = 3;
constexpr int kIntelligence = 3;
constexpr int kNoticeLineType = 10;

constexpr int kTitleFrame = 2;
constexpr int kPartsSprite = SPRITE_DIALOG_PARTS;
constexpr int kPanelFrame = 4;
constexpr int kLowerLitFrame = 6;

struct Span {
    int from, to;  // both included
};
constexpr Span kRaiseArrow = {195, 205};
constexpr Span kLowerArrow = {210, 220};
constexpr Span kCancelButton = {30, 104};
constexpr Span kOkButton = {154, 228};
constexpr int kButtonTop = 292;  // the pointer lies strictly between top and bottom
constexpr int kButtonBottom = 312;

struct StatRow {
    int top;
    const char* label;
    uint8_t PlayerState::*stat;
    Span raise;  // the rows of the raising and lowering arrows, both ends included
    Span lower;
};
// In the order of the planned changes: STR, VIT, DEX, INT, MAG, CHR.
constexpr StatRow kRows[] = {
    {150, "Strength", &PlayerState::strength, {151, 161}, {152, 162}},
    {169, "Vitality", &PlayerState::vitality, {171, 181}, {171, 181}},
    {188, "Dexterity", &PlayerState::dexterity, {190, 200}, {190, 200}},
    {207, "Intelligence", &PlayerState::intelligence, {209, 219}, {209, 219}},
    {226, "Magic", &PlayerState::magic, {228, 238}, {228, 238}},
    {245, "Charisma", &PlayerState::charisma, {248, 258}, {247, 257}},
};

constexpr const char* kLines[] = {
    "Please choose the setting point you want to",
    "You can bring down 3 specific stats",
    "points per ONE Majesty Point.",
    "Then, you can make an augment",
    "the specific stats.                      ",
};

bool In(int v, const Span& span) {
    return v >= span.from && v <= span.to;
}

bool OnButton(int mx, int my, const Span& span) {
    return In(mx, span) && my > kButtonTop && my < kButtonBottom;
}

// The majestic points come from the server as any 32-bit value: worked out wide, held at
// int's ends.
int FreeMajesticPoints(const CGame& game) {
    return static_cast<int>(std::clamp<int64_t>(
        int64_t{game.majesticPoints} - game.majesticPointsSpent, INT32_MIN, INT32_MAX));
}

// The planned value of a stat: its base and change as the byte the stat is.
int Planned(const CGame& game, size_t row) {
    return static_cast<uint8_t>(game.*kRows[row].stat + game.statChanges[row]);
}

void Raise(CGame& game, size_t row) {
    if (game.statPointsLeft <= 0) return;
    const int planned = game.*kRows[row].stat + game.statChanges[row];
    if (game.ctrlDown != 0 && game.statPointsLeft >= kCtrlStep &&
        planned + kCtrlStep <= kStatCeiling) {
        ChangePendingStat(game, static_cast<int>(row), kCtrlStep);
    } else if (planned < kStatCeiling) {
        ChangePendingStat(game, static_cast<int>(row), 1);
    }
    PlayClickSound(game);
}

// Whether the majestic points owned still pay for `more` lowered points: each point pays for
// three, so the points of a begun three are already paid for.
bool CanPayForLowering(const CGame& game, int more) {
    return game.majestyDialogState + more <= kPointsPerMajestic * int64_t{game.majesticPoints};
}

void Lower(CGame& game, size_t row) {
    const int base = game.*kRows[row].stat;
    if (base <= kStatFloor || !CanPayForLowering(game, 1)) return;
    const int planned = base + game.statChanges[row];
    int step = 0;
    if (game.ctrlDown != 0 && planned - kCtrlStep > kStatFloor - 1 &&
        FreeMajesticPoints(game) >= kPointsPerMajestic) {
        step = kCtrlStep;
    } else if (planned - 1 > kStatFloor - 1) {
        step = 1;
    }
    if (step != 0) {
        ChangePendingStat(game, static_cast<int>(row), -step);
        game.majestyDialogState = static_cast<int16_t>(game.majestyDialogState + step);
        MarkMajestyChanged(game);
    }
    PlayClickSound(game);
}

// One majestic point per three lowered points, begun; the cost never falls while the dialog is
// used.
void UpdateCost(CGame& game) {
    if (game.majestyDialogState <= 0 || game.majestyChanged == 0) return;
    int spent = game.majesticPointsSpent;
    while (kPointsPerMajestic * spent < game.majestyDialogState) ++spent;
    SetMajesticPointsSpent(game, spent);
    ClearMajestyChanged(game);
}

// The planned changes and the pool dropped, and the dialog closed.
void Finish(CGame& game) {
    ClearPendingStats(game);
    SetFreeStatPoints(game, 0);
    game.CloseDialogBox(DLG_MAJESTY);
    PlayClickSound(game);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgMajestyDraw(game, mouseX, mouseY);
}

int SetUp(CGame& game, CDialogBox& box, int, int, int) {
    box.x = static_cast<int16_t>(game.dialogs[DLG_LEVEL_UP].x + 10);
    box.y = static_cast<int16_t>(game.dialogs[DLG_LEVEL_UP].y + 10);
    box.mode = 0;
    box.view = 0;
    box.values[0] = 0;
    EndSkillUse(game);
    return kOpenGoesOn;
}

// A right click keeps the planned changes, the pool and the cost, which the level-up dialog
// shares; only the lowered count goes.
void CleanUp(CGame& game, CDialogBox&) {
    ClearDialogCloseValues(game);
    game.majestyDialogState = 0;
    ClearMajestyChanged(game);
}

}  // namespace

void DlgMajestyDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_MAJESTY];
    const int x = box.x;
    const int y = box.y;
    const int mx = mouseX - x;
    const int my = mouseY - y;
    game.DrawInterfaceSprite(SPRITE_DIALOG_BOXES, x, y, BOX_BACKGROUND, 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_TITLES, x, y, kTitleFrame, 0, 0);
    game.DrawInterfaceSprite(kPartsSprite, x + 16, y + 125, kPanelFrame, 0, 0);
    for (size_t i = 0; i < std::size(kLines); ++i) {
        game.DrawCenteredText(x, x + box.width, y + 50 + 15 * static_cast<int>(i), kLines[i],
                              kBlack);
    }
    game.DrawText(x + 20, y + 127, "*Majesty:        Point", kBlack);
    char number[16];
    std::snprintf(number, sizeof number, "%d", FreeMajesticPoints(game));
    game.DrawText(x + 75, y + 127, number, kBlack);

    for (size_t i = 0; i < std::size(kRows); ++i) {
        const StatRow& row = kRows[i];
        const int base = game.*row.stat;
        const int planned = Planned(game, i);
        game.DrawText(x + 24, y + row.top, row.label, kNearBlack);
        std::snprintf(number, sizeof number, "%d", base);
        game.DrawText(x + 109, y + row.top, number, kDarkGreen);
        std::snprintf(number, sizeof number, "%d", planned);
        uint32_t colour = kBlack;
        if (planned < base) colour = kRed;
        if (planned > base) colour = kBlue;
        game.DrawText(x + 162, y + row.top, number, colour);
        if (InsideBox(mx, my, kLowerArrow.from, row.top + 2, kLowerArrow.to, row.top + 8)) {
            game.DrawInterfaceSprite(kPartsSprite, x + kLowerArrow.from, y + row.top + 2,
                                     kLowerLitFrame, 0, 0);
        }
    }
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kCancelButton.from, y + kButtonTop,
                             ButtonFrame(BUTTON_CANCEL, OnButton(mx, my, kCancelButton)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kOkButton.from, y + kButtonTop,
                             ButtonFrame(BUTTON_OK, OnButton(mx, my, kOkButton)), 0, 0);
}

void DlgMajestyClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_MAJESTY];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    // Raising spends the pool, which is paid for already; lowering stops where the majestic
    // points owned no longer pay for it. Gating both on an unspent majestic point would leave
    // the last point's lowered stats in the pool with nowhere to go.
    for (size_t i = 0; i < std::size(kRows); ++i) {
        if (In(mx, kRaiseArrow) && In(my, kRows[i].raise)) Raise(game, i);
        if (In(mx, kLowerArrow) && In(my, kRows[i].lower)) Lower(game, i);
    }
    UpdateCost(game);
    if (OnButton(mx, my, kOkButton)) {
        if (game.majesticPointsSpent == 0) {
            game.AddEventLine("Change stat no detected", kNoticeLineType, 1);
        } else if (game.statChanges[kIntelligence] < 0) {
            // The warning's Yes sends the change and closes both dialogs.
            game.OpenDialogBox(DLG_INT_WARNING, 0, 0, 0, nullptr);
            return;
        } else {
            SendStatsChange(game);
        }
        Finish(game);
    } else if (OnButton(mx, my, kCancelButton)) {
        SetMajesticPointsSpent(game, 0);
        Finish(game);
    }
}

extern const DialogRow kDlgMajestyRow = {
    .id = DLG_MAJESTY,
    .draw = Draw,
    .click = DlgMajestyClick,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .releasesAsClick = true,
};
