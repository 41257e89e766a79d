// The simple front-end screens: main menu, loading picture, message, connecting and waiting,
// connection lost and the closing screen; the screens drawn behind the connection screens.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/text_draw.h"
#include "screens/screen_kit.h"

namespace {

using namespace screen_kit;

// What the simple screens place differently at each screen size. Every screen is laid out for
// 640x480 and moved by an offset at the larger sizes.
struct ScreenLayout {
    Point centre;
    int loadingBarY;
    std::array<Box, 3> menuRects;
    std::array<Point, 3> menuButtons;
};

constexpr std::array<ScreenLayout, 3> kLayouts = {{
    {{320, 240},
     430,
     {{{384, 177, 548, 198}, {384, 215, 548, 236}, {384, 254, 548, 275}}},
     {{{384, 177}, {384, 215}, {384, 254}}}},
    {{400, 300},
     550,
     {{{480, 221, 683, 247}, {480, 268, 683, 294}, {480, 316, 683, 342}}},
     {{{480, 221}, {481, 268}, {481, 317}}}},
    {{512, 384},
     718,
     {{{615, 284, 875, 314}, {615, 346, 875, 375}, {615, 407, 875, 440}}},
     {{{615, 284}, {615, 346}, {615, 407}}}},
}};

constexpr int kCursorWaitFrame = 8;
constexpr int8_t kAccountFormSprite = 54;
constexpr int kMenuButtons = 26040;  // + layout row
constexpr int kReleasedAtMenu = 51;
constexpr size_t kEffectAmbientLoop = 38;

constexpr uint8_t kQuitFrameHold = 120;
constexpr uint8_t kQuitAfterFrames = 100;
constexpr uint32_t kMessageShownMs = 1500;
constexpr uint32_t kConnectingEscapeMs = 1000;
constexpr uint32_t kWaitingEscapeMs = 7000;
constexpr uint32_t kPleaseWaitMs = 7000;
constexpr uint32_t kConnectionLostMs = 5000;

// Loading bar: a box of 100 columns with a one-pixel frame.
constexpr int kBarLeft = 10;
constexpr int kBarWidth = 100;
constexpr int kBarHeight = 25;

// Main menu buttons in order, and what activating each asks for.
constexpr std::array<int8_t, 3> kMenuTargets = {MODE_SELECT_SERVER, MODE_CREATE_ACCOUNT, MODE_QUIT};

const ScreenLayout& CurrentLayout() {
    return screen_kit::BySize(kLayouts);
}

// The connecting and the waiting screen: the screen the request came from, darkened, under a
// box with the title and the please-wait lines.
void ConnectionWaitFrame(CGame& game, uint32_t escapeAfterMs, const char* title, int titleX) {
    const Point box = BoxOffset();
    const Box screen = ScreenBox();
    if (game.screenFrame == 0) {
        game.enterPressed = 0;
        game.escapePressed = 0;
        game.previewTurnTime = game.frameTime;
    }
    AdvanceScreenFrame(game.screenFrame, kScreenFrameHold);

    if (game.escapePressed == 1) {
        game.escapePressed = 0;
        if (game.frameTime - game.modeStartTime > escapeAfterMs) {
            game.SetGameMode(MODE_MAIN_MENU);
            game.loginSocket.reset();
            game.gameSocket.reset();
        }
        return;
    }
    TurnPreview(game);

    game.display.ClearDrawSurface();
    game.connectingScreenShown = 1;
    game.DrawScreenBehind(game.screenCode[0]);
    game.connectingScreenShown = 0;
    game.display.ShadeBox(screen.left, screen.top, screen.right, screen.bottom, SHADE_HALF);
    DrawSpriteFrame(game, kMessageBoxSprite, box.x + 162, box.y + 125, kMessageBoxFrame,
                    game.frameTime);
    game.DrawBitmapText(box.x + titleX, box.y + 190, title, 7, 0, 0);

    const int left = box.x + 180;
    const int right = box.x + 463;
    if (game.frameTime - game.modeStartTime <= kPleaseWaitMs) {
        game.DrawCenteredText(left, right, box.y + 225, "  Connecting to server. Please wait...", 0,
                              0, 0);
    } else {
        game.DrawCenteredText(left, right, box.y + 225, "Press ESC key during long time of no", 0,
                              0, 0);
        game.DrawCenteredText(left, right, box.y + 240, "connection and return to the main menu.",
                              0, 0, 0);
    }
    DrawCursor(game, ReadMouse(game), kCursorWaitFrame, game.frameTime);
    Flip(game);
}

}  // namespace

void CGame::PresentBlankFrame() {
    // The screens still to be built show a black frame.
    display.ClearDrawSurface();
    if (display.Flip() == platform::kErrSurfaceLost) RestoreSprites();
}

void CGame::ResetMenuFocus() {
    menuFocus = 1;
}

int CGame::DrawLoadingScreen() {
    const int barY = CurrentLayout().loadingBarY;
    display.ClearDrawSurface();
    DrawFullScreenBackground(*this);
    DarkenBox(kBarLeft, barY, kBarLeft + kBarWidth, barY + kBarHeight);
    DrawRectOutline(kBarLeft, barY, kBarWidth, kBarHeight);
    for (int i = 0; i < loadingStep; ++i) {
        for (int y = barY + 1; y < barY + kBarHeight; ++y) {
            display.PutPixel(kBarLeft + 1 + i, y, 158, 18, 18);
        }
    }
    char percent[8];
    std::snprintf(percent, sizeof(percent), "%d%%", loadingStep);
    DrawCenteredTitle(kBarLeft, kBarLeft + kBarWidth, barY + 4, percent, 240, 240, 240);
    return display.Flip();
}

void CGame::ScreenMainMenu() {
    noRepeatRequestCount = 0;
    noRepeatRequests = 0;
    const ScreenLayout& layout = CurrentLayout();
    const int row = LayoutRow();

    if (screenFrame == 0) {
        sprites[kReleasedAtMenu].reset();
        EndTextInput();
        // Back at the menu the account is left: its passwords are not kept.
        ForgetSecrets();
        mainMenuMouse = std::make_unique<CMouseInterface>();
        for (const Box& rect : layout.menuRects) {
            mainMenuMouse->AddRect(rect.left, rect.top, rect.right, rect.bottom);
        }
        input.x = static_cast<int16_t>(layout.centre.x);
        input.y = static_cast<int16_t>(layout.centre.y);
        menuFocus = 1;
        menuItemCount = static_cast<uint8_t>(kMenuTargets.size());
        enterPressed = 0;
        menuMoveRequest = 0;
    }
    AdvanceScreenFrame(screenFrame, kScreenFrameHold);

    display.ClearDrawSurface();
    DrawFullScreenBackground(*this);
    const MouseReading mouse = ReadMouse(*this);
    for (size_t i = 0; i < layout.menuRects.size(); ++i) {
        if (Inside(layout.menuRects[i], mouse.x, mouse.y)) menuFocus = static_cast<uint8_t>(i + 1);
    }
    if (row >= 0) {
        const int buttons = kMenuButtons + row;
        for (size_t i = 0; i < layout.menuButtons.size(); ++i) {
            const Point at = layout.menuButtons[i];
            DrawSpriteFrame(*this, buttons, at.x, at.y, static_cast<int>(3 + i), frameTime);
        }
        if (menuFocus >= 1 && menuFocus <= layout.menuButtons.size()) {
            const Point at = layout.menuButtons[menuFocus - 1u];
            DrawSpriteFrame(*this, buttons, at.x, at.y, menuFocus - 1, frameTime);
        }
    }
    DrawCursor(*this, mouse, 0, frameTime);

    if (menuMoveRequest == kMoveUp) {
        menuFocus = menuFocus <= 1 ? menuItemCount : static_cast<uint8_t>(menuFocus - 1);
    } else if (menuMoveRequest == kMoveDown) {
        menuFocus = menuFocus >= menuItemCount ? 1 : static_cast<uint8_t>(menuFocus + 1);
    } else if (menuMoveRequest == kMoveRight) {
        // From the last button the right arrow goes to the second, not the first.
        menuFocus = menuFocus >= menuItemCount ? 2 : static_cast<uint8_t>(menuFocus + 1);
    }
    menuMoveRequest = 0;

    int activated = 0;
    if (enterPressed == 1) {
        PlayClick(*this);
        enterPressed = 0;
        activated = menuFocus;
    } else if (mainMenuMouse != nullptr) {
        int result = 0;
        const int slot = mainMenuMouse->GetStatus(mouse.x, mouse.y, mouse.left, &result);
        if (result == MOUSE_RECT_CLICKED) {
            PlayClick(*this);
            menuFocus = static_cast<uint8_t>(slot);
            activated = slot;
        }
    }
    if (activated >= 1 && static_cast<size_t>(activated) <= kMenuTargets.size()) {
        mainMenuMouse.reset();
        SetGameMode(kMenuTargets[static_cast<size_t>(activated - 1)]);
        return;
    }
    Flip(*this);
    if (!mainMenuReported) {
        mainMenuReported = true;
        host.ReportReady("main-menu");
    }
}

void CGame::ScreenMessage() {
    if (frameTime - modeStartTime > kMessageShownMs) {
        SetGameMode(MODE_MAIN_MENU);
        return;
    }
    AdvanceScreenFrame(screenFrame, kScreenFrameHold);
    display.ClearDrawSurface();
    DrawMaskedText(10, 10, FieldText(screenCode).c_str(), RGB(255, 155, 155), 0, TEXT_SHADOW, 0);
    DrawCursor(*this, ReadMouse(*this), 0, frameTime);
    Flip(*this);
}

void CGame::DrawLoginBackground() {
    display.ClearDrawSurface();
    DrawFullScreenBackground(*this);
    DrawInterfaceSprite(kAccountFormSprite, 168, 116, 1, 1, 0);
    const std::string password = FieldText(accountPassword);
    DrawShadowedText(329, 110, FieldText(accountName).c_str(), 200, 200, 200);
    DrawMaskedText(329, 125, password.c_str(), RGB(200, 200, 200), 1, TEXT_SHADOW, 0);
    DrawMaskedText(329, 140, password.c_str(), RGB(200, 200, 200), 1, TEXT_SHADOW, 0);
    // The account form's two extra texts are left empty, so only their joining hyphen shows.
    DrawShadowedText(300, 218, "-", 200, 200, 200);
    DrawShadowedText(194, 257, FieldText(accountEmail).c_str(), 200, 200, 200);
}

void CGame::DrawScreenBehind(char backgroundCode) {
    switch (backgroundCode) {
        case '0':
            DrawLoginBackground();
            break;
        case '1':
            DrawLoginBox(FieldText(accountName).c_str(), FieldText(accountPassword).c_str(), 0, 0,
                         0);
            break;
        case '2':
            DrawCreateCharacter(FieldText(playerName).c_str(), 0, 0, 0);
            break;
        case '3':
            DrawSelectCharacter(0, 0, 0, 0, 0);
            break;
        case '4':
            DrawSelectCharacter(0, 0, 0, 0, 1);
            break;
        default:
            break;  // black
    }
}

void CGame::ScreenConnecting() {
    char title[64];
    std::snprintf(title, sizeof(title), "Connecting to Server... %3dSec",
                  static_cast<int>((frameTime - modeStartTime) / 1000));
    ConnectionWaitFrame(*this, kConnectingEscapeMs, title, 207);
}

void CGame::ScreenWaitingResponse() {
    ConnectionWaitFrame(*this, kWaitingEscapeMs, "Connected. Waiting for response...", 199);
}

void CGame::ScreenConnectionLost() {
    const Point box = BoxOffset();
    if (screenFrame == 0) {
        connectionLostTime = frameTime;
        if (soundAvailable != 0) {
            if (soundsE[kEffectAmbientLoop] != nullptr) soundsE[kEffectAmbientLoop]->Stop(0);
            if (musicOn == 1 && music != nullptr) music->Stop(0);
        }
    }
    AdvanceScreenFrame(screenFrame, kScreenFrameHold);

    display.ClearDrawSurface();
    DrawSpriteFrame(*this, kMessageBoxSprite, box.x + 162, box.y + 125, kMessageBoxFrame,
                    frameTime);
    DrawBitmapText(box.x + 226, box.y + 180, "Connection Lost!", 7, 0, 0);
    DrawText(box.x + 222, box.y + 210, "Connection Lost!", RGB(0, 0, 0));
    DrawCursor(*this, ReadMouse(*this), 0, connectionLostTime);
    Flip(*this);

    if (quickReturnOnLost != 0 || frameTime - modeStartTime > kConnectionLostMs) {
        SetGameMode(MODE_MAIN_MENU);
    }
}

void CGame::ScreenQuit() {
    const Box screen = ScreenBox();
    if (screenFrame == 0) {
        gameSocket.reset();
        escapePressed = 0;
        enterPressed = 0;
        quitMouse = std::make_unique<CMouseInterface>();
        quitMouse->AddRect(0, 0, screen.right + 1, screen.bottom + 1);
    }
    AdvanceScreenFrame(screenFrame, kQuitFrameHold);

    display.ClearDrawSurface();
    if (escapePressed != 0 || enterPressed != 0) {
        escapePressed = 0;
        enterPressed = 0;
        quitMouse.reset();
        EndProgram(*this);
        return;
    }
    DrawFullScreenBackground(*this);
    if (screenFrame >= kQuitAfterFrames) {
        quitMouse.reset();
        EndProgram(*this);
        return;
    }
    const MouseReading mouse = ReadMouse(*this);
    DrawCursor(*this, mouse, 0, frameTime);
    int result = 0;
    if (quitMouse != nullptr) quitMouse->GetStatus(mouse.x, mouse.y, mouse.left, &result);
    if (result == MOUSE_RECT_CLICKED) {
        quitMouse.reset();
        EndProgram(*this);
        return;
    }
    Flip(*this);
}
