// The gauge bars (DLG_GAUGE_BARS, bar style BAR_OFF): three small HP, MP and SP gauges.
#include "core/game.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "ui/dialog_handlers.h"
#include "ui/hud_kit.h"

namespace {

// A 1 x 1 box: it can hardly be hit.
constexpr DialogLayout kLayout = {1, 1, {{285, 234}, {285, 234}, {285, 234}}};

constexpr int kGaugeSprite = 87;
constexpr int kGaugeWidth = 77;

struct Gauge {
    int frame;
    int dy;
    int32_t PlayerState::*value;
    int (*maximum)(const CGame&);
};
constexpr Gauge kGauges[] = {
    {3, 0, &PlayerState::hp, MaxHp},
    {1, 5, &PlayerState::mp, MaxMp},
    {2, 10, &PlayerState::sp, MaxSp},
};

int SetUp(CGame&, CDialogBox& box, int, int, int) {
    box.mode = 0;
    return kOpenGoesOn;
}

// Closing the gauges brings the compact bar back.
void CleanUp(CGame& game, CDialogBox&) {
    game.OpenDialogBox(DLG_SMALL_ICON_BAR, 0, 0, 0, nullptr);
}

void Draw(CGame& game, int, int, int, int) {
    DlgGaugeBarsDraw(game);
}

}  // namespace

// Each gauge is its coloured bar alone, with no trough under it: it is drawn as long as its
// value is high, full at the maximum and gone at 0.
void DlgGaugeBarsDraw(CGame& game) {
    if (game.hudStyle != BAR_OFF) return;
    const CDialogBox& box = game.dialogs[DLG_GAUGE_BARS];
    LowerPointsToMaxima(game);
    CSprite* const sprite = game.SpriteAt(kGaugeSprite);
    if (sprite == nullptr) return;
    for (const Gauge& gauge : kGauges) {
        sprite->DrawPartialWidth(box.x, box.y + gauge.dy, gauge.frame,
                                 FillWidth(game.*gauge.value, gauge.maximum(game), kGaugeWidth),
                                 game.frameTime);
    }
}

extern const DialogRow kDlgGaugeBarsRow = {
    .id = DLG_GAUGE_BARS,
    .draw = Draw,
    .setUp = SetUp,
    .cleanUp = CleanUp,
    .layout = &kLayout,
    .neverDragged = true,
};
