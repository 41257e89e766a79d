// CGame: the one game object. Every subsystem's state is a base struct of it. It declares the
// spine (construction, start-up, the frame, the window messages) and the services that other
// subsystems call; a function that only its own subsystem calls, and every row handler of a
// table, is a free function over CGame& declared in its subsystem's header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/actors_state.h"
#include "core/core_state.h"
#include "data/curse.h"
#include "data/data_state.h"
#include "features/features_state.h"
#include "features/mute_list.h"
#include "media/display.h"
#include "media/misc.h"
#include "media/mouse.h"
#include "media/sound.h"
#include "net/net_state.h"
#include "screens/screens_state.h"
#include "ui/ui_state.h"
#include "ui_town/town_state.h"
#include "world/command_state.h"
#include "world/player_state.h"
#include "world/world_state.h"

namespace platform {
class Platform;
struct Message;
}  // namespace platform

class CGame : public CoreState,
              public DataState,
              public NetState,
              public WorldState,
              public PlayerState,
              public CommandState,
              public ActorsState,
              public ScreensState,
              public UiState,
              public TownState,
              public FeaturesState,
              public MuteListState {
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
    // A frame begins: a letter pressed with Ctrl stops counting as a chord from the second
    // frame after Ctrl's release.
    void EndKeyChords();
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
    // True exactly for the maps that hold a market place.
    bool IsMarketPlaceMap(const char* name) const;
    // The frame saved as the next free "SAVE\Captura_..." JPEG, reported in the event list.
    void TakeScreenshot();
    // Appends one time-stamped line to "Debug.txt".
    void WriteDebugLog();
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
    // The same drawers with a named colour in place of its components.
    void DrawShadowedText(int x, int y, const char* text, Rgb colour);
    void DrawCenteredText(int left, int right, int top, const char* text, Rgb colour);
    void DrawCenteredShadowedText(int left, int right, int top, const char* text, Rgb colour);
    void DrawSpacedBitmapText(int x, int y, const char* text, Rgb colour);
    void DrawBitmapDigits(int x, int y, const char* text, Rgb colour);
    // The bitmap drawers with a named shift (palette.h) in place of its deltas.
    void DrawBitmapText(int x, int y, const char* text, Rgb shift);
    void DrawStyledBitmapText(int x, int y, const char* text, Rgb shift, int additive, int style);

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
    void DrawLightningBolt(int x0, int y0, int x1, int y1, int jitterX, int jitterY, int style);
    // Floating texts over owners: expiry by age and kind, the per-frame pass, one balloon
    // (textActive 1 when the caller holds the text bracket), and removal of an object's texts.
    void ExpireFloatingTexts();
    void DrawFloatingTexts(int minX, int minY, int maxX, int maxY);
    void DrawTextBalloon(int16_t x, int16_t y, int slot, int textActive);
    void RemoveObjectTexts(int32_t objectId);
    // Equipment glow: each classifier writes the glow kind of an equipment layer's colour and
    // sprite number into *glow (see world/glow_classifiers.cpp for when it leaves it alone).
    void GetWeaponGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetHauberkGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetShoesGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetMantleGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetLeggingsGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetArmourGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetHelmGlow(int16_t colour, int32_t sprite, int16_t* glow);
    void GetShieldGlow(int16_t colour, int32_t sprite, int16_t* glow);
    // The armour set (0..4) that appearance words 3 and 4 make for a player body.
    int GetArmourSetKind(uint16_t appearance3, uint16_t appearance4, int8_t ownerType);
    // One camera step toward the target view.
    void UpdateCamera();
    // The ground of the visible cells from the cached background, the grid and war markers.
    void DrawGroundTiles(int16_t tileX, int16_t pixelX, int16_t tileY, int16_t pixelY);
    // Steps the live effects; 1 when at least one advanced.
    int UpdateEffects();
    // The effects' halos and ground marks (under the objects), and the effects themselves.
    void DrawEffectGlow();
    void DrawEffectLayer();
    // Everything that stands on the ground, row by row from the top: ground items, corpses,
    // owners, map objects and dynamic objects; picks the object under the mouse into the focus,
    // sets the cursor kind and the camera target, and redraws the focused one highlighted.
    // (pivotX, pivotY): the window's pivot; tile and pixel origin as DrawGroundTiles gets them.
    void DrawWorldObjects(int16_t pivotX, int16_t pivotY, int16_t tileX, int16_t tileY,
                          int16_t pixelX, int16_t pixelY, int16_t mouseX, int16_t mouseY);
    // Forgets every cached guild name of other characters.
    void ClearGuildNameCache();
    // The relation of an owner to the player by its status word and type: -2 criminal,
    // -1 hostile, 0 neutral, 1 friendly (players are asked with type 1).
    int GetRelation(int32_t status, int ownerType) const;
    // The marker under a hostile owner of the drawing record, for frames up to 4.
    void DrawHostileMarker(int x, int y, int frame, int ownerType);
    // Copies the look of the live occupant with that id for the illusion drawing.
    void CopyOwnerLook(int32_t objectId);
    // The skill number of the weapon the player holds (5 bare hands).
    int GetWeaponSkill() const;
    // Once per in-world frame: the mouse (position, the map cell under it and both buttons)
    // drives the dialogs' presses, clicks and drags and the player's next command, and at most
    // one motion request is sent; see world/command_processor.cpp.
    void ProcessCommand(int16_t mouseX, int16_t mouseY, int16_t cellX, int16_t cellY, int leftDown,
                        int rightDown);

    // ==== Front-end screens ====
    // The loading picture with the progress bar of the loader's step; the flip's result.
    int DrawLoadingScreen();

    // ==== Character drawing ====
    // The owner of the drawing record in its motion at (screenX, screenY) of map cell (cellX,
    // cellY), or with highlight 1 its label over it (MOTION_CORPSE_HIGHLIGHT: the corpse's);
    // motionOffset is the cell's half-step. 1 when the mouse lies strictly inside the body.
    int DrawOwner(int cellX, int cellY, int screenX, int screenY, int highlight, uint32_t time,
                  int mouseX, int mouseY, int objectId, int8_t motion, int motionOffset);
    // The corpse of the drawing record; 1 when it is a named player's and the mouse lies
    // strictly inside its body.
    int DrawCorpse(int cellX, int cellY, int screenX, int screenY, int highlight, uint32_t time,
                   int mouseX, int mouseY, int objectId);
    // The character of the drawing record walking in place at (screenX, screenY); 1 when the
    // mouse lies inside its body.
    int DrawCharacterPreview(int cellX, int cellY, int screenX, int screenY, int highlight,
                             uint32_t time, int mouseX, int mouseY);
    // The bare body of the owner type with the hair and underwear of the creation form, stamped
    // with the screen's time.
    void DrawNewCharacterPreview(int x, int y, int ownerType, uint32_t time);
    // The hair tint of a hair colour index 0..15; other indexes leave the outputs alone.
    void GetColourTint(int index, int& outR, int& outG, int& outB) const;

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
    void DrawCenteredTitle(int left, int right, int y, const char* text, Rgb colour);
    void DrawButton(int x, int y, int mouseX, int mouseY, int dx, int dy, const char* label);
    void DrawDisabledButton(int x, int y, int ignored1, int ignored2, const char* label);
    void DrawWideButton(int x, int y, int mouseX, int mouseY, int dx, int dy, const char* label,
                        bool forced);
    // Opens a dialog, or raises it when open, after its set-up; returns its stacking slot
    // (98 when it got none).
    int OpenDialogBox(int id, int mode, int value1, int value2, const char* text);
    // Closes a dialog with its clean-up (also a closed one).
    void CloseDialogBox(int id);
    // Ends the skill in use (fishing, manufacture, a walk under a skill).
    void StopUsingSkill();
    // 1 when the bag holds arrows (an item of kind 6).
    int HasArrows() const;
    // Takes the item out of a bag slot: off the hot keys, the drawing order and the equipment.
    void RemoveBagItem(int slot);
    // Applies the pending targeted selection (a spell, a party invitation, a bag item) at a
    // map cell, or on a target bag item (-1 none); the caller ends the targeting.
    void UseSelectionAt(int cellX, int cellY, int targetBagIndex);
    // A bag item let go outside every dialog: handed to a nearby character, or dropped.
    void DropItemOnWorld(int bagIndex, int mouseX, int mouseY);
    // F1 to F3 (index 0..2): with Ctrl binds the selected item or spell, else uses it.
    void UseHotkey(int index);
    // Starts casting a learned spell when the player may.
    void StartCasting(int spell);
    // The mana a cast of the spell costs now, after the worn mana-saving items; at least 1.
    int GetManaCost(int spell) const;
    // The tooltip of an item lying on the ground, kept on the screen.
    void DrawGroundItemTooltip(const CItem& item, int x, int y, int unused1, int unused2);
    // How many warehouse items lie on the page the warehouse dialog shows.
    int CountWarehousePageItems() const;
    // Adds a line to the lower (types 10 to 15) or upper event list, stamped with drawTime;
    // unless forced, a repeat of the newest upper line is dropped.
    void AddEventLine(const char* text, int type, int force);
    // Draws the lines of both lists not older than five seconds at now.
    void DrawEventLines(uint32_t now);
    // Shows the text as the top banner for the given seconds, replacing any banner.
    void ShowBanner(const char* text, int seconds);
    // Draws the banner, blinking every 250 ms, and ends it when its time is up.
    void DrawBanner();
    // The banners of the crusade notices, from the game message list (kinds 1 to 4).
    void ShowGameMessageBanner(int kind);
    void ShowGameMessagePointBanner(int kind);

    // ==== Edition features ====
    // The start-up readers of the quest files ("contents\<file name>", quests of the given
    // kind) and of the achievements; 1 on success, 0 when the file is missing or wrong.
    int LoadQuestFile(const char* fileName, int16_t questType);
    int LoadAchievements();
    // The rank of a nearby player from the last rank list; 0 when it is not listed.
    int16_t FindPlayerRank(int32_t objectId) const;
    // The level and rebirth level of a nearby player from the last rank list; the outputs stay
    // as they are when it is not listed.
    void FindPlayerLevelInfo(int32_t objectId, int& level, int& rebirthLevel) const;
    // Empties the shop pages and the shop's goods.
    void ClearShopContents();
    // Stat points the rebirths add: 3 per rebirth, in 64 bits (the rebirth level is the
    // server's value).
    int64_t GetRebirthStatBonus() const;
    // A dragged spell let go over the dialogs: 1 when a box was hit.
    int DropSpellOnDialog(int mouseX, int mouseY);
    // The quick bar's entries from the character's Shortcuts.txt, and written back to it.
    void LoadShortcuts();
    void SaveShortcuts();
    // The dragged spell put into the quick bar's slot under the point.
    void DropSpellOnQuickBar(int mouseX, int mouseY);
    // The mute list: LoadMuteList reads the character's MuteList.txt (a missing file leaves an
    // empty list), SaveMuteList writes it back, RemoveMuted takes one entry out (not saved).
    void LoadMuteList();
    void SaveMuteList();
    void RemoveMuted(int index);
    // Friends and the guild members online.
    void LoadFriendList();
    void AddFriend(const char* name);
    void RequestGuildMembersOnline();
    // Empties the Deathmatch top list and asks the server for it.
    void RequestDeathmatchTop(int unused);
    // Sends the text as a chat line.
    void SendChatCommand(const char* text);
    // Tells the server the size of the news file (0 without one); it may send a newer text.
    void SendNewsFileSize();
    // True when the player stands on one of the market map's stall spots.
    bool IsOnMarketSpot() const;
    // The line of running events at the top right, and the active quests' progress.
    void DrawEventStatusLine();
    void DrawQuestTracker();
    // The recipes the manufacturing skill allows, each ingredient the bag holds marked.
    void BuildCraftableList();
};
