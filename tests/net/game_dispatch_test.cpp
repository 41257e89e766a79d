// The game-server side of the client: every message id reaches its handler by name, unknown
// ids and short messages are dropped, and the game socket's events (a message, the connect, a
// lost or broken stream) lead where the connection-outcome table says.
#include "net/game_dispatch.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "net/message_ids.h"
#include "support/headless_client.h"
#include "support/loopback_server.h"

namespace {

using test_support::HeadlessClient;
using Handler = void (CGame::*)(const uint8_t*, uint32_t);
using D = MessageDelivery;

TEST(GameDispatchTest, EveryIdReachesItsHandlerByName) {
    struct Row {
        uint32_t id;
        Handler handler;
        D delivery;
    };
    const Row rows[] = {
        {0x0A01, &CGame::OnMsgMapViewEvent, D::kWhole},
        {0x0A10, &CGame::OnMsgOwnerMotion, D::kWhole},
        {0x0A11, &CGame::OnMsgOwnerPresence, D::kWhole},
        {0x0A12, &CGame::OnMsgDynamicObject, D::kWhole},
        {0x0C53, &CGame::OnMsgMarketSellerList, D::kBody},
        {0x0C54, &CGame::OnMsgMarketItemList, D::kBody},
        {0x0F70, &CGame::OnMsgPlayerRanks, D::kBody},
        {0x0F71, &CGame::OnMsgRankStatus, D::kBody},
        {0x0F73, &CGame::OnMsgEnableRedCandyKey, D::kBody},
        {0x0F74, &CGame::OnMsgEnableBlueCandyKey, D::kBody},
        {0x1F49, nullptr, D::kNothing},  // the rebirth: no body at all
        {0xAC16, &CGame::OnMsgChat, D::kWhole},
        {0xC65D, &CGame::OnMsgTradeList, D::kBody},
        {0xC67D, &CGame::OnMsgTradeList, D::kBody},
        {0xC68D, &CGame::OnMsgTradeList, D::kBody},
        {0xC69D, &CGame::OnMsgTradeList, D::kBody},
        {0xC70D, &CGame::OnMsgQuestOffers, D::kBody},
        {0xC76D, &CGame::OnMsgQuestProgress, D::kBody},
        {0xC77D, &CGame::OnMsgCharacterQuests, D::kBody},
        {0xC79D, &CGame::OnMsgItemEndurance, D::kBody},
        {0xC80D, &CGame::OnMsgItemWeight, D::kBody},
        {0xC82D, &CGame::OnMsgKillDeathCount, D::kBody},
        {0xC83D, &CGame::OnMsgDeathmatchTop, D::kBody},
        {0xC91D, &CGame::OnMsgSetValue, D::kBody},
        {0xC94D, &CGame::OnMsgShowMapMarkers, D::kBody},
        {0xC95D, &CGame::OnMsgMarkerAnnouncement, D::kBody},
        {0xC97D, &CGame::OnMsgNpcHealth, D::kBody},
        {0xC98D, &CGame::OnMsgRemoveMapMarker, D::kBody},
        {0xC99D, &CGame::OnMsgAddMapMarker, D::kBody},
        {0xDC12, &CGame::OnMsgPlayerJoinResult, D::kWhole},
        {0xDC13, &CGame::OnMsgWorldData, D::kWhole},
        {0xDC14, &CGame::OnMsgMotionReply, D::kWhole},
        {0xDC18, &CGame::OnMsgMapStep, D::kWhole},
        {0xDC19, &CGame::OnMsgCreateGuildResult, D::kWhole},
        {0xDC20, &CGame::OnMsgDisbandGuildResult, D::kWhole},
        {0xDC28, &CGame::OnMsgPlayerCharacter, D::kWhole},
        {0xDC29, &CGame::OnMsgPlayerItems, D::kWhole},
        {0xDC31, &CGame::OnMsgCitizenshipResult, D::kWhole},
        {0xDC32, &CGame::OnMsgTakeBankItem, D::kWhole},
        {0xDC33, &CGame::OnMsgTeleportList, D::kWhole},
        {0xDC34, &CGame::OnMsgTeleportRefused, D::kWhole},
        {0xDC46, &CGame::OnMsgArenaBooking, D::kWhole},
        {0xDC48, &CGame::OnMsgNewsText, D::kWhole},
        {0xDC51, &CGame::DispatchNotification, D::kWhole},
        {0xF97D, &CGame::OnMsgRankLevelUp, D::kBody},
        {0xF98D, &CGame::OnMsgGroundItemInfo, D::kBody},
        {0xF99D, &CGame::OnMsgRankValues, D::kBody},
    };
    ASSERT_EQ(std::size(rows), 47u);
    EXPECT_EQ(GameMessageRoutes().size(), 47u);
    for (const Row& row : rows) {
        const GameMessageRoute* route = FindGameMessageRoute(row.id);
        ASSERT_NE(route, nullptr) << std::hex << row.id;
        EXPECT_EQ(route->delivery, row.delivery) << route->name;
        if (row.delivery == D::kNothing) {
            EXPECT_EQ(route->bareHandler, &CGame::OnMsgRebirth);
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
    GameSocketTest() : game(std::make_unique<CGame>(client.host())) {
        game->gameSocket =
            std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
        EXPECT_EQ(game->gameSocket->Connect("127.0.0.1", server.Port(), kMsgGameSocket), 1);
        game->gameSocket->AllocateBuffers();
        EXPECT_TRUE(server.Accept());
    }

    // Hands the socket events to the game until until() holds or the time is up.
    template <typename Until>
    bool PumpUntil(Until until, int timeoutMs = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            platform::Message m;
            while (client.host().events().Poll(m)) {
                if (m.id == kMsgGameSocket) game->OnGameSocketEvent(m.wParam, m.lParam);
                if (m.id == kMsgLoginSocket) game->OnLoginSocketEvent(m.wParam, m.lParam);
                if (until()) return true;
            }
            if (game->gameSocket == nullptr && game->loginSocket == nullptr) return until();
            client.host().events().Wait();
        }
        return until();
    }

    // A frame of a message as the server sends it: key byte, length, reserved, scrambled body.
    std::string Frame(std::string body) const {
        ScrambleBody(reinterpret_cast<uint8_t*>(body.data()), body.size(),
                     game->clientConfig.scrambleKey);
        const size_t length = body.size() + kFrameHeaderSize;
        return std::string{'\x01',
                           static_cast<char>(length & 0xFF),
                           static_cast<char>(length >> 8),
                           0,
                           0,
                           0,
                           0} +
               body;
    }

    HeadlessClient client;
    kvtest::LoopbackServer server;
    std::unique_ptr<CGame> game;
};

TEST_F(GameSocketTest, ConnectSendsTheJoinAndWaits) {
    std::strcpy(game->playerName, "Aldric");
    ASSERT_TRUE(PumpUntil([&] { return game->gameMode == MODE_WAITING_RESPONSE; }));
    // The join waits in the queue for the first write event.
    ASSERT_TRUE(PumpUntil([&] { return game->gameSocket->QueuedCount() == 0; }));
    const std::string frame = server.Receive(7 + 47);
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
    ASSERT_TRUE(server.Send(Frame(std::string("\x52\x0C\x00\x00\x00\x00", 6)) + Frame("short") +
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
        kvtest::LoopbackServer other;
        game->SetGameMode(MODE_IN_WORLD);
        game->gameSocket =
            std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
        ASSERT_EQ(game->gameSocket->Connect("127.0.0.1", other.Port(), kMsgGameSocket), 1);
        game->gameSocket->AllocateBuffers();
        ASSERT_TRUE(other.Accept());
        ASSERT_TRUE(PumpUntil([&] { return game->gameMode == MODE_WAITING_RESPONSE; })) << row.name;
        game->SetGameMode(MODE_IN_WORLD);
        if (row.bytes.empty()) {
            other.CloseClient();
        } else {
            ASSERT_TRUE(other.Send(row.bytes));
        }
        EXPECT_TRUE(PumpUntil([&] { return game->gameSocket == nullptr; })) << row.name;
        EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST) << row.name;
    }
}

TEST_F(GameSocketTest, TheLoginSocketFollowsTheSameTableAndLeavesTheGameSocket) {
    kvtest::LoopbackServer login;
    game->loginSocket =
        std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
    ASSERT_EQ(game->loginSocket->Connect("127.0.0.1", login.Port(), kMsgLoginSocket), 1);
    game->loginSocket->AllocateBuffers();
    ASSERT_TRUE(login.Accept());
    login.CloseClient();
    EXPECT_TRUE(PumpUntil([&] { return game->loginSocket == nullptr; }));
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_NE(game->gameSocket, nullptr);
}

TEST(GameDispatchDirectTest, ShortAndEmptyMessagesAreDropped) {
    HeadlessClient client;
    auto game = std::make_unique<CGame>(client.host());
    game->alternateDialogSprites = 1;
    const uint8_t character[] = {0x28, 0xDC, 0, 0, 0};  // one byte short of a header
    game->DispatchGameMessage(character, sizeof character);
    game->DispatchGameMessage(nullptr, 0);
    EXPECT_EQ(game->transparentBag, 0);
}

}  // namespace
