// The majesty dialog's cost rule, arrows and buttons, and the rebirth dialog's pages, prices,
// languages and requests.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "features/personal_dialogs.h"
#include "support/text_draw_log.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;
using test_support::TextDrawLog;

// ---- Majesty ----

// Dialog-relative points of the arrows by stat row (STR, VIT, DEX, INT, MAG, CHR).
constexpr int kRaiseY[] = {156, 176, 195, 214, 233, 253};
// Indexed by the same row as kRaiseY, and the row is also the index into statChanges. The two
// tables differ by one pixel in rows 0 and 5 (157 against 156, 252 against 253).
constexpr int kLowerY[] = {157, 176, 195, 214, 233, 252};

// Each test starts with all six stats at 50, five majestic points and nothing planned, so an
// expected change can be read straight from the clicks made.
class MajestyTest : public ::testing::Test {
  protected:
    MajestyTest() {
        CGame& g = f.game();
        g.display.Init(true, false, false);  // a surface for the texts
        g.strength = g.vitality = g.dexterity = g.intelligence = g.magic = g.charisma = 50;
        g.majesticPoints = 5;
        g.OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
        // Moved after the opening, so that a dialog-relative point can be passed to the click
        // handler as the mouse position. A test that opens the dialog again has to repeat this.
        g.dialogs[DLG_MAJESTY].x = 0;
        g.dialogs[DLG_MAJESTY].y = 0;
        // Reading the click count also clears it, so a test counts only the sounds of its own
        // clicks.
        f.Clicks();
    }
    CGame& g() { return f.game(); }
    // The Ctrl flag is put back to 0 after the click, or a later plain click would still count as
    // a Ctrl step. The column picks the direction: x 215 lowers, x 200 raises.
    void Lower(int row, bool ctrl = false) {
        g().ctrlDown = ctrl ? 1 : 0;
        DlgMajestyClick(g(), 215, kLowerY[row]);
        g().ctrlDown = 0;
    }
    void Raise(int row, bool ctrl = false) {
        g().ctrlDown = ctrl ? 1 : 0;
        DlgMajestyClick(g(), 200, kRaiseY[row]);
        g().ctrlDown = 0;
    }
    void Ok() { DlgMajestyClick(g(), 160, 300); }
    // Taking the sent messages empties the fixture's list, so a second call returns only what was
    // sent after the first.
    std::vector<std::string> SentNames() {
        std::vector<std::string> names;
        for (const auto& m : f.Sent()) names.push_back(m.name);
        return names;
    }

    DialogFixture f;
};

TEST_F(MajestyTest, LoweringStopsAtTenAndCostsOnePointPerThreeBegun) {
    struct Case {
        const char* name;
        int base, clicks, changed, spent, sounds;
    };
    // The cost is the lowered points divided by three, rounded up: 3 cost 1, 4 cost 2. Sounds are
    // counted apart from changes: from base 11 the second click moves nothing yet still sounds,
    // while from base 10 the click is silent.
    for (const Case& c :
         {Case{"base 10", 10, 1, 0, 0, 0}, Case{"base 11", 11, 2, -1, 1, 2},
          Case{"three points", 50, 3, -3, 1, 3}, Case{"four points", 50, 4, -4, 2, 4}}) {
        SCOPED_TRACE(c.name);
        g().strength = static_cast<uint8_t>(c.base);
        // The cases share one game, so the plan of the case before has to be cleared by hand.
        g().statChanges[0] = 0;
        g().statPointsLeft = 0;
        g().majesticPointsSpent = 0;
        g().majestyDialogState = 0;
        for (int i = 0; i < c.clicks; ++i) Lower(0);
        EXPECT_EQ(g().statChanges[0], c.changed);
        EXPECT_EQ(g().statPointsLeft, -c.changed);
        EXPECT_EQ(g().majesticPointsSpent, c.spent);
        EXPECT_EQ(f.Clicks(), c.sounds);
    }
}

// The majestic points come from the server as any 32-bit value: at int's ends they pay as they
// read, the most for a Ctrl step of five, the least for nothing, and the free points shown are
// held at int's end rather than wrapped.
TEST_F(MajestyTest, MajesticPointsAtIntsEndsPayAsTheyRead) {
    g().majesticPoints = INT32_MAX;
    Lower(0, true);
    // Five lowered points begin two groups of three, hence the cost of 2.
    EXPECT_EQ(g().statChanges[0], -5);
    EXPECT_EQ(g().majesticPointsSpent, 2);
    DlgMajestyDraw(g(), 0, 0);

    g().statChanges[0] = 0;
    g().statPointsLeft = 0;
    g().majestyDialogState = 0;
    g().majesticPoints = INT32_MIN;
    // One point spent makes the free points -2147483648 - 1. Wrapped to 32 bits that would read
    // 2147483647 and both clicks below would be paid for; held at the end, neither is.
    g().majesticPointsSpent = 1;
    Lower(0, true);
    Lower(0);
    EXPECT_EQ(g().statChanges[0], 0);
    TextDrawLog texts(g().display);
    DlgMajestyDraw(g(), 0, 0);
    EXPECT_TRUE(texts.Has("-2147483648"));
}

TEST_F(MajestyTest, CtrlMovesFiveOnlyWhenItFits) {
    g().majesticPoints = 2;  // two free points: Ctrl+lower moves one
    Lower(1, true);
    EXPECT_EQ(g().statChanges[1], -1);
    // One of the nine points is already spent, which leaves enough for the full step of five. The
    // row then stands at -1 - 5 = -6, and six points cost 6 / 3 = 2.
    g().majesticPoints = 9;
    Lower(1, true);
    EXPECT_EQ(g().statChanges[1], -6);
    EXPECT_EQ(g().majesticPointsSpent, 2);
    // Near 200 Ctrl+raise moves one point while one still fits.
    g().dexterity = 197;
    // 197 + 5 would pass 200, so each Ctrl click here moves a single point.
    Raise(2, true);
    EXPECT_EQ(g().statChanges[2], 1);
    Raise(2, true);
    Raise(2, true);
    // Three raises have brought the stat to 197 + 3 = 200, so this one is refused and 3 of the 6
    // freed points stay in the pool.
    Raise(2);
    EXPECT_EQ(g().statChanges[2], 3);
    EXPECT_EQ(g().statPointsLeft, 3);
    // Once the majestic points owned are spent, lowering does nothing; the pool they paid for
    // still goes into the stats.
    g().majesticPoints = 2;
    f.Clicks();
    Lower(4);
    Raise(5);
    EXPECT_EQ(g().statChanges[4], 0);
    EXPECT_EQ(g().statChanges[5], 1);
    EXPECT_EQ(f.Clicks(), 1);
}

// One majestic point pays for three lowered points, and all three can be placed again.
TEST_F(MajestyTest, TheLastMajesticPointPaysForThreePointsThatCanAllBePlaced) {
    g().majesticPoints = 1;
    // The fourth click would begin a second group of three, which the single point owned cannot
    // pay for.
    for (int i = 0; i < 4; ++i) Lower(0);
    EXPECT_EQ(g().statChanges[0], -3);
    EXPECT_EQ(g().majesticPointsSpent, 1);
    // The fourth raise finds the pool empty: 3 freed, 3 placed.
    for (int i = 0; i < 4; ++i) Raise(2);
    EXPECT_EQ(g().statChanges[2], 3);
    EXPECT_EQ(g().statPointsLeft, 0);
    Ok();
    EXPECT_EQ(SentNames(), (std::vector<std::string>{"MSG_STATS_CHANGE"}));
}

TEST_F(MajestyTest, OkSendsTheChangeOrAsksFirstWhenIntelligenceFalls) {
    Ok();  // nothing lowered
    EXPECT_EQ(f.Notices(), std::vector<std::string>{"Change stat no detected"});
    EXPECT_EQ(g().dialogOpen[DLG_MAJESTY], 0);
    EXPECT_TRUE(SentNames().empty());

    g().OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
    g().dialogs[DLG_MAJESTY].x = 0;
    g().dialogs[DLG_MAJESTY].y = 0;
    // Row 3 is INT, the stat whose fall makes OK open the warning. The plan and the dialog are
    // kept while the question stands, and nothing is sent.
    Lower(3);
    Raise(0);
    Ok();
    EXPECT_NE(g().dialogOpen[DLG_INT_WARNING], 0);
    EXPECT_NE(g().dialogOpen[DLG_MAJESTY], 0);
    EXPECT_EQ(g().statChanges[3], -1);
    EXPECT_TRUE(SentNames().empty());

    // Cancel drops the plan as well as closing the dialog, so the last part starts with INT
    // unchanged and its OK sends at once.
    g().CloseDialogBox(DLG_INT_WARNING);
    DlgMajestyClick(g(), 40, 300);  // cancel
    g().OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
    g().dialogs[DLG_MAJESTY].x = 0;
    g().dialogs[DLG_MAJESTY].y = 0;
    Lower(2);
    Raise(0);
    Ok();
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The body is hex, two digits a byte, so cutting 12 digits drops the six header bytes. What
    // remains is seven 16-bit values, low byte first: 0100 is 1 and ffff is -1.
    EXPECT_EQ(sent[0].name, "MSG_STATS_CHANGE");
    // STR +1, VIT 0, DEX -1, INT 0, MAG 0, CHR 0, one majestic point.
    EXPECT_EQ(sent[0].body.substr(12),
              "01000000ffff000000000000"
              "0100");
    EXPECT_EQ(g().dialogOpen[DLG_MAJESTY], 0);
    EXPECT_EQ(g().statChanges[0], 0);
    EXPECT_EQ(g().majesticPointsSpent, 0);
}

TEST_F(MajestyTest, CancelDropsEverythingAndARightCloseKeepsThePlan) {
    Lower(0);
    // Unlike Cancel, this close leaves the planned changes and their cost in the game, and resets
    // only the dialog state among the fields checked here.
    g().CloseDialogBox(DLG_MAJESTY);  // as a right click closes it
    EXPECT_EQ(g().statChanges[0], -1);
    EXPECT_EQ(g().majesticPointsSpent, 1);
    EXPECT_EQ(g().majestyDialogState, 0);
    g().OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
    g().dialogs[DLG_MAJESTY].x = 0;
    g().dialogs[DLG_MAJESTY].y = 0;
    DlgMajestyClick(g(), 40, 300);
    EXPECT_EQ(g().statChanges[0], 0);
    EXPECT_EQ(g().statPointsLeft, 0);
    EXPECT_EQ(g().majesticPointsSpent, 0);
    EXPECT_EQ(g().dialogOpen[DLG_MAJESTY], 0);
}

TEST_F(MajestyTest, PlannedValuesShowRedBelowAndBlueAboveTheBase) {
    // The planned values become 40 - 1 = 39 and 45 + 1 = 46, numbers that no untouched stat, at
    // 50, can show.
    g().strength = 40;
    g().vitality = 45;
    Lower(0);
    Raise(1);
    TextDrawLog texts(g().display);
    DlgMajestyDraw(g(), 0, 0);
    EXPECT_TRUE(texts.DrawnIn("39", 255, 0, 0));
    EXPECT_TRUE(texts.DrawnIn("46", 0, 0, 255));
    ASSERT_NE(texts.Find("4"), nullptr) << "free majestic points: 5 - 1";
}

// ---- Rebirth ----

class RebirthTest : public ::testing::Test {
  protected:
    RebirthTest() {
        g().display.Init(true, false, false);
        g().maxLevel = 200;
        g().englishText = 1;
        Open();
    }
    CGame& g() { return f.game(); }
    void Open() {
        g().OpenDialogBox(DLG_REBIRTH, 0, 0, 0, nullptr);
        g().dialogs[DLG_REBIRTH].x = 0;
        g().dialogs[DLG_REBIRTH].y = 0;
    }
    // The same point serves both pages: the first click leads to the question, the second confirms
    // it.
    void ClickButton() { DlgRebirthClick(g(), 300, 370); }
    std::vector<std::string> Chats() {
        std::vector<std::string> lines;
        for (const auto& m : f.Sent()) {
            std::string text;
            // The text starts 42 hex digits, or 21 bytes, into the body. Each pair of digits is
            // one character, and the first zero byte ends the text.
            for (size_t i = 42; i + 1 < m.body.size(); i += 2) {
                const char c = static_cast<char>(std::stoi(m.body.substr(i, 2), nullptr, 16));
                if (c == '\0') break;
                text += c;
            }
            lines.push_back(m.name + " " + text);
        }
        return lines;
    }

    DialogFixture f;
};

TEST_F(RebirthTest, ThePriceAndTheButtonFollowTheLevelAndTheRebirthLevel) {
    struct Case {
        int level, rebirthLevel;
        const char* price;
        const char* button;
        std::vector<std::string> sent;
    };
    // At the maximum level of 200 a rebirth costs 2500 contribution for each rebirth level, so
    // level 2 gives 5000, and level 0 is free. Below the maximum the button switches the mode
    // instead, and the price is in gold.
    for (const Case& c :
         {Case{200, 0, "First rebirth is free!", "Start New Rebirth", {"MSG_CHAT /reqrebirth"}},
          Case{200, 2, "5000 Contribution", "Start New Rebirth", {"MSG_CHAT /reqrebirth"}},
          Case{150, 2, "5000 Gold", "Switch Rebirth Mode", {"MSG_CHAT /reqswitch"}}}) {
        SCOPED_TRACE(c.price);
        g().level = c.level;
        g().rebirthLevel = c.rebirthLevel;
        // The confirmed request closed the dialog in the case before, so each case opens it again
        // on its first page.
        Open();
        {
            TextDrawLog texts(g().display);
            DlgRebirthDraw(g(), 0, 0);
            EXPECT_TRUE(texts.Has(c.price));
            EXPECT_TRUE(texts.Has(c.button));
            EXPECT_TRUE(
                texts.Has("While in Rebirth mode, you will have a -20% experience penalty "
                          "for each Rebirth Level until you reach Level 200 again."));
        }
        ClickButton();
        EXPECT_TRUE(Chats().empty());
        {
            // A log of its own for the second draw, so that texts of the first page cannot satisfy
            // these checks.
            TextDrawLog texts(g().display);
            DlgRebirthDraw(g(), 0, 0);
            EXPECT_TRUE(texts.Has("you sure want to perform this operation?"));
            EXPECT_TRUE(texts.Has(c.button));
        }
        ClickButton();
        EXPECT_EQ(Chats(), c.sent);
        EXPECT_EQ(g().dialogOpen[DLG_REBIRTH], 0);
    }
}

// The rebirth level is the server's: the price and the stat bonus are worked out in 64 bits and
// shown whole (worked out by hand).
TEST_F(RebirthTest, ARebirthLevelPastTheThirtyTwoBitEdgeKeepsItsPriceAndBonus) {
    struct Case {
        int32_t rebirthLevel;
        const char* price;
        int64_t bonus;
    };
    // The price is 2500 times the level and the bonus 3 times. Every price here is past
    // 2147483647, as are the last two bonuses: 800000000 * 3 = 2400000000.
    for (const Case& c : {Case{1000000, "2500000000 Contribution", 3000000},
                          Case{800000000, "2000000000000 Contribution", 2400000000},
                          Case{INT32_MAX, "5368709117500 Contribution", 6442450941}}) {
        SCOPED_TRACE(c.price);
        g().level = 200;
        g().rebirthLevel = c.rebirthLevel;
        Open();
        TextDrawLog texts(g().display);
        DlgRebirthDraw(g(), 0, 0);
        EXPECT_TRUE(texts.Has(c.price));
        EXPECT_FALSE(texts.Has("First rebirth is free!"));
        EXPECT_EQ(g().GetRebirthStatBonus(), c.bonus);
        // The level-up points take the bonus too.
        g().OpenDialogBox(DLG_LEVEL_UP, 0, 0, 0, nullptr);
        g().CloseDialogBox(DLG_LEVEL_UP);
    }
}

TEST_F(RebirthTest, ALevelLostBeforeTheConfirmationSendsNothing) {
    g().level = 200;
    ClickButton();
    // The level falls between the two clicks, so the confirming click has to check it again: it
    // sends no request, leaves the dialog open and writes the reason to the event lines.
    g().level = 199;
    ClickButton();
    EXPECT_TRUE(Chats().empty());
    EXPECT_NE(g().dialogOpen[DLG_REBIRTH], 0);
    bool asked = false;
    // All the lines are searched, so the test does not depend on which one the message lands in.
    for (const CEventLine& line : g().upperEventLines) {
        asked = asked || std::strcmp(line.text, "You need to be level 200 to be reborn!") == 0;
    }
    EXPECT_TRUE(asked);
}

TEST_F(RebirthTest, TheSpanishFlagSwitchesEveryText) {
    g().level = 200;
    g().rebirthLevel = 1;
    DlgRebirthClick(g(), 310, 20);
    EXPECT_EQ(g().englishText, 0);
    TextDrawLog texts(g().display);
    DlgRebirthDraw(g(), 0, 0);
    // The accented letter is the single byte F3, as in Latin-1, and not a UTF-8 pair. The price is
    // 2500 * 1.
    EXPECT_TRUE(texts.Has("2500 Contribuci\xF3n"));
    EXPECT_TRUE(texts.Has("Iniciar Nuevo Rebirth"));
    EXPECT_FALSE(texts.Has("Requirements:"));
    DlgRebirthClick(g(), 280, 20);
    EXPECT_EQ(g().englishText, 1);
}

}  // namespace
