// CGame: the one game object. Every subsystem's state is a base struct of it, and most
// behaviour is its methods, defined in the subsystem's own folder.
#pragma once

#include <cstdint>

#include "actors/actors_state.h"
#include "core/core_state.h"
#include "data/curse.h"
#include "data/data_state.h"
#include "features/features_state.h"
#include "media/display.h"
#include "media/misc.h"
#include "media/mouse.h"
#include "media/sound.h"
#include "net/net_state.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "ui/ui_state.h"
#include "ui_town/town_state.h"
#include "world/world_state.h"

class CGame : public CoreState,
              public DataState,
              public NetState,
              public WorldState,
              public ActorsState,
              public UiState,
              public TownState,
              public FeaturesState {
  public:
    // The game reaches the system only through this platform: clock, events, display, input,
    // audio, sockets, files and the key-value store.
    explicit CGame(platform::Platform& host);
    virtual ~CGame();
    CGame(const CGame&) = delete;
    CGame& operator=(const CGame&) = delete;

    platform::Platform& host;

    // Embedded objects, constructed in this order and destroyed in the reverse.
    CMisc misc;
    DXC_dinput input;
    DXC_ddraw display;
    YWSound sound;
    CCurse curse;

    // ==== Application core ====
    // Initialisation once the window exists; 1 on success, 0 after its message box.
    int Init(const char* commandLine);
    // Releases everything the object owns; runs when the main window is destroyed.
    void Shutdown();
    // Empties the state of the previous character before a character enters the world.
    void ResetGameState();
    // Brings back the lost surfaces of the three sprite tables after the display lost them.
    void RestoreSprites();
    // Frees sprite surfaces not drawn for 60 s and sound buffers not played for 30 s.
    void ReleaseIdleResources();
    // The one way to change the game mode.
    void SetGameMode(int8_t mode);
    // One frame: takes the frame time and runs the screen of the current mode.
    void RunFrame();
    // Closes the game connection and quits, in the world only.
    void OnLeaveWorldRequest();
    // Asks for the main window to be destroyed, which shuts the program down.
    void DestroyMainWindow();
    void OnTimerTick();
    void HandleKeyDown(uintptr_t virtualKey);
    void HandleKeyUp(uintptr_t virtualKey);
    void HandleSysKeyDown(uintptr_t virtualKey);
    void HandleSysKeyUp(uintptr_t virtualKey);
    // Offers a window message to text entry; true when it was consumed.
    bool HandleTextInputMessage(const platform::Message& message);
    void LoadSettings();
    void LoadRegistrySettings();
    void SaveRegistrySettings();
    void ScreenLoading(bool drawProgress);
    void ScreenInWorld();

    // ==== Graphics, sound and input ====
    void PlaySoundEffect(char kind, int number, int distance, int pan);
    // Sprite archive loaders: entries 0 .. count - 1 of "sprites\<name>.pak" (isPak) or .apk
    // into slots first .. of a sprite table, as far as the archive holds them. A missing
    // archive changes no slot; a damaged entry leaves its slot empty. Effects never follow
    // the time of day.
    void LoadSpriteArchive(const char* name, int16_t first, int16_t count, bool followsDayNight,
                           bool isPak);
    void LoadSpritePak(const char* name, int16_t first, int16_t count, bool followsDayNight);
    void LoadTileSpriteArchive(const char* name, int16_t first, int16_t count,
                               bool followsDayNight, bool isPak);
    void LoadEffectSpriteArchive(const char* name, int16_t first, int16_t count, bool ignored,
                                 bool isPak);
    // A one-pixel outline in the dialog frame colour over columns x..x+width, rows y..y+height.
    void DrawRectOutline(int x, int y, int width, int height);
    // The box (inclusive corners) at a quarter of its brightness.
    void DarkenBox(int x1, int y1, int x2, int y2);
    // Display-font text; colours are 0x00BBGGRR. Each call opens and closes the text bracket
    // itself, except DrawMaskedText when the caller already holds it (dcHeld non-zero).
    void DrawText(int x, int y, const char* text, uint32_t colorRef);
    void DrawShadowedText(int x, int y, const char* text, int r, int g, int b);
    void DrawCenteredText(int left, int right, int top, const char* text, int r, int g, int b);
    void DrawCenteredShadowedText(int left, int right, int top, const char* text, int r, int g,
                                  int b);
    void DrawMaskedText(int x, int y, const char* text, uint32_t colorRef, int masked, int style,
                        int dcHeld);
    // Bitmap-font text drawn glyph by glyph with font sprites; deltas are on the 5/6-bit
    // component scale.
    void DrawBitmapText(int x, int y, const char* text, int dR, int dG, int dB);
    void DrawSpacedBitmapText(int x, int y, const char* text, int r, int g, int b);
    void DrawStyledBitmapText(int x, int y, const char* text, int dR, int dG, int dB,
                              int additive, int style);
    void DrawBitmapDigits(int x, int y, const char* text, int r, int g, int b);

    // ==== Game data ====
    // The start-up readers of the configuration files (the parsers are DataState's). Each
    // returns 1 on success and 0 when its file is missing or wrong.
    int LoadBuildItemConfig();
    int LoadItemNames();
    int LoadMagicConfig();
    int LoadSkillConfig();
    // A missing file leaves the list empty and is no failure.
    void LoadGameMessageList();
    // MSG_NEWS_TEXT: the whole message and its length.
    void OnMsgNewsText(const uint8_t* message, uint32_t length);

    // ==== Network ====
    void OnGameSocketEvent(uintptr_t wParam, intptr_t lParam);
    void OnLoginSocketEvent(uintptr_t wParam, intptr_t lParam);

    // ==== Front-end screens ====
    void ScreenMainMenu();
    void ScreenConnecting();
    void ScreenConnectionLost();
    void ScreenMessage();
    void ScreenWaitingResponse();
    void ScreenQuit();
    void ScreenCreateAccount();
    void ScreenLogin();
    void ScreenSelectServer();
    void ScreenCharacterInUse();
    void ScreenSelectCharacter();
    void ScreenDeleteCharacter();
    void ScreenCreateCharacter();
    void ScreenLoginResult();
    void ScreenChangePassword();
    void ScreenVersionMismatch();
    int DrawLoadingScreen();

    // ==== Dialog framework ====
    // The id of the topmost open dialog, the bottom panel not counted; 0 when none.
    int TopmostDialog() const;
    // Default position and size of every dialog for the screen size, and a few presets.
    void InitDialogLayout();
    // A one-pixel line in the dialog frame colour: kind 1 to the right, kind 2 downwards.
    void DrawFrameLine(int kind, int length, int x, int y);

  private:
    // The loader as a frame: with its progress screen.
    void ScreenLoadingFrame();
    // A black frame, flipped; restores the sprites when the display lost its surfaces.
    void PresentBlankFrame();
};
