// What other subsystems may change of the application core's state: the key requests a screen
// takes, the countdowns, the chat and screen options of the local commands, the registry
// hot keys, the frame's redraw marks and the ground item under the cursor.
#pragma once

#include <cstdint>
#include <memory>

class CGame;
class CItem;
class CSprite;

// ---- Key requests: a screen takes the key it acted on ----
void ConsumeEnterKey(CGame& game);
void ConsumeEscapeKey(CGame& game);
void ConsumeMenuMove(CGame& game);

// A screen's frame counter counts up to hold and stays there.
void AdvanceScreenFrame(CGame& game, uint8_t hold);
// Frees a sprite's slot (a picture only one screen needs).
void ReleaseSprite(CGame& game, int slot);

// ---- Countdowns ----
// The logout countdown from the given seconds (the byte as it is; 255 is off); forced marks a
// countdown the server started, which the player cannot cancel.
void StartLogoutCountdown(CGame& game, uint8_t seconds, bool forced);
void StopLogoutCountdown(CGame& game);
void StopChangeCityCountdown(CGame& game);
// The restart countdown of the system menu, from now.
void StartRestartCountdown(CGame& game, int seconds);
void StopRestartCountdown(CGame& game);

// ---- What the server or the world tells the frame ----
// A socket event or reply came: the current mode's clock starts again from this frame.
void RestartModeClock(CGame& game);
// The magic the player chose, and the selection that Ctrl+F1..F3 binds next.
void SelectMagic(CGame& game, int16_t spell, int16_t selection);
// A kill: the automatic level-up screenshot waits for the experience to settle from now on.
void RequestLevelUpScreenshot(CGame& game);
// The server's free-command notice: the next tick lets the player send a motion again.
void AllowFreeCommand(CGame& game);
// The safe attack mode the server switched on (1) or off (0).
void SetSafeAttackMode(CGame& game, uint8_t on);
// The observer camera starts stepping from now.
void StartObserverCamera(CGame& game);
// The ground cache must be drawn again; with restart, the current screen starts over too.
void MarkBackgroundDirty(CGame& game, bool restartScreen = false);
// The ground cache was just drawn.
void MarkBackgroundDrawn(CGame& game);
// The alternative dialog art is in use: the bag draws transparent.
void UseTransparentBag(CGame& game);
// The "Level up!" notice was shown once: from now on it is white.
void MarkLevelUpNoticeShown(CGame& game);

// The shared scratch text: emptied, then the text (cut to its 127 characters).
void SetScratchText(CGame& game, const char* text);

// ---- Options of the local chat commands ----
void SetWhispersOn(CGame& game, int32_t on);
void SetShoutsOn(CGame& game, int32_t on);
void EnableScreenToggle(CGame& game);

// ---- Rank ----
// The server's switch of the RedCandy key (red) or the BlueCandy key: 1 enables it, 0 and -1
// disable it, any other value leaves it as it is.
void SetCandyKey(CGame& game, bool red, int16_t value);

// ---- Registry hot keys ----
// F1 to F3 (index 0..2) bound to the selection, or -1 for none.
void SetHotkeyBinding(CGame& game, int index, int16_t selection);
// The item or spell that Ctrl+F1..F3 binds next; -1 none.
void SelectForHotkey(CGame& game, int16_t selection);

// ---- Sprites ----
// Puts a loaded sprite into a slot of the sprite table, in place of what was there.
void InstallSprite(CGame& game, int slot, std::unique_ptr<CSprite> sprite);

// ---- The ground item under the cursor ----
// The item sprite, frame and map cell asked about, and when (0: not asked yet). A new asking
// drops the description held, which answered an earlier one.
void SetGroundItemHover(CGame& game, int16_t sprite, int16_t frame, int16_t cellX, int16_t cellY,
                        uint32_t time);
void ForgetGroundItemHoverTime(CGame& game);
// The record the ground item's tooltip describes, from the server's description (the record
// is made on first use; the tooltip reads CGame::groundItemInfo).
void SetGroundItemInfo(CGame& game, const CItem& item);

// ---- Settings pages of the side menu ----
// The value of the option a settings-file key names; 0 for a key the file does not have.
int32_t GetSettingOption(const CGame& game, const char* key);
// Stores a value in the option a key names (nothing for an unknown key), then switches the
// archives the option chooses between, as reading the file does.
void SetSettingOption(CGame& game, const char* key, int32_t value);
// "Items Boxs", the option the file does not keep.
void SetShowItemBoxes(CGame& game, int32_t on);
// The sound and the music switched on or off as the settings page does it: off stops the rain
// loop (sound) or ends the music, on starts the map's music; each adds its event line. Nothing
// happens without a sound device.
void ToggleSoundOption(CGame& game);
void ToggleMusicOption(CGame& game);
// The music volume from the slider (0..100); playing music starts again, looped, at it.
void SetMusicVolumeLive(CGame& game, int32_t volume);
// The chat input line replaced by the text (cut to its 64 characters).
void ReplaceChatInput(CGame& game, const char* text);
// The change-city countdown started at the given seconds.
void StartChangeCityCountdown(CGame& game, uint8_t seconds);
