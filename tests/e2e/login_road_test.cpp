// The login road end to end: the headless client's screens, typed into and clicked, against a
// login and a game server. One road runs against the scripted test server over loopback; the
// others against servers played on the in-memory network, whose recorded client bytes the test
// server's decoder reads once per test. Checked: the modes passed and the exact bytes the
// servers received (passwords masked by the decoder).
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
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "platform/headless_host.h"
#include "screens/screens.h"
#include "support/game_road.h"
#include "support/memory_server.h"
#include "support/message_bytes.h"
#include "support/platform_temp_dir.h"
#include "support/screen_driver.h"
#include "support/test_server_process.h"
#include "support/time_scale.h"

namespace {

using test_support::Answer;
using test_support::ClientFrame;
using test_support::Hex;
using test_support::HexText;
using test_support::LoginReply;
using test_support::MessageBytes;
using test_support::RunRoad;
using test_support::ScreenDriver;

// The hex bodies of decoded messages, in arrival order.
std::vector<std::string> Bodies(const std::vector<test_support::DecodedMessage>& messages) {
    std::vector<std::string> out;
    for (const auto& message : messages) out.push_back(message.body);
    return out;
}

// Types the account and password on the login screen and connects.
void StartLogin(ScreenDriver& driver, const char* account) {
    driver.EnterMode(MODE_SELECT_SERVER);
    driver.Frame();
    driver.Type(account);
    driver.Enter();
    driver.Frame();
    driver.Type("secret");
    driver.Enter();
    ASSERT_EQ(driver.game().gameMode, MODE_CONNECTING);
}

// The scripted test server over loopback, waits scaled by KV_TEST_TIME_SCALE.
class LoginRoadTest : public ::testing::Test {
  protected:
    LoginRoadTest() : driver(SCREEN_MODE_800X600, /*socketNet=*/true), game(driver.game()) {
        record = files.Path() + "/record.jsonl";
        started = server.Start("demo", {"--record", record, "--quiet", "--login-port", "0"});
        game.clientConfig.loginServerPort = server.LoginPort();
    }

    // Like RunRoad, with a short real pause per round for the server's answers.
    bool RunUntil(const std::function<bool()>& done) {
        return RunRoad(driver, done, [] {
            std::this_thread::sleep_for(std::chrono::milliseconds(test_support::ScaledMs(2)));
        });
    }

    test_support::PlatformTempDir files;
    test_support::TestServerProcess server;
    std::string record;
    bool started = false;
    ScreenDriver driver;
    CGame& game;
};

TEST_F(LoginRoadTest, LoginListsTheCharactersAndEnteringTheWorldJoinsTheGameServer) {
    ASSERT_TRUE(started);
    StartLogin(driver, "demo1");
    ASSERT_TRUE(RunUntil([&] { return game.gameMode == MODE_SELECT_CHARACTER; }))
        << int{game.gameMode};
    EXPECT_EQ(game.characterCount, 2);
    ASSERT_NE(game.characters[0], nullptr);
    EXPECT_STREQ(game.characters[0]->name, "Aldric");
    EXPECT_EQ(game.loginSocket, nullptr);

    driver.Frame();
    driver.Enter();  // slot 1 holds Aldric
    ASSERT_EQ(game.gameMode, MODE_CONNECTING);
    // The enter-game reply hands over to the game server, which takes the join.
    const auto bodies = [&] { return Bodies(test_support::ReadRecordFile(record)); };
    ASSERT_TRUE(RunUntil([&] { return bodies().size() >= 3; }));
    const std::vector<std::string> got = bodies();
    const std::string masked = HexText("**********", 10);
    const std::string world = HexText("RUV", 30);
    EXPECT_EQ(got[0], Hex("98fa0000 0000") + HexText("demo1", 10) + masked + world);
    EXPECT_EQ(got[1], Hex("14fa0000 1c0f") + HexText("Aldric", 10) +
                          HexText(game.characters[0]->mapName, 10) + HexText("demo1", 10) + masked +
                          Hex("0c000000") + world + HexText("", 120));
    // The join at the game server: the shared check values, the names, screen mode 800x600.
    EXPECT_EQ(got[2], Hex("11ac0000 0000 79b0f183 94099f38") + HexText("Aldric", 10) +
                          HexText("demo1", 10) + masked + Hex("00 0100"));
}

// A character as the in-memory login server lists it.
struct Listed {
    std::string name;
    uint16_t gender = 1;
    uint16_t level = 10;
    bool shortForm = false;
};

// The login and game servers on the in-memory network. Their answers follow the account name:
// "demo1" has Aldric and Brisa and keeps what is created and deleted; "chars0", "chars1",
// "chars3", "chars4" list that many characters; "short" lists a long, a short-form and a long
// record; "wrongpw" and "unknown" are refused (the two refusal codes); "blocked" is blocked
// until 2027-3-9; "oldver" lists under another version; "silent" gets no answer; "closer" is
// closed without one. Creating "Taken" or "Nope" is refused (name taken, not created); entering
// the world is refused with the reason of the last digit of "Refused<n>", and "InUse" is in
// use until forced. A password change succeeds when the new passwords match and are new.
class MemoryLoginRoadTest : public ::testing::Test {
  protected:
    static constexpr uint16_t kLoginPort = 9735;
    static constexpr uint16_t kGamePort = 9736;

    MemoryLoginRoadTest()
        : driver(SCREEN_MODE_800X600),
          game(driver.game()),
          server(*driver.host().memoryNet(), game.clientConfig.scrambleKey, kLoginPort, kGamePort) {
        game.clientConfig.loginServerPort = kLoginPort;
        server.SetLogin([this](const ClientFrame& frame) { return Login(frame); });
        server.SetGame([](const ClientFrame& frame) {
            Answer answer;
            if (frame.msgId == MSG_PLAYER_JOIN) {
                answer.bodies.push_back(MessageBytes(MSG_PLAYER_JOIN_RESULT, CMD_CONFIRM).bytes());
            }
            return answer;
        });
    }

    bool RunUntil(const std::function<bool()>& done, int rounds = 2500) {
        return RunRoad(
            driver, done, [this] { server.Pump(); }, rounds);
    }
    bool RunUntilMode(int8_t mode) {
        return RunUntil([&] { return game.gameMode == mode; });
    }
    void LogIn(const char* account = "demo1") {
        StartLogin(driver, account);
        ASSERT_TRUE(RunUntilMode(MODE_SELECT_CHARACTER)) << int{game.gameMode};
    }
    // What the servers received, through the test server's decoder.
    std::vector<std::string> Received() {
        std::vector<std::string> failures;
        const auto decoded = test_support::DecodeClientStreams(server.Streams(), false, &failures);
        EXPECT_TRUE(failures.empty()) << failures[0];
        return Bodies(decoded);
    }

    std::vector<Listed> ListOf(const std::string& account) {
        if (account == "demo1") return demo;
        if (account == "chars0") return {};
        if (account == "chars1" || account == "oldver") return {{"Solo"}};
        if (account == "chars3") return {{"Ann"}, {"Ben", 2}, {"InUse"}};
        if (account == "chars4") return {{"Ann"}, {"Ben", 2}, {"Cid"}, {"Refused3"}};
        if (account == "short") return {{"Long1"}, {"Ghost", 1, 10, true}, {"Long2", 2}};
        return {};
    }
    static MessageBytes& Records(MessageBytes& bytes, const std::vector<Listed>& list) {
        for (const Listed& c : list) {
            if (c.shortForm) {
                bytes.ShortRecord(c.name.c_str());
            } else {
                bytes.LongRecord(c.name.c_str(), c.gender, c.level, "aresden");
            }
        }
        return bytes;
    }
    static Answer Reply(const MessageBytes& bytes) { return Answer{{bytes.bytes()}, false}; }

    Answer Login(const ClientFrame& r) {
        const int32_t* version = game.clientConfig.clientVersion;
        if (r.msgId == MSG_ACCOUNT_LOGIN) {
            const std::string account = r.TextAt(6, 10);
            if (account == "silent") return {};
            if (account == "closer") return Answer{{}, true};
            if (account == "wrongpw") return Reply(LoginReply(MSG_LOGIN_REFUSED));
            if (account == "unknown") return Reply(LoginReply(MSG_LOGIN_REFUSED_ALT));
            if (account == "blocked") return Reply(LoginReply(CMD_REJECT).U32(2027).U32(3).U32(9));
            const std::vector<Listed> list = ListOf(account);
            const int32_t shift = account == "oldver" ? 1 : 0;
            MessageBytes reply = LoginReply(CMD_CONFIRM)
                                     .LoginHead(version[0], version[1] + shift, version[2],
                                                static_cast<int8_t>(list.size()));
            return Reply(Records(reply, list));
        }
        if (r.msgId == MSG_CREATE_ACCOUNT) {
            return Reply(LoginReply(r.TextAt(6, 12) == "taken" ? MSG_ACCOUNT_CREATE_FAILED
                                                               : MSG_ACCOUNT_CREATED));
        }
        if (r.msgId == MSG_CREATE_CHARACTER) {
            const std::string name = r.TextAt(6, 10);
            if (name == "Taken") return Reply(LoginReply(MSG_CHARACTER_NAME_TAKEN));
            if (name == "Nope") return Reply(LoginReply(MSG_CHARACTER_CREATE_FAILED));
            std::vector<Listed> list = ListOf(r.TextAt(16, 10));
            list.push_back({name, static_cast<uint16_t>(static_cast<uint8_t>(r.body[66])), 1});
            if (r.TextAt(16, 10) == "demo1") demo = list;
            MessageBytes reply = LoginReply(MSG_CHARACTER_CREATED).Zeros(10).U8(list.size());
            return Reply(Records(reply, list));
        }
        if (r.msgId == MSG_DELETE_CHARACTER) {
            std::vector<Listed> list = ListOf(r.TextAt(16, 10));
            const size_t slot = static_cast<size_t>(r.subType) - 1;
            if (slot < list.size()) list.erase(list.begin() + static_cast<long>(slot));
            if (r.TextAt(16, 10) == "demo1") demo = list;
            MessageBytes reply = LoginReply(MSG_CHARACTER_DELETED).Zeros(1).U8(list.size());
            return Reply(Records(reply, list));
        }
        if (r.msgId == MSG_ENTER_GAME) {
            logins.push_back("enter " + r.TextAt(26, 10) + " " + r.TextAt(36, 10));
            const std::string name = r.TextAt(6, 10);
            if (name == "InUse" && r.subType == MSG_ENTER_GAME_NORMAL) {
                return Reply(LoginReply(MSG_ACCOUNT_IN_USE));
            }
            if (name.rfind("Refused", 0) == 0) {
                return Reply(LoginReply(MSG_ENTER_GAME_REFUSED).U8(name.back() - '0'));
            }
            return Reply(
                LoginReply(MSG_ENTER_GAME_GRANTED).Text("127.0.0.1", 16).U16(kGamePort).Zeros(20));
        }
        if (r.msgId == MSG_CHANGE_PASSWORD) {
            logins.push_back("change " + r.TextAt(6, 10) + " " + r.TextAt(16, 10));
            const std::string fresh = r.TextAt(26, 10);
            const bool ok =
                !fresh.empty() && fresh == r.TextAt(36, 10) && fresh != r.TextAt(16, 10);
            return Reply(LoginReply(ok ? MSG_PASSWORD_CHANGED : MSG_PASSWORD_CHANGE_FAILED));
        }
        return {};
    }

    ScreenDriver driver;
    CGame& game;
    test_support::MemoryServer server;
    std::vector<Listed> demo = {{"Aldric", 1, 12}, {"Brisa", 2, 7}};
    // The account name and password of each enter-game and password-change request, in order.
    std::vector<std::string> logins;
};

TEST_F(MemoryLoginRoadTest, CreateAndDeleteACharacter) {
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

    const std::vector<std::string> bodies = Received();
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

TEST_F(MemoryLoginRoadTest, EveryAccountLoginFlow) {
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
        StartLogin(driver, row.account);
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

TEST_F(MemoryLoginRoadTest, EnterTheWorldRefusedForEachReasonThenInUseAndForced) {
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

TEST_F(MemoryLoginRoadTest, SilentServerLeavesOnlyByEscAfterSevenSeconds) {
    StartLogin(driver, "silent");
    ASSERT_TRUE(RunUntilMode(MODE_WAITING_RESPONSE));
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_WAITING_RESPONSE);  // within 7 s Esc is swallowed
    driver.Frame(7001);
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game.loginSocket, nullptr);
}

TEST_F(MemoryLoginRoadTest, RefusedConnectionRetriesUntilEscAfterOneSecond) {
    game.clientConfig.loginServerPort = 9;  // nobody listens there
    StartLogin(driver, "chars1");
    // A refused connect is retried about once a second; the connecting screen stays.
    RunUntil([] { return false; }, 600);
    EXPECT_GE(driver.host().memoryNet()->ConnectAttempts(9), 2);
    EXPECT_EQ(game.gameMode, MODE_CONNECTING);
    EXPECT_NE(game.loginSocket, nullptr);
    driver.Frame(1001);
    driver.Escape();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    EXPECT_EQ(game.loginSocket, nullptr);
}

TEST_F(MemoryLoginRoadTest, AccountCreationPasswordChangeAndRefusedCreations) {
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
    const std::vector<std::string> bodies = Received();
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[0], Hex("11fa0000 0000") + HexText("fresh", 12) + HexText("************", 12) +
                             HexText("me@home.net", 52) + HexText("pet_name", 45) +
                             HexText("rex", 20));

    LogIn("chars1");
    for (const char* name : {"Taken", "Nope"}) {
        SCOPED_TRACE(name);
        screens::RandomizeNewCharacter(game);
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
    const std::vector<std::string> all = Received();
    ASSERT_EQ(all.size(), 7u);
    const std::string masked = HexText("**********", 10);
    EXPECT_EQ(all[5], Hex("1042c90f 0000") + HexText("chars1", 10) + masked + masked + masked +
                          HexText("RUV", 30) + HexText("", 52));
}

// A password change names the account and the old password typed, but the session keeps the
// login the server accepted until the server accepts the change: after a refusal ("6C") and
// Cancel, entering the world still sends the accepted password; after "6B" the session's
// password is the new one.
TEST_F(MemoryLoginRoadTest, OnlyAnAcceptedPasswordChangeChangesTheSessionsPassword) {
    const auto change = [&](const char* old, const char* fresh, const char* code) {
        driver.EnterMode(MODE_CHANGE_PASSWORD);
        driver.Frame();
        driver.Type(old);
        for (int i = 0; i < 2; ++i) {
            driver.Click(80 + 360, 60 + 148 + 24 * (2 + i) + 11);
            driver.Frame();
            driver.Type(fresh);
        }
        driver.Click(80 + 230, 60 + 330);  // OK
        ASSERT_TRUE(RunUntilMode(MODE_LOGIN_RESULT));
        EXPECT_STREQ(game.screenCode, code);
    };
    LogIn("chars1");  // password "secret"
    change("secret", "newpass1", "6B");
    EXPECT_STREQ(game.accountName, "chars1");
    EXPECT_STREQ(game.accountPassword, "newpass1");
    driver.Enter();
    EXPECT_EQ(game.gameMode, MODE_MAIN_MENU);
    driver.Frame();

    // Refused: the server finds the new password no different from the one typed as old.
    LogIn("chars1");
    change("guessed1", "guessed1", "6C");
    EXPECT_STREQ(game.accountPassword, "secret");
    driver.Enter();
    ASSERT_EQ(game.gameMode, MODE_CHANGE_PASSWORD);
    driver.Frame();
    EXPECT_STREQ(game.passwordFormAccount, "chars1");
    driver.Click(80 + 400, 60 + 330);  // cancel
    ASSERT_EQ(game.gameMode, MODE_SELECT_CHARACTER);
    game.menuFocus = 1;  // Solo
    driver.Frame();
    driver.Enter();
    ASSERT_TRUE(RunUntil([&] { return logins.size() == 3; }));
    EXPECT_EQ(logins, (std::vector<std::string>{"change chars1 secret", "change chars1 guessed1",
                                                "enter chars1 secret"}));
}

}  // namespace
