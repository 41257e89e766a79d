// The market stall's state as the server's notices, the world entry and the price entry
// change it.
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "features/market_dialogs.h"
#include "kit/dialog_ids.h"
#include "net/message_ids.h"
#include "net/net.h"

void SetOwnStallOpen(CGame& game, bool open) {
    // The answer to a stall the player has closed (a close, or an opening whose dialog closed
    // before its answer) changes nothing of a stall set up since. An opening it reports closes
    // again: the player has closed that stall already.
    if (TakeAnswerToClosedStall(game)) {
        if (open && game.marketOpen == 0 && !OwnStallOnServer(game)) CloseStallOnServer(game);
        return;
    }
    const bool asked = EndOwnStallOpening(game);
    // The stall opened with no request waiting: the server opened it on its own. The player has
    // no stall open, so the server closes it too, and nothing stops his moving. An open stall
    // told again that it is open stays as it is.
    if (open && !asked && game.marketOpen == 0) {
        CloseStallOnServer(game);
        return;
    }
    // The server's close closes the dialog first, which tells the server of a stall still
    // marked open.
    if (!open && game.dialogOpen[DLG_OWN_MARKET] != 0) game.CloseDialogBox(DLG_OWN_MARKET);
    game.marketOpen = open ? 1 : 0;
    game.marketSetupActive = open ? 1 : 0;
}

void CancelMarketSetup(CGame& game) {
    game.marketSetupActive = 0;
}

void SetMarketPlacePrice(CGame& game, int32_t price) {
    game.marketPlacePrice = price;
}

namespace {

// Copies as much of the text as the target holds, always terminated.
template <size_t N>
void CopyText(char (&target)[N], const char* text) {
    const size_t length = strnlen(text, N - 1);
    std::memcpy(target, text, length);
    target[length] = '\0';
}

}  // namespace

void PutOnOwnStall(CGame& game, int slot, int32_t price) {
    if (slot < 0 || static_cast<size_t>(slot) >= game.bagItems.size() ||
        game.bagItems[static_cast<size_t>(slot)] == nullptr) {
        return;
    }
    for (CMarketSlot& entry : game.ownMarketSlots) {
        if (entry.bagIndex != -1) continue;
        entry.bagIndex = slot;
        entry.quantity = 1;
        entry.price = price;
        ItemText name = {};
        ItemText line1 = {};
        ItemText line2 = {};
        game.GetItemDescription(*game.bagItems[static_cast<size_t>(slot)], name, line1, line2);
        CopyText(entry.name, name);
        CopyText(entry.line1, line1);
        CopyText(entry.line2, line2);
        return;
    }
}
