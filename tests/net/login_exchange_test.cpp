// The login replies: the mode and result code of every reply code, the character lists (at
// most four records, only those inside the message, short and long forms), the version check,
// the enter-game refusals and the hand-over's address check; every reply ends the request.
#include "net/login_exchange.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/xsocket.h"
#include "platform/event_queue.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"

namespace {

using test_support::HeadlessClient;

using Reply = test_support::MessageBytes;
using test_support::LoginReply;

// Each test starts from a fresh headless client and a fresh game that holds a login socket.
// Replies are built as bytes and handed straight to DispatchLoginReply, so no network traffic is
// involved; the checks then read the mode, the two-character screen code and the character slots
// left in the game.
class LoginExchangeTest : public ::testing::Test {
  protected:
    LoginExchangeTest() : game(std::make_unique<CGame>(client.host())) {
        // A login socket is in place from the start, so the tests that expect nullptr afterwards
        // show that the code under test dropped it.
        game->loginSocket = std::make_unique<XSocket>();
    }
    // Every call puts in a new socket, because the reply before it has already ended the old one.
    // This lets a test dispatch many replies in a row to the same game.
    void Dispatch(const Reply& reply) {
        game->loginSocket = std::make_unique<XSocket>();
        DispatchLoginReply(*game, reply.data(), reply.size());
        EXPECT_EQ(game->loginSocket, nullptr);  // one request per connection
    }
    // The first two characters pass through c_str(), which cuts at the first zero. An emptied
    // screenCode therefore compares equal to "" and not to a string of two characters, one of them
    // a zero.
    std::string Code() const { return std::string(game->screenCode, 2).c_str(); }
    // Counts the filled slots themselves, independently of characterCount, so the list test can
    // check that the two agree.
    int Stored() const {
        int n = 0;
        for (const auto& slot : game->characters) n += slot != nullptr;
        return n;
    }

    // Declared before the game because the game is built on client.host(). Members are destroyed
    // in reverse order, so the host outlives the game.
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
        // Mode and code are set again for each row, so that "unchanged" can be told from "set".
        // The account-in-use row moves the mode but must leave the "33", and the unknown code
        // 0x1234 must leave both.
        game->SetGameMode(MODE_WAITING_RESPONSE);
        std::strcpy(game->screenCode, "33");
        Dispatch(LoginReply(row.code));
        EXPECT_EQ(game->gameMode, row.mode);
        EXPECT_EQ(Code(), row.result);
    }
    // This reply puts a whole sentence in screenCode instead of a two-character code, so the text
    // is compared in full; Code() would see only "Fo".
    Dispatch(LoginReply(MSG_CHARACTER_DELETE_REFUSED));
    EXPECT_EQ(game->gameMode, MODE_MESSAGE);
    EXPECT_STREQ(game->screenCode,
                 "For security reasons, to delete a Character you must go to our site!");
}

// Three 32-bit values follow the reply's head. Finding 2027 at index 0 and 9 at index 2 shows that
// they are read one after another, four bytes each, in message order.
TEST_F(LoginExchangeTest, BlockedAccountKeepsItsDate) {
    Dispatch(LoginReply(CMD_REJECT).U32(2027).U32(3).U32(9));
    EXPECT_EQ(Code(), "7H");
    EXPECT_EQ(game->blockDate[0], 2027);
    EXPECT_EQ(game->blockDate[2], 9);
}

TEST_F(LoginExchangeTest, EnterGameRefusalsByReason) {
    // Indexed by the reason byte. Reasons 1 to 7 have a code; 0 and 8 lie just outside that range
    // and must give an empty one.
    const char* const codes[] = {"", "3E", "3F", "33", "3D", "3G", "3Z", "3J", ""};
    for (uint32_t reason = 0; reason <= 8; ++reason) {
        SCOPED_TRACE(reason);
        // The old code must not survive: for reasons 0 and 8 the "33" set here has to be replaced
        // by an empty string.
        std::strcpy(game->screenCode, "33");
        Dispatch(LoginReply(MSG_ENTER_GAME_REFUSED).U8(reason));
        EXPECT_EQ(game->gameMode, MODE_LOGIN_RESULT);
        EXPECT_EQ(Code(), codes[reason]);
    }
    // A message that stops before its reason byte ends like reason 0, with an empty code.
    Dispatch(LoginReply(MSG_ENTER_GAME_REFUSED));  // no reason at all
    EXPECT_EQ(Code(), "");
}

TEST_F(LoginExchangeTest, CharacterListsStoreAtMostFourRecordsInsideTheMessage) {
    const auto v = [](int n) { return static_cast<int32_t>(n); };
    struct Row {
        const char* name;
        Reply reply;
        // Expected both for the filled slots and for characterCount. The game keeps the number it
        // stored, not the number the message claims: a count of 6 gives 4.
        int stored;
    };
    // The cut row holds two whole long records and then only 10 + 1 + 20 = 31 bytes of a third,
    // which must not be stored. In the last two rows the count is a single byte after the six-byte
    // head and some filler: 6 + 10 = 16 for the created list, 6 + 1 = 7 for the deleted one.
    Row rows[] = {
        {"none", LoginReply(CMD_CONFIRM).LoginHead(v(111111111), v(333333333), v(111111111), 0), 0},
        {"negative count",
         LoginReply(CMD_CONFIRM).LoginHead(v(111111111), v(333333333), v(111111111), -3), 0},
        {"long, short, long",
         LoginReply(CMD_CONFIRM)
             .LoginHead(v(111111111), v(333333333), v(111111111), 3)
             .LongRecord("Aldric", 1, 12, "aresden")
             .ShortRecord("Ghost")
             .LongRecord("Brisa", 2, 7, "elvine")
             .Zeros(8),
         3},
        {"count 6, six records",
         LoginReply(CMD_CONFIRM)
             .LoginHead(v(111111111), v(333333333), v(111111111), 6)
             .LongRecord("A1", 1, 1, "m")
             .LongRecord("A2", 1, 1, "m")
             .LongRecord("A3", 1, 1, "m")
             .LongRecord("A4", 1, 1, "m")
             .LongRecord("A5", 1, 1, "m")
             .LongRecord("A6", 1, 1, "m"),
         4},
        {"count 4, message cut inside the third",
         LoginReply(CMD_CONFIRM)
             .LoginHead(v(111111111), v(333333333), v(111111111), 4)
             .LongRecord("A1", 1, 1, "m")
             .LongRecord("A2", 1, 1, "m")
             .Text("A3", 10)
             .U8(1)
             .Zeros(20),
         2},
        {"created list at +16",
         LoginReply(MSG_CHARACTER_CREATED).Zeros(10).U8(1).LongRecord("New", 1, 1, "m"), 1},
        {"deleted list at +7", LoginReply(MSG_CHARACTER_DELETED).Zeros(1).U8(1).ShortRecord("Left"),
         1},
    };
    for (Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows go to the same game, so their order matters: the row that stores 2 follows the
        // one that stores 4, and passes only if a new list clears the slots of the old one.
        Dispatch(row.reply);
        EXPECT_EQ(Stored(), row.stored);
        EXPECT_EQ(game->characterCount, row.stored);
    }
    // The long, short, long list: the third record starts 115 bytes after the first.
    Dispatch(rows[2].reply);
    // An ASSERT, because the lines below dereference slots 0 to 2 and must not run if one is
    // empty.
    ASSERT_EQ(Stored(), 3);
    EXPECT_EQ(game->gameMode, MODE_SELECT_CHARACTER);
    EXPECT_STREQ(game->characters[0]->mapName, "aresden");
    EXPECT_EQ(game->characters[0]->level, 12);
    // Experience, colour word and stats are not arguments of LongRecord; the record builder
    // supplies them, so a change there must be repeated here.
    EXPECT_EQ(game->characters[0]->experience, 1200);
    EXPECT_EQ(game->characters[0]->colourWord, 0xABCD);
    EXPECT_EQ(game->characters[0]->stats[5], 15);
    EXPECT_STREQ(game->characters[1]->name, "Ghost");
    // The short record was given nothing but a name, so its gender stays 0. The record after it
    // reads correctly only if the short form was stepped over by its own length.
    EXPECT_EQ(game->characters[1]->gender, 0);
    EXPECT_STREQ(game->characters[2]->name, "Brisa");
    EXPECT_EQ(game->characters[2]->gender, 2);
    EXPECT_EQ(game->menuFocus, 1);
}

// Only the second number of the head differs from the lists above, 333333334 against 333333333.
// That alone changes the mode, and the records are still read.
TEST_F(LoginExchangeTest, AnotherVersionLeadsToTheNoticeWithTheListStored) {
    Dispatch(LoginReply(CMD_CONFIRM)
                 .LoginHead(111111111, 333333334, 111111111, 1)
                 .LongRecord("A", 1, 1, "m"));
    EXPECT_EQ(game->gameMode, MODE_VERSION_MISMATCH);
    EXPECT_EQ(Stored(), 1);
}

TEST_F(LoginExchangeTest, HandOverChecksTheGameServerAddress) {
    struct Row {
        const char* address;
        bool connects;
    };
    // The refused addresses cover a part above 255, too few parts, too many parts, letters and an
    // empty field.
    const Row rows[] = {
        {"127.0.0.1", true},  {"256.0.0.1", false}, {"1.2.3", false},
        {"1.2.3.4.5", false}, {"a.b.c.d", false},   {"", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.address);
        // Both resets are needed for each row: a refused address leaves MODE_CONNECTION_LOST
        // behind, and the first row leaves a game socket that would spoil the nullptr check of the
        // next.
        game->SetGameMode(MODE_WAITING_RESPONSE);
        game->gameSocket.reset();
        Dispatch(LoginReply(MSG_ENTER_GAME_GRANTED).Text(row.address, 16).U16(9).Zeros(20));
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
    // The .invalid domain is reserved and never resolves, which makes the lookup fail.
    std::strcpy(game->clientConfig.loginServerAddress, "nohost.invalid");
    game->SetGameMode(MODE_LOGIN);
    game->StartLoginRequest(MSG_ACCOUNT_LOGIN, "11");
    EXPECT_EQ(game->loginSocket, nullptr);
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(client.host().MessageBoxes().empty());
    EXPECT_NE(
        client.host().MessageBoxes().back().find("Failed to get DNS entry for the logserver!"),
        std::string::npos);
    platform::Message message;
    bool quit = false;
    // The quit arrives as a message in the host's queue, with the exit status in wParam. The loop
    // drains the queue and ignores other messages; if several quits were posted, the last one
    // decides.
    while (client.host().events().Poll(message)) {
        if (message.id == platform::kMsgQuit) quit = message.wParam == 1;
    }
    EXPECT_TRUE(quit);
}

}  // namespace
