// The game-server side of the client: its table of messages against the test server's list,
// unknown ids and short messages dropped, and the game socket's events (a message, the connect, a
// lost or broken stream) lead where the connection-outcome table says; the game server is
// played on the in-memory network.
#include "net/game_dispatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "data/data.h"
#include "features/features.h"
#include "net/game_replies.h"
#include "net/message_ids.h"
#include "net/notify_dispatch.h"
#include "net/xsocket.h"
#include "platform/event_queue.h"
#include "platform/headless_host.h"
#include "platform/messages.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"
#include "ui/chat_messages.h"
#include "ui_town/ui_town.h"
#include "world/world.h"
#include "world/world_messages.h"

namespace {

using test_support::HeadlessClient;
using D = MessageDelivery;

// (id, what the handler gets) of every message the game server sends, by name, as the test
// server lists them: lines of the form    ("MSG_NAME", 0xHHHH, "whole"),
std::map<std::string, std::pair<uint32_t, std::string>> ServerMessages() {
    std::map<std::string, std::pair<uint32_t, std::string>> messages;
    const char* const source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr) return messages;
    std::ifstream in(std::string(source) + "/tests/server/messages.py");
    std::string line;
    while (std::getline(in, line)) {
        const size_t open = line.find("(\"MSG_");
        const size_t close = line.find("\", 0x", open == std::string::npos ? 0 : open);
        const size_t gets = line.find(", \"", close == std::string::npos ? 0 : close + 4);
        if (open == std::string::npos || close == std::string::npos || gets == std::string::npos) {
            continue;
        }
        const std::string name = line.substr(open + 2, close - open - 2);
        const uint32_t id = static_cast<uint32_t>(std::stoul(line.substr(close + 3), nullptr, 16));
        messages[name] = {id, line.substr(gets + 3, line.find('"', gets + 3) - gets - 3)};
    }
    return messages;
}

const char* Gets(D delivery) {
    switch (delivery) {
        case D::kWhole:
            return "whole";
        case D::kBody:
            return "body";
        case D::kNothing:
            return "nothing";
    }
    return "?";
}

TEST(GameDispatchTest, TheTableMatchesTheTestServersListOfMessages) {
    const auto expected = ServerMessages();
    ASSERT_EQ(expected.size(), 47u) << "the test server's list did not read";
    std::map<std::string, std::pair<uint32_t, std::string>> table;
    for (const GameMessageRoute& route : GameMessageRoutes()) {
        table[route.name] = {route.msgId, Gets(route.delivery)};
        EXPECT_EQ(FindGameMessageRoute(route.msgId), &route) << route.name;
        if (route.delivery == D::kNothing) {
            EXPECT_NE(route.bareHandler, nullptr) << route.name;
        } else {
            EXPECT_NE(route.handler, nullptr) << route.name;
        }
    }
    EXPECT_EQ(table, expected);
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

// One request per connection: every login reply ends the exchange and deletes the login
// socket, also one too short to carry a reply code.
TEST_F(GameSocketTest, EveryLoginReplyEndsTheExchangeWhateverItsLength) {
    const std::string replies[] = {
        std::string("short"), std::string("\x01", 1),
        std::string("\x00\x00\x00\x00\x34\x12", 6),  // a code the client does not know
    };
    for (const std::string& reply : replies) {
        SCOPED_TRACE(reply.size());
        const platform::PeerId login = Open(game->loginSocket, kMsgLoginSocket);
        ASSERT_TRUE(PumpUntil([&] { return game->gameMode == MODE_WAITING_RESPONSE; }));
        ASSERT_TRUE(net.Deliver(login, Frame(reply)));
        EXPECT_TRUE(PumpUntil([&] { return game->loginSocket == nullptr; }));
        EXPECT_EQ(game->gameMode, MODE_WAITING_RESPONSE);
    }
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
