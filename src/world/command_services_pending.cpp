// Services of the dialogs that the command processor calls and whose dialogs are not built
// yet: each does the least its caller needs.
#include "core/game.h"

int CGame::DropSpellOnDialog(int mouseX, int mouseY) {
    // placeholder: the quick bar takes spells when it is built; no box takes one yet.
    (void)mouseX;
    (void)mouseY;
    return 0;
}
