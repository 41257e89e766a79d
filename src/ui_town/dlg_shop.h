// The shop (DLG_SHOP): the set-up that the coin and trade shops share with it.
#pragma once

#include "ui/dialog_box.h"

class CGame;

// A newly opened shop: no currency chosen yet, and the goods of the shop numbered by the low
// byte of mode.
void DlgShopSetUp(CGame& game, CDialogBox& box, int mode, int value1, int value2);
