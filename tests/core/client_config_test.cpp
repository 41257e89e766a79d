// The client's settings: the embedded defaults, client.cfg over them, and lines that cannot be
// used skipped with a message that names the file and line (and never repeats a key).
#include "core/client_config.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "support/headless_client.h"

namespace {

TEST(ClientConfigTest, DefaultsParse) {
    const ClientConfig config = DefaultClientConfig();
    EXPECT_STREQ(config.loginServerAddress, "127.0.0.1");
    EXPECT_EQ(config.loginServerPort, 9735);
    EXPECT_EQ(config.joinKeyByte, 0x6B);
    EXPECT_EQ(config.joinCheckValue1, 0x83F1B079u);
    EXPECT_EQ(config.joinCheckValue2, 0x389F0994u);
    EXPECT_EQ(config.clientVersion[0], 111111111);
    EXPECT_EQ(config.clientVersion[1], 333333333);
    EXPECT_EQ(config.clientVersion[2], 111111111);
    EXPECT_EQ(config.scrambleKey[0], 0xB4);
    // Checking entries 0 and 34 catches a key that is shifted or cut short, which the first entry
    // alone might not.
    EXPECT_EQ(config.scrambleKey[34], 0xB8);
}

TEST(ClientConfigTest, LinesOverrideOrAreSkippedWithAMessage) {
    ClientConfig config = DefaultClientConfig();
    std::vector<std::string> problems;
    // 68 valid hex digits come before the zz, so a parser that wrote the key while reading would
    // have replaced 34 of its bytes before finding the error; the default must survive whole.
    const std::string badKey = "scramble_key = " + std::string(68, 'f') + "zz";
    ApplyConfigText(
        "# comment\n\n  login_server_port = 0x2000 \r\n"
        "login_server_address = 10.0.0.2\n"
        "no equals sign\n"
        "color = blue\n"
        "join_key_byte = 256\n"
        "login_server_address = a.very.long.host.name\n" +
            badKey + "\n",
        "client.cfg", config, problems);
    EXPECT_EQ(config.loginServerPort, 0x2000);
    EXPECT_STREQ(config.loginServerAddress, "10.0.0.2");
    EXPECT_EQ(config.joinKeyByte, 0x6B);  // the bad value left the default
    EXPECT_EQ(config.scrambleKey, DefaultClientConfig().scrambleKey);
    ASSERT_EQ(problems.size(), 5u);
    EXPECT_EQ(problems[0].rfind("client.cfg:5: ", 0), 0u) << problems[0];
    EXPECT_NE(problems[1].find("unknown setting 'color'"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("'256'"), std::string::npos) << problems[2];
    EXPECT_NE(problems[4].find("scramble_key"), std::string::npos);
    EXPECT_EQ(problems[4].find("ffff"), std::string::npos) << "a key is never repeated";
}

TEST(ClientConfigTest, TheGameReadsClientCfgOfItsDataRoot) {
    test_support::HeadlessClient client;
    client.data().WriteFile("client.cfg", "join_check_value_1 = 7\nlogin_server_port = 99999\n");
    auto game = std::make_unique<CGame>(client.host());
    LoadClientConfig(*game);
    EXPECT_EQ(game->clientConfig.joinCheckValue1, 7u);
    // 99999 is above 65535, the highest port, so the default stays, while the good setting in the
    // same file is still used.
    EXPECT_EQ(game->clientConfig.loginServerPort, 9735);
}

}  // namespace
