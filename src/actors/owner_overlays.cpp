// Overlays over owners: status auras, the animated status sprite, the companion, the status
// icon, the admin badge and the lightning storm over some corpses.
#include "actors/actors.h"
#include "core/game.h"

void DrawStatusAuras(CGame&, int, int, uint32_t, int) {
    // placeholder: the status auras come with the overlays.
}

void DrawStatusAnimation(CGame&, int, int, uint32_t, int) {
    // placeholder: the animated status sprite comes with the overlays.
}

void DrawCompanion(CGame&, int, int, int, int, uint32_t) {
    // placeholder: the companion comes with the overlays.
}

void DrawStatusIcon(CGame&, int, int, uint32_t) {
    // placeholder: the status icon comes with the overlays.
}

void DrawAdminBadge(CGame&, int, int, int) {
    // placeholder: the admin badge comes with the overlays.
}

void DrawLightningStorm(CGame&, int, int) {
    // placeholder: the storm over the corpses of types 81 and 120 comes with the overlays.
}
