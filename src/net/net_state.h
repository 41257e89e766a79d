// The network state of the game object: both server connections and what the login server
// reported about the account.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "data/game_records.h"
#include "net/xsocket.h"

struct NetState {
    std::unique_ptr<XSocket> gameSocket;
    std::unique_ptr<XSocket> loginSocket;
    // The characters of the account, from the login server.
    std::array<std::unique_ptr<CCharInfo>, 4> characters;
    // How the game server's address is chosen: 2 = the one the login server's reply names.
    int32_t gameServerAddressMode = 0;
};
