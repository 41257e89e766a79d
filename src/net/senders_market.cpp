// The named senders of stalls, the market place and the trade lists.
#include "core/game.h"
#include "features/market_dialogs.h"
#include "net/message_ids.h"
#include "net/sender_rows.h"
#include "net/senders.h"

using namespace sender_rows;
using enum sender_rows::Field;

namespace {

// Read at each send, as the list changes while the game runs. An empty list gives -1, which leaves
// no valid row.
int32_t LastTradeRow(const CGame& game) {
    return static_cast<int32_t>(game.tradeList.size()) - 1;
}

int32_t LastStallRow(const CGame& game) {
    return static_cast<int32_t>(game.marketBuyItems.size()) - 1;
}

// The builder reads the posted item's bag index from the game.
bool PostedItemHeld(CGame& game, const char* sender) {
    // BagItem does the refusing itself, so only its result is turned into a bool here. An index
    // outside the bag is refused just like an empty place.
    return BagItem(game, sender, game.marketPlaceBagIndex) != nullptr;
}

bool ListingChosen(CGame& game, const char* sender) {
    if (game.marketSelectedListing.has_value()) return true;
    // A game check that returns false must have refused the send already, or it would be dropped
    // without a log line or a count. No value is at fault here, so 0 is passed.
    RefuseSend(game, sender, "no listing chosen", 0);
    return false;
}

}  // namespace

// ---- Stalls ----

const ValueSender SendStallState{
    {"stall state", MSG_STALL_STATE, 0, {ClosedOrWithinAt(kValue1, "currency", 1, 2)}}};
// The check has -1 built in as closed. If the constant changed, closing a stall would be refused
// at run time; this stops the build instead. The values that pass are -1, 1 and 2, but not 0.
static_assert(STALL_CLOSED == -1, "the stall state's check takes -1 as closed");

int SendStallOpen(CGame& game, int32_t cellX, int32_t cellY, const char* ownerName) {
    static constexpr Row kRow{"stall open", MSG_STALL_OPEN, 0, {NamedText("owner name")}};
    return Send(game, kRow, {.value1 = cellX, .value2 = cellY, .text = ownerName});
}

int SendStallBuy(CGame& game, int32_t row, int32_t echo, const char* ownerName) {
    // With three items listed, rows 0 to 2 pass. The echo is not checked, only handed back.
    static constexpr Row kRow{"stall buy",
                              MSG_STALL_BUY,
                              0,
                              {ListRowAt(kValue1, "row", LastStallRow), NamedText("owner name")}};
    return Send(game, kRow, {.value1 = row, .value2 = echo, .text = ownerName});
}

int SendStallItem(CGame& game, int32_t bagIndex, int32_t price) {
    // The price is the player's to choose: it is no count and no index.
    static constexpr Row kRow{"stall item", MSG_STALL_ITEM, 0, {BagItemAt(kValue1)}};
    return Send(game, kRow, {.value1 = bagIndex, .value2 = price});
}

// ---- The market place ----

const PlainSender SendMarketPostItem{
    {"market post item", MSG_MARKET_POST_ITEM, 0, {}, {}, PostedItemHeld}};
const PlainSender SendMarketSellerList{{"market seller list", MSG_MARKET_SELLER_LIST}};
const PlainSender SendMarketItemList{{"market item list", MSG_MARKET_ITEM_LIST}};
// The sender takes no argument because the builder reads the chosen listing from the game, so the
// check looks there too.
const PlainSender SendMarketBuyItem{
    {"market buy item", MSG_MARKET_BUY_ITEM, 0, {}, {}, ListingChosen}};

// ---- Trade lists ----

int SendTradeBuy(CGame& game, int32_t listKind, int32_t row, int32_t amount) {
    // The row is measured against the one list the game holds, whatever listKind says, so the
    // caller must pass the kind of that list. With 5 entries, row 5 is refused, as is an amount of
    // 0.
    static constexpr Row kRow{
        "trade buy",
        MSG_TRADE_BUY,
        0,
        {ListRowAt(kValue2, "row", LastTradeRow), WithinAt(kValue3, "amount", 1, INT32_MAX)}};
    return Send(game, kRow, {.value1 = listKind, .value2 = row, .value3 = amount});
}

int SendConvertBalls(CGame& game, int32_t ballKind, int32_t amount) {
    // Only the amount is checked, and it must be at least 1; the ball kind goes out as given.
    static constexpr Row kRow{
        "convert balls", MSG_CONVERT_BALLS, 0, {WithinAt(kValue2, "amount", 1, INT32_MAX)}};
    return Send(game, kRow, {.value1 = ballKind, .value2 = amount});
}
