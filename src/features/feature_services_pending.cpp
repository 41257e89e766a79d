// Services of the edition features that the frame and the keys call before their own dialogs
// exist: the market spots.
#include "core/game.h"
#include "net/message_ids.h"

bool CGame::IsOnMarketSpot() const {
    // placeholder: the market map's stall spots come with the player markets; none is known.
    return false;
}
