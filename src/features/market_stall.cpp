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
    const bool asked = EndOwnStallOpening(game);
    // The stall opened with no opening waiting: its dialog closed after the opening was sent
    // (and may have opened again since, on other rows). The player has closed that stall
    // already, so the server closes it too, and nothing stops his moving. An open stall told
    // again that it is open stays as it is.
    if (open && !asked && game.marketOpen == 0) {
        SendStallState(game, STALL_CLOSED);
        return;
    }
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
