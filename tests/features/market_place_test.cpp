// The market place: its pages and the requests they send, the item posted for a price and
// freed on every way out but Yes, the chosen listing kept as it was chosen, and the flags.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "features/features.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"
#include "ui_town/ui_town.h"

namespace {

using dialog_test::DialogFixture;
using test_support::TextDrawLog;

constexpr int kRowTop = 75;
constexpr int kRowPitch = 18;

class MarketPlaceTest : public ::testing::Test {
  public:
    MarketPlaceTest() {
        game.display.Init(true, false, false);
        std::strcpy(game.playerName, "Aldric");
        game.englishText = 1;
        game.OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
        f.Sent();
    }
    CDialogBox& Box() { return game.dialogs[DLG_MARKET_PLACE]; }
    void Click(int x, int y) { DispatchDialogClick(game, Box().x + x, Box().y + y); }
    void ClickRow(int k) { Click(100, kRowTop + kRowPitch * k + 5); }
    void ClickBack() { Click(200, 335); }
    void ClickYes() { Click(60, 300); }
    void ClickNo() { Click(200, 300); }
    // The texts drawn with the mouse at (x, y) of the dialog.
    std::vector<std::string> Texts(int x = 0, int y = 0, int wheel = 0, int button = 0) {
        TextDrawLog log(game.display);
        DialogRowOf(DLG_MARKET_PLACE)->draw(game, Box().x + x, Box().y + y, wheel, button);
        std::vector<std::string> texts;
        for (const TextDrawLog::Line& line : log.lines) texts.push_back(line.text);
        return texts;
    }
    static bool Has(const std::vector<std::string>& texts, const std::string& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The requests sent since the last call, as "NAME body" with the 6 header bytes cut.
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const test_support::DecodedMessage& m : f.Sent()) {
            out.push_back(m.name + " " + m.body.substr(12));
        }
        return out;
    }
    void PutItem(int slot, const char* name, uint8_t kind) {
        auto item = std::make_unique<CItem>();
        std::strcpy(item->name, name);
        item->kind = kind;
        item->count = 1;
        game.bagItems[static_cast<size_t>(slot)] = std::move(item);
    }
    void DropItem(int slot) {
        game.dragSource = static_cast<int16_t>(slot);
        DialogRowOf(DLG_MARKET_PLACE)->drop(game, Box().x + 100, Box().y + 150);
    }
    static CMarketListing Listing(int32_t id, const char* name, int32_t price) {
        CMarketListing listing;
        listing.listingId = id;
        std::strcpy(listing.item.name, name);
        listing.price = price;
        return listing;
    }
    void Listings(const char* seller, std::vector<CMarketListing> listings) {
        char name[11] = {};
        std::strncpy(name, seller, 10);
        SetMarketListings(game, name, std::move(listings));
    }

    DialogFixture f;
    CGame& game = f.game();
};

// A text field of the decoder's hex: the text's bytes, then zeros to the width.
std::string Field(const std::string& text, size_t width) {
    std::string hex;
    for (size_t i = 0; i < width; ++i) {
        static const char* const kDigits = "0123456789abcdef";
        const unsigned char byte = i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 15];
    }
    return hex;
}

TEST_F(MarketPlaceTest, SellersListingsAndAPurchaseOfTheListingChosen) {
    Click(100, 100);  // "Search for an Item"
    EXPECT_EQ(Box().mode, 2);
    EXPECT_EQ(Sent(), std::vector<std::string>{"MSG_MARKET_SELLER_LIST "});
    EXPECT_TRUE(Has(Texts(), "No operations available in Market Place"));
    SetMarketSellers(game, {"Brisa", "Corvin"});
    ClickRow(2);  // no third seller
    EXPECT_EQ(Box().mode, 2);
    ClickRow(1);
    EXPECT_EQ(Box().mode, 3);
    EXPECT_EQ(Sent(), std::vector<std::string>{"MSG_MARKET_ITEM_LIST " + Field("Corvin", 10)});

    // The reply names its seller; a listing row leads to its confirmation.
    Listings("Corvin", {Listing(7, "Dagger", 250), Listing(9, "Shield", 900)});
    const std::vector<std::string> rows = Texts();
    for (const char* text : {"Item Name", "Coins", "Dagger", "250", "Shield", "900"}) {
        EXPECT_TRUE(Has(rows, text)) << text;
    }
    ClickRow(1);
    EXPECT_EQ(Box().mode, 4);
    EXPECT_TRUE(Has(Texts(), "Coins: 900"));
    // A list that comes while the question shows does not change the listing chosen.
    Listings("Corvin", {Listing(3, "Wand", 10)});
    EXPECT_TRUE(Has(Texts(), "Coins: 900"));
    ClickYes();
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(Sent(),
              std::vector<std::string>{"MSG_MARKET_BUY_ITEM " + Field("Corvin", 10) + "09000000" +
                                       "84030000" + Field("Shield", 20) + "00000000"});
    // Back from the listings goes to the sellers, from the sellers to the menu, then Close.
    Box().mode = 3;
    ClickBack();
    EXPECT_EQ(Box().mode, 2);
    ClickBack();
    EXPECT_EQ(Box().mode, 0);
    ClickBack();
    EXPECT_EQ(game.dialogOpen[DLG_MARKET_PLACE], 0);
}

TEST_F(MarketPlaceTest, OwnListingsAreWithdrawnAndAskedForAgain) {
    Click(100, 130);  // "My posted Items"
    EXPECT_EQ(Box().mode, 5);
    const std::string ask = "MSG_MARKET_ITEM_LIST " + Field("Aldric", 10);
    EXPECT_EQ(Sent(), std::vector<std::string>{ask});
    EXPECT_TRUE(Has(Texts(), "No have items in Market Place"));
    Listings("Aldric", {Listing(4, "Ring", 55)});
    ClickRow(0);
    EXPECT_EQ(Box().mode, 6);
    EXPECT_TRUE(Has(Texts(), "Delete you item from market?"));
    // The buy page with the own name asks to withdraw, in either language.
    Box().mode = 4;
    EXPECT_TRUE(Has(Texts(), "Withdraw item from market?"));
    game.englishText = 0;
    EXPECT_TRUE(Has(Texts(), "\xBFRetirar item del mercado?"));
    game.englishText = 1;
    Box().mode = 6;
    ClickYes();
    EXPECT_EQ(Box().mode, 5);
    EXPECT_TRUE(game.marketListings.empty());
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"MSG_MARKET_BUY_ITEM " + Field("Aldric", 10) + "04000000" +
                                            "37000000" + Field("Ring", 20) + "00000000",
                                        ask}));
    Listings("Aldric", {Listing(4, "Ring", 55)});
    ClickRow(0);
    ClickNo();
    EXPECT_EQ(Box().mode, 5);
    EXPECT_EQ(Sent(), std::vector<std::string>{ask});
}

TEST_F(MarketPlaceTest, PostingPageFreesItsItemOnEveryWayOutButYes) {
    PutItem(3, "Sword", 1);
    PutItem(4, "Axe", 1);
    PutItem(5, "Arrows", 6);
    // On the menu a drop does nothing; a stack is refused on every page.
    DropItem(3);
    EXPECT_FALSE(game.marketPlaceItemSet);
    DropItem(5);
    EXPECT_EQ(game.upperEventLines[std::size(game.upperEventLines) - 1].text,
              std::string("Cannot place a countable item"));

    struct Case {
        const char* name;
        bool priced;  // No after the price, else Back before it
    };
    const Case cases[] = {{"back before a price", false}, {"no after the price", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Box().mode = 0;
        Click(100, 80);  // "Post an Item"
        ASSERT_EQ(Box().mode, 1);
        DropItem(3);
        EXPECT_EQ(game.bagItemLocked[3], 1);
        EXPECT_EQ(game.dialogOpen[DLG_QUANTITY], 1);
        EXPECT_EQ(game.dialogs[DLG_QUANTITY].values[10], 4);
        if (c.priced) {
            SetMarketPlacePrice(game, 1);
            ClickNo();
        } else {
            ClickBack();
        }
        EXPECT_EQ(Box().mode, 0);
        EXPECT_EQ(game.bagItemLocked[3], 0);
        game.CloseDialogBox(DLG_QUANTITY);
    }
    // A second item frees the first; closing the dialog frees the second.
    Click(100, 80);
    DropItem(3);
    DropItem(4);
    EXPECT_EQ(game.bagItemLocked[3], 0);
    EXPECT_EQ(game.bagItemLocked[4], 1);
    game.CloseDialogBox(DLG_QUANTITY);
    EXPECT_EQ(game.bagItemLocked[4], 1);  // the price entry never held it
    game.CloseDialogBox(DLG_MARKET_PLACE);
    EXPECT_EQ(game.bagItemLocked[4], 0);
    EXPECT_EQ(game.dialogs[DLG_QUANTITY].values[10], 0);

    // Yes posts the item, which stays busy; without a price only Back answers.
    game.OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
    Click(100, 80);
    DropItem(4);
    ClickYes();
    EXPECT_EQ(Box().mode, 1);
    EXPECT_FALSE(Has(Texts(), "Yes"));
    SetMarketPlacePrice(game, 500000);
    const std::vector<std::string> page = Texts();
    EXPECT_TRUE(Has(page, "Coins: 500000"));
    EXPECT_TRUE(Has(page, "Yes"));
    ClickBack();  // with a price set only Yes and No answer
    EXPECT_EQ(Box().mode, 1);
    f.Sent();
    ClickYes();
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(Sent(), std::vector<std::string>{"MSG_MARKET_POST_ITEM 0400000020a10700"});
    game.CloseDialogBox(DLG_MARKET_PLACE);
    EXPECT_EQ(game.bagItemLocked[4], 1);

    // An item that left the bag while the price was typed is not posted.
    game.OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
    Click(100, 80);
    DropItem(3);
    SetMarketPlacePrice(game, 10);
    game.bagItems[3].reset();
    ClickYes();
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_FALSE(game.marketPlaceItemSet);
}

// A second item dropped while the price entry is open takes the entry over: the entry names
// the new item, so the first item's leaving the bag leaves it open, and the new one's closes it.
TEST_F(MarketPlaceTest, ASecondItemTakesTheOpenPriceEntryOver) {
    PutItem(3, "Sword", 1);
    PutItem(4, "Axe", 1);
    Click(100, 80);  // "Post an Item"
    DropItem(3);
    DropItem(4);
    const CDialogBox& entry = game.dialogs[DLG_QUANTITY];
    EXPECT_EQ(entry.view, 4);
    game.RemoveBagItem(3);
    EXPECT_EQ(game.dialogOpen[DLG_QUANTITY], 1);
    EXPECT_EQ(entry.values[10], 5);
    EXPECT_TRUE(game.marketPlaceItemSet);
    game.RemoveBagItem(4);
    EXPECT_EQ(game.dialogOpen[DLG_QUANTITY], 0);
    EXPECT_FALSE(game.marketPlaceItemSet);
}

TEST_F(MarketPlaceTest, FlagsChooseTheLanguageAndLongListsScroll) {
    struct Case {
        int x;
        int16_t language;
    };
    // Strictly inside x 196..219 English and 225..246 Spanish, y 13..29.
    for (const Case& c : {Case{197, 1}, Case{218, 1}, Case{226, 0}, Case{245, 0}}) {
        game.englishText = static_cast<int16_t>(1 - c.language);
        Click(c.x, 20);
        EXPECT_EQ(game.englishText, c.language) << c.x;
    }
    for (const int x : {196, 222, 246}) {
        game.englishText = 1;
        Click(x, 20);
        EXPECT_EQ(game.englishText, 1) << x;
    }
    // Spanish on another seller's listing: the price and the lower-case "si".
    game.englishText = 0;
    Click(100, 100);  // "Search for an Item"
    SetMarketSellers(game, {"Corvin"});
    ClickRow(0);
    Listings("Corvin", {Listing(1, "Dagger", 5)});
    ClickRow(0);
    const std::vector<std::string> page = Texts();
    for (const char* text : {"Coins: 5", "si", "No"}) {
        EXPECT_TRUE(Has(page, text)) << text;
    }

    // Fourteen sellers scroll by one; thirteen do not.
    ClickNo();
    Click(100, 100);
    std::vector<std::string> sellers;
    for (int i = 0; i < 14; ++i) sellers.push_back("s" + std::to_string(i));
    SetMarketSellers(game, sellers);
    Texts(100, 100, -120);
    EXPECT_EQ(Box().view, 1);
    Texts(100, 100, -120);
    EXPECT_EQ(Box().view, 1);
    ClickRow(12);
    EXPECT_EQ(std::string(game.marketSearchText), "s13");
    ClickBack();
    ClickBack();
    Click(100, 100);
    sellers.pop_back();
    SetMarketSellers(game, sellers);
    Texts(100, 100, -120);
    EXPECT_EQ(Box().view, 0);
}

// A list fills only the page that asked for it, as the answer to that page's newest request:
// one asked for before the dialog closed, or for a seller the player has left, changes nothing,
// and the page shows its own answer when it comes.
struct FreshMarketPlace : MarketPlaceTest {
    void TestBody() override {}
};

TEST(MarketPlaceAnswers, AListFillsOnlyThePageThatAskedForIt) {
    const auto reopen = [](MarketPlaceTest& t) {
        t.game.CloseDialogBox(DLG_MARKET_PLACE);
        t.game.OpenDialogBox(DLG_MARKET_PLACE, 0, 0, 0, nullptr);
    };
    struct Case {
        const char* name;
        void (*steps)(MarketPlaceTest& t, void (*reopen)(MarketPlaceTest&));
        void (*ownAnswer)(MarketPlaceTest& t);  // the answer the page waits for
        const char* ownText;                    // which the page then shows
    };
    const Case cases[] = {
        {"sellers asked before the close",
         [](MarketPlaceTest& t, void (*again)(MarketPlaceTest&)) {
             t.Click(100, 100);
             again(t);
             t.Click(100, 100);
             SetMarketSellers(t.game, {"Brisa"});
         },
         [](MarketPlaceTest& t) { SetMarketSellers(t.game, {"Corvin"}); }, "Corvin"},
        {"listings of a seller left for another",
         [](MarketPlaceTest& t, void (*)(MarketPlaceTest&)) {
             t.Click(100, 100);
             SetMarketSellers(t.game, {"Brisa", "Corvin"});
             t.ClickRow(0);
             t.ClickBack();
             t.ClickRow(1);
             t.Listings("Brisa", {MarketPlaceTest::Listing(1, "Dagger", 5)});
         },
         [](MarketPlaceTest& t) { t.Listings("Corvin", {MarketPlaceTest::Listing(2, "Wand", 9)}); },
         "Wand"},
        {"own items asked before the close",
         [](MarketPlaceTest& t, void (*again)(MarketPlaceTest&)) {
             t.Click(100, 130);  // "My posted Items"
             again(t);
             t.Click(100, 100);
             SetMarketSellers(t.game, {"Corvin"});
             t.ClickRow(0);
             t.Listings("Aldric", {MarketPlaceTest::Listing(1, "Dagger", 5)});
         },
         [](MarketPlaceTest& t) { t.Listings("Corvin", {MarketPlaceTest::Listing(2, "Wand", 9)}); },
         "Wand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FreshMarketPlace t;
        c.steps(t, reopen);
        std::vector<std::string> page = t.Texts();
        for (const char* stale : {"Brisa", "Dagger", "Aldric"}) {
            EXPECT_FALSE(MarketPlaceTest::Has(page, stale)) << stale;
        }
        c.ownAnswer(t);
        EXPECT_TRUE(MarketPlaceTest::Has(t.Texts(), c.ownText));
    }
}

}  // namespace
