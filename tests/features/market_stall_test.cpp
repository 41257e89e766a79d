// The stalls: the market spots, the own stall's rows, removal, opening, state and sold rows,
// and another player's stall browsed by slot, its detail page with its warnings, and the
// purchase.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "features/features.h"
#include "features/market_dialogs.h"
#include "media/bitmap_font.h"
#include "media/display.h"
#include "media/screen_mode.h"
#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/sprite_draw_log.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using test_support::HexOf;
using test_support::MessageBytes;
using test_support::SpriteDrawLog;
using test_support::TextDrawLog;

// The dialogs' default corner.
constexpr int kX = 50;
constexpr int kY = 30;

int RowY(int row) {
    return kY + 50 + 15 * row + 5;
}

class StallTest : public ::testing::Test {
  public:
    StallTest() {
        game.display.Init(true, false, false);  // a surface for the texts
        for (int slot : {SPRITE_FONT_TITLE, 62, 71, 91, 94}) {
            game.sprites[static_cast<size_t>(slot)] =
                test_support::RecordedSprite("art", game.display);
        }
        game.drawTime = game.frameTime = 1000;
        // The stall as a character enters the world: every slot free.
        game.ResetMarketForNewCharacter();
    }

    // A single item in the bag slot, named for its slot.
    void PutBag(int slot) {
        auto item = std::make_unique<CItem>();
        std::snprintf(item->name, sizeof item->name, "Item%d", slot);
        item->count = 1;
        item->endurance = 10;
        PutBagItem(game, slot, std::move(item));
    }

    // The own stall with these bag slots at these prices, set up as the price entry leaves it.
    void Stall(const std::vector<std::pair<int, int32_t>>& items) {
        game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
        for (const auto& [slot, price] : items) {
            PutBag(slot);
            HoldBagItem(game, slot, DLG_OWN_MARKET);
            PutOnOwnStall(game, slot, price);
        }
    }

    std::vector<std::string> SentBodies() {
        std::vector<std::string> bodies;
        for (const auto& m : f.Sent()) bodies.push_back(m.name + " " + m.body);
        return bodies;
    }

    // The frames drawn of an interface sprite in the last draw.
    std::vector<int> FramesOf(const SpriteDrawLog& log, int slot) {
        std::vector<int> frames;
        for (const auto& d : log.draws) {
            if (d.sprite == game.sprites[static_cast<size_t>(slot)].get()) {
                frames.push_back(d.frame);
            }
        }
        return frames;
    }

    // The title drawn in the title font (its shifted pass, one pixel lower), without blanks:
    // each letter is drawn twice, the edge first.
    std::string Title(const SpriteDrawLog& log) {
        std::string title;
        int n = 0;
        for (const auto& d : log.draws) {
            if (d.sprite != game.sprites[SPRITE_FONT_TITLE].get() || d.y != kY + 12) continue;
            if (n++ % 2 == 0) title += static_cast<char>(d.frame + 33);
        }
        return title;
    }

    DialogFixture f;
    CGame& game = f.game();
};

std::string StallState(int16_t state) {
    return "MSG_STALL_STATE " +
           HexOf(MessageBytes(MSG_STALL_STATE, 0).U16(static_cast<uint16_t>(state)).bytes());
}

std::string StallItem(int bagIndex, int32_t price) {
    return "MSG_STALL_ITEM " + HexOf(MessageBytes(MSG_STALL_ITEM, 0)
                                         .U16(static_cast<uint16_t>(bagIndex))
                                         .U32(static_cast<uint32_t>(price))
                                         .bytes());
}

// ---- Market spots ----

TEST(MarketSpots, TheSixtySpotsAndNoOtherCellOfTheMarket) {
    // The spots row by row (x, y), from the market's north end.
    const std::set<std::pair<int, int>> spots = {
        {88, 92},   {85, 94},   {82, 96},   {94, 97},   {79, 98},   {91, 99},   {95, 99},
        {76, 100},  {88, 101},  {92, 101},  {73, 102},  {85, 103},  {89, 103},  {103, 103},
        {70, 104},  {82, 105},  {86, 105},  {100, 105}, {104, 105}, {67, 106},  {79, 107},
        {83, 107},  {97, 107},  {101, 107}, {64, 108},  {76, 109},  {80, 109},  {94, 109},
        {98, 109},  {112, 109}, {61, 110},  {73, 111},  {77, 111},  {91, 111},  {95, 111},
        {109, 111}, {70, 113},  {74, 113},  {88, 113},  {92, 113},  {106, 113}, {67, 115},
        {71, 115},  {85, 115},  {89, 115},  {103, 115}, {68, 117},  {82, 117},  {86, 117},
        {100, 117}, {79, 119},  {83, 119},  {97, 119},  {76, 121},  {80, 121},  {94, 121},
        {77, 123},  {91, 123},  {88, 125},  {85, 127},
    };
    ASSERT_EQ(spots.size(), 60u);
    DialogFixture f;
    CGame& g = f.game();
    for (int y = 88; y <= 130; ++y) {
        for (int x = 58; x <= 115; ++x) {
            g.playerX = static_cast<int16_t>(x);
            g.playerY = static_cast<int16_t>(y);
            EXPECT_EQ(g.IsOnMarketSpot(), spots.count({x, y}) == 1) << x << "," << y;
        }
    }
}

TEST_F(StallTest, CtrlMOnASpotTogglesTheStallAndTheBagTogether) {
    game.SetGameMode(MODE_IN_WORLD);
    std::strcpy(game.locationName, "market");
    game.playerX = 85;
    game.playerY = 127;
    game.ctrlDown = 1;
    game.HandleKeyUp('M');
    EXPECT_EQ(game.dialogOpen[DLG_OWN_MARKET], 1);
    EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 1);
    EXPECT_EQ(game.marketSetupActive, 1);
    game.HandleKeyUp('M');
    EXPECT_EQ(game.dialogOpen[DLG_OWN_MARKET], 0);
    EXPECT_EQ(game.dialogOpen[DLG_INVENTORY], 0);
    EXPECT_EQ(game.marketSetupActive, 0);
}

// ---- The own stall ----

TEST_F(StallTest, RemovingTheFirstRowMovesTheOthersUpWithTheirNamesAndPrices) {
    Stall({{3, 100}, {7, 200}, {9, 300}});
    f.Clicks();
    DlgOwnMarketClick(game, kX + 100, RowY(0));
    EXPECT_EQ(f.Clicks(), 1);
    EXPECT_EQ(game.bagItemLocked[3], 0);
    EXPECT_EQ(game.bagItemLocked[7], 1);
    const CMarketSlot* s = game.ownMarketSlots;
    EXPECT_EQ(s[0].bagIndex, 7);
    EXPECT_EQ(s[0].price, 200);
    EXPECT_EQ(s[1].bagIndex, 9);
    EXPECT_EQ(s[1].price, 300);
    EXPECT_EQ(s[2].bagIndex, -1);

    TextDrawLog texts(game.display);
    DlgOwnMarketDraw(game, 0, 0, 0, 0);
    ASSERT_TRUE(texts.Has("300"));
    EXPECT_EQ(texts.Find("300")->y, kY + 65);
    EXPECT_EQ(texts.Find(s[1].name)->y, kY + 65);
    EXPECT_FALSE(texts.Has("100"));

    // A row without an item and a click between the sides' edges do nothing.
    DlgOwnMarketClick(game, kX + 100, RowY(2));
    DlgOwnMarketClick(game, kX + 20, RowY(0));
    EXPECT_EQ(f.Clicks(), 0);
    EXPECT_EQ(game.ownMarketSlots[0].bagIndex, 7);
    EXPECT_TRUE(f.Sent().empty());
}

TEST_F(StallTest, OpeningSendsTheCurrencyThenEveryItemInOrder) {
    Stall({{3, 100}, {7, 500000}});
    DlgOwnMarketClick(game, kX + 22 + 10, kY + 339);  // contribution
    EXPECT_EQ(SentBodies(),
              (std::vector<std::string>{StallState(1), StallItem(3, 100), StallItem(7, 500000)}));
    EXPECT_EQ(game.marketOpen, 0);  // the server's notice opens it
    // While the opening waits for its answer the server holds the rows it was sent: the buttons
    // ask nothing again.
    DlgOwnMarketClick(game, kX + 172, kY + 359);  // coins, at the corner
    EXPECT_TRUE(SentBodies().empty());
    // A refusal closes the set-up and lets its items go; nothing more is sent.
    SetOwnStallOpen(game, false);
    EXPECT_EQ(game.dialogOpen[DLG_OWN_MARKET], 0);
    EXPECT_EQ(BagItemHolder(game, 3), 0);
    EXPECT_TRUE(SentBodies().empty());
}

TEST_F(StallTest, AnEmptyStallShowsItsHelpAndItsButtonsStillSendTheState) {
    game.OpenDialogBox(DLG_OWN_MARKET, 0, 0, 0, nullptr);
    {
        TextDrawLog texts(game.display);
        SpriteDrawLog sprites;
        DlgOwnMarketDraw(game, kX + 30, kY + 345, 0, 0);
        EXPECT_EQ(Title(sprites), "CreatingMarket");
        EXPECT_TRUE(texts.Has("* Drop the items to sell here! *"));
        EXPECT_EQ(texts.Find("* Drop the items to sell here! *")->y, kY + 205);
        EXPECT_EQ(FramesOf(sprites, 94), (std::vector<int>{8, 10}));  // not lit without items
    }
    DlgOwnMarketClick(game, kX + 98, kY + 339);
    EXPECT_EQ(SentBodies(), (std::vector<std::string>{StallState(2)}));

    Stall({{4, 10}});
    TextDrawLog texts(game.display);
    SpriteDrawLog sprites;
    DlgOwnMarketDraw(game, kX + 30, kY + 345, 0, 0);
    EXPECT_FALSE(texts.Has("* Drop the items to sell here! *"));
    EXPECT_EQ(FramesOf(sprites, 94), (std::vector<int>{9, 10}));
    EXPECT_EQ(FramesOf(sprites, 71), (std::vector<int>{16}));
}

void OwnStallState(CGame& game, int8_t value) {
    const MessageBytes m = MessageBytes(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE).U8(value);
    DispatchNotification(game, m.data(), m.size());
}

TEST_F(StallTest, TheServersStateOpensTheViewAndClosesTheStall) {
    Stall({{3, 100}, {7, 200}});
    const auto state = [&](int8_t value) { OwnStallState(game, value); };
    DlgOwnMarketClick(game, kX + 30, kY + 345);  // the opening the server answers
    SentBodies();
    state(1);
    EXPECT_EQ(game.marketOpen, 1);
    {
        TextDrawLog texts(game.display);
        SpriteDrawLog sprites;
        DlgOwnMarketDraw(game, 0, 0, 0, 0);
        EXPECT_EQ(Title(sprites), "MarketOpen");
        EXPECT_TRUE(FramesOf(sprites, 94).empty());
    }
    // An open stall's rows stay, its buttons send nothing.
    DlgOwnMarketClick(game, kX + 100, RowY(0));
    DlgOwnMarketClick(game, kX + 30, kY + 345);
    EXPECT_EQ(game.ownMarketSlots[0].bagIndex, 3);
    EXPECT_TRUE(f.Sent().empty());

    // A sold item keeps its row in red; the item itself has left the bag.
    const MessageBytes sold =
        MessageBytes(MSG_NOTIFY, NOTIFY_ITEM_GIVEN_TO_NPC).U16(7).U32(1).Text("Buyer", 20);
    DispatchNotification(game, sold.data(), sold.size());
    ASSERT_EQ(game.ownMarketSlots[1].price, -1);
    ASSERT_EQ(game.bagItems[7], nullptr);
    {
        TextDrawLog texts(game.display);
        DlgOwnMarketDraw(game, 0, 0, 0, 0);
        EXPECT_TRUE(texts.DrawnIn("SOLD!", 255, 0, 0));
        EXPECT_TRUE(texts.DrawnIn("100", 0, 255, 50));
        EXPECT_TRUE(texts.DrawnIn(game.ownMarketSlots[1].name, 255, 0, 0));
    }

    state(0);
    EXPECT_EQ(game.dialogOpen[DLG_OWN_MARKET], 0);
    EXPECT_EQ(SentBodies(), (std::vector<std::string>{StallState(-1)}));
    EXPECT_EQ(game.marketOpen, 0);
    EXPECT_EQ(game.marketSetupActive, 0);
    EXPECT_EQ(game.bagItemLocked[3], 0);
    EXPECT_EQ(game.bagItemLocked[7], 0);
    for (const CMarketSlot& slot : game.ownMarketSlots) EXPECT_EQ(slot.bagIndex, -1);
}

// The server's opening may come after the player closed the stall's dialog: the stall he closed
// is closed on the server too, and he is free to walk.
TEST_F(StallTest, AnOpeningAfterTheDialogClosedClosesTheStallAndLeavesThePlayerFree) {
    Stall({{3, 100}});
    DlgOwnMarketClick(game, kX + 30, kY + 345);   // open for contributions
    DlgOwnMarketClick(game, kX + 180, kY + 345);  // close before the answer
    ASSERT_EQ(game.dialogOpen[DLG_OWN_MARKET], 0);
    EXPECT_EQ(SentBodies(), (std::vector<std::string>{StallState(1), StallItem(3, 100)}));
    const MessageBytes opened = MessageBytes(MSG_NOTIFY, NOTIFY_OWN_STALL_STATE).U8(1);
    DispatchNotification(game, opened.data(), opened.size());
    EXPECT_EQ(game.marketSetupActive, 0);
    EXPECT_EQ(game.marketOpen, 0);
    EXPECT_EQ(SentBodies(), (std::vector<std::string>{StallState(-1)}));
    EXPECT_EQ(game.bagItemLocked[3], 0);
}

// Once the opening is sent the server's stall holds the rows that went with it: until its answer
// no row is taken off or added, and the items stay committed. An answer that finds no opening
// waiting (the dialog closed since, and opened again on other rows) opens nothing: it closes
// the server's stall.
struct FreshStall : StallTest {
    void TestBody() override {}
};

void OpenClick(StallTest& t) {
    DlgOwnMarketClick(t.game, kX + 30, kY + 345);  // open for contributions
}
void CloseClick(StallTest& t) {
    DlgOwnMarketClick(t.game, kX + 180, kY + 345);
}

// Every close the server is told of, and every opening whose dialog closed before its answer,
// gets its own answer. The player may have set up a stall again before it comes (Ctrl+M, a row
// listed): that answer is the old stall's, and the new set-up keeps its rows; its own opening
// is answered after it.
TEST(StallAnswers, AnAnswerToTheClosedStallLeavesTheStallSetUpSince) {
    struct Way {
        const char* name;
        int8_t answer;  // the late answer of the old stall
        void (*close)(StallTest&);
    };
    const Way ways[] = {
        {"Close on the open stall", 0,
         [](StallTest& t) {
             OpenClick(t);
             OwnStallState(t.game, 1);
             CloseClick(t);
         }},
        {"the server closing the open stall", 0,
         [](StallTest& t) {
             OpenClick(t);
             OwnStallState(t.game, 1);
             OwnStallState(t.game, 0);  // its dialog's close tells the server again
         }},
        {"Close before the opening's answer, which opens", 0,
         [](StallTest& t) {
             OpenClick(t);
             CloseClick(t);
             OwnStallState(t.game, 1);  // the player closed it: the stall is closed again
         }},
        {"Close before the opening's answer, which refuses", 0,
         [](StallTest& t) {
             OpenClick(t);
             CloseClick(t);
         }},
        {"Close before the opening's answer, which opens late", 1,
         [](StallTest& t) {
             OpenClick(t);
             CloseClick(t);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        FreshStall t;
        t.Stall({{3, 100}});
        way.close(t);
        ASSERT_EQ(t.game.dialogOpen[DLG_OWN_MARKET], 0);
        t.Stall({{5, 40}});  // Ctrl+M again, a row listed
        t.SentBodies();
        OwnStallState(t.game, way.answer);
        EXPECT_EQ(t.game.dialogOpen[DLG_OWN_MARKET], 1);
        EXPECT_EQ(t.game.ownMarketSlots[0].bagIndex, 5);
        EXPECT_EQ(BagItemHolder(t.game, 5), DLG_OWN_MARKET);
        EXPECT_EQ(t.game.marketSetupActive, 1);
        EXPECT_EQ(t.game.marketOpen, 0);
        // A late opening is closed again: that close's answer is still to come.
        const bool lateOpening = way.answer == 1;
        EXPECT_EQ(t.SentBodies(), lateOpening ? std::vector<std::string>{StallState(-1)}
                                              : std::vector<std::string>{});
        if (lateOpening) OwnStallState(t.game, 0);
        ASSERT_EQ(t.game.dialogOpen[DLG_OWN_MARKET], 1);
        // The new stall's own opening is answered next.
        OpenClick(t);
        OwnStallState(t.game, 1);
        EXPECT_EQ(t.game.marketOpen, 1);
        EXPECT_EQ(t.game.ownMarketSlots[0].bagIndex, 5);
    }
}

TEST(StallOpening, TheRowsSentWithTheOpeningStayUntilItsAnswer) {
    struct Step {
        const char* name;
        void (*act)(StallTest&);
    };
    const Step steps[] = {
        {"a row clicked", [](StallTest& t) { DlgOwnMarketClick(t.game, kX + 100, RowY(0)); }},
        {"an item priced",
         [](StallTest& t) {
             t.PutBag(9);
             HoldBagItem(t.game, 9, DLG_QUANTITY);
             EXPECT_EQ(CompleteStallCount(t.game, {9, 1, 300, 0, 0}), CountOutcome::kRefused);
         }},
        {"the item on the stall given to the exchange",
         [](StallTest& t) { EXPECT_FALSE(TakeOverBagItem(t.game, 3, DLG_EXCHANGE)); }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        FreshStall t;  // a fresh stall for each step
        t.Stall({{3, 100}, {7, 200}});
        DlgOwnMarketClick(t.game, kX + 30, kY + 345);  // open for contributions
        ASSERT_EQ(t.SentBodies(),
                  (std::vector<std::string>{StallState(1), StallItem(3, 100), StallItem(7, 200)}));
        step.act(t);
        OwnStallState(t.game, 1);
        EXPECT_EQ(t.game.marketOpen, 1);
        std::vector<int> rows;
        for (const CMarketSlot& slot : t.game.ownMarketSlots) {
            if (slot.bagIndex != -1) rows.push_back(slot.bagIndex);
        }
        EXPECT_EQ(rows, (std::vector<int>{3, 7}));
        EXPECT_EQ(BagItemHolder(t.game, 3), DLG_OWN_MARKET);
        EXPECT_TRUE(t.SentBodies().empty());
    }

    // Closed before the answer and opened again on another item: the late answer is not this
    // stall's.
    FreshStall t;
    t.Stall({{3, 100}});
    DlgOwnMarketClick(t.game, kX + 30, kY + 345);
    DlgOwnMarketClick(t.game, kX + 180, kY + 345);  // Close
    t.Stall({{5, 40}});
    t.SentBodies();
    OwnStallState(t.game, 1);
    EXPECT_EQ(t.game.marketOpen, 0);
    EXPECT_EQ(t.SentBodies(), (std::vector<std::string>{StallState(-1)}));
    DlgOwnMarketClick(t.game, kX + 100, RowY(0));  // the new row is still the player's to take
    EXPECT_EQ(t.game.ownMarketSlots[0].bagIndex, -1);
}

TEST_F(StallTest, TheRowTooltipStaysOnTheScreenOfTheSizeInUse) {
    // The fixture's surface is 800 x 600: at 640 x 480 the pixels past the screen's edges are
    // there to be spoilt.
    DXC_ddraw& d = game.display;
    ASSERT_EQ(d.width, 800);
    auto pixel = [&d](int x, int y) -> uint16_t& {
        return d.drawPixels[static_cast<ptrdiff_t>(y) * d.pitch + x];
    };
    struct Case {
        int16_t mode;
        int right, bottom;
    };
    for (const Case& c :
         {Case{SCREEN_MODE_640X480, 639, 479}, Case{SCREEN_MODE_800X600, 799, 599}}) {
        SCOPED_TRACE(c.mode);
        SetScreenMode(c.mode);
        std::fill(d.drawPixels, d.drawPixels + static_cast<ptrdiff_t>(d.pitch) * d.height, 0);
        TextDrawLog texts(d);
        const int mouseX = c.right - 10;
        const int mouseY = c.bottom - 30;
        DrawMarketRowTooltip(game, mouseX, mouseY, "Long Sword", "Sharp", "");
        EXPECT_NE(pixel(c.right, c.bottom), 0);
        EXPECT_NE(pixel(mouseX, mouseY + 25), 0);
        if (c.right + 1 < d.width) {
            EXPECT_EQ(pixel(c.right + 1, c.bottom - 1), 0);
            EXPECT_EQ(pixel(c.right - 1, c.bottom + 1), 0);
        }
        ASSERT_TRUE(texts.Has("Sharp"));
        EXPECT_EQ(texts.Find("Sharp")->y, mouseY + 40);
    }
}

// ---- Another player's stall ----

// NOTIFY_STALL_ITEM for a slot: the name, the equipment position, the weight, the effect
// values and the price.
MessageBytes StallItemNotice(int16_t slot, const std::string& name, int position, int weight,
                             std::vector<int> effects, int32_t price, int16_t echo = 7,
                             int levelLimit = 0) {
    MessageBytes m(MSG_NOTIFY, NOTIFY_STALL_ITEM);
    m.U16(static_cast<uint16_t>(slot)).U16(static_cast<uint16_t>(echo)).Text(name, 20);
    m.U32(0).U8(1).U8(static_cast<uint32_t>(position)).U8(0);
    m.U16(static_cast<uint32_t>(levelLimit)).U8(0);
    m.U16(300).U16(static_cast<uint32_t>(weight)).U16(2).U16(1).U8(0).U16(0);
    m.U32(0).U16(0).U8(0);
    effects.resize(6);
    for (const int e : effects) m.U8(static_cast<uint32_t>(e));
    m.U8(3).U32(static_cast<uint32_t>(price));
    return m;
}

class StallBuyTest : public StallTest {
  protected:
    StallBuyTest() {
        std::strcpy(game.marketSellerName, "Brisa");
        game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr);
    }
    void Notify(const MessageBytes& m) { DispatchNotification(game, m.data(), m.size()); }
    void Currency(int16_t currency) {
        Notify(
            MessageBytes(MSG_NOTIFY, NOTIFY_STALL_CURRENCY).U16(static_cast<uint16_t>(currency)));
    }
};

TEST_F(StallBuyTest, ItemsShowInTheRowsOfTheirSlots) {
    Notify(StallItemNotice(0, "Dagger", 8, 100, {1, 4}, 10));
    Notify(StallItemNotice(1, "Shield", 7, 300, {5}, 20));
    Notify(StallItemNotice(5, "Apple", 0, 10, {}, 30));
    Notify(StallItemNotice(19, "Ghost", 0, 10, {}, 40));  // no such slot
    Notify(StallItemNotice(-1, "Ghost", 0, 10, {}, 40));
    const MessageBytes cut = StallItemNotice(2, "Cut", 0, 10, {}, 50);
    DispatchNotification(game, cut.data(), cut.size() - 1);  // one byte short
    const auto& items = game.marketBuyItems;
    ASSERT_NE(items[0], nullptr);
    EXPECT_STREQ(items[0]->name, "Dagger");
    EXPECT_EQ(items[0]->effectValues[1], 4);
    EXPECT_EQ(items[0]->weight, 100);
    EXPECT_EQ(items[0]->attackSpeed, 3);
    EXPECT_EQ(items[5]->price, 30);
    for (const int empty : {2, 3, 4}) EXPECT_EQ(items[empty], nullptr) << empty;
    EXPECT_EQ(game.marketStallEcho, 7);

    {
        TextDrawLog texts(game.display);
        SpriteDrawLog sprites;
        DlgMarketBuyDraw(game, 0, 0, 0, 0);
        EXPECT_EQ(texts.Find("30")->y, kY + 50 + 75);
        EXPECT_TRUE(texts.DrawnIn("30", 0, 255, 50));
        EXPECT_FALSE(texts.Has("40"));
        EXPECT_EQ(Title(sprites), "");  // the currency is not known yet
    }

    DlgMarketBuyClick(game, kX + 100, RowY(3));
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].view, 1);
    DlgMarketBuyClick(game, kX + 100, RowY(5));
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].view, 2);
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].mode, 5);

    // A second item for the slot replaces the first.
    Notify(StallItemNotice(5, "Pear", 0, 10, {}, 35, 9));
    EXPECT_STREQ(items[5]->name, "Pear");
    EXPECT_EQ(game.marketStallEcho, 9);
}

// The row tooltip lies over the rows below the hovered one: it is drawn after every row, so
// that no later row's name or price is written across it.
TEST_F(StallBuyTest, TheRowTooltipIsDrawnOverTheRowsBelow) {
    for (int16_t slot = 0; slot < 5; ++slot) {
        Notify(StallItemNotice(slot, "Item" + std::to_string(slot), 0, 10, {}, 10 * (slot + 1)));
    }
    const int mouseY = RowY(0);
    TextDrawLog texts(game.display);
    DlgMarketBuyDraw(game, kX + 100, mouseY, 0, 0);
    size_t tooltip = texts.lines.size();
    for (size_t i = 0; i < texts.lines.size(); ++i) {
        if (texts.lines[i].text == "Item0" && texts.lines[i].y == mouseY + 25) tooltip = i;
    }
    ASSERT_LT(tooltip, texts.lines.size());
    for (size_t i = tooltip + 1; i < texts.lines.size(); ++i) {
        ADD_FAILURE() << "drawn over the tooltip: " << texts.lines[i].text;
    }
}

// The echo goes back with the next purchase; a notice for no slot of the stall changes
// nothing, the echo included.
TEST_F(StallBuyTest, ANoticeForNoSlotKeepsTheEcho) {
    struct Case {
        int16_t slot;
        int16_t echo;
        int16_t kept;
    };
    const Case cases[] = {{19, 40, 9}, {-1, 41, 9}, {18, 42, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Notify(StallItemNotice(0, "Dagger", 8, 100, {1, 4}, 10, 9));
        Notify(StallItemNotice(c.slot, "Ghost", 0, 10, {}, 40, c.echo));
        EXPECT_EQ(game.marketStallEcho, c.kept);
    }
}

// The stall's answers belong to the stall browsed while its dialog shows: once the player has
// closed it, an item, the currency or a refresh that comes changes nothing, and the next stall
// he opens shows none of it.
TEST_F(StallBuyTest, AnAnswerAfterTheCloseChangesNothing) {
    const struct {
        const char* name;
        MessageBytes answer;
    } cases[] = {
        {"an item", StallItemNotice(0, "Dagger", 8, 100, {1, 4}, 10, 5)},
        {"the currency", MessageBytes(MSG_NOTIFY, NOTIFY_STALL_CURRENCY).U16(2)},
        {"a refresh", MessageBytes(MSG_NOTIFY, NOTIFY_STALL_REFRESH).U8(0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.CloseDialogBox(DLG_MARKET_BUY);
        game.marketStallEcho = 3;
        Notify(c.answer);
        EXPECT_EQ(game.dialogOpen[DLG_MARKET_BUY], 0);
        EXPECT_EQ(game.marketStallEcho, 3);
        game.OpenDialogBox(DLG_MARKET_BUY, 0, 0, 0, nullptr);
        EXPECT_EQ(game.marketBuyItems[0], nullptr);
        EXPECT_EQ(game.marketBuyCurrency, 0);
        EXPECT_STREQ(game.marketSellerName, "Brisa");
    }
    // While the dialog shows, the same answers fill it.
    Notify(cases[0].answer);
    Notify(cases[1].answer);
    ASSERT_NE(game.marketBuyItems[0], nullptr);
    EXPECT_EQ(game.marketBuyCurrency, 2);
    EXPECT_EQ(game.marketStallEcho, 5);
}

TEST_F(StallBuyTest, TheClosedCurrencyClosesTheDialogOnItsNextDraw) {
    Notify(StallItemNotice(0, "Dagger", 8, 100, {1, 4}, 10));
    for (const auto& [currency, title] : {std::pair{1, "ContributionTrade"}, {2, "CoinTrade"}}) {
        Currency(static_cast<int16_t>(currency));
        SpriteDrawLog sprites;
        DlgMarketBuyDraw(game, 0, 0, 0, 0);
        EXPECT_EQ(Title(sprites), title);
    }
    Currency(-1);
    EXPECT_EQ(game.dialogOpen[DLG_MARKET_BUY], 1);
    DlgMarketBuyDraw(game, 0, 0, 0, 0);
    EXPECT_EQ(game.dialogOpen[DLG_MARKET_BUY], 0);
    EXPECT_STREQ(game.marketSellerName, "");
    EXPECT_EQ(game.marketBuyItems[0], nullptr);
}

TEST_F(StallBuyTest, ThePriceIsRedOnlyWhenThePlayerHoldsLess) {
    Notify(StallItemNotice(0, "Apple", 0, 10, {}, 500));
    DlgMarketBuyClick(game, kX + 100, RowY(0));
    struct Case {
        int16_t currency;
        int32_t contribution, coins;
        const char* text;  // null: no value drawn
        bool red;
    };
    for (const Case& c :
         {Case{0, 900, 900, nullptr, false}, Case{1, 500, 0, "500 Contributions", false},
          Case{1, 499, 900, "500 Contributions", true}, Case{2, 900, 500, "500 Coins", false},
          Case{2, 0, 499, "500 Coins", true}}) {
        game.marketBuyCurrency = c.currency;
        game.contribution = c.contribution;
        game.coins = c.coins;
        TextDrawLog texts(game.display);
        DlgMarketBuyDraw(game, 0, 0, 0, 0);
        EXPECT_TRUE(texts.Has("PRICE"));
        if (c.text == nullptr) {
            EXPECT_FALSE(texts.Has("500 Contributions") || texts.Has("500 Coins"));
            continue;
        }
        EXPECT_TRUE(c.red ? texts.DrawnIn(c.text, 195, 25, 25)
                          : texts.DrawnIn(c.text, 255, 255, 255))
            << c.text << " " << c.contribution << " " << c.coins;
    }
}

TEST_F(StallBuyTest, TheDetailPageShowsTheLinesAndTheWarningOfEachKind) {
    struct Case {
        const char* name;
        MessageBytes item;
        void (*player)(CGame&);
        std::vector<std::pair<std::string, int>> lines;  // text and its y from the corner
        std::vector<std::string> absent;
    };
    const auto strong = [](CGame& g) {
        g.strength = 100;
        g.dexterity = 100;
        g.level = 100;
    };
    const Case cases[] = {
        {"a weapon with dice bonuses",
         StallItemNotice(0, "Axe", 8, 500, {2, 6, 1, 1, 8, 0}, 10),
         strong,
         {{": 2D6+1 (S-M)", 145}, {": 1D8 (L)", 160}, {": 3(5 ~ 39)", 175}, {"Endurance:", 225}},
         {"Defence"}},
        {"a weapon too heavy",
         StallItemNotice(0, "Axe", 9, 5000, {1, 4}, 10),
         [](CGame& g) { g.strength = 49; },
         {{"*Your STR should be at least 50 to use this item.", 258}},
         {}},
        {"a shield",
         StallItemNotice(0, "Shield", 7, 300, {8}, 10),
         strong,
         {{": +8%", 145}, {" 300", 225}},
         {"Damage"}},
        {"armour with a stat and a level above the player's",
         StallItemNotice(0, "Plate(M)", 2, 100, {20, 0, 0, 11, 50}, 10, 7, 30),
         [](CGame& g) {
             g.strength = 100;
             g.dexterity = 49;
             g.level = 10;
         },
         {{"Available for above Dex 50", 290},
          {": above 30", 290},
          {"(Warning!) Your stat is too low for this item.", 310}},
         {"(Warning!) Your level is too low for this item."}},
        {"armour for men on a woman",
         StallItemNotice(0, "Plate(M)", 2, 100, {20}, 10),
         strong,
         {{"(Warning!) only for male.", 310}},
         {}},
        {"armour for women on a man",
         StallItemNotice(0, "Robe(W)", 3, 100, {2}, 10),
         [](CGame& g) {
             g.strength = 100;
             g.playerType = 3;
         },
         {{"(Warning!) only for female.", 310}},
         {}},
        {"an item above the level",
         StallItemNotice(0, "Ring", 10, 10, {}, 10, 7, 40),
         [](CGame& g) { g.level = 39; },
         {{"(Warning!) Your level is too low for this item.", 290}, {": above 40", 290}},
         {"Endurance:", "Defence", "Damage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.strength = game.dexterity = 10;
        game.level = 1;
        game.playerType = 4;
        c.player(game);
        Notify(c.item);
        game.dialogs[DLG_MARKET_BUY].view = 2;
        game.dialogs[DLG_MARKET_BUY].mode = 0;
        TextDrawLog texts(game.display);
        DlgMarketBuyDraw(game, 0, 0, 0, 0);
        for (const auto& [text, y] : c.lines) {
            const auto* line = texts.Find(text);
            ASSERT_NE(line, nullptr) << text;
            EXPECT_EQ(line->y, kY + y) << text;
        }
        for (const std::string& text : c.absent) EXPECT_FALSE(texts.Has(text)) << text;
    }
}

TEST_F(StallBuyTest, BuyingSendsTheSlotTheEchoAndTheSellerUnlessTheBagIsFull) {
    Notify(StallItemNotice(4, "Apple", 0, 10, {}, 30, 0x0305));
    DlgMarketBuyClick(game, kX + 100, RowY(4));
    f.Clicks();
    DlgMarketBuyClick(game, kX + 104, kY + 359);
    EXPECT_EQ(f.Clicks(), 1);
    const std::vector<std::string> sent = SentBodies();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(
        sent[0],
        "MSG_STALL_BUY " +
            HexOf(MessageBytes(MSG_STALL_BUY, 0).U16(4).U16(0x0305).Text("Brisa", 10).bytes()));
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].view, 1);
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].mode, 0);

    for (int slot = 0; slot < 50; ++slot) PutBag(slot);
    DlgMarketBuyClick(game, kX + 100, RowY(4));
    DlgMarketBuyClick(game, kX + 30, kY + 339);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(f.Notices(),
              (std::vector<std::string>{"You cannot buy anything because your bag is full."}));
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].view, 2);

    // Back returns to the list with the click.
    DlgMarketBuyClick(game, kX + 154, kY + 339);
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].view, 1);
    EXPECT_EQ(f.Clicks(), 1);

    // The page of a slot that emptied falls back to the list.
    game.dialogs[DLG_MARKET_BUY].view = 2;
    game.dialogs[DLG_MARKET_BUY].mode = 6;
    DlgMarketBuyDraw(game, 0, 0, 0, 0);
    EXPECT_EQ(game.dialogs[DLG_MARKET_BUY].view, 1);
}

}  // namespace
