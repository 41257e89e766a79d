// The changes other subsystems make to the application core's state (see core/core.h).
#include <cstring>
#include <memory>

#include "core/core.h"
#include "core/game.h"
#include "core/table_index.h"
#include "platform/clock.h"
#include "platform/platform.h"

// Small writers for the core state held in CGame: each stores a flag, value or owned object at
// once and leaves acting on it to whoever reads that state. Fields that must agree, such as a
// countdown and its time stamp, change in one call. The Consume functions zero a key request so
// that a later reader does not act on the same press again. Table writers ignore an index outside
// their table.
void ConsumeEnterKey(CGame& game) {
    game.enterPressed = 0;
}
void ConsumeEscapeKey(CGame& game) {
    game.escapePressed = 0;
}
void ConsumeMenuMove(CGame& game) {
    game.menuMoveRequest = 0;
}

// Saturates at hold, so the byte cannot wrap: with hold 5, a count of 4 becomes 5 and then stays
// there. A count already above hold is left alone.
void AdvanceScreenFrame(CGame& game, uint8_t hold) {
    if (game.screenFrame < hold) ++game.screenFrame;
}
void ReleaseSprite(CGame& game, int slot) {
    if (!IndexIn(game.sprites, slot)) return;
    game.sprites[static_cast<size_t>(slot)].reset();
}

void StartLogoutCountdown(CGame& game, uint8_t seconds, bool forced) {
    // An unforced start leaves the flag as it was, so it does not cancel an earlier forced one.
    if (forced) game.forcedLogout = 1;
    // 255 means not running, so a real countdown has to start at 254 or less.
    game.logoutCountdown = seconds;
}
void StopLogoutCountdown(CGame& game) {
    game.logoutCountdown = 255;
}
void StopChangeCityCountdown(CGame& game) {
    game.changeCityCountdown = 255;
}
void StartRestartCountdown(CGame& game, int seconds) {
    game.restartCountdown = seconds;
    game.restartCountdownTime = game.host.clock().NowMs();
}
void StopRestartCountdown(CGame& game) {
    game.restartCountdown = -1;
    game.restartCountdownTime = 0;
}

void RestartModeClock(CGame& game) {
    game.modeStartTime = game.frameTime;
}
void SelectMagic(CGame& game, int16_t spell, int16_t selection) {
    game.selectedMagic = spell;
    game.hotkeySelection = selection;
}

void RequestLevelUpScreenshot(CGame& game) {
    game.levelUpScreenshotPending = 1;
    // Stamping the request as an experience change makes the wait for the experience to settle
    // begin now.
    game.experienceChangeTime = game.drawTime;
}
void AllowFreeCommand(CGame& game) {
    game.freeCommandPending = 1;
}
void SetSafeAttackMode(CGame& game, uint8_t on) {
    game.safeAttackMode = on;
}
void StartObserverCamera(CGame& game) {
    game.observerTime = game.host.clock().NowMs();
}
void MarkBackgroundDirty(CGame& game, bool restartScreen) {
    game.backgroundDirty = 1;
    if (restartScreen) game.screenFrame = 1;
}
void MarkBackgroundDrawn(CGame& game) {
    game.backgroundDirty = 0;
}
void UseTransparentBag(CGame& game) {
    game.transparentBag = 1;
}
void MarkLevelUpNoticeShown(CGame& game) {
    game.levelUpNoticeShown = 1;
}

void SetScratchText(CGame& game, const char* text) {
    // The buffer is cleared before the copy, so text must not point into textBuffer. At most 127
    // characters are kept, and the last byte stays zero.
    std::memset(game.textBuffer, 0, sizeof game.textBuffer);
    std::strncpy(game.textBuffer, text, sizeof game.textBuffer - 1);
}

void SetWhispersOn(CGame& game, int32_t on) {
    game.whispersOn = on;
}
void SetShoutsOn(CGame& game, int32_t on) {
    game.shoutsOn = on;
}
void EnableScreenToggle(CGame& game) {
    game.toggleScreenEnabled = 1;
}

void SetHotkeyBinding(CGame& game, int index, int16_t selection) {
    if (!IndexIn(game.hotkeys, index)) return;
    game.hotkeys[index] = selection;
}
void SelectForHotkey(CGame& game, int16_t selection) {
    game.hotkeySelection = selection;
}

void SetGroundItemHover(CGame& game, int16_t sprite, int16_t frame, int16_t cellX, int16_t cellY,
                        uint32_t time) {
    // The X and Y hover fields hold the item's sprite and frame, not a position; the map cell has
    // its own pair below.
    game.groundItemHoverX = sprite;
    game.groundItemHoverY = frame;
    game.lastGroundItemCellX = cellX;
    game.lastGroundItemCellY = cellY;
    game.groundItemHoverTime = time;
    // The description held is another cell's or an earlier look's: an item of the same picture
    // would show it until its own answer came, or for good when none comes.
    game.groundItemInfo.reset();
}
void ForgetGroundItemHoverTime(CGame& game) {
    game.groundItemHoverTime = 0;
}
// Takes ownership: the slot's previous sprite is destroyed, and with a slot out of range the
// passed one is.
void InstallSprite(CGame& game, int slot, std::unique_ptr<CSprite> sprite) {
    if (!IndexIn(game.sprites, slot)) return;
    game.sprites[static_cast<size_t>(slot)] = std::move(sprite);
}

// Call it after SetGroundItemHover, which drops the description held. The item is copied into an
// object reused until then.
void SetGroundItemInfo(CGame& game, const CItem& item) {
    if (game.groundItemInfo == nullptr) game.groundItemInfo = std::make_unique<CItem>();
    *game.groundItemInfo = item;
}
