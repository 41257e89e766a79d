// The events of both server connections: the game socket's handler, the shared handling of a
// socket event, and the one place where a socket result turns into its outcome for the game.
#include "core/game.h"
#include "core/game_modes.h"

void CGame::OnGameSocketEvent(uintptr_t wParam, intptr_t lParam) {
    HandleSocketEvent(false, wParam, lParam);
}

void CGame::HandleSocketEvent(bool loginSide, uintptr_t wParam, intptr_t lParam) {
    XSocket* const socket = (loginSide ? loginSocket : gameSocket).get();
    if (socket == nullptr) return;
    const int result = socket->HandleEvent(wParam, lParam);
    if (result == XS_CONNECTED) {
        OnServerConnected(loginSide ? 2 : 1);
        return;
    }
    if (result != XS_MESSAGE_READY) {
        ApplySocketResult(loginSide, SocketResultSource::kEvent, result);
        return;
    }
    // Copied out first: a handler that sends may lose the socket and its buffer.
    const uint32_t length =
        socket->DecodeMessageInto(receivedMessage.data(), receivedMessage.size());
    if (length != 0) {
        if (loginSide) {
            OnLoginReply(receivedMessage.data(), length);
        } else {
            DispatchGameMessage(receivedMessage.data(), length);
        }
    }
    modeStartTime = frameTime;
}

void CGame::ApplySocketResult(bool loginSide, SocketResultSource source, int result) {
    const ConnectionOutcome outcome = OutcomeOfSocketResult(source, result);
    if (outcome.connectionLost) SetGameMode(MODE_CONNECTION_LOST);
    if (outcome.deleteSocket) (loginSide ? loginSocket : gameSocket).reset();
    if (outcome.shutDown) DestroyMainWindow();
}
