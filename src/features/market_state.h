// The market place's state of the game object: the player's own stall, the stalls and
// listings the server sent, the listing chosen and what a purchase costs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/game_records.h"
#include "features/feature_records.h"

// One listing of a seller in the market place.
struct CMarketListing {
    int32_t listingId = 0;
    CItem item;
    int32_t price = 0;
};

struct MarketState {
    // ---- The player's own stall ----
    int32_t marketSetupActive = 0;  // setting up the stall; also blocks movement
    uint8_t marketOpen = 0;         // the own stall is open to buyers
    std::array<std::unique_ptr<CItem>, 19> marketBuyItems;
    CMarketSlot ownMarketSlots[19];
    int32_t marketPlaceBagIndex = 0;
    bool marketPlaceItemSet = false;  // a bag item lies on the posting page (marketPlaceBagIndex)
    int32_t marketPlacePrice = 0;

    // ---- Other stalls ----
    char marketSearchText[12] = {};
    std::vector<std::string> marketNames;
    std::vector<CMarketListing> marketListings;
    // A copy of the listing chosen on a list page: a later list does not change what the
    // confirmation shows and sends.
    std::optional<CMarketListing> marketSelectedListing;
    // What a stall sells for (1 contributions, 2 coins, -1 closed) and how many to buy.
    int16_t marketBuyCurrency = 0;
    int16_t marketStallEcho = 0;  // the latest stall item's value, sent back with a purchase
    int32_t marketBuyItemCount = 0;
    // The item whose requirements the shop shows.
    std::unique_ptr<CItem> shopItemInfo;

    // The stall is no longer open to buyers (the character that opened it has left).
    void ForgetOwnStallOpen() { marketOpen = 0; }

    // A new character starts with an empty stall: no items, every slot free, and no stall
    // being set up (the flag also blocks movement, and a closed dialog no longer clears it).
    void ResetMarketForNewCharacter() {
        marketSetupActive = 0;
        // An item left on the posting page belongs to the session that ended: the next one's
        // market place opens with none.
        marketPlaceItemSet = false;
        marketPlaceBagIndex = 0;
        marketPlacePrice = 0;
        for (auto& item : marketBuyItems) item.reset();
        for (CMarketSlot& slot : ownMarketSlots) {
            slot = CMarketSlot{};
            slot.bagIndex = -1;
        }
        // The market place's lists and the stall currency were the previous character's.
        marketSearchText[0] = '\0';
        marketNames.clear();
        marketListings.clear();
        marketBuyCurrency = 0;
        // The listing chosen from those lists, and the value the last stall browsed sent back.
        marketSelectedListing.reset();
        marketStallEcho = 0;
    }
};
