// Item texts: shown names with counts, effect prefixes and upgrade levels, the description
// lines of every effect kind, crafted items, the highlight flag, and the three variants.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// An attribute word from its fields.
uint32_t Attr(uint32_t primaryKind, uint32_t primaryValue, uint32_t secondaryKind = 0,
              uint32_t secondaryValue = 0, uint32_t upgrade = 0, bool crafted = false) {
    // The upgrade level takes bits 28 to 31, the primary kind 20 to 23, its value 16 to 19, the
    // secondary kind 12 to 15 and its value 8 to 11. Attr(1, 4, 11, 2) gives 0x0014B200. Nothing
    // is masked, so an argument above 15 would spill into the neighbouring field or be lost at the
    // top.
    return primaryKind << 20 | primaryValue << 16 | secondaryKind << 12 | secondaryValue << 8 |
           upgrade << 28 | (crafted ? ITEM_ATTR_CRAFTED : 0);
}
// The same flag that Attr sets through its last argument, for rows that combine it with | or need
// no other field.
constexpr uint32_t kCrafted = ITEM_ATTR_CRAFTED;

// Gives each test its own game with a small table of shown names. The description calls look an
// item's internal name up in that table, so the expected texts in the rows depend on the pairs set
// here.
class ItemDescriptionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Each pair is internal name, then shown name. "OldRing" has a shown name that already
        // ends in a level, and "Plus" has one that is a lone plus sign; both test how an upgrade
        // level is joined to the name.
        const char* const names[][2] = {
            {"Dagger", "Short Dagger"},        {"AngelicPandent(STR)", "Angelic Pendant (STR)"},
            {"OldRing", "Old Ring+2"},         {"Plus", "+"},
            {"StormBringer", "Storm Bringer"},
        };
        // Slot 0 stays empty: the lookup skips empty slots.
        size_t slot = 1;
        // The five pairs land in slots 1 to 5.
        for (const auto& pair : names) {
            auto entry = std::make_unique<CItemName>();
            CopyTextField(entry->name, pair[0]);
            CopyTextField(entry->displayName, pair[1]);
            // The table takes ownership here and entry is null afterwards, so both names have to
            // be copied in before this line.
            game().itemNames[slot++] = std::move(entry);
        }
    }
    // The game belongs to tree_, so the reference is good only while the fixture lives.
    CGame& game() { return tree_.game(); }

  private:
    ContentTree tree_;
};

// One case: the label names it in failure output, the fields from internalName to bonus are the
// input, and the last four are the expected name, two description lines and special flag.
struct ItemRow {
    const char* label;
    const char* internalName;
    uint8_t kind;
    uint8_t position;
    int32_t count;
    uint32_t attribute;
    int16_t quality;
    int16_t bonus;
    const char* name;
    const char* line1;
    const char* line2;
    int special;
};

// Sets just the fields the rows vary; the others keep the defaults of CItem. The internal name
// goes through CopyTextField, so it is cut to the width of the item's field.
CItem MakeItem(const ItemRow& row) {
    CItem item;
    CopyTextField(item.name, row.internalName);
    item.kind = row.kind;
    item.equipPosition = row.position;
    item.count = row.count;
    item.attribute = row.attribute;
    item.craftQuality = row.quality;
    item.bonusValue = row.bonus;
    return item;
}

TEST_F(ItemDescriptionTest, NamesCountsCraftedItemsAndUpgrades) {
    // Count 1 shows no number, while 5, 0 and -3 do, unless the item is crafted. A completion is
    // 100 plus the quality, so -20 reads 80%, but at position 11 the quality 70 is shown
    // unchanged. For pendants the level is upgrade plus bonus: 2 and 3 give +5, and a sum of 0 or
    // below shows nothing. A level already in the shown name is added as well: "Old Ring+2" with
    // upgrade 3 becomes "Old Ring+5".
    const ItemRow rows[] = {
        {"one item: its shown name", "Dagger", 1, 8, 1, 0, 0, 0, "Short Dagger", "", "", 0},
        {"a stack: count and blank", "Dagger", 5, 0, 5, 0, 0, 0, "5 Short Dagger", "", "", 0},
        {"count 0 is shown", "Dagger", 5, 0, 0, 0, 0, 0, "0 Short Dagger", "", "", 0},
        {"a negative count is shown", "Dagger", 5, 0, -3, 0, 0, 0, "-3 Short Dagger", "", "", 0},
        {"no shown name: the internal one", "Mystery", 1, 8, 1, 0, 0, 0, "Mystery", "", "", 0},
        {"a special prefix", "StormBringerX", 1, 8, 1, 0, 0, 0, "StormBringerX", "", "", 1},
        {"a short special prefix", "Power", 1, 8, 1, 0, 0, 0, "Power", "", "", 1},
        {"crafted: no count, completion", "Dagger", 1, 8, 5, kCrafted, 0, 0, "Short Dagger",
         "Completion: 100%", "", 1},
        {"crafted kind 12: purity", "Dagger", 12, 0, 1, kCrafted, 80, 0, "Short Dagger",
         "Purity: 80%", "", 1},
        {"crafted weapon quality -20", "Dagger", 1, 8, 1, kCrafted, -20, 0, "Short Dagger",
         "Completion: 80%", "", 1},
        {"crafted with a secondary value: no completion", "Dagger", 1, 8, 1,
         kCrafted | Attr(0, 0, 0, 2), -20, 0, "Short Dagger", "", "", 1},
        {"crafted with a primary value: no completion", "Dagger", 1, 8, 1, kCrafted | Attr(0, 1),
         -20, 0, "Short Dagger", "", "", 1},
        {"crafted at position 11: the quality as it is", "Dagger", 1, 11, 1, kCrafted, 70, 0,
         "Short Dagger", "Completion: 70%", "", 1},
        {"crafted purity, then the primary line", "Dagger", 12, 0, 1, Attr(1, 2, 0, 0, 0, true), 80,
         0, "Critical Short Dagger", "Purity: 80%Critical Hit Damage+2", "", 1},
        {"the prefix stands before the count", "Dagger", 5, 0, 5, Attr(8, 3), 0, 0,
         "Strong 5 Short Dagger", "Endurance +21%", "", 1},
        {"upgrade 7", "Dagger", 1, 8, 1, Attr(0, 0, 0, 0, 7), 0, 0, "Short Dagger+7", "", "", 0},
        {"upgrade 15 after a prefix", "Dagger", 1, 8, 1, Attr(7, 1, 0, 0, 15), 0, 0,
         "Sharp Short Dagger+15", "Damage added", "", 1},
        {"pendant: level plus bonus", "AngelicPandent(STR)", 1, 11, 1, Attr(0, 0, 0, 0, 2), 0, 3,
         "Angelic Pendant (STR)+5", "", "", 0},
        {"pendant: bonus alone", "AngelicPandent(STR)", 1, 11, 1, 0, 0, 4,
         "Angelic Pendant (STR)+4", "", "", 0},
        {"pendant: a level that sums to 0 shows none", "AngelicPandent(STR)", 1, 11, 1, 0, 0, 0,
         "Angelic Pendant (STR)", "", "", 0},
        {"pendant: a negative sum shows none", "AngelicPandent(STR)", 1, 11, 1, Attr(0, 0, 0, 0, 1),
         0, -3, "Angelic Pendant (STR)", "", "", 0},
        {"the bonus counts for pendants only", "Dagger", 1, 8, 1, 0, 0, 3, "Short Dagger", "", "",
         0},
        {"a shown level merges with the upgrade", "OldRing", 1, 8, 1, Attr(0, 0, 0, 0, 3), 0, 0,
         "Old Ring+5", "", "", 0},
        {"a one-character name", "Plus", 1, 8, 1, Attr(0, 0, 0, 0, 2), 0, 0, "++2", "", "", 0},
        {"an empty name", "", 1, 8, 1, Attr(0, 0, 0, 0, 2), 0, 0, "+2", "", "", 0},
        {"the longest name fits", "Dagger", 5, 0, INT32_MIN, Attr(11, 15, 0, 0, 15), 0, 0,
         "Mana Converting -2147483648 Short Dagger+15", "Replace 15% damage to mana", "", 1},
    };
    for (const ItemRow& row : rows) {
        SCOPED_TRACE(row.label);
        // The texts start as "x" so that a row expecting an empty line passes only if the call
        // really clears it.
        ItemText name = "x", line1 = "x", line2 = "x";
        // Starts the flag at the opposite of the expected value, so the call has to write it
        // whether the answer is 0 or 1.
        game().specialItemName = 1 - row.special;
        game().GetItemDescription(MakeItem(row), name, line1, line2);
        EXPECT_STREQ(name, row.name);
        EXPECT_STREQ(line1, row.line1);
        EXPECT_STREQ(line2, row.line2);
        EXPECT_EQ(game().specialItemName, row.special);
    }
}

// Runs effect kinds through one plain item, so any difference between rows comes from the
// attribute word alone.
TEST_F(ItemDescriptionTest, EveryEffectKind) {
    struct Row {
        uint32_t attribute;
        const char* name;
        const char* line1;
        const char* line2;
    };
    const Row rows[] = {
        // Primary kinds with value 3.
        {Attr(1, 3), "Critical Short Dagger", "Critical Hit Damage+3", ""},
        {Attr(2, 3), "Poisoning Short Dagger", "Poison Damage+15", ""},
        {Attr(3, 3), "Righteous Short Dagger", "", ""},
        {Attr(4, 3), "Short Dagger", "", ""},
        {Attr(5, 3), "Agile Short Dagger", "Attack Speed -1", ""},
        {Attr(6, 3), "Light Short Dagger", "12% light", ""},
        {Attr(7, 3), "Sharp Short Dagger", "Damage added", ""},
        {Attr(8, 3), "Strong Short Dagger", "Endurance +21%", ""},
        {Attr(9, 3), "Ancient Short Dagger", "Extra Damage added", ""},
        {Attr(10, 3), "Special Short Dagger", "Magic Casting Probability+9%", ""},
        {Attr(11, 3), "Mana Converting Short Dagger", "Replace 3% damage to mana", ""},
        {Attr(12, 3), "Critical Short Dagger", "Crit Increase Chance 3%", ""},
        {Attr(13, 3), "Short Dagger", "", ""},
        {Attr(15, 15), "Short Dagger", "", ""},
        // Secondary kinds with value 2 and no primary kind: on line 1.
        {Attr(0, 0, 1, 2), "Short Dagger", "Poison Resistance+14%", ""},
        {Attr(0, 0, 2, 2), "Short Dagger", "Hitting Probability+14", ""},
        {Attr(0, 0, 3, 2), "Short Dagger", "Defense Ratio+14", ""},
        {Attr(0, 0, 4, 2), "Short Dagger", "HP recovery 14%", ""},
        {Attr(0, 0, 5, 2), "Short Dagger", "SP recovery 14%", ""},
        {Attr(0, 0, 6, 2), "Short Dagger", "MP recovery 14%", ""},
        {Attr(0, 0, 7, 2), "Short Dagger", "Magic Resistance+14%", ""},
        {Attr(0, 0, 8, 2), "Short Dagger", "Physical Absorption+6%", ""},
        {Attr(0, 0, 9, 2), "Short Dagger", "Magic Absorption+6%", ""},
        {Attr(0, 0, 10, 2), "Short Dagger", "Consecutive Attack Damage+2", ""},
        {Attr(0, 0, 11, 2), "Short Dagger", "Experience+20%", ""},
        {Attr(0, 0, 12, 2), "Short Dagger", "Gold+20%", ""},
        {Attr(0, 0, 13, 2), "Short Dagger", "", ""},
        // Both kinds: the secondary line moves to line 2.
        {Attr(1, 4, 11, 2), "Critical Short Dagger", "Critical Hit Damage+4", "Experience+20%"},
        {Attr(13, 1, 1, 2), "Short Dagger", "", "Poison Resistance+14%"},
    };
    for (const Row& row : rows) {
        // In hex each field of the word is one digit: Attr(8, 3) is traced as 830000, kind 8 with
        // value 3.
        SCOPED_TRACE(testing::Message() << std::hex << row.attribute);
        CItem item;
        CopyTextField(item.name, "Dagger");
        // A count of 1 keeps a number out of the expected names.
        item.count = 1;
        item.attribute = row.attribute;
        ItemText name, line1, line2;
        game().GetItemDescription(item, name, line1, line2);
        EXPECT_STREQ(name, row.name);
        EXPECT_STREQ(line1, row.line1);
        EXPECT_STREQ(line2, row.line2);
        // Expected for every row, even for kinds such as 13 that add neither a prefix nor a line:
        // a set effect kind is enough to mark the item special.
        EXPECT_EQ(game().specialItemName, 1);
    }
}

// This variant has a third line for the completion, so effect lines cannot displace it. The second
// row has a secondary value of 2, which hides the completion in GetItemDescription but not here.
TEST_F(ItemDescriptionTest, WithQualityPutsTheCompletionOnLineThree) {
    struct Row {
        const char* label;
        uint8_t kind;
        uint8_t position;
        uint32_t attribute;
        int16_t quality;
        const char* line1;
        const char* line3;
    };
    const Row rows[] = {
        {"crafted weapon", 1, 8, kCrafted, -20, "", "Completion: 80%"},
        {"whatever the effect values", 1, 8, kCrafted | Attr(0, 0, 0, 2), -20, "",
         "Completion: 80%"},
        {"position 11", 1, 11, kCrafted, 70, "", "Completion: 70%"},
        {"kind 12: purity on line 1", 12, 0, kCrafted, 80, "Purity: 80%", ""},
        {"not crafted", 1, 8, 0, 70, "", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        CItem item;
        CopyTextField(item.name, "Dagger");
        item.kind = row.kind;
        item.equipPosition = row.position;
        item.count = 1;
        item.attribute = row.attribute;
        item.craftQuality = row.quality;
        ItemText name, line1, line2, line3 = "x";
        game().GetItemDescriptionWithQuality(item, name, line1, line2, line3);
        EXPECT_STREQ(name, "Short Dagger");
        EXPECT_STREQ(line1, row.line1);
        EXPECT_STREQ(line3, row.line3);
    }
}

// This variant gets a name, an attribute word and a bonus instead of an item. With no count, kind
// or quality to work from, it shows neither a stack size nor a completion.
TEST_F(ItemDescriptionTest, FromFieldsHasNoCountAndAShorterSpecialList) {
    struct Row {
        const char* label;
        std::string internalName;
        uint32_t attribute;
        int32_t bonus;
        const char* name;
        const char* line1;
        int special;
    };
    // The crafted flag alone does not make an item special here, but the "StormBringer" prefix and
    // effect kinds do. The pendant's upgrade 1 and bonus 2 give +3. In the last row the first 20
    // characters end in "X", so the cut name no longer equals the 19-character pendant entry and
    // is shown as it stands.
    const Row rows[] = {
        {"the shown name, no count", "Dagger", 0, 0, "Short Dagger", "", 0},
        {"the crafted bit means nothing", "Dagger", kCrafted, 0, "Short Dagger", "", 0},
        {"\"Power\" is not special here", "PowerHeroSword", 0, 0, "PowerHeroSword", "", 0},
        {"\"Neck\" is not special here", "NeckGuard", 0, 0, "NeckGuard", "", 0},
        {"other prefixes are", "StormBringer", 0, 0, "Storm Bringer", "", 1},
        {"effects and upgrade", "Dagger", Attr(2, 1, 0, 0, 4), 0, "Poisoning Short Dagger+4",
         "Poison Damage+5", 1},
        {"the bonus of a pendant", "AngelicPandent(STR)", Attr(0, 0, 0, 0, 1), 2,
         "Angelic Pendant (STR)+3", "", 0},
        {"a name longer than its field is read to 20 characters", "AngelicPandent(STR)XYZ", 0, 0,
         "AngelicPandent(STR)X", "", 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ItemText name, line1, line2;
        // The internal name is passed as a raw pointer into the row's string, which outlives the
        // call.
        game().GetItemDescriptionFromFields(row.internalName.c_str(), row.attribute, name, line1,
                                            line2, row.bonus);
        EXPECT_STREQ(name, row.name);
        EXPECT_STREQ(line1, row.line1);
        EXPECT_STREQ(line2, "");
        // The pendant row follows two special rows and expects 0, so the call must also clear a
        // flag left set by an earlier one.
        EXPECT_EQ(game().specialItemName, row.special);
    }
}

}  // namespace
