// Ending the skill in use: the player is told, the skill's dialogs close and a walking player
// stops where he stands.
#include "actors/actors.h"
#include "core/game.h"
#include "kit/dialog_ids.h"
#include "ui/bag_items.h"
#include "world/world.h"

namespace {}  // namespace

void CGame::StopUsingSkill() {
    if (skillInUse != 0) {
        AddNotice(*this, "Stopped using the skill.");
        // Only open dialogs close: the clean-up of a closed one would free bag slots that its
        // stale record still names and that another dialog may hold by now.
        for (const int id : {DLG_FISHING, DLG_MANUFACTURE}) {
            if (dialogOpen[id] != 0) CloseDialogBox(id);
        }
        if (IsPlayerType(playerType)) {
            StopWalk(*this);
        }
    }
    EndSkillUse(*this);
}
