/*
 * Passes the dialog tests' calls on to the bag's own handlers and empties its drawing order by
 * marking every entry unused.
 */
#include "support/bag_fixture.h"

#include "ui/bag_items.h"

namespace test_support {

void EmptyBagOrder(CGame& game) {
    for (uint8_t& entry : game.bagOrder) entry = kEmptyOrderEntry;
}

void BringBagItemToFront(CGame& game, int slot) {
    BringItemToFront(game, slot);
}

void DoubleClickBag(CGame& game, int mouseX, int mouseY) {
    DlgInventoryDoubleClick(game, mouseX, mouseY);
}

}  // namespace test_support
