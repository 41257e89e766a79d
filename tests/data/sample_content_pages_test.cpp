// The generated sample tree's content pages: every shop and trade list reads whole, with
// pages, the right currency and items that have shown names; the text and NPC talk pages read.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/game.h"
#include "support/content_tree.h"

namespace {

using test_support::ContentTree;

// Generates the sample tree for each test, loads the item names and then reads the shop, text and
// talk pages through the game's own loaders. The names have to be loaded first, because the shop
// test looks up each item sold among them. Within a test the same game loads several pages in
// turn, so the shop test clears the tables between loads.
class SampleContentPagesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tree.GenerateSample())
            << "the sample generator failed (KV_SOURCE_DIR names the source tree)";
        ASSERT_EQ(tree.game().LoadItemNames(), 1);
    }
    ContentTree tree;
};

TEST_F(SampleContentPagesTest, ShopsAndTradeListsReadWhole) {
    CGame& game = tree.game();
    std::set<std::string> known;
    for (const auto& name : game.itemNames) {
        // Unused slots are null and have no name to collect.
        if (name != nullptr) known.insert(name->name);
    }
    struct Row {
        int8_t number;
        int32_t currency;
        const char* currencyName;
    };
    // Shops have positive numbers, currency 99 and no currency name; trade lists have negative
    // numbers and a named currency from 1 to 3.
    for (const Row& row : {Row{1, 99, ""}, Row{2, 99, ""}, Row{-1, 1, "EnemyKills"},
                           Row{-2, 2, "Contributions"}, Row{-3, 3, "Coins"}}) {
        SCOPED_TRACE(static_cast<int>(row.number));
        // Marks pages as unused with -1. Without this, pages and items of the previous list could
        // pass for part of a shorter one.
        for (CShopPage& page : game.shopPages) page = CShopPage{-1, -1, {}};
        for (auto& item : game.shopItems) item.reset();
        // No row expects -1, so the load has to set the currency itself.
        game.shopCurrency = -1;
        game.shopCurrencyName[0] = '\0';
        game.LoadShopContents(row.number);
        EXPECT_EQ(game.shopCurrency, row.currency);
        EXPECT_STREQ(game.shopCurrencyName, row.currencyName);
        // Without a first page the loops below would end at once and check nothing.
        ASSERT_EQ(game.shopPages[0].firstItem, 0);
        int32_t next = 0;  // pages follow each other without gaps or empty pages
        for (const CShopPage& page : game.shopPages) {
            if (page.firstItem == -1) break;
            EXPECT_EQ(page.firstItem, next);
            EXPECT_GE(page.lastItem, page.firstItem) << page.title;
            EXPECT_STRNE(page.title, "");
            // lastItem is inclusive: a page of items 0 to 4 makes the next one start at 5. After
            // the loop, next is the number of items on the pages.
            next = page.lastItem + 1;
        }
        for (int32_t i = 0; i < next; ++i) {
            const CItem* const item = game.shopItems[static_cast<size_t>(i)].get();
            ASSERT_NE(item, nullptr) << i;
            EXPECT_EQ(item->count, 1) << item->name;
            EXPECT_TRUE(known.count(item->name)) << item->name;
        }
        // An item here would belong to no page.
        EXPECT_EQ(game.shopItems[static_cast<size_t>(next)], nullptr);
    }
}

TEST_F(SampleContentPagesTest, TextAndTalkPagesRead) {
    CGame& game = tree.game();
    for (const int32_t page : {900, 901, 1000, 2000, 3000}) {
        SCOPED_TRACE(page);
        game.LoadTextDialogContents(page);
        ASSERT_NE(game.textDialogLines[0], nullptr);
        // A carriage return left in the text would mean that CR-LF line ends were split at the
        // line feed alone.
        EXPECT_EQ(std::string(game.textDialogLines[0]->text.get()).find('\r'), std::string::npos);
    }
    for (const int32_t page : {21, 22, 23}) EXPECT_GE(game.LoadNpcTalkContents(page), 2) << page;
}

}  // namespace
