// The login road end to end: the headless client's screens, typed into and clicked, against
// the scripted test server's demo login and game servers over loopback; the modes passed and
// the exact bytes the servers received (passwords masked by the server's record).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "support/platform_temp_dir.h"
#include "support/screen_driver.h"
#include "support/test_server_process.h"

namespace {

using test_support::ScreenDriver;

// The hex bodies the server recorded, in arrival order.
std::vector<std::string> RecordedBodies(const std::string& path) {
    std::vector<std::string> out;
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return out;
    char line[8192];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        const std::string text(line);
        const size_t body = text.find("\"body\": \"");
        if (body == std::string::npos) continue;
        const size_t start = body + 9;
        out.push_back(text.substr(start, text.find('"', start) - start));
    }
    std::fclose(file);
    return out;
}

std::string Hex(const char* spaced) {
    std::string out;
    for (const char* c = spaced; *c != '\0'; ++c) {
        if (*c != ' ') out += *c;
    }
    return out;
}

std::string HexText(const char* text, size_t width) {
    std::string out;
    char pair[3];
    for (size_t i = 0; i < width; ++i) {
        std::snprintf(pair, sizeof pair, "%02x",
                      i < std::strlen(text) ? static_cast<unsigned char>(text[i]) : 0);
        out += pair;
    }
    return out;
}

class LoginRoadTest : public ::testing::Test {
  protected:
    LoginRoadTest() : driver(SCREEN_MODE_800X600), game(driver.game()) { Serve("demo"); }

    // Starts the test server with a scenario: a built-in name or a file of tests/server.
    void Serve(const std::string& scenario) {
        server.Stop();
        record = files.Path() + "/record" + std::to_string(++runs) + ".jsonl";
        started = server.Start(scenario, {"--record", record, "--quiet", "--login-port", "0"});
        game.clientConfig.loginServerPort = server.LoginPort();
    }
    static std::string FlowScenario() {
        const char* source = std::getenv("KV_SOURCE_DIR");
        return std::string(source != nullptr ? source : ".") + "/tests/server/login_flows.py";
    }

    // Frames and socket events until the condition holds or about five seconds passed.
    bool RunUntil(const std::function<bool()>& done, int rounds = 2500) {
        for (int i = 0; i < rounds && !done(); ++i) {
            platform::Message message;
            while (driver.host().events().Poll(message)) {
                if (message.id == kMsgLoginSocket)
                    game.OnLoginSocketEvent(message.wParam, message.lParam);
                if (message.id == kMsgGameSocket)
                    game.OnGameSocketEvent(message.wParam, message.lParam);
            }
            driver.Frame(2);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    bool RunUntilMode(int8_t mode) {
        return RunUntil([&] { return game.gameMode == mode; });
    }

    // Types the account and password on the login screen and connects.
    void StartLogin(const char* account) {
        driver.EnterMode(MODE_SELECT_SERVER);
        driver.Frame();
        driver.Type(account);
        driver.Enter();
        driver.Frame();
        driver.Type("secret");
        driver.Enter();
        ASSERT_EQ(game.gameMode, MODE_CONNECTING);
    }
    void LogIn(const char* account = "demo1") {
        StartLogin(account);
        ASSERT_TRUE(RunUntilMode(MODE_SELECT_CHARACTER)) << int{game.gameMode};
    }

    test_support::PlatformTempDir files;
    test_support::TestServerProcess server;
    std::string record;
    bool started = false;
    int runs = 0;
    ScreenDriver driver;
    CGame& game;
};

TEST_F(LoginRoadTest, LoginListsTheCharactersAndEnteringTheWorldJoinsTheGameServer) {
    ASSERT_TRUE(started);
    LogIn();
    EXPECT_EQ(game.characterCount, 2);
    ASSERT_NE(game.characters[0], nullptr);
    EXPECT_STREQ(game.characters[0]->name, "Aldric");
    EXPECT_EQ(game.loginSocket, nullptr);

    driver.Frame();
    driver.Enter();  // slot 1 holds Aldric
    ASSERT_EQ(game.gameMode, MODE_CONNECTING);
    // The enter-game reply hands over to the game server, which takes the join.
    ASSERT_TRUE(RunUntil([&] { return RecordedBodies(record).size() >= 3; }));
    const std::vector<std::string> bodies = RecordedBodies(record);
    const std::string masked = HexText("**********", 10);
    const std::string world = HexText("RUV", 30);
    EXPECT_EQ(bodies[0], Hex("98fa0000 0000") + HexText("demo1", 10) + masked + world);
    EXPECT_EQ(bodies[1], Hex("14fa0000 1c0f") + HexText("Aldric", 10) +
                             HexText(game.characters[0]->mapName, 10) + HexText("demo1", 10) +
                             masked + Hex("0c000000") + world + HexText("", 120));
    // The join at the game server: the shared check values, the names, screen mode 800x600.
    EXPECT_EQ(bodies[2], Hex("11ac0000 0000 79b0f183 94099f38") + HexText("Aldric", 10) +
                             HexText("demo1", 10) + masked + Hex("00 0100"));
}

TEST_F(LoginRoadTest, CreateAndDeleteACharacter) {
    ASSERT_TRUE(started);
    LogIn();
    driver.Click(80 + 370, 60 + 150);  // slot 3 selected
    driver.Click(80 + 370, 60 + 150);  // empty: the creation form
    ASSERT_EQ(game.gameMode, MODE_CREATE_CHARACTER);
    driver.Frame();
    driver.Type("Cora");
    driver.Click(80 + 96, 60 + 452);   // Warrior
    driver.Click(80 + 420, 60 + 452);  // create
    ASSERT_EQ(game.gameMode, MODE_CONNECTING);
    ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
    EXPECT_STREQ(game.screenCode, "47");
    EXPECT_EQ(game.characterCount, 3);

    driver.Enter();
    driver.Frame();
    ASSERT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    game.menuFocus = 3;
    driver.Frame();
    driver.Click(80 + 450, 60 + 360);  // Delete
    ASSERT_EQ(game.gameMode, MODE_DELETE_CHARACTER);
    driver.Frame();
    driver.Click(81 + 230, 89 + 250);  // Yes
    ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
    EXPECT_STREQ(game.screenCode, "3A");
    EXPECT_EQ(game.characterCount, 2);

    const std::vector<std::string> bodies = RecordedBodies(record);
    ASSERT_GE(bodies.size(), 3u);
    const std::string masked = HexText("**********", 10);
    const std::string world = HexText("RUV", 30);
    char look[11];
    std::snprintf(look, sizeof look, "%02x%02x%02x%02x%02x", game.newCharacterValues[0],
                  game.newCharacterValues[1], game.newCharacterValues[2],
                  game.newCharacterValues[3], game.newCharacterValues[4]);
    EXPECT_EQ(bodies[1], Hex("12fa0000 0000") + HexText("Cora", 10) + HexText("demo1", 10) +
                             masked + world + look + Hex("0e0c0e0a0a0a"));
    EXPECT_EQ(bodies[2],
              Hex("13fa0000 0300") + HexText("Cora", 10) + HexText("demo1", 10) + masked + world);
}

TEST_F(LoginRoadTest, EveryAccountLoginFlow) {
    Serve(FlowScenario());
    ASSERT_TRUE(started);
    struct Row {
        const char* account;
        int8_t mode;
        const char* code;  // the result code, for a result
        int characters;    // stored records, for a list
    };
    const Row rows[] = {
        {"chars0", MODE_SELECT_CHARACTER, "", 0}, {"chars1", MODE_SELECT_CHARACTER, "", 1},
        {"chars3", MODE_SELECT_CHARACTER, "", 3}, {"chars4", MODE_SELECT_CHARACTER, "", 4},
        {"short", MODE_SELECT_CHARACTER, "", 3},  {"wrongpw", MODE_LOGIN_RESULT, "11", -1},
        {"unknown", MODE_LOGIN_RESULT, "12", -1}, {"blocked", MODE_LOGIN_RESULT, "7H", -1},
        {"oldver", MODE_VERSION_MISMATCH, "", 1}, {"closer", MODE_CONNECTION_LOST, "", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.account);
        StartLogin(row.account);
        ASSERT_TRUE(RunUntilMode(row.mode)) << int{game.gameMode};
        EXPECT_EQ(game.loginSocket, nullptr);
        if (row.mode == MODE_LOGIN_RESULT) {
            EXPECT_STREQ(game.screenCode, row.code);
        }
        if (row.characters >= 0) {
            EXPECT_EQ(game.characterCount, row.characters);
        }
    }
    EXPECT_EQ(game.blockDate[0], 2027);
    ASSERT_NE(game.characters[0], nullptr);
}

TEST_F(LoginRoadTest, EnterTheWorldRefusedForEachReasonThenInUseAndForced) {
    Serve(FlowScenario());
    ASSERT_TRUE(started);
    LogIn("chars4");
    // Refused3 in slot 4: reason 3 shows "33" and returns to the selection.
    game.menuFocus = 4;
    driver.Frame();
    driver.Enter();
    ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
    EXPECT_STREQ(game.screenCode, "33");
    driver.Enter();
    EXPECT_EQ(game.gameMode, MODE_SELECT_CHARACTER);

    LogIn("chars3");
    game.menuFocus = 3;  // InUse
    driver.Frame();
    driver.Enter();
    ASSERT_TRUE(RunUntilMode(MODE_CHARACTER_IN_USE));
    driver.Frame();
    driver.Click(81 + 230, 89 + 250);  // Yes: forced
    ASSERT_EQ(game.gameMode, MODE_CONNECTING);
    ASSERT_TRUE(RunUntil([&] {
        return game.gameSocket != nullptr && game.gameMode == MODE_WAITING_RESPONSE &&
               game.loginSocket == nullptr;
    }));
}

TEST_F(LoginRoadTest, SilentServerLeavesOnlyByEscAfterSevenSeconds) {
    Serve(FlowScenario());
    ASSERT_TRUE(started);
    StartLogin("silent");
    ASSERT_TRUE(RunUntilMode(MODE_WAITING_RESPONSE));
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_WAITING_RESPONSE);  // within 7 s Esc is swallowed
    driver.Frame(7001);
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game.loginSocket, nullptr);
}

TEST_F(LoginRoadTest, RefusedConnectionRetriesUntilEscAfterOneSecond) {
    server.Stop();
    game.clientConfig.loginServerPort = 9;  // nothing listens on the discard port here
    StartLogin("chars1");
    // A refused connect is retried about once a second; the connecting screen stays.
    RunUntil([] { return false; }, 300);
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_NE(game.loginSocket, nullptr);
    driver.Frame(1001);
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game.loginSocket, nullptr);
}

TEST_F(LoginRoadTest, AccountCreationPasswordChangeAndRefusedCreations) {
    Serve(FlowScenario());
    ASSERT_TRUE(started);
    // The account form at 800x600: fields at x 450, create at (300, 415).
    const int fieldY[] = {215, 245, 275, 305, 337, 367};
    for (const char* account : {"fresh", "taken"}) {
        SCOPED_TRACE(account);
        driver.EnterMode(MODE_CREATE_ACCOUNT);
        driver.Frame();
        const char* values[] = {account, "pass1", "pass1", "me@home.net", "pet name", "rex"};
        for (int i = 0; i < 6; ++i) {
            driver.Click(450, fieldY[i]);
            driver.Frame();
            driver.Type(values[i]);
        }
        driver.Click(300, 415);
        ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
        EXPECT_STREQ(game.screenCode, std::string(account) == "fresh" ? "54" : "05");
    }
    const std::vector<std::string> bodies = RecordedBodies(record);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], Hex("11fa0000 0000") + HexText("fresh", 12) + HexText("************", 12) +
                             HexText("me@home.net", 52) + HexText("pet_name", 45) +
                             HexText("rex", 20));

    LogIn("chars1");
    for (const char* name : {"Taken", "Nope"}) {
        SCOPED_TRACE(name);
        game.RandomizeNewCharacter();
        driver.EnterMode(MODE_CREATE_CHARACTER);
        driver.Frame();
        driver.Type(name);
        driver.Click(80 + 230 + 36, 60 + 452);  // Priest
        driver.Click(80 + 420, 60 + 452);       // create
        ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
        EXPECT_STREQ(game.screenCode, std::string(name) == "Taken" ? "29" : "28");
        driver.Enter();
        EXPECT_EQ(game.gameMode, MODE_CREATE_CHARACTER);  // back to the form
    }

    // The password form at 800x600 (offset 80, 60): fields from y 148 in steps of 24.
    struct Row {
        const char* fresh;
        const char* again;
        const char* code;
        int8_t back;
    };
    for (const Row& row : {Row{"newpass1", "newpass1", "6B", MODE_MAIN_MENU},
                           Row{"secret", "secret", "6C", MODE_CHANGE_PASSWORD}}) {
        SCOPED_TRACE(row.code);
        std::strcpy(game.accountName, "chars1");
        driver.EnterMode(MODE_CHANGE_PASSWORD);
        driver.Frame();
        driver.Type("secret");
        const char* values[] = {row.fresh, row.again};
        for (int i = 0; i < 2; ++i) {
            driver.Click(80 + 360, 60 + 148 + 24 * (2 + i) + 11);
            driver.Frame();
            driver.Type(values[i]);
        }
        driver.Click(80 + 230, 60 + 330);  // OK
        ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
        EXPECT_STREQ(game.screenCode, row.code);
        driver.Enter();
        EXPECT_EQ(game.gameMode, row.back);
    }
    const std::vector<std::string> all = RecordedBodies(record);
    ASSERT_EQ(all.size(), 7u);
    const std::string masked = HexText("**********", 10);
    EXPECT_EQ(all[5], Hex("1042c90f 0000") + HexText("chars1", 10) + masked + masked + masked +
                          HexText("RUV", 30) + HexText("", 52));
}

}  // namespace
