// The message builder: every client message laid out from its arguments and the game's fields,
// checked byte for byte against bytes written out by hand, after the test server's decoder has
// read each one from what the client wrote on the in-memory network; and what the builder does
// around the send (no socket, the unconfirmed-command count, failed sends).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/window_messages.h"
#include "media/screen_mode.h"
#include "net/common_commands.h"
#include "net/message_ids.h"
#include "net/xsocket.h"
#include "platform/headless_host.h"
#include "support/game_socket.h"
#include "support/headless_client.h"
#include "support/message_bytes.h"
#include "world/motion_codes.h"

namespace {

using test_support::HeadlessClient;

// Four different bytes, so a wrong byte order would show: the time field must read 04 03 02 01.
constexpr uint32_t kTime = 0x01020304;
// Lies outside 0 to 255, so it cannot be mistaken for a real key byte. This is why Row::key is an
// int.
constexpr int kRandomKey = -1;

// The constructor fills the game fields that the builder reads for itself, so a row whose
// arguments are all zero still has known bytes. The tests add the sockets they need; none exists
// at the start.
class BuilderTest : public ::testing::Test {
  protected:
    BuilderTest() : game(std::make_unique<CGame>(client.host())) {
        SetScreenMode(SCREEN_MODE_800X600);
        client.host().fakeClock().Set(kTime);
        game->playerX = 100;
        game->playerY = 50;
        std::strcpy(game->playerName, "Aldric");
        std::strcpy(game->accountName, "acct");
        std::strcpy(game->accountPassword, "secret");
        // The space goes out as an underscore: the guild messages expect 5265645f4461776e,
        // "Red_Dawn".
        std::strcpy(game->guildName, "Red Dawn");
        // A negative change goes out as a signed 16-bit value, so -3 becomes fdff. The majestic
        // points, 4, follow the six changes as 0400.
        const int16_t stats[6] = {1, 2, 0, 0, 0, -3};
        std::memcpy(game->statChanges, stats, sizeof stats);
        game->majesticPointsSpent = 4;
        // Unused entries keep index -1 and are still sent, as ff00000000. The sell message has a
        // fixed length of twelve entries, each a one-byte index and a four-byte amount.
        for (CSellListEntry& entry : game->sellList) entry = {-1, 0};
        game->sellList[0] = {3, 1};
        game->sellList[1] = {4, 20};
        // An amount above 255 shows that the amount field is wider than a byte: 0x100 goes out as
        // 00010000.
        game->sellList[2] = {9, 0x100};
        game->marketPlaceBagIndex = 5;
        game->marketPlacePrice = 1000;
        // Goes out in a ten-byte field, so the five letters are followed by five zeros. Both the
        // item list and the purchase carry it.
        std::strcpy(game->marketSearchText, "Brisa");
        // The purchase takes id, price, item name and attribute from this listing and none from
        // the call: 77 becomes 4d000000, 250 becomes fa000000, and the name is padded to 20 bytes.
        CMarketListing listing;
        listing.listingId = 77;
        std::strcpy(listing.item.name, "Dagger");
        listing.item.attribute = 0x10000001;
        listing.price = 250;
        game->marketSelectedListing = listing;
        // Each value goes out as one byte. 0x10A is there to show that only the low byte survives,
        // 0a, and the -1 among the ingredients becomes ff.
        const int32_t slates[6] = {0x10A, 11, 12, 13, 14, 15};
        const int32_t ingredients[6] = {1, 2, 3, 4, 5, -1};
        std::memcpy(game->dialogs[DLG_SLATES].values, slates, sizeof slates);
        std::memcpy(game->dialogs[DLG_MANUFACTURE].values, ingredients, sizeof ingredients);
        // The enchanting list: two items still in the bag around an emptied slot.
        for (const int slot : {3, 7}) game->bagItems[slot] = std::make_unique<CItem>();
        // A reference to an array of exactly 20 entries, so the test stops compiling if the size
        // of extras changes.
        int32_t(&listed)[20] = game->dialogs[DLG_ENCHANTING].extras;
        for (int32_t& entry : listed) entry = -1;
        // Slot 5 holds no item and must be skipped. The expected message is a count of 2, then 7,
        // then 3, which also shows that list order is kept and the slots are not sorted.
        listed[0] = 7;
        listed[1] = 5;
        listed[2] = 3;
    }

    // A game socket connected to the in-memory game server and writable; its far end.
    platform::PeerId ConnectGameSocket() {
        // Stays kNoPeer if connecting fails, which the caller can test before it uses the result.
        platform::PeerId peer = platform::kNoPeer;
        test_support::ConnectGameSocket(client, *game, peer);
        // Set again after connecting, so the time fields hold kTime even if the connection steps
        // moved the clock.
        client.host().fakeClock().Set(kTime);
        return peer;
    }

    // A socket whose queue is full: connected in name only, never writable.
    std::unique_ptr<XSocket> FullSocket() {
        auto socket =
            std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
        EXPECT_EQ(socket->Connect("127.0.0.1", 9, kMsgGameSocket), 1);
        socket->AllocateBuffers();
        const uint8_t body[6] = {};
        // On a socket that is not yet writable each accepted frame answers XS_WOULD_BLOCK and
        // waits in the queue. The first different answer means that the queue takes no more, which
        // ends the loop.
        while (socket->SendFrame(body, 6, 0) == XS_WOULD_BLOCK) {
        }
        return socket;
    }

    // The client comes first so that it is destroyed last: the game and its sockets use its host.
    HeadlessClient client;
    std::unique_ptr<CGame> game;
};

// All rows go out over one connection; then the socket is closed and the whole stream is decoded
// at once. Messages and rows are matched by position, so a message sent twice or not at all shows
// in the total before the bytes are compared.
TEST_F(BuilderTest, EveryClientMessageByteForByteAtTheTestServersDecoder) {
    // The fields follow the argument order of SendGameMessage, with the text between v3 and v4.
    // Not every argument reaches the wire: move and attack are both given 0x1234 as v4, but only
    // attack carries it, as 3412 before the time.
    struct Row {
        const char* name;
        uint32_t id;
        // Goes out at offset 4. Some rows pass 0 and still expect 140f there, such as the guild
        // and citizenship requests, because the builder puts in the command of those messages
        // itself.
        uint16_t command;
        uint8_t dir;
        int32_t v1, v2, v3;
        const char* text;
        int32_t v4;
        int key;  // the frame's key byte; kRandomKey: any of 1 to 255
        // Hex digits, with spaces only to set the fields apart. Texts show three forms: the drop
        // command pads its text to 30 bytes, chat ends its text with a zero and has no fixed
        // length, and craft sends 20 spaces where manufacture sends a name.
        const char* bytes;
    };
    // x 100 = 64 00, y 50 = 32 00, time 04 03 02 01; the server's record masks passwords (2a).
    const Row rows[] = {
        {"market post", MSG_MARKET_POST_ITEM, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "520c0000 0000 05000000 e8030000"},
        {"market sellers", MSG_MARKET_SELLER_LIST, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "530c0000 0000"},
        {"market items", MSG_MARKET_ITEM_LIST, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "540c0000 0000 4272697361 0000000000"},
        {"market buy", MSG_MARKET_BUY_ITEM, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "550c0000 0000 4272697361 0000000000 4d000000 fa000000 446167676572 "
         "0000000000000000000000000000 "
         "01000010"},
        {"player join", MSG_PLAYER_JOIN, 0, 0, 0, 0, 0, nullptr, 0, 0x6B,
         "11ac0000 0000 79b0f183 94099f38 416c64726963 00000000 61636374 000000000000 "
         "2a2a2a2a2a2a2a2a2a2a 00 0100"},
        {"world request", MSG_WORLD_REQUEST, 0, 0, 0, 0, 0, nullptr, 0, 0x6B,
         "12ac0000 0000 79b0f183 94099f38 416c64726963 00000000 61636374 000000000000 "
         "2a2a2a2a2a2a2a2a2a2a 00 0100"},
        {"move", MSG_MOTION_REQUEST, MOTION_MOVE, 3, 7, 8, 9, nullptr, 0x1234, 0,
         "13ac0000 0d00 6400 3200 03 0700 0800 0900 04030201"},
        {"attack carries value 4", MSG_MOTION_REQUEST, MOTION_ATTACK, 3, 7, 8, 9, nullptr, 0x1234,
         0, "13ac0000 0b00 6400 3200 03 0700 0800 0900 3412 04030201"},
        {"command, values", MSG_COMMON_COMMAND, CMD_EQUIP_ITEM, 0, 5, 0, 0, nullptr, 0, 0,
         "14ac0000 44ac 6400 3200 00 05000000 00000000 00000000 04030201"},
        {"command, text", MSG_COMMON_COMMAND, CMD_ITEM_DROP, 0, 3, 2, 0, "Abcdefghij", 0x11223344,
         0,
         "14ac0000 020a 6400 3200 00 03000000 02000000 00000000 4162636465666768696a "
         "0000000000000000000000000000000000000000 44332211"},
        {"slates", MSG_COMMON_COMMAND, CMD_SLATES_COMBINE, 0, 0, 0, 0, nullptr, 0, 0,
         "14ac0000 41ac 6400 3200 00 0a0b0c0d0e0f 00"},
        {"mix potion", MSG_COMMON_COMMAND, CMD_MIX_POTION, 0, 0, 0, 0, nullptr, 0, 0,
         "14ac0000 42ac 6400 3200 00 0102030405ff 00"},
        {"manufacture", MSG_COMMON_COMMAND, CMD_MANUFACTURE, 0, 0, 0, 0, "Potion", 0, 0,
         "14ac0000 43ac 6400 3200 00 506f74696f6e 0000000000000000000000000000 0102030405ff"},
        {"craft", MSG_COMMON_COMMAND, CMD_CRAFT, 0, 0, 0, 0, nullptr, 0, 0,
         "14ac0000 72ac 6400 3200 00 2020202020202020202020202020202020202020 0102030405ff"},
        {"keep-alive", MSG_KEEP_ALIVE, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "15ac0000 0000 04030201"},
        {"chat", MSG_CHAT, 0, 0, 2, 0, 0, "hello", 0, 0,
         "16ac0000 0000 6400 3200 416c64726963 00000000 02 68656c6c6f00"},
        {"observer move", MSG_OBSERVER_MOVE, 0, 5, 0, 0, 0, nullptr, 0, kRandomKey,
         "19ac0000 0000 05"},
        {"status request", MSG_STATUS_REQUEST, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "20ac0000 0000 6400 3200 00 0000 0000 0000 04030201"},
        {"create guild", MSG_CREATE_GUILD, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "21ac0000 140f 416c64726963 00000000 61636374 000000000000 2a2a2a2a2a2a2a2a2a2a "
         "5265645f4461776e 000000000000000000000000"},
        {"disband guild", MSG_DISBAND_GUILD, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "22ac0000 140f 416c64726963 00000000 61636374 000000000000 2a2a2a2a2a2a2a2a2a2a "
         "5265645f4461776e 000000000000000000000000"},
        {"citizenship", MSG_CITIZENSHIP_REQUEST, 0, 0, 0, 0, 0, nullptr, 0, 0, "38ac0000 140f"},
        {"item position", MSG_ITEM_POSITION, 0, 7, 40, 30, 0, nullptr, 0, 0,
         "46ac0000 0000 07 2800 1e00"},
        {"sell list", MSG_SELL_LIST, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "51ac0000 0000 0301000000 0414000000 0900010000 ff00000000 ff00000000 ff00000000 "
         "ff00000000 "
         "ff00000000 ff00000000 ff00000000 ff00000000 ff00000000 00000000"},
        {"take from the bank", MSG_TAKE_BANK_ITEM, 0, 0, 12, 0, 0, nullptr, 0, 0,
         "75ac0000 140f 0c00"},
        {"teleport list, named", MSG_TELEPORT_LIST_REQUEST, 0, 0, 1, 0, 0, nullptr, 0, kRandomKey,
         "77ac0000 0000 57696c6c69616d00 202020202020202020202020"},
        {"teleport list", MSG_TELEPORT_LIST_REQUEST, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "77ac0000 0000 0000000000000000000000000000000000000000"},
        {"teleport", MSG_TELEPORT_REQUEST, 0, 0, 3, 0, 0, nullptr, 0, kRandomKey,
         "78ac0000 0000 03000000"},
        {"revive decline", MSG_REVIVE_DECLINE, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "79ac0000 0000"},
        {"revive accept", MSG_REVIVE_ACCEPT, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey,
         "80ac0000 0000"},
        {"stall open", MSG_STALL_OPEN, 0, 0, 101, 102, 0, "Brisa", 0, kRandomKey,
         "86ac0000 0000 65000000 66000000 4272697361 0000000000"},
        {"stall buy", MSG_STALL_BUY, 0, 0, 2, 0x0305, 0, "Brisa", 0, kRandomKey,
         "87ac0000 0000 0200 0503 4272697361 0000000000"},
        {"stall item", MSG_STALL_ITEM, 0, 0, 4, 5000, 0, nullptr, 0, kRandomKey,
         "88ac0000 0000 0400 88130000"},
        {"stall closed", MSG_STALL_STATE, 0, 0, -1, 0, 0, nullptr, 0, kRandomKey,
         "89ac0000 0000 ffff"},
        {"book arena", MSG_BOOK_ARENA, 0, 0, 8, 0, 0, nullptr, 0, 0, "92ac0000 0000 08000000"},
        {"stats change", MSG_STATS_CHANGE, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "93ac0000 0000 0100 0200 0000 0000 0000 fdff 0400"},
        {"news file size", MSG_NEWS_FILE_SIZE, 0, 0, 0x100, 0, 0, nullptr, 0, kRandomKey,
         "94ac0000 0000 00010000"},
        {"restart", MSG_RESTART, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey, "95ac0000 0000"},
        {"window focus", MSG_WINDOW_FOCUS, 0, 0, 2, 0, 0, nullptr, 0, kRandomKey,
         "98ac0000 0000 02000000"},
        {"ctrl-w", MSG_CTRL_W_REQUEST, 0, 0, 0, 0, 0, nullptr, 0, kRandomKey, "99ac0000 0000"},
        // The quest requests: key byte 0, the quest id or the entry's index.
        {"quest accept", MSG_QUEST_ACCEPT, 0, 0, 0x1234, 0, 0, nullptr, 0, 0, "5dc70000 0000 3412"},
        {"quest reward", MSG_QUEST_REWARD, 0, 0, 2, 0, 0, nullptr, 0, 0, "1dc70000 0000 02000000"},
        {"quest enable", MSG_QUEST_ENABLE, 0, 0, 3, 0, 0, nullptr, 0, 0, "2dc70000 0000 03000000"},
        {"quest disable", MSG_QUEST_DISABLE, 0, 0, 4, 0, 0, nullptr, 0, 0,
         "3dc70000 0000 04000000"},
        {"quest dismiss", MSG_QUEST_DISMISS, 0, 0, 5, 0, 0, nullptr, 0, 0,
         "4dc70000 0000 05000000"},
        // The trade purchase and the ball conversion: key byte 0.
        {"trade buy", MSG_TRADE_BUY, 0, 0, 2, 0x0102, 7, nullptr, 0, 0,
         "6dc60000 0000 0200 02010000 07000000"},
        {"convert balls", MSG_CONVERT_BALLS, 0, 0, 4, 99999999, 0, nullptr, 0, 0,
         "4dc60000 0000 0400 ffe0f505"},
        // Enchanting: key byte 0; the listed items still in the bag, in list order.
        {"enchant extract", MSG_ENCHANT_EXTRACT, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "541f0000 0000 02000000 07000000 03000000"},
        {"enchant upgrade", MSG_ENCHANT_UPGRADE, 0, 0, 4, 2, 11, nullptr, 0, 0,
         "551f0000 0000 0400 0200 0b00"},
        {"top lists", MSG_TOP_LISTS_REQUEST, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "00ad0000 0000 6400 3200 00 0000 0000 0000 04030201"},
        {"logout cancel", MSG_LOGOUT_CANCEL, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "07ad0000 0000 6400 3200 00 0000 0000 0000 04030201"},
        {"logout", MSG_LOGOUT, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "11ad0000 0000 6400 3200 00 0000 0000 0000 04030201"},
        {"change city", MSG_CHANGE_CITY, 0, 0, 0, 0, 0, nullptr, 0, 0,
         "54de0000 0000 6400 3200 00 0000 0000 0000 04030201"},
    };

    const platform::PeerId peer = ConnectGameSocket();
    ASSERT_NE(peer, platform::kNoPeer);
    for (const Row& row : rows) {
        // The result 1 says only that the message was built and handed to the socket; what was
        // really sent is checked further down.
        EXPECT_EQ(game->SendGameMessage(row.id, row.command, row.dir, row.v1, row.v2, row.v3,
                                        row.text, row.v4),
                  1)
            << row.name;
    }
    // Has a method of its own and takes no part in the table, so it is sent last and checked as
    // received.back(). It accounts for the one message more than there are rows.
    game->RequestObjectInfo(0x2345);
    // Destroying the socket closes the client's end, so the stream is complete when AllSent is
    // read.
    game->gameSocket.reset();
    ASSERT_TRUE(client.host().memoryNet()->ClientClosed(peer));

    // The decoder checks that each message is whole and as long as its layout.
    std::vector<std::string> failures;
    const std::vector<test_support::DecodedMessage> received = test_support::DecodeClientStreams(
        {{"game", client.host().memoryNet()->AllSent(peer)}}, /*check=*/true, &failures);
    // The failures[0] part is evaluated only when the check fails, so an empty list is never
    // indexed.
    EXPECT_TRUE(failures.empty()) << failures[0];
    // An ASSERT, because the loop below indexes received by row number.
    ASSERT_EQ(received.size(), std::size(rows) + 1);
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(received[i].body, test_support::Hex(rows[i].bytes)) << rows[i].name;
        if (rows[i].key == kRandomKey) {
            // A random key may be any value except 0, which is the key byte of the messages with a
            // fixed key of zero. The two join requests use a fixed 0x6B.
            EXPECT_TRUE(received[i].keyByte >= 1 && received[i].keyByte <= 255) << rows[i].name;
        } else {
            EXPECT_EQ(received[i].keyByte, rows[i].key) << rows[i].name;
        }
    }
    EXPECT_EQ(received.back().body, "18ac00004523") << "object info request";
    EXPECT_EQ(received.back().keyByte, 0);
}

// The two sends cover both sockets: a motion request needs the game socket, an account login the
// login socket. With neither there, the result is 0 and the count of unconfirmed commands does not
// move.
TEST_F(BuilderTest, NothingIsSentWithoutItsSocket) {
    EXPECT_EQ(game->SendGameMessage(MSG_MOTION_REQUEST, MOTION_MOVE, 1, 0, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(game->SendGameMessage(MSG_ACCOUNT_LOGIN, 0, 0, 0, 0, 0, nullptr, 0), 0);
    game->RequestObjectInfo(5);  // no socket: nothing happens
    EXPECT_EQ(game->unconfirmedCommands, 0);
}

TEST_F(BuilderTest, CountsAndFieldsAroundTheSend) {
    game->gameSocket =
        std::make_unique<XSocket>(client.host().net(), game->clientConfig.scrambleKey);
    // The connection is started but never reported writable, so each frame below stays in the
    // queue, where it can be counted.
    ASSERT_EQ(game->gameSocket->Connect("127.0.0.1", 9, kMsgGameSocket), 1);
    game->gameSocket->AllocateBuffers();
    // Queued (not yet writable): still counted as sent.
    EXPECT_EQ(game->SendGameMessage(MSG_STATUS_REQUEST, 0, 0, 0, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(game->SendGameMessage(MSG_MOTION_REQUEST, MOTION_MOVE, 1, 0, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(game->SendGameMessage(MSG_KEEP_ALIVE, 0, 0, 0, 0, 0, nullptr, 0), 1);
    // Three messages were accepted but the count is 2: not every message id counts as a command
    // waiting for confirmation.
    EXPECT_EQ(game->unconfirmedCommands, 2);
    EXPECT_EQ(game->SendGameMessage(MSG_STATS_CHANGE, 0, 0, 0, 0, 0, nullptr, 0), 1);
    // The constructor set 4. Sending the stat changes uses the points up, so a second send would
    // not spend them again.
    EXPECT_EQ(game->majesticPointsSpent, 0);
    // A purchase without a chosen listing sends nothing.
    game->marketSelectedListing.reset();
    EXPECT_EQ(game->SendGameMessage(MSG_MARKET_BUY_ITEM, 0, 0, 0, 0, 0, nullptr, 0), 0);
    // Three messages and the stat changes make 4. The purchase returned 0 and added no frame.
    EXPECT_EQ(game->gameSocket->QueuedCount(), 4);
}

TEST_F(BuilderTest, AFailedSendLosesTheConnectionOfItsOwnSocket) {
    game->SetGameMode(MODE_IN_WORLD);
    game->gameSocket = FullSocket();
    // The result is 1 although the send failed. A caller learns of the loss from the mode and the
    // missing socket, not from this value.
    EXPECT_EQ(game->SendGameMessage(MSG_KEEP_ALIVE, 0, 0, 0, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_EQ(game->gameSocket, nullptr);

    // On the login socket the login socket goes; the game socket stays.
    game->SetGameMode(MODE_CONNECTING);
    // Never connected; it only has to be there, to show that a failed login send leaves it alone.
    game->gameSocket = std::make_unique<XSocket>();
    game->loginSocket = FullSocket();
    EXPECT_EQ(game->SendGameMessage(MSG_ACCOUNT_LOGIN, 0, 0, 0, 0, 0, nullptr, 0), 1);
    EXPECT_EQ(game->gameMode, MODE_CONNECTION_LOST);
    EXPECT_EQ(game->loginSocket, nullptr);
    EXPECT_NE(game->gameSocket, nullptr);
}

}  // namespace
