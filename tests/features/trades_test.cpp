// The trades: the trade-list message, the menu's requests, the list's headings and rows, the
// confirmation's quantity and purchase, and the ball conversion's amount.
#include "features/trades.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/world_frame.h"
#include "features/features.h"
#include "kit/dialog_table.h"
#include "kit/kit.h"
#include "support/message_bytes.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;
using test_support::TextDrawLog;

// Plays the server's and the player's side of the trade dialog and checks what it draws, which
// page it shows and which messages leave. A menu click asks for a list, a hand-built answer fills
// game.tradeList, a row click moves Box().mode from 0 (the list) to 1 (the confirmation), and the
// confirming click sends the row's index and a quantity. game.tradeListKind chooses the page: 0 to
// 3 are lists, 4 the ball conversion, 5 the menu. An answer counts only while a request waits for
// it, so the tests ask before they answer.
constexpr int kRowTop = 75;
// Row k starts at y 75 + 18 * k of the dialog, so row 6 starts at 183 and ClickRow(6) lands at
// 188, 5 pixels inside it.
constexpr int kRowPitch = 18;

// Hex text of the low bytes of value, lowest byte first: Le(70000, 4) is 0x00011170 and gives
// "70110100". bytes must not pass 4, since a shift by 32 or more is undefined for this type.
std::string Le(uint32_t value, int bytes) {
    std::string hex;
    for (int i = 0; i < bytes; ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, "%02x", (value >> (8 * i)) & 0xFF);
        hex += byte;
    }
    return hex;
}
// Pads with zero bytes up to width and cuts what is longer. A text of exactly width characters
// therefore goes out without a terminator, which the 21-character name below relies on.
std::string Field(const std::string& text, size_t width) {
    std::string hex;
    for (size_t i = 0; i < width; ++i) {
        hex += Le(i < text.size() ? static_cast<unsigned char>(text[i]) : 0, 1);
    }
    return hex;
}

struct Offer {
    std::string name;
    int32_t price = 0;
    int16_t sprite = 0;
    int16_t frame = 0;
    int16_t colour = 0;
};
// One offer on the wire takes 21 + 4 + 2 + 2 + 2 = 31 bytes without padding between the fields.
// The order here must match what OnMsgTradeList reads.
std::string Record(const Offer& o) {
    return Field(o.name, 21) + Le(static_cast<uint32_t>(o.price), 4) +
           Le(static_cast<uint16_t>(o.sprite), 2) + Le(static_cast<uint16_t>(o.frame), 2) +
           Le(static_cast<uint16_t>(o.colour), 2);
}

class TradesTest : public ::testing::Test {
  protected:
    TradesTest() {
        game.display.Init(true, false, false);
        game.englishText = 1;
        game.tradeListKind = 5;
        game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
        // Throws away whatever the opening sent, so that each test sees just its own messages.
        f.Sent();
    }
    CDialogBox& Box() { return game.dialogs[DLG_TRADES]; }
    void Click(int x, int y) { DispatchDialogClick(game, Box().x + x, Box().y + y); }
    void ClickRow(int k) { Click(100, kRowTop + kRowPitch * k + 5); }
    // The list page of the kind (0..3) asks for its list as the menu's entry does.
    void Ask(int32_t kind) {
        // Indexed by kind, not by place on the screen: kind 2 stands above kind 1.
        static constexpr int kEntryY[] = {60, 100, 85, 135};  // ek, contribution, coins, majestics
        // The entries answer on the menu page, so that page is forced first, whatever list was
        // shown.
        game.tradeListKind = 5;
        Click(129, kEntryY[kind]);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(game.tradeListKind, kind);
        f.Sent();
    }
    // The server's answer, as it comes.
    void Answer(const std::vector<Offer>& offers, int32_t count = -1) {
        // Any negative count means "the real number of offers", so a message with a truly negative
        // count has to be built by hand, as the whole-records test does.
        std::string hex = Le(static_cast<uint32_t>(count < 0 ? offers.size() : count), 4);
        for (const Offer& o : offers) hex += Record(o);
        const std::string bytes = test_support::BytesOfHex(hex);
        OnMsgTradeList(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                       static_cast<uint32_t>(bytes.size()));
    }
    // The list page shown asks for its list and the answer comes.
    void List(const std::vector<Offer>& offers, int32_t count = -1) {
        // The kind is read at the time of the call, so a test sets game.tradeListKind to 0..3
        // first. Asking anew each time matters because an answer nobody waits for is dropped.
        Ask(game.tradeListKind);
        Answer(offers, count);
    }
    // The texts drawn, in order, with the mouse at (x, y) of the dialog.
    std::vector<TextDrawLog::Line> Lines(int id, int x = 0, int y = 0, int wheel = 0) {
        TextDrawLog log(game.display);
        const CDialogBox& box = game.dialogs[id];
        // The wheel is handled while drawing, so this call also scrolls the list or changes the
        // quantity. Some tests call Lines for that effect alone and ignore the texts; 120 is one
        // notch up, -240 two notches down.
        DialogRowOf(id)->draw(game, box.x + x, box.y + y, wheel, 0);
        return log.lines;
    }
    // Compares whole lines, so "Value: 5" would not find "Value: 5 (Contribution)". It draws once
    // more with the wheel at 0 and the mouse on the dialog's corner.
    bool Drawn(int id, const std::string& text) {
        const std::vector<TextDrawLog::Line> lines = Lines(id);
        return std::any_of(lines.begin(), lines.end(),
                           [&](const TextDrawLog::Line& l) { return l.text == text; });
    }
    std::vector<std::string> Sent() {
        std::vector<std::string> out;
        for (const test_support::DecodedMessage& m : f.Sent()) {
            // The first 12 hex digits, six bytes, are left out; the expected strings hold just the
            // fields behind them.
            out.push_back(m.name + " " + m.body.substr(12));
            if (m.name == "MSG_TRADE_BUY" || m.name == "MSG_CONVERT_BALLS") {
                EXPECT_EQ(m.keyByte, 0) << m.name;
            }
        }
        return out;
    }
    // Sets all 50 slots, so the bag holds exactly count items whatever an earlier call left there.
    void CarryItems(int count) {
        for (int i = 0; i < 50; ++i) {
            game.bagItems[static_cast<size_t>(i)] =
                i < count ? std::make_unique<CItem>() : std::unique_ptr<CItem>();
        }
    }

    // Must stay declared before game: members are initialised in this order, and game refers into
    // f.
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(TradesTest, TextChecks) {
    struct Prefix {
        const char* text;
        const char* prefix;
        bool starts;
    };
    for (const Prefix& c :
         {Prefix{"Contrib+100", "Contrib+", true}, Prefix{"Contrib", "", true},
          Prefix{"Rep", "Rep+", false}, Prefix{"", "", true}, Prefix{"XRep+1", "Rep+", false}}) {
        EXPECT_EQ(StringStartsWith(c.text, c.prefix), c.starts) << c.text << " " << c.prefix;
    }
    struct Amount {
        const char* text;
        bool valid;
    };
    // Valid means one to eight digits without a leading zero, so 1 to 99999999. "0" fails by the
    // leading-zero rule, "123456789" by its ninth digit.
    for (const Amount& c :
         {Amount{"0", false}, Amount{"01", false}, Amount{"123456789", false}, Amount{"12a", false},
          Amount{"", false}, Amount{"-5", false}, Amount{"9", true}, Amount{"99999999", true}}) {
        EXPECT_EQ(IsValidAmountText(c.text), c.valid) << "\"" << c.text << "\"";
    }
}

TEST_F(TradesTest, TradeListsAreReadWholeRecordsOnly) {
    struct Case {
        const char* name;
        int32_t count;
        size_t records;
        size_t kept;
    };
    // The smaller of the count and the whole records present is kept: a count of 9 over two
    // records keeps 2. A count of -5 keeps none, although one record follows it.
    for (const Case& c : {Case{"whole", 3, 3, 3}, Case{"count past the bytes", 9, 2, 2},
                          Case{"negative count", -5, 1, 0}, Case{"empty", 0, 0, 0}}) {
        SCOPED_TRACE(c.name);
        Ask(0);
        std::string hex = Le(static_cast<uint32_t>(c.count), 4);
        for (size_t i = 0; i < c.records; ++i) hex += Record({"Dagger", 5});
        const std::string bytes = test_support::BytesOfHex(hex);
        OnMsgTradeList(game, reinterpret_cast<const uint8_t*>(bytes.data()),
                       static_cast<uint32_t>(bytes.size()));
        EXPECT_EQ(game.tradeList.size(), c.kept);
    }
    // A name of 21 characters keeps all of them and its terminator; the fields behind it stay.
    List({{"ABCDEFGHIJKLMNOPQRSTU", 70000, 8, 3, 2}});
    ASSERT_EQ(game.tradeList.size(), 1u);
    const CTradeOffer& offer = game.tradeList[0];
    EXPECT_STREQ(offer.name, "ABCDEFGHIJKLMNOPQRSTU");
    // 70000 does not fit in 16 bits, so this fails if less than the four price bytes is read.
    EXPECT_EQ(offer.price, 70000);
    EXPECT_EQ(offer.sprite, 8);
    EXPECT_EQ(offer.spriteFrame, 3);
    EXPECT_EQ(offer.colour, 2);
}

TEST_F(TradesTest, MenuAsksForEachListAndOpensTheBallsPage) {
    struct Case {
        int y;
        int32_t kind;
        const char* command;
    };
    for (const Case& c : {Case{60, 0, "/tradeek"}, Case{85, 2, "/tradecoin"},
                          Case{100, 1, "/tradecontrib"}, Case{135, 3, "/trademajs"}}) {
        game.tradeListKind = 5;
        Click(129, c.y);
        EXPECT_EQ(game.tradeListKind, c.kind) << c.command;
        const std::vector<test_support::DecodedMessage> sent = f.Sent();
        // Exactly two also proves that Back in the round before sent nothing, since its messages
        // would still be waiting here.
        ASSERT_EQ(sent.size(), 2u) << c.command;
        EXPECT_EQ(sent[0].name, "MSG_STATUS_REQUEST");
        EXPECT_EQ(sent[1].name, "MSG_CHAT");
        std::string text;
        // The command is looked for as hex with its closing zero byte, anywhere in the body,
        // because other fields come before the text.
        for (const char ch : std::string(c.command)) text += Le(static_cast<uint8_t>(ch), 1);
        EXPECT_NE(sent[1].body.find(text + "00"), std::string::npos) << c.command;
        // Back returns to the menu.
        Click(190, 300);
        EXPECT_EQ(game.tradeListKind, 5);
    }
    // Between the bands and outside x 40..218 nothing answers.
    Click(129, 77);
    Click(30, 60);
    EXPECT_EQ(game.tradeListKind, 5);
    Click(129, 150);
    EXPECT_EQ(game.tradeListKind, 4);
    EXPECT_TRUE(f.Sent().empty());
    // Four entries, four times Back and the balls page make 9; the two clicks that missed are not
    // counted.
    EXPECT_EQ(f.Clicks(), 9);
}

TEST_F(TradesTest, HeadingsAndOffersOfAList) {
    game.tradeListKind = 0;
    game.enemyKills = 12;
    List({{"#Aresden"},
          {"#Elvine"},
          {"#Legendary"},
          {"#Rare"},
          {"#_spacer"},
          {"#"},
          {"Dagger", 30}});
    // The mouse rests on row 6, the Dagger, which is therefore drawn white instead of gold.
    const std::vector<TextDrawLog::Line> lines = Lines(DLG_TRADES, 100, kRowTop + 6 * kRowPitch);
    // Needed just for Pixel, which turns r, g, b into the value the log records as a line's
    // colour.
    TextDrawLog colours(game.display);
    struct Case {
        const char* text;
        int r, g, b;
    };
    for (const Case& c : {Case{"Ek Count: 12", 255, 255, 255}, Case{"- Aresden -", 220, 80, 80},
                          Case{"- Elvine -", 80, 150, 220}, Case{"- Legendary -", 0, 200, 255},
                          Case{"- Rare -", 255, 255, 255}, Case{"Dagger", 255, 255, 255},
                          Case{"30", 255, 255, 255}}) {
        const auto found =
            std::find_if(lines.rbegin(), lines.rend(),
                         [&](const TextDrawLog::Line& l) { return l.text == c.text; });
        ASSERT_NE(found, lines.rend()) << c.text;
        EXPECT_EQ(found->colour, colours.Pixel(c.r, c.g, c.b)) << c.text;
    }
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const TextDrawLog::Line& l) { return l.text.rfind("- ", 0) == 0; }),
              4);
    // Not hovered, an offer is gold; headings and blank rows take no click.
    const std::vector<TextDrawLog::Line> away = Lines(DLG_TRADES);
    const auto dagger = std::find_if(away.rbegin(), away.rend(),
                                     [](const TextDrawLog::Line& l) { return l.text == "Dagger"; });
    EXPECT_EQ(dagger->colour, colours.Pixel(255, 200, 0));
    for (int k = 0; k < 6; ++k) ClickRow(k);
    // Row 7 is one past the last of the seven entries.
    ClickRow(7);
    EXPECT_EQ(Box().mode, 0);
    ClickRow(6);
    EXPECT_EQ(Box().mode, 1);
    // The index counts headings and blank rows too; it is the position in game.tradeList, not the
    // number of the offer.
    EXPECT_EQ(game.selectedTradeRow, 6);
    EXPECT_TRUE(Drawn(DLG_TRADES, "Value: 30 (Enemy Kills)"));
}

TEST_F(TradesTest, ConfirmationQuantityAndPurchase) {
    game.tradeListKind = 1;
    List({{"Contrib+100", 5}, {"Rep+10", 7}, {"Potion", 3}});
    CarryItems(48);
    struct Case {
        const char* name;
        int row;
        int wheels;  // notches up
        bool controls;
        const char* value;
        const char* sent;
    };
    const Case cases[] = {
        {"points are bought one at a time", 0, 3, false, "Value: 5 (Contribution)",
         "MSG_TRADE_BUY 01000000000001000000"},
        {"reputation too", 1, 3, false, "Value: 7 (Contribution)",
         "MSG_TRADE_BUY 01000100000001000000"},
        {"48 items carried: at most 2", 2, 5, true, "Value: 6 (Contribution)",
         "MSG_TRADE_BUY 01000200000002000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The purchase before closed the dialog. The list that had already come survives that, so
        // it is not asked for again.
        game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
        Box().mode = 0;
        ClickRow(c.row);
        ASSERT_EQ(Box().mode, 1);
        for (int i = 0; i < c.wheels; ++i) Lines(DLG_TRADES, 0, 0, 120);
        EXPECT_EQ(Drawn(DLG_TRADES, "Quantity:"), c.controls);
        EXPECT_TRUE(Drawn(DLG_TRADES, c.value));
        Click(60, 300);
        EXPECT_EQ(game.dialogOpen[DLG_TRADES], 0);
        EXPECT_EQ(Sent(), std::vector<std::string>{c.sent});
    }
    // The bought quantity stays behind in the game, yet the next purchase sends 1: it does not
    // carry over.
    EXPECT_EQ(game.tradeAmount, 2);
    // With a full bag the quantity stays 1, and the purchase still goes out.
    CarryItems(50);
    game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
    ClickRow(2);
    Lines(DLG_TRADES, 0, 0, 120);
    EXPECT_TRUE(Drawn(DLG_TRADES, "1"));
    Click(60, 300);
    EXPECT_EQ(Sent(), std::vector<std::string>{"MSG_TRADE_BUY 01000200000001000000"});
    // No returns to the list.
    game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
    ClickRow(2);
    Click(190, 300);
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(game.dialogOpen[DLG_TRADES], 1);
}

// Another page, or the same page visited again, shows no list until its own answer: a row
// clicked meanwhile would buy the new page's row of that index in its currency, unseen.
TEST_F(TradesTest, APageShowsOnlyAListThatCameAfterItsRequest) {
    game.tradeListKind = 0;
    List({{"EkSword", 30}});
    ASSERT_TRUE(Drawn(DLG_TRADES, "EkSword"));
    Click(190, 300);  // Back to the menu
    Ask(2);
    // The request itself empties the old list, before any answer comes.
    EXPECT_TRUE(game.tradeList.empty());
    EXPECT_FALSE(Drawn(DLG_TRADES, "EkSword"));
    ClickRow(0);
    EXPECT_EQ(Box().mode, 0);
    // The place of the confirming button: on the list page it must buy nothing.
    Click(60, 300);
    EXPECT_TRUE(f.Sent().empty());
    Answer({{"CoinShield", 4}});
    EXPECT_TRUE(Drawn(DLG_TRADES, "CoinShield"));

    // Two pages asked in a row: the first page's answer fills neither.
    Click(190, 300);
    Ask(0);
    Click(190, 300);
    Ask(3);
    // An answer does not say which page it belongs to, so only the order tells. With two requests
    // waiting, the first answer is for kind 0 and must not fill the page of kind 3.
    Answer({{"EkSword", 30}});
    EXPECT_TRUE(game.tradeList.empty());
    Answer({{"MajRing", 9}});
    EXPECT_TRUE(Drawn(DLG_TRADES, "MajRing"));

    // A page left for the menu, or a dialog closed, drops its answer; an answer with none
    // waiting changes nothing.
    struct Case {
        const char* name;
        bool close;
    };
    for (const Case& c : {Case{"back to the menu", false}, Case{"closed", true}}) {
        SCOPED_TRACE(c.name);
        Click(190, 300);
        Ask(1);
        if (c.close) {
            game.CloseDialogBox(DLG_TRADES);
            game.OpenDialogBox(DLG_TRADES, 0, 0, 0, nullptr);
        } else {
            Click(190, 300);
        }
        Answer({{"ContribHelm", 2}});
        // The first answer is the dropped one; this second finds no request waiting at all.
        Answer({{"ContribHelm", 2}});
        // Shows the list page of that kind, so that a list kept by mistake would be drawn.
        game.tradeListKind = 1;
        EXPECT_TRUE(game.tradeList.empty());
        EXPECT_FALSE(Drawn(DLG_TRADES, "ContribHelm"));
    }
}

TEST_F(TradesTest, ARowTheListNoLongerHoldsIsNeverBought) {
    game.tradeListKind = 2;
    List({{"Dagger", 3}, {"Shield", 4}});
    ClickRow(1);
    ASSERT_EQ(Box().mode, 1);
    game.tradeList.pop_back();
    // Forces the confirmation onto row 1 while the list holds just row 0, as if it had shrunk
    // underneath.
    Box().mode = 1;
    game.selectedTradeRow = 1;
    Lines(DLG_TRADES);
    EXPECT_EQ(Box().mode, 0);
    // Drawing has just put the mode back, so it is set again to test a click that comes before the
    // next drawing.
    Box().mode = 1;
    Click(60, 300);
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.dialogOpen[DLG_TRADES], 1);
}

TEST_F(TradesTest, TwelveOffersScrollByOneAndElevenDoNot) {
    game.tradeListKind = 3;
    List(std::vector<Offer>(12, {"Dagger", 1}));
    Lines(DLG_TRADES, 100, 100, -240);
    // Two notches down move the view by just 1: eleven rows fit, and 12 - 11 = 1 is the furthest
    // it goes.
    EXPECT_EQ(Box().view, 1);
    List(std::vector<Offer>(11, {"Dagger", 1}));
    Lines(DLG_TRADES, 100, 100, -240);
    EXPECT_EQ(Box().view, 0);
}

TEST_F(TradesTest, BallConversionTakesAValidAmount) {
    game.tradeListKind = 0;
    // The list stays loaded behind the balls page, whose clicks must leave Box().mode at 0.
    List({{"Dagger", 3}});
    game.tradeListKind = 4;
    Click(129, 105);  // "Reputation"
    EXPECT_EQ(game.dialogOpen[DLG_TRADE_BALL_CONFIRM], 1);
    EXPECT_EQ(game.tradeBallKind, 3);
    EXPECT_EQ(game.tradeListKind, 4);
    EXPECT_EQ(Box().mode, 0);
    EXPECT_EQ(game.textInputActive, 1);
    // Compares pointers: what is typed goes straight into tradeAmountText, which is why the test
    // can write there itself.
    EXPECT_EQ(game.textInputBuffer, game.tradeAmountText);
    EXPECT_TRUE(Drawn(DLG_TRADE_BALL_CONFIRM, "Reputation Ball"));

    const CDialogBox& ball = game.dialogs[DLG_TRADE_BALL_CONFIRM];
    const auto get = [&] { DispatchDialogClick(game, ball.x + 40, ball.y + 100); };
    for (const char* refused : {"0", "01", "1a", ""}) {
        std::snprintf(game.tradeAmountText, sizeof game.tradeAmountText, "%s", refused);
        get();
        EXPECT_EQ(game.dialogOpen[DLG_TRADE_BALL_CONFIRM], 1) << refused;
        // A refused amount ends the typing but leaves the box open.
        EXPECT_EQ(game.textInputActive, 0);
        // The newest message stands in the last of the event lines.
        EXPECT_STREQ(game.upperEventLines[std::size(game.upperEventLines) - 1].text,
                     "Error. Invalid Contribution amount.");
    }
    EXPECT_TRUE(f.Sent().empty());
    std::strcpy(game.tradeAmountText, "99999999");
    get();
    EXPECT_EQ(game.dialogOpen[DLG_TRADE_BALL_CONFIRM], 0);
    // 0300 is kind 3, and ffe0f505 is 0x05F5E0FF, 99999999, lowest byte first.
    EXPECT_EQ(Sent(), std::vector<std::string>{"MSG_CONVERT_BALLS 0300ffe0f505"});
    // The text stays for the next opening; Cancel sends nothing.
    Click(129, 65);
    EXPECT_STREQ(game.tradeAmountText, "99999999");
    DispatchDialogClick(game, ball.x + 200, ball.y + 100);
    EXPECT_EQ(game.dialogOpen[DLG_TRADE_BALL_CONFIRM], 0);
    EXPECT_TRUE(f.Sent().empty());
}

// The amount box's entry belongs to it: closed any way, it types no more, and a later Enter in
// the world opens the chat line instead of sending the amount to everyone.
TEST_F(TradesTest, ClosingTheAmountBoxEndsItsEntry) {
    for (const dialog_test::CloseWay& c : dialog_test::WaysToClose(DLG_TRADE_BALL_CONFIRM)) {
        SCOPED_TRACE(c.name);
        game.tradeListKind = 4;
        game.tradeAmountText[0] = '\0';
        Click(129, 65);
        ASSERT_EQ(game.dialogOpen[DLG_TRADE_BALL_CONFIRM], 1);
        ASSERT_EQ(game.textInputActive, 1);
        // An amount left in the box, which the Enter below would send as chat if the entry were
        // still tied to it.
        std::strcpy(game.tradeAmountText, "1234");
        c.close(game);
        EXPECT_EQ(game.dialogOpen[DLG_TRADE_BALL_CONFIRM], 0);
        EXPECT_EQ(game.textInputActive, 0);
        HandleWorldEnter(game, 0, 0);
        EXPECT_TRUE(Sent().empty());
        // Enter has begun a new entry on the chat line, so the buffer has changed hands.
        EXPECT_EQ(game.textInputBuffer, game.chatInput);
        // Ends that chat entry, so the next way of closing starts with no typing active.
        game.EndTextInput();
    }
}

}  // namespace
