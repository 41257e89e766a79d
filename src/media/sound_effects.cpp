// CGame::PlaySoundEffect: the one call that plays a sound effect.
#include "core/game.h"

void CGame::PlaySoundEffect(char kind, int number, int distance, int pan) {
    // placeholder
    (void)kind;
    (void)number;
    (void)distance;
    (void)pan;
}
