// The character's files of the edition features: the quick bar's shortcuts.
#include "core/game.h"

void CGame::LoadShortcuts() {
    // placeholder: the quick bar reads Shortcuts.txt with the quick bar's issue; its entries
    // stay as they are.
}
