// What other subsystems may change of the network state: the protocol settings and the
// character's choice of dialog art that the connection reports; and the steps of net's
// notification handlers that the handlers of other folders share.
#pragma once

#include <cstdint>

#include "net/senders.h"

class CGame;
struct ClientConfig;

// Closes the connection to the game server, or to the login server (nothing when closed).
void CloseGameConnection(CGame& game);
void CloseLoginConnection(CGame& game);
// The protocol settings read from client.cfg (or its defaults).
void SetClientConfig(CGame& game, const ClientConfig& config);
// The character's settings ask for the alternative dialog sprites (1) or not (0).
void UseAlternateDialogSprites(CGame& game, int32_t on);
// Applies every motion unlock a notification scheduled that is due at now (command ready,
// lock time cleared); the others wait.
void RunDueMotionUnlocks(CGame& game, uint32_t now);
// Milliseconds from now until the earliest pending motion unlock is due: 0 when one is due,
// UINT32_MAX when none is pending (the frame may rest that long at most).
uint32_t MsUntilMotionUnlock(const CGame& game, uint32_t now);

// ---- Steps of the notification handlers that other folders' handlers share ----

// A forced event line of the given type, formatted; the text is cut to what an event line
// keeps. A notice of the player's own is AddNoticef.
void NoticeLinef(CGame& game, int type, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
// A worn item in that bag slot is taken off: the release line, its equipment position freed.
void ReleaseIfWorn(CGame& game, int slot);
