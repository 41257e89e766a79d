// The test server's guildhall officer: the replies it sends for a guild made and refused, broken
// up, every arena, the entrance tickets and the burst of guild notices, read by the client's
// game-message dispatcher, turn the guild menu and fill the request queue as a player sees it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "net/game_dispatch.h"
#include "support/python.h"
#include "ui/dialog_fixture.h"
#include "ui_town/guild_dialogs.h"

namespace {

using dialog_test::DialogFixture;

// (step, whole message) of every reply the test server's guild module dumps.
std::vector<std::pair<std::string, std::string>> ServerReplies() {
    std::vector<std::pair<std::string, std::string>> replies;
    const char* const source = std::getenv("KV_SOURCE_DIR");
    if (source == nullptr) return replies;
    const std::string command = std::string(test_support::PythonInterpreter()) + " -B '" +
                                std::string(source) + "/tests/server/guild.py'";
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

}  // namespace
