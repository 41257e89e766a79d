// The list of recipes the manufacturing skill allows.
#include "core/game.h"

void CGame::BuildCraftableList() {
    // placeholder: the craftable recipe list comes with the manufacture dialog; the list
    // stays as it is.
}
