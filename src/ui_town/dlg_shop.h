// The shop (DLG_SHOP): what the town folder's own dialogs share with it.
#pragma once

#include <cstdint>

#include "kit/dialog_box.h"

class CGame;
class CItem;

// A newly opened shop: no currency chosen yet, the goods of the shop numbered by the low byte
// of mode, the first page (or the page list when the goods have pages) and nothing chosen.
void OpenShopGoods(CGame& game, CDialogBox& box, int mode);
// The town shop opened for a shop number (1 the shop keeper, 2 the blacksmith): an open shop
// rises, or opens afresh when it shows the other shop's goods.
void OpenTownShop(CGame& game, int shopNumber);
// The shop's choice (its values 0 to 5) cleared, as the NPC menu opens; an open shop keeps it.
void ClearShopChoice(CGame& game);
// The town shop's handlers.
void DlgShopDraw(CGame& game, int mouseX, int mouseY, int wheel, int leftButton);
void DlgShopClick(CGame& game, int mouseX, int mouseY);
