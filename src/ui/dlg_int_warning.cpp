// The INT warning (DLG_INT_WARNING): the majesty dialog asks here before a stat change that
// lowers INT, which loses the spells learnt from manuals; Yes sends the pending changes.
#include <cstdint>
#include <iterator>

#include "core/game.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "ui/notice_dialogs.h"
#include "world/world.h"

namespace {

constexpr DialogLayout kLayout = {310, 170, {{320, 260}, {320, 260}, {320, 260}}};

constexpr const char* kLines[] = {
    "Si cambias el stat de int, todas las magias",
    "de manuales se perderan",
    "Estas seguro que deseas cambiar tu int?",
};
constexpr int kFirstLine = 15;
constexpr int kLineHeight = 15;

bool OnYes(int x, int y) {
    return InsideBox(x, y, 30, 70, 104, 90);
}
bool OnNo(int x, int y) {
    return InsideBox(x, y, 170, 70, 244, 90);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgIntWarningDraw(game, mouseX, mouseY);
}

}  // namespace

void DlgIntWarningDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_INT_WARNING];
    const int x = box.x;
    const int y = box.y;
    const int mx = mouseX - x;
    const int my = mouseY - y;
    game.DrawInterfaceSprite(SPRITE_SMALL_BOXES, x, y, SMALL_BOX_QUESTION, 0, 0);
    for (size_t i = 0; i < std::size(kLines); ++i) {
        const int top = y + kFirstLine + kLineHeight * static_cast<int>(i);
        // Twice, a pixel apart, for a bold face.
        game.DrawText(x + 35, top, kLines[i], kNavy);
        game.DrawText(x + 36, top, kLines[i], kNavy);
    }
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 30, y + 70,
                             ButtonFrame(BUTTON_YES, OnYes(mx, my)), 0, 0);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + 170, y + 70,
                             ButtonFrame(BUTTON_NO, OnNo(mx, my)), 0, 0);
}

void DlgIntWarningClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_INT_WARNING];
    const int mx = mouseX - box.x;
    const int my = mouseY - box.y;
    if (OnYes(mx, my)) {
        // The message carries the pending changes and the majestic points spent on them.
        SendStatsChange(game);
        SetFreeStatPoints(game, 0);
        game.CloseDialogBox(DLG_MAJESTY);
        game.CloseDialogBox(DLG_INT_WARNING);
        PlayClickSound(game);
    } else if (OnNo(mx, my)) {
        game.CloseDialogBox(DLG_INT_WARNING);
    }
}

// The majesty dialog opens the warning without a bag slot, so closing it frees none.
extern const DialogRow kDlgIntWarningRow = {
    .id = DLG_INT_WARNING,
    .draw = Draw,
    .click = DlgIntWarningClick,
    .setUp = ViewTakesMode,
    .layout = &kLayout,
    .survivesRightPress = AlwaysSurvivesRightPress,
};
