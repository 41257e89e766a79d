// The hunt bag's state as the server's notices and the dialog layout change it: the items in
// the bag with their owners, the raffle's prizes and winners, the hunt mode and the viewers.
#include <cstring>

#include "core/game.h"
#include "features/features.h"
#include "net/message_layout.h"
#include "net/message_readers.h"

namespace {

constexpr int kHuntBagRows = 24;

}  // namespace

int LoadHuntBagItems(CGame& game, MessageCursor& c, int count, bool raffle) {
    CHuntBag& bag = game.huntBag;
    if (count < 0) count = 0;
    if (count > kHuntBagRows) count = kHuntBagRows;
    const int previous = bag.itemCount;
    bag.itemCount = count;
    bag.raffleRunning = raffle ? 1 : 0;
    // The first items after an empty bag start a new raffle: the old prizes go.
    if (previous == 0 && count != 0 && bag.prizeCount > 0) {
        std::memset(bag.prizes, 0, sizeof bag.prizes);
        std::memset(bag.winners, 0, sizeof bag.winners);
        std::memset(bag.prizeTimes, 0, sizeof bag.prizeTimes);
        bag.prizeCount = 0;
    }
    std::memset(bag.items, 0, sizeof bag.items);
    std::memset(bag.owners, 0, sizeof bag.owners);
    for (int row = 0; row < count; ++row) {
        GetText(c, bag.items[row], 20);
        GetText(c, bag.owners[row], 12);
        bag.itemCounts[row] = ReadI32(c);
        bag.itemAttributes[row] = ReadI32(c);
    }
    return previous;
}

bool AddHuntBagPrize(CGame& game, const char (&winner)[13], const char (&item)[21], int32_t count,
                     int32_t attribute) {
    CHuntBag& bag = game.huntBag;
    if (bag.prizeCount < 0 || bag.prizeCount >= kHuntBagRows) return false;
    const int row = bag.prizeCount;
    std::memcpy(bag.prizes[row], item, sizeof bag.prizes[row]);
    std::memcpy(bag.winners[row], winner, sizeof bag.winners[row]);
    bag.prizeCounts[row] = count;
    bag.prizeAttributes[row] = attribute;
    bag.prizeTimes[row] = static_cast<int32_t>(game.frameTime);
    ++bag.prizeCount;
    return true;
}

void SetHuntMode(CGame& game, bool on) {
    game.huntBag.huntMode = on ? 1 : 0;
}

void SetHuntBagViewers(CGame& game, uint8_t index, uint8_t total) {
    game.huntBag.viewIndex = index;
    game.huntBag.viewTotal = total;
}

void ClearHuntBagItems(CGame& game) {
    CHuntBag& bag = game.huntBag;
    std::memset(bag.items, 0, sizeof(bag.items));
    std::memset(bag.owners, 0, sizeof(bag.owners));
    bag.raffleRunning = 0;
    bag.itemCount = 0;
}
