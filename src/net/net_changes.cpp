// The changes other subsystems make to the network state (see net/net.h).
#include "core/game.h"
#include "net/net.h"
#include "net/xsocket.h"

void CloseGameConnection(CGame& game) {
    game.gameSocket.reset();
}

void CloseLoginConnection(CGame& game) {
    game.loginSocket.reset();
}

void SetClientConfig(CGame& game, const ClientConfig& config) {
    game.clientConfig = config;
}

void UseAlternateDialogSprites(CGame& game, int32_t on) {
    game.alternateDialogSprites = on;
}
