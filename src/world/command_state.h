// The in-world command processor's own state: the pending attack, the last dialog click and the
// market seller asked.
#pragma once

#include <cstdint>
#include <cstring>

struct CommandState {
    // The mouse at the last click released on a dialog: a second release there within 300 ms
    // is a double click.
    int16_t lastClickX = 0;
    int16_t lastClickY = 0;
    // The spell that a pending MOTION_MAGIC casts.
    int32_t castSpell = 0;
    // The object id of the live occupant under the cursor, as the map reported it last.
    int16_t cellObjectId = 0;
    // The pending attack: its kind and the object id of its target, sent with MOTION_ATTACK
    // and MOTION_ATTACK_MOVE.
    int32_t commandAttackKind = 0;
    int32_t commandTargetId = 0;
    // The stall owner whose market the buy dialog shows.
    char marketSellerName[12] = {};

    void ResetCommandsForNewCharacter() {
        lastClickX = 0;
        lastClickY = 0;
        castSpell = 0;
        cellObjectId = 0;
        commandAttackKind = 0;
        commandTargetId = 0;
        std::memset(marketSellerName, 0, sizeof marketSellerName);
    }
};
