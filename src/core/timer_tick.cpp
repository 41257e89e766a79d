// CGame::OnTimerTick: the duties of the 200 ms tick: keep-alive and idle release every 8 s, and
// in the world the crusade duty question, the NPC health flag, the free-command unlock, the
// focus notices, floating-text expiry and the lag watch.
#include "actors/actors.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/xsocket.h"
#include "platform/clock.h"
#include "platform/platform.h"
#include "ui_town/ui_town.h"
#include "world/world.h"

namespace {

constexpr uint32_t kIdleReleaseMs = 8000;
constexpr uint32_t kCrusadeDutyMs = 5000;
constexpr uint32_t kNpcHealthMs = 2000;
constexpr uint32_t kFreeCommandMs = 150;
// How long the server may stay silent before the silence duties run on every tick.
constexpr uint32_t kSilenceMs = 2000;
constexpr uint8_t kLagUnconfirmed = 6;
constexpr int32_t kLagStrikesToDrop = 7;

// A duty is due when more than its interval passed; the unsigned difference survives the
// clock's wrap.
bool Due(uint32_t now, uint32_t& stamp, uint32_t interval) {
    if (now - stamp <= interval) return false;
    stamp = now;
    return true;
}

bool Connected(const CGame& game) {
    return game.gameSocket != nullptr && game.gameSocket->connected != 0;
}

// Tells the server when the window lost or regained the focus, once per change.
void SendFocusNotice(CGame& game) {
    if (!Connected(game)) return;
    if (game.focusNoticeState == 0 && game.appActive == 0) {
        SendWindowFocus(game, false);
        game.focusNoticeState = 1;
    } else if (game.focusNoticeState == 1 && game.appActive != 0) {
        SendWindowFocus(game, true);
        game.focusNoticeState = 0;
    }
}

// False when the connection was dropped.
bool WatchLag(CGame& game) {
    if (game.unconfirmedCommands < kLagUnconfirmed) {
        ClearLagStrikes(game);
        return true;
    }
    if (AddLagStrike(game) < kLagStrikesToDrop) return true;
    game.SetGameMode(MODE_CONNECTION_LOST);
    CloseGameConnection(game);
    return false;
}

}  // namespace

void CGame::OnTimerTick() {
    const uint32_t now = host.clock().NowMs();
    if (gameMode < 0) return;
    if (gameMode != MODE_LOADING && Due(now, timerStamp8s, kIdleReleaseMs)) {
        if (appActive != 0) ReleaseIdleResources();
        // The keep-alive carries 0 as its sub-type: that is what the server reads there.
        if (Connected(*this)) SendKeepAlive(*this);
    }
    if (gameMode != MODE_IN_WORLD) return;

    if (Due(now, timerStamp5s, kCrusadeDutyMs) && crusadeActive != 0 && crusadeDuty == 0) {
        OpenCrusadeDutyChoice(*this);
    }
    if (Due(now, timerStamp2s, kNpcHealthMs)) AllowNpcHealthRequest(*this);
    if (Due(now, timerStamp150ms, kFreeCommandMs) && freeCommandPending != 0) {
        freeCommandPending = 0;
        UnlockCommands(*this);
    }
    if (now - timerStampKeepAlive <= kSilenceMs) return;
    SendFocusNotice(*this);
    // Every message from the server renews this time: the duties below run 2 s after the last
    // one, and on every tick while the server stays silent.
    timerStampKeepAlive = modeStartTime;
    ExpireFloatingTexts();
    WatchLag(*this);
}
