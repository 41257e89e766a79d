// The application core's state of the game object: the mode machine, window and key flags,
// countdowns, text entry, sound and display settings, the registry shortcuts and the owned
// sprite and sound tables.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>

#include "core/game_modes.h"
#include "data/game_records.h"
#include "media/sound.h"
#include "media/sprite.h"

struct LoaderArchives;

struct CoreState {
    // ---- Mode machine ----
    int8_t gameMode = MODE_LOADING;
    uint8_t screenFrame = 0;     // frames since the last mode change
    uint32_t frameTime = 0;      // clock at the start of the frame
    uint32_t modeStartTime = 0;  // frame time of the last mode change
    char worldName[32] = {};
    int8_t loadingStep = 0;  // the loader's next step, also its progress percentage
    // The archives the loader holds open until its last step (see core/loader.cpp).
    std::shared_ptr<LoaderArchives> loaderArchives;
    // Set by a frame after which the next pass would draw nothing: the message loop may then
    // wait for input, a socket or the timer, until the clock reaches frameRestUntil at most.
    uint8_t frameMayRest = 0;
    uint32_t frameRestUntil = 0;

    // ---- Start-up: the command line and the colour tables ----
    char commandLineCopy[256] = {};
    // The first five tokens of the command line; token 0 goes to the login requests.
    char commandTokens[5][120] = {};
    char firstTokenLower[120] = {};  // token 0 in lower case
    // Tint colours by colour index, as components of the display's pixel format.
    int16_t colourTableR[45] = {};
    int16_t colourTableG[45] = {};
    int16_t colourTableB[45] = {};
    int16_t weaponColourTableR[45] = {};
    int16_t weaponColourTableG[45] = {};
    int16_t weaponColourTableB[45] = {};

    // ---- Window, activation and keys ----
    int32_t appActive = 0;
    int32_t backgroundDirty = 0;
    int32_t windowsKeyAllowed = 1;
    uint8_t screenSize800Requested = 1;
    uint8_t screenSize640Requested = 0;
    uint8_t screenSize1024Requested = 0;
    int32_t ctrlDown = 0;
    // The letters pressed while Ctrl was held (bit 0 for A) and not released since. A letter
    // released after Ctrl, in the frame of Ctrl's release or the next, still acts as Ctrl with
    // it: a chord sent as one burst can arrive with Ctrl's release first, and the frames may
    // fall between its key messages.
    uint32_t ctrlChordLetters = 0;
    uint8_t framesSinceCtrl = 0;  // frames begun since a chord's letter or Ctrl was held
    int32_t shiftDown = 0;
    int32_t enterPressed = 0;
    int32_t escapePressed = 0;
    int32_t menuMoveRequest = 0;  // arrow released: 1 up, 2 right, 3 down, 4 left
    int16_t idleSeconds = 0;      // seconds since the last key release
    // Alt+Enter re-opens the display only after the local command that enables it.
    int32_t toggleScreenEnabled = 0;

    // ---- Countdowns: seconds left, 255 = not running ----
    uint8_t logoutCountdown = 0;
    uint32_t logoutCountdownTime = 0;
    int32_t forcedLogout = 0;  // the running logout countdown was started by the server
    uint8_t changeCityCountdown = 0;
    uint32_t changeCityCountdownTime = 0;
    int32_t restartCountdown = -1;  // -1 = not running
    uint32_t restartCountdownTime = 0;

    // ---- Text entry ----
    char* textInputBuffer = nullptr;  // the caller's buffer of the current input
    int32_t textInputActive = 0;
    uint8_t textInputMaxLength = 0;  // the buffer's size, terminator included
    int32_t textInputX = 0;
    int32_t textInputY = 0;
    char imeComposition[5] = {};  // the open composition: at most 4 bytes, terminated
    char textBuffer[128] = {};    // shared scratch text; the drawn input line is built here

    // ---- Sound ----
    int32_t soundAvailable = 0;
    int32_t soundOn = 0;
    int32_t musicOn = 0;
    int32_t soundVolume = 0;
    int32_t musicVolume = 0;

    // ---- Settings ----
    int32_t detailLevel = 2;
    int32_t whispersOn = 1;
    int32_t shoutsOn = 1;
    int32_t netGraph = 1;
    int32_t settingM = 1;
    int32_t transparentBag = 0;
    int32_t lowSprites = 0;
    int32_t redSteps = 0;
    int32_t candySize = 0;
    int32_t groundItemLimit = 0;
    int32_t showItemBoxes = 0;
    int32_t showAfk = 0;
    int32_t showSteps = 0;
    int32_t hideTrees = 0;
    int32_t showColours = 0;
    int32_t showShadows = 0;
    int32_t showStars = 0;
    int32_t showGlares = 0;
    // Options of the per-character settings file; see core/settings_file.cpp for their keys.
    int32_t autoScreenshot = 0;
    int32_t guideMapZoom = 0;
    int16_t hudStyle = 0;  // icon bar: 0 full, 1 small, 2 none
    int32_t showGrid = 0;
    int16_t gridColour = 0;  // 0..9, odd colours are the transparent variants
    int32_t gridTransparent = 0;
    int32_t transparentDialogs = 0;
    int32_t npcHealthBar = 0;
    int16_t resolutionSetting = 0;
    int32_t roofs = 0;
    int32_t staggerDamage = 0;
    int32_t showShine = 0;
    int32_t oldCamera = 0;
    int32_t questHelper = 0;

    // Safe attack mode (the server's notice turns it on and off): the combat icon shows it.
    uint8_t safeAttackMode = 0;

    // ---- The in-world frame and the 200 ms tick ----
    // When each timed duty last ran (clock ms); the first in-world frame sets them all to now,
    // so no duty fires for time spent outside the world.
    uint32_t timerStamp150ms = 0;
    uint32_t timerStamp2s = 0;
    uint32_t timerStamp5s = 0;
    uint32_t timerStamp8s = 0;
    uint32_t timerStampKeepAlive = 0;
    // The frame's own clocks: the frame-rate sample, the effect icons' second, the idle second.
    uint32_t frameStamps[3] = {};
    uint32_t experienceChangeTime = 0;  // when the experience last changed (level-up shot)
    uint32_t observerTime = 0;          // the observer camera's last step
    int32_t frameCounter = 0;           // drawn frames count 256, skipped ones 1
    int32_t fps = 0;
    uint32_t lastChatSendTime = 0;
    // The server's free-command notice: the next tick lets the player send a motion again.
    int32_t freeCommandPending = 0;
    // What the server was last told of the window: 0 active, 1 inactive.
    int32_t focusNoticeState = 0;
    // The automatic screenshot after a level-up waits for the experience to settle.
    int32_t levelUpScreenshotPending = 0;
    // "Level up!" shows yellow the first time, white from then on.
    int32_t levelUpNoticeShown = 0;
    // The candy hot keys, enabled by the server.
    uint8_t rankFlagA = 0;
    uint8_t rankFlagB = 0;
    // The ground item last asked about (its sprite and frame, its map cell) and when.
    int16_t groundItemHoverX = 0;
    int16_t groundItemHoverY = 0;
    uint32_t groundItemHoverTime = 0;
    int16_t lastGroundItemCellX = 0;
    int16_t lastGroundItemCellY = 0;
    // The chat line being typed and the last one sent.
    char chatInput[65] = {};
    char lastChatLine[65] = {};

    // ---- Registry shortcuts: -1 = none ----
    int16_t selectedMagic = 0;
    int16_t hotkeys[6] = {-1, -1, -1, -1, -1, -1};
    int16_t hotkeySelection = 0;

    // ---- Owned sprites and sounds ----
    std::array<std::unique_ptr<CSprite>, 27500> sprites;
    std::array<std::unique_ptr<CSprite>, 1000> tileSprites;
    std::array<std::unique_ptr<CSprite>, 300> effectSprites;
    std::array<std::unique_ptr<CSoundBuffer>, 200> soundsC;
    std::array<std::unique_ptr<CSoundBuffer>, 200> soundsM;
    std::array<std::unique_ptr<CSoundBuffer>, 200> soundsE;
    std::unique_ptr<CSoundBuffer> music;
    // The ground item under the cursor, for its tooltip.
    std::unique_ptr<CItem> groundItemInfo;

    // Ends text entry and the countdowns of the previous character and marks the background
    // for a redraw. (The settings are read again by the reset's caller.)
    void ResetCoreForNewCharacter() {
        textInputActive = 0;
        textInputBuffer = nullptr;
        logoutCountdown = 255;
        logoutCountdownTime = 0;
        // A logout the server forced on the previous character must not make the next one deaf
        // to the close request.
        forcedLogout = 0;
        changeCityCountdown = 255;
        changeCityCountdownTime = 0;
        backgroundDirty = 1;
        // The next character's server has been told nothing of the window yet, and a
        // free-command notice of the last one must not unlock the next one's first step.
        focusNoticeState = 0;
        freeCommandPending = 0;
        // The previous character's attack mode, and its level-up shot that never came.
        safeAttackMode = 0;
        levelUpScreenshotPending = 0;
        // The ground item the last character asked about, and its description: a cursor
        // resting on the same cell and picture would otherwise show that item's tooltip and
        // never ask the next character's server.
        groundItemHoverX = 0;
        groundItemHoverY = 0;
        groundItemHoverTime = 0;
        lastGroundItemCellX = 0;
        lastGroundItemCellY = 0;
        groundItemInfo.reset();
        // The last character's chat line (End recalls it, Enter starts with its channel sign),
        // and the bag slot or spell it equipped or cast last, which Ctrl and an F key would bind:
        // the stored hot keys stay, as they do between runs, but not what the last session chose.
        std::memset(lastChatLine, 0, sizeof(lastChatLine));
        hotkeySelection = -1;
    }
};
