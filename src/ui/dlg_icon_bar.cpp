// The full bottom panel (DLG_ICON_BAR, bar style BAR_BIG): the HP, MP and SP gauges, the
// experience or position text, the town emblem, the combat button, the weapon-skill counter,
// six menu buttons and the effect icons. One layout, shifted per screen size.
#include <algorithm>
#include <array>
#include <cstdio>

#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "ui/dialog_handlers.h"
#include "ui/hud_kit.h"
#include "ui/ui.h"

namespace {

constexpr int kPanelSprite = 64;
constexpr int kBackgroundFrame = 14;
constexpr int kSafeAttackFrame = 4;
constexpr int kCombatFrame = 5;
constexpr int kStatButtonLitFrame = 17;
constexpr int kStatButtonFrame = 18;
constexpr int kFirstTownEmblemFrame = 2;
constexpr int kOtherTownEmblemFrame = 15;
constexpr int kFirstTownEmblemLitFrame = 1;
constexpr int kOtherTownEmblemLitFrame = 0;
constexpr int kFirstMenuFrame = 6;
constexpr int kSkillGlowFrame = 3;
constexpr int kPointsCoverFrame = 12;
constexpr int kStaminaCoverFrame = 13;
constexpr int kPointsGaugeWidth = 101;
constexpr int kStaminaGaugeWidth = 167;

struct Point {
    int x;
    int y;
};

// The six menu buttons toggle these dialogs.
constexpr int kMenuDialogs[6] = {DLG_CHARACTER, DLG_INVENTORY,    DLG_MAGIC,
                                 DLG_SKILLS,    DLG_CHAT_HISTORY, DLG_SYSTEM_MENU};
// The war icon's dialog by crusade duty (none for 0).
constexpr int kDutyDialogs[4] = {0, DLG_CRUSADE_SOLDIER, DLG_CRUSADE_CONSTRUCTOR,
                                 DLG_CRUSADE_COMMANDER};

// The positions of one screen size in the 640x480 layout, before the size's shift: the
// buttons and icons move by buttonShift, the gauges and texts by textShift.
struct PanelLayout {
    Point buttonShift;
    Point textShift;
    Point safeAttackIcon;
    Point combatIcon;
    Point statButtonLit;
    Point firstTownEmblem;
    Point otherTownEmblem;
    Point firstTownEmblemLit;
    Point otherTownEmblemLit;
    int menuX[6];
    int menuY;
    Point skillGlow;
    bool counterFromPanel;  // the counter at the panel's corner + (368, 31)
    Point hpNumber;
    Point hpNumberPoisoned;
    Point poisonedLabel;
    Point mpNumber;
    Point spCover;
};

constexpr std::array<PanelLayout, 3> kLayouts = {{
    // 640x480
    {{0, 0},
     {0, 0},
     {368, 440},
     {368, 440},
     {322, 434},
     {322, 434},
     {322, 434},
     {322, 434},
     {322, 434},
     {412, 449, 486, 523, 560, 597},
     434,
     {368, 440},
     true,
     {85, 441},
     {85, 441},
     {35, 440},
     {85, 463},
     {147, 435}},
    // 800x600
    {{90, 120},
     {80, 120},
     {366, 440},
     {367, 440},
     {323, 434},
     {323, 433},
     {322, 433},
     {323, 434},
     {322, 433},
     {412, 448, 484, 522, 558, 596},
     434,
     {375, 440},
     false,
     {80, 441},
     {85, 441},
     {35, 439},
     {80, 463},
     {147, 434}},
    // 1024x768
    {{195, 286},
     {195, 286},
     {366, 440},
     {367, 440},
     {323, 434},
     {323, 433},
     {322, 433},
     {323, 434},
     {322, 433},
     {410, 446, 483, 521, 558, 595},
     435,
     {368, 440},
     false,
     {80, 441},
     {85, 441},
     {35, 439},
     {80, 463},
     {144, 436}},
}};

constexpr Point kStatButton = {322, 434};
// The hot areas, bounds included (before the shift).
constexpr int kButtonsTop = 435;
constexpr int kButtonsBottom = 474;
constexpr int kCombatLeft = 363;
constexpr int kCombatRight = 403;
constexpr int kStatLeft = 322;
constexpr int kStatRight = 355;
constexpr int kMenuHighlightTop = 437;
constexpr int kMenuHighlightBottom = 477;
// The menu buttons' columns, where they light and where they take clicks at every size: the
// lit frames cover them, so a click opens the dialog of the button it lights.
constexpr int kMenuAreas[6][2] = {{411, 446}, {448, 483}, {485, 520},
                                  {522, 557}, {559, 594}, {596, 630}};
constexpr int kWarIcon640[2] = {323, 354};
// The text and the area over which it tells the experience.
constexpr int kTextLeft = 135;
constexpr int kTextRight = 328;
constexpr int kTextTop = 456;
constexpr int kExperienceAreaLeft = 145;
constexpr int kExperienceAreaRight = 316;
constexpr int kExperienceAreaBottom = 476;

Point Shifted(const Point& point, const Point& shift) {
    return {point.x + shift.x, point.y + shift.y};
}

void DrawFrame(CGame& game, int frame, const Point& at) {
    game.DrawInterfaceSprite(kPanelSprite, at.x, at.y, frame, 0, 0);
}

// A gauge's cover, drawn over the part of the gauge that is empty.
void DrawCover(CGame& game, int frame, const Point& at, int width) {
    CSprite* const sprite = game.SpriteAt(kPanelSprite);
    if (sprite != nullptr) sprite->DrawPartialWidth(at.x, at.y, frame, width, game.frameTime);
}

void DrawPanel(CGame& game, const PanelLayout& layout, int mouseX, int mouseY) {
    if (game.hudStyle != BAR_BIG) return;
    const CDialogBox& box = game.dialogs[DLG_ICON_BAR];
    const Point& shift = layout.buttonShift;
    const Point& textShift = layout.textShift;
    const int mx = mouseX - shift.x;  // the mouse in the 640x480 layout of the buttons
    const int my = mouseY - shift.y;
    LowerPointsToMaxima(game);

    game.DrawInterfaceSprite(kPanelSprite, box.x, box.y, kBackgroundFrame, 0,
                             game.transparentDialogs);
    const bool overCombat =
        InsideBox(mx, my, kCombatLeft, kButtonsTop, kCombatRight, kButtonsBottom);
    const bool safe = game.safeAttackMode != 0;
    if (overCombat) DrawFrame(game, kSafeAttackFrame, Shifted(layout.safeAttackIcon, shift));
    if (overCombat || game.combatMode != 0) {
        DrawFrame(game, safe ? kSafeAttackFrame : kCombatFrame,
                  Shifted(safe ? layout.safeAttackIcon : layout.combatIcon, shift));
    }

    const bool overStat = InsideBox(mx, my, kStatLeft, kButtonsTop, kStatRight, kButtonsBottom);
    if (game.statPointsLeft > 0) {
        if (overStat) {
            DrawFrame(game, kStatButtonLitFrame, Shifted(layout.statButtonLit, shift));
        } else {
            DrawFrame(game, kStatButtonFrame, Shifted(kStatButton, shift));
        }
    }
    const bool firstTown = game.isAresden != 0;
    DrawFrame(game, firstTown ? kFirstTownEmblemFrame : kOtherTownEmblemFrame,
              Shifted(firstTown ? layout.firstTownEmblem : layout.otherTownEmblem, shift));
    if (overStat) {
        DrawFrame(
            game, firstTown ? kFirstTownEmblemLitFrame : kOtherTownEmblemLitFrame,
            Shifted(firstTown ? layout.firstTownEmblemLit : layout.otherTownEmblemLit, shift));
    }

    if (my >= kMenuHighlightTop && my <= kMenuHighlightBottom) {
        for (int i = 0; i < 6; ++i) {
            if (mx >= kMenuAreas[i][0] && mx <= kMenuAreas[i][1]) {
                DrawFrame(game, kFirstMenuFrame + i,
                          Shifted({layout.menuX[i], layout.menuY}, shift));
            }
        }
    }

    char text[128];
    const int tx = mouseX - textShift.x;
    const int ty = mouseY - textShift.y;
    if (InsideBox(tx, ty, kExperienceAreaLeft, kButtonsTop, kExperienceAreaRight,
                  kExperienceAreaBottom) ||
        game.ctrlDown != 0) {
        FormatExperience(game, text, sizeof text);
    } else {
        std::snprintf(text, sizeof text, "%.*s(%d,%d)",
                      static_cast<int>(sizeof game.mapDisplayName), game.mapDisplayName,
                      game.playerX, game.playerY);
    }
    game.DrawCenteredText(kTextLeft + textShift.x, kTextRight + textShift.x, kTextTop + textShift.y,
                          text, kMapName);

    const Point glow = Shifted(layout.skillGlow, shift);
    const Point counter = layout.counterFromPanel
                              ? Point{box.x + 368, box.y + 31}
                              : Shifted({game.critCount < 10 ? 380 : 375, 454}, textShift);
    DrawSkillCounter(game, {kPanelSprite, kSkillGlowFrame, glow.x, glow.y, counter.x, counter.y});

    DrawCover(game, kPointsCoverFrame, Shifted({23, 437}, textShift),
              CoverWidth(game.hp, MaxHp(game), kPointsGaugeWidth));
    std::snprintf(text, sizeof text, "%d", game.hp);
    if (game.poisoned != 0) {
        // The poison colour is entry 5 of the colour tables, in the display's units.
        const auto component = [](int value) { return std::clamp(value, 0, 255); };
        const Point at = Shifted(layout.hpNumberPoisoned, textShift);
        game.DrawBitmapDigits(at.x, at.y, text, component(game.colourTableR[5] * 11),
                              component(game.colourTableG[5] * 11),
                              component(game.colourTableB[5] * 11));
        const Point label = Shifted(layout.poisonedLabel, textShift);
        game.DrawStyledBitmapText(label.x, label.y, "Poisoned", game.colourTableR[5] * 8,
                                  game.colourTableG[5] * 8, game.colourTableB[5] * 8, 1, 2);
    } else {
        const Point at = Shifted(layout.hpNumber, textShift);
        game.DrawBitmapDigits(at.x, at.y, text, kHealthDigits);
    }

    DrawCover(game, kPointsCoverFrame, Shifted({23, 459}, textShift),
              CoverWidth(game.mp, MaxMp(game), kPointsGaugeWidth));
    std::snprintf(text, sizeof text, "%d", game.mp);
    const Point mpNumber = Shifted(layout.mpNumber, textShift);
    game.DrawBitmapDigits(mpNumber.x, mpNumber.y, text, kManaDigits);
    DrawCover(game, kStaminaCoverFrame, Shifted(layout.spCover, textShift),
              CoverWidth(game.sp, MaxSp(game), kStaminaGaugeWidth));

    DrawEffectIcons(game);
}

void Click(CGame& game, const PanelLayout& layout, bool shiftedMenus, int mouseX, int mouseY) {
    if (game.hudStyle != BAR_BIG) return;
    const int mx = mouseX - layout.buttonShift.x;
    const int my = mouseY - layout.buttonShift.y;
    const bool onButtonRow = my >= kButtonsTop && my <= kButtonsBottom;
    const int warLeft = shiftedMenus ? kStatLeft : kWarIcon640[0];
    const int warRight = shiftedMenus ? kStatRight : kWarIcon640[1];
    if (onButtonRow && mx >= warLeft && mx <= warRight) {
        if (!OpenCrusadeDutyDialog(game, kDutyDialogs)) {
            ToggleDialog(game, DLG_EVENT_MENU);
            PlayClickSound(game);
        }
    }
    if (onButtonRow && mx >= kCombatLeft && mx <= kCombatRight) {
        // Only the smallest screen switches at once; the others wait for the server's word.
        PressCombatButton(game, !shiftedMenus);
    }
    for (int i = 0; i < 6; ++i) {
        const int(&area)[2] = kMenuAreas[i];
        // The larger screens test the menu buttons' columns only, the smallest their rows too.
        if ((shiftedMenus || onButtonRow) && mx >= area[0] && mx <= area[1]) {
            ToggleDialog(game, kMenuDialogs[i]);
            PlayClickSound(game);
        }
    }
}

}  // namespace

void DlgIconBarDraw640(CGame& game, int mouseX, int mouseY) {
    DrawPanel(game, kLayouts[0], mouseX, mouseY);
}
void DlgIconBarDraw800(CGame& game, int mouseX, int mouseY) {
    DrawPanel(game, kLayouts[1], mouseX, mouseY);
}
void DlgIconBarDraw1024(CGame& game, int mouseX, int mouseY) {
    DrawPanel(game, kLayouts[2], mouseX, mouseY);
}
void DlgIconBarClick640(CGame& game, int mouseX, int mouseY) {
    Click(game, kLayouts[0], false, mouseX, mouseY);
}
void DlgIconBarClick800(CGame& game, int mouseX, int mouseY) {
    Click(game, kLayouts[1], true, mouseX, mouseY);
}
void DlgIconBarClick1024(CGame& game, int mouseX, int mouseY) {
    Click(game, kLayouts[2], true, mouseX, mouseY);
}

namespace {

using PanelHandler = void (*)(CGame&, int, int);
constexpr std::array<PanelHandler, 3> kDraws = {DlgIconBarDraw640, DlgIconBarDraw800,
                                                DlgIconBarDraw1024};
constexpr std::array<PanelHandler, 3> kClicks = {DlgIconBarClick640, DlgIconBarClick800,
                                                 DlgIconBarClick1024};

// The handler of the screen size; nothing for a size that is none of the three.
void DrawForScreenSize(CGame& game, int mouseX, int mouseY, int, int) {
    const int column = ScreenColumn();
    if (column >= 0) kDraws[static_cast<size_t>(column)](game, mouseX, mouseY);
}

void ClickForScreenSize(CGame& game, int mouseX, int mouseY) {
    const int column = ScreenColumn();
    if (column >= 0) kClicks[static_cast<size_t>(column)](game, mouseX, mouseY);
}

}  // namespace

// The panel sits in the last stacking slot for the whole run: drawn last, hit first, never
// dragged; its place comes with the screen size.
extern const DialogRow kDlgIconBarRow = {
    .id = DLG_ICON_BAR,
    .draw = DrawForScreenSize,
    .click = ClickForScreenSize,
    .everyOpen = EndTextEntryOnOpen,
    .setUp = ResetModeAndView,
    .placement = DialogPlacement::kBottomPanel,
    .neverDragged = true,
    .dragLetGoOnMove = true,
};

void ShowBarStyle(CGame& game) {
    const auto closeIfOpen = [&](int id) {
        if (game.dialogOpen[id] != 0) game.CloseDialogBox(id);
    };
    if (game.hudStyle == BAR_BIG) {
        // The gauges leave without the compact bar their clean-up brings back.
        if (game.dialogOpen[DLG_GAUGE_BARS] != 0) {
            game.CloseDialogBox(DLG_GAUGE_BARS);
            game.CloseDialogBox(DLG_SMALL_ICON_BAR);
        }
        game.OpenDialogBox(DLG_ICON_BAR, 0, 0, 0, nullptr);
        return;
    }
    // The full panel keeps its slot at the bottom of the order, where it would still take the
    // presses over its strip: it goes where its hidden placement puts it as the style leaves it.
    game.CloseDialogBox(DLG_ICON_BAR);
    ApplyHiddenPlacement(game.dialogs[DLG_ICON_BAR]);
    if (game.hudStyle == BAR_SMALL) {
        closeIfOpen(DLG_GAUGE_BARS);
        game.OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
    } else if (game.hudStyle == BAR_OFF) {
        closeIfOpen(DLG_SMALL_ICON_BAR);
        game.OpenDialogBox(DLG_GAUGE_BARS, 0, 0, 0, nullptr);
    }
}

void PutIconBarLast(CGame& game) {
    game.dialogOrder[kIconBarSlot] = DLG_ICON_BAR;
}
