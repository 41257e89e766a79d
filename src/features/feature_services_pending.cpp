// Services of the edition features that the frame and the keys call before their own dialogs
// exist: friends, the guild members online, the Deathmatch list, chat commands, market spots and
// the event and quest lines.
#include "core/game.h"
#include "net/message_ids.h"

bool CGame::IsOnMarketSpot() const {
    // placeholder: the market map's stall spots come with the player markets; none is known.
    return false;
}
