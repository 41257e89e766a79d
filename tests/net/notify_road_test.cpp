// End to end through the game socket: the test server's script of notifications, framed and
// scrambled as the server sends them, changes the client in the world, and its disconnect
// notice is acknowledged before the connection is given up.
#include "net/notify_fixture.h"
#include "platform/event_queue.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace notify_test {
namespace {

class NotifyRoadTest : public NotifyFixture {
  protected:
    // One message from the server through the socket and the window messages it causes.
    void Receive(const std::string& message) {
        game->drawTime = kStepTime;
        ASSERT_TRUE(net().Deliver(
            peer(), test_support::ServerFrame(message, game->clientConfig.scrambleKey)));
        platform::Message m;
        while (client.host().events().Poll(m)) {
            if (m.id == kMsgGameSocket) game->OnGameSocketEvent(m.wParam, m.lParam);
        }
    }
    bool SentCommand(const std::vector<SentMessage>& sent, uint32_t id, uint16_t command) {
        for (const SentMessage& message : sent) {
            if (message.id == id && message.command == command) return true;
        }
        return false;
    }
};

TEST_F(NotifyRoadTest, TheServersScriptChangesTheClientAndEndsWithTheDisconnect) {
    const auto script = ServerScript();
    ASSERT_FALSE(script.empty()) << "the test server's script did not run";
    game->hp = 100;
    Sent();
    std::vector<SentMessage> sent;
    for (const auto& [name, message] : script) {
        SCOPED_TRACE(name);
        ClearLines();
        Receive(message);
        if (name == "NOTIFY_ITEM_OBTAINED") {
            bool apple = false;
            for (const auto& item : game->bagItems) {
                apple = apple || (item != nullptr && std::string(item->name) == "Apple");
            }
            EXPECT_TRUE(apple);
            EXPECT_EQ(Lines(), std::vector<std::string>{"You got a Apple."});
        } else if (name == "NOTIFY_HP") {
            EXPECT_EQ(game->hp, 15);
            EXPECT_EQ(Lines(),
                      (std::vector<std::string>{"Warning! HP is very low. Danger!!", "HP- 85"}));
        } else if (name == "NOTIFY_ANNOUNCEMENT") {
            EXPECT_STREQ(game->bannerText, "The gates open at dawn");
        } else if (name == "NOTIFY_LEVEL_UP") {
            EXPECT_EQ(game->level, 13);
        } else if (name == "NOTIFY_MAP_FLAG_SET") {
            EXPECT_EQ(game->portalX[0], 120);
        }
        const auto now = Sent();
        sent.insert(sent.end(), now.begin(), now.end());
    }
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_EQ(game->quickReturnOnLost, 1);
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ(sent[sent.size() - 2].id, MSG_WINDOW_FOCUS);
    EXPECT_TRUE(SentCommand({sent.back()}, MSG_COMMON_COMMAND, CMD_DISCONNECT_ACK));
}

}  // namespace
}  // namespace notify_test
