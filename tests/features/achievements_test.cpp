// The achievements dialog: which nodes of the tree open, what each draws, the gauges, the
// tooltip and the final prize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "drawn_dialog_test.h"
#include "features/achievements_dialog.h"
#include "support/sprite_draw_log.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"

namespace {

using test_support::SpriteDrawLog;
using test_support::TextDrawLog;

class AchievementsTest : public DrawnDialogTest {
  protected:
    // Recorded sprites take the three slots the dialog's art is checked on, so that their draws
    // reach a SpriteDrawLog. The dialog is opened here, so each test starts with it in place.
    AchievementsTest() {
        for (const int slot : {78, 79, 88}) {
            g.sprites[static_cast<size_t>(slot)] =
                test_support::RecordedSprite("recorded", g.display, 100);
        }
        g.OpenDialogBox(DLG_ACHIEVEMENTS, 0, 0, 0, nullptr);
    }
    const CDialogBox& Box() { return g.dialogs[DLG_ACHIEVEMENTS]; }
    // Only sets flags and never clears them, so successive calls in one test add up: {25, 26} and
    // then {27} leave all three done.
    void Done(std::initializer_list<int> nodes) {
        for (const int n : nodes) g.achievements[n].done = 1;
    }
    // "sprite frame x y" of the draws of sprites 78, 79 and 88, relative to the dialog.
    std::vector<std::string> Draws(const SpriteDrawLog& log) {
        std::vector<std::string> out;
        for (const auto& d : log.draws) {
            for (const int slot : {78, 79, 88}) {
                if (d.sprite != g.sprites[static_cast<size_t>(slot)].get()) continue;
                out.push_back(std::to_string(slot) + " " + std::to_string(d.frame) + " " +
                              std::to_string(d.x - Box().x) + " " + std::to_string(d.y - Box().y));
            }
        }
        return out;
    }
    // Matches the whole string, so sprite, frame and both coordinates must agree; the order of the
    // draws is not checked.
    bool Has(const std::vector<std::string>& draws, const std::string& draw) {
        return std::find(draws.begin(), draws.end(), draw) != draws.end();
    }
};

TEST_F(AchievementsTest, ANodeOpensWhenAllItsParentsAreDone) {
    struct Row {
        const char* name;
        std::vector<int> done;
        int node;
        bool unlocked;
    };
    const Row rows[] = {
        {"a top node always", {}, 3, true},
        {"one parent of two", {0}, 5, false},
        {"both parents", {0, 1}, 5, true},
        {"a single parent", {5}, 14, true},
        {"the last node's parents", {22, 23}, 26, true},
        {"a node outside the tree", {}, 28, false},
    };
    for (const Row& row : rows) {
        // The game is shared by all the rows, so the flags of the previous row are cleared first.
        for (auto& a : g.achievements) a.done = 0;
        for (const int n : row.done) g.achievements[n].done = 1;
        EXPECT_EQ(IsAchievementUnlocked(g, row.node), row.unlocked) << row.name;
    }
}

TEST_F(AchievementsTest, OpenAndLockedNodesDrawTheirIconsLinksAndGauges) {
    Done({0, 1});
    // At 50 percent the gauge has something to fill: 16 of its 32 units.
    g.achievements[5].progress = 50;
    SpriteDrawLog log;
    DlgAchievementsDraw(g, 0, 0);
    const auto draws = Draws(log);
    // Node 5: open, not done: the not-done icon, its entry lit, its exit unlit, the gauge.
    for (const char* d :
         {"79 59 44 106", "88 4 61 72", "88 6 77 122", "88 8 44 136", "88 9 44 136"}) {
        EXPECT_TRUE(Has(draws, d)) << d;
    }
    // Node 0, done: its done icon and lit exits.
    EXPECT_TRUE(Has(draws, "79 3 12 56"));
    EXPECT_TRUE(Has(draws, "88 4 28 88"));
    EXPECT_TRUE(Has(draws, "88 7 45 72"));
    // Node 10 is locked: the lock, its links unlit, no gauge.
    EXPECT_TRUE(Has(draws, "78 0 76 156"));
    // Frames 6 and 7 are the unlit and lit forms of the same link, drawn 33 right of and 16 below
    // the icon: node 10 at 76,156 gives 109,172. Finding 6 and not 7 there shows that the link is
    // unlit.
    EXPECT_TRUE(Has(draws, "88 6 109 172"));
    EXPECT_FALSE(Has(draws, "88 7 109 172"));
    // Gauges sit 30 below their icon, as node 5's does (106 and 136), so node 10's would be at
    // 76,186.
    EXPECT_FALSE(Has(draws, "88 8 76 186"));
}

TEST_F(AchievementsTest, GaugesFillByASignedPercent) {
    struct Row {
        int percent;  // as the notice's byte
        int fill;
    };
    // The fill is percent * 32 / 100 rounded down, so 99 gives 31, and it stops at 32 for 127. As
    // signed bytes 128 and 255 are -128 and -1, which fill nothing.
    for (const Row& row : {Row{0, 0}, Row{50, 16}, Row{99, 31}, Row{100, 32}, Row{127, 32},
                           Row{128, 0}, Row{255, 0}}) {
        EXPECT_EQ(AchievementGaugeFill(static_cast<int8_t>(row.percent)), row.fill) << row.percent;
    }
}

TEST_F(AchievementsTest, TheTooltipOfAnOpenNodeShowsItsTextsAndPercent) {
    std::strcpy(g.achievements[2].title, "Hunter");
    std::strcpy(g.achievements[2].description, "Kill 100 slimes");
    // 200 does not fit a signed byte and becomes 200 - 256 = -56, which the tooltip prints as it
    // is, without the gauge's lower limit.
    g.achievements[2].progress = static_cast<int8_t>(200);
    TextDrawLog log(g.display);
    DlgAchievementsDraw(g, Box().x + 140, Box().y + 88);  // the icon's bottom-left corner
    EXPECT_TRUE(log.DrawnIn("Hunter", 255, 200, 0));
    EXPECT_TRUE(log.Has("Kill 100 slimes"));
    EXPECT_TRUE(log.Has("Complete: -56%"));
    // Drops the texts of the first draw, so that the next check sees only the locked node's.
    log.Clear();
    DlgAchievementsDraw(g, Box().x + 76, Box().y + 156);  // node 10, locked
    EXPECT_FALSE(log.Has("Complete: 0%"));
}

TEST_F(AchievementsTest, ThePrizeIsOfferedOnceTheThreeLowestAreDoneUntilClaimed) {
    // The count in the caption is a field of its own, not a tally of the flags: it shows 3 while
    // only two nodes are done.
    g.achievementsDone = 3;
    const auto claim = [&] { DlgAchievementsClick(g, Box().x + 195, Box().y + 51); };
    Done({25, 26});
    TextDrawLog log(g.display);
    DlgAchievementsDraw(g, 0, 0);
    EXPECT_FALSE(log.Has("Achivement Price"));
    EXPECT_TRUE(log.Has("Achivements 3 / 28"));
    claim();
    // Sent() hands over the messages since its last call, so each check covers only the clicks
    // made after the one before.
    EXPECT_TRUE(f.Sent().empty());

    Done({27});
    log.Clear();
    DlgAchievementsDraw(g, 0, 0);
    EXPECT_TRUE(log.DrawnIn("Achivement Price", 0, 255, 0));
    DlgAchievementsClick(g, Box().x + 194, Box().y + 40);  // left of the area
    claim();
    const auto sent = f.Sent();
    // Exactly one message for two clicks: the one at x 194 is outside the area, which takes in
    // 195.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].body.substr(0, 12), "14ac000085ac");

    // Entry 29 lies past the tree's 28 nodes and marks the prize as claimed. Once it is set, the
    // text goes and the same click sends nothing, though nodes 25 to 27 are still done.
    Done({29});
    log.Clear();
    DlgAchievementsDraw(g, 0, 0);
    EXPECT_FALSE(log.Has("Achivement Price"));
    claim();
    EXPECT_TRUE(f.Sent().empty());
}

}  // namespace
