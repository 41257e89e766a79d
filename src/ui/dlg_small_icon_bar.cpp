// The compact icon bar (DLG_SMALL_ICON_BAR, bar style BAR_SMALL) at the top of the screen:
// HP, MP, SP and experience gauges, the position or experience text, the town emblem, the
// combat button, the weapon-skill counter and six menu buttons.
#include <algorithm>
#include <cstdio>

#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "ui/dialog_handlers.h"
#include "ui/hud_kit.h"

namespace {

// Draws the compact bar from live player state and turns clicks on it into dialog toggles or the
// combat button's action. Both public entry points do nothing unless the HUD style is BAR_SMALL,
// and both test the mouse relative to the record's corner against the same spans, so what lights
// and what reacts stay aligned. Drawing goes from back to front: background, emblem, highlights,
// combat icon, troughs, fills, digits and text. The table row at the end connects these functions
// to the dialog system.
constexpr DialogLayout kLayout = {253, 42, {{210, 0}, {272, 0}, {385, 0}}};

constexpr int kBarSprite = SPRITE_STATUS_ICONS;
constexpr int kBackgroundFrame = 0;
constexpr int kTroughFrame = 1;
constexpr int kExperienceTroughFrame = 22;
constexpr int kFirstTownEmblemFrame = 10;
constexpr int kOtherTownEmblemFrame = 11;
// The lit pair runs opposite to the plain pair: frame 10 lights as 9, and 11 as 8.
constexpr int kFirstTownEmblemLitFrame = 9;
constexpr int kOtherTownEmblemLitFrame = 8;
constexpr int kCombatLitFrame = 12;
constexpr int kSkillGlowFrame = 13;
constexpr int kSafeAttackFrame = 14;
constexpr int kCombatFrame = 15;
constexpr int kHpFillFrame = 16;
constexpr int kMpFillFrame = 17;
constexpr int kSpFillFrame = 18;
constexpr int kExperienceFillFrame = 21;
constexpr int kPointsWidth = 102;
constexpr int kExperienceWidth = 141;

// Relative to the bar's corner, bounds included.
constexpr int kButtonsLeft = 109;
constexpr int kButtonsTop = 19;
constexpr int kButtonsBottom = 38;
constexpr int kHighlightRight = 249;
// One column wider than the highlight area, but the last menu span ends at 249, so a click at 250
// reaches no button.
constexpr int kClickRight = 250;
constexpr int kWarLeft = 110;
constexpr int kWarRight = 123;
constexpr int kCombatLeft = 130;
constexpr int kCombatTop = 20;
constexpr int kCombatRight = 147;
constexpr int kCombatBottom = 37;

// A button's columns, both included, relative to the bar. Rows are not stored, because the callers
// first test the shared kButtonsTop to kButtonsBottom band.
struct MenuButton {
    int left;
    int right;
    int frame;
    int dialog;
};
// The spans must not overlap, since the loops over them do not stop at a match. Gaps are dead
// columns: 166 lies between 165 and 167 and selects nothing.
constexpr MenuButton kMenuButtons[] = {
    {151, 165, 2, DLG_CHARACTER}, {167, 182, 3, DLG_INVENTORY},    {184, 198, 4, DLG_MAGIC},
    {201, 215, 5, DLG_SKILLS},    {217, 232, 6, DLG_CHAT_HISTORY}, {234, 249, 7, DLG_SYSTEM_MENU},
};
constexpr int kDutyDialogs[4] = {DLG_CRUSADE_SOLDIER, DLG_CRUSADE_SOLDIER, DLG_CRUSADE_CONSTRUCTOR,
                                 DLG_CRUSADE_COMMANDER};

// One row describes a whole gauge: the fill frame, its offset from the bar's top, the player field
// to read, the function giving its maximum, and the digits' colour.
struct Gauge {
    int frame;
    int y;
    int32_t PlayerState::*value;
    int (*maximum)(const CGame&);
    uint8_t r, g, b;
};
constexpr Gauge kGauges[] = {
    {kHpFillFrame, 4, &PlayerState::hp, MaxHp, 255, 140, 140},
    {kMpFillFrame, 16, &PlayerState::mp, MaxMp, 141, 150, 255},
    {kSpFillFrame, 28, &PlayerState::sp, MaxSp, 140, 255, 150},
};

void DrawBarFrame(CGame& game, int frame, int x, int y) {
    game.DrawInterfaceSprite(kBarSprite, x, y, frame, 0, 0);
}

// Draws only the given width of a frame, which needs the sprite itself, so a missing one is
// skipped here.
void DrawPartial(CGame& game, int frame, int x, int y, int width) {
    CSprite* const sprite = game.SpriteAt(kBarSprite);
    if (sprite != nullptr) sprite->DrawPartialWidth(x, y, frame, width, game.frameTime);
}

}  // namespace

void DlgSmallIconBarDraw(CGame& game, int mouseX, int mouseY) {
    if (game.hudStyle != BAR_SMALL) return;
    const CDialogBox& box = game.dialogs[DLG_SMALL_ICON_BAR];
    const int x = box.x;
    const int y = box.y;
    const int mx = mouseX - x;
    const int my = mouseY - y;
    const bool firstTown = game.isAresden != 0;
    // Must precede the gauges, which read hp, mp and sp further down.
    LowerPointsToMaxima(game);

    game.DrawInterfaceSprite(kBarSprite, x, y, kBackgroundFrame, 0, game.transparentDialogs);
    DrawBarFrame(game, firstTown ? kFirstTownEmblemFrame : kOtherTownEmblemFrame, x + 109, y + 19);
    if (InsideBox(mx, my, kButtonsLeft, kButtonsTop, kHighlightRight, kButtonsBottom)) {
        if (mx >= kWarLeft && mx <= kWarRight) {
            DrawBarFrame(game, firstTown ? kFirstTownEmblemLitFrame : kOtherTownEmblemLitFrame,
                         x + 109, y + 20);
        }
        // The lit frame is drawn at the button's own left column, so span and picture move
        // together.
        for (const MenuButton& button : kMenuButtons) {
            if (mx >= button.left && mx <= button.right) {
                DrawBarFrame(game, button.frame, x + button.left, y + 20);
            }
        }
    }

    // Hovering shows the icon over the lit frame even with combat mode off; otherwise the icon
    // appears only while combat mode is on.
    const int combatFrame = game.safeAttackMode != 0 ? kSafeAttackFrame : kCombatFrame;
    if (InsideBox(mx, my, kCombatLeft, kCombatTop, kCombatRight, kCombatBottom)) {
        DrawBarFrame(game, kCombatLitFrame, x + 130, y + 20);
        DrawBarFrame(game, combatFrame, x + 133, y + 22);
    } else if (game.combatMode != 0) {
        DrawBarFrame(game, combatFrame, x + 133, y + 22);
    }
    // A one-digit count starts 2 pixels further right: 9 is drawn at x + 132, 10 at x + 130.
    DrawSkillCounter(game, {kBarSprite, kSkillGlowFrame, x + 133, y + 22,
                            x + 130 + (game.critCount < 10 ? 2 : 0), y + 21});

    // Troughs go first so that the fills cover them.
    for (const Gauge& gauge : kGauges)
        DrawPartial(game, kTroughFrame, x + 4, y + gauge.y, kPointsWidth);
    DrawPartial(game, kExperienceTroughFrame, x + 109, y + 4, kExperienceWidth);
    char text[128];
    for (const Gauge& gauge : kGauges) {
        const int value = game.*gauge.value;
        DrawPartial(game, gauge.frame, x + 4, y + gauge.y,
                    FillWidth(value, gauge.maximum(game), kPointsWidth));
        std::snprintf(text, sizeof text, "%d", value);
        game.DrawBitmapDigits(x + 51, y + gauge.y + 2, text, gauge.r, gauge.g, gauge.b);
    }
    // The fill measures progress within the current level, not total experience.
    DrawPartial(game, kExperienceFillFrame, x + 109, y + 4,
                FillWidth(DoneInLevel(game), ProgressInLevel(game).span, kExperienceWidth));

    // Holding Ctrl swaps the map name and position for the experience text. The buffer is free
    // again, as the gauge digits are already drawn.
    if (game.ctrlDown != 0) {
        FormatExperienceTenths(game, text, sizeof text);
    } else {
        // Zeroed so that the format below reads a terminated string even if the lookup writes
        // nothing.
        MapDisplayName name = {};
        game.GetMapDisplayName(game.mapName, name);
        std::snprintf(text, sizeof text, "%s : %d , %d", name, game.playerX, game.playerY);
    }
    game.DrawText(x + 110, y + 1, text, kSmallBarText);

    DrawEffectIcons(game);
}

void DlgSmallIconBarClick(CGame& game, int mouseX, int mouseY) {
    if (game.hudStyle != BAR_SMALL) return;
    const CDialogBox& box = game.dialogs[DLG_SMALL_ICON_BAR];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (!InsideBox(mx, my, kButtonsLeft, kButtonsTop, kClickRight, kButtonsBottom)) return;
    // The span test comes first because the call may open a dialog. The event menu is the fallback
    // when it returns false.
    if (mx >= kWarLeft && mx <= kWarRight && !OpenCrusadeDutyDialog(game, kDutyDialogs)) {
        ToggleDialog(game, DLG_EVENT_MENU);
        PlayClickSound(game);
    }
    if (InsideBox(mx, my, kCombatLeft, kCombatTop, kCombatRight, kCombatBottom)) {
        PressCombatButton(game, true);
    }
    for (const MenuButton& button : kMenuButtons) {
        if (mx >= button.left && mx <= button.right) {
            ToggleDialog(game, button.dialog);
            PlayClickSound(game);
        }
    }
}

namespace {

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgSmallIconBarDraw(game, mouseX, mouseY);
}

// Only the compact bar's own style takes a press on it (and drags it).
bool TakesPress(const CGame& game) {
    return game.hudStyle == BAR_SMALL;
}

}  // namespace

// The explicit extern gives this const object external linkage; without it, it would be local to
// this source file.
extern const DialogRow kDlgSmallIconBarRow = {
    .id = DLG_SMALL_ICON_BAR,
    .draw = Draw,
    .click = DlgSmallIconBarClick,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .layout = &kLayout,
    .placement = DialogPlacement::kFirstOpenOnly,
    .takesPress = TakesPress,
};
