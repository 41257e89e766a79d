// What the two server exchanges share about their sockets: taking one event of a socket, and
// the one place where a socket result turns into its outcome for the game.
#include "net/socket_events.h"

#include "core/game.h"
#include "core/game_modes.h"
#include "net/xsocket.h"

SocketEvent TakeSocketEvent(CGame& game, bool loginSide, uintptr_t wParam, intptr_t lParam) {
    XSocket* const socket = (loginSide ? game.loginSocket : game.gameSocket).get();
    if (socket == nullptr) return {};
    const int result = socket->HandleEvent(wParam, lParam);
    if (result == XS_CONNECTED) return {SocketEvent::kConnected, 0};
    if (result != XS_MESSAGE_READY) {
        ApplySocketResult(game, loginSide, SocketResultSource::kEvent, result);
        return {};
    }
    // Copied out first: a handler that sends may lose the socket and its buffer.
    const uint32_t length =
        socket->DecodeMessageInto(game.receivedMessage.data(), game.receivedMessage.size());
    return {SocketEvent::kMessage, length};
}

void ApplySocketResult(CGame& game, bool loginSide, SocketResultSource source, int result) {
    const ConnectionOutcome outcome = OutcomeOfSocketResult(source, result);
    if (outcome.connectionLost) game.SetGameMode(MODE_CONNECTION_LOST);
    if (outcome.deleteSocket) (loginSide ? game.loginSocket : game.gameSocket).reset();
    if (outcome.shutDown) game.DestroyMainWindow();
}
