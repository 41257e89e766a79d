// The party hunt bag kept in step with the server: its rows, a prize drawn, the hunt mode and
// who looks at it.
#include "net/notify_hunt_bag.h"

#include <cstdio>

#include "core/game.h"
#include "features/features.h"
#include "net/notify_common.h"

namespace {

constexpr int kHuntBagRows = 24;
constexpr int kHuntBagRowBytes = 40;

}  // namespace

void OnNotifyHuntBagContents(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t rows = ReadU8(c);
    const uint8_t raffle = ReadU8(c);
    if (c.IsShort()) return;
    // Rows past the table, or past the bytes that came, are not read.
    int count = rows < kHuntBagRows ? rows : kHuntBagRows;
    const size_t present = c.Remaining() / kHuntBagRowBytes;
    if (static_cast<size_t>(count) > present) count = static_cast<int>(present);
    const int previous = LoadHuntBagItems(game, c, count, raffle != 0);
    if (count <= previous) return;
    const CHuntBag& bag = game.huntBag;
    ItemText shown, line1, line2;
    const int last = count - 1;
    // The name from the attribute word, as the bag's rows show it: the count is no part of it.
    game.GetItemDescriptionFromFields(
        bag.items[last], static_cast<uint32_t>(bag.itemAttributes[last]), shown, line1, line2, 0);
    char banner[160];
    std::snprintf(banner, sizeof banner, "Se agrego %s al Hunt Bag", shown);
    game.ShowBanner(banner, 8);
}

void OnNotifyHuntBagAdded(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    char winner[13];
    GetText(c, winner, 12);
    char item[21];
    GetText(c, item, 20);
    const int32_t count = ReadI32(c);
    const int32_t attribute = ReadI32(c);
    if (c.IsShort()) return;
    AddHuntBagPrize(game, winner, item, count, attribute);
}

void OnNotifyHuntBagMode(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t on = ReadU8(c);
    if (c.IsShort()) return;
    SetHuntMode(game, on != 0);
    game.ShowBanner(on != 0 ? "Hunt Bag ON" : "Hunt Bag OFF", 8);
}

void OnNotifyHuntBagViewers(CGame& game, const uint8_t* message, uint32_t length) {
    MessageCursor c = CursorAt(message, length);
    const uint8_t index = ReadU8(c);
    const uint8_t total = ReadU8(c);
    if (c.IsShort()) return;
    SetHuntBagViewers(game, index, total);
}
