// Emptying the goods of the shop dialogs when a shop closes.
#include "core/game.h"

void CGame::ClearShopContents() {
    for (auto& item : shopItems) item.reset();
    for (CShopPage& page : shopPages) page = CShopPage{-1, -1, {}};
}
