// The front-end screens' state of the game object: focus and item count of the current screen,
// the result code and message text, the click rectangles each screen owns, the turning
// character preview and the names and texts typed into the account and character forms.
#pragma once

#include <cstdint>
#include <memory>

#include "media/mouse_interface.h"

struct ScreensState {
    // ---- Screen pattern ----
    uint8_t menuFocus = 0;      // 1-based focused item of the current screen
    uint8_t menuItemCount = 0;  // how many items it has
    // The connection and result screens: background code, then result code. The message
    // screen: the whole text.
    char screenCode[200] = {};
    // 1 while a connecting or waiting screen draws the screen behind it.
    int32_t connectingScreenShown = 0;
    // Set by the server's disconnect notice: the connection-lost screen returns at once.
    int32_t quickReturnOnLost = 0;

    // ---- Click rectangles, one set per screen that takes clicks ----
    std::unique_ptr<CMouseInterface> mainMenuMouse;
    std::unique_ptr<CMouseInterface> quitMouse;
    std::unique_ptr<CMouseInterface> loginMouse;
    std::unique_ptr<CMouseInterface> createAccountMouse;
    std::unique_ptr<CMouseInterface> selectCharacterMouse;
    std::unique_ptr<CMouseInterface> questionMouse;  // the in-use and deletion questions
    std::unique_ptr<CMouseInterface> createCharacterMouse;
    std::unique_ptr<CMouseInterface> loginResultMouse;
    std::unique_ptr<CMouseInterface> changePasswordMouse;
    std::unique_ptr<CMouseInterface> versionMismatchMouse;
    // The focus for which the current screen last started a text input.
    uint8_t inputFocus = 0;
    uint32_t screenAnimationTime = 0;  // last step of the selection screen's pulses

    // ---- Turning character preview (selection and creation screens) ----
    uint8_t previewDirection = 0;
    uint8_t previewFrame = 0;
    uint8_t previewTick = 0;
    uint32_t previewTurnTime = 0;  // when previewTick last grew
    uint32_t connectionLostTime = 0;
    // The main menu and the character selection have been shown once, and reported ready for
    // scripts that wait for them.
    bool mainMenuReported = false;
    bool selectCharacterReported = false;

    // ---- Texts typed into the forms ----
    char accountName[12] = {};
    char accountPassword[12] = {};
    char accountEmail[52] = {};
    char playerName[12] = {};
    char newPassword[12] = {};
    char newPasswordConfirm[12] = {};
    char mapName[12] = {};  // map code of the character entering the world
    // The sub-type of the enter-game request, or the slot 1 to 4 of the character to delete.
    int16_t enterGameSubType = 0;

    // The login screen's own texts.
    char loginAccountText[12] = {};
    char loginPasswordText[12] = {};

    // The account form's own texts; the e-mail address goes straight into accountEmail.
    char formAccountText[12] = {};
    char formPasswordText[12] = {};
    char formRetypeText[12] = {};
    char formQuizText[44] = {};
    char formQuizUnderscored[45] = {};
    char formAnswerText[20] = {};
    char formExtraText1[16] = {};  // never filled by the form; only their joining hyphen shows
    char formExtraText2[16] = {};
    // What the account form sends besides the name, password and e-mail address.
    struct CreateAccountFields {
        char quiz[45] = {};  // blanks turned into '_'
        char answer[20] = {};
        char joined[32] = {};  // the two extra texts joined by a hyphen
    } createAccountFields;

    // The password form's own texts.
    char passwordFormAccount[12] = {};
    char passwordFormOld[12] = {};
    char passwordFormNew[12] = {};
    char passwordFormConfirm[12] = {};

    // ---- Character creation ----
    // Gender, skin colour, hair style, hair colour, underwear colour, then strength, vitality,
    // dexterity, intelligence and magic; charisma apart.
    int16_t newCharacterValues[10] = {};
    int16_t newCharacterCha = 0;
    int32_t newCharacterPointsLeft = 0;
    char newCharacterName[12] = {};

    // The glare pulse that runs between 0 and -50 (the other two are the world's).
    int32_t glarePulse2 = 0;
    int32_t glarePulse2Rising = 0;

    ScreensState() = default;
    ScreensState(const ScreensState&) = delete;
    ScreensState& operator=(const ScreensState&) = delete;
    // The account's passwords do not outlive the game object.
    ~ScreensState() { ForgetSecrets(); }
    // Wipes every password the screens hold: the account's, the new ones and the forms' own.
    void ForgetSecrets();
};
