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
#include "net/frame_codec.h"

class XSocket;

struct NetState {
    std::unique_ptr<XSocket> gameSocket;
    std::unique_ptr<XSocket> loginSocket;
    // The protocol settings: the defaults until LoadClientConfig reads client.cfg.
    ClientConfig clientConfig = DefaultClientConfig();
    // The message being dispatched, copied out of the socket's buffer so that a handler may
    // send (and, on a failed send, lose the socket) while it still reads the message.
    std::array<uint8_t, kMaxFrameBody> receivedMessage = {};

    // ---- Login exchange ----
    // What the login road brought: the account's characters from the last character list
    // (the records stored in characterCount), the date of an account block (year, month,
    // day), and the request that waits for the login socket's connect.
    std::array<std::unique_ptr<CCharInfo>, 4> characters;
    int32_t characterCount = 0;
    int32_t blockDate[3] = {};
    uint32_t pendingLoginRequest = 0;
    char loginServerAddress[16] = {};  // from the settings before every request
    int32_t loginServerPort = 0;
    char loginServerIp[32] = {};  // the dotted IPv4 text connected to
    // The game server the enter-game reply names, and the bytes it carries behind them.
    char gameServerAddress[17] = {};
    uint16_t gameServerPort = 0;
    uint8_t enterGameExtra[20] = {};
    // How the game server's address is chosen: 2 = the one the login server's reply names.
    int32_t gameServerAddressMode = 2;
    // The character's settings ask for the alternative dialog sprites (slot 67).
    int32_t alternateDialogSprites = 0;
    // The monotonic clock's reading when the server last answered a ping.
    uint64_t pingResponseTime = 0;
    // The motion unlocks the server granted that wait for their time (each acts 50 ms after
    // its notice), oldest first; see net/notify_dispatch.h.
    uint32_t motionUnlockDue[16] = {};
    uint8_t motionUnlockCount = 0;
    // The sends a named sender refused (an invalid body: nothing left). Counted over the game
    // object's whole life, the new character's reset included, so that a check reading it after
    // a logout still sees a refusal made before it.
    uint32_t refusedSends = 0;
    // Status requests sent and not answered yet: each counted as an unconfirmed command, which
    // only its answer counts down again.
    int32_t statusRequestsWaiting = 0;

    // A pending unlock, ping answer or status request of the previous character must not act
    // on the next.
    void ResetNetForNewCharacter() {
        pingResponseTime = 0;
        motionUnlockCount = 0;
        statusRequestsWaiting = 0;
    }
};
