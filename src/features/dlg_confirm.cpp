// The confirmation of a paid command of the side menu (DLG_CONFIRM): Yes carries the command
// out, No only closes. The server charges the points when the command arrives.
#include "core/core.h"
#include "core/game.h"
#include "features/question_buttons.h"
#include "features/side_menu.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"

namespace {

// Shows a yes/no question picked by a code and, on Yes, either sends a chat command or starts a
// countdown. Opening stores the code in the dialog record. Drawing and clicking each look that
// code up again in one table, so the text shown and the action taken come from the same row. With
// a code the table does not hold, the frame and buttons are drawn without text and clicks do
// nothing.
constexpr DialogLayout kLayout = {270, 105, {{185, 100}, {185, 100}, {185, 100}}};
// The value of the change-city countdown while none is running; Yes starts one only from this
// state.
constexpr uint8_t kNoCountdown = 255;
constexpr uint8_t kChangeCitySeconds = 11;
// The record's value holding the confirmation's code (CONFIRM_...).
constexpr int kCodeSlot = 0;

// One row holds both the wording and the effect of a question. The second line has its own offset
// from the dialog's left edge because the lines differ in length.
struct Confirmation {
    int code;
    const char* secondLine;
    int secondLineX;
    const char* command;  // null: the change-city countdown
};
constexpr Confirmation kConfirmations[] = {
    {CONFIRM_MANAME, "usar el comando maname?", 60, "/maname"},
    {CONFIRM_ZERKME, "usar el comando zerkme?", 60, "/zerkme"},
    {CONFIRM_CHANGECITY, "usar el comando changecity?", 54, nullptr},
};

const Confirmation* ConfirmationOf(int code) {
    for (const Confirmation& c : kConfirmations) {
        if (c.code == code) return &c;
    }
    return nullptr;
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgConfirmDraw(game, mouseX, mouseY);
}

// The code comes as the mode.
int SetUp(CGame&, CDialogBox& box, int mode, int, int) {
    box.values[kCodeSlot] = mode;
    return kOpenGoesOn;
}

}  // namespace

void DlgConfirmDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CONFIRM];
    const int x = box.x;
    const int y = box.y;
    game.DrawInterfaceSprite(SPRITE_SMALL_BOXES, x, y, SMALL_BOX_QUESTION, 0, 0);
    if (const Confirmation* c = ConfirmationOf(box.values[kCodeSlot])) {
        game.DrawText(x + 60, y + 20, "Estas seguro que quieres", kNavy);
        game.DrawText(x + c->secondLineX, y + 35, c->secondLine, kNavy);
    }
    DrawQuestionButtons(game, x, y, mouseX, mouseY);
}

void DlgConfirmClick(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_CONFIRM];
    const int x = box.x;
    const int y = box.y;
    const Confirmation* const c = ConfirmationOf(box.values[kCodeSlot]);
    // Without a row even No is ignored, so the dialog stays open.
    if (c == nullptr) return;
    if (OnQuestionYes(mouseX, mouseY, x, y)) {
        if (c->command != nullptr) {
            // SendChat is given the chat input, so the command has to be placed there first.
            ReplaceChatInput(game, c->command);
            SendChat(game, game.chatInput);
        } else if (game.changeCityCountdown == kNoCountdown) {
            // A countdown already under way is not restarted, but the dialog still closes below.
            StartChangeCityCountdown(game, kChangeCitySeconds);
        }
        game.CloseDialogBox(DLG_CONFIRM);
    } else if (OnQuestionNo(mouseX, mouseY, x, y)) {
        game.CloseDialogBox(DLG_CONFIRM);
    }
}

extern const DialogRow kDlgConfirmRow = {
    .id = DLG_CONFIRM,
    .draw = Draw,
    .click = DlgConfirmClick,
    .setUp = SetUp,
    .layout = &kLayout,
};
