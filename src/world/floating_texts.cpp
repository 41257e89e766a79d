// Floating texts over owners: expiry, the per-frame pass, balloons and removal.
#include "core/game.h"

void CGame::ExpireFloatingTexts() {
    // placeholder
}

void CGame::DrawFloatingTexts(int, int, int, int) {
    // placeholder
}

void CGame::DrawTextBalloon(int16_t, int16_t, int, int) {
    // placeholder
}

void CGame::RemoveObjectTexts(int32_t) {
    // placeholder
}
