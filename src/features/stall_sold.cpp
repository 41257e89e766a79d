// The own stall's slot of a bag item that another player bought, marked as sold.
#include "core/game.h"
#include "features/features.h"
#include "kit/dialog_ids.h"

namespace {

constexpr int32_t kSoldPrice = -1;

}  // namespace

void MarkStallItemSold(CGame& game, int bagIndex) {
    if (game.marketOpen == 0 || game.dialogOpen[DLG_OWN_MARKET] == 0) return;
    for (CMarketSlot& slot : game.ownMarketSlots) {
        if (slot.bagIndex == -1) return;
        if (slot.bagIndex == bagIndex) {
            slot.price = kSoldPrice;
            return;
        }
    }
}
