// The manufacture recipe reader over a small data tree: the seventeen tokens of a recipe,
// unchecked numbers, truncation, the table's end, field widths, re-reading, line ends and
// file-name case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::WithCrLf;

// Writes a recipe file into a content tree, or hands the text straight to the parser, and compares
// the slots of buildItems with expected Recipe values. LoadBuildItemConfig goes through the file,
// ParseBuildItemConfig takes text already in memory, and both give 1 for success and 0 for
// failure. A read that fails part-way keeps what it had stored, so two of the rows that expect 0
// still list recipes. ExpectRecipe compares the fields, and ManyRecipes makes texts long enough to
// fill the table.
struct Recipe {
    std::string name;
    int32_t skillLevel;
    std::vector<std::pair<std::string, int32_t>> ingredients;  // all six
    int32_t sprite, frame, maxSkillLevel;
};

// After the keyword come 2 + 6 x 2 + 3 = 17 tokens. The equals sign is optional: ManyRecipes and
// several rows leave it out.
const std::string kTwoRecipes =
    "// product level  ingredient count x6  sprite frame max\n"
    "BuildItem = IronSword 20 IronBar 3 Wood 1 none 0 none 0 none 0 none 0 105 2 60\n"
    "BuildItem = Cloak 10 Cloth 2 Thread 4 Dye 1 none 0 none 0 none 0 110 0 40\n";
const Recipe kIronSword = {
    "IronSword",
    20,
    {{"IronBar", 3}, {"Wood", 1}, {"none", 0}, {"none", 0}, {"none", 0}, {"none", 0}},
    105,
    2,
    60};
const Recipe kCloak = {
    "Cloak", 10, {{"Cloth", 2}, {"Thread", 4}, {"Dye", 1}, {"none", 0}, {"none", 0}, {"none", 0}},
    110,     0,  40};

std::string ManyRecipes(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += "BuildItem Item" + std::to_string(i) + " 1 Ore 1 a 0 b 0 c 0 d 0 e 0 100 0 10\n";
    }
    return text;
}

// A null slot ends this helper but not the calling test, which goes on with the next slot. The
// loop indexes want.ingredients up to kBuildItemIngredients, so an expected recipe must list
// unused ingredients as well.
void ExpectRecipe(const CBuildItem* recipe, const Recipe& want) {
    ASSERT_NE(recipe, nullptr) << want.name;
    EXPECT_EQ(recipe->name, want.name);
    EXPECT_EQ(recipe->skillLevel, want.skillLevel);
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        EXPECT_EQ(recipe->ingredientNames[i], want.ingredients[i].first) << i;
        EXPECT_EQ(recipe->ingredientCounts[i], want.ingredients[i].second) << i;
    }
    EXPECT_EQ(recipe->resultSprite, want.sprite);
    EXPECT_EQ(recipe->resultSpriteFrame, want.frame);
    EXPECT_EQ(recipe->maxSkillLevel, want.maxSkillLevel);
    EXPECT_EQ(recipe->canBuild, 0);
}

TEST(BuildItemConfigReaderTest, ReadsRecipesInFileOrder) {
    struct Row {
        const char* name;
        std::string text;
        int result;
        std::vector<Recipe> recipes;  // slots 0 on; every later slot is empty
        // Where the text is written, not what the loader is told to open. The missing-file row
        // stores good recipes under another name, so its 0 can come from nothing but the absent
        // file.
        const char* path = "contents/BItemcfg.txt";
        bool crlf = false;
    };
    // Names are cut to 20 characters. The Shield record stops after 4 of its 17 tokens, and the
    // fields not reached stay empty or 0. 99999999999 exceeds 2147483647, so reading stops there:
    // "Cloth" is already stored, its count is still 0 and Thread is never reached.
    const Row rows[] = {
        {"two recipes after a comment", kTwoRecipes, 1, {kIronSword, kCloak}},
        {"CR-LF line ends and a mixed-case file name",
         kTwoRecipes,
         1,
         {kIronSword, kCloak},
         "CONTENTS/bitemcfg.TXT",
         true},
        {"a word as a count reads 0, leading digits read as the number",
         "BuildItem Cloak 10 Cloth two Thread 4x Dye 1 none 0 none 0 none 0 110 0 40\n",
         1,
         {{"Cloak",
           10,
           {{"Cloth", 0}, {"Thread", 4}, {"Dye", 1}, {"none", 0}, {"none", 0}, {"none", 0}},
           110,
           0,
           40}}},
        {"names longer than their fields are cut",
         "BuildItem AVeryLongProductNameHere 1 AVeryLongIngredientName 1 b 0 c 0 d 0 e 0 f 0 "
         "1 2 3\n",
         1,
         {{"AVeryLongProductName",
           1,
           {{"AVeryLongIngredientN", 1}, {"b", 0}, {"c", 0}, {"d", 0}, {"e", 0}, {"f", 0}},
           1,
           2,
           3}}},
        {"a truncated last record keeps the partial recipe",
         kTwoRecipes + "BuildItem Shield 15 Wood 2\n",
         0,
         {kIronSword,
          kCloak,
          {"Shield", 15, {{"Wood", 2}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}, 0, 0, 0}}},
        {"a count too long for 32 bits",
         "BuildItem Cloak 10 Cloth 99999999999 Thread 4 Dye 1 none 0 none 0 none 0 110 0 40\n",
         0,
         {{"Cloak", 10, {{"Cloth", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}}, 0, 0, 0}}},
        {"an empty file", "", 1, {}},
        {"a missing file", kTwoRecipes, 0, {}, "contents/BItem.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ContentTree tree;
        tree.Write(row.path, row.crlf ? WithCrLf(row.text) : row.text);
        CGame& game = tree.game();
        EXPECT_EQ(game.LoadBuildItemConfig(), row.result);
        // Walks the whole table, so a recipe left in a slot past the expected ones fails the row.
        for (size_t slot = 0; slot < game.buildItems.size(); ++slot) {
            if (slot < row.recipes.size()) {
                ExpectRecipe(game.buildItems[slot].get(), row.recipes[slot]);
            } else {
                EXPECT_EQ(game.buildItems[slot], nullptr) << slot;
            }
        }
    }
}

TEST(BuildItemConfigReaderTest, ReadingAgainReplacesEveryOldRecipe) {
    ContentTree tree;
    CGame& game = tree.game();
    ASSERT_EQ(game.ParseBuildItemConfig(kTwoRecipes.c_str()), 1);
    // Fills the last slot by hand, far past the two recipes just read: the next read must clear
    // the whole table, not just the slots the last one used.
    game.buildItems[149] = std::make_unique<CBuildItem>();
    ASSERT_EQ(game.ParseBuildItemConfig(ManyRecipes(1).c_str()), 1);
    EXPECT_STREQ(game.buildItems[0]->name, "Item0");
    EXPECT_EQ(game.buildItems[1], nullptr);
    EXPECT_EQ(game.buildItems[149], nullptr);
}

// 150 recipes fill slots 0 to 149. The 151st finds no slot and turns the result to 0, and slot 149
// must still hold Item149 rather than the recipe that did not fit.
TEST(BuildItemConfigReaderTest, ARecipePastTheTableFailsTheFile) {
    ContentTree tree;
    CGame& game = tree.game();
    EXPECT_EQ(game.ParseBuildItemConfig(ManyRecipes(150).c_str()), 1);
    EXPECT_STREQ(game.buildItems[149]->name, "Item149");
    EXPECT_EQ(game.ParseBuildItemConfig(ManyRecipes(151).c_str()), 0);
    EXPECT_STREQ(game.buildItems[149]->name, "Item149");
}

}  // namespace
