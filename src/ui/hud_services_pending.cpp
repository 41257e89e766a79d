// Services of the town dialogs that the quantity dialog's Enter calls before those dialogs
// exist: the warehouse page count.
#include "core/game.h"

int CGame::CountWarehousePageItems() const {
    // placeholder: the warehouse's pages come with the warehouse dialog; a page counts as empty.
    return 0;
}
