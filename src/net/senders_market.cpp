// The named senders of stalls, the market place and the trade lists.
#include "core/game.h"
#include "features/market_dialogs.h"
#include "net/message_ids.h"
#include "net/send_checks.h"
#include "net/senders.h"

using send_checks::BagItem;
using send_checks::Named;
using send_checks::Within;

// ---- Stalls ----

int SendStallOpen(CGame& game, int32_t cellX, int32_t cellY, const char* ownerName) {
    if (!Named(game, "stall open", "owner name", ownerName)) return 0;
    return game.SendGameMessage(MSG_STALL_OPEN, 0, 0, cellX, cellY, 0, ownerName, 0);
}

int SendStallBuy(CGame& game, int32_t row, int32_t echo, const char* ownerName) {
    const int32_t last = static_cast<int32_t>(game.marketBuyItems.size()) - 1;
    if (!Within(game, "stall buy", "row", row, 0, last) ||
        !Named(game, "stall buy", "owner name", ownerName)) {
        return 0;
    }
    return game.SendGameMessage(MSG_STALL_BUY, 0, 0, row, echo, 0, ownerName, 0);
}

int SendStallItem(CGame& game, int32_t bagIndex, int32_t price) {
    // The price is the player's to choose: it is no count and no index.
    if (BagItem(game, "stall item", bagIndex) == nullptr) return 0;
    return game.SendGameMessage(MSG_STALL_ITEM, 0, 0, bagIndex, price, 0, nullptr, 0);
}

int SendStallState(CGame& game, int32_t state) {
    if (state != STALL_CLOSED && !Within(game, "stall state", "currency", state, 1, 2)) return 0;
    return game.SendGameMessage(MSG_STALL_STATE, 0, 0, state, 0, 0, nullptr, 0);
}

// ---- The market place ----

int SendMarketPostItem(CGame& game) {
    if (BagItem(game, "market post item", game.marketPlaceBagIndex) == nullptr) return 0;
    return game.SendGameMessage(MSG_MARKET_POST_ITEM, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendMarketSellerList(CGame& game) {
    return game.SendGameMessage(MSG_MARKET_SELLER_LIST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendMarketItemList(CGame& game) {
    return game.SendGameMessage(MSG_MARKET_ITEM_LIST, 0, 0, 0, 0, 0, nullptr, 0);
}

int SendMarketBuyItem(CGame& game) {
    if (!game.marketSelectedListing.has_value()) {
        RefuseSend(game, "market buy item", "no listing chosen", 0);
        return 0;
    }
    return game.SendGameMessage(MSG_MARKET_BUY_ITEM, 0, 0, 0, 0, 0, nullptr, 0);
}

// ---- Trade lists ----

int SendTradeBuy(CGame& game, int32_t listKind, int32_t row, int32_t amount) {
    if (!Within(game, "trade buy", "row", row, 0, INT32_MAX) ||
        !Within(game, "trade buy", "amount", amount, 1, INT32_MAX)) {
        return 0;
    }
    return game.SendGameMessage(MSG_TRADE_BUY, 0, 0, listKind, row, amount, nullptr, 0);
}

int SendConvertBalls(CGame& game, int32_t ballKind, int32_t amount) {
    if (!Within(game, "convert balls", "amount", amount, 1, INT32_MAX)) return 0;
    return game.SendGameMessage(MSG_CONVERT_BALLS, 0, 0, ballKind, amount, 0, nullptr, 0);
}
