// CGame: the one game object. Every subsystem's state is a base struct of it. It declares the
// spine (construction, start-up, the frame, the window messages) and the services that other
// subsystems call; a function that only its own subsystem calls, and every row handler of a
// table, is a free function over CGame& declared in its subsystem's header.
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
#include "screens/screens_state.h"
#include "ui/ui_state.h"
#include "ui_town/town_state.h"
#include "world/player_state.h"
#include "world/world_state.h"

class CGame : public CoreState,
              public DataState,
              public NetState,
              public WorldState,
              public PlayerState,
              public ActorsState,
              public ScreensState,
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
    // Text entry: one input at a time edits the caller's buffer of maxLength bytes (terminator
    // included) drawn at (x, y). Starting keeps the buffer's content; mode 1 draws it masked.
    void StartTextInput(int x, int y, uint8_t maxLength, char* buffer);
    void EndTextInput();
    void ClearTextInput();
    void DrawTextInput(int mode);
    // The per-character settings file: LoadSettings reads and applies it (defaults without
    // one), SaveSettings writes the current options.
    void LoadSettings();
    void SaveSettings();
    // Chooses the background music by the location (snow music on a snowy night) and plays it
    // looping, unless that file already plays.
    void PlayMapMusic();
    void LoadRegistrySettings();
    void SaveRegistrySettings();

    // ==== Graphics, sound and input ====
    void PlaySoundEffect(char kind, int number, int distance, int pan);
    // Sprite archive loaders: entries 0 .. count - 1 of "sprites\<name>.pak" (isPak) or .apk
    // into slots first .. of a sprite table, as far as the archive holds them. A missing
    // archive changes no slot; a damaged entry leaves its slot empty. Effects never follow
    // the time of day.
    void LoadSpriteArchive(const char* name, int16_t first, int16_t count, bool followsDayNight,
                           bool isPak);
    void LoadSpritePak(const char* name, int16_t first, int16_t count, bool followsDayNight);
    void LoadTileSpriteArchive(const char* name, int16_t first, int16_t count, bool followsDayNight,
                               bool isPak);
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
    void DrawStyledBitmapText(int x, int y, const char* text, int dR, int dG, int dB, int additive,
                              int style);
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
    // A shop's goods from its file: "contents\contents<N>.txt", or the trade lists for -1
    // (enemy kills), -2 (contributions) and -3 (coins). A missing file changes nothing.
    void LoadShopContents(int8_t shopNumber);
    // "contents\contents<N>.txt" into the text dialog's lines; a missing file leaves them empty.
    void LoadTextDialogContents(int32_t fileNumber);
    // The same into the NPC talk lines; the number of lines, or -1 when the file is missing.
    int LoadNpcTalkContents(int32_t fileNumber);
    // The shown name and description lines of an item; each also decides specialItemName.
    void GetItemDescription(const CItem& item, ItemText& name, ItemText& line1, ItemText& line2);
    // As above; a crafted item's completion goes to line3, whatever its effect values.
    void GetItemDescriptionWithQuality(const CItem& item, ItemText& name, ItemText& line1,
                                       ItemText& line2, ItemText& line3);
    // From an internal name (at most 20 characters are read), an attribute word and a bonus
    // value, as messages carry them: no count and no crafted quality.
    void GetItemDescriptionFromFields(const char* itemName, uint32_t attribute, ItemText& name,
                                      ItemText& line1, ItemText& line2, int32_t bonus);
    // The shown name of a map code and its guide-map number (-1 none); an unknown code is
    // shown as it is.
    int8_t GetMapDisplayName(const char* code, MapDisplayName& name) const;
    // The name of owner types 10 to 131 (some by drawAppearance[1]); others leave name as is.
    void NpcDisplayName(int16_t ownerType, NpcName& name) const;
    // 1 when the bag item may be equipped here with the player's stats; 0 after telling the
    // player why (or for an empty or invalid slot).
    int CheckEquipRestrictions(int8_t bagIndex);
    // Takes a text and does nothing: the callers' hook for texts they do not show.
    void IgnoreText(const char* text) const { (void)text; }

    // ==== Network ====
    // The events of the two server sockets, each handled by the exchange that owns its socket.
    void OnGameSocketEvent(uintptr_t wParam, intptr_t lParam);
    void OnLoginSocketEvent(uintptr_t wParam, intptr_t lParam);
    // Builds and sends one client message: login requests on the login socket, everything
    // else on the game socket. 0 when nothing was sent (no socket, a local chat command, a
    // purchase without a listing), else 1 whatever the send's result.
    int SendGameMessage(uint32_t msgId, uint16_t command, uint8_t dir, int32_t value1,
                        int32_t value2, int32_t value3, const char* text, int32_t value4);
    // Asks the game server for an object the view does not hold.
    void RequestObjectInfo(int32_t objectId);
    // Opens a login-server connection for one request, which is sent once it connects. code
    // is the two-character code of the screen behind (first character) and of the result
    // (second), which the screens take with the connecting screen.
    void StartLoginRequest(uint32_t requestId, const char* code);
    // A chat line typed by the player: 1 when it was a local command and is not sent.
    int HandleLocalChatCommand(const char* text);
    // The handlers of the game-server messages are free functions, one header per family in
    // the folder whose state they change; net/game_dispatch.cpp routes to them.

    // ==== World map and scene ====
    // Creates one visual effect of type 1..252 from source (a, b) to destination (c, d), in
    // cells or map pixels by type; see world/effects.cpp. Nothing happens while the
    // application is inactive, for a type the detail level leaves out, or when all 300 slots
    // are taken.
    void AddEffect(int16_t type, int32_t a, int32_t b, int32_t c, int32_t d, int8_t startFrame,
                   int32_t param);
    // Weather on (kind 1..3 rain, 4..6 snow, by strength) or off; the particles, the rain loop
    // and the snow music follow.
    void ApplyWeather(int on, uint8_t kind);
    // Steps the weather particles every 30 ms of drawTime, and draws them.
    void UpdateWeather();
    void DrawWeather();
    // Additive lines in screen pixels, component values in the display's ranges; the
    // lightning bolt built from them (style 1 thick, 2 thin).
    void DrawAdditiveLine(int x0, int y0, int x1, int y1, int r, int g, int b);
    void DrawHalfAdditiveLine(int x0, int y0, int x1, int y1, int r, int g, int b);
    void DrawLightningBolt(int x0, int y0, int x1, int y1, int jitterX, int jitterY, int style);
    // Floating texts over owners: expiry by age and kind, the per-frame pass, one balloon
    // (textActive 1 when the caller holds the text bracket), and removal of an object's texts.
    void ExpireFloatingTexts();
    void DrawFloatingTexts(int minX, int minY, int maxX, int maxY);
    void DrawTextBalloon(int16_t x, int16_t y, int slot, int textActive);
    void RemoveObjectTexts(int32_t objectId);
    // Forgets every cached guild name of other characters.
    void ClearGuildNameCache();
    // Copies the look of the live occupant with that id for the illusion drawing.
    void CopyOwnerLook(int32_t objectId);

    // ==== Front-end screens ====
    // The loading picture with the progress bar of the loader's step; the flip's result.
    int DrawLoadingScreen();

    // ==== Character drawing ====
    // The character of the drawing record walking in place at (screenX, screenY); 1 when the
    // mouse lies inside its body.
    int DrawCharacterPreview(int cellX, int cellY, int screenX, int screenY, int highlight,
                             uint32_t time, int mouseX, int mouseY);
    // The bare body of the owner type with the hair and underwear of the creation form.
    void DrawNewCharacterPreview(int x, int y, int ownerType);

    // ==== Dialog framework ====
    // The id of the topmost open dialog, the bottom panel not counted; 0 when none.
    int TopmostDialog() const;
    // Default position and size of every dialog for the screen size, and a few presets.
    void InitDialogLayout();
    // A one-pixel line in the dialog frame colour: kind 1 to the right, kind 2 downwards.
    void DrawFrameLine(int kind, int length, int x, int y);
    // The sprite in a slot of `sprites`; null when the slot is empty or out of range.
    CSprite* SpriteAt(int slot) const;
    // One frame of an interface sprite (0..127): opaque, averaged (blend 1) or colour-keyed.
    void DrawInterfaceSprite(int8_t sprite, int x, int y, int frame, int opaque, int blend);
    // Frame 0 of any sprite, averaged (blend 1) or colour-keyed.
    void DrawInterfaceImage(int sprite, int x, int y, int ignored1, int ignored2, int blend);
    // The framed, darkened background of a dialog, its record's size from (x, y).
    void DrawDialogShade(int x, int y, int dialogId);
    // Frame lines round the box and under its title.
    void DrawBoxOutline(int x, int y, int width, int height);
    // An 80 x 114 item slot: framed, its inside lightened.
    void DrawItemSlotFrame(int x, int y, int ignored1, int ignored2);
    // The text in the title font centred between left and right; tinted unless r, g, b are 0.
    void DrawCenteredTitle(int left, int right, int y, const char* text, int r, int g, int b);
    void DrawTabButton(int x, int y, int mouseX, int mouseY, const char* text, bool selected);
    void DrawButton(int x, int y, int mouseX, int mouseY, int dx, int dy, const char* label);
    void DrawDisabledButton(int x, int y, int ignored1, int ignored2, const char* label);
    void DrawWideButton(int x, int y, int mouseX, int mouseY, int dx, int dy, const char* label,
                        bool forced);
    // Opens a dialog, or raises it when open; returns its stacking slot.
    int OpenDialogBox(int id, int mode, int value1, int value2, const char* text);
    // Closes a dialog with its clean-up.
    void CloseDialogBox(int id);
    // Ends the skill in use (fishing, manufacture, a walk under a skill).
    void StopUsingSkill();
    // Adds a line to the lower (types 10 to 15) or upper event list, stamped with frameTime.
    void AddEventLine(const char* text, int type, int force);
    // Shows the text as the top banner for the given seconds, replacing any banner.
    void ShowBanner(const char* text, int seconds);

    // ==== Edition features ====
    // The start-up readers of the quest files ("contents\<file name>", quests of the given
    // kind) and of the achievements; 1 on success, 0 when the file is missing or wrong.
    int LoadQuestFile(const char* fileName, int16_t questType);
    int LoadAchievements();
    // The rank of a nearby player from the last rank list; 0 when it is not listed.
    int16_t FindPlayerRank(int32_t objectId) const;
};
