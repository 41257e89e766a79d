// The relation of an owner to the player, which the drawers' invisibility, markers and labels
// follow, and the marker under hostile owners during the war events.
#include "actors/owner_appearance.h"
#include "actors/owner_status.h"
#include "core/game.h"

int CGame::GetRelation(int32_t status, int ownerType) const {
    const bool sameSide = HasStatus(status, OWNER_STATUS_SIDE) == (isAresden == 1);
    // The town guards and the war structures side with their town.
    static constexpr int kTownTypes[] = {21, 36, 37, 125, 126, 127};
    for (const int type : kTownTypes) {
        if (type != ownerType) continue;
        if (isCitizen == 0) return 0;
        return sameSide ? 1 : -1;
    }
    if (HasStatus(status, OWNER_STATUS_SPECIAL) && ownerType > 6) return -1;
    if (HasStatus(status, OWNER_STATUS_CRIMINAL)) return -2;
    if (!HasStatus(status, OWNER_STATUS_CITIZEN)) {
        return HasStatus(status, OWNER_STATUS_CIVILIAN) ? -1 : 0;
    }
    if (isCitizen == 0) return 0;
    if (sameSide) return 1;
    if (crusadeActive != 1 && (HasStatus(status, OWNER_STATUS_CIVILIAN) || isHunter != 0)) {
        return 0;
    }
    return -1;
}

void CGame::DrawHostileMarker(int x, int y, int frame, int ownerType) {
    // The type comes from the drawing record, as the relation does.
    (void)ownerType;
    if (GetRelation(drawStatus, drawOwnerType) >= 0 || frame > 4) return;
    BlitEffect(*this, 38, Blit::kAdditive, x, y, frame, {}, frameTime);
}
