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
#include "screens/screens_state.h"
#include "ui/ui_state.h"
#include "ui_town/town_state.h"
#include "world/world_state.h"

struct SpriteLoadRow;

class CGame : public CoreState,
              public DataState,
              public NetState,
              public WorldState,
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
    void GetTextInput(char* destination) const;
    void DrawTextInput(int mode);
    void LoadSettings();
    void LoadRegistrySettings();
    void SaveRegistrySettings();
    void ScreenLoading(bool drawProgress);
    // One row of the sprite numbering: counted archives, or direct constructions of listed
    // entries; a row for another screen size loads nothing.
    void LoadSpriteRow(const SpriteLoadRow& row);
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
    // MSG_NEWS_TEXT: the whole message and its length.
    void OnMsgNewsText(const uint8_t* message, uint32_t length);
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
    // Reads client.cfg of the data root over the defaults; bad lines are reported and skipped.
    void LoadClientConfig();
    void OnGameSocketEvent(uintptr_t wParam, intptr_t lParam);
    void OnLoginSocketEvent(uintptr_t wParam, intptr_t lParam);
    // Builds and sends one client message: login requests on the login socket, everything
    // else on the game socket. 0 when nothing was sent (no socket, a local chat command, a
    // purchase without a listing), else 1 whatever the send's result.
    int SendGameMessage(uint32_t msgId, uint16_t command, uint8_t dir, int32_t value1,
                        int32_t value2, int32_t value3, const char* text, int32_t value4);
    // Asks the game server for an object the view does not hold.
    void RequestObjectInfo(int32_t objectId);
    // One message of the game server: the whole message and its length.
    void DispatchGameMessage(const uint8_t* message, uint32_t length);
    void DispatchNotification(const uint8_t* message, uint32_t length);
    // A socket reported its connect: kind 1 the game socket, 2 the login socket.
    void OnServerConnected(int kind);
    void DispatchLoginReply(const uint8_t* message, uint32_t length);
    void OnLoginReply(const uint8_t* message, uint32_t length);
    void SendPendingLoginRequest();
    // Puts the login server of the settings into loginServerIp, looking a host name up. False
    // when the lookup failed: the player was told and the program is ending.
    bool ResolveLoginServer();
    // Puts the alternative dialog sprites into slot 67 when their archive opens.
    void LoadAlternateDialogSprites();
    // Acts on a socket result by the connection-outcome table: the game or the login socket.
    void ApplySocketResult(bool loginSide, SocketResultSource source, int result);
    // One event of the game or the login socket: a message goes to its dispatcher, the
    // connect to OnServerConnected, anything else to the connection-outcome table.
    void HandleSocketEvent(bool loginSide, uintptr_t wParam, intptr_t lParam);

    // Handlers of the game-server messages (defined in the folders of the subsystems whose
    // state they change). "body" handlers get the message from offset 6 and its length.
    void OnMsgMapViewEvent(const uint8_t* message, uint32_t length);
    void OnMsgOwnerMotion(const uint8_t* message, uint32_t length);
    void OnMsgOwnerPresence(const uint8_t* message, uint32_t length);
    void OnMsgDynamicObject(const uint8_t* message, uint32_t length);
    void OnMsgPlayerJoinResult(const uint8_t* message, uint32_t length);
    void OnMsgWorldData(const uint8_t* message, uint32_t length);
    void OnMsgMotionReply(const uint8_t* message, uint32_t length);
    void OnMsgMapStep(const uint8_t* message, uint32_t length);
    void OnMsgPlayerCharacter(const uint8_t* message, uint32_t length);
    void OnMsgPlayerItems(const uint8_t* message, uint32_t length);
    void OnMsgMarketSellerList(const uint8_t* body, uint32_t length);
    void OnMsgMarketItemList(const uint8_t* body, uint32_t length);
    void OnMsgRebirth();
    void OnMsgItemEndurance(const uint8_t* body, uint32_t length);
    void OnMsgItemWeight(const uint8_t* body, uint32_t length);
    void OnMsgKillDeathCount(const uint8_t* body, uint32_t length);
    void OnMsgSetValue(const uint8_t* body, uint32_t length);
    void OnMsgShowMapMarkers(const uint8_t* body, uint32_t length);
    void OnMsgMarkerAnnouncement(const uint8_t* body, uint32_t length);
    void OnMsgNpcHealth(const uint8_t* body, uint32_t length);
    void OnMsgRemoveMapMarker(const uint8_t* body, uint32_t length);
    void OnMsgAddMapMarker(const uint8_t* body, uint32_t length);
    void OnMsgChat(const uint8_t* message, uint32_t length);
    void OnMsgGroundItemInfo(const uint8_t* body, uint32_t length);
    void OnMsgCreateGuildResult(const uint8_t* message, uint32_t length);
    void OnMsgDisbandGuildResult(const uint8_t* message, uint32_t length);
    void OnMsgCitizenshipResult(const uint8_t* message, uint32_t length);
    void OnMsgTakeBankItem(const uint8_t* message, uint32_t length);
    void OnMsgTeleportList(const uint8_t* message, uint32_t length);
    void OnMsgTeleportRefused(const uint8_t* message, uint32_t length);
    void OnMsgArenaBooking(const uint8_t* message, uint32_t length);
    void OnMsgPlayerRanks(const uint8_t* body, uint32_t length);
    void OnMsgRankStatus(const uint8_t* body, uint32_t length);
    void OnMsgEnableRedCandyKey(const uint8_t* body, uint32_t length);
    void OnMsgEnableBlueCandyKey(const uint8_t* body, uint32_t length);
    void OnMsgTradeList(const uint8_t* body, uint32_t length);
    void OnMsgQuestOffers(const uint8_t* body, uint32_t length);
    void OnMsgQuestProgress(const uint8_t* body, uint32_t length);
    void OnMsgCharacterQuests(const uint8_t* body, uint32_t length);
    void OnMsgDeathmatchTop(const uint8_t* body, uint32_t length);
    void OnMsgRankLevelUp(const uint8_t* body, uint32_t length);
    void OnMsgRankValues(const uint8_t* body, uint32_t length);
    // A chat line typed by the player: 1 when it was a local command and is not sent.
    int HandleLocalChatCommand(const char* text);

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
    // The background of the account form with the typed values (background code '0'); no flip.
    void DrawLoginBackground();
    void ResetMenuFocus();
    // The login box, the character selection and the creation form drawn without cursor and
    // without flipping, as the screens behind the connection and result screens.
    void DrawLoginBox(const char* account, const char* password, int mouseX, int mouseY,
                      int unused);
    void DrawSelectCharacter(int ignored1, int ignored2, int mouseX, int mouseY, int form);
    // 1 when the form may be created, else 0.
    int DrawCreateCharacter(const char* name, int mouseX, int mouseY, int pointsLeft);
    // The screen behind a connection or result screen, by the first character of screenCode.
    void DrawScreenBehind(char backgroundCode);
    // Opens a login-server connection for one request: the mode becomes MODE_CONNECTING, the
    // request waits for the connect, and screenCode takes the two-character code of the
    // screen behind (first character) and of the result (second).
    void StartLoginRequest(uint32_t requestId, const char* code);
    // A fresh random look for the creation form, every stat at 10.
    void RandomizeNewCharacter();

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
    void DrawChatHistoryShade(int x, int y);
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
    // Adds a line to the lower (types 10 to 15) or upper event list, stamped with frameTime.
    void AddEventLine(const char* text, int type, int force);
    // Shows the text as the top banner for the given seconds, replacing any banner.
    void ShowBanner(const char* text, int seconds);

    // ==== Edition features ====
    // The start-up readers of the quest files ("contents\<file name>", quests of the given
    // kind) and of the achievements; 1 on success, 0 when the file is missing or wrong.
    int LoadQuestFile(const char* fileName, int16_t questType);
    int LoadAchievements();

  private:
    // The loader as a frame: with its progress screen.
    void ScreenLoadingFrame();
    // A black frame, flipped; restores the sprites when the display lost its surfaces.
    void PresentBlankFrame();
};
