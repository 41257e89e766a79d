// What net's notification handlers share: event lines, the player's sounds and balloon, and
// the name comparison. The typed reads (net/message_readers.h) and the steps the handlers of
// other folders use too (net/net.h) come with it; the checked bag lookup BagItemAt is the
// bag's (ui/ui.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "net/message_readers.h"
#include "net/net.h"
#include "ui/ui.h"

class CGame;
class CItem;

// An event line of the handlers of the given type, forced (a notice of the player's own is
// AddNotice or AddNoticef).
void NoticeLine(CGame& game, const char* text, int type);

// Sound C21 for the player types 1 to 3, C22 for 4 to 6 (the fanfare of the player's body).
void PlayFanfare(CGame& game);
// E23 at distance 5, then the fanfare.
void PlaySuccessSounds(CGame& game);

// A floating text of that kind over the player after every text of the player's object went;
// false when no text slot was free (then nothing shows).
bool ShowPlayerBalloon(CGame& game, uint8_t kind, const char* text);

// Two fixed-width names (10 characters) are the same.
bool SameName(const char* a, const char* b);
