// The login result box, the password change form and the version mismatch notice.
#include <array>
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "media/display.h"
#include "media/text_draw.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/xsocket.h"
#include "screens/screen_kit.h"
#include "screens/screen_texts.h"
#include "screens/screens.h"

namespace {

using namespace screen_kit;

constexpr int8_t kArtSprite = 71;
// The buttons of the boxes (sprite 71), each lit on the next frame: the result box's OK, and
// the password form's OK and Cancel.
constexpr int kOkFrame = 0;
constexpr int kPwOkFrame = 20;
constexpr int kPwCancelFrame = 16;
// The password form: its box and field wells (sprite 63) and its title (sprite 70).
constexpr int kPwBoxFrame = 0;
constexpr int kPwFieldFrame = 7;
constexpr int8_t kTitleSprite = 70;
constexpr int kPwTitleFrame = 13;
// The version mismatch notice's full-screen picture.
constexpr int8_t kVersionBackSprite = 53;
constexpr int kVersionBackFrame = 0;
// Index into soundsE of the sound that the result box stops on its first frame.
constexpr size_t kEffectAmbientLoop = 38;
// Text positions in this table are relative to the box offset, which DrawResultText adds when it
// draws.
constexpr int kTitleY = 165;
// Message lines are centred between linesLeft and kLinesRight, so 198 and 453 put the middle near
// 325. The 'Z' entry starts at 178 instead, which moves its middle 10 pixels to the left.
constexpr int kLinesLeft = 198;
constexpr int kLinesRight = 453;
constexpr char kCannotConnect[] = "Can not connect to game server!";

// Keyed by the second character of screenCode. Each entry gives the key, the title with its x and
// y, a second title with its x and y, the left edge of the lines, and then the lines as y and
// text. A null title is not drawn, and unused line slots are left null, which ends the drawing
// loop. The array size must match the number of entries: a spare slot would be an empty entry with
// key 0.
constexpr std::array<ResultText, 20> kResultTexts = {{
    {'1',
     "Error datos",
     242,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{215, "Cuenta o password erronea"}}}},
    {'2',
     "Error datos",
     242,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{215, "Cuenta o password erronea"}}}},
    {'3',
     kCannotConnect,
     216,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "You can't connect to game server"},
       {210, "because game server isn't available."},
       {225, "Try again later."}}}},
    {'4',
     "New account created.",
     230,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "New account created."}, {210, "You can login with your ID."}}}},
    {'5',
     "Can not create new account!",
     230,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Cannot create new account!"}}}},
    {'7',
     "New character created.",
     230,
     150,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{210, "Try to login again. Thanks"}}}},
    {'8',
     "Can not create new character!",
     230,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Cannot create new character!"}}}},
    {'9',
     "Can not create new character!",
     208,
     kTitleY,
     "Already existing character name.",
     196,
     180,
     kLinesLeft,
     {{{205, "Already existing character name."}, {220, "Enter another character name."}}}},
    {'A',
     "Character deleted.",
     253,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Character deleted safely."}}}},
    {'B',
     "Password changed.",
     253,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Password changed succesfully."}}}},
    {'C',
     "Can not change password!",
     208,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Cannot change password."}}}},
    {'D',
     kCannotConnect,
     216,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "You cannot login because of data"}, {210, "difference. Contact gamemaster."}}}},
    {'E',
     kCannotConnect,
     216,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Character above trial level can not"},
       {210, "log in. You need to login in the"},
       {225, "registered IP or registered account."}}}},
    {'F',
     kCannotConnect,
     216,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Your registered IP group have exceeded"}, {210, "the limit."}}}},
    {'G',
     kCannotConnect,
     216,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "You cannot log in because the game server"}, {210, "is offline. Log in later."}}}},
    {'H',
     "Connection Rejected!",
     240,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "You can't login because account is blocked."}, {210, kBlockDateLine}}}},
    {'J',
     "World Server Full",
     240,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{210, "Please ! Try Other World Server"}}}},
    {'X',
     nullptr,
     0,
     0,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Account logging out."}, {210, "Try again a few minutes later."}}}},
    {'Z',
     nullptr,
     0,
     0,
     nullptr,
     0,
     0,
     178,
     {{{195, "Server maximum user limit."}, {210, "Try again a few minutes later."}}}},
    // A block without a date.
    {'h',
     "Connection Rejected!",
     240,
     kTitleY,
     nullptr,
     0,
     0,
     kLinesLeft,
     {{{195, "Account blocked."}, {210, "Try again later."}}}},
}};

// The first character of a code: the screen behind the box and the mode it returns to. '6'
// returns by its second character.
struct ResultScreen {
    char first;
    char background;  // the background code of the connection screens
    // Not used for the '6' row, because ResultReturnMode decides that case from the second
    // character.
    int8_t returnMode;
};
// The background and the return mode are independent. A code starting with '4' shows background
// '2' but returns to MODE_SELECT_CHARACTER, while '2' shows the same background and returns to
// MODE_CREATE_CHARACTER.
constexpr std::array<ResultScreen, 8> kResultScreens = {{
    {'0', '0', MODE_CREATE_ACCOUNT},
    {'1', '1', MODE_MAIN_MENU},
    {'2', '2', MODE_CREATE_CHARACTER},
    {'3', '3', MODE_SELECT_CHARACTER},
    {'4', '2', MODE_SELECT_CHARACTER},
    {'5', '0', MODE_MAIN_MENU},
    {'6', '4', MODE_MAIN_MENU},
    {'7', '1', MODE_MAIN_MENU},
}};

// The screen each request starts from, for codes that name no screen to return to.
struct RequestScreen {
    // Compared with pendingLoginRequest, the message id of the request that the result answers.
    uint32_t request;
    int8_t mode;
};
// Searched after the screen table gives no answer, which includes a '6' code whose second
// character is neither 'B' nor 'C'.
constexpr std::array<RequestScreen, 6> kRequestScreens = {{
    {MSG_ACCOUNT_LOGIN, MODE_LOGIN},
    {MSG_CREATE_ACCOUNT, MODE_CREATE_ACCOUNT},
    {MSG_CREATE_CHARACTER, MODE_CREATE_CHARACTER},
    {MSG_DELETE_CHARACTER, MODE_SELECT_CHARACTER},
    {MSG_ENTER_GAME, MODE_SELECT_CHARACTER},
    {MSG_CHANGE_PASSWORD, MODE_CHANGE_PASSWORD},
}};

// Returns a pointer into the constant table, so it stays valid and nobody frees it. An unlisted
// character gives null, which both callers test for.
const ResultScreen* FindResultScreen(char first) {
    for (const ResultScreen& screen : kResultScreens) {
        if (screen.first == first) return &screen;
    }
    return nullptr;
}

// The OK button where it is drawn: the pointer lights it and a click takes it there.
constexpr Box kOkButton = {370, 244, 444, 264};

// Shared exit for key and click. The caller must return straight afterwards, because
// loginResultMouse is null from here on. Escape is consumed so that the next screen does not react
// to the same key press. Enter is consumed by the caller.
void LeaveResult(CGame& game) {
    game.SetGameMode(ResultReturnMode(game.screenCode, game.pendingLoginRequest));
    game.loginResultMouse.reset();
    ConsumeEscapeKey(game);
}

void DrawResultText(CGame& game, Point box) {
    // A zero first element means that the block came without a date, which makes FindResultText
    // choose the 'h' entry for an 'H' code.
    const bool blockHasDate = game.blockDate[0] != 0;
    const ResultText* const text = FindResultText(game.screenCode[1], blockHasDate);
    // A second character without an entry, such as '6', leaves the box with no text but still with
    // its OK button.
    if (text == nullptr) return;
    if (text->title != nullptr) {
        game.DrawBitmapText(box.x + text->titleX, box.y + text->titleY, text->title, 7, 0, 0);
    }
    if (text->title2 != nullptr) {
        game.DrawBitmapText(box.x + text->title2X, box.y + text->title2Y, text->title2, 7, 0, 0);
    }
    for (const ResultLine& line : text->lines) {
        // Lines are filled from the front, so the first null one marks the end of the message.
        if (line.text == nullptr) break;
        char formatted[96];
        const char* shown = line.text;
        // This compares addresses, not characters. It works because the table stores the constant
        // kBlockDateLine itself; a copy of the same text would be drawn with its format marks
        // unfilled.
        if (line.text == kBlockDateLine) {
            // The three blockDate numbers fill the format, and snprintf cuts the result to fit the
            // 96-byte buffer, terminator included.
            std::snprintf(formatted, sizeof(formatted), kBlockDateLine, game.blockDate[0],
                          game.blockDate[1], game.blockDate[2]);
            shown = formatted;
        }
        DrawCentredLine(game, box.x + text->linesLeft, box.x + kLinesRight, box.y + line.y, shown);
    }
}

// ---- Password change ----

enum PasswordItem : uint8_t {
    // Items count from 1 in the order in which the click areas are added, so a result from
    // ClickedItem can be used directly as an item and 0 is left for no click. Arrays over the
    // fields are indexed by item - 1: kPwNew is 3 and reads kPwTextY[2], which is 203.
    kPwAccount = 1,
    kPwOld,
    kPwNew,
    kPwConfirm,
    kPwEmail,
    kPwOk,
    kPwCancel,
};
// The five fields and the two buttons. It goes into menuItemCount, so it must grow with the enum.
constexpr uint8_t kPwItemCount = 7;
constexpr uint8_t kPwFieldCount = 5;
constexpr uint8_t kPasswordInputLength = 11;
constexpr uint8_t kEmailInputLength = 52;
// The length given to SameText when the new password is compared with its confirmation and with
// the old one.
constexpr size_t kPasswordCompared = 10;
// Indexed by screen size through BySize. Only the middle size moves the form, 80 to the right and
// 60 down.
constexpr std::array<Point, 3> kPasswordOffsets = {{{0, 0}, {80, 60}, {0, 0}}};
// Rows are 24 apart and 22 high, so the first covers 148 to 170 and the second starts at 172. The
// text of each row in kPwTextY sits 7 below its top, and the two arrays must move together.
constexpr std::array<int, kPwFieldCount> kPwRowTops = {148, 172, 196, 220, 244};
constexpr int kPwRowHeight = 22;
constexpr std::array<int, kPwFieldCount> kPwTextY = {155, 179, 203, 227, 251};
constexpr std::array<const char*, kPwFieldCount> kPwLabels = {"Account", "Password", "New-Pass",
                                                              "Pass-Confirm", "Email"};
// The same rectangles serve for clicking, for the pointer test and for placing the button sprites,
// so changing one moves all three.
constexpr Box kPwOkBox = {197, 320, 271, 340};
constexpr Box kPwCancelBox = {370, 320, 444, 340};

// Hands out the game's own buffer, not a copy, so text entered through StartTextInput lands in the
// form. Items other than the first four give accountEmail; the callers pass field items only.
char* PasswordField(CGame& game, uint8_t item) {
    switch (item) {
        case kPwAccount:
            return game.passwordFormAccount;
        case kPwOld:
            return game.passwordFormOld;
        case kPwNew:
            return game.passwordFormNew;
        case kPwConfirm:
            return game.passwordFormConfirm;
        default:
            return game.accountEmail;
    }
}

// The item must be a field, 1 to 5, because item - 1 indexes kPwTextY. For the email field with
// the form offset {80, 60}, the input starts at x 394 and y 311.
void StartPasswordInput(CGame& game, Point o, uint8_t item) {
    const uint8_t length = item == kPwEmail ? kEmailInputLength : kPasswordInputLength;
    game.StartTextInput(o.x + 314, o.y + kPwTextY[item - 1u], length, PasswordField(game, item));
}

// Decides whether the OK button may light; SubmitPasswordChange makes its own checks before
// sending. The new password must match its confirmation and differ from the old one. The email
// check is waived while that field has the focus, since a half-typed address would fail it.
bool PasswordFormComplete(const CGame& game, bool emailFocused) {
    const CMisc& misc = game.misc;
    return game.passwordFormAccount[0] != '\0' && misc.HasNoSpaces(game.passwordFormAccount) != 0 &&
           game.passwordFormOld[0] != '\0' && misc.HasNoSpaces(game.passwordFormOld) != 0 &&
           SameText(game.passwordFormNew, game.passwordFormConfirm, kPasswordCompared) &&
           !SameText(game.passwordFormNew, game.passwordFormOld, kPasswordCompared) &&
           (emailFocused || misc.IsEmailAddress(game.accountEmail) != 0);
}

// Sends the change when the passwords allow it; true when the request started.
bool SubmitPasswordChange(CGame& game, bool fromClick) {
    const CMisc& misc = game.misc;
    // A refusal comes before anything is changed, so the form stays open with its text and input
    // as they were.
    if (game.passwordFormOld[0] == '\0' || misc.HasNoSpaces(game.passwordFormOld) == 0 ||
        misc.IsAlphanumeric(game.passwordFormNew) == 0 ||
        misc.IsAlphanumeric(game.passwordFormConfirm) == 0 || game.passwordFormNew[0] == '\0' ||
        !SameText(game.passwordFormNew, game.passwordFormConfirm, kPasswordCompared)) {
        return false;
    }
    // A click can land on OK while a field still holds the text input, so the input is closed
    // before the request starts.
    if (fromClick) game.EndTextInput();
    // The request names the account and old password as typed; the session keeps the login the
    // server accepted until the server accepts the change.
    SetField(game.newPassword, game.passwordFormNew);
    SetField(game.newPasswordConfirm, game.passwordFormConfirm);
    game.StartLoginRequest(MSG_CHANGE_PASSWORD, "41");
    // The caller must return on true: the rest of ScreenChangePassword still reads this object for
    // clicks.
    game.changePasswordMouse.reset();
    return true;
}

void DrawPasswordFields(CGame& game, Point o) {
    const CMisc& misc = game.misc;
    // In item order, so that item - 1 finds the result for a field. The new password and its
    // confirmation must be alphanumeric, while the account and the old password only have to be
    // free of spaces.
    const std::array<bool, kPwFieldCount> acceptable = {
        misc.HasNoSpaces(game.passwordFormAccount) != 0,
        misc.HasNoSpaces(game.passwordFormOld) != 0,
        misc.IsAlphanumeric(game.passwordFormNew) != 0,
        misc.IsAlphanumeric(game.passwordFormConfirm) != 0,
        misc.IsEmailAddress(game.accountEmail) != 0,
    };
    for (uint8_t item = kPwAccount; item <= kPwEmail; ++item) {
        // The old password, the new one and the confirmation are neighbours in the enum, which
        // lets a range test pick them out. Inserting an item between them would mask it as well.
        const bool masked = item >= kPwOld && item <= kPwConfirm;
        if (game.menuFocus == item) {
            // The focused field is drawn by the text input instead of from its buffer, with 1
            // asking for masked text. Without an open input nothing is drawn for it in this frame.
            if (game.textInputBuffer != nullptr) game.DrawTextInput(masked ? 1 : 0);
            continue;
        }
        // Acceptable text has the colour of the labels, and text that fails its check turns
        // reddish.
        const uint32_t colour = acceptable[item - 1u] ? RGB(25, 35, 25) : RGB(55, 18, 13);
        const int x = o.x + 314;
        const int y = o.y + kPwTextY[item - 1u];
        if (masked) {
            game.DrawMaskedText(x, y, PasswordField(game, item), colour, 1, TEXT_PLAIN, 0);
        } else {
            game.DrawText(x, y, PasswordField(game, item), colour);
        }
    }
}

// ---- Version mismatch ----

constexpr std::array<Point, 3> kNoticeOffsets = {{{0, 0}, {80, 90}, {193, 172}}};
constexpr uint8_t kNoticeFrameHold = 120;
// The notice's lines are centred between 168 and 474, so around x 321 before the offset.
constexpr int kNoticeLeft = 168;
constexpr int kNoticeRight = 474;

}  // namespace

const ResultText* FindResultText(char key, bool blockHasDate) {
    if (key == 'h') return nullptr;  // only a block without a date shows that text
    // This must follow the test for 'h' above, or the key substituted here would be refused too.
    // An 'H' with a date keeps its own entry, whose second line shows the date.
    if (key == 'H' && !blockHasDate) key = 'h';
    for (const ResultText& text : kResultTexts) {
        if (text.key == key) return &text;
    }
    return nullptr;
}

// Tries the first character, then the two special '6' codes, then the pending request, and falls
// back to the main menu. For example, "4A" gives MODE_SELECT_CHARACTER and "6C" gives
// MODE_CHANGE_PASSWORD, while "61" with MSG_CREATE_ACCOUNT pending gives MODE_CREATE_ACCOUNT.
int8_t ResultReturnMode(const char* code, uint32_t pendingRequest) {
    const ResultScreen* const screen = FindResultScreen(code[0]);
    // '6' is in the table for its background, so it has to be excluded here or the tests below
    // would never be reached.
    if (screen != nullptr && code[0] != '6') return screen->returnMode;
    if (code[0] == '6' && code[1] == 'B') return MODE_MAIN_MENU;
    if (code[0] == '6' && code[1] == 'C') return MODE_CHANGE_PASSWORD;
    // A code that names no screen returns to the screen the request came from.
    for (const RequestScreen& request : kRequestScreens) {
        if (request.request == pendingRequest) return request.mode;
    }
    return MODE_MAIN_MENU;
}

// An unlisted character gives '\0', which the result screen passes on to DrawScreenBehind as it
// is.
char ResultBackground(char first) {
    const ResultScreen* const screen = FindResultScreen(first);
    return screen != nullptr ? screen->background : '\0';
}

// Runs once per frame while the result is shown. Frame 0 prepares the click area and input state,
// and later frames rely on that. Keys are handled before drawing and the click after it, and
// either way out returns without flipping.
void screens::ScreenLoginResult(CGame& game) {
    const Point box = BoxOffset();
    if (game.screenFrame == 0) {
        game.loginResultMouse = std::make_unique<CMouseInterface>();
        // The single area added, so a click on it is reported as item 1 below.
        AddBox(*game.loginResultMouse, Moved(kOkButton, box));
        // Key presses left over from the previous screen are dropped here; otherwise an Enter that
        // sent the request could close the box before it is seen.
        ConsumeEnterKey(game);
        ConsumeEscapeKey(game);
        ConsumeMenuMove(game);
        // Restarts the timing of TurnPreview from now instead of from a time left by another
        // screen.
        game.previewTurnTime = game.frameTime;
        // Both tests are needed, since the sound slot can be null even when sound is available.
        if (game.soundAvailable != 0 && game.soundsE[kEffectAmbientLoop] != nullptr) {
            game.soundsE[kEffectAmbientLoop]->Stop(0);
        }
    }
    AdvanceScreenFrame(game, kScreenFrameHold);
    if (game.escapePressed == 1 || game.enterPressed == 1) {
        ConsumeEnterKey(game);
        LeaveResult(game);
        return;
    }

    const MouseReading mouse = ReadMouse(game);
    game.display.ClearDrawSurface();
    DrawScreenBehind(game, ResultBackground(game.screenCode[0]));
    const Box screen = ScreenBox();
    // The shade must fall between the background and the box: it darkens what is already drawn,
    // and the box and its text then stay at full brightness.
    game.display.ShadeBox(screen.left, screen.top, screen.right, screen.bottom, SHADE_HALF);
    DrawSpriteFrame(game, kMessageBoxSprite, box.x + 162, box.y + 125, kMessageBoxFrame,
                    game.frameTime);
    const bool pointed = Inside(Moved(kOkButton, box), mouse.x, mouse.y);
    game.DrawInterfaceSprite(kArtSprite, box.x + 370, box.y + 244, kOkFrame + (pointed ? 1 : 0), 0,
                             0);
    DrawResultText(game, box);

    if (ClickedItem(game.loginResultMouse.get(), mouse) == 1) {
        LeaveResult(game);
        return;
    }
    TurnPreview(game);
    DrawCursor(game, mouse, 0, game.frameTime);
    Flip(game);
}

// Runs once per frame while the form is open. Keys may move the focus first, then the text input
// is made to follow it, then the form is drawn, and last the mouse may submit, cancel or move the
// focus. A focus change made by the mouse therefore reaches the text input in the next frame.
void screens::ScreenChangePassword(CGame& game) {
    const Point o = BySize(kPasswordOffsets);
    if (game.screenFrame == 0) {
        // Closes any input the previous screen left open before this screen starts its own.
        game.EndTextInput();
        game.changePasswordMouse = std::make_unique<CMouseInterface>();
        // Fields first and then OK and Cancel, matching PasswordItem. Another order would make
        // clicks act on the wrong item.
        for (const int top : kPwRowTops) {
            game.changePasswordMouse->AddRect(o.x + 300, o.y + top, o.x + 425,
                                              o.y + top + kPwRowHeight);
        }
        for (const Box& button : {kPwOkBox, kPwCancelBox}) {
            AddBox(*game.changePasswordMouse, Moved(button, o));
        }
        // The account is filled in below, so typing starts at the old password.
        game.menuFocus = kPwOld;
        game.menuItemCount = kPwItemCount;
        ConsumeEnterKey(game);
        ConsumeMenuMove(game);
        // Clears what an earlier visit to the form left in these buffers. The zeros also provide
        // the terminator for the copy below.
        std::memset(game.passwordFormAccount, 0, sizeof(game.passwordFormAccount));
        std::memset(game.passwordFormOld, 0, sizeof(game.passwordFormOld));
        std::memset(game.passwordFormNew, 0, sizeof(game.passwordFormNew));
        std::memset(game.passwordFormConfirm, 0, sizeof(game.passwordFormConfirm));
        std::memset(game.accountEmail, 0, sizeof(game.accountEmail));
        // Copies at most one byte less than the buffer holds, so a longer account name is cut and
        // the last zero stays in place.
        std::memcpy(game.passwordFormAccount, game.accountName,
                    strnlen(game.accountName, sizeof(game.passwordFormAccount) - 1));
        // Set equal to menuFocus because the input is opened right here; a difference would make
        // the focus check below close it and open it again.
        game.inputFocus = kPwOld;
        StartPasswordInput(game, o, kPwOld);
        game.ClearTextInput();
        game.previewTurnTime = game.frameTime;
    }
    AdvanceScreenFrame(game, kScreenFrameHold);
    TurnPreview(game);

    TakeFormMoveRequest(game, kPwNew);

    // Returning from the lambda does not leave the screen, so each use is followed by a return
    // before the released mouse object can be read.
    const auto cancel = [&game](int8_t mode) {
        game.SetGameMode(mode);
        game.changePasswordMouse.reset();
    };
    if (game.enterPressed == 1) {
        PlayClick(game);
        ConsumeEnterKey(game);
        if (game.menuFocus >= kPwAccount && game.menuFocus <= kPwEmail) {
            // Enter in a field moves to the next item, and from the email field (5) it arrives at
            // OK (6).
            game.menuFocus = static_cast<uint8_t>(game.menuFocus + 1);
        } else if (game.menuFocus == kPwOk) {
            // When the submission is refused, the frame carries on and the form is drawn again.
            if (SubmitPasswordChange(game, false)) return;
        } else if (game.menuFocus == kPwCancel) {
            cancel(MODE_SELECT_CHARACTER);
            return;
        }
    }
    if (game.escapePressed == 1) {
        // Escape goes to the main menu, whereas the Cancel button returns to character selection.
        cancel(MODE_MAIN_MENU);
        ConsumeEscapeKey(game);
        return;
    }
    // Brings the text input in line with the focus. The old input is closed first, a new one is
    // opened only for a field, and inputFocus records the result so that this runs once per
    // change. On a button no input is open.
    if (game.menuFocus != game.inputFocus) {
        game.EndTextInput();
        if (game.menuFocus >= kPwAccount && game.menuFocus <= kPwEmail) {
            StartPasswordInput(game, o, game.menuFocus);
        }
        game.inputFocus = game.menuFocus;
    }

    game.display.ClearDrawSurface();
    DrawSelectCharacter(game, 0, 0, 0, 0, 1);
    game.DrawInterfaceSprite(kMessageBoxSprite, o.x + 153, o.y + 112, kPwBoxFrame, 0, 0);
    game.DrawInterfaceSprite(kTitleSprite, o.x + 153, o.y + 112, kPwTitleFrame, 0, 0);
    // These two wells belong to the confirmation and email rows, one pixel below the row tops 220
    // and 244.
    game.DrawInterfaceSprite(kMessageBoxSprite, o.x + 310, o.y + 221, kPwFieldFrame, 0, 0);
    game.DrawInterfaceSprite(kMessageBoxSprite, o.x + 310, o.y + 245, kPwFieldFrame, 0, 0);
    for (size_t i = 0; i < kPwLabels.size(); ++i) {
        game.DrawText(o.x + 206, o.y + kPwTextY[i], kPwLabels[i], RGB(25, 35, 25));
    }
    DrawPasswordFields(game, o);
    const bool complete = PasswordFormComplete(game, game.menuFocus == kPwEmail);
    game.DrawCenteredText(o.x + 153, o.x + 487, o.y + 268,
                          "Enter your new password. Password should", 0, 0, 0);
    game.DrawCenteredText(o.x + 153, o.x + 487, o.y + 283,
                          "be at least 8 letters. The new password", 0, 0, 0);
    game.DrawCenteredText(o.x + 153, o.x + 487, o.y + 298,
                          "must be different with the previous one.", 0, 0, 0);
    // OK lights up when it has the focus and the form is complete, while Cancel needs only the
    // focus.
    game.DrawInterfaceSprite(kArtSprite, o.x + kPwOkBox.left, o.y + kPwOkBox.top,
                             kPwOkFrame + (complete && game.menuFocus == kPwOk ? 1 : 0), 0, 0);
    game.DrawInterfaceSprite(kArtSprite, o.x + kPwCancelBox.left, o.y + kPwCancelBox.top,
                             kPwCancelFrame + (game.menuFocus == kPwCancel ? 1 : 0), 0, 0);

    const MouseReading mouse = ReadMouse(game);
    DrawCursor(game, mouse, 0, game.frameTime);
    const int clicked = ClickedItem(game.changePasswordMouse.get(), mouse);
    if (clicked != 0) {
        PlayClick(game);
        // A click on a field just moves the focus; the check on inputFocus opens its input in the
        // next frame.
        if (clicked <= kPwFieldCount) {
            game.menuFocus = static_cast<uint8_t>(clicked);
        } else if (clicked == kPwOk) {
            if (SubmitPasswordChange(game, true)) return;
        } else if (clicked == kPwCancel) {
            cancel(MODE_SELECT_CHARACTER);
            return;
        }
    }
    // Runs after the click handling, so a pointer resting on a button keeps the focus there, even
    // against a keyboard move made in the same frame. Fields take the focus from the mouse only by
    // a click.
    if (Inside(Moved(kPwOkBox, o), mouse.x, mouse.y)) game.menuFocus = kPwOk;
    if (Inside(Moved(kPwCancelBox, o), mouse.x, mouse.y)) game.menuFocus = kPwCancel;
    Flip(game);
}

// Every way out of this notice ends the program; no other mode is set. Frame 0 closes the
// connection first, so it is already down while the notice is shown.
void screens::ScreenVersionMismatch(CGame& game) {
    const Point o = BySize(kNoticeOffsets);
    const Box screen = ScreenBox();
    if (game.screenFrame == 0) {
        CloseGameConnection(game);
        game.versionMismatchMouse = std::make_unique<CMouseInterface>();
        // One area over the whole screen, so a click anywhere dismisses the notice. The extra 1
        // turns the right and bottom edges of ScreenBox into edges just past them.
        game.versionMismatchMouse->AddRect(0, 0, screen.right + 1, screen.bottom + 1);
        ConsumeEnterKey(game);
    }
    AdvanceScreenFrame(game, kNoticeFrameHold);
    game.display.ClearDrawSurface();
    // Releases the mouse object before ending the program. Both uses return at once, since the
    // click test and the flip must not follow.
    const auto end = [&game] {
        game.versionMismatchMouse.reset();
        EndProgram(game);
    };
    // Handled before anything is drawn, so the closing frame is never flipped to the screen.
    if (game.escapePressed != 0 || game.enterPressed != 0) {
        ConsumeEscapeKey(game);
        ConsumeEnterKey(game);
        end();
        return;
    }
    game.DrawInterfaceSprite(kVersionBackSprite, 0, 0, kVersionBackFrame, 1, 0);
    DrawSpriteFrame(game, kMessageBoxSprite, o.x + 162, o.y + 125, kMessageBoxFrame,
                    game.frameTime);
    const int left = o.x + kNoticeLeft;
    const int right = o.x + kNoticeRight;
    DrawCentredLine(game, left, right, o.y + 160,
                    "Client program version does not match with server!");
    DrawCentredLine(game, left, right, o.y + 180, "Download recent version and try again.");
    // The address comes from the client configuration, so it can change without touching this
    // screen.
    DrawCentredLine(game, left, right, o.y + 250, game.clientConfig.downloadPage);
    const MouseReading mouse = ReadMouse(game);
    DrawCursor(game, mouse, 0, game.frameTime);
    if (ClickedItem(game.versionMismatchMouse.get(), mouse) != 0) {
        end();
        return;
    }
    Flip(game);
}
