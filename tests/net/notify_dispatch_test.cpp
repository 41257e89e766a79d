// The notification dispatcher: its table against the test server's list of codes, every code
// with plausible, cut and random bodies, unknown codes, and the motion unlocks it schedules.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>

#include "net/net.h"
#include "net/notify_fixture.h"
#include "platform/clock.h"
#include "platform/headless_host.h"

namespace notify_test {
namespace {

std::string SourceFile(const std::string& relative) {
    const char* const source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr) return {};
    std::ifstream in(std::string(source) + "/" + relative);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// (name, value) of every code, as the test server lists them.
std::map<std::string, uint16_t> ServerCodes() {
    std::map<std::string, uint16_t> codes;
    const std::string text = SourceFile("tests/server/notifications.py");
    // Lines of the form    ("NAME", 0xHHHH),
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        const size_t open = line.find("(\"");
        const size_t close = line.find("\", 0x", open == std::string::npos ? 0 : open);
        if (open == std::string::npos || close == std::string::npos || close + 8 > line.size()) {
            continue;
        }
        const std::string name = line.substr(open + 2, close - open - 2);
        if (name.rfind("NOTIFY_", 0) != 0 && name.rfind("CMD_", 0) != 0) continue;
        codes[name] = static_cast<uint16_t>(std::stoul(line.substr(close + 5, 4), nullptr, 16));
    }
    return codes;
}

TEST(NotificationTableTest, MatchesTheTestServersListOfCodes) {
    const std::map<std::string, uint16_t> expected = ServerCodes();
    ASSERT_EQ(expected.size(), 244u) << "the test server's list did not read";
    std::map<std::string, uint16_t> table;
    for (const NotificationRoute& route : NotificationRoutes()) {
        EXPECT_NE(route.handler, nullptr) << route.name;
        table[route.name] = route.code;
        EXPECT_EQ(FindNotificationRoute(route.code), &route) << route.name;
    }
    EXPECT_EQ(table, expected);
}

using NotifyDispatchTest = NotifyFixture;

TEST_F(NotifyDispatchTest, UnknownCodesDoNothing) {
    for (const uint16_t code : {0x0000, 0xFFFF, 0xDC51, 0x0A02, 0xDC42}) {
        SCOPED_TRACE(code);
        ClearLines();
        Notify(code, MessageBytes().U32(5).U32(5).U32(5).U32(5));
        EXPECT_TRUE(Lines().empty());
        EXPECT_TRUE(Lines(true).empty());
        EXPECT_STREQ(game->bannerText, "");
        EXPECT_TRUE(Sent().empty());
        EXPECT_TRUE(Sounds().empty());
    }
    // A message too short for its code is no notification at all.
    const std::string cut = MessageBytes(MSG_NOTIFY, NOTIFY_HP).bytes().substr(0, 5);
    Dispatch(cut);
    EXPECT_TRUE(Lines().empty());
}

// Every code the server sends, whole, cut at every length and with random bodies: the handlers
// read only what the message holds (the sanitizers watch) and take a short body as nothing.
TEST_F(NotifyDispatchTest, EveryCodeTakesWholeCutAndRandomBodies) {
    const auto script = ServerScript();
    ASSERT_EQ(script.size(), 243u) << "the close order is left out of the script";
    std::mt19937 random(19);
    for (const auto& [name, message] : script) {
        SCOPED_TRACE(name);
        for (size_t cut = 0; cut <= message.size(); ++cut) Dispatch(message.substr(0, cut));
        for (int round = 0; round < 16; ++round) {
            std::string body(random() % 96, '\0');
            for (char& byte : body) byte = static_cast<char>(random());
            Dispatch(message.substr(0, 6) + body);
        }
        PutItem(0, "Apple", 7);  // some handlers remove it, others need it
    }
}

TEST_F(NotifyDispatchTest, EachMotionUnlockActsFiftyMillisecondsAfterItsOwnNotice) {
    platform::FakeClock& clock = client.host().fakeClock();
    clock.Set(1000);
    game->commandReady = 0;
    game->commandLockTime = 1234;
    Notify(NOTIFY_MOTION_UNLOCK);
    clock.Set(1010);
    Notify(NOTIFY_MOTION_UNLOCK);
    RunDueMotionUnlocks(*game, 1049);
    EXPECT_EQ(game->commandReady, 0);
    EXPECT_EQ(game->commandLockTime, 1234u);
    RunDueMotionUnlocks(*game, 1050);
    EXPECT_EQ(game->commandReady, 1);
    EXPECT_EQ(game->commandLockTime, 0u);
    // The main thread takes the command again; the second unlock still comes at its own time.
    game->commandReady = 0;
    game->commandLockTime = 1055;
    RunDueMotionUnlocks(*game, 1059);
    EXPECT_EQ(game->commandReady, 0);
    RunDueMotionUnlocks(*game, 1060);
    EXPECT_EQ(game->commandReady, 1);
    EXPECT_EQ(game->commandLockTime, 0u);
    EXPECT_EQ(game->motionUnlockCount, 0);
}

TEST_F(NotifyDispatchTest, AnUnlockDueAcrossTheClocksWrapComesOnTime) {
    client.host().fakeClock().Set(0xFFFFFFF0u);
    Notify(NOTIFY_MOTION_UNLOCK);
    RunDueMotionUnlocks(*game, 0xFFFFFFFFu);
    EXPECT_EQ(game->commandReady, 0);
    RunDueMotionUnlocks(*game, 0x22);
    EXPECT_EQ(game->commandReady, 1);
}

}  // namespace
}  // namespace notify_test
