// The item-name reader over a small data tree: names split at '=' and line ends only,
// blanks kept, truncation, field widths, the table's end, line ends and file-name case.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;
using test_support::WithCrLf;

using Names = std::vector<std::pair<std::string, std::string>>;  // slots 0 on

// Writes a names file into a fresh content tree, loads it through the game and compares the name
// table slot by slot. Records fill the table in file order, from slot 0. A result of 1 goes with a
// text that was read through, even if its last record is cut short; 0 goes with a missing file or
// more names than the table holds. One further test hands text straight to the parser, with no
// file involved.
const std::string kTwoNames =
    "// internal name = shown name\n"
    "Item=Dagger=Short Dagger\n"
    "Item=Gold=Gold Coins\n";
const Names kTwoNamesRead = {{"Dagger", "Short Dagger"}, {"Gold", "Gold Coins"}};

// Names run from N0 to N(count - 1), so a slot's number can be told from its name: 1200 records
// fill the table and 1201 overflow it by one.
std::string ManyNames(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Item=N" + std::to_string(i) + "=Name\n";
    return text;
}

TEST(ItemNameReaderTest, ReadsNamesInFileOrder) {
    struct Row {
        const char* name;
        std::string text;
        int result;
        Names names;
        const char* path = "contents/ItemName.cfg";
        bool crlf = false;
    };
    // Ten characters more than the 50 that the shown name keeps.
    const std::string longDisplay(60, 'D');
    const Row rows[] = {
        {"a comment and two names", kTwoNames, 1, kTwoNamesRead},
        {"CR-LF line ends leave no carriage return in a name", kTwoNames, 1, kTwoNamesRead,
         "contents/ItemName.cfg", true},
        {"a mixed-case file name", kTwoNames, 1, kTwoNamesRead, "Contents/ITEMNAME.CFG"},
        {"blanks around '=' stay part of the names",
         "Item = Dagger = Short Dagger\n",
         1,
         {{" Dagger ", " Short Dagger"}}},
        {"runs of '=' and blank lines count as one separator",
         "\n\nItem==Axe===Hand Axe\n\n",
         1,
         {{"Axe", "Hand Axe"}}},
        {"names longer than their fields are cut",
         "Item=ALongInternalNameOfItem=" + longDisplay + "\n",
         1,
         {{"ALongInternalNameOfI", longDisplay.substr(0, 50)}}},
        {"a truncated last record keeps the partial name",
         kTwoNames + "Item=Half\n",
         1,
         {kTwoNamesRead[0], kTwoNamesRead[1], {"Half", ""}}},
        {"the last slot", ManyNames(1200), 1, {}},
        {"a name past the table", ManyNames(1201), 0, {}},
        {"a missing file", kTwoNames, 0, {}, "contents/ItemNames.cfg"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new tree per row, so neither files nor loaded names carry over.
        ContentTree tree;
        tree.Write(row.path, row.crlf ? WithCrLf(row.text) : row.text);
        CGame& game = tree.game();
        EXPECT_EQ(game.LoadItemNames(), row.result);
        for (size_t slot = 0; slot < row.names.size(); ++slot) {
            const CItemName* const name = game.itemNames[slot].get();
            ASSERT_NE(name, nullptr) << slot;
            EXPECT_EQ(name->name, row.names[slot].first);
            EXPECT_EQ(name->displayName, row.names[slot].second);
        }
        // The slot after the last expected name must be empty, which catches surplus records. Rows
        // without a name list check the result alone, since the 1200-name rows do fill slot 0.
        if (!row.names.empty()) {
            EXPECT_EQ(game.itemNames[row.names.size()], nullptr);
        }
    }
}

TEST(ItemNameReaderTest, AFullTableKeepsEveryName) {
    ContentTree tree;
    CGame& game = tree.game();
    EXPECT_EQ(game.ParseItemNames(ManyNames(1201).c_str()), 0);
    EXPECT_STREQ(game.itemNames[0]->name, "N0");
    // Slot 1199 is the last; the record N1200 makes the result 0 but must not disturb the names
    // before it.
    EXPECT_STREQ(game.itemNames[1199]->name, "N1199");
    EXPECT_STREQ(game.itemNames[1199]->displayName, "Name");
}

}  // namespace
