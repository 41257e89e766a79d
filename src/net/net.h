// What other subsystems may change of the network state: the protocol settings and the
// character's choice of dialog art that the connection reports.
#pragma once

#include <cstdint>

class CGame;
struct ClientConfig;

// Closes the connection to the game server, or to the login server (nothing when closed).
void CloseGameConnection(CGame& game);
void CloseLoginConnection(CGame& game);
// The protocol settings read from client.cfg (or its defaults).
void SetClientConfig(CGame& game, const ClientConfig& config);
// The character's settings ask for the alternative dialog sprites (1) or not (0).
void UseAlternateDialogSprites(CGame& game, int32_t on);
