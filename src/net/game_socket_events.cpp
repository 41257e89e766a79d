// The game server's socket: its connect sends the join request, and each whole message goes
// to the dispatcher of the game messages.
#include "core/core.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "net/game_dispatch.h"
#include "net/message_ids.h"
#include "net/net.h"
#include "net/socket_events.h"

void CGame::OnGameSocketEvent(uintptr_t wParam, intptr_t lParam) {
    const SocketEvent event = TakeSocketEvent(*this, false, wParam, lParam);
    if (event.kind == SocketEvent::kConnected) {
        SetGameMode(MODE_WAITING_RESPONSE);
        SendPlayerJoin(*this);
        return;
    }
    if (event.kind != SocketEvent::kMessage) return;
    if (event.length != 0) DispatchGameMessage(*this, receivedMessage.data(), event.length);
    RestartModeClock(*this);
}
