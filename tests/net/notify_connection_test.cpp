// Connection and world control: forced logout, recall, disconnect, observer mode and portals;
// and the server values, markers and market lists of the game messages beside them.
#include "kit/dialog_ids.h"
#include "kit/dialog_table.h"
#include "net/game_dispatch.h"
#include "net/game_replies.h"
#include "net/notify_fixture.h"
#include "ui/ui.h"
#include "world/map_data.h"
#include "world/world.h"

namespace notify_test {
namespace {

using Texts = std::vector<std::string>;
using NotifyConnectionTest = NotifyFixture;

TEST_F(NotifyConnectionTest, AForcedLogoutCountsFromAtMostFiveWhileActive) {
    const std::pair<int8_t, uint8_t> cases[] = {{30, 5}, {3, 3}, {-4, 5}};
    for (const auto& [seconds, left] : cases) {
        Notify(NOTIFY_FORCED_LOGOUT, MessageBytes().U8(static_cast<uint8_t>(seconds)));
        EXPECT_EQ(game->logoutCountdown, left);
        EXPECT_EQ(game->forcedLogout, 1);
        EXPECT_EQ(Lines(), Texts{"You are forced to logout from outside. You cannot cancel this "
                                 "logout count."});
    }
}

TEST_F(NotifyConnectionTest, AForcedLogoutWhileInactiveLeavesAtOnce) {
    game->appActive = 0;
    Notify(NOTIFY_FORCED_LOGOUT, MessageBytes().U8(30));
    EXPECT_EQ(game->gameSocket, nullptr);
    EXPECT_EQ(game->gameMode, MODE_MAIN_MENU);
}

// The acknowledgement goes out first; then the connection ends with the notice, as every other
// road to the connection-lost screen ends it, so that nothing the server sends later (its close
// included) reaches the front-end screens and no keep-alive follows.
TEST_F(NotifyConnectionTest, TheDisconnectNoticeIsAcknowledgedAndEndsTheConnection) {
    Notify(NOTIFY_DISCONNECT);
    EXPECT_EQ(game->quickReturnOnLost, 1);
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_EQ(game->gameSocket, nullptr);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, MSG_WINDOW_FOCUS);
    EXPECT_EQ(sent[1].id, MSG_COMMON_COMMAND);
    EXPECT_EQ(sent[1].command, CMD_DISCONNECT_ACK);
}

TEST_F(NotifyConnectionTest, RecallAndRestrictionLines) {
    Notify(NOTIFY_FORCED_RECALL, MessageBytes().U16(19));
    EXPECT_EQ(Lines(), Texts{"You'll be forced to recall soon."});
    Notify(NOTIFY_FORCED_RECALL, MessageBytes().U16(40));
    EXPECT_EQ(Lines(), Texts{"You have 2 minutes to get forced recall. Recall is not available "
                             "in the opposite town."});
    Notify(NOTIFY_ATTACK_PROHIBITION, MessageBytes().U8(2));
    EXPECT_TRUE(Lines().empty());
    Notify(NOTIFY_RECALL_FORBIDDEN);
    EXPECT_EQ(Lines(), Texts{"You can not recall in this map."});
    Notify(NOTIFY_MOVE_RESTRICTED, MessageBytes().U16(30).Text("xmap", 10));
    EXPECT_STREQ(game->bannerText, "You can't move to other position for 30 seconds except xmap");
}

TEST_F(NotifyConnectionTest, PortalsAreSetAndClearedWithinTheirTable) {
    for (int32_t& x : game->portalX) x = -1;
    for (int32_t& y : game->portalY) y = -1;
    Notify(NOTIFY_MAP_FLAG_CLEAR, MessageBytes().U32(4));
    EXPECT_EQ(game->portalX[4], -1);
    EXPECT_EQ(game->portalY[4], -1);
    Notify(NOTIFY_MAP_FLAG_SET, MessageBytes().U32(99).U32(120).U32(80).Text("middleland", 10));
    EXPECT_EQ(game->portalX[99], 120);
    EXPECT_EQ(std::string(game->portalMaps[99], 10), "middleland");
    for (const uint32_t portal : {100u, 0xFFFFFFFFu}) {
        Notify(NOTIFY_MAP_FLAG_SET, MessageBytes().U32(portal).U32(1).U32(1).Text("x", 10));
        Notify(NOTIFY_MAP_FLAG_CLEAR, MessageBytes().U32(portal));
    }
    EXPECT_EQ(game->portalX[99], 120);
}

TEST_F(NotifyConnectionTest, ObserverModeTakesThePlayerOffTheViewAndBack) {
    const int x = game->playerX;
    const int y = game->playerY;
    ASSERT_EQ(game->mapData->ViewCell(x, y)->ownerId, kPlayerId);
    Notify(NOTIFY_OBSERVER_MODE, MessageBytes().U16(1));
    EXPECT_EQ(game->observing, 1);
    EXPECT_NE(game->mapData->ViewCell(x, y)->ownerId, kPlayerId);
    EXPECT_EQ(Lines(true), Texts{"Observer Mode On. Press 'SHIFT + ESC' to Log Out..."});
    Notify(NOTIFY_OBSERVER_MODE, MessageBytes().U16(0));
    EXPECT_EQ(game->observing, 0);
    EXPECT_EQ(game->mapData->ViewCell(x, y)->ownerId, kPlayerId);
}

// ---- The game messages of server values, markers and markets ----

void Message(CGame& game, uint32_t id, const MessageBytes& body) {
    MessageBytes message(id, 0);
    message.Raw(body.bytes());
    const std::vector<uint8_t> bytes(message.bytes().begin(), message.bytes().end());
    DispatchGameMessage(game, bytes.data(), static_cast<uint32_t>(bytes.size()));
}

TEST_F(NotifyConnectionTest, ServerValuesMatchTheirKeysExactly) {
    Message(*game, MSG_SET_VALUE, MessageBytes().Text("/coins", 30).U32(40).U32(0));
    EXPECT_EQ(game->coins, 40);
    Message(*game, MSG_SET_VALUE, MessageBytes().Text("/Coins", 30).U32(99).U32(0));
    EXPECT_EQ(game->coins, 40);
    Message(*game, MSG_SET_VALUE, MessageBytes().Text("/shards", 30).U32(3).U32(4));
    EXPECT_EQ(game->lightShards, 3);
    EXPECT_EQ(game->strongShards, 4);
    // A key that fills its field without an end still reads as a key, and matches nothing.
    Message(*game, MSG_SET_VALUE, MessageBytes().Raw(std::string(30, 'k')).U32(1).U32(1));
    // The extraction list takes only its 20 entries.
    PutItem(8, "Stone");
    game->OpenDialogBox(DLG_ENCHANTING, 0, 0, 0, nullptr);
    HoldBagItem(*game, 8, DLG_ENCHANTING);
    game->dialogs[DLG_ENCHANTING].extras[19] = 8;
    Message(*game, MSG_SET_VALUE, MessageBytes().Text("/enableitem", 30).U32(20).U32(0));
    EXPECT_EQ(game->bagItemLocked[8], 1);
    Message(*game, MSG_SET_VALUE, MessageBytes().Text("/enableitem", 30).U32(19).U32(0));
    EXPECT_EQ(game->bagItemLocked[8], 0);
    EXPECT_EQ(game->dialogs[DLG_ENCHANTING].extras[19], -1);
}

// The free stat points the server sets by key are its whole pool, as those of the stat points
// notification: increases picked but not sent start over with it, so that the points left and
// the pending increases never add up to more than the server gave.
TEST_F(NotifyConnectionTest, FreeStatPointsSetByKeyStartThePendingIncreasesOver) {
    SetFreeStatPoints(*game, 3);
    ChangePendingStat(*game, 0, 3);
    ASSERT_EQ(game->statPointsLeft, 0);
    Message(*game, MSG_SET_VALUE, MessageBytes().Text("/statspoints", 30).U32(6).U32(0));
    EXPECT_EQ(game->statPointsLeft, 6);
    for (const int16_t change : game->statChanges) EXPECT_EQ(change, 0);
}

TEST_F(NotifyConnectionTest, MarkersKeepOnePerKeyInOrder) {
    for (const int32_t key : {7, 3, 5, 7, 9, 5}) {
        Message(*game, MSG_ADD_MAP_MARKER, MessageBytes().U32(key).U16(1).U16(2));
    }
    std::vector<int32_t> keys;
    for (const CGuideMapMarker& marker : game->guideMapMarkers) keys.push_back(marker.key);
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 7, 9, 5}));
    Message(*game, MSG_REMOVE_MAP_MARKER, MessageBytes().U32(7));
    keys.clear();
    for (const CGuideMapMarker& marker : game->guideMapMarkers) keys.push_back(marker.key);
    EXPECT_EQ(keys, (std::vector<int32_t>{3, 9, 5}));
}

TEST_F(NotifyConnectionTest, MarketListsReadOnlyTheRecordsPresent) {
    // The market place asks for each list it shows: the sellers, then a seller's listings.
    const auto click = [&](int dx, int dy) {
        const CDialogBox& box = game->dialogs[DLG_MARKET_PLACE];
        DialogRowOf(DLG_MARKET_PLACE)->click(*game, box.x + dx, box.y + dy);
    };
    game->OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
    click(100, 100);  // "Search for an Item"
    Message(*game, MSG_MARKET_SELLER_LIST, MessageBytes().U16(500).Text("Ann", 10).Text("Bo", 10));
    EXPECT_EQ(game->marketNames, (std::vector<std::string>{"Ann", "Bo"}));
    click(100, 80);  // Ann's listings
    MessageBytes items;
    items.Text("Ann", 10).U16(4000).U32(11).Text("Sword", 20).U32(1);
    items.Zeros(60 - 28).U32(11);  // one whole record and the start of another
    Message(*game, MSG_MARKET_ITEM_LIST, items);
    ASSERT_EQ(game->marketListings.size(), 1u);
    EXPECT_EQ(game->marketListings[0].listingId, 11);
    EXPECT_STREQ(game->marketListings[0].item.name, "Sword");
    EXPECT_STREQ(game->marketSearchText, "Ann");
    click(200, 335);  // Back to the sellers, and Ann's listings asked for again
    click(100, 80);
    Message(*game, MSG_MARKET_ITEM_LIST, MessageBytes().Text("Ann", 10).U16(0));
    EXPECT_TRUE(game->marketListings.empty());
}

TEST_F(NotifyConnectionTest, ItemValuesIgnoreSlotZeroAndSlotsOutsideTheBag) {
    CItem& first = PutItem(0, "Sword");
    CItem& second = PutItem(1, "Helm");
    Message(*game, MSG_ITEM_WEIGHT, MessageBytes().U16(0).U16(77));
    Message(*game, MSG_ITEM_WEIGHT, MessageBytes().U16(50).U16(77));
    EXPECT_EQ(first.weight, 0);
    Message(*game, MSG_ITEM_WEIGHT, MessageBytes().U16(1).U16(77));
    EXPECT_EQ(second.weight, 77);
    Message(*game, MSG_ITEM_ENDURANCE, MessageBytes().U16(1).U32(40).U32(90));
    EXPECT_EQ(second.maxEndurance, 90);
}

}  // namespace
}  // namespace notify_test
