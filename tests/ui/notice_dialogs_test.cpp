// The notice and text dialogs: the INT warning's buttons and the message its Yes sends, the
// text page's wheel, thumb and drag band and its rows with empty lines, the NPC talk's buttons
// by mode with what accept and decline send, the help menu's topics; and their lines and
// buttons drawn on the sample art.
#include "ui/notice_dialogs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "media/bitmap_font.h"
#include "support/sprite_draw_log.h"
#include "ui/dialog_fixture.h"
#include "ui/sample_game.h"
#include "ui/ui.h"

namespace {

using dialog_test::DialogFixture;
using dialog_test::SampleGame;
using test_support::SpriteDrawLog;

// The draws of one sprite slot, in order; empty slots are recorded by slot number.
std::vector<SpriteDrawLog::Draw> DrawsOf(const SpriteDrawLog& log, const CGame& game, int slot) {
    std::vector<SpriteDrawLog::Draw> out;
    for (const SpriteDrawLog::Draw& draw : log.draws) {
        // Empty slots share the null sprite pointer, so for them the pointer says nothing and the
        // recorded slot number has to match as well.
        if (draw.sprite == game.SpriteAt(slot) && (draw.sprite != nullptr || draw.slot == slot)) {
            out.push_back(draw);
        }
    }
    return out;
}

// Fills a line list from index 0; null stands for a missing entry.
void SetLines(TextLines& lines, std::initializer_list<const char*> texts) {
    // The list is emptied first, so entries of an earlier, longer list cannot remain behind the
    // new ones and be counted as rows.
    for (auto& line : lines) line.reset();
    size_t i = 0;
    for (const char* text : texts) {
        // A null text skips the assignment, but the index still moves on, which leaves a gap in
        // the list. Nothing checks the index, so the texts given must not outnumber the entries of
        // the list.
        if (text != nullptr) lines[i] = std::make_unique<CMsg>(0, text, 0);
        ++i;
    }
}

// n lines "Line 0" ... as a content page.
std::string Page(int n, const char* first = nullptr) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        char line[32];
        std::snprintf(line, sizeof line, "Line %d\n", i);
        text += (i == 0 && first != nullptr) ? std::string(first) + "\n" : line;
    }
    return text;
}

// ---- INT warning ----

class IntWarningTest : public ::testing::Test {
  protected:
    // The majesty dialog is opened before the warning, so the warning lies on top, where it gets
    // the clicks and is drawn last. The pending changes are STR +1, INT -3 and MAG +2, with
    // nonzero point counts beside them so that clearing them shows.
    IntWarningTest() {
        game.OpenDialogBox(DLG_MAJESTY, 0, 0, 0, nullptr);
        const int16_t changes[6] = {1, 0, 0, -3, 2, 0};
        for (int i = 0; i < 6; ++i) game.statChanges[i] = changes[i];
        game.majesticPointsSpent = 3;
        game.statPointsLeft = 4;
        game.OpenDialogBox(DLG_INT_WARNING, 0, 0, 0, nullptr);
        // Reading the click count starts it again from zero, so the tests count just their own
        // clicks.
        f.Clicks();
    }
    // Offsets are from the box's corner, and the click goes through the general dispatch, so which
    // dialog lies on top matters as it does in play.
    void Click(int dx, int dy) { DispatchDialogClick(game, Box().x + dx, Box().y + dy); }
    const CDialogBox& Box() { return game.dialogs[DLG_INT_WARNING]; }

    // The fixture has to be declared before the reference: members are initialised in the order of
    // declaration, and game is taken from f.
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(IntWarningTest, YesSendsThePendingChangesAndClearsThemWithThePointsLeft) {
    Click(104, 90);  // the far corner of Yes
    const std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    // The first six bytes are the head. The little-endian values after it are 0100 for +1 STR, two
    // zeros, fdff for -3 INT, 0200 for +2 MAG, a zero, and 0300 for the three majestic points.
    EXPECT_EQ(sent[0].name, "MSG_STATS_CHANGE");
    // STR, VIT, DEX, INT, MAG, CHR as int16, then the majestic points spent.
    EXPECT_EQ(sent[0].body, test_support::Hex("93ac0000 0000 0100 0000 0000 fdff 0200 0000 0300"));
    for (const int16_t change : game.statChanges) EXPECT_EQ(change, 0);
    // The four points left are not part of the message, yet Yes drops them together with the
    // changes it has sent.
    EXPECT_EQ(game.statPointsLeft, 0);
    EXPECT_EQ(game.majesticPointsSpent, 0);
    EXPECT_EQ(game.dialogOpen[DLG_MAJESTY], 0);
    EXPECT_EQ(game.dialogOpen[DLG_INT_WARNING], 0);
    EXPECT_EQ(f.Clicks(), 1);
}

TEST_F(IntWarningTest, NoClosesSilentlyAndTheRestOfTheBoxDoesNothing) {
    struct Case {
        const char* name;
        int dx, dy;
        bool closes;
    };
    // The cases share the one warning opened by the constructor, so the case that closes it has to
    // come last.
    const Case cases[] = {
        {"between the buttons", 137, 80, false},
        {"below Yes", 60, 91, false},
        {"the lines", 100, 30, false},
        {"No", 170, 70, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(c.dx, c.dy);
        EXPECT_EQ(game.dialogOpen[DLG_INT_WARNING], c.closes ? 0 : 1);
    }
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(f.Clicks(), 0);
    // No leaves the pending changes and the points as they were, and the majesty dialog stays open
    // with them.
    EXPECT_EQ(game.statChanges[3], -3);
    EXPECT_EQ(game.statPointsLeft, 4);
    EXPECT_EQ(game.dialogOpen[DLG_MAJESTY], 1);
}

TEST_F(IntWarningTest, EachButtonLightsOnlyUnderTheMouse) {
    struct Case {
        const char* name;
        int dx, dy;
        int yesFrame, noFrame;
    };
    // A lit button's frame is one above its unlit one: 18 and 19 for Yes, 2 and 3 for No. Both
    // edges belong to a button, so Yes spans columns 30 to 104 and rows 70 to 90, and column 105
    // is already outside.
    const Case cases[] = {
        {"elsewhere", 0, 0, 18, 2},         {"Yes corner", 30, 70, 19, 2},
        {"Yes far corner", 104, 90, 19, 2}, {"past Yes", 105, 90, 18, 2},
        {"No far corner", 244, 90, 18, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log has to exist before the drawing it records, and a new one for each case keeps
        // the counts below to a single frame.
        SpriteDrawLog log;
        DrawOpenDialogs(game, Box().x + c.dx, Box().y + c.dy, 0, 0);
        const std::vector<SpriteDrawLog::Draw> background = DrawsOf(log, game, 60);
        ASSERT_EQ(background.size(), 1u);
        EXPECT_EQ(background[0].frame, 2);
        std::vector<SpriteDrawLog::Draw> buttons = DrawsOf(log, game, 71);
        // The majesty dialog under the warning draws its two buttons first.
        ASSERT_EQ(buttons.size(), 4u);
        buttons.erase(buttons.begin(), buttons.begin() + 2);
        EXPECT_EQ(buttons[0].frame, c.yesFrame);
        EXPECT_EQ(buttons[0].x, Box().x + 30);
        EXPECT_EQ(buttons[1].frame, c.noFrame);
        EXPECT_EQ(buttons[1].x, Box().x + 170);
        EXPECT_EQ(buttons[1].y, Box().y + 70);
    }
}

// ---- Text page ----

class TextPageTest : public ::testing::Test {
  protected:
    // A page of n lines, open and topmost.
    void OpenPage(int n) {
        game.CloseDialogBox(DLG_TEXT);
        // The page has to be in the tree before the dialog opens, since opening it with 900 loads
        // its lines from contents900.txt.
        f.tree().Write("contents/contents900.txt", Page(n));
        game.OpenDialogBox(DLG_TEXT, 900, 0, 0, nullptr);
    }
    CDialogBox& Box() { return game.dialogs[DLG_TEXT]; }

    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(TextPageTest, TheWheelScrollsTwoLinesANotchOnlyOnALongTopmostPage) {
    struct Case {
        const char* name;
        int lines;
        int16_t viewBefore;
        int wheel;
        bool topmost;
        int16_t viewAfter;
    };
    // A line takes 60 units of wheel and the rest is cut off, so 120 moves two lines and 59 none.
    // The page shows 17 lines, so 30 lines have 13 as their last first line: from 12, a wheel of
    // -240 would reach 16 and is held at 13.
    const Case cases[] = {
        {"a notch up", 30, 5, 120, true, 3},
        {"a notch down", 30, 5, -120, true, 7},
        {"59 is not a line", 30, 5, 59, true, 5},
        {"not past the top", 30, 1, 240, true, 0},
        {"not past the last page", 30, 12, -240, true, 13},
        {"under another dialog", 30, 5, 120, false, 5},
        {"exactly one page", 17, 0, -120, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage(c.lines);
        // The dialog opened last is the topmost, so the help menu takes the wheel away from the
        // page.
        if (!c.topmost) game.OpenDialogBox(DLG_HELP_MENU, 0, 0, 0, nullptr);
        // The view is set after the page is opened, because a newly opened page starts at its top.
        Box().view = c.viewBefore;
        // The wheel is handled while drawing, so a single draw call both scrolls the page and
        // shows it.
        DrawOpenDialogs(game, 0, 0, c.wheel, 0);
        EXPECT_EQ(Box().view, c.viewAfter);
        game.CloseDialogBox(DLG_HELP_MENU);
    }
}

TEST_F(TextPageTest, TheThumbFollowsTheViewAndAPageOfSeventeenLinesHasNone) {
    struct Case {
        int lines;
        int16_t view;
        int thumbY;  // -1: no thumb
    };
    // 274 pixels over the 13 first lines a 30-line page can show, rounded.
    const Case cases[] = {{30, 0, 35}, {30, 5, 35 + 105}, {30, 13, 35 + 274}, {17, 0, -1}};
    for (const Case& c : cases) {
        // For view 5 of 30 lines, 5 * 274 / 13 is 105.4, so the thumb stands 105 pixels below its
        // top position, at row 140 of the box.
        SCOPED_TRACE(testing::Message() << c.lines << " lines from " << c.view);
        OpenPage(c.lines);
        Box().view = c.view;
        SpriteDrawLog log;
        DrawOpenDialogs(game, 0, 0, 0, 0);
        std::vector<SpriteDrawLog::Draw> thumbs;
        for (const SpriteDrawLog::Draw& draw : DrawsOf(log, game, 61)) {
            // Slot 61 holds more than the thumb, such as the talk's background at frame 2, so the
            // frame number has to pick it out.
            if (draw.frame == 7) thumbs.push_back(draw);
        }
        if (c.thumbY < 0) {
            EXPECT_TRUE(thumbs.empty());
            continue;
        }
        ASSERT_EQ(thumbs.size(), 1u);
        EXPECT_EQ(thumbs[0].x, Box().x + 242);
        EXPECT_EQ(thumbs[0].y, Box().y + c.thumbY);
    }
}

// The text page maps row 35 of its band to line 0, the NPC talk row 40.
TEST_F(TextPageTest, DraggingTheBandMovesBothTextListsAndAShortListLetsGo) {
    f.tree().Write("contents/contents21.txt", Page(30));
    struct Case {
        const char* name;
        int id;
        int lines;
        int dx, dy;
        int left;
        int16_t viewAfter;
        int32_t draggingAfter;
    };
    const Case cases[] = {
        {"text near the top", DLG_TEXT, 30, 250, 57, 1, 1, 1},
        {"talk near the top", DLG_NPC_TALK, 30, 250, 57, 1, 0, 1},
        {"text at the bottom", DLG_TEXT, 30, 250, 320, 1, 13, 1},
        {"talk at the bottom", DLG_NPC_TALK, 30, 250, 320, 1, 13, 1},
        {"button up", DLG_TEXT, 30, 250, 320, 0, 5, 0},
        {"beside the band", DLG_TEXT, 30, 239, 320, 1, 5, 0},
        {"a page of 17 lines", DLG_TEXT, 17, 250, 320, 1, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.id == DLG_TEXT) {
            OpenPage(c.lines);
        } else {
            game.CloseDialogBox(DLG_NPC_TALK);
            game.OpenDialogBox(DLG_NPC_TALK, 0, 1, 0, nullptr);
        }
        CDialogBox& box = game.dialogs[c.id];
        // The press on the thumb takes the mouse for the band.
        EXPECT_EQ(DispatchDialogPress(game, box.x + 250, box.y + 100, 1), -1);
        EXPECT_EQ(box.scrollDragging, 1);
        // The view is set after the press and before the drag. Where the drag is let go it stays
        // 5, even on the page of 17 lines, so letting go does not touch the view.
        box.view = 5;
        // The drag goes on while drawing: the draw call gets the mouse and the state of its left
        // button, moves the view, and ends the drag when the button is up or the mouse has left
        // the band.
        DrawOpenDialogs(game, box.x + c.dx, box.y + c.dy, 0, c.left);
        EXPECT_EQ(box.view, c.viewAfter);
        EXPECT_EQ(box.scrollDragging, c.draggingAfter);
        game.CloseDialogBox(c.id);
    }
}

TEST_F(TextPageTest, EmptyLinesKeepTheirRowsSoTheLastLineCanBeReached) {
    game.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
    // 20 rows: an empty text and a missing entry among them.
    SetLines(game.textDialogLines,
             {"Top", "",    nullptr, "L3",  "L4",  "L5",  "L6",  "L7",  "L8",  "L9",
              "L10", "L11", "L12",   "L13", "L14", "L15", "L16", "L17", "L18", "Last"});
    EXPECT_EQ(TextListRows(game.textDialogLines), 20);
    // A wheel of -1200 asks for 20 lines and is held at 20 - 17 = 3. Were the two empty rows not
    // counted, the view would stop at 1 and the last lines stay out of reach.
    DrawOpenDialogs(game, 0, 0, -1200, 0);
    EXPECT_EQ(Box().view, 3);
    // Missing entries after the last line do not count; a list with none has no rows.
    game.textDialogLines[19].reset();
    EXPECT_EQ(TextListRows(game.textDialogLines), 19);
    SetLines(game.textDialogLines, {});
    EXPECT_EQ(TextListRows(game.textDialogLines), 0);
}

TEST_F(TextPageTest, TheCloseButtonTakesClicksStrictlyInsideItsRow) {
    struct Case {
        const char* name;
        int dx, dy;
        bool closes;
    };
    // The rows that take the click are 293 to 311, without the edges 292 and 312, while the
    // columns 154 and 228 are both included. The buttons of the NPC talk differ: they take clicks
    // on rows 292 and 312 too.
    const Case cases[] = {
        {"on its top edge", 190, 292, false}, {"on its bottom edge", 190, 312, false},
        {"left of it", 153, 300, false},      {"its left column", 154, 300, true},
        {"its right column", 228, 300, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenPage(3);
        // Clicks counted while the page was opened are dropped here, so the check below sees this
        // click alone.
        f.Clicks();
        DispatchDialogClick(game, Box().x + c.dx, Box().y + c.dy);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], c.closes ? 0 : 1);
        EXPECT_EQ(f.Clicks(), c.closes ? 1 : 0);
    }
}

// ---- NPC talk ----

class NpcTalkTest : public ::testing::Test {
  protected:
    NpcTalkTest() { f.tree().Write("contents/contents21.txt", Page(5)); }
    // The talk of file 21 in a mode.
    void Open(int mode) {
        // A case that does not close the talk leaves it open, so it is closed before it is opened
        // in the next mode.
        game.CloseDialogBox(DLG_NPC_TALK);
        // The mode chooses the buttons, and the value 1 after it chooses the page contents21.txt.
        game.OpenDialogBox(DLG_NPC_TALK, mode, 1, 0, nullptr);
        f.Clicks();
    }
    void Click(int dx, int dy) { DispatchDialogClick(game, Box().x + dx, Box().y + dy); }
    CDialogBox& Box() { return game.dialogs[DLG_NPC_TALK]; }

    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(NpcTalkTest, AcceptSendsTheQuestOfferAcceptAndDeclineOnlyCloses) {
    Open(1);
    Click(30, 292);
    std::vector<test_support::DecodedMessage> sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_COMMON_COMMAND");
    // The common command with no values: the head, three zero values and the time.
    ASSERT_EQ(sent[0].body.size(), 2u * 27);
    // The 46 hex digits are the first 23 bytes: the message id, the sub-code 36ac, the player's
    // cell 0, 0, a zero byte and three zero values of four bytes. The last four bytes are the
    // time, which is not compared because the clock is not set here.
    EXPECT_EQ(sent[0].body.substr(0, 46),
              test_support::Hex("14ac0000 36ac 0000 0000 00 00000000 00000000 00000000"));
    EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK], 0);
    EXPECT_EQ(f.Clicks(), 1);

    Open(1);
    Click(228, 312);  // decline's far corner
    // The accept message was taken out by the earlier call to Sent, so an empty list here means
    // that decline sent nothing.
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK], 0);
    EXPECT_EQ(f.Clicks(), 1);
}

TEST_F(NpcTalkTest, TheRightButtonClosesInTheFirstThreeModesAndAcceptOnlyOffers) {
    struct Case {
        const char* name;
        int mode;
        int dx, dy;
        bool closes;
    };
    // Mode 2 closes from two places: the usual place of the right button and the word "Next" drawn
    // above it. In mode 0 the place of accept is dead, and mode 3 has no button to click.
    const Case cases[] = {
        {"close", 0, 154, 292, true},
        {"next's mode", 2, 200, 300, true},
        {"next, on the word itself", 2, 212, 278, true},
        {"right of next", 2, 279, 278, false},
        {"a mode without buttons", 3, 200, 300, false},
        {"accept's place without an offer", 0, 60, 300, false},
        {"the lines", 1, 120, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mode);
        Click(c.dx, c.dy);
        EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK], c.closes ? 0 : 1);
        EXPECT_EQ(f.Clicks(), c.closes ? 1 : 0);
    }
    EXPECT_TRUE(f.Sent().empty());
    EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK_EXTRA], 0);  // the talk had text
}

TEST_F(NpcTalkTest, ButtonsAreDrawnByModeAndLitUnderTheMouse) {
    struct Draw {
        int frame, dx;
    };
    struct Case {
        const char* name;
        int mode;
        int dx, dy;
        std::vector<Draw> buttons;
    };
    // The close button is not lit on its top edge, row 292, although a click there does close the
    // talk; accept and decline are lit on their edges. The right button stands at column 154 in
    // modes 0 and 1, with its own pair of frames in each.
    const Case cases[] = {
        {"close", 0, 0, 0, {{0, 154}}},
        {"close lit", 0, 154, 300, {{1, 154}}},
        {"close on its top edge", 0, 190, 292, {{0, 154}}},
        {"accept and decline", 1, 0, 0, {{32, 30}, {40, 154}}},
        {"accept lit", 1, 30, 292, {{33, 30}, {40, 154}}},
        {"decline lit at its corner", 1, 228, 312, {{32, 30}, {41, 154}}},
        {"next has no sprite button", 2, 0, 0, {}},
        {"a mode without buttons", 4, 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.mode);
        SpriteDrawLog log;
        DrawOpenDialogs(game, Box().x + c.dx, Box().y + c.dy, 0, 0);
        const std::vector<SpriteDrawLog::Draw> background = DrawsOf(log, game, 61);
        ASSERT_EQ(background.size(), 1u);
        EXPECT_EQ(background[0].frame, 2);
        const std::vector<SpriteDrawLog::Draw> buttons = DrawsOf(log, game, 71);
        // The sizes have to agree before the loop, which uses one index for both lists.
        ASSERT_EQ(buttons.size(), c.buttons.size());
        for (size_t i = 0; i < buttons.size(); ++i) {
            EXPECT_EQ(buttons[i].frame, c.buttons[i].frame);
            EXPECT_EQ(buttons[i].x, Box().x + c.buttons[i].dx);
            EXPECT_EQ(buttons[i].y, Box().y + 292);
        }
    }
}

TEST_F(NpcTalkTest, ATalkWithoutTextOpensTheExtraDialogFromItsLowerBand) {
    struct Case {
        const char* name;
        bool withText;
        int dx, dy;
        bool opens;
    };
    // The band covers columns 20 to 238 and rows 255 to 270, edges included; 258 is the width of
    // the box. The talk itself stays open whether or not the extra dialog opens.
    const Case cases[] = {
        {"top left of the band", false, 20, 255, true},
        {"bottom right of the band", false, 258 - 20, 270, true},
        {"right of the band", false, 258 - 19, 260, false},
        {"below the band", false, 100, 271, false},
        {"a talk with text", true, 100, 260, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.CloseDialogBox(DLG_NPC_TALK_EXTRA);
        game.CloseDialogBox(DLG_NPC_TALK);
        // Value 1 finds the page written by the constructor, while 241 opens the talk without
        // text.
        game.OpenDialogBox(DLG_NPC_TALK, 0, c.withText ? 1 : 241, 0, nullptr);
        Click(c.dx, c.dy);
        EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK_EXTRA], c.opens ? 1 : 0);
        EXPECT_EQ(game.dialogOpen[DLG_NPC_TALK], 1);
    }
}

// ---- Help menu ----

class HelpMenuTest : public ::testing::Test {
  protected:
    HelpMenuTest() {
        for (const int page : kPages) {
            char path[40];
            char first[16];
            std::snprintf(path, sizeof path, "contents/contents%d.txt", page);
            std::snprintf(first, sizeof first, "Page %d", page);
            // Each page starts with its own number, so the first line shown tells which file was
            // loaded. Page 901 gets 30 lines so that it can scroll; the others have three.
            f.tree().Write(path, Page(page == 901 ? 30 : 3, first));
        }
        game.OpenDialogBox(DLG_HELP_MENU, 0, 0, 0, nullptr);
    }
    void Click(int dx, int dy) {
        const CDialogBox& box = game.dialogs[DLG_HELP_MENU];
        DispatchDialogClick(game, box.x + dx, box.y + dy);
    }
    std::string FirstLine() {
        // A missing first line gives an empty text, which matches no page, so the comparison fails
        // instead of reading through a null pointer.
        return game.textDialogLines[0] ? game.textDialogLines[0]->text.get() : "";
    }

    // The pages of the fourteen topics, top to bottom.
    static constexpr int kPages[14] = {1000, 900, 901, 902, 903, 904, 905,
                                       906,  907, 908, 909, 910, 911, 912};
    DialogFixture f;
    CGame& game = f.game();
};

TEST_F(HelpMenuTest, EachTopicRowOpensItsPageAndInterfaceLeavesTheHelpPending) {
    for (int k = 0; k < 14; ++k) {
        SCOPED_TRACE(kPages[k]);
        // The flag is cleared before each click, since otherwise the 1 left by page 903 would
        // still be there for the topics after it.
        game.helpDialogPending = 0;
        // The row's last pixel row and its right edge still belong to it.
        Click(248, 50 + 15 * k + 14);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
        EXPECT_EQ(FirstLine(), "Page " + std::to_string(kPages[k]));
        EXPECT_EQ(game.helpDialogPending, kPages[k] == 903 ? 1 : 0);
        EXPECT_EQ(game.dialogOpen[DLG_HELP_MENU], 1);
    }
    // Outside the rows nothing opens.
    game.CloseDialogBox(DLG_TEXT);
    // These points lie one pixel outside the left, right, top and bottom edges of the list; the
    // last is row 260, just after the fourteenth topic ends at 259.
    for (const auto& [dx, dy] : {std::pair{24, 60}, std::pair{249, 60}, std::pair{100, 49},
                                 std::pair{100, 50 + 15 * 14}}) {
        Click(dx, dy);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], 0) << dx << ", " << dy;
    }
}

TEST_F(HelpMenuTest, ATopicReplacesTheShownPageAndStartsAtItsTop) {
    Click(100, 50 + 15 * 2);  // "How to move": 30 lines
    // View 9 is possible on the page of 30 lines but lies past the end of the next one, so a view
    // carried over would show nothing.
    game.dialogs[DLG_TEXT].view = 9;
    Click(100, 50 + 15 * 7);  // "Guilds": 3 lines
    EXPECT_EQ(FirstLine(), "Page 906");
    EXPECT_EQ(game.dialogs[DLG_TEXT].view, 0);
    // Three rows also mean that no line of the longer page is left behind the new ones.
    EXPECT_EQ(TextListRows(game.textDialogLines), 3);
}

TEST_F(HelpMenuTest, TheCloseButtonClosesTheMenuWithTheClick) {
    f.Clicks();
    Click(200, 292);  // the button's top edge is not part of it
    EXPECT_EQ(game.dialogOpen[DLG_HELP_MENU], 1);
    Click(200, 300);
    EXPECT_EQ(game.dialogOpen[DLG_HELP_MENU], 0);
    // One click counted for the two presses means that the one on the edge made none.
    EXPECT_EQ(f.Clicks(), 1);
}

// ---- On the sample art ----

class NoticeDialogsOnSampleArt : public dialog_test::SampleArtSuite {
  protected:
    void SetUp() override {
        // The game is shared by the suite, so the picture and the see-through setting of the test
        // before would carry over. If the font is missing, the assertion ends the setup and the
        // test body is not run.
        game().display.ClearDrawSurface();
        game().transparentDialogs = 0;
        ASSERT_NE(game().display.font, nullptr) << "display font not found";
    }

    // The first row, from the top, that holds a pixel of the colour inside the box; -1 none.
    static int FirstRowOf(uint16_t colour, int left, int top, int right, int bottom) {
        // Both ends of the box are included. Pixel reads the surface without checking bounds, so
        // the box has to lie on the 800x600 screen.
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (sample->Pixel(x, y) == colour) return y;
            }
        }
        return -1;
    }
};

TEST_F(NoticeDialogsOnSampleArt, TheTextPageColoursItsLinesAndKeepsTheRowsOfEmptyOnes) {
    CGame& g = game();
    g.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
    SetLines(g.textDialogLines, {";Dark line", "", nullptr, "_White line", "Plain line"});
    const CDialogBox& box = g.dialogs[DLG_TEXT];
    const int x = box.x;
    const int y = box.y;
    // Calling the dialog's own draw function leaves the other dialogs out of the picture whose
    // pixels are read.
    DlgTextDraw(g, 0, 0, 0, 0);
    // The parchment's brown edge at the corner, the close button unlit (its black edge).
    EXPECT_EQ(sample->Pixel(x, y), sample->Colour(152, 123, 54));
    EXPECT_EQ(sample->Pixel(x + 154, y + 292), sample->Colour(0, 0, 0));

    // Each line's ink starts within its own row of 13 pixels from row 50.
    struct Line {
        const char* name;
        int row;
        uint16_t colour;
    };
    // The row is the index in the list above: the two empty entries take rows 1 and 2, so the
    // white line is in row 3. A leading ';' or '_' chooses the colour.
    const Line lines[] = {
        {"';' line", 0, sample->Colour(4, 0, 50)},
        {"'_' line", 3, sample->Colour(255, 255, 255)},
        {"plain line", 4, sample->Colour(45, 25, 25)},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.name);
        const int top = y + 50 + 13 * line.row;
        // The search starts at the top of the first line, not at the line's own row, so the colour
        // turning up too early fails as well. For row 3 the first ink has to lie between y + 89
        // and y + 101.
        const int first = FirstRowOf(line.colour, x + 24, y + 50, x + 236, y + 50 + 13 * 17);
        EXPECT_GE(first, top);
        EXPECT_LT(first, top + 13);
    }
    // The two empty rows between the first line and the fourth hold no ink at all.
    const uint16_t parchment = sample->Pixel(x + 30, y + 50 + 13 + 6);
    // The rows checked run from y + 67, four pixels into the first empty row, to y + 88, the last
    // one above the white line.
    for (int row = y + 50 + 13 + 4; row < y + 50 + 13 * 3; ++row) {
        for (int col = x + 24; col <= x + 236; ++col) {
            ASSERT_EQ(sample->Pixel(col, row), parchment) << col << ", " << row;
        }
    }

    // See-through dialogs show every line black, the ';' line with its ';'.
    g.display.ClearDrawSurface();
    g.transparentDialogs = 1;
    SetLines(g.textDialogLines, {";Dark line"});
    DlgTextDraw(g, 0, 0, 0, 0);
    const int black = FirstRowOf(sample->Colour(0, 0, 0), x + 24, y + 50, x + 236, y + 63);
    EXPECT_GE(black, y + 50);
    EXPECT_EQ(FirstRowOf(sample->Colour(4, 0, 50), x, y, x + 258, y + 339), -1);
    // The close button lit under the mouse: its white edge.
    DlgTextDraw(g, x + 190, y + 300, 0, 0);
    EXPECT_EQ(sample->Pixel(x + 154, y + 292), sample->Colour(255, 255, 255));
    // The shared game outlives the test, so the dialog is closed again for the tests that follow.
    g.CloseDialogBox(DLG_TEXT);
}

TEST_F(NoticeDialogsOnSampleArt, TheNpcTalkShowsItsLinesOnlyWhenOpenedWithText) {
    CGame& g = game();
    const uint16_t dark = sample->Colour(4, 0, 50);
    // Opened without text, the lines that are there are not shown.
    g.OpenDialogBox(DLG_NPC_TALK, 0, 241, 0, nullptr);
    SetLines(g.npcTalkLines, {"Hello", nullptr, "traveller"});
    const CDialogBox& box = g.dialogs[DLG_NPC_TALK];
    const int x = box.x;
    const int y = box.y;
    DlgNpcTalkDraw(g, 0, 0, 0);
    EXPECT_EQ(FirstRowOf(dark, x, y + 57, x + box.width, y + 57 + 15 * 17), -1);
    // With text: rows 15 pixels apart from row 57; the missing entry keeps its row.
    g.dialogs[DLG_NPC_TALK].values[0] = 3;
    g.display.ClearDrawSurface();
    DlgNpcTalkDraw(g, 0, 0, 0);
    EXPECT_GE(FirstRowOf(dark, x, y + 57, x + box.width, y + 71), y + 57);
    // The second row covers y + 72 to y + 86. The search starts two pixels into it and has to find
    // no ink, as its entry is missing.
    EXPECT_EQ(FirstRowOf(dark, x, y + 57 + 15 + 2, x + box.width, y + 57 + 30 - 1), -1);
    const int third = FirstRowOf(dark, x, y + 57 + 30, x + box.width, y + 57 + 45);
    EXPECT_GE(third, y + 57 + 30);
    // The "Next" of mode 2 brightens while the mouse is on the word, and only there.
    g.dialogs[DLG_NPC_TALK].mode = 2;
    struct Mouse {
        const char* name;
        int x, y;
        bool lit;
    };
    // Row 300 still closes the talk when clicked in mode 2, but it does not light the word, which
    // has a smaller area of its own.
    const Mouse mice[] = {
        {"away", 0, 0, false},
        {"on the word", x + 200, y + 275, true},
        {"below the word", x + 200, y + 300, false},
    };
    for (const Mouse& m : mice) {
        SCOPED_TRACE(m.name);
        SpriteDrawLog log;
        DlgNpcTalkDraw(g, m.x, m.y, 0);
        const std::vector<SpriteDrawLog::Draw> glyphs = DrawsOf(log, g, SPRITE_FONT_TITLE);
        ASSERT_FALSE(glyphs.empty());
        EXPECT_EQ(glyphs[0].x, x + 190 + 1);  // the edge copy of 'N' first
        EXPECT_EQ(glyphs[0].y, y + 270);
        // The draw after the edge copy carries the colour of the word: its third tint value is 20
        // when lit and 7 otherwise.
        EXPECT_EQ(glyphs[1].tint[2], m.lit ? 20 : 7);
    }
    g.CloseDialogBox(DLG_NPC_TALK);
}

TEST_F(NoticeDialogsOnSampleArt, TheHelpMenuLightsTheTopicUnderTheMouse) {
    CGame& g = game();
    g.OpenDialogBox(DLG_HELP_MENU, 0, 0, 0, nullptr);
    const CDialogBox& box = g.dialogs[DLG_HELP_MENU];
    // The mouse is five pixels into the fourth topic, which covers rows 95 to 109 of the box. The
    // search for white starts at the first topic, so a lit topic above the right one would fail
    // the check.
    DlgHelpMenuDraw(g, box.x + 100, box.y + 50 + 15 * 3 + 5);
    const int white = FirstRowOf(sample->Colour(255, 255, 255), box.x + 25, box.y + 50, box.x + 248,
                                 box.y + 50 + 15 * 14);
    EXPECT_GE(white, box.y + 50 + 15 * 3);
    EXPECT_LT(white, box.y + 50 + 15 * 4);
    // The first topic, away from the mouse, keeps its dark colour.
    EXPECT_GE(FirstRowOf(sample->Colour(4, 0, 50), box.x, box.y + 50, box.x + 258, box.y + 64),
              box.y + 50);
    g.CloseDialogBox(DLG_HELP_MENU);
}

}  // namespace
