// The spell file reader over a small data tree: records, separators, numeric checks, spell
// numbers and their slots, truncation, field widths, line ends and file-name case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game.h"
#include "data/config_readers.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::WithCrLf;

// Loads spell files from a fresh content tree per row and compares the result, the number of
// filled slots and the fields of each expected spell. A spell's slot is its number in the file,
// not its place in the order of records. Reading stops at the first bad record with result 0, and
// what was stored before that point stays, including the fields already read of a half-finished
// spell. The expected values therefore describe failures as exactly as successes.
struct Spell {
    int slot;
    std::string name;
    int32_t manaCost, intRequired, price, extraValue;
    uint8_t inShop;
};

// The last column becomes inShop. The two columns before it are not compared, and a row below puts
// words there without harm.
const std::string kTwoSpells =
    "magic 0 Magic-Missile 5 10 100 1 0 0 1\n"
    "magic 1 Heal 8 12 200 0 0 0 0\n";
const std::vector<Spell> kTwoSpellsRead = {{0, "Magic-Missile", 5, 10, 100, 1, 1},
                                           {1, "Heal", 8, 12, 200, 0, 0}};

TEST(MagicConfigReaderTest, ReadsSpellsBySpellNumber) {
    struct Row {
        const char* name;
        std::string text;
        int result;
        std::vector<Spell> spells;  // every filled slot
        const char* path = "contents/magiccfg.txt";
        bool crlf = false;
    };
    // Ten characters more than the 30 that the name field keeps.
    const std::string longName(40, 'N');
    // A spell takes its slot once number and name are read, and its values follow one by one from
    // 0. So "Half 1 2" keeps mana 1 and intelligence 2 with the rest 0, and "Bad ten" keeps just
    // its name. Numbers 100 and -1 lie outside slots 0 to 99 and store nothing. A repeated number
    // fails and leaves the first spell in place. Any non-zero shop flag is stored as 1, as the 7
    // shows.
    const Row rows[] = {
        {"comment lines between records",
         "// spell list: number name mana int price extra - - shop\n" + kTwoSpells +
             "// end of list\n",
         1, kTwoSpellsRead},
        {"CR-LF line ends", kTwoSpells, 1, kTwoSpellsRead, "contents/magiccfg.txt", true},
        {"mixed-case file name", kTwoSpells, 1, kTwoSpellsRead, "CONTENTS/MagicCfg.TXT"},
        {"blanks, commas and tabs around '='",
         "magic = 3 = Fire-Ball\t= 12 , 20 , 300 , 2 , any , word , 7\n",
         1,
         {{3, "Fire-Ball", 12, 20, 300, 2, 1}}},
        {"a longer token that starts with the keyword opens a record",
         "magics 4 Light 1 2 3 4 0 0 0\n",
         1,
         {{4, "Light", 1, 2, 3, 4, 0}}},
        {"a text starting with a separator", "\n\n" + kTwoSpells, 1, kTwoSpellsRead},
        {"an empty file", "", 1, {}},
        {"a minus sign alone is spell 0",
         "magic - Zero 1 1 1 1 0 0 0\n",
         1,
         {{0, "Zero", 1, 1, 1, 1, 0}}},
        {"a minus sign alone as a value reads 0",
         "magic 5 Dash - 1 1 1 0 0 -\n",
         1,
         {{5, "Dash", 0, 1, 1, 1, 0}}},
        {"the last slot", "magic 99 Last 1 1 1 1 0 0 0\n", 1, {{99, "Last", 1, 1, 1, 1, 0}}},
        {"a name longer than its field is cut",
         "magic 6 " + longName + " 1 1 1 1 0 0 0\n",
         1,
         {{6, longName.substr(0, 30), 1, 1, 1, 1, 0}}},
        {"two records of the same spell number",
         "magic 2 First 1 1 1 1 0 0 0\nmagic 2 Second 1 1 1 1 0 0 0\n",
         0,
         {{2, "First", 1, 1, 1, 1, 0}}},
        {"a word as the spell number", kTwoSpells + "magic five X 1 1 1 1 0 0 0\n", 0,
         kTwoSpellsRead},
        {"a word where a number is needed stops the reading",
         "magic 5 Bad ten 1 1 1 0 0 0\nmagic 6 Never 1 1 1 1 0 0 0\n",
         0,
         {{5, "Bad", 0, 0, 0, 0, 0}}},
        {"a word as the shop flag",
         "magic 5 Bad 1 1 1 1 0 0 yes\n",
         0,
         {{5, "Bad", 1, 1, 1, 1, 0}}},
        {"a truncated last record",
         kTwoSpells + "magic 7 Half 1 2\n",
         0,
         {kTwoSpellsRead[0], kTwoSpellsRead[1], {7, "Half", 1, 2, 0, 0, 0}}},
        {"a keyword alone at the end", kTwoSpells + "magic\n", 0, kTwoSpellsRead},
        {"a spell number past the table", "magic 100 Over 1 1 1 1 0 0 0\n", 0, {}},
        {"a negative spell number", "magic -1 Under 1 1 1 1 0 0 0\n", 0, {}},
        {"a number too long for 32 bits",
         "magic 8 Big 99999999999 1 1 1 0 0 0\n",
         0,
         {{8, "Big", 0, 0, 0, 0, 0}}},
        {"a missing file", kTwoSpells, 0, {}, "contents/magic.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new tree per row, so spells of an earlier row cannot count as filled slots or as
        // duplicates.
        ContentTree tree;
        tree.Write(row.path, row.crlf ? WithCrLf(row.text) : row.text);
        CGame& game = tree.game();
        EXPECT_EQ(game.LoadMagicConfig(), row.result);

        size_t filled = 0;
        // Adds 1 for each slot in use. The total catches a spell stored under a number that the
        // row does not list, which the loop below would miss.
        for (const auto& magic : game.magics) filled += magic != nullptr;
        EXPECT_EQ(filled, row.spells.size());
        for (const Spell& want : row.spells) {
            const CMagic* const magic = game.magics[want.slot].get();
            // Stops the test here, because the checks that follow read through the pointer.
            ASSERT_NE(magic, nullptr) << "slot " << want.slot;
            EXPECT_EQ(magic->name, want.name);
            EXPECT_EQ(magic->manaCost, want.manaCost);
            EXPECT_EQ(magic->intRequired, want.intRequired);
            EXPECT_EQ(magic->price, want.price);
            EXPECT_EQ(magic->extraValue, want.extraValue);
            EXPECT_EQ(magic->inShop, want.inShop);
        }
    }
}

}  // namespace
