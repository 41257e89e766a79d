// The event menu's totals and schedule, the running events' line, the Deathmatch list, the kill
// list with its filters and wheel, the Counter notices, and the status and resurrection dialogs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/event_dialogs.h"
#include "features/features.h"
#include "kit/dialog_table.h"
#include "net/notify_codes.h"
#include "platform/clock.h"
#include "ui/dialog_fixture.h"

namespace {

using dialog_test::DialogFixture;
using test_support::MessageBytes;

// An event is next only if its hour is later than the current one: at 12 on Sunday the 12 o'clock
// event is already due, so the answer is the one at 13. With none left that day, the search goes
// on to the next day, and Saturday (6) wraps round to Sunday (0).
TEST(EventSchedule, TheNextEventIsTheFirstOfTheDayNotYetDue) {
    struct Case {
        int weekday, hour;
        const char* text;
    };
    for (const Case& c : {Case{0, 22, "Summon Event - 10 Hs - Monday (Lunes)"},
                          Case{2, 21, "Quest x 2 - 22 Hs - Tuesday (Martes)"},
                          Case{0, 0, "Summon Event - 12 Hs - Sunday (Domingo)"},
                          Case{0, 12, "Quest x 2 - 13 Hs - Sunday (Domingo)"},
                          Case{6, 23, "Summon Event - 12 Hs - Sunday (Domingo)"},
                          Case{5, 21, "Abaddon - 22 Hs - Friday (Viernes)"}}) {
        EXPECT_STREQ(NextScheduledEvent(c.weekday, c.hour), c.text) << c.weekday << " " << c.hour;
    }
}

TEST(EventSchedule, TheMenuReadsTheFakeClocksDayOfTheWeek) {
    DialogFixture f;
    CGame& g = f.game();
    platform::LocalTime sunday;
    sunday.weekday = 0;
    sunday.hour = 22;
    // The schedule is looked up by weekday and hour, so the minutes have no effect on the line.
    sunday.minute = 30;
    f.host().fakeClock().SetLocal(sunday);
    EXPECT_EQ(g.host.clock().Local().weekday, 0);
    g.OpenDialogBox(DLG_EVENT_MENU, 0, 0, 0, nullptr);
    DlgEventMenuDraw(g, 0, 0);  // draws the schedule's line without a running event
}

TEST(EventMenu, TotalsLeaveWorldWarIIOutAndStayOnceSomethingWasPlayed) {
    DialogFixture f;
    CGame& g = f.game();
    g.OpenDialogBox(DLG_EVENT_MENU, 0, 0, 0, nullptr);
    DlgEventMenuDraw(g, 0, 0);
    // A total of 0 counts as not yet summed, so wins that arrive after this first frame are still
    // picked up by a later one.
    EXPECT_EQ(g.eventTotals[0], 0);
    g.aresdenEventWins[1] = 2;
    g.elvineEventWins[7] = 3;
    g.eventDraws[2] = 1;
    g.aresdenEventWins[8] = 50;  // World War II
    DlgEventMenuDraw(g, 0, 0);
    // The order is all played, first town's wins, second town's wins, draws: 2 + 3 + 1 = 6. The 50
    // at index 8 is in none of them.
    EXPECT_EQ(
        (std::vector<int>{g.eventTotals[0], g.eventTotals[1], g.eventTotals[2], g.eventTotals[3]}),
        (std::vector<int>{6, 2, 3, 1}));
    g.aresdenEventWins[1] = 9;
    DlgEventMenuDraw(g, 0, 0);
    // The overall total is no longer 0, so drawing keeps the sums it has and the new 9 stays out
    // until the box is opened again.
    EXPECT_EQ(g.eventTotals[1], 2);
    g.OpenDialogBox(DLG_EVENT_MENU, 0, 0, 0, nullptr);  // raising clears them
    DlgEventMenuDraw(g, 0, 0);
    EXPECT_EQ(g.eventTotals[1], 9);
}

// The counts arrive sign-extended from 16 bits: a first town's 32767 wins against a second
// town's -32767 play to 0. The totals are the sums of the rows on every frame that still
// shows none played, not a running sum that grows each frame (and overflows within minutes).
TEST(EventMenu, TotalsThatPlayToZeroAreSummedAfreshEachFrame) {
    DialogFixture f;
    CGame& g = f.game();
    g.OpenDialogBox(DLG_EVENT_MENU, 0, 0, 0, nullptr);
    for (size_t i = 1; i <= 7; ++i) {
        g.aresdenEventWins[i] = 32767;
        g.elvineEventWins[i] = -32767;
    }
    for (int frame = 0; frame < 3; ++frame) DlgEventMenuDraw(g, 0, 0);
    // 7 x 32767 = 229369. A sum carried over from frame to frame would stand at 688107 after the
    // third.
    EXPECT_EQ(
        (std::vector<int>{g.eventTotals[0], g.eventTotals[1], g.eventTotals[2], g.eventTotals[3]}),
        (std::vector<int>{0, 229369, -229369, 0}));
}

TEST(EventStatusLine, NamesEachRunningEvent) {
    DialogFixture f;
    CGame& g = f.game();
    EXPECT_EQ(EventStatusText(g), "");
    g.eventFlags.states[1] = 1;
    EXPECT_EQ(EventStatusText(g), " - GunGame -");
    g.eventFlags.states[0] = 1;
    // The names follow the order of the flags, not the order in which the events started: GunGame
    // was set first but comes second.
    EXPECT_EQ(EventStatusText(g), " - Deathmatch - GunGame -");
}

// Two bytes of count, then 20 bytes per record: a 12-byte name and two 32-bit numbers. The count
// is separate from the records, so a test can make them disagree.
MessageBytes DeathmatchBody(int16_t count, int records, const std::string& name = "Bo") {
    MessageBytes m;
    m.U16(static_cast<uint16_t>(count));
    for (int i = 0; i < records; ++i) m.Text(name, 12).U32(10 + i).U32(i);
    return m;
}

TEST(DeathmatchTop, AppendsTheWholeRecordsTheMessageHolds) {
    DialogFixture f;
    CGame& g = f.game();
    const MessageBytes two = DeathmatchBody(2, 2);
    OnMsgDeathmatchTop(g, two.data(), two.size());
    // The same message again adds its two records a second time; the handler neither replaces the
    // list nor looks for duplicates.
    OnMsgDeathmatchTop(g, two.data(), two.size());
    EXPECT_EQ(g.deathmatchTop.size(), 4u);
    // The count claims 500 but one record follows. Its name fills all 12 bytes and leaves no room
    // for a terminator, so 11 characters are kept.
    const MessageBytes overlong = DeathmatchBody(500, 1, "TwelveChars!");
    OnMsgDeathmatchTop(g, overlong.data(), overlong.size() - 3);  // the record is cut short
    EXPECT_EQ(g.deathmatchTop.size(), 4u);
    OnMsgDeathmatchTop(g, overlong.data(), overlong.size());
    ASSERT_EQ(g.deathmatchTop.size(), 5u);
    EXPECT_EQ(std::string(g.deathmatchTop[4].name), "TwelveChars");
    // A negative count adds nothing, although a whole record follows it.
    const MessageBytes none = DeathmatchBody(-1, 1);
    OnMsgDeathmatchTop(g, none.data(), none.size());
    EXPECT_EQ(g.deathmatchTop.size(), 5u);

    // Answers are appended, so the request has to empty the list first, or old records would stay
    // in front of the new ones.
    g.RequestDeathmatchTop(0);
    EXPECT_TRUE(g.deathmatchTop.empty());
    const auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_CHAT");
}

// The text ends with a zero byte and the kind comes right after it, so its position depends on the
// text's length.
MessageBytes Kill(const std::string& text, uint8_t kind) {
    MessageBytes m(0x0BB4, NOTIFY_KILL_MESSAGE);
    m.Raw(text).U8(0).U8(kind);
    return m;
}

TEST(KillList, KeepsThe300NewestAndCutsLongTexts) {
    DialogFixture f;
    CGame& g = f.game();
    // One message more than the list holds. The newest goes to index 0 and moves the others back,
    // so "kill 0" drops out and "kill 1" ends up at 299.
    for (int i = 0; i < 301; ++i) {
        const MessageBytes m = Kill("kill " + std::to_string(i), static_cast<uint8_t>(i % 2));
        OnNotifyKillMessage(g, m.data(), m.size());
    }
    EXPECT_EQ(std::string(g.killMessages[0]->text.get()), "kill 300");
    EXPECT_EQ(std::string(g.killMessages[299]->text.get()), "kill 1");
    EXPECT_EQ(g.killMessages[0]->type, 0);
    const MessageBytes longKill = Kill(std::string(150, 'k'), 1);
    OnNotifyKillMessage(g, longKill.data(), longKill.size());
    EXPECT_EQ(std::string(g.killMessages[0]->text.get()).size(), 103u);
    // The text is cut to 103 characters, but the kind is still read from behind all 150.
    EXPECT_EQ(g.killMessages[0]->type, 1);
}

TEST(KillList, TabsSwitchTheFilterAndTheWheelMovesOnlyALongList) {
    DialogFixture f;
    CGame& g = f.game();
    g.OpenDialogBox(DLG_KILL_LIST, 0, 0, 0, nullptr);
    CDialogBox& box = g.dialogs[DLG_KILL_LIST];
    box.values[0] = 2;
    struct Case {
        int x;
        int filter;
    };
    // The left tab selects filter 1 and the right tab filter 0. Clicking the tab that is already
    // active goes back to 2, which shows both kinds.
    for (const Case& c :
         {Case{60, 1}, Case{60, 2}, Case{150, 0}, Case{60, 1}, Case{150, 0}, Case{150, 2}}) {
        DlgKillListClick(g, box.x + c.x, box.y + 37);
        EXPECT_EQ(box.values[0], c.filter);
    }
    // Ten lines fit into the 17 shown, so the wheel must leave the view at 0.
    for (int i = 0; i < 10; ++i) {
        const MessageBytes m = Kill("k", 1);
        OnNotifyKillMessage(g, m.data(), m.size());
    }
    DlgKillListDraw(g, 0, 0, 120, 0);
    EXPECT_EQ(box.view, 0);
    for (int i = 0; i < 20; ++i) {
        const MessageBytes m = Kill("k", 0);
        OnNotifyKillMessage(g, m.data(), m.size());
    }
    DlgKillListDraw(g, 0, 0, 120, 0);
    // One wheel step of 120 moves the view by four lines. The step of 1200 would go far beyond the
    // end and stops at 30 - 17 = 13.
    EXPECT_EQ(box.view, 4);
    DlgKillListDraw(g, 0, 0, 1200, 0);
    EXPECT_EQ(box.view, 13);  // 30 lines, 17 shown
}

TEST(CounterScores, TheNoticesFillTheTableAndTheOwnLine) {
    DialogFixture f;
    CGame& g = f.game();
    MessageBytes top(0x0BB4, NOTIFY_COUNTER_TOP_TEN);
    for (int i = 0; i < 10; ++i) {
        // The first name fills its 11 bytes without a terminator, which is why the check below
        // passes the length 11. The 0xFFFF has to come back as -1, so the deaths are read as
        // signed.
        top.Text(i == 0 ? "ElevenChars" : "Row", 11).U16(30 + i).U16(i).U16(i == 1 ? 0xFFFF : 1);
    }
    OnNotifyCounterTopTen(g, top.data(), top.size());
    EXPECT_EQ(std::string(g.counterScoreboard[0].name, 11), "ElevenChars");
    EXPECT_EQ(g.counterScoreboard[9].level, 39);
    EXPECT_EQ(g.counterScoreboard[1].deaths, -1);
    MessageBytes score(0x0BB4, NOTIFY_COUNTER_SCORE);
    score.U16(12).U16(3).U16(4);
    OnNotifyCounterScore(g, score.data(), score.size());
    EXPECT_EQ(g.counterLevel, 12);
    EXPECT_EQ(g.counterKills, 3);
    EXPECT_EQ(g.counterDeaths, 4);
}

TEST(StatusDialog, ArrowsTurnThePagesAndOpeningAsksForTheCounters) {
    DialogFixture f;
    CGame& g = f.game();
    g.OpenDialogBox(DLG_STATUS, 0, 0, 0, nullptr);
    g.OpenDialogBox(DLG_STATUS, 0, 0, 0, nullptr);  // raised: nothing more is sent
    auto sent = f.Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "MSG_STATUS_REQUEST");
    CDialogBox& box = g.dialogs[DLG_STATUS];
    const auto row = DialogRowOf(DLG_STATUS);
    ASSERT_NE(row, nullptr);
    struct Case {
        int y;
        int view;
    };
    // Two pages, 0 and 1: a click at any of these heights flips to the other one, so a second
    // click leads back to the first.
    for (const Case& c : {Case{171, 1}, Case{171, 0}, Case{157, 1}, Case{152, 0}, Case{177, 1}}) {
        row->click(g, box.x + 305, box.y + c.y);
        EXPECT_EQ(box.view, c.view);
    }
}

TEST(ResurrectDialog, YesAndNoAnswerAndClose) {
    DialogFixture f;
    CGame& g = f.game();
    const auto row = DialogRowOf(DLG_RESURRECT);
    ASSERT_NE(row, nullptr);
    struct Case {
        int x;
        const char* message;
    };
    // The answer closes the box, so it is opened anew for each button.
    for (const Case& c : {Case{30, "MSG_REVIVE_ACCEPT"}, Case{244, "MSG_REVIVE_DECLINE"}}) {
        g.OpenDialogBox(DLG_RESURRECT, 0, 0, 0, nullptr);
        const CDialogBox& box = g.dialogs[DLG_RESURRECT];
        row->click(g, box.x + 120, box.y + 60);  // between the buttons
        EXPECT_NE(g.dialogOpen[DLG_RESURRECT], 0);
        row->click(g, box.x + c.x, box.y + 75);
        EXPECT_EQ(g.dialogOpen[DLG_RESURRECT], 0);
        const auto sent = f.Sent();
        // The single message also shows that the click between the buttons sent nothing.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, c.message);
    }
}

TEST(EventRevive, EachAnswerIsAChatCommand) {
    DialogFixture f;
    CGame& g = f.game();
    // The x positions of the two answers. Both close the box and send one message.
    for (int x : {15, 239}) {
        g.OpenDialogBox(DLG_EVENT_REVIVE, 0, 0, 0, nullptr);
        const CDialogBox& box = g.dialogs[DLG_EVENT_REVIVE];
        DlgEventReviveClick(g, box.x + x, box.y + 50);
        EXPECT_EQ(g.dialogOpen[DLG_EVENT_REVIVE], 0);
        const auto sent = f.Sent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].name, "MSG_CHAT");
    }
}

}  // namespace
