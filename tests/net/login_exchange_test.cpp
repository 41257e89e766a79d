// The login replies: the mode and result code of every reply code, the character lists (at
// most four records, only those inside the message, short and long forms), the version check,
// the enter-game refusals and the hand-over's address check; every reply ends the request.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "support/headless_client.h"

namespace {

using test_support::HeadlessClient;

// A reply: any id, the code at +4, then the body.
class Reply {
  public:
    explicit Reply(uint16_t code) { U32(0x12345678).U16(code); }
    Reply& U8(uint32_t v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Reply& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    Reply& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    Reply& Text(const char* text, size_t width) {
        for (size_t i = 0; i < width; ++i) U8(i < std::strlen(text) ? text[i] : 0);
        return *this;
    }
    Reply& Zeros(size_t n) {
        bytes_.insert(bytes_.end(), n, 0);
        return *this;
    }
    // One long-form character record (65 bytes).
    Reply& Long(const char* name, uint16_t gender, uint16_t level, const char* map) {
        Text(name, 10).U8(1);
        for (int i = 0; i < 4; ++i) U16(0x100 + i);
        U16(gender).U16(2).U16(level).U32(level * 100u);
        for (int i = 0; i < 6; ++i) U16(10 + i);
        U32(0xABCD).Zeros(10);
        return Text(map, 10);
    }
    // One short-form record (50 bytes): only the name counts.
    Reply& Short(const char* name) { return Text(name, 10).U8(0).Zeros(39); }
    // The list head of an accepted login: the version triple and the unused fields.
    Reply& LoginHead(int32_t v1, int32_t v2, int32_t v3, int8_t count) {
        U32(static_cast<uint32_t>(v1))
            .U32(static_cast<uint32_t>(v2))
            .U32(static_cast<uint32_t>(v3));
        return Zeros(13).U8(static_cast<uint8_t>(count));
    }
    const std::vector<uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

class LoginExchangeTest : public ::testing::Test {
  protected:
    LoginExchangeTest() : game(std::make_unique<CGame>(client.host())) {
        game->loginSocket = std::make_unique<XSocket>();
    }
    void Dispatch(const Reply& reply) {
        game->loginSocket = std::make_unique<XSocket>();
        game->DispatchLoginReply(reply.bytes().data(), static_cast<uint32_t>(reply.bytes().size()));
        EXPECT_EQ(game->loginSocket, nullptr);  // one request per connection
    }
    std::string Code() const { return std::string(game->screenCode, 2).c_str(); }
    int Stored() const {
        int n = 0;
        for (const auto& slot : game->characters) n += slot != nullptr;
        return n;
    }

    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

TEST_F(LoginExchangeTest, EachReplyCodeGivesItsModeAndResult) {
    struct Row {
        uint16_t code;
        int8_t mode;
        const char* result;
    };
    const Row rows[] = {
        {MSG_PASSWORD_CHANGED, MODE_LOGIN_RESULT, "6B"},
        {MSG_PASSWORD_CHANGE_FAILED, MODE_LOGIN_RESULT, "6C"},
        {MSG_ACCOUNT_CREATED, MODE_LOGIN_RESULT, "54"},
        {MSG_ACCOUNT_CREATE_FAILED, MODE_LOGIN_RESULT, "05"},
        {MSG_LOGIN_REFUSED, MODE_LOGIN_RESULT, "11"},
        {MSG_LOGIN_REFUSED_ALT, MODE_LOGIN_RESULT, "12"},
        {MSG_CHARACTER_CREATE_FAILED, MODE_LOGIN_RESULT, "28"},
        {MSG_CHARACTER_NAME_TAKEN, MODE_LOGIN_RESULT, "29"},
        {MSG_ACCOUNT_LOGGING_OUT, MODE_LOGIN_RESULT, "3X"},
        {MSG_ACCOUNT_IN_USE, MODE_CHARACTER_IN_USE, "33"},  // the code stays
        {0x1234, MODE_WAITING_RESPONSE, "33"},              // unknown: nothing changes
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.result);
        game->SetGameMode(MODE_WAITING_RESPONSE);
        std::strcpy(game->screenCode, "33");
        Dispatch(Reply(row.code));
        EXPECT_EQ(game->gameMode, row.mode);
        EXPECT_EQ(Code(), row.result);
    }
    Dispatch(Reply(MSG_CHARACTER_DELETE_REFUSED));
    EXPECT_EQ(game->gameMode, MODE_MESSAGE);
    EXPECT_STREQ(game->screenCode,
                 "For security reasons, to delete a Character you must go to our site!");
}

TEST_F(LoginExchangeTest, BlockedAccountKeepsItsDate) {
    Dispatch(Reply(CMD_REJECT).U32(2027).U32(3).U32(9));
    EXPECT_EQ(Code(), "7H");
    EXPECT_EQ(game->blockDate[0], 2027);
    EXPECT_EQ(game->blockDate[2], 9);
}

TEST_F(LoginExchangeTest, EnterGameRefusalsByReason) {
    const char* const codes[] = {"", "3E", "3F", "33", "3D", "3G", "3Z", "3J", ""};
    for (uint32_t reason = 0; reason <= 8; ++reason) {
        SCOPED_TRACE(reason);
        std::strcpy(game->screenCode, "33");
        Dispatch(Reply(MSG_ENTER_GAME_REFUSED).U8(reason));
        EXPECT_EQ(game->gameMode, MODE_LOGIN_RESULT);
        EXPECT_EQ(Code(), codes[reason]);
    }
    Dispatch(Reply(MSG_ENTER_GAME_REFUSED));  // no reason at all
    EXPECT_EQ(Code(), "");
}

TEST_F(LoginExchangeTest, CharacterListsStoreAtMostFourRecordsInsideTheMessage) {
    const auto v = [](int n) { return static_cast<int32_t>(n); };
    struct Row {
        const char* name;
        Reply reply;
        int stored;
    };
    Row rows[] = {
        {"none", Reply(CMD_CONFIRM).LoginHead(v(111111111), v(333333333), v(111111111), 0), 0},
        {"negative count",
         Reply(CMD_CONFIRM).LoginHead(v(111111111), v(333333333), v(111111111), -3), 0},
        {"long, short, long",
         Reply(CMD_CONFIRM)
             .LoginHead(v(111111111), v(333333333), v(111111111), 3)
             .Long("Aldric", 1, 12, "aresden")
             .Short("Ghost")
             .Long("Brisa", 2, 7, "elvine")
             .Zeros(8),
         3},
        {"count 6, six records",
         Reply(CMD_CONFIRM)
             .LoginHead(v(111111111), v(333333333), v(111111111), 6)
             .Long("A1", 1, 1, "m")
             .Long("A2", 1, 1, "m")
             .Long("A3", 1, 1, "m")
             .Long("A4", 1, 1, "m")
             .Long("A5", 1, 1, "m")
             .Long("A6", 1, 1, "m"),
         4},
        {"count 4, message cut inside the third",
         Reply(CMD_CONFIRM)
             .LoginHead(v(111111111), v(333333333), v(111111111), 4)
             .Long("A1", 1, 1, "m")
             .Long("A2", 1, 1, "m")
             .Text("A3", 10)
             .U8(1)
             .Zeros(20),
         2},
        {"created list at +16", Reply(MSG_CHARACTER_CREATED).Zeros(10).U8(1).Long("New", 1, 1, "m"),
         1},
        {"deleted list at +7", Reply(MSG_CHARACTER_DELETED).Zeros(1).U8(1).Short("Left"), 1},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        Dispatch(row.reply);
        EXPECT_EQ(Stored(), row.stored);
        EXPECT_EQ(game->characterCount, row.stored);
    }
    // The long, short, long list: the third record starts 115 bytes after the first.
    Dispatch(rows[2].reply);
    ASSERT_EQ(Stored(), 3);
    EXPECT_EQ(game->gameMode, MODE_SELECT_CHARACTER);
    EXPECT_STREQ(game->characters[0]->mapName, "aresden");
    EXPECT_EQ(game->characters[0]->level, 12);
    EXPECT_EQ(game->characters[0]->experience, 1200);
    EXPECT_EQ(game->characters[0]->colourWord, 0xABCD);
    EXPECT_EQ(game->characters[0]->stats[5], 15);
    EXPECT_STREQ(game->characters[1]->name, "Ghost");
    EXPECT_EQ(game->characters[1]->gender, 0);
    EXPECT_STREQ(game->characters[2]->name, "Brisa");
    EXPECT_EQ(game->characters[2]->gender, 2);
    EXPECT_EQ(game->menuFocus, 1);
}

TEST_F(LoginExchangeTest, AnotherVersionLeadsToTheNoticeWithTheListStored) {
    Dispatch(Reply(CMD_CONFIRM).LoginHead(111111111, 333333334, 111111111, 1).Long("A", 1, 1, "m"));
    EXPECT_EQ(game->gameMode, MODE_VERSION_MISMATCH);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(LoginExchangeTest, HandOverChecksTheGameServerAddress) {
    struct Row {
        const char* address;
        bool connects;
    };
    const Row rows[] = {
        {"127.0.0.1", true},  {"256.0.0.1", false}, {"1.2.3", false},
        {"1.2.3.4.5", false}, {"a.b.c.d", false},   {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        game->SetGameMode(MODE_WAITING_RESPONSE);
        game->gameSocket.reset();
        Dispatch(Reply(MSG_ENTER_GAME_GRANTED).Text(row.address, 16).U16(9).Zeros(20));
        if (row.connects) {
            EXPECT_NE(game->gameSocket, nullptr);
            EXPECT_EQ(game->gameMode, MODE_WAITING_RESPONSE);
        } else {
            // A bad address is a connect that failed at once.
            EXPECT_EQ(game->gameSocket, nullptr);
            EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
        }
    }
}

TEST_F(LoginExchangeTest, AFailedLookupOfTheLoginServerEndsWithStatusOne) {
    std::strcpy(game->clientConfig.loginServerAddress, "nohost.invalid");
    game->SetGameMode(MODE_LOGIN);
    game->StartLoginRequest(MSG_ACCOUNT_LOGIN, "11");
    EXPECT_EQ(game->loginSocket, nullptr);
    ASSERT_FALSE(client.host().MessageBoxes().empty());
    EXPECT_NE(
        client.host().MessageBoxes().back().find("Failed to get DNS entry for the logserver!"),
        std::string::npos);
    platform::Message message;
    bool quit = false;
    while (client.host().events().Poll(message)) {
        if (message.id == platform::kMsgQuit) quit = message.wParam == 1;
    }
    EXPECT_TRUE(quit);
}

}  // namespace
