// The per-character settings file.
#include "core/game.h"

void CGame::LoadSettings() {
    // placeholder
}

void CGame::SaveSettings() {
    // placeholder
}
