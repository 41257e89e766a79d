// The quest file reader: records of the three kinds, reward texts from the item names, the stat
// list, and the damaged files that stop the start (records past the table, bad numbers,
// truncated records).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "features/content_files.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// Feeds quest text from memory to the quest reader and compares the records it leaves behind.
// SetUp has to load the item names first, because the reader turns an item's internal name into
// its shown name while it parses. Parse then fills the shared features state, and Quest looks a
// record up by its quest number. A return of 1 means the whole text was accepted and 0 that the
// load stopped. The last test takes the other route, through CGame and a file on disk.
class QuestFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each line pairs an internal name with a shown one. The third shown name is 38 characters
        // long, so that a stat suffix can run past the end of the reward field.
        ASSERT_EQ(data->ParseItemNames("Item=IronShield=Iron Shield\n"
                                       "Item=LongSword=Long Sword\n"
                                       "Item=Wide=The Broadest Blade Ever Forged In Fire\n"),
                  1);
    }
    int Parse(const std::string& text, int16_t type) {
        return features->ParseQuestFile(text.c_str(), type, data->itemNames);
    }
    // The quest number is used directly as the index, without a range check. The reference points
    // into features and must not be kept once features is replaced.
    const CQuestDefinition& Quest(int number) const { return features->questRecords[number]; }

    std::unique_ptr<DataState> data = std::make_unique<DataState>();
    std::unique_ptr<FeaturesState> features = std::make_unique<FeaturesState>();
};

TEST_F(QuestFileTest, AContributionQuest) {
    // The comment line is skipped. The fields after the keyword are number, side, target type,
    // target count, lowest level, highest level, contribution and map.
    ASSERT_EQ(Parse("// hunts\nquest 12 1 27 30 20 60 500 middleland\n", QUEST_TYPE_CONTRIBUTION),
              1);
    const CQuestDefinition& quest = Quest(12);
    EXPECT_EQ(quest.number, 12);
    EXPECT_EQ(quest.side, 1);
    EXPECT_EQ(quest.targetType, 27);
    EXPECT_EQ(quest.targetCount, 30);
    EXPECT_EQ(quest.minLevel, 20);
    EXPECT_EQ(quest.maxLevel, 60);
    EXPECT_EQ(quest.contribution, 500);
    EXPECT_STREQ(quest.mapName, "middleland");
    EXPECT_EQ(quest.type, QUEST_TYPE_CONTRIBUTION);
    EXPECT_STREQ(quest.rewardText, "");
}

TEST_F(QuestFileTest, ItemAndStatedQuestsTakeTheRewardItemsShownName) {
    // An equals sign after the keyword and either line ending are accepted. An unknown reward item
    // does not stop the load; it leaves the reward text empty.
    ASSERT_EQ(Parse("quest = 101 2 14 25 10 60 LongSword dungeon\r\n"
                    "quest = 102 2 14 25 10 60 NoSuchItem dungeon\n",
                    QUEST_TYPE_ITEM),
              1);
    EXPECT_STREQ(Quest(101).rewardText, "Long Sword");
    EXPECT_EQ(Quest(101).type, QUEST_TYPE_ITEM);
    EXPECT_STREQ(Quest(102).rewardText, "");

    struct Row {
        const char* record;
        int number;
        const char* reward;
    };
    // The last two numbers are the stat code and an amount that is multiplied for display: by 7
    // for code 3 (2 gives 14%), by 3 for codes 8 and 9 (5 gives 15%, -1 gives -3%). Code 2 has no
    // stat text, so its percentage follows the name directly. In the last row 7 x 30000 = 210000
    // keeps 13392 in 16 bits, and the 49 characters shown leave no room for the percent sign.
    const Row rows[] = {
        {"quest 201 1 18 40 30 100 IronShield middleland 3 2", 201, "Iron Shield - DR 14%"},
        {"quest 202 1 18 40 30 100 IronShield middleland 8 5", 202, "Iron Shield - PA 15%"},
        {"quest 203 1 18 40 30 100 IronShield middleland 9 -1", 203, "Iron Shield - MA -3%"},
        {"quest 204 1 18 40 30 100 IronShield middleland 2 1", 204, "Iron Shield7%"},
        {"quest 205 1 18 40 30 100 NoSuchItem middleland 4 1", 205, " - HP 7%"},
        // 7 x 10000 kept to 16 bits.
        {"quest 206 1 18 40 30 100 IronShield middleland 1 10000", 206, "Iron Shield - PR 4464%"},
        // Cut at the field, suffix and percent included.
        {"quest 207 1 18 40 30 100 Wide middleland 7 3", 207,
         "The Broadest Blade Ever Forged In Fire - MR 21%"},
        {"quest 208 1 18 40 30 100 Wide middleland 7 30000", 208,
         "The Broadest Blade Ever Forged In Fire - MR 13392"},
    };
    // All rows go into one text because a separate load for each would empty the stat list,
    // leaving only the last row's code to check below.
    std::string file;
    for (const Row& row : rows) file += std::string(row.record) + "\n";
    ASSERT_EQ(Parse(file, QUEST_TYPE_STATED), 1);
    for (const Row& row : rows) {
        EXPECT_STREQ(Quest(row.number).rewardText, row.reward) << row.record;
        EXPECT_EQ(Quest(row.number).type, QUEST_TYPE_STATED) << row.record;
    }
    EXPECT_EQ(Quest(201).statCode, 3);
    // A code that occurs in the file is stored at its own index. No row uses 5 or 6, so those
    // entries stay 0.
    const int16_t expectedStats[10] = {0, 1, 2, 3, 4, 0, 0, 7, 8, 9};
    for (int code = 0; code < 10; ++code) {
        EXPECT_EQ(features->statedQuestStats[code], expectedStats[code]) << code;
    }
    // Every load empties the stat list first.
    ASSERT_EQ(Parse("", QUEST_TYPE_CONTRIBUTION), 1);
    for (const int16_t stat : features->statedQuestStats) EXPECT_EQ(stat, 0);
}

TEST_F(QuestFileTest, RecordsKeywordsAndNumbersAsTheFilesWriteThem) {
    ASSERT_EQ(Parse("questline 5 1 10 20 1 30 100 farm\n"
                    "quests 6 2 1-2 20 1 30 100 farm\n"
                    "quest 5 2 11 21 2 31 200 ThisMapNameIsFarTooLongForItsField\n",
                    QUEST_TYPE_CONTRIBUTION),
              1);
    // The field was written as "1-2"; the number is read up to the dash. The record also shows
    // that the keyword "quests" is taken like "quest".
    EXPECT_EQ(Quest(6).targetType, 1);  // '-' passes the numeric test
    // A later record with the same number overwrites the fields it sets.
    EXPECT_EQ(Quest(5).side, 2);
    EXPECT_EQ(Quest(5).contribution, 200);
    // The name is cut to 19 characters, and the load still succeeds.
    EXPECT_STREQ(Quest(5).mapName, "ThisMapNameIsFarToo");
    // 16-bit fields keep the low 16 bits.
    ASSERT_EQ(Parse("quest 7 65537 70000 5 1 2 3 farm\n", QUEST_TYPE_CONTRIBUTION), 1);
    // 65537 - 65536 = 1, and below 70000 - 65536 = 4464. Numbers too big for the field but within
    // 32 bits are cut, not refused.
    EXPECT_EQ(Quest(7).side, 1);
    EXPECT_EQ(Quest(7).targetType, 4464);
    // A record of an item quest ends after its map name.
    EXPECT_EQ(Parse("quest 110 1 10 20 1 30 LongSword farm", QUEST_TYPE_ITEM), 1);
}

TEST_F(QuestFileTest, DamagedFilesStopTheLoad) {
    struct Row {
        const char* name;
        const char* text;
        int16_t type;
    };
    // The types 1, 2 and 3 stand for contribution, item and stated records. 4294967296 is 2 to the
    // 32nd, which is refused where 70000 would only be cut. Stat code 10 is one past the last
    // valid code, 9.
    const Row rows[] = {
        {"quest number past the table", "quest 500 1 10 20 1 30 100 farm\n", 1},
        {"negative quest number", "quest -1 1 10 20 1 30 100 farm\n", 1},
        {"quest number past 32 bits", "quest 99999999999 1 10 20 1 30 100 farm\n", 1},
        {"word for a side", "quest 3 one 10 20 1 30 100 farm\n", 1},
        {"word for a contribution", "quest 3 1 10 20 1 30 lots farm\n", 1},
        {"count past 32 bits", "quest 3 1 10 4294967296 1 30 100 farm\n", 1},
        {"truncated contribution record", "quest 3 1 10 20 1 30 100\n", 1},
        {"truncated item record", "quest 103 1 10 20 1 30 LongSword", 2},
        {"stated record ending after its map", "quest 203 1 10 20 1 30 LongSword farm\n", 3},
        {"stat code past the list", "quest 203 1 10 20 1 30 LongSword farm 10 1\n", 3},
        {"negative stat code", "quest 203 1 10 20 1 30 LongSword farm -1 1\n", 3},
        {"amount past 32 bits", "quest 203 1 10 20 1 30 LongSword farm 3 9999999999\n", 3},
    };
    for (const Row& row : rows) {
        // A fresh state for each row keeps records of an earlier damaged text from affecting the
        // next result. The item names stay loaded in data.
        features = std::make_unique<FeaturesState>();
        EXPECT_EQ(Parse(row.text, row.type), 0) << row.name;
    }
}

TEST(QuestFileLoadTest, FilesComeFromTheContentsFolder) {
    ContentTree tree;
    tree.Write("contents/Quest.txt", test_support::WithCrLf("quest 9 1 10 20 1 30 100 farm\n"));
    CGame& game = tree.game();
    EXPECT_EQ(game.LoadQuestFile("Quest.txt", QUEST_TYPE_CONTRIBUTION), 1);
    // The map is the last field on the line, so an exact match also shows that no carriage return
    // was kept with it.
    EXPECT_STREQ(game.questRecords[9].mapName, "farm");
    // This file was never written to the tree: a missing file gives 0, the same result as a
    // damaged one.
    EXPECT_EQ(game.LoadQuestFile("ItemQuest.txt", QUEST_TYPE_ITEM), 0);
}

}  // namespace
