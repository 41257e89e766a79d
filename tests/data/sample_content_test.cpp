// The generated sample tree: its content files are written with CR-LF line ends, pass every
// start-up check and reader, and hold what other parts of the game take from them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game.h"
#include "data/config_readers.h"
#include "platform/platform.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

class SampleContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.GenerateSample())
            << "the sample generator failed (KV_SOURCE_DIR names the source tree)";
    }
    ContentTree tree;
};

TEST_F(SampleContentTest, ContentFilesHaveWindowsLineEnds) {
    for (const char* file :
         {"contents/BItemcfg.txt", "contents/ItemName.cfg", "contents/magiccfg.txt",
          "contents/Skillcfg.txt", "contents/GameMsgList.txt"}) {
        const std::string bytes = tree.Read(file);
        ASSERT_FALSE(bytes.empty()) << file;
        for (size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] != '\n') continue;
            ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << file << " at " << i;
        }
    }
}

TEST_F(SampleContentTest, EveryStartupCheckAndReaderSucceeds) {
    CGame& game = tree.game();
    EXPECT_EQ(CheckTreesArchive(tree.host().files()), 1);
    EXPECT_EQ(game.LoadBuildItemConfig(), 1);
    EXPECT_EQ(game.LoadItemNames(), 1);
    EXPECT_EQ(game.LoadMagicConfig(), 1);
    EXPECT_EQ(game.LoadSkillConfig(), 1);
    game.LoadGameMessageList();

    EXPECT_NE(game.magics[0], nullptr);
    EXPECT_NE(game.skills[0], nullptr);
    ASSERT_NE(game.buildItems[0], nullptr);
    ASSERT_NE(game.itemNames[0], nullptr);

    // Every recipe names items that have a shown name.
    std::set<std::string> known;
    for (const auto& name : game.itemNames) {
        if (name != nullptr) known.insert(name->name);
    }
    for (const auto& recipe : game.buildItems) {
        if (recipe == nullptr) continue;
        EXPECT_TRUE(known.count(recipe->name)) << recipe->name;
        for (int i = 0; i < kBuildItemIngredients; ++i) {
            if (recipe->ingredientCounts[i] == 0) continue;
            EXPECT_TRUE(known.count(recipe->ingredientNames[i]))
                << recipe->name << ": " << recipe->ingredientNames[i];
        }
    }

    // The banners and the war reports take the game texts 0 to 91 by number.
    for (int number = 0; number <= 91; ++number) {
        const CMsg* const message = game.gameMessages[number].get();
        ASSERT_NE(message, nullptr) << number;
        EXPECT_STRNE(message->text.get(), "") << number;
    }
}

}  // namespace
