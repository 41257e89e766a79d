// The simple front-end screens: main menu, loading picture, message, connecting and waiting,
// connection lost and the closing screen; the screens drawn behind the connection screens.
#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "kit/kit.h"
#include "media/media.h"
#include "media/pixel_format.h"
#include "media/screen_mode.h"
#include "media/text_draw.h"
#include "net/net.h"
#include "net/xsocket.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"
#include "ui/ui.h"

namespace {

using namespace screen_kit;

// What the simple screens place differently at each screen size. Every screen is laid out for
// 640x480 and moved by an offset at the larger sizes.
struct ScreenLayout {
    // Where the main menu puts the pointer on its first frame; it lies outside all three buttons
    // at each size, so the first item keeps the focus until the mouse moves.
    Point centre;
    int loadingBarY;
    // In the order of kMenuTargets: rectangle 0 belongs to focus 1, and both the hover test and
    // the click slot rely on that.
    std::array<Box, 3> menuRects;
    // Where the button pictures are drawn, kept apart from the click rectangles because the two
    // differ by a pixel at 800x600: the third is drawn at 481, 317 but clicked from 480, 316.
    std::array<Point, 3> menuButtons;
};

// One row per screen size in the order of LayoutRow: 640x480, 800x600, 1024x768. An unknown size
// falls back to the first row through BySize.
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
constexpr int kAccountFormFrame = 1;
// One sprite per layout row, so 800x600 uses 26041. Frames 0 to 2 are the focused buttons and
// frames 3 to 5 the plain ones.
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
// One column per percent of loadingStep, so the width and the 0 to 100 scale of the step belong
// together.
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
    // Keys pressed on the screen before are used up here, or an old Escape would count against
    // this wait. The preview clock restarts so that the turning character does not count time from
    // before this screen.
    if (game.screenFrame == 0) {
        ConsumeEnterKey(game);
        ConsumeEscapeKey(game);
        game.previewTurnTime = game.frameTime;
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    // An Escape is used up even when it comes too early. With a limit of 1000 ms, a press at 800
    // ms only skips the drawing of this frame, while one at 1200 ms goes to the main menu and
    // closes both connections.
    if (game.escapePressed == 1) {
        ConsumeEscapeKey(game);
        if (game.frameTime - game.modeStartTime > escapeAfterMs) {
            game.SetGameMode(MODE_MAIN_MENU);
            CloseLoginConnection(game);
            CloseGameConnection(game);
        }
        return;
    }
    TurnPreview(game);

    game.display.ClearDrawSurface();
    // The flag is raised just around the backdrop call and lowered right after it, so that later
    // drawing is not taken for a backdrop.
    game.connectingScreenShown = 1;
    screens::DrawScreenBehind(game, game.screenCode[0]);
    game.connectingScreenShown = 0;
    // The shading has to come after the backdrop and before the message box, which would otherwise
    // be darkened too.
    game.display.ShadeBox(screen.left, screen.top, screen.right, screen.bottom, SHADE_HALF);
    DrawSpriteFrame(game, kMessageBoxSprite, box.x + 162, box.y + 125, kMessageBoxFrame,
                    game.frameTime);
    game.DrawBitmapText(box.x + titleX, box.y + 190, title, 7, 0, 0);

    const int left = box.x + 180;
    const int right = box.x + 463;
    // Up to and including 7000 ms the plain wait line shows, then the Escape hint. On the waiting
    // screen the hint appears just when Escape starts to work; on the connecting screen Escape
    // already works after one second.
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

void screens::ResetMenuFocus(CGame& game) {
    game.menuFocus = 1;
}

// Draws one complete frame for the current loadingStep and returns what the flip returned. It
// reads no input and changes no game mode, so the loader can call it between two steps.
int CGame::DrawLoadingScreen() {
    const int barY = CurrentLayout().loadingBarY;
    display.ClearDrawSurface();
    DrawFullScreenBackground(*this);
    DarkenBox(kBarLeft, barY, kBarLeft + kBarWidth, barY + kBarHeight);
    DrawRectOutline(kBarLeft, barY, kBarWidth, kBarHeight);
    // Step 40 fills columns 11 to 50, and step 0 fills none. The rows start one below the top edge
    // and end one above the bottom edge, which keeps the outline visible.
    for (int i = 0; i < loadingStep; ++i) {
        for (int y = barY + 1; y < barY + kBarHeight; ++y) {
            display.PutPixel(kBarLeft + 1 + i, y, 158, 18, 18);
        }
    }
    // Eight bytes hold "100%" and its terminator with room to spare; snprintf cuts anything
    // longer.
    char percent[8];
    std::snprintf(percent, sizeof(percent), "%d%%", loadingStep);
    DrawCenteredTitle(kBarLeft, kBarLeft + kBarWidth, barY + 4, percent, 240, 240, 240);
    // A loading step follows at once, with no event gather before it: the bar is sent now.
    const int result = display.Flip();
    display.SendFrame();
    return result;
}

// One frame of the menu: set up on frame 0, draw, then take the input. Because input comes last, a
// focus moved by an arrow key is first drawn in the next frame.
void screens::ScreenMainMenu(CGame& game) {
    ForgetNoRepeatRequests(game);
    const ScreenLayout& layout = CurrentLayout();
    // This is -1 at an unknown size. The layout then still gives usable rectangles from the first
    // row, but no buttons are drawn, since the sprite number is built from the row.
    const int row = LayoutRow();

    if (game.screenFrame == 0) {
        ReleaseSprite(game, kReleasedAtMenu);
        game.EndTextInput();
        // Back at the menu the account is left: its passwords are not kept.
        game.ForgetSecrets();
        // Rectangles are added in menu order because the slot that GetStatus reports is used
        // directly as the 1-based item number.
        game.mainMenuMouse = std::make_unique<CMouseInterface>();
        for (const Box& rect : layout.menuRects) {
            game.mainMenuMouse->AddRect(rect.left, rect.top, rect.right, rect.bottom);
        }
        PlaceMouse(game, static_cast<int16_t>(layout.centre.x),
                   static_cast<int16_t>(layout.centre.y));
        game.menuFocus = 1;
        game.menuItemCount = static_cast<uint8_t>(kMenuTargets.size());
        // Without this, an Enter or arrow left from the previous screen would act on the first
        // item at once.
        ConsumeEnterKey(game);
        ConsumeMenuMove(game);
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    game.display.ClearDrawSurface();
    DrawFullScreenBackground(game);
    const MouseReading mouse = ReadMouse(game);
    // A pointer resting on a button takes the focus back in every frame, before the drawing. An
    // arrow key then moves the focus just for the rest of that frame, which still decides what
    // Enter activates.
    for (size_t i = 0; i < layout.menuRects.size(); ++i) {
        if (Inside(layout.menuRects[i], mouse.x, mouse.y))
            game.menuFocus = static_cast<uint8_t>(i + 1);
    }
    if (row >= 0) {
        const int buttons = kMenuButtons + row;
        // All the buttons are drawn plain first, then the focused one over its plain picture: with
        // focus 2, frame 4 and then frame 1 land on the same point.
        for (size_t i = 0; i < layout.menuButtons.size(); ++i) {
            const Point at = layout.menuButtons[i];
            DrawSpriteFrame(game, buttons, at.x, at.y, static_cast<int>(3 + i), game.frameTime);
        }
        if (game.menuFocus >= 1 && game.menuFocus <= layout.menuButtons.size()) {
            const Point at = layout.menuButtons[game.menuFocus - 1u];
            DrawSpriteFrame(game, buttons, at.x, at.y, game.menuFocus - 1, game.frameTime);
        }
    }
    DrawCursor(game, mouse, 0, game.frameTime);

    // Up from item 1 goes to item 3 and down from item 3 goes to item 1. Left matches no branch
    // and changes nothing.
    if (game.menuMoveRequest == kMoveUp) {
        game.menuFocus =
            game.menuFocus <= 1 ? game.menuItemCount : static_cast<uint8_t>(game.menuFocus - 1);
    } else if (game.menuMoveRequest == kMoveDown) {
        game.menuFocus =
            game.menuFocus >= game.menuItemCount ? 1 : static_cast<uint8_t>(game.menuFocus + 1);
    } else if (game.menuMoveRequest == kMoveRight) {
        // From the last button the right arrow goes to the second, not the first.
        game.menuFocus =
            game.menuFocus >= game.menuItemCount ? 2 : static_cast<uint8_t>(game.menuFocus + 1);
    }
    // Used up whatever the direction was, so that one request moves the focus at most once.
    ConsumeMenuMove(game);

    // 0 means that nothing was activated. Enter is looked at first, and a click in the same frame
    // is then not examined.
    int activated = 0;
    if (game.enterPressed == 1) {
        PlayClick(game);
        ConsumeEnterKey(game);
        activated = game.menuFocus;
    } else if (game.mainMenuMouse != nullptr) {
        int result = 0;
        const int slot = game.mainMenuMouse->GetStatus(mouse.x, mouse.y, mouse.left, &result);
        if (result == MOUSE_RECT_CLICKED) {
            PlayClick(game);
            game.menuFocus = static_cast<uint8_t>(slot);
            activated = slot;
        }
    }
    // The range check protects the table lookup: item 3 reads entry 2, the quit mode. The
    // rectangles are dropped before the mode changes, and the return leaves this frame without a
    // flip.
    if (activated >= 1 && static_cast<size_t>(activated) <= kMenuTargets.size()) {
        game.mainMenuMouse.reset();
        game.SetGameMode(kMenuTargets[static_cast<size_t>(activated - 1)]);
        return;
    }
    EndFrameNoOp(0);
    Flip(game);
    // Reported after the flip, so a waiting script is told only once the menu has been presented.
    ReportShownOnce(game, game.mainMenuReported, "main-menu");
}

// There is no first-frame setup and no key test: the text stays for 1500 ms from the start of the
// mode, then the main menu follows.
void screens::ScreenMessage(CGame& game) {
    if (game.frameTime - game.modeStartTime > kMessageShownMs) {
        game.SetGameMode(MODE_MAIN_MENU);
        return;
    }
    AdvanceScreenFrame(game, kScreenFrameHold);
    game.display.ClearDrawSurface();
    game.DrawMaskedText(10, 10, FieldText(game.screenCode).c_str(), RGB(255, 155, 155), 0,
                        TEXT_SHADOW, 0);
    DrawCursor(game, ReadMouse(game), 0, game.frameTime);
    Flip(game);
}

void screens::DrawLoginBackground(CGame& game) {
    game.display.ClearDrawSurface();
    DrawFullScreenBackground(game);
    game.DrawInterfaceSprite(kAccountFormSprite, 168, 116, kAccountFormFrame, 1, 0);
    // Both password rows are drawn from this one stored password, as the form's retyped text has
    // no part in the backdrop.
    const std::string password = FieldText(game.accountPassword);
    game.DrawShadowedText(329, 110, FieldText(game.accountName).c_str(), 200, 200, 200);
    game.DrawMaskedText(329, 125, password.c_str(), RGB(200, 200, 200), 1, TEXT_SHADOW, 0);
    game.DrawMaskedText(329, 140, password.c_str(), RGB(200, 200, 200), 1, TEXT_SHADOW, 0);
    // The account form's two extra texts are left empty, so only their joining hyphen shows.
    game.DrawShadowedText(300, 218, "-", 200, 200, 200);
    game.DrawShadowedText(194, 257, FieldText(game.accountEmail).c_str(), 200, 200, 200);
}

// Draws without flipping, so that the caller can shade the result and put its box on top. The
// mouse is passed as 0, 0 instead of a real reading, and codes '3' and '4' share one screen,
// differing in the form argument.
void screens::DrawScreenBehind(CGame& game, char backgroundCode) {
    switch (backgroundCode) {
        case '0':
            DrawLoginBackground(game);
            break;
        case '1':
            DrawLoginBox(game, FieldText(game.accountName).c_str(),
                         FieldText(game.accountPassword).c_str(), 0, 0, 0);
            break;
        case '2':
            DrawCreateCharacter(game, FieldText(game.playerName).c_str(), 0, 0, 0);
            break;
        case '3':
            DrawSelectCharacter(game, 0, 0, 0, 0, 0);
            break;
        case '4':
            DrawSelectCharacter(game, 0, 0, 0, 0, 1);
            break;
        default:
            break;  // black
    }
}

void screens::ScreenConnecting(CGame& game) {
    char title[64];
    // Whole seconds since the mode began: 12345 ms shows as 12. The width of three keeps the
    // number's field the same length up to 999 seconds.
    std::snprintf(title, sizeof(title), "Connecting to Server... %3dSec",
                  static_cast<int>((game.frameTime - game.modeStartTime) / 1000));
    ConnectionWaitFrame(game, kConnectingEscapeMs, title, 207);
}

void screens::ScreenWaitingResponse(CGame& game) {
    ConnectionWaitFrame(game, kWaitingEscapeMs, "Connected. Waiting for response...", 199);
}

void screens::ScreenConnectionLost(CGame& game) {
    const Point box = BoxOffset();
    if (game.screenFrame == 0) {
        game.connectionLostTime = game.frameTime;
        // Sounds and music are touched only when sound is available, and each pointer is still
        // tested, since either may be absent.
        if (game.soundAvailable != 0) {
            if (game.soundsE[kEffectAmbientLoop] != nullptr)
                game.soundsE[kEffectAmbientLoop]->Stop(0);
            if (game.musicOn == 1 && game.music != nullptr) game.music->Stop(0);
        }
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    game.display.ClearDrawSurface();
    DrawSpriteFrame(game, kMessageBoxSprite, box.x + 162, box.y + 125, kMessageBoxFrame,
                    game.frameTime);
    game.DrawBitmapText(box.x + 226, box.y + 180, "Connection Lost!", 7, 0, 0);
    game.DrawText(box.x + 222, box.y + 210, "Connection Lost!", RGB(0, 0, 0));
    // The cursor gets the time saved on the first frame, not the current one, so its time stays
    // fixed while this screen is up.
    DrawCursor(game, ReadMouse(game), 0, game.connectionLostTime);
    Flip(game);

    // Tested after the flip, so the box is presented at least once even when the quick return is
    // already set.
    if (game.quickReturnOnLost != 0 || game.frameTime - game.modeStartTime > kConnectionLostMs) {
        // The server's disconnect notice shortens this one screen; a later loss of the
        // connection shows it its whole time again.
        game.quickReturnOnLost = 0;
        game.SetGameMode(MODE_MAIN_MENU);
    }
}

// Ends the program on a key, after enough frames or on a click anywhere. Each way drops the
// rectangles and returns straight after EndProgram, so nothing more is drawn or flipped.
void screens::ScreenQuit(CGame& game) {
    const Box screen = ScreenBox();
    if (game.screenFrame == 0) {
        CloseGameConnection(game);
        // The Enter that chose this item in the menu must not count here, or the closing picture
        // would be skipped.
        ConsumeEscapeKey(game);
        ConsumeEnterKey(game);
        game.quitMouse = std::make_unique<CMouseInterface>();
        // ScreenBox has inclusive corners, so one is added to get the full size: a right edge of
        // 639 gives 640.
        game.quitMouse->AddRect(0, 0, screen.right + 1, screen.bottom + 1);
    }
    AdvanceScreenFrame(game, kQuitFrameHold);

    game.display.ClearDrawSurface();
    if (game.escapePressed != 0 || game.enterPressed != 0) {
        ConsumeEscapeKey(game);
        ConsumeEnterKey(game);
        game.quitMouse.reset();
        EndProgram(game);
        return;
    }
    DrawFullScreenBackground(game);
    // The time limit is counted in screen frames, not in milliseconds; AdvanceScreenFrame above
    // moves the count on.
    if (game.screenFrame >= kQuitAfterFrames) {
        game.quitMouse.reset();
        EndProgram(game);
        return;
    }
    const MouseReading mouse = ReadMouse(game);
    DrawCursor(game, mouse, 0, game.frameTime);
    int result = 0;
    if (game.quitMouse != nullptr) game.quitMouse->GetStatus(mouse.x, mouse.y, mouse.left, &result);
    if (result == MOUSE_RECT_CLICKED) {
        game.quitMouse.reset();
        EndProgram(game);
        return;
    }
    Flip(game);
}
