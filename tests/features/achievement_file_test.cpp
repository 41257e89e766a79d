// The achievements file reader: keys in any order, texts with their blanks, the 30-record
// limit, texts cut at their fields, and the file read from the contents folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

// Numbers the records from 0, so Records(30) ends with T29, D29 and R29. The closing newline lets
// a caller append a further line that starts on its own.
std::string Records(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        text += "Title=T" + n + "\nDescription=D" + n + "\nReward=R" + n + "\n";
    }
    return text;
}

class AchievementFileTest : public ::testing::Test {
  protected:
    // Held by pointer so that a test can swap in a fresh state between parses, as the record-limit
    // rows do.
    std::unique_ptr<FeaturesState> features = std::make_unique<FeaturesState>();
};

TEST_F(AchievementFileTest, KeysInAnyOrderAndTextsWithTheirBlanks) {
    // The first line holds no key and is passed over. The second record has no Description, yet
    // the Title after its Reward goes to a[2], so a record can close without all three keys. The
    // last one has only a Title, and the result is still 1.
    ASSERT_EQ(features->ParseAchievements("header line\n"
                                          "Description=Slay ten monsters.\r\n"
                                          "Title= Hunter \n"
                                          "Reward=100 gold\n"
                                          "Titles=Second\n"  // only the first letters count
                                          "Reward=none\n"
                                          "Title=Third\n"),  // ends inside a record
              1);
    const CAchievement* const a = features->achievements;
    EXPECT_STREQ(a[0].title, " Hunter ");
    // The carriage return before the newline is not part of the text.
    EXPECT_STREQ(a[0].description, "Slay ten monsters.");
    EXPECT_STREQ(a[0].reward, "100 gold");
    EXPECT_STREQ(a[1].title, "Second");
    EXPECT_STREQ(a[1].description, "");
    EXPECT_STREQ(a[1].reward, "none");
    EXPECT_STREQ(a[2].title, "Third");
    EXPECT_EQ(a[0].done, 0);
    EXPECT_EQ(a[0].progress, 0);
}

TEST_F(AchievementFileTest, ThirtyRecordsFitAndAThirtyFirstKeyFails) {
    struct Row {
        const char* name;
        std::string text;
        int expected;
    };
    const Row rows[] = {
        {"30 records", Records(30), 1},
        {"30 records and plain text", Records(30) + "the end\nof the file\n", 1},
        {"a 31st title", Records(30) + "Title=One too many\n", 0},
        {"a 31st reward", Records(30) + "Reward=One too many\n", 0},
        {"empty", "", 1},
    };
    for (const Row& row : rows) {
        // A fresh state for each row, so that R29 cannot be left over from an earlier one.
        features = std::make_unique<FeaturesState>();
        EXPECT_EQ(features->ParseAchievements(row.text.c_str()), row.expected) << row.name;
        // The empty text also succeeds but fills no record, so there is no R29 to look for.
        if (row.expected == 1 && !row.text.empty()) {
            EXPECT_STREQ(features->achievements[29].reward, "R29") << row.name;
        }
    }
}

TEST_F(AchievementFileTest, TextsLongerThanTheirFieldsAreCut) {
    const std::string longText(300, 'x');
    const std::string text =
        "Title=" + longText + "\nDescription=" + longText + "\nReward=" + longText + "\n";
    ASSERT_EQ(features->ParseAchievements(text.c_str()), 1);
    // Comparing as std::string reads up to the terminator, so this checks the cut text's end as
    // well as its length.
    EXPECT_EQ(std::string(features->achievements[0].title), std::string(24, 'x'));
    EXPECT_EQ(std::string(features->achievements[0].description), std::string(99, 'x'));
    EXPECT_EQ(std::string(features->achievements[0].reward), std::string(49, 'x'));
}

TEST(AchievementLoadTest, TheFileComesFromTheContentsFolder) {
    test_support::ContentTree tree;
    CGame& game = tree.game();
    // No file is written yet, so the load gives 0; the 1 below therefore comes from the new file.
    EXPECT_EQ(game.LoadAchievements(), 0);
    tree.Write("contents/Achivements.txt",
               test_support::WithCrLf("Title=First\nDescription=Walk\nReward=Gold\n"));
    EXPECT_EQ(game.LoadAchievements(), 1);
    EXPECT_STREQ(game.achievements[0].reward, "Gold");
}

}  // namespace
