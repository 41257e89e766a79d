// The game-server side of the client: every message id reaches its handler by name, unknown
// ids and short messages are dropped, and the game socket's events (a message, the connect, a
// lost or broken stream) lead where the connection-outcome table says; the game server is
// played on the in-memory network.
#include "net/game_dispatch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "data/news_messages.h"
#include "features/feature_messages.h"
#include "net/game_replies.h"
#include "net/message_ids.h"
#include "net/notify_dispatch.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"
#include "ui/chat_messages.h"
#include "ui_town/town_messages.h"
#include "world/world_entry.h"
#include "world/world_messages.h"

namespace {

using test_support::HeadlessClient;
using Handler = GameMessageHandler;
using D = MessageDelivery;

TEST(GameDispatchTest, EveryIdReachesItsHandlerByName) {
    struct Row {
        uint32_t id;
        Handler handler;
        D delivery;
    };
    const Row rows[] = {
        {0x0A01, &OnMsgMapViewEvent, D::kWhole},
        {0x0A10, &OnMsgOwnerMotion, D::kWhole},
        {0x0A11, &OnMsgOwnerPresence, D::kWhole},
        {0x0A12, &OnMsgDynamicObject, D::kWhole},
        {0x0C53, &OnMsgMarketSellerList, D::kBody},
        {0x0C54, &OnMsgMarketItemList, D::kBody},
        {0x0F70, &OnMsgPlayerRanks, D::kBody},
        {0x0F71, &OnMsgRankStatus, D::kBody},
        {0x0F73, &OnMsgEnableRedCandyKey, D::kBody},
        {0x0F74, &OnMsgEnableBlueCandyKey, D::kBody},
        {0x1F49, nullptr, D::kNothing},  // the rebirth: no body at all
        {0xAC16, &OnMsgChat, D::kWhole},
        {0xC65D, &OnMsgTradeList, D::kBody},
        {0xC67D, &OnMsgTradeList, D::kBody},
        {0xC68D, &OnMsgTradeList, D::kBody},
        {0xC69D, &OnMsgTradeList, D::kBody},
        {0xC70D, &OnMsgQuestOffers, D::kBody},
        {0xC76D, &OnMsgQuestProgress, D::kBody},
        {0xC77D, &OnMsgCharacterQuests, D::kBody},
        {0xC79D, &OnMsgItemEndurance, D::kBody},
        {0xC80D, &OnMsgItemWeight, D::kBody},
        {0xC82D, &OnMsgKillDeathCount, D::kBody},
        {0xC83D, &OnMsgDeathmatchTop, D::kBody},
        {0xC91D, &OnMsgSetValue, D::kBody},
        {0xC94D, &OnMsgShowMapMarkers, D::kBody},
        {0xC95D, &OnMsgMarkerAnnouncement, D::kBody},
        {0xC97D, &OnMsgNpcHealth, D::kBody},
        {0xC98D, &OnMsgRemoveMapMarker, D::kBody},
        {0xC99D, &OnMsgAddMapMarker, D::kBody},
        {0xDC12, &OnMsgPlayerJoinResult, D::kWhole},
        {0xDC13, &OnMsgWorldData, D::kWhole},
        {0xDC14, &OnMsgMotionReply, D::kWhole},
        {0xDC18, &OnMsgMapStep, D::kWhole},
        {0xDC19, &OnMsgCreateGuildResult, D::kWhole},
        {0xDC20, &OnMsgDisbandGuildResult, D::kWhole},
        {0xDC28, &OnMsgPlayerCharacter, D::kWhole},
        {0xDC29, &OnMsgPlayerItems, D::kWhole},
        {0xDC31, &OnMsgCitizenshipResult, D::kWhole},
        {0xDC32, &OnMsgTakeBankItem, D::kWhole},
        {0xDC33, &OnMsgTeleportList, D::kWhole},
        {0xDC34, &OnMsgTeleportRefused, D::kWhole},
        {0xDC46, &OnMsgArenaBooking, D::kWhole},
        {0xDC48, &OnMsgNewsText, D::kWhole},
        {0xDC51, &DispatchNotification, D::kWhole},
        {0xF97D, &OnMsgRankLevelUp, D::kBody},
        {0xF98D, &OnMsgGroundItemInfo, D::kBody},
        {0xF99D, &OnMsgRankValues, D::kBody},
    };
    ASSERT_EQ(std::size(rows), 47u);
    EXPECT_EQ(GameMessageRoutes().size(), 47u);
    for (const Row& row : rows) {
        const GameMessageRoute* route = FindGameMessageRoute(row.id);
        ASSERT_NE(route, nullptr) << std::hex << row.id;
        EXPECT_EQ(route->delivery, row.delivery) << route->name;
        if (row.delivery == D::kNothing) {
            EXPECT_EQ(route->bareHandler, &OnMsgRebirth);
        } else {
            EXPECT_EQ(route->handler, row.handler) << route->name;
        }
    }
}

TEST(GameDispatchTest, IdsTheClientDoesNotTakeHaveNoRoute) {
    // 0x0C52 is a client message; the change-password id shares its low 16 bits with none.
    for (const uint32_t id : {0x0000u, 0x0C52u, 0xAC13u, 0x0FC94210u, 0x1DC51u, 0xFFFFFFFFu}) {
        EXPECT_EQ(FindGameMessageRoute(id), nullptr) << std::hex << id;
    }
}

class GameSocketTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kGamePort = 9736;

    GameSocketTest()
        : net(*client.host().memoryNet()), game(std::make_unique<CGame>(client.host())) {
        net.Listen(platform::Net::ParseIpv4("127.0.0.1"), kGamePort);
        peer = Open(game->gameSocket, kMsgGameSocket);
    }

    // A socket of the game's connected to the game port; the far end's peer.
    platform::PeerId Open(std::unique_ptr<XSocket>& socket, uint32_t message) {
        socket = std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
        EXPECT_EQ(socket->Connect("127.0.0.1", kGamePort, message), 1);
        socket->AllocateBuffers();
        const platform::PeerId accepted = net.Accept(kGamePort);
        EXPECT_NE(accepted, platform::kNoPeer);
        return accepted;
    }

    // Hands the due socket events to the game until until() holds; whether it did.
    template <typename Until>
    bool PumpUntil(Until until) {
        platform::Message m;
        while (client.host().events().Poll(m)) {
            if (m.id == kMsgGameSocket) game->OnGameSocketEvent(m.wParam, m.lParam);
            if (m.id == kMsgLoginSocket) game->OnLoginSocketEvent(m.wParam, m.lParam);
            if (until()) return true;
        }
        return until();
    }

    std::string Frame(const std::string& body) const {
        return test_support::ServerFrame(body, game->clientConfig.scrambleKey);
    }

    HeadlessClient client;
    platform::MemoryNet& net;
    std::unique_ptr<CGame> game;
    platform::PeerId peer = platform::kNoPeer;
};

TEST_F(GameSocketTest, ConnectSendsTheJoinAndWaits) {
    std::strcpy(game->playerName, "Aldric");
    ASSERT_TRUE(PumpUntil([&] { return game->gameMode == MODE_WAITING_RESPONSE; }));
    // The join waits in the queue for the first write event.
    ASSERT_TRUE(PumpUntil([&] { return game->gameSocket->QueuedCount() == 0; }));
    const std::string frame = net.ReadSent(peer);
    ASSERT_EQ(frame.size(), 54u);
    EXPECT_EQ(static_cast<uint8_t>(frame[0]), game->clientConfig.joinKeyByte);
    std::string body = frame.substr(7);
    UnscrambleBody(reinterpret_cast<uint8_t*>(body.data()), body.size(),
                   game->clientConfig.scrambleKey);
    EXPECT_EQ(body.substr(0, 4), std::string("\x11\xAC\x00\x00", 4));
    EXPECT_EQ(body.substr(14, 6), "Aldric");
}

TEST_F(GameSocketTest, MessagesRefreshTheModeTimeAndCharacterDataLoadsTheDialogArt) {
    ASSERT_TRUE(PumpUntil([&] { return game->gameMode == MODE_WAITING_RESPONSE; }));
    game->frameTime = 4242;
    game->alternateDialogSprites = 1;
    // An unknown id, a frame too short for a message, the rebirth, then the character data.
    ASSERT_TRUE(net.Deliver(peer, Frame(std::string("\x52\x0C\x00\x00\x00\x00", 6)) +
                                      Frame("short") +
                                      Frame(std::string("\x49\x1F\x00\x00\x00\x00", 6)) +
                                      Frame(std::string("\x28\xDC\x00\x00\x00\x00", 6))));
    ASSERT_TRUE(PumpUntil([&] { return game->transparentBag == 1; }));
    EXPECT_EQ(game->modeStartTime, 4242u);
    EXPECT_EQ(game->gameMode, MODE_WAITING_RESPONSE);
    EXPECT_EQ(game->sprites[67], nullptr);  // no archive in the data tree: the slot stays
}

TEST_F(GameSocketTest, LostOrBrokenStreamsEndInTheConnectionLostScreen) {
    struct Row {
        const char* name;
        std::string bytes;  // sent before the server closes; empty: just close
    };
    const Row rows[] = {
        {"peer closed", ""}, {"frame too long to read", std::string("\x01\x35\x75", 3)},  // 30005
    };
    for (const Row& row : rows) {
        game->SetGameMode(MODE_IN_WORLD);
        const platform::PeerId other = Open(game->gameSocket, kMsgGameSocket);
        ASSERT_TRUE(PumpUntil([&] { return game->gameMode == MODE_WAITING_RESPONSE; })) << row.name;
        game->SetGameMode(MODE_IN_WORLD);
        if (row.bytes.empty()) {
            net.CloseByPeer(other);
        } else {
            ASSERT_TRUE(net.Deliver(other, row.bytes));
        }
        EXPECT_TRUE(PumpUntil([&] { return game->gameSocket == nullptr; })) << row.name;
        EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST) << row.name;
    }
}

TEST_F(GameSocketTest, TheLoginSocketFollowsTheSameTableAndLeavesTheGameSocket) {
    const platform::PeerId login = Open(game->loginSocket, kMsgLoginSocket);
    net.CloseByPeer(login);
    EXPECT_TRUE(PumpUntil([&] { return game->loginSocket == nullptr; }));
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_NE(game->gameSocket, nullptr);
}

TEST(GameDispatchDirectTest, ShortAndEmptyMessagesAreDropped) {
    HeadlessClient client;
    auto game = std::make_unique<CGame>(client.host());
    game->alternateDialogSprites = 1;
    const uint8_t character[] = {0x28, 0xDC, 0, 0, 0};  // one byte short of a header
    DispatchGameMessage(*game, character, sizeof character);
    DispatchGameMessage(*game, nullptr, 0);
    EXPECT_EQ(game->transparentBag, 0);
}

}  // namespace
