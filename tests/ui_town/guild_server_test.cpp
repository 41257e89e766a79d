// The test server's guildhall officer: the replies it sends for a guild made and refused, broken
// up, every arena, the entrance tickets and the burst of guild notices, read by the client's
// game-message dispatcher, turn the guild menu and fill the request queue as a player sees it.
// Its two party players: the replies to the party menu's requests join, list and leave a party.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "net/game_dispatch.h"
#include "support/message_bytes.h"
#include "support/python.h"
#include "ui/dialog_fixture.h"
#include "ui_town/dlg_party.h"
#include "ui_town/guild_dialogs.h"

namespace {

using dialog_test::DialogFixture;

// (step, whole message) of every reply the test server's guild module dumps; with "party",
// those of its party session.
std::vector<std::pair<std::string, std::string>> ServerReplies(const std::string& session = "") {
    std::vector<std::pair<std::string, std::string>> replies;
    const char* const source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr) return replies;
    const std::string command = std::string(test_support::PythonInterpreter()) + " -B '" +
                                std::string(source) + "/tests/server/guild.py' " + session;
    FILE* const pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return replies;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::istringstream words(line);
        std::string kind, step, hex;
        words >> kind >> step >> hex;
        if (kind != "reply") continue;
        std::string bytes;
        for (size_t i = 0; i + 1 < hex.size(); i += 2) {
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        }
        replies.emplace_back(step, bytes);
    }
    pclose(pipe);
    return replies;
}

TEST(GuildServerTest, TheOfficersRepliesTurnTheMenuAndFillTheQueue) {
    const auto replies = ServerReplies();
    ASSERT_FALSE(replies.empty()) << "the test server's guild module did not run";
    DialogFixture f;
    CGame& game = f.game();
    game.display.Init(true, false, false);
    game.OpenDialogBox(DLG_GUILD_MENU, 0, 0, 0, nullptr);
    // The page each step leaves the menu on (the arenas are asked for one after the other).
    const std::vector<std::pair<std::string, int>> pages = {
        {"made", 3},    {"refused", 4}, {"broken_up", 7}, {"arena1", 14},
        {"arena2", 14}, {"arena3", 15}, {"arena4", 16},   {"arena5", 17},
        {"arena6", 21}, {"arena7", 22}, {"arena8", 18}};
    size_t page = 0;
    for (const auto& [step, message] : replies) {
        SCOPED_TRACE(step);
        // The creation or break-up that the answer ends goes out first, from its page.
        CDialogBox& menu = game.dialogs[DLG_GUILD_MENU];
        if (step == "made" || step == "refused" || step == "broken_up") {
            const bool create = step != "broken_up";
            game.guildRank = create ? -1 : 0;
            std::strcpy(game.guildName, "Night Watch");
            menu.mode = create ? 1 : 5;
            DlgGuildMenuClick(game, menu.x + 60, menu.y + 300);
        }
        game.dialogs[DLG_GUILD_MENU].mode = 18;
        game.arenaRequest = 2;
        const std::vector<uint8_t> bytes(message.begin(), message.end());
        DispatchGameMessage(game, bytes.data(), static_cast<uint32_t>(bytes.size()));
        if (page < pages.size() && pages[page].first == step) {
            EXPECT_EQ(game.dialogs[DLG_GUILD_MENU].mode, pages[page].second);
            ++page;
        }
        if (step == "tickets") {
            // Arena 2 was booked; every ticket taken turns it negative.
            EXPECT_EQ(game.reservedArena, -2);
        }
    }
    EXPECT_EQ(page, pages.size());
    // The burst: three join requests, a leave request, then the answers to the player's own.
    const uint8_t kinds[] = {1, 1, 1, 2, 3, 4, 6, 5, 7};
    const char* const names[] = {"Brisa",       "Cato",        "Dara",
                                 "Ewan",        "Night Watch", "Night Watch",
                                 "Night Watch", "Night Watch", "Night Watch"};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(game.guildRequests[i].kind, kinds[i]);
        EXPECT_STREQ(game.guildRequests[i].name, names[i]);
    }
    EXPECT_NE(game.dialogOpen[DLG_GUILD_REQUEST], 0);
    // The dismissal came last: no guild, and the town it named.
    EXPECT_EQ(game.guildRank, -1);
    EXPECT_STREQ(game.homeTown, "arehunter");
    EXPECT_EQ(game.isHunter, 1);
}

class PartyServerTest : public ::testing::Test {
  protected:
    PartyServerTest() {
        game.display.Init(true, false, false);
        std::strcpy(game.playerName, "Aldric");
    }

    CDialogBox& Box() { return game.dialogs[DLG_PARTY]; }
    void Click(int dx, int dy) { DlgPartyClick(game, Box().x + dx, Box().y + dy); }
    // Every reply the server gives at that step, read by the dispatcher.
    void Reply(const std::string& step) {
        bool any = false;
        for (const auto& [name, message] : replies) {
            if (name != step) continue;
            const std::vector<uint8_t> bytes(message.begin(), message.end());
            DispatchGameMessage(game, bytes.data(), static_cast<uint32_t>(bytes.size()));
            any = true;
        }
        EXPECT_TRUE(any) << "no reply at " << step;
    }
    // The one message sent since the last look holds every part.
    void ExpectSent(const std::vector<std::string>& parts) {
        const auto sent = f.Sent();
        ASSERT_EQ(sent.size(), 1u);
        for (const std::string& part : parts) {
            EXPECT_NE(sent[0].body.find(part), std::string::npos) << part << " in " << sent[0].body;
        }
    }
    // "Join a party." and a click on the named player in the world.
    void Invite(const char* name) {
        game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
        Box().mode = 0;
        Click(100, 90);
        std::strcpy(game.focusName, name);
        game.UseSelectionAt(0, 0, 0);
        ExpectSent({"33ac", "01000000", test_support::HexText(name, 10)});
    }

    const std::vector<std::pair<std::string, std::string>> replies = ServerReplies("party");
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(PartyServerTest, APartyIsJoinedListedAndLeft) {
    ASSERT_FALSE(replies.empty()) << "the test server's guild module did not run";
    // Cato refuses: the failure page, and still no party.
    Invite("Cato");
    Reply("invite_cato");
    EXPECT_EQ(Box().mode, 9);
    EXPECT_EQ(game.partyState, 0);
    // Brisa joins: the joined page, and the member list asked for at once.
    Invite("Brisa");
    Reply("invite_brisa");
    EXPECT_EQ(Box().mode, 8);
    EXPECT_EQ(game.partyState, 1);
    ExpectSent({"33ac", "02000000"});
    Reply("members");
    // OK, then "See the list of party members.": each member with the map's shown name, the
    // place and the health the server gave.
    Click(180, 300);
    Click(100, 130);
    EXPECT_EQ(Box().mode, 4);
    ExpectSent({"33ac", "02000000"});
    std::array<PartyMemberRow, 16> rows;
    ASSERT_EQ(PartyMemberRows(game, rows), 3);
    const char* const names[] = {"Aldric", "Brisa", "Cato"};
    const int xs[] = {120, 124, 40};
    for (size_t r = 0; r < 3; ++r) {
        SCOPED_TRACE(names[r]);
        EXPECT_STREQ(rows[r].name, names[r]);
        EXPECT_TRUE(rows[r].hasPlace);
        EXPECT_EQ(rows[r].x, xs[r]);
    }
    EXPECT_STREQ(rows[0].map, "Aresden City");
    EXPECT_EQ(game.partyMemberPositions[2].hpPercent, 30);
    // Withdrawing: the question, yes, and the server's word that the player left.
    game.OpenDialogBox(DLG_PARTY, 0, 0, 0, nullptr);
    Box().mode = 0;
    Click(100, 110);
    EXPECT_EQ(Box().mode, 11);
    Click(60, 300);
    ExpectSent({"33ac", "00000000"});
    Reply("withdraw");
    EXPECT_EQ(Box().mode, 6);
    EXPECT_EQ(game.partyState, 0);
    // Brisa's invitation, accepted.
    game.CloseDialogBox(DLG_PARTY);
    Reply("invitation");
    ASSERT_NE(game.dialogOpen[DLG_PARTY], 0);
    EXPECT_EQ(Box().mode, 1);
    EXPECT_STREQ(Box().text, "Brisa");
    Click(30, 292);
    ExpectSent({"32ac", "01000000", test_support::HexText("Brisa", 10)});
}

}  // namespace
