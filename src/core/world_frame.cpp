// ScreenInWorld: the frame of the world. It draws the world's layers, the dialogs and the
// head-up texts and flips only when the last animation pass moved something; every frame it
// runs the countdowns, the timed duties, the cursor, the command processor and the camera.
#include "core/world_frame.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "actors/actors.h"
#include "core/game.h"
#include "features/features.h"
#include "kit/kit.h"
#include "media/display.h"
#include "media/media.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "screens/screens.h"
#include "ui/hud_texts.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"
#include "world/effect.h"
#include "world/map_data.h"
#include "world/world.h"

namespace {

constexpr int kCell = 32;
// The frame counter of a mode stops here: only its first frames are told apart.
constexpr uint8_t kLastCountedFrame = 20;
// The first frames of the world fade in: darkened once while below the first value, twice
// while below the second.
constexpr uint8_t kFadeFrames = 6;
constexpr uint8_t kDarkFadeFrames = 2;
// Where the floating texts may stand: from a little left of the screen.
constexpr int kTextsLeft = -100;

constexpr uint32_t kSecondMs = 1000;
constexpr uint32_t kLogoutStepMs = 1024;
constexpr uint32_t kFrameRateSampleMs = 500;
constexpr uint32_t kObserverStepMs = 25;
constexpr uint32_t kLevelUpShotDelayMs = 500;
constexpr uint8_t kCountdownLastStep = 127;

// The view against the window: the window cell under the screen's top-left corner and the
// pixel offset within it, by truncating division (negative left of or above the pivot).
struct ViewOrigin {
    int16_t tileX;
    int16_t pixelX;
    int16_t tileY;
    int16_t pixelY;
};

ViewOrigin ViewOriginOf(const CGame& game) {
    const CMapData& map = *game.mapData;
    const int64_t dx = int64_t{game.viewX} - int64_t{kCell} * map.pivotX;
    const int64_t dy = int64_t{game.viewY} - int64_t{kCell} * map.pivotY;
    return {static_cast<int16_t>(dx / kCell), static_cast<int16_t>(dx % kCell),
            static_cast<int16_t>(dy / kCell), static_cast<int16_t>(dy % kCell)};
}

struct Mouse {
    int16_t x = 0;
    int16_t y = 0;
    int16_t wheel = 0;
    uint8_t left = 0;
    uint8_t right = 0;
};

// The map cell under the mouse, dividing toward zero as the command processor expects.
HudCell CellUnderMouse(const CGame& game, const Mouse& mouse) {
    const int64_t x = (int64_t{game.viewX} + mouse.x - 17) / kCell + 1;
    const int64_t y = (int64_t{game.viewY} + mouse.y - 17) / kCell + 1;
    return {static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

bool Elapsed(uint32_t now, uint32_t since, uint32_t interval) {
    return now - since > interval;
}

// The world's layers from the ground up; UpdateWeather steps the particles it just drew.
void DrawWorld(CGame& game, const Mouse& mouse, int width, int height) {
    const ViewOrigin o = ViewOriginOf(game);
    game.DrawGroundTiles(o.tileX, o.pixelX, o.tileY, o.pixelY);
    game.DrawEffectGlow();
    game.DrawWorldObjects(game.mapData->pivotX, game.mapData->pivotY, o.tileX, o.tileY, o.pixelX,
                          o.pixelY, mouse.x, mouse.y);
    game.DrawEffectLayer();
    game.DrawWeather();
    game.DrawFloatingTexts(kTextsLeft, 0, width, height);
    game.UpdateWeather();
}

// The fires and glows that two maps carry at fixed map pixels.
void DrawMapDecorations(CGame& game) {
    struct Decoration {
        int32_t mapIndex;
        int16_t sprite;
        int32_t x;
        int32_t y;
    };
    static constexpr Decoration kDecorations[] = {
        {26, 89, 1296, 1283}, {26, 89, 1520, 1123}, {26, 89, 1488, 3971},
        {26, 93, 2574, 3677}, {26, 93, 3018, 3973}, {27, 89, 1293, 3657},
        {27, 89, 944, 3881},  {27, 89, 1325, 4137}, {27, 89, 1648, 3913},
    };
    for (const Decoration& d : kDecorations) {
        if (d.mapIndex != game.mapIndex) continue;
        CSprite* const sprite = game.effectSprites[static_cast<size_t>(d.sprite)].get();
        if (sprite == nullptr) continue;
        sprite->DrawAdditive(d.x - game.viewX, d.y - game.viewY, game.drawEffectValue % 12, 0);
    }
}

// A portal shows while its cell is one the screen shows: from the view's corner, as many cells
// as the screen is wide and high (20 and 15 at 640 x 480, more on the larger screens).
void DrawEventPortals(CGame& game, uint32_t now, int width, int height) {
    CSprite* const sprite = game.effectSprites[101].get();
    if (sprite == nullptr) return;
    const int32_t left = game.viewX / kCell;
    const int32_t top = game.viewY / kCell;
    const int32_t right = left + width / kCell;
    const int32_t bottom = top + height / kCell;
    for (size_t i = 0; i < std::size(game.portalX); ++i) {
        const int32_t x = game.portalX[i];
        const int32_t y = game.portalY[i];
        if (x == -1) continue;
        if (strncmp(game.portalMaps[i], game.mapName, sizeof(game.portalMaps[i])) != 0) continue;
        if (x < left || x > right || y < top || y > bottom) continue;
        sprite->DrawAdditive((x - 3) * kCell - game.viewX, y * kCell - game.viewY - 69,
                             game.drawEffectValue % 30, now);
    }
}

// Tells the server when the hunt bag opens or closes while the player is in a party.
void WatchHuntBag(CGame& game) {
    const int32_t open = HuntBagOpen(game) ? 1 : 0;
    if (open == game.huntBagOpenReported || game.partyMemberNames[0][0] == '\0') return;
    SetHuntBagOpenReported(game, open);
    SendHuntBagWatch(game, open != 0);
}

}  // namespace

bool DialogEntryOpen(const CGame& game) {
    return GuildNameEntryOpen(game) || QuantityEntryTyping(game) || TradeBallAmountOpen(game);
}

bool DialogEntryOnTop(const CGame& game) {
    return GuildNameEntryOnTop(game) || QuantityEntryOnTop(game) || TradeBallAmountOpen(game);
}

namespace {

// The chat line's dark band under the typed text, unless the text belongs to a dialog.
void DrawChatLine(CGame& game, int width) {
    if (game.textInputActive == 0) return;
    if (!DialogEntryOpen(game)) {
        const int top = ChatLineY(game) - 1;
        game.display.ShadeBox(0, top, width - 1, top + 16, SHADE_HALF);
    }
    game.DrawTextInput(0);
}

void DrawDraggedSpell(CGame& game, const Mouse& mouse) {
    if (game.quickBarDragTime == UINT32_MAX || game.dragKind != kDragSpell) return;
    const int spell = game.dragSource - 100;
    if (spell < 0 || spell >= static_cast<int>(game.magics.size())) return;
    if (game.learnedMagics[spell] == 0 || game.magics[static_cast<size_t>(spell)] == nullptr)
        return;
    if (!Elapsed(game.drawTime, game.quickBarDragTime, 200)) return;
    if (CSprite* const icons = game.SpriteAt(93)) {
        icons->Draw(mouse.x - game.dragOffsetX, mouse.y - game.dragOffsetY, spell, game.drawTime);
    }
    game.DrawStyledBitmapText(mouse.x - 20, mouse.y + 25,
                              game.magics[static_cast<size_t>(spell)]->name, 100, 100, 0, 0, 2);
}

void DrawDraggedItem(CGame& game, const Mouse& mouse) {
    if (game.dragKind != kDragItem) return;
    if (game.dragSource < 0 || game.dragSource >= static_cast<int>(game.bagItems.size())) return;
    const CItem* const item = game.bagItems[static_cast<size_t>(game.dragSource)].get();
    if (item == nullptr) return;
    DrawItemPicture(game, *item, mouse.x - game.dragOffsetX, mouse.y - game.dragOffsetY, false,
                    game.drawTime);
    DrawDraggedItemTooltip(game, *item, mouse.x, mouse.y);
}

// The restart countdown; false when the frame ends with the restart request.
bool StepRestartCountdown(CGame& game, uint32_t now) {
    if (game.restartCountdown > 0 && Elapsed(now, game.restartCountdownTime, kSecondMs)) {
        --game.restartCountdown;
        game.restartCountdownTime = now;
        char line[64];
        std::snprintf(line, sizeof(line), "Restarting game...%d", game.restartCountdown);
        AddNotice(game, line);
    }
    if (game.restartCountdown != 0) return true;
    game.restartCountdown = -1;
    SendRestart(game);
    return false;
}

// The logout countdown; false when it ran out and the player left the world.
bool StepLogoutCountdown(CGame& game, uint32_t now) {
    const uint8_t left = game.logoutCountdown;
    if (left >= 1 && left <= kCountdownLastStep &&
        Elapsed(now, game.logoutCountdownTime, kLogoutStepMs)) {
        game.logoutCountdown = static_cast<uint8_t>(left - 1);
        game.logoutCountdownTime = now;
        if (game.logoutCountdown <= 3) SendLogout(game);
        char line[64];
        std::snprintf(line, sizeof(line), "Logging out...%d", game.logoutCountdown);
        AddNotice(game, line);
    }
    if (game.logoutCountdown != 0) return true;
    CloseGameConnection(game);
    game.escapePressed = 0;
    game.PlaySoundEffect(SOUND_EFFECT, kSoundClick, 5, 0);
    if (game.soundAvailable != 0) {
        constexpr size_t kRainSound = 38;
        if (game.soundsE[kRainSound] != nullptr) game.soundsE[kRainSound]->Stop(0);
        if (game.musicOn == 1 && game.music != nullptr) game.music->Stop(0);
    }
    game.SetGameMode(MODE_MAIN_MENU);
    return false;
}

void StepChangeCityCountdown(CGame& game, uint32_t now) {
    const uint8_t left = game.changeCityCountdown;
    if (left < 1 || left > kCountdownLastStep) return;
    if (!Elapsed(now, game.changeCityCountdownTime, kSecondMs)) return;
    game.changeCityCountdown = static_cast<uint8_t>(left - 1);
    game.changeCityCountdownTime = now;
    if (game.changeCityCountdown <= 1) {
        SendChangeCity(game);
    }
    char line[64];
    std::snprintf(line, sizeof(line), "Change City in...%d", game.changeCityCountdown);
    game.AddEventLine(line, kEventLineChangeCity, 1);
}

void DrawCursor(CGame& game, const Mouse& mouse) {
    if (game.observing == 1) {
        static constexpr int kCross[5][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& d : kCross) {
            game.display.PutPixel(mouse.x + d[0], mouse.y + d[1], 255, 255, 255);
        }
        return;
    }
    if (CSprite* const cursor = game.sprites[0].get()) {
        cursor->Draw(mouse.x, mouse.y, game.cursorBlink, game.drawTime);
    }
}

// After a pass whose animation step reported nothing, the next passes draw nothing until the
// animation or an effect steps again; the loop may sleep until the first of those is due. A held
// button keeps the passes coming (the command processor acts on it every pass), and so does the
// observer's camera.
void PlanRest(CGame& game, const Mouse& mouse) {
    if (game.worldRedraw != 0 || game.mapData == nullptr) return;
    if (mouse.left != 0 || mouse.right != 0 || game.observing != 0) return;
    const uint32_t now = game.host.clock().NowMs();
    // A motion unlock comes due on a pass too: the rest ends with the earliest one.
    uint32_t wait = std::min(game.mapData->MsUntilNextChange(now), MsUntilMotionUnlock(game, now));
    // Effects step by the frame's draw time plus the player's lag (see UpdateEffects).
    const uint32_t effectNow = now + static_cast<uint32_t>(game.mapData->playerLag);
    for (const std::unique_ptr<CEffect>& effect : game.effects) {
        if (effect == nullptr) continue;
        const uint32_t since = effectNow - effect->lastFrameTime;
        const uint32_t delay = effect->frameDelay;
        wait = std::min(wait, since > delay ? 0 : delay + 1 - since);
    }
    if (wait == 0) return;
    game.frameMayRest = 1;
    game.frameRestUntil = now + wait;
}

void CountFrames(CGame& game, uint32_t now) {
    game.frameCounter += game.worldRedraw != 0 ? 256 : 1;
    if (!Elapsed(now, game.frameStamps[0], kFrameRateSampleMs)) return;
    game.frameStamps[0] = now;
    game.fps = game.frameCounter / 128;
    if (game.fps < 10) game.fps += 6;
    game.frameCounter = 0;
}

// Once a second: the effect icons and the summon event count down, and the idle clock counts.
void StepSeconds(CGame& game, uint32_t now) {
    if (Elapsed(now, game.frameStamps[1], kSecondMs)) {
        game.frameStamps[1] = now;
        for (size_t i = 0; i < std::size(game.magicEffectIcons); ++i) {
            if (!CountDownMagicEffectIcon(game, static_cast<int>(i)) && i == 1) {
                EndInvisibility(game);
            }
        }
        CountDownSummonEvent(game);
    }
    if (Elapsed(now, game.frameStamps[2], kSecondMs)) {
        game.frameStamps[2] = now;
        ++game.idleSeconds;
        if (game.idleSeconds >= 60) game.idleSeconds = 1;
    }
}

void StepPulses(CGame& game) {
    SwingGlarePulses(game);
    screens::SwingGlarePulse2(game);
}

// The first frame in the world counts every timed duty from now.
void EnterWorld(CGame& game, uint32_t now) {
    game.display.ClearDrawSurface();
    game.timerStamp150ms = now;
    game.experienceChangeTime = now;
    game.timerStamp2s = now;
    game.timerStampKeepAlive = now;
    game.timerStamp8s = now;
    game.timerStamp5s = now;
    for (uint32_t& stamp : game.frameStamps) stamp = now;
    game.frameCounter = 0;
    // Wheel turns made on the front-end screens, which have no use for them, are not the
    // world's: they would scroll the first dialog list drawn.
    ConsumeWheel(game);
    // A new entry draws its first frame whatever the last world's animation reported.
    RequestWorldRedraw(game);
    if (game.musicOn != 0) game.PlayMapMusic();
}

}  // namespace

bool LightningStrikesDue(const CGame& game) {
    return std::strcmp(game.mapName, kStormMap) == 0 && game.weather == kHeavyRain &&
           game.drawTime % kStormFlashPeriodMs < kStormFlashMs;
}

bool CGame::IsMarketPlaceMap(const char* name) const {
    static constexpr const char* kMarketPlaceMaps[] = {"Whouse", "cityhall_1", "cityhall_2"};
    if (name == nullptr) return false;
    for (const char* map : kMarketPlaceMaps) {
        if (std::strcmp(name, map) == 0) return true;
    }
    return false;
}

void ScreenInWorld(CGame& game) {
    const uint32_t now = game.host.clock().NowMs();
    if (game.screenFrame == 0) EnterWorld(game, now);
    // Motion notices of the server free the next command 50 ms after they came.
    RunDueMotionUnlocks(game, now);
    game.screenFrame =
        std::min<uint8_t>(static_cast<uint8_t>(game.screenFrame + 1), kLastCountedFrame);
    // The Deathmatch top list shows only while Shift is held on its map.
    HideDeathmatchTopWithoutShift(game);

    // A reading that fails reports nothing new: the mouse stays where the last one left it.
    Mouse mouse{game.input.x, game.input.y, game.input.wheel, 0, 0};
    game.input.UpdateMouseState(&mouse.x, &mouse.y, &mouse.wheel, &mouse.left, &mouse.right);
    StampDrawTime(game, game.host.clock().NowMs());
    if (game.enterPressed == 1) {
        game.enterPressed = 0;
        if (!HandleWorldEnter(game, mouse.x, mouse.y)) return;
    }
    CloseMarketPlaceOffItsMaps(game);

    int width = 800;
    int height = 600;
    GetScreenModeSize(GetScreenMode(), &width, &height);
    const bool drawn = game.worldRedraw != 0 && game.mapData != nullptr;
    if (drawn) DrawWorld(game, mouse, width, height);
    DrawMapDecorations(game);
    DrawEventPortals(game, now, width, height);
    if (LightningStrikesDue(game)) {
        for (const StrikePoint& point : kLightningStrikePoints) {
            DrawLightningStrike(game, point.x, point.y);
        }
    }
    if (drawn) DrawOpenDialogs(game, mouse.x, mouse.y, mouse.wheel, mouse.left);
    WatchHuntBag(game);
    if (drawn) {
        DrawChatLine(game, width);
        game.DrawEventLines(game.drawTime);
        DrawDraggedSpell(game, mouse);
        DrawDraggedItem(game, mouse);
    }
    const HudCell under = CellUnderMouse(game, mouse);
    UpdateGroundItemTooltip(game, mouse.x, mouse.y, under, now);

    if (game.mapIndex == 25) {
        // Sparks drift over the whole view of this map.
        platform::Random& random = game.host.random();
        const int32_t x = game.viewX + static_cast<int32_t>(random.Next() % (width - 1)) + 1;
        const int32_t y = game.viewY + static_cast<int32_t>(random.Next() % (height - 1)) + 1;
        const auto start = static_cast<int8_t>(-static_cast<int>(random.Next() % 80));
        game.AddEffect(13, x, y, 0, 0, start, 1);
        game.WriteDebugLog();
    }
    // On the map "dm" every other player wears the player's own look.
    if (game.lookObjectId == 0) {
        game.CopyOwnerLook(std::strcmp(game.mapName, "dm") == 0 ? game.playerObjectId : 0);
    }
    if (drawn) DrawEventHudTexts(game);
    game.DrawBanner();
    if (!StepRestartCountdown(game, now)) return;
    if (!StepLogoutCountdown(game, now)) return;
    if (game.autoScreenshot != 0 && game.levelUpScreenshotPending == 1 &&
        Elapsed(now, game.experienceChangeTime, kLevelUpShotDelayMs)) {
        game.TakeScreenshot();
        game.levelUpScreenshotPending = 0;
    }
    DrawHudNotices(game, now);

    // The fade-in of the first frames.
    if (game.screenFrame < kFadeFrames) {
        game.display.ShadeBox(0, 0, width - 1, height - 1, SHADE_HALF);
    }
    if (game.screenFrame < kDarkFadeFrames) {
        game.display.ShadeBox(0, 0, width - 1, height - 1, SHADE_HALF);
    }
    DrawCursor(game, mouse);
    CountFrames(game, now);
    StepChangeCityCountdown(game, now);
    StepSeconds(game, now);
    if (drawn) {
        if (game.netGraph != 0) DrawNetGraph(game);
        if (game.questHelper != 0) game.DrawQuestTracker();
        game.DrawEventStatusLine();
        if (game.display.Flip() == platform::kErrSurfaceLost) game.RestoreSprites();
    }

    AnimateWorld(game);
    game.ProcessCommand(mouse.x, mouse.y, under.x, under.y, mouse.left, mouse.right);
    if (game.worldRedraw > 0) game.UpdateCamera();
    if (game.observing != 0) {
        if (Elapsed(now, game.observerTime, kObserverStepMs)) {
            game.observerTime = now;
            game.UpdateCamera();
            RequestWorldRedraw(game);
            return;
        }
    }
    if (game.worldRedraw > 0) StepPulses(game);
    PlanRest(game, mouse);
}
