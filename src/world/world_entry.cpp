// World entry: the join result, the character's values, its items and the world data.
#include "world/world_entry.h"

#include "core/game.h"

void OnMsgPlayerJoinResult(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgPlayerCharacter(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgPlayerItems(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}

void OnMsgWorldData(CGame&, const uint8_t*, uint32_t) {
    // placeholder
}
