// Dropping a bag item outside the dialogs.
#include "core/game.h"

void CGame::DropItemOnWorld(int /*bagIndex*/, int /*mouseX*/, int /*mouseY*/) {
    // placeholder: handing an item to a character, the quantity entry and the drop
    // confirmation come with the dropping of items; the item stays in the bag.
}
