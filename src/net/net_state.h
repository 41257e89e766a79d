// The network state of the game object: both server connections, the settings they use, and
// what the servers reported.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/client_config.h"
#include "data/game_records.h"
#include "net/connection_outcome.h"
#include "net/xsocket.h"

// One listing of a seller in the market place.
struct CMarketListing {
    int32_t listingId = 0;
    CItem item;
    int32_t price = 0;
};

struct NetState {
    std::unique_ptr<XSocket> gameSocket;
    std::unique_ptr<XSocket> loginSocket;
    // The protocol settings: the defaults until LoadClientConfig reads client.cfg.
    ClientConfig clientConfig = DefaultClientConfig();
    // The message being dispatched, copied out of the socket's buffer so that a handler may
    // send (and, on a failed send, lose the socket) while it still reads the message.
    std::array<uint8_t, kMaxFrameBody> receivedMessage = {};

    // The characters of the account, from the login server.
    std::array<std::unique_ptr<CCharInfo>, 4> characters;
    // ---- Login exchange ----
    char loginServerAddress[16] = {};  // from the settings before every request
    int32_t loginServerPort = 0;
    char loginServerIp[32] = {};  // the dotted IPv4 text connected to
    // The game server the enter-game reply names, and the bytes it carries behind them.
    char gameServerAddress[17] = {};
    uint16_t gameServerPort = 0;
    uint8_t enterGameExtra[20] = {};
    // How the game server's address is chosen: 2 = the one the login server's reply names.
    int32_t gameServerAddressMode = 0;
    // The character's settings ask for the alternative dialog sprites (slot 67).
    int32_t alternateDialogSprites = 0;

    // ---- Market place ----
    int32_t marketPlaceBagIndex = 0;
    int32_t marketPlacePrice = 0;
    char marketSearchText[12] = {};
    std::vector<std::string> marketNames;
    std::vector<CMarketListing> marketListings;
    // The listing chosen on a list page: an index into marketListings, -1 none.
    int32_t marketSelectedListing = -1;
    // What a stall sells for (1 contributions, 2 coins, -1 closed) and how many to buy.
    int16_t marketBuyCurrency = 0;
    int32_t marketBuyItemCount = 0;
};
