// The game records: the text line's private copy and defaults, whole-value copies of items
// and recipes, and the cut of texts into fixed fields.
#include "data/game_records.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Exercises the records as plain values: build one, copy it or change what it was made from, then
// read its fields back. Message lines must hold their own text, so later changes to the caller's
// buffer do not reach them. Items and recipes are filled with distinct values, so a copy that
// drops or mixes up a field shows as a mismatch. The tests share no state and can run in any
// order.
TEST(CMsgTest, KeepsAPrivateCopyOfExactlyItsText) {
    char source[] = "Crusade begins";
    const CMsg line(10, source, 1234);
    source[0] = 'X';
    EXPECT_STREQ(line.text.get(), "Crusade begins");
    EXPECT_EQ(line.type, 10);
    EXPECT_EQ(line.time, 1234);
    EXPECT_EQ(line.objectId, -1);
    EXPECT_EQ(line.stackLevel, 1);
    EXPECT_EQ(line.screenX, 0);
    EXPECT_EQ(line.screenY, 0);
}

TEST(CMsgTest, AnEmptyOrMissingTextIsAnEmptyCopyNotNull) {
    // The cast gives both list elements the type const char*; a bare nullptr beside a string
    // literal would leave the loop's list type undeducible.
    for (const char* text : {"", static_cast<const char*>(nullptr)}) {
        const CMsg line(0, text, 0);
        ASSERT_NE(line.text, nullptr);
        EXPECT_STREQ(line.text.get(), "");
    }
}

TEST(CopyTextFieldTest, CutsToTheFieldAndClearsWhatALongerTextLeft) {
    // The extra byte holds the terminator, so the 30-character name below is cut to its first 20
    // characters.
    char field[kItemNameChars + 1];
    CopyTextField(field, "AVeryLongItemNameOfThirtyChars");
    EXPECT_EQ(std::string(field), "AVeryLongItemNameOfT");
    CopyTextField(field, "Axe");
    EXPECT_EQ(std::string(field), "Axe");
    // Index 3 is the terminator of "Axe". The bytes after it still held the longer name, so this
    // fails if the second call writes just the new text and its terminator.
    for (size_t i = 3; i < sizeof(field); ++i) EXPECT_EQ(field[i], '\0') << i;
}

TEST(CItemTest, ACopyCarriesEveryField) {
    CItem item;
    CopyTextField(item.name, "LongSword");
    item.kind = 1;
    item.equipPosition = 8;
    item.colour = 3;
    item.attackSpeed = 4;
    item.gender = 2;
    item.levelLimit = 30;
    item.sprite = 105;
    item.spriteFrame = 7;
    item.bagX = 40;
    item.bagY = -10;
    item.craftQuality = 55;
    item.bonusValue = 6;
    for (int i = 0; i < kItemEffectValues; ++i) item.effectValues[i] = static_cast<int16_t>(i + 1);
    item.endurance = 900;
    item.maxEndurance = 1000;
    item.price = 2500;
    item.weight = 1800;
    item.count = 1;
    // The literal fills the middle bits, and the two masks supply the remaining 0xF0000001, which
    // gives the 0xF0A05301 expected below.
    item.attribute = ITEM_ATTR_CRAFTED | ITEM_ATTR_UPGRADE | 0x00A05300u;
    item.warehousePage = 2;

    // Declared first and assigned afterwards, so that the assignment operator runs; an initialiser
    // here would call the copy constructor instead.
    CItem assigned;
    assigned = item;
    for (const CItem& copy : {CItem(item), assigned}) {
        EXPECT_STREQ(copy.name, "LongSword");
        EXPECT_EQ(copy.kind, 1);
        EXPECT_EQ(copy.equipPosition, 8);
        EXPECT_EQ(copy.colour, 3);
        EXPECT_EQ(copy.attackSpeed, 4);
        EXPECT_EQ(copy.gender, 2);
        EXPECT_EQ(copy.levelLimit, 30);
        EXPECT_EQ(copy.sprite, 105);
        EXPECT_EQ(copy.spriteFrame, 7);
        EXPECT_EQ(copy.bagX, 40);
        EXPECT_EQ(copy.bagY, -10);
        EXPECT_EQ(copy.craftQuality, 55);
        EXPECT_EQ(copy.bonusValue, 6);
        for (int i = 0; i < kItemEffectValues; ++i) EXPECT_EQ(copy.effectValues[i], i + 1);
        EXPECT_EQ(copy.endurance, 900);
        EXPECT_EQ(copy.maxEndurance, 1000);
        EXPECT_EQ(copy.price, 2500);
        EXPECT_EQ(copy.weight, 1800);
        EXPECT_EQ(copy.count, 1);
        EXPECT_EQ(copy.attribute, 0xF0A05301u);
        EXPECT_EQ(copy.warehousePage, 2);
    }
}

TEST(CBuildItemTest, ACopyCarriesTheIngredientTables) {
    CBuildItem recipe;
    CopyTextField(recipe.name, "IronSword");
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        // Each ingredient gets its own name and count, and the present flags alternate 0, 1, 0, so
        // a table copied short or shifted is noticed.
        CopyTextField(recipe.ingredientNames[i], "Ore" + std::to_string(i));
        recipe.ingredientCounts[i] = i + 1;
        recipe.ingredientPresent[i] = i % 2;
    }
    recipe.canBuild = 1;
    const CBuildItem copy(recipe);
    EXPECT_STREQ(copy.name, "IronSword");
    EXPECT_EQ(copy.canBuild, 1);
    for (int i = 0; i < kBuildItemIngredients; ++i) {
        EXPECT_EQ(std::string(copy.ingredientNames[i]), "Ore" + std::to_string(i));
        EXPECT_EQ(copy.ingredientCounts[i], i + 1);
        EXPECT_EQ(copy.ingredientPresent[i], i % 2);
    }
}

}  // namespace
