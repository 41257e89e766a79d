// The home-town rule of the guild notices and the citizenship answer.
#include <gtest/gtest.h>

#include "core/game.h"
#include "support/content_tree.h"
#include "ui_town/ui_town.h"

namespace {

// Runs a table of town names through ApplyHomeTown and checks the stored name and the four flags
// after each. One game serves all rows, so a row also shows that what the row before left is
// overwritten.
TEST(HomeTownRule, OnlyTheExactFirstTownIsItsCitizen) {
    struct Case {
        const char* town;
        const char* stored;
        int32_t aresden, elvine, citizen, hunter;
    };
    test_support::ContentTree tree;
    CGame& game = tree.game();
    // The last row's 14 characters come back as the first ten, yet the name still sets the Elvine,
    // citizen and hunter flags.
    for (const Case& c :
         {Case{"aresden", "aresden", 1, 0, 1, 0},
          Case{"aresdenx", "aresdenx", 0, 0, 0, 1},  // not exact: a traveller
          Case{"arehunter", "arehunter", 1, 0, 1, 1}, Case{"elvine", "elvine", 0, 1, 1, 0},
          Case{"elvinetown", "elvinetown", 0, 1, 1, 0}, Case{"elvhunter", "elvhunter", 0, 1, 1, 1},
          Case{"NONE", "NONE", 0, 0, 0, 1}, Case{"elvhunter12345", "elvhunter1", 0, 1, 1, 1}}) {
        SCOPED_TRACE(c.town);
        ApplyHomeTown(game, c.town);
        EXPECT_STREQ(game.homeTown, c.stored);
        EXPECT_EQ(game.isAresden, c.aresden);
        EXPECT_EQ(game.isElvine, c.elvine);
        EXPECT_EQ(game.isCitizen, c.citizen);
        EXPECT_EQ(game.isHunter, c.hunter);
    }
}

}  // namespace
