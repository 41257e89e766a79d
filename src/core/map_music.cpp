// CGame::PlayMapMusic: the background music by location.
#include "core/game.h"

void CGame::PlayMapMusic() {
    // placeholder
}
