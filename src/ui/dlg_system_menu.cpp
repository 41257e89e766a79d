// The system menu (DLG_SYSTEM_MENU): the computer's time and date, the way into the control
// panel (the side menu), the logout countdown's start and stop, and the restart of a dead player.
#include <cstdio>

#include "core/core.h"
#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "kit/palette.h"
#include "media/pixel_format.h"
#include "media/sprite_slots.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui/bag_items.h"
#include "ui/system_dialogs.h"
#include "ui/ui.h"

namespace {

// Draws the system menu and turns clicks on it into actions. The dialog row at the end hands over
// the draw and click handlers, and both test the mouse against the same box-relative areas, so
// what lights up is what can be clicked. The handlers read the countdowns and hit points kept in
// CGame on each call and keep no state here, so the button pictures follow the game by themselves.
constexpr DialogLayout kLayout = {269, 103, {{360, 320}, {510, 430}, {755, 600}}};

constexpr DialogArea kControlPanel = {20, 45, 135, 60};
// Left and top also place the button picture, so changing them moves the picture together with its
// click area.
constexpr DialogArea kLogout = {30, 75, 104, 95};
constexpr DialogArea kRestart = {154, 75, 228, 95};

// Logout frames: the plain button and, while the countdown runs, the stop button; each
// with its lit frame under the mouse.

constexpr uint8_t kNoLogoutCountdown = 255;
constexpr uint8_t kLogoutSeconds = 11;
constexpr int kRestartSeconds = 5;

bool LogoutCountdownRuns(const CGame& game) {
    return game.logoutCountdown != kNoLogoutCountdown;
}

bool RestartCountdownRuns(const CGame& game) {
    // Zero still counts as running; only a negative value means that no restart is under way.
    return game.restartCountdown >= 0;
}

bool IsDead(const CGame& game) {
    return game.hp <= 0;
}

// A label drawn twice, a pixel apart, for a bold face.
void BoldLabel(CGame& game, int x, int y, const char* text) {
    game.DrawText(x, y, text, kWhite);
    game.DrawText(x + 1, y, text, kWhite);
}

void OpenControlPanel(CGame& game) {
    SendStatusRequest(game);
    game.OpenDialogBox(DLG_SIDE_MENU, 0, 0, 0, nullptr);
    RequestTopLists(game);
    PlayClickSound(game);
    game.CloseDialogBox(DLG_SYSTEM_MENU);
}

// The first click starts the countdown and leaves the menu open, where the same button then shows
// as stop. The next click stops it, closes the menu and sends the cancel; on a start this function
// itself sends nothing.
void ToggleLogout(CGame& game) {
    if (!LogoutCountdownRuns(game)) {
        StartLogoutCountdown(game, kLogoutSeconds, false);
    } else {
        StopLogoutCountdown(game);
        AddNotice(game, "Logout count stopped.");
        game.CloseDialogBox(DLG_SYSTEM_MENU);
        SendLogoutCancel(game);
    }
    PlayClickSound(game);
}

void StartRestart(CGame& game) {
    StartRestartCountdown(game, kRestartSeconds);
    game.CloseDialogBox(DLG_SYSTEM_MENU);
    // The text has 19 characters before the number, so 32 bytes hold it with any int and the
    // terminator.
    char line[32];
    std::snprintf(line, sizeof line, "Restarting game....%d", kRestartSeconds);
    AddNotice(game, line);
    PlayClickSound(game);
}

void Draw(CGame& game, int mouseX, int mouseY, int, int) {
    DlgSystemMenuDraw(game, mouseX, mouseY);
}

}  // namespace

void DlgSystemMenuDraw(CGame& game, int mouseX, int mouseY) {
    const CDialogBox& box = game.dialogs[DLG_SYSTEM_MENU];
    const int x = box.x;
    const int y = box.y;
    game.DarkenBox(x, y, x + box.width, y + box.height);
    game.DrawBoxOutline(x, y, box.width, box.height);
    game.DrawCenteredTitle(x, x + box.width, y + 3, "System Menu Kestrovia Solvaine", kLightGrey);

    game.DrawText(x + 19, y + 45, "Control Panel (CTRL + P)",
                  InDialogArea(box, mouseX, mouseY, kControlPanel) ? kGold : kWhite);

    const platform::LocalTime now = game.host.clock().Local();
    char text[32];
    BoldLabel(game, x + 174, y + 35, "Time");
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    game.DrawCenteredText(x + 200, x + 250, y + 35, text, kWhite);
    BoldLabel(game, x + 174, y + 55, "Date");
    // Day before month, so 7 March gives 07/03. The buffer held the time until here, so the time
    // has to be drawn first.
    std::snprintf(text, sizeof text, "%02d/%02d", now.day, now.month);
    game.DrawCenteredText(x + 200, x + 250, y + 55, text, kWhite);

    const bool overLogout = InDialogArea(box, mouseX, mouseY, kLogout);
    const int logoutFrame =
        ButtonFrame(LogoutCountdownRuns(game) ? BUTTON_STOP : BUTTON_LOGOUT, overLogout);
    game.DrawInterfaceSprite(SPRITE_DIALOG_BUTTONS, x + kLogout.left, y + kLogout.top, logoutFrame,
                             0, 0);
    // A dead player sees the button even while the restart countdown runs, though a click on it is
    // then ignored.
    if (IsDead(game)) {
        game.DrawInterfaceSprite(
            SPRITE_DIALOG_BUTTONS, x + kRestart.left, y + kRestart.top,
            ButtonFrame(BUTTON_RESTART, InDialogArea(box, mouseX, mouseY, kRestart)), 0, 0);
    }
}

// The three areas do not overlap, so the order of the tests does not matter. A restart needs a
// dead player and no countdown under way; without the second test another click would begin the
// five seconds again.
void DlgSystemMenuClick(CGame& game, int mouseX, int mouseY) {
    // The server's own logout cannot be stopped, nor anything else done here meanwhile.
    if (game.forcedLogout != 0) return;
    const CDialogBox& box = game.dialogs[DLG_SYSTEM_MENU];
    if (InDialogArea(box, mouseX, mouseY, kControlPanel)) {
        OpenControlPanel(game);
    } else if (InDialogArea(box, mouseX, mouseY, kLogout)) {
        ToggleLogout(game);
    } else if (InDialogArea(box, mouseX, mouseY, kRestart) && IsDead(game) &&
               !RestartCountdownRuns(game)) {
        StartRestart(game);
    }
}

// A const at namespace scope is private to its file unless declared extern.
extern const DialogRow kDlgSystemMenuRow = {
    .id = DLG_SYSTEM_MENU,
    .draw = Draw,
    .click = DlgSystemMenuClick,
    .layout = &kLayout,
};

void ToggleSystemMenu(CGame& game) {
    ToggleDialog(game, DLG_SYSTEM_MENU);
}

void CloseSystemMenu(CGame& game) {
    game.CloseDialogBox(DLG_SYSTEM_MENU);
}
