// The login and account creation screens: the login box with its two fields, the account form
// with its six, and the wiping of the passwords the screens hold.
#include <array>
#include <cstdio>
#include <cstring>

#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "kit/kit.h"
#include "media/display.h"
#include "media/text_draw.h"
#include "net/message_ids.h"
#include "screens/screen_kit.h"
#include "screens/screens.h"

namespace {

using namespace screen_kit;

// Each screen function runs one frame of its screen: on frame zero it builds the click rectangles
// and empties the fields, and then it takes keys, moves the text input and reads the mouse. The
// item in use is held in menuFocus, while inputFocus remembers the item the text input was last
// set for; when they differ, the running input is ended and one is started if the new item is a
// field. Leaving by a request or a cancel frees the screen's mouse object and returns before the
// flip. Typed text stays in the screen's own fields until a request starts, when it is copied to
// accountName and accountPassword.
constexpr int8_t kButtonSprite = 71;
constexpr uint8_t kNameInputLength = 11;

// ---- Login screen ----

enum LoginItem : uint8_t { kLoginAccount = 1, kLoginPassword, kLoginConnect, kLoginCancel };
// Must equal the last value of LoginItem. Rectangle i of a layout belongs to item i + 1, because
// click results are compared directly with the enum values.
constexpr uint8_t kLoginItemCount = 4;

// Clicks and hovering use separate boxes, which at 800x600 differ by a few pixels. Only the two
// buttons have a hover box, so passing over a text field does not take the focus from another one.
struct LoginLayout {
    std::array<Box, kLoginItemCount> rects;  // click rectangles in item order
    Box connectHover;
    Box cancelHover;
};

// One entry per layout row: 640x480, 800x600, 1024x768. These are final screen pixels and do not
// go through Scaled, so moving something in DrawLoginBox means changing all three entries by hand.
constexpr std::array<LoginLayout, 3> kLoginLayouts = {{
    {{{{287, 183, 437, 204}, {287, 208, 437, 227}, {156, 299, 255, 326}, {405, 304, 483, 326}}},
     {156, 299, 255, 326},
     {405, 304, 483, 326}},
    {{{{360, 230, 545, 258}, {360, 260, 545, 281}, {198, 373, 310, 403}, {511, 377, 600, 402}}},
     {197, 373, 311, 404},
     {510, 375, 600, 404}},
    {{{{460, 295, 695, 321}, {460, 336, 695, 360}, {254, 480, 410, 516}, {625, 482, 755, 512}}},
     {254, 480, 410, 516},
     {625, 482, 755, 512}},
}};

// The login box is laid out for 800x600 and scaled, in hundredths, for the other sizes.
constexpr std::array<int, 3> kLoginBoxScale = {80, 100, 128};
// Index of the 800x600 entry in the tables above, compared with LayoutRow() when the fields are
// shaded.
constexpr int kLoginBoxMiddleRow = 1;

// Multiplies before dividing, so the fraction is lost only once, at the end. For 365 this gives
// 292 at 640x480, 365 at 800x600 and 467 at 1024x768.
int Scaled(int value) {
    return value * BySize(kLoginBoxScale) / 100;
}

// Where the box draws the account text and the password. A field's text input starts at the
// same place, so that a text keeps its place, inside its field, when the focus comes or goes.
constexpr Point kAccountTextAt = {365, 235};
// At 640x480 this becomes (292, 212), inside the password field's click rectangle, which spans
// rows 208 to 227.
constexpr Point kPasswordTextAt = {365, 265};

Point ScaledPoint(Point at) {
    return {Scaled(at.x), Scaled(at.y)};
}

// The input is given the game's own array and not a copy; the screen later reads the typed text
// from that same array. The place is passed unscaled.
void StartLoginInput(CGame& game, Point at, char* text) {
    const Point scaled = ScaledPoint(at);
    game.StartTextInput(scaled.x, scaled.y, kNameInputLength, text);
}

// ---- Account creation screen ----

constexpr uint8_t kAccountFieldCount = 6;
// Items 1 to 6 are the fields and the buttons follow, so button b is item kAccountCreate + b.
// Drawing, hovering and clicking all rely on this numbering.
constexpr uint8_t kAccountCreate = 7;
constexpr uint8_t kAccountClear = 8;
constexpr uint8_t kAccountCancel = 9;
// Also the last item's number: stepping forward from 9 wraps to 1, and stepping back from 1 gives
// 9.
constexpr uint8_t kAccountItemCount = 9;

struct Rows {
    int top;
    int bottom;
};

// The tables below fill this by position, so a member that is added or moved must be added or
// moved in each of them too. Shades run from shadeLeft to fieldRight, but the clickable part of a
// row starts at fieldLeft, which may lie further left.
struct AccountLayout {
    bool decorated;  // the darkened box, title, labels and field shades
    Box box;
    int labelLeft;
    int labelRight;
    int titleY;
    std::array<int, kAccountFieldCount> labelY;
    int shadeLeft;
    int fieldLeft;
    int fieldRight;
    std::array<Rows, kAccountFieldCount> fieldRows;
    int textX;
    std::array<int, kAccountFieldCount> textY;
    std::array<int, 3> buttonX;  // create, clear, cancel
    int buttonWidth;
    Rows buttonRows;
};

// Here fieldLeft is 173, left of the labels at 205, so a click on a label also focuses its field.
constexpr AccountLayout kAccountSmall = {
    true,
    {166, 116, 473, 353},
    205,
    285,
    125,
    {166, 190, 214, 238, 262, 286},
    316,
    173,
    467,
    {{{162, 183}, {186, 207}, {210, 231}, {234, 255}, {258, 279}, {282, 303}}},
    321,
    {168, 192, 216, 240, 264, 288},
    {189, 284, 380},
    73,
    {325, 343},
};

// Here the clickable part starts at 394, the same column as the shade, so clicks on the labels do
// nothing.
constexpr AccountLayout kAccountMiddle = {
    true,
    {211, 145, 591, 444},
    232,
    370,
    155,
    {208, 239, 268, 298, 330, 360},
    394,
    394,
    580,
    {{{202, 228}, {232, 258}, {263, 288}, {293, 320}, {325, 350}, {355, 379}}},
    397,
    {209, 240, 269, 298, 327, 357},
    {275, 370, 466},
    73,
    {408, 423},
};

// At 1024x768 the form keeps the 640x480 places over the background, without decorations.
constexpr AccountLayout kAccountLarge = [] {
    // Starting from a copy keeps both sizes in step when the small form is changed. The title and
    // label places come along unused, since DrawAccountDecorations returns before reading them.
    AccountLayout layout = kAccountSmall;
    layout.decorated = false;
    return layout;
}();

// In layout row order, like kLoginLayouts.
constexpr std::array<AccountLayout, 3> kAccountLayouts = {kAccountSmall, kAccountMiddle,
                                                          kAccountLarge};

// Same order as AccountFields and the per-field rows of AccountLayout; one index is used for all
// of them.
constexpr std::array<const char*, kAccountFieldCount> kAccountLabels = {
    "Account", "Password", "RePassword", "Mail", "Quiz", "Answer"};
// Sprite 71 frames of create, clear and cancel: normal, then focused.
constexpr std::array<int, 3> kAccountButtonFrames = {24, 26, 16};

// Kept as separate parts because plain text is drawn from three numbers, while masked text takes
// one RGB value.
constexpr int kGreenR = 100, kGreenG = 200, kGreenB = 100;
constexpr int kRedR = 200, kRedG = 100, kRedB = 100;
// Number of characters compared between the password and its repetition. Shorter ones must agree
// to their end, since the terminator is compared as well: "abc" and "abcd" differ at the fourth
// character.
constexpr size_t kPasswordCompared = 10;

// Serves both the click rectangles and the hover test, so the two cannot drift apart. Button 1 of
// the small form gives 284, 325, 357, 343.
Box AccountButtonBox(const AccountLayout& layout, size_t button) {
    const int left = layout.buttonX[button];
    return {left, layout.buttonRows.top, left + layout.buttonWidth, layout.buttonRows.bottom};
}

// The text pointer leads into the CGame the entry was made from and owns nothing.
struct AccountField {
    char* text;
    uint8_t maxLength;
    bool masked;
};

// Item n is found at index n - 1. The table is built anew on each call because its pointers belong
// to the game passed in.
std::array<AccountField, kAccountFieldCount> AccountFields(CGame& game) {
    return {{{game.formAccountText, kNameInputLength, false},
             {game.formPasswordText, kNameInputLength, true},
             {game.formRetypeText, kNameInputLength, true},
             {game.accountEmail, 31, false},
             {game.formQuizText, sizeof(game.formQuizText), false},
             {game.formAnswerText, sizeof(game.formAnswerText) - 1, false}}};
}

// The quiz is judged by formQuizUnderscored, not by the typed text, so that copy must be brought
// up to date before this is called. ScreenCreateAccount does so in each frame before it draws the
// buttons or acts on Enter and clicks.
bool AccountFormValid(const CGame& game) {
    const CMisc& misc = game.misc;
    return game.formAccountText[0] != '\0' && misc.IsAlphanumeric(game.formAccountText) != 0 &&
           game.formPasswordText[0] != '\0' && misc.IsAlphanumeric(game.formPasswordText) != 0 &&
           game.formRetypeText[0] != '\0' &&
           SameText(game.formRetypeText, game.formPasswordText, kPasswordCompared) &&
           misc.IsEmailAddress(game.accountEmail) != 0 && game.formQuizUnderscored[0] != '\0' &&
           game.formAnswerText[0] != '\0';
}

// Empties the typed fields along with what is derived from them. Clearing formQuizUnderscored as
// well makes the form invalid at once, without waiting for the next frame to rebuild it. The focus
// is left where it is.
void ClearAccountForm(CGame& game) {
    std::memset(game.formAccountText, 0, sizeof(game.formAccountText));
    std::memset(game.formPasswordText, 0, sizeof(game.formPasswordText));
    std::memset(game.formRetypeText, 0, sizeof(game.formRetypeText));
    std::memset(game.accountEmail, 0, sizeof(game.accountEmail));
    std::memset(game.formQuizText, 0, sizeof(game.formQuizText));
    std::memset(game.formQuizUnderscored, 0, sizeof(game.formQuizUnderscored));
    std::memset(game.formAnswerText, 0, sizeof(game.formAnswerText));
    std::memset(game.formExtraText1, 0, sizeof(game.formExtraText1));
    std::memset(game.formExtraText2, 0, sizeof(game.formExtraText2));
    // Drops the quiz, answer and joined text that an earlier submission copied here.
    game.createAccountFields = {};
}

// Sends the form when it is valid; true when the request started.
bool SubmitAccountForm(CGame& game) {
    // Checked before anything is copied, so a refused form leaves the account name and password in
    // use untouched.
    if (!AccountFormValid(game)) return false;
    SetField(game.accountName, game.formAccountText);
    SetField(game.accountPassword, game.formPasswordText);
    SetField(game.createAccountFields.quiz, game.formQuizUnderscored);
    SetField(game.createAccountFields.answer, game.formAnswerText);
    // The result is cut to the size of the field and is still terminated. With both parts empty it
    // is a single "-".
    std::snprintf(game.createAccountFields.joined, sizeof(game.createAccountFields.joined), "%s-%s",
                  game.formExtraText1, game.formExtraText2);
    // The call gets only a message and a code, so the account data above must already be in the
    // game's fields.
    game.StartLoginRequest(MSG_CREATE_ACCOUNT, "00");
    // The rectangles are gone from here on; the caller has to return on true and not look for
    // further clicks in this frame.
    game.createAccountMouse.reset();
    return true;
}

// Does nothing for the 1024x768 layout, which shows its fields and buttons straight on the
// background.
void DrawAccountDecorations(CGame& game, const AccountLayout& layout) {
    if (!layout.decorated) return;
    game.display.ShadeBox(layout.box.left, layout.box.top, layout.box.right, layout.box.bottom,
                          SHADE_HALF);
    game.DrawCenteredTitle(layout.box.left, layout.box.right, layout.titleY, "Create Account", 255,
                           200, 0);
    for (size_t i = 0; i < kAccountFieldCount; ++i) {
        game.DrawCenteredTitle(layout.labelLeft, layout.labelRight, layout.labelY[i],
                               kAccountLabels[i], 255, 255, 255);
        // Two passes over the box's own shade make the fields darker than the area around them.
        for (int pass = 0; pass < 2; ++pass) {
            game.display.ShadeBox(layout.shadeLeft, layout.fieldRows[i].top, layout.fieldRight,
                                  layout.fieldRows[i].bottom, SHADE_HALF);
        }
    }
}

// The fields that are not being edited, green when acceptable and red when not.
void DrawAccountFieldTexts(CGame& game, const AccountLayout& layout) {
    const CMisc& misc = game.misc;
    // These checks only choose a colour and are looser than AccountFormValid. An empty answer
    // counts as acceptable here, for example, yet keeps the form from being sent.
    const std::array<bool, kAccountFieldCount> acceptable = {
        misc.IsAlphanumeric(game.formAccountText) != 0,
        misc.IsAlphanumeric(game.formPasswordText) != 0,
        SameText(game.formRetypeText, game.formPasswordText, kPasswordCompared),
        misc.IsEmailAddress(game.accountEmail) != 0,
        true,
        true,
    };
    const std::array<AccountField, kAccountFieldCount> fields = AccountFields(game);
    for (size_t i = 0; i < kAccountFieldCount; ++i) {
        // The field with the focus is drawn by DrawTextInput in ScreenCreateAccount; drawing it
        // here too would put its text on the screen twice. Index i stands for item i + 1.
        if (game.menuFocus == i + 1) continue;
        const int x = layout.textX;
        const int y = layout.textY[i];
        const bool ok = acceptable[i];
        if (fields[i].masked) {
            const uint32_t colour = ok ? RGB(kGreenR, kGreenG, kGreenB) : RGB(kRedR, kRedG, kRedB);
            game.DrawMaskedText(x, y, fields[i].text, colour, 1, TEXT_SHADOW, 0);
        } else if (ok) {
            game.DrawShadowedText(x, y, fields[i].text, kGreenR, kGreenG, kGreenB);
        } else {
            game.DrawShadowedText(x, y, fields[i].text, kRedR, kRedG, kRedB);
        }
    }
}

// The item must be between 1 and kAccountFieldCount, since it indexes both tables without a check.
// The input that was running before is the caller's to end.
void StartAccountFieldInput(CGame& game, const AccountLayout& layout, uint8_t item) {
    const AccountField field = AccountFields(game)[item - 1u];
    game.StartTextInput(layout.textX, layout.textY[item - 1u], field.maxLength, field.text);
}

// Overwrites a secret so that the compiler cannot drop the stores as dead.
template <size_t N>
void Wipe(char (&field)[N]) {
    // Taking the array by reference fixes its size at compile time, so the whole field is
    // overwritten and not just the text up to its terminator. A bare pointer would not compile.
    volatile char* bytes = field;
    for (size_t i = 0; i < N; ++i) bytes[i] = 0;
}

}  // namespace

// Covers the password in use, the new one awaiting acceptance, and what was typed into the login,
// account and password change forms. The list is kept by hand: a new field that holds a password
// must be added here. Account names are kept.
void ScreensState::ForgetSecrets() {
    Wipe(accountPassword);
    Wipe(newPassword);
    Wipe(newPasswordConfirm);
    Wipe(loginPasswordText);
    Wipe(formPasswordText);
    Wipe(formRetypeText);
    Wipe(passwordFormOld);
    Wipe(passwordFormNew);
    Wipe(passwordFormConfirm);
}

void screens::ScreenSelectServer(CGame& game) {
    // Never the current mode: SetGameMode turns it into the login screen.
    ScreenLogin(game);
}

// Keys come first, then the text input follows the focus, and the mouse comes last. A focus change
// made by the mouse therefore reaches the text input only in the next frame.
void screens::ScreenLogin(CGame& game) {
    const LoginLayout& layout = BySize(kLoginLayouts);
    // Set-up depends on the screen being entered with screenFrame at zero. Otherwise loginMouse
    // would still be null, and ClickedItem would report no clicks.
    if (game.screenFrame == 0) {
        game.EndTextInput();
        game.loginMouse = std::make_unique<CMouseInterface>();
        // The order of adding gives the item numbers, so it must follow LoginItem.
        for (const Box& rect : layout.rects) AddBox(*game.loginMouse, rect);
        game.menuFocus = kLoginAccount;
        game.menuItemCount = kLoginItemCount;
        // An Enter or arrow key still pending from the screen before would otherwise act here at
        // once; Enter, for one, would move the focus on to the password.
        ConsumeEnterKey(game);
        ConsumeMenuMove(game);
        std::memset(game.loginAccountText, 0, sizeof(game.loginAccountText));
        std::memset(game.loginPasswordText, 0, sizeof(game.loginPasswordText));
        // Set together with menuFocus so that the comparison further down does not end and restart
        // the input begun here.
        game.inputFocus = kLoginAccount;
        StartLoginInput(game, kAccountTextAt, game.loginAccountText);
        game.ClearTextInput();
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    // Up and down go through all four items, while left and right only swap Connect and Cancel.
    TakeFormMoveRequest(game, kLoginConnect);

    // Connects when both fields hold something; true when the request started.
    const auto tryConnect = [&game](bool fromClick) {
        // A false result changes nothing, and the caller carries on with the frame.
        if (game.loginAccountText[0] == '\0' || game.loginPasswordText[0] == '\0') return false;
        if (fromClick) game.EndTextInput();
        SetField(game.accountName, game.loginAccountText);
        SetField(game.accountPassword, game.loginPasswordText);
        game.StartLoginRequest(MSG_ACCOUNT_LOGIN, "11");
        game.loginMouse.reset();
        return true;
    };
    // Only changes the mode and frees the rectangles; each caller must return afterwards.
    const auto cancel = [&game] {
        game.SetGameMode(MODE_MAIN_MENU);
        game.loginMouse.reset();
    };

    // Enter on the account moves to the password; on the password or Connect it tries to connect.
    // The key is consumed before it is acted on, so one press has one effect.
    if (game.enterPressed == 1) {
        PlayClick(game);
        ConsumeEnterKey(game);
        if (game.menuFocus == kLoginAccount) {
            game.menuFocus = kLoginPassword;
        } else if (game.menuFocus == kLoginPassword || game.menuFocus == kLoginConnect) {
            if (tryConnect(false)) return;
        } else if (game.menuFocus == kLoginCancel) {
            cancel();
            return;
        }
    }
    // Consumed even though the screen is being left, so that the main menu does not receive the
    // same press.
    if (game.escapePressed == 1) {
        game.EndTextInput();
        cancel();
        ConsumeEscapeKey(game);
        return;
    }
    // Moving to a button ends the input and starts none. Recording the focus afterwards keeps this
    // from running again in every frame.
    if (game.menuFocus != game.inputFocus) {
        game.EndTextInput();
        if (game.menuFocus == kLoginAccount) {
            StartLoginInput(game, kAccountTextAt, game.loginAccountText);
        } else if (game.menuFocus == kLoginPassword) {
            StartLoginInput(game, kPasswordTextAt, game.loginPasswordText);
        }
        game.inputFocus = game.menuFocus;
    }

    const MouseReading mouse = ReadMouse(game);
    const int clicked = ClickedItem(game.loginMouse.get(), mouse);
    if (clicked != 0) {
        PlayClick(game);
        if (clicked == kLoginAccount || clicked == kLoginPassword) {
            game.menuFocus = static_cast<uint8_t>(clicked);
        } else if (clicked == kLoginConnect) {
            if (tryConnect(true)) return;
        } else if (clicked == kLoginCancel) {
            cancel();
            return;
        }
    }
    // Tested after keys and clicks, so a pointer resting on a button brings the focus back there
    // in each frame, whatever the arrow keys did.
    if (Inside(layout.connectHover, mouse.x, mouse.y)) game.menuFocus = kLoginConnect;
    if (Inside(layout.cancelHover, mouse.x, mouse.y)) game.menuFocus = kLoginCancel;

    DrawLoginBox(game, game.loginAccountText, game.loginPasswordText, mouse.x, mouse.y, 0);
    EndFrameNoOp(0);
    Flip(game);
}

// Draws a complete login box from the texts passed in, but takes the focus and any running text
// input from the game. Coordinates are written for 800x600 and scaled. The caller must flip.
void screens::DrawLoginBox(CGame& game, const char* account, const char* password, int mouseX,
                           int mouseY, int unused) {
    (void)unused;
    game.display.ClearDrawSurface();
    DrawFullScreenBackground(game);
    game.display.ShadeBox(Scaled(196), Scaled(192), Scaled(602), Scaled(405), SHADE_HALF);
    // At 800x600 the two fields are shaded twice.
    const int fieldPasses = LayoutRow() == kLoginBoxMiddleRow ? 2 : 1;
    for (int pass = 0; pass < fieldPasses; ++pass) {
        game.display.ShadeBox(Scaled(358), Scaled(230), Scaled(544), Scaled(253), SHADE_HALF);
        game.display.ShadeBox(Scaled(358), Scaled(260), Scaled(544), Scaled(282), SHADE_HALF);
    }
    game.DrawCenteredTitle(Scaled(196), Scaled(602), Scaled(195), "Account Login", 255, 200, 0);
    game.DrawCenteredTitle(Scaled(260), Scaled(354), Scaled(235), "Account", 255, 255, 255);
    game.DrawCenteredTitle(Scaled(260), Scaled(354), Scaled(264), "Password", 255, 255, 255);
    game.DrawCenteredShadowedText(Scaled(265), Scaled(530), Scaled(308),
                                  "Enter Account name and password. If you don't have any account, "
                                  "log in after create new account.",
                                  255, 200, 0);

    const bool accountOk = game.misc.IsAlphanumeric(account) != 0;
    const bool passwordOk = game.misc.HasNoSpaces(password) != 0;
    // The focused field is left to DrawTextInput below, which would otherwise draw over the same
    // text.
    if (game.menuFocus != kLoginAccount) {
        const Point at = ScaledPoint(kAccountTextAt);
        if (accountOk) {
            game.DrawShadowedText(at.x, at.y, account, 200, 200, 200);
        } else {
            game.DrawShadowedText(at.x, at.y, account, 200, 100, 100);
        }
    }
    if (game.menuFocus != kLoginPassword) {
        const Point at = ScaledPoint(kPasswordTextAt);
        const uint32_t colour = passwordOk ? RGB(200, 200, 200) : RGB(200, 100, 100);
        game.DrawMaskedText(at.x, at.y, password, colour, 1, TEXT_SHADOW, 0);
    }
    // The argument tells whether the input is masked: 0 for the account, 1 for the password.
    if (game.textInputBuffer != nullptr) {
        if (game.menuFocus == kLoginAccount) game.DrawTextInput(0);
        if (game.menuFocus == kLoginPassword) game.DrawTextInput(1);
    }

    const bool ready = accountOk && account[0] != '\0' && passwordOk && password[0] != '\0';
    // Connect turns from white to the title's colour only when it has the focus and both texts
    // pass; Cancel needs just the focus.
    const bool connectLit = game.menuFocus == kLoginConnect && ready;
    game.DrawCenteredTitle(Scaled(197), Scaled(312), Scaled(379), "Connect", 255,
                           connectLit ? 200 : 255, connectLit ? 0 : 255);
    const bool cancelLit = game.menuFocus == kLoginCancel;
    game.DrawCenteredTitle(Scaled(510), Scaled(599), Scaled(379), "Cancel", 255,
                           cancelLit ? 200 : 255, cancelLit ? 0 : 255);
    // Passing 0 for either coordinate draws the box without a cursor.
    if (mouseX != 0 && mouseY != 0 && game.connectingScreenShown == 0) {
        DrawSpriteFrame(game, kCursorSprite, mouseX, mouseY, 0, game.frameTime);
    }
}

// Unlike the login screen, this one draws before it handles Enter and the mouse, so changes made
// by those show in the next frame. An early return skips the flip and leaves the half-drawn frame
// behind.
void screens::ScreenCreateAccount(CGame& game) {
    const AccountLayout& layout = BySize(kAccountLayouts);
    game.display.ClearDrawSurface();
    DrawFullScreenBackground(game);
    DrawAccountDecorations(game, layout);

    if (game.screenFrame == 0) {
        game.createAccountMouse = std::make_unique<CMouseInterface>();
        for (size_t i = 0; i < kAccountFieldCount; ++i) {
            game.createAccountMouse->AddRect(layout.fieldLeft, layout.fieldRows[i].top,
                                             layout.fieldRight, layout.fieldRows[i].bottom);
        }
        // Added after the six fields, which makes the buttons rectangles 7 to 9, matching their
        // item numbers.
        for (size_t b = 0; b < kAccountButtonFrames.size(); ++b) {
            AddBox(*game.createAccountMouse, AccountButtonBox(layout, b));
        }
        game.menuFocus = 1;
        game.menuItemCount = kAccountItemCount;
        ConsumeEnterKey(game);
        ConsumeMenuMove(game);
        ClearAccountForm(game);
        game.inputFocus = 1;
        StartAccountFieldInput(game, layout, 1);
        game.ClearTextInput();
    }
    AdvanceScreenFrame(game, kScreenFrameHold);

    if (game.menuMoveRequest == kMoveUp || game.menuMoveRequest == kMoveDown) {
        game.menuFocus =
            StepFocus(game.menuFocus, game.menuItemCount, game.menuMoveRequest == kMoveDown);
    }
    // Left and right have no use here, but consuming every request keeps them from lingering into
    // later frames.
    ConsumeMenuMove(game);

    const auto cancel = [&game] {
        game.SetGameMode(MODE_MAIN_MENU);
        game.createAccountMouse.reset();
    };
    if (game.escapePressed == 1) {
        cancel();
        ConsumeEscapeKey(game);
        return;
    }
    if (game.menuFocus != game.inputFocus) {
        game.EndTextInput();
        if (game.menuFocus >= 1 && game.menuFocus <= kAccountFieldCount) {
            StartAccountFieldInput(game, layout, game.menuFocus);
        }
        game.inputFocus = game.menuFocus;
    }
    // The range test also guards the index below, since the focus may be on a button.
    if (game.menuFocus >= 1 && game.menuFocus <= kAccountFieldCount &&
        game.textInputBuffer != nullptr) {
        game.DrawTextInput(AccountFields(game)[game.menuFocus - 1u].masked ? 1 : 0);
    }
    DrawAccountFieldTexts(game, layout);

    // Rebuilt from the typed quiz each frame, so the player goes on seeing spaces while the
    // request gets underscores: "my pet" is sent as "my_pet". It must come before
    // AccountFormValid, which reads this copy.
    SetField(game.formQuizUnderscored, game.formQuizText);
    game.misc.ReplaceChar(game.formQuizUnderscored, ' ', '_');
    const bool valid = AccountFormValid(game);

    for (size_t b = 0; b < kAccountButtonFrames.size(); ++b) {
        const bool focused = game.menuFocus == kAccountCreate + b;
        // The create button lights only on a form that may be sent.
        const bool lit = focused && (b != 0 || valid);
        // With Create focused, a valid form shows frame 25 and any other shows 24.
        game.DrawInterfaceSprite(kButtonSprite, layout.buttonX[b], layout.buttonRows.top,
                                 kAccountButtonFrames[b] + (lit ? 1 : 0), 0, 0);
    }
    const MouseReading mouse = ReadMouse(game);
    DrawCursor(game, mouse, 0, game.frameTime);

    // Acts on an item activated by Enter or a click; true when the screen was left.
    const auto activate = [&](uint8_t item) {
        if (item == kAccountCreate) return SubmitAccountForm(game);
        // Clearing stays on this screen, so it ends in false and the frame is finished normally.
        if (item == kAccountClear) {
            ClearAccountForm(game);
        } else if (item == kAccountCancel) {
            cancel();
            return true;
        }
        return false;
    };
    // Enter in a field moves one item on, so repeated presses lead from the account through the
    // answer to Create, and the next one submits.
    if (game.enterPressed == 1) {
        PlayClick(game);
        ConsumeEnterKey(game);
        if (game.menuFocus >= 1 && game.menuFocus <= kAccountFieldCount) {
            game.menuFocus = StepFocus(game.menuFocus, game.menuItemCount, true);
        } else if (activate(game.menuFocus)) {
            return;
        }
    }
    const int clicked = ClickedItem(game.createAccountMouse.get(), mouse);
    if (clicked != 0) {
        PlayClick(game);
        // A click on a field only moves the focus; the text input is switched in the next frame.
        if (clicked <= kAccountFieldCount) {
            game.menuFocus = static_cast<uint8_t>(clicked);
        } else if (activate(static_cast<uint8_t>(clicked))) {
            return;
        }
    }
    // A click on Clear leaves the focus on that button through this test, as the click itself does
    // not set it.
    for (size_t b = 0; b < kAccountButtonFrames.size(); ++b) {
        if (Inside(AccountButtonBox(layout, b), mouse.x, mouse.y)) {
            game.menuFocus = static_cast<uint8_t>(kAccountCreate + b);
        }
    }
    EndFrameNoOp(0);
    Flip(game);
}
