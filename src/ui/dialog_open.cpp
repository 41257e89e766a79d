// Opening a dialog box.
#include "core/game.h"

int CGame::OpenDialogBox(int id, int mode, int value1, int value2, const char* text) {
    // placeholder: marks the box open and runs the content set-ups; stacking, layout and the
    // other per-dialog set-ups come with the dialog framework.
    (void)text;
    if (id <= 0 || id >= kDialogCount) return -1;
    CDialogBox& box = dialogs[static_cast<size_t>(id)];
    const bool newlyOpened = dialogOpen[id] == 0;
    dialogOpen[id] = 1;
    if (!newlyOpened) return 0;
    box.mode = static_cast<int16_t>(mode);
    box.values[0] = value1;
    box.values[1] = value2;
    switch (id) {
        case DLG_SHOP:
        case DLG_COIN_SHOP:
        case DLG_TRADE_SHOP:
            shopCurrency = -1;
            LoadShopContents(static_cast<int8_t>(mode));
            break;
        case DLG_TEXT:
            if (mode != 0) LoadTextDialogContents(mode);
            break;
        case DLG_NPC_TALK:
            if (value1 != 100 && value1 != 241) LoadNpcTalkContents(value1 + 20);
            break;
        default:
            break;
    }
    return 0;
}
