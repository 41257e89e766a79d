// Ending the skill in use.
#include "core/game.h"

void CGame::StopUsingSkill() {
    // placeholder: the event line and the closing of the skill dialogs come with the skills
    // dialog; the flag is cleared.
    skillInUse = 0;
}
