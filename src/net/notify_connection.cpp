// Connection and world control: the server closes the client or the connection, forces a
// logout or a recall, restricts movement and attacks, switches observer mode, places event
// portals, re-allows motion and switches the dialog sprites. Also the fixed-text notices.
#include "net/notify_connection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "core/core.h"
#include "core/game.h"
#include "net/common_commands.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/notify_codes.h"
#include "net/notify_common.h"
#include "net/notify_dispatch.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "screens/screens.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/motion_codes.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace {

// The notices that are nothing but fixed event lines (type 10).
struct FixedNotice {
    uint16_t code;
    const char* line1;
    const char* line2;  // null: one line
};
constexpr FixedNotice kFixedNotices[] = {
    {NOTIFY_DEPOSIT_FULL, "You cannot deposit items any more.", nullptr},
    {NOTIFY_TRAVELER_LEVEL_CAP, "Travelers cannot level up to 20. Become a citizen.", nullptr},
    {NOTIFY_POTION_BAD_INGREDIENTS, "Incorrect ingredients to mix the potion.", nullptr},
    {NOTIFY_POTION_SKILL_LOW, "Your alchemy level is too low to mix the potion.", nullptr},
    {NOTIFY_POTION_FAILED, "You failed on mixing a potion.", nullptr},
    {NOTIFY_POTION_MIXED, "You successfully mixed a potion!", nullptr},
    {NOTIFY_SLATE_COMPLETED, "The ancient prophecy slate is completed.", nullptr},
    {NOTIFY_SLATES_BROKEN, "The slates are broken with a sharp clink.", nullptr},
    {NOTIFY_FARM_LIMIT, "You cannot farm any more.", nullptr},
    {NOTIFY_FARM_SKILL_LOW, "Farming is not possible with your current farming skill.", nullptr},
    {NOTIFY_FARM_AREA_INVALID, "This is not an area to farm.", nullptr},
    {NOTIFY_GUILD_RIGHTS_MISSING, "You don't have rights to use guildmaster command.", nullptr},
    {NOTIFY_GUILD_MEMBER_BANISHED, "You succeeded in banishing guildsman.", nullptr},
    {NOTIFY_NOT_GUILD_MEMBER, "He is not your guild member.", nullptr},
    {NOTIFY_WHISPER_OFF, "Whispering mode disabled.", nullptr},
    {NOTIFY_ADMIN_COMMAND_REFUSED, "You can't use the administrative command.", nullptr},
    {NOTIFY_RECALL_TIMEOUT, "Time has run out, you are forced to recall", nullptr},
    {NOTIFY_RECALL_FORBIDDEN, "You can not recall in this map.", nullptr},
    {NOTIFY_FLAG_PLACE_REFUSED, "You can't place flags here!", nullptr},
};

constexpr size_t kPortals = 100;
constexpr int kObserverOn = 1;

// Where the logout ends without a countdown: the connection goes, the rain and the music stop
// and the main menu comes back.
void LeaveWorldAtOnce(CGame& game) {
    game.gameSocket.reset();
    ConsumeEscapeKey(game);
    if (game.soundAvailable != 0) {
        constexpr size_t kRainSound = 38;
        if (game.soundsE[kRainSound] != nullptr) game.soundsE[kRainSound]->Stop(0);
        if (game.musicOn == 1 && game.music != nullptr) game.music->Stop(0);
    }
    game.SetGameMode(MODE_MAIN_MENU);
}

}  // namespace

void ShowFixedNotice(CGame& game, const uint8_t* message, uint32_t length) {
    const uint16_t code = ReadMessageHeader(message, length).subType;
    for (const FixedNotice& notice : kFixedNotices) {
        if (notice.code != code) continue;
        AddNotice(game, notice.line1);
        if (notice.line2 != nullptr) AddNotice(game, notice.line2);
        return;
    }
}

// The keeper's refusal answers the oldest deposit still waiting; with none waiting it is no
// answer and shows nothing.
void OnNotifyDepositFull(CGame& game, const uint8_t* message, uint32_t length) {
    const auto& orders = std::as_const(game).bagItemDepositOrder;
    const auto waits = [](uint32_t order) { return order != 0; };
    if (std::none_of(std::begin(orders), std::end(orders), waits)) return;
    ShowFixedNotice(game, message, length);
    EndOldestDepositRequest(game);
}

void OnNotifyCloseClient(CGame& game, const uint8_t*, uint32_t) {
    game.DestroyMainWindow();
}

void OnNotifyDisconnect(CGame& game, const uint8_t*, uint32_t) {
    screens::ReturnAtOnceWhenLost(game);
    // Both go out before the mode changes, while the socket still exists.
    SendWindowFocus(game, false);
    SendDisconnectAck(game);
    game.SetGameMode(MODE_CONNECTION_LOST);
    // The connection ends here, as on every other road to the connection-lost screen: a socket
    // left open would carry the server's later messages (its close among them, which would show
    // this screen again over the main menu) and the keep-alives into the front-end screens.
    game.gameSocket.reset();
}

void OnNotifyForcedLogout(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const int8_t seconds = ReadI8(body);
    if (body.IsShort()) return;
    StartLogoutCountdown(game, static_cast<uint8_t>(seconds), true);
    if (game.appActive == 0) {
        LeaveWorldAtOnce(game);
        return;
    }
    if (seconds < 0 || seconds > 5) StartLogoutCountdown(game, 5, true);
    AddNotice(game, "You are forced to logout from outside. You cannot cancel this logout count.");
}

void OnNotifyForcedRecall(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const int16_t value = ReadI16(body);
    if (body.IsShort()) return;
    const int minutes = value / 20;
    if (minutes > 0) {
        AddNoticef(game,
                   "You have %d minutes to get forced recall. Recall is not available in the "
                   "opposite town.",
                   minutes);
    } else {
        AddNotice(game, "You'll be forced to recall soon.");
    }
}

void OnNotifyMoveRestricted(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const uint16_t seconds = ReadU16(body);
    char code[11];
    GetText(body, code, 10);
    if (body.IsShort()) return;
    MapDisplayName mapName;
    game.GetMapDisplayName(code, mapName);
    char text[160];
    std::snprintf(text, sizeof text, "You can't move to other position for %d seconds except %s",
                  seconds, mapName);
    game.ShowBanner(text, 10);
    game.PlaySoundEffect(SOUND_EFFECT, kSoundNotice, 0, 0);
}

void OnNotifyAttackProhibition(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const int8_t state = ReadI8(body);
    if (body.IsShort()) return;
    if (state == 0) {
        AddNotice(game, "Attack prohibition mode has been enabled!");
        AddNotice(game, "All the attack is invalidate in this map.");
    } else if (state == 1) {
        AddNotice(game, "Attack prohibition mode has been released!");
    }
}

void OnNotifyObserverMode(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const int16_t on = ReadI16(body);
    if (body.IsShort()) return;
    // The placement may write the name it is given; the player's own stays as it is.
    char name[sizeof game.playerName + 1] = {};
    std::memcpy(name, game.playerName, 10);
    if (on == kObserverOn) {
        NoticeLine(game, "Observer Mode On. Press 'SHIFT + ESC' to Log Out...", 0);
        SetObserving(game, 1);
        StartObserverCamera(game);
        if (game.mapData == nullptr) return;
        // Off the view: the player's object at (-1, -1) with an empty look.
        OwnerLook look;
        look.adminLevel = static_cast<uint8_t>(game.playerAdminByte);
        game.mapData->SetOwner(game.playerObjectId, -1, -1, look, name, 0, 0, 0, 0, 0, 0);
        return;
    }
    NoticeLine(game, "Observer Mode Off", 0);
    SetObserving(game, 0);
    if (game.mapData == nullptr) return;
    game.mapData->SetOwner(game.playerObjectId, game.playerX, game.playerY, PlayerOwnerLook(game),
                           name, MOTION_STOP, 0, 0, 0, 0, 0);
}

void OnNotifyMapFlagSet(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const int32_t portal = ReadI32(body);
    const int32_t x = ReadI32(body);
    const int32_t y = ReadI32(body);
    char code[11];
    GetText(body, code, 10);
    if (body.IsShort() || portal < 0 || static_cast<size_t>(portal) >= kPortals) return;
    SetEventPortal(game, portal, code, x, y);
}

void OnNotifyMapFlagClear(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor body = CursorAt(message, length);
    const int32_t portal = ReadI32(body);
    if (body.IsShort() || portal < 0 || static_cast<size_t>(portal) >= kPortals) return;
    ClearEventPortal(game, portal);
}

void OnNotifyMotionUnlock(CGame& game, const uint8_t*, uint32_t) {
    ScheduleMotionUnlock(game, game.host.clock().NowMs());
}

void OnNotifyLoadDialogSprites(CGame& game, const uint8_t*, uint32_t) {
    UseAlternateDialogSprites(game, 1);
    UseTransparentBag(game);
    LoadAlternateDialogSprites(game);
}

void OnNotifyUnused(CGame&, const uint8_t*, uint32_t) {}
