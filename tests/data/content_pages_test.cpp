// Content pages: shop files (pages, currencies, items, cut-short records and full tables),
// their file names, text and NPC talk pages, and the news message with its file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/game.h"
#include "data/data.h"
#include "kit/dialog_ids.h"
#include "support/content_tree.h"
#include "ui/dialog_fixture.h"

namespace {

using test_support::ContentTree;
using test_support::WithCrLf;

// One "Item" record with its 19 tokens.
std::string ItemLine(const std::string& name) {
    // The name and 18 numbers: kind, equip position, one number not compared here, six effect
    // values, endurance, another not compared, sprite, frame, price, weight, a third not compared,
    // attack speed and level limit. The closing line end lets records be joined.
    return "Item = " + name + " 1 8 0 1 4 0 1 4 0 300 0 1 2 50 100 0 3 5\n";
}
// Numbering starts at I0 on each call, so a text built from two calls repeats names; the shop
// tests count slots and do not look items up by name.
std::string Items(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += ItemLine("I" + std::to_string(i));
    return text;
}
std::string Titles(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Title T" + std::to_string(i) + "\n";
    return text;
}

// Inclusive indexes into shopItems. A page without items ends one before it starts, so an empty
// first page is 0 to -1.
struct Page {
    int32_t first;
    int32_t last;
    std::string title;
};

// What the opener does before a shop is read: pages emptied, no currency.
void PrepareShop(CGame& game) {
    // A firstItem of -1 marks an unused page; ShopFiles looks for it in the slot after the last
    // expected page.
    for (CShopPage& page : game.shopPages) page = CShopPage{-1, -1, {}};
    for (auto& item : game.shopItems) item.reset();
    std::memset(game.shopCurrencyName, 0, sizeof game.shopCurrencyName);
    game.shopCurrency = -1;
}

// Counts occupied slots, which includes an item whose record broke off half-way.
size_t CountItems(const CGame& game) {
    size_t count = 0;
    for (const auto& item : game.shopItems) count += item != nullptr ? 1 : 0;
    return count;
}

// One game serves all the rows, so PrepareShop has to run before each; pages or items of the row
// before would otherwise be taken for results of this one.
TEST(ContentPagesTest, ShopFiles) {
    struct Row {
        const char* label;
        std::string text;
        int result;
        std::vector<Page> pages;
        int32_t currency;
        std::string currencyName;
        size_t items;  // slots holding an item
    };
    const std::string longTitle(40, 'T');
    // Known currency words give 1 to 4, matched over the known word's length, so "CoinsOfOld"
    // still gives 3. Without a known word the currency is 99 if the file made a page and -1 if it
    // made none. A title keeps 29 characters and a currency word 19. With 150 items on page A and
    // 151 on page B, B starts at 150 and ends at 299, and the last item has no slot.
    const Row rows[] = {
        {"two pages, an underscore in a title",
         "Title Weapons\n" + Items(3) + "Title Magic_Goods\n" + Items(2),
         1,
         {{0, 2, "Weapons"}, {3, 4, "Magic Goods"}},
         99,
         "",
         5},
        {"no title, no trade type", Items(2), 1, {}, -1, "", 2},
        {"coins with an equals sign",
         "Trade-Type = Coins\nTitle A\n" + Items(1),
         1,
         {{0, 0, "A"}},
         3,
         "Coins",
         1},
        {"coins without one",
         "Trade-Type Coins\nTitle A\n" + Items(1),
         1,
         {{0, 0, "A"}},
         3,
         "Coins",
         1},
        {"each currency word", "Trade-Type EnemyKills\n", 1, {}, 1, "EnemyKills", 0},
        {"contributions", "Trade-Type Contributions\n", 1, {}, 2, "Contributions", 0},
        {"pks", "Trade-Type Pks\n", 1, {}, 4, "Pks", 0},
        {"a word is compared over its own length",
         "Trade-Type CoinsOfOld\n",
         1,
         {},
         3,
         "CoinsOfOld",
         0},
        {"another word with pages", "Trade-Type Gems\nTitle A\n", 1, {{0, -1, "A"}}, 99, "Gems", 0},
        {"another word without pages", "Trade-Type Gems\n", 1, {}, -1, "Gems", 0},
        {"a longer keyword token counts",
         "Titles A\nItems = Axe 1 8 0 1 4 0 1 4 0 3 0 1 2 5 1 0 3 5",
         1,
         {{0, 0, "A"}},
         99,
         "",
         1},
        {"items before the first title belong to no page",
         Items(1) + "Title A\n" + Items(1),
         1,
         {{1, 1, "A"}},
         99,
         "",
         2},
        {"a page without items",
         "Title A\nTitle B\n" + Items(1),
         1,
         {{0, -1, "A"}, {0, 0, "B"}},
         99,
         "",
         1},
        {"an item cut short stays uncounted",
         "Title A\n" + Items(1) + "Item Axe 1 8",
         0,
         {{0, 0, "A"}},
         99,
         "",
         2},
        {"a title cut short", "Title A\n" + Items(1) + "Title", 0, {{0, 0, "A"}}, 99, "", 1},
        {"a long title and currency word are cut",
         "Title " + longTitle + "\nTrade-Type CoinsCoinsCoinsCoinsCoins\n",
         1,
         {{0, -1, longTitle.substr(0, 29)}},
         3,
         "CoinsCoinsCoinsCoin",
         0},
        {"300 items fit", "Title A\n" + Items(300), 1, {{0, 299, "A"}}, 99, "", 300},
        // A full table stops the reading, but the last page still ends with the last item read
        // and a gold shop keeps its pages: its last page is neither empty nor unpaged.
        {"a 301st item stops the reading, the last page closed",
         "Title A\n" + Items(150) + "Title B\n" + Items(151),
         0,
         {{0, 149, "A"}, {150, 299, "B"}},
         99,
         "",
         300},
        {"a currency shop stopped by a 301st item",
         "Trade-Type Coins\nTitle A\n" + Items(301),
         0,
         {{0, 299, "A"}},
         3,
         "Coins",
         300},
        {"a title after 300 items stops the reading", Items(300) + "Title A\n", 0, {}, -1, "", 300},
        {"a title after 300 items on a page",
         "Title A\n" + Items(300) + "Title B\n",
         0,
         {{0, 299, "A"}},
         99,
         "",
         300},
        {"50 pages fit", Titles(50), 1, {}, 99, "", 0},
        {"a 51st page stops the reading", Titles(51) + Items(1), 0, {}, 99, "", 0},
        {"an empty file", "", 1, {}, -1, "", 0},
    };
    ContentTree tree;
    CGame& game = tree.game();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        PrepareShop(game);
        EXPECT_EQ(game.ParseShopContents(row.text.c_str()), row.result);
        for (size_t i = 0; i < row.pages.size(); ++i) {
            EXPECT_EQ(game.shopPages[i].firstItem, row.pages[i].first) << i;
            EXPECT_EQ(game.shopPages[i].lastItem, row.pages[i].last) << i;
            EXPECT_EQ(game.shopPages[i].title, row.pages[i].title) << i;
        }
        // Skipped when the row lists no pages, and when it fills the table, where no slot follows
        // the last page.
        if (!row.pages.empty() && row.pages.size() < std::size(game.shopPages)) {
            EXPECT_EQ(game.shopPages[row.pages.size()].firstItem, -1);
        }
        EXPECT_EQ(game.shopCurrency, row.currency);
        EXPECT_EQ(game.shopCurrencyName, row.currencyName);
        // Can exceed what the pages cover: the Axe cut short takes slot 1, yet page A still ends
        // at item 0.
        EXPECT_EQ(CountItems(game), row.items);
    }
    // Every page slot holds its terminator.
    PrepareShop(game);
    game.ParseShopContents(Titles(50).c_str());
    EXPECT_STREQ(game.shopPages[49].title, "T49");
}

TEST(ContentPagesTest, ShopItemFields) {
    ContentTree tree;
    CGame& game = tree.game();
    PrepareShop(game);
    // The numbers are chosen to overflow or go negative, and the three 9s stand at the positions
    // that no expectation reads. The second record breaks off after a word where its first number
    // belongs.
    game.ParseShopContents(
        "Title A\n"
        "Item = ALongInternalNameOfItem 300 8 9 1 -4 0 1 4 70000 70000 9 -2 2 50 100 9 3 -5\n"
        "Item = Axe x\n");
    const CItem* const item = game.shopItems[0].get();
    ASSERT_NE(item, nullptr);
    // Cut to 20 characters.
    EXPECT_STREQ(item->name, "ALongInternalNameOfI");
    // The kind keeps the low 8 bits: 300 becomes 44.
    EXPECT_EQ(item->kind, 300 % 256);
    EXPECT_EQ(item->equipPosition, 8);
    // Effect values keep 16 bits, so 70000 becomes 4464; the endurance below wraps the same way.
    const int16_t effects[] = {1, -4, 0, 1, 4, 70000 - 65536};
    for (int i = 0; i < kItemEffectValues; ++i) EXPECT_EQ(item->effectValues[i], effects[i]) << i;
    EXPECT_EQ(item->maxEndurance, 70000 - 65536);
    EXPECT_EQ(item->sprite, -2);
    EXPECT_EQ(item->spriteFrame, 2);
    EXPECT_EQ(item->price, 50);
    EXPECT_EQ(item->weight, 100);
    EXPECT_EQ(item->attackSpeed, 3);
    EXPECT_EQ(item->levelLimit, -5);
    // Not a token of the record: the reader sets the count once the item is complete, which is why
    // the half-read Axe below still has 0.
    EXPECT_EQ(item->count, 1);
    EXPECT_EQ(item->attribute, 0u);
    // The half-read item: a bad number reads as 0, and the count stays unset.
    ASSERT_NE(game.shopItems[1], nullptr);
    EXPECT_STREQ(game.shopItems[1]->name, "Axe");
    EXPECT_EQ(game.shopItems[1]->kind, 0);
    EXPECT_EQ(game.shopItems[1]->count, 0);
}

// Numbers -1, -2 and -3 have file names of their own; the others, including -4 and below, go into
// the contents<number>.txt pattern with their sign.
TEST(ContentPagesTest, ShopFileNames) {
    struct Row {
        int8_t number;
        const char* path;
    };
    // Takes in both ends of int8_t, 127 and -128, and spells some paths in another letter case
    // than others.
    const Row rows[] = {
        {0, "contents/contents0.txt"},     {5, "Contents/CONTENTS5.TXT"},
        {127, "contents/contents127.txt"}, {-1, "contents/TradeEk.cfg"},
        {-2, "contents/TradeContrib.cfg"}, {-3, "contents/tradecoins.cfg"},
        {-4, "contents/contents-4.txt"},   {-128, "contents/contents-128.txt"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.number));
        ContentTree tree;
        tree.Write(row.path, WithCrLf("Title Found_It\n" + ItemLine("Dagger")));
        CGame& game = tree.game();
        PrepareShop(game);
        game.LoadShopContents(row.number);
        // The tree holds this one file, so finding its title proves that the number led to the
        // right name.
        EXPECT_STREQ(game.shopPages[0].title, "Found It");
        EXPECT_EQ(game.shopPages[0].lastItem, 0);
        // 99 even for the trade shops' files, because this text names no currency: the currency
        // comes from the file's content, not from the shop number.
        EXPECT_EQ(game.shopCurrency, 99);
    }
    // A missing file leaves the tables as they were.
    ContentTree tree;
    CGame& game = tree.game();
    PrepareShop(game);
    // A page put in by hand as a marker. The currency must also stay -1, though a page is present:
    // without a file the step that turns it to 99 does not run either.
    game.shopPages[0] = CShopPage{0, 3, "Kept"};
    game.LoadShopContents(9);
    EXPECT_STREQ(game.shopPages[0].title, "Kept");
    EXPECT_EQ(game.shopCurrency, -1);
}

// The trade shop's title is the currency word of the file just read: a file that names no
// currency shows none, not the word of the shop opened before it, in this session or the last.
TEST(ContentPagesTest, TheCurrencyWordIsTheWordOfTheFileRead) {
    // Goes through the dialog opener rather than LoadShopContents, because the old word has to be
    // cleared on the way to the reader.
    dialog_test::DialogFixture f;
    f.tree().Write("contents/TradeEk.cfg",
                   WithCrLf("Trade-Type = EnemyKills\nTitle Gear\n" + ItemLine("Dagger")));
    f.tree().Write("contents/TradeContrib.cfg", WithCrLf("Title Rewards\n" + ItemLine("Cloak")));
    CGame& game = f.game();
    // Closes the dialog first, so that each call opens it anew and reads the shop's file.
    const auto open = [&game](int shop) {
        game.CloseDialogBox(DLG_TRADE_SHOP);
        game.OpenDialogBox(DLG_TRADE_SHOP, shop, 0, 0, nullptr);
    };

    open(-1);
    EXPECT_EQ(game.shopCurrency, 1);
    EXPECT_STREQ(game.shopCurrencyName, "EnemyKills");
    open(-2);
    EXPECT_EQ(game.shopCurrency, 99);
    EXPECT_STREQ(game.shopCurrencyName, "");

    // Sets the word again before the reset. The shop opened just before left it empty, and the
    // check after the logout would pass without testing anything.
    open(-1);
    game.ResetGameState();
    EXPECT_STREQ(game.shopCurrencyName, "") << "after a logout";
}

// Both readers take the same file number and fill tables of their own, so one set of expected
// lines serves for both.
TEST(ContentPagesTest, TextAndNpcTalkPages) {
    struct Row {
        const char* label;
        std::string bytes;  // "" with missing: no file
        bool missing;
        std::vector<std::string> lines;
        size_t count;  // lines read (the lines above are the first ones)
    };
    std::string many;
    for (int i = 0; i < 305; ++i) many += "line " + std::to_string(i) + "\n";
    // 45 characters over the limit. They are dropped, not carried over: the line after the cut one
    // must be "Next".
    const std::string longLine(300, 'L');
    const Row rows[] = {
        {"lines keep blanks and punctuation",
         "Hello, traveller!\nSee you = soon.\n",
         false,
         {"Hello, traveller!", "See you = soon."},
         2},
        {"a leading line end gives an empty line 0; blank lines vanish",
         "\nFirst\n\n\nSecond",
         false,
         {"", "First", "Second"},
         3},
        {"CR-LF line ends", WithCrLf("One\nTwo\n"), false, {"One", "Two"}, 2},
        {"a line keeps 255 characters",
         longLine + "\nNext\n",
         false,
         {longLine.substr(0, 255), "Next"},
         2},
        {"lines past the table are dropped", many, false, {"line 0", "line 1"}, 300},
        {"an empty file", "", false, {}, 0},
        {"a missing file", "", true, {}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ContentTree tree;
        if (!row.missing) tree.Write("contents/contents21.txt", row.bytes);
        CGame& game = tree.game();
        // Lines of an earlier page never survive.
        game.textDialogLines[299] = std::make_unique<CMsg>(0, "old");
        game.npcTalkLines[299] = std::make_unique<CMsg>(0, "old");

        game.LoadTextDialogContents(21);
        // The talk reader returns the number of lines stored, or -1 without a file, which keeps a
        // missing file apart from an empty one with 0.
        EXPECT_EQ(game.LoadNpcTalkContents(21), row.missing ? -1 : static_cast<int>(row.count));
        for (const auto* table : {&game.textDialogLines, &game.npcTalkLines}) {
            for (size_t i = 0; i < row.lines.size(); ++i) {
                ASSERT_NE((*table)[i], nullptr) << i;
                EXPECT_STREQ((*table)[i]->text.get(), row.lines[i].c_str()) << i;
                EXPECT_EQ((*table)[i]->type, 0);
                EXPECT_EQ((*table)[i]->time, 0);
            }
            // Counts the whole table, so the old line in slot 299 must be gone even when the file
            // is missing. The shop tables differ here: a missing file leaves them as they were.
            size_t filled = 0;
            for (const auto& line : *table) filled += line != nullptr ? 1 : 0;
            EXPECT_EQ(filled, row.count);
        }
    }
}

// A 6-byte header, four fixed bytes and the sub-type with its low byte first (0x0F14 becomes 14
// 0F), then the body exactly as given. No zero byte is added, so a row can send a text without
// one.
std::vector<uint8_t> NewsMessage(uint16_t subType, std::string_view body) {
    std::vector<uint8_t> message = {
        0x48, 0xDC, 0, 0, static_cast<uint8_t>(subType), static_cast<uint8_t>(subType >> 8)};
    message.insert(message.end(), body.begin(), body.end());
    return message;
}

TEST(ContentPagesTest, NewsMessage) {
    using namespace std::string_literals;
    constexpr char kNotice[] = "Press Ctrol + P for news and Panel.";
    struct Row {
        const char* label;
        uint16_t subType;
        // The rows with a zero byte need the s suffix: it keeps all 16 characters of
        // "Hello\nWorld\0junk", while a plain literal would end at the zero.
        std::string body;
        int32_t level;
        bool blockFile;    // the news path is a folder: the file cannot be made
        const char* file;  // null: no file written (the old one stays)
        bool notice;
        bool helpMenu;
    };
    // Sub-types 0x0F14 and 0x0F15 both replace the file. Any other tried here leaves it alone but
    // still brings up the notice and the help menu. Level 41 is the last with the menu; 42 gets
    // the notice alone.
    const Row rows[] = {
        {"confirm: the text up to its zero byte", 0x0F14, "Hello\nWorld\0junk"s, 10, false,
         "Hello\nWorld", true, true},
        {"reject writes it too", 0x0F15, "News\0"s, 41, false, "News", true, true},
        {"no zero byte: the text runs to the message end", 0x0F14, "Unterminated", 10, false,
         "Unterminated", true, true},
        {"an empty text", 0x0F14, "", 10, false, "", true, true},
        {"a longer old file is replaced", 0x0F14, "New\0"s, 10, false, "New", true, true},
        {"other sub-types write nothing", 0x0000, "Ignored", 10, false, nullptr, true, true},
        {"above level 41 no help menu", 0x0F14, "News", 42, false, "News", true, false},
        {"a file that cannot be made stops everything", 0x0F14, "News", 10, true, nullptr, false,
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        ContentTree tree;
        if (row.blockFile) {
            // Writing a file below this path makes contents1000.txt a folder, so opening it as a
            // file for writing fails.
            tree.Write("contents/contents1000.txt/inside", "");
        } else {
            // Longer than the texts that replace it: if the old file were overwritten without
            // being emptied, its tail would show up after "New".
            tree.Write("contents/contents1000.txt", "an older and longer news text");
        }
        CGame& game = tree.game();
        game.level = row.level;
        const std::vector<uint8_t> message = NewsMessage(row.subType, row.body);
        // The size is the one sign of where a text without a zero byte ends, so it must count the
        // header and the body exactly.
        OnMsgNewsText(game, message.data(), static_cast<uint32_t>(message.size()));
        if (row.file != nullptr) {
            EXPECT_EQ(tree.Read("contents/contents1000.txt"), row.file);
        } else if (!row.blockFile) {
            EXPECT_EQ(tree.Read("contents/contents1000.txt"), "an older and longer news text");
        }
        EXPECT_STREQ(game.lowerEventLines[5].text, row.notice ? kNotice : "");
        EXPECT_EQ(game.dialogOpen[DLG_HELP_MENU], row.helpMenu ? 1 : 0);
    }
}

// Three bytes end before the sub-type at offsets 4 and 5, so the handler cannot tell what kind of
// message it has and must leave the news file alone.
TEST(ContentPagesTest, NewsMessageShorterThanItsHeader) {
    ContentTree tree;
    tree.Write("contents/contents1000.txt", "kept");
    CGame& game = tree.game();
    const uint8_t stub[] = {0x48, 0xDC, 0};
    OnMsgNewsText(game, stub, sizeof stub);
    EXPECT_EQ(tree.Read("contents/contents1000.txt"), "kept");
}

}  // namespace
