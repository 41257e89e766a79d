// The crusade's structure table as its blocks arrive, the report of a side, the player's
// reward and the war's outcome on the text dialog, with their sounds.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "net/message_ids.h"
#include "net/notify_codes.h"
#include "net/notify_dispatch.h"
#include "support/message_bytes.h"
#include "ui_town/crusade_test_bed.h"
#include "ui_town/ui_town.h"

namespace {

using crusade_test::CrusadeBed;
using crusade_test::StructureBlock;

// Each test drives one crusade notice into the bed's headless game and reads back what the player
// would see and hear. Structure blocks go straight to their handler and are checked in the
// structure table; reports, rewards and outcomes are checked through the text dialog's lines, its
// open flag and the sounds played. Most page tests run a table of cases on the one game, so a case
// sets the state it depends on and closes the dialog at its end. In the expected lines "-" is a
// line not set and " " a blank line that was set.
class CrusadeResultsTest : public CrusadeBed {};

// ---- Structure blocks ----

TEST_F(CrusadeResultsTest, BlocksFillTheTableAndAnEndBlockEmptiesTheRest) {
    // The count sent and the records really present are separate, so a case can send a header that
    // disagrees with its message.
    struct Block {
        int16_t first;
        int8_t count;  // as sent
        int records;   // records present in the message
        int flag;      // 1: end block
    };
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        // A range of -1 to -1 matches no index of the loop below, which starts at 0. The filled
        // range is tested before the kept one, so 0 to 299 as the kept range means every entry
        // that was not filled; whatever is in neither range must be empty.
        int filledFrom, filledTo;  // entries holding a structure afterwards (-1: none)
        int keptFrom, keptTo;      // other entries of the earlier table left as they were
    };
    // In the second case the blocks fill 0 to 49, 50 to 99 and 100 to 104, and the end block
    // empties 105 to 299. With first index -3 and five records, records 0 to 2 fall on entries -3
    // to -1 and are dropped, records 3 and 4 land on entries 0 and 1, and emptying starts at 2.
    const Case cases[] = {
        {"an end block at 0 with no records empties the table", {{0, 0, 0, 1}}, -1, -1, -1, -1},
        {"blocks at 0 and 50 and an end block at 100",
         {{0, 50, 50, 0}, {50, 50, 50, 0}, {100, 5, 5, 1}},
         0,
         104,
         -1,
         -1},
        {"a plain block keeps the entries around it", {{10, 3, 3, 0}}, 10, 12, 0, 299},
        {"a block past entry 299 keeps what fits", {{297, 5, 5, 0}}, 297, 299, 0, 299},
        {"a count past the message stores the whole records there", {{0, 9, 2, 1}}, 0, 1, -1, -1},
        {"a negative count stores nothing", {{5, -3, 2, 0}}, -1, -1, 0, 299},
        // Entries -3..-1 fall outside the table; the end block empties from the entry after
        // the block, never below entry 0.
        {"a negative first index writes only the records inside", {{-3, 5, 5, 1}}, 0, 1, -1, -1},
        {"an end block that lies wholly before the table empties it all",
         {{-20, 4, 4, 1}},
         -1,
         -1,
         -1,
         -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Type 99 lies outside the 36 to 42 that StructureBlock writes and is not 0, so kept,
        // filled and emptied entries can be told apart.
        for (CCrusadeStructure& s : game.crusadeStructures) s = {7, 7, 99, 0};  // the old table
        // Cleared for each case, so that the name found afterwards was written by this case's
        // blocks.
        std::memset(game.crusadeStructureMap, 0, sizeof game.crusadeStructureMap);
        for (const Block& b : c.blocks) {
            const std::string m = StructureBlock("middleland", b.first, b.count, b.records);
            OnNotifyCrusadeStructures(game, reinterpret_cast<const uint8_t*>(m.data()),
                                      static_cast<uint32_t>(m.size()), b.flag);
        }
        // The ten letters fill the whole map field of the message, which leaves no terminator
        // there; the stored copy must still end properly. The name is expected even when no record
        // was stored.
        EXPECT_STREQ(game.crusadeStructureMap, "middleland");
        for (int i = 0; i < 300; ++i) {
            const CCrusadeStructure& s = game.crusadeStructures[i];
            if (i >= c.filledFrom && i <= c.filledTo) {
                // Record k of a block is (type 36 + k % 7, x 100 + k, y 200 + k, side k % 2).
                EXPECT_TRUE(s.type >= 36 && s.type <= 42 && s.x >= 100) << "entry " << i;
            } else if (i >= c.keptFrom && i <= c.keptTo) {
                EXPECT_EQ(s.type, 99) << "entry " << i;
            } else {
                EXPECT_EQ(s.type, 0) << "entry " << i;
                EXPECT_EQ(s.x, 0) << "entry " << i;
            }
        }
    }
}

// StructureBlock only makes small positive coordinates, so this record is appended by hand: a
// negative x shows the sign is kept, and a y above 255 shows both bytes are used, low byte first
// (0x2c + 0x01 * 256 = 300).
TEST_F(CrusadeResultsTest, ARecordIsReadInItsWireOrder) {
    // type 42, x -2 (fe ff), y 300 (2c 01), side 1
    std::string m = StructureBlock("middleland", 4, 0, 0);
    // With no records the count is the last byte of the message, so this raises it from 0 to 1 for
    // the record added next.
    m[m.size() - 1] = 1;
    m += std::string("\x2a\xfe\xff\x2c\x01\x01", 6);
    OnNotifyCrusadeStructures(game, reinterpret_cast<const uint8_t*>(m.data()),
                              static_cast<uint32_t>(m.size()), 0);
    const CCrusadeStructure& s = game.crusadeStructures[4];
    EXPECT_EQ(s.type, 42);
    EXPECT_EQ(s.x, -2);
    EXPECT_EQ(s.y, 300);
    EXPECT_EQ(s.side, 1);
}

// ---- Report ----

TEST_F(CrusadeResultsTest, TheReportShowsTheValuesAndClosesByThePlayersSide) {
    struct Case {
        const char* name;
        const char* side;
        int32_t citizen, aresden;
        int32_t value1, value2;
        std::vector<std::string> closing;  // lines 10 to 17
        std::vector<std::string> sounds;
    };
    const std::vector<std::string> b = {" "};
    // Both ends are included: entries(75, 82) gives the eight lines "M75" to "M82".
    auto entries = [](int from, int to) {
        std::vector<std::string> out;
        for (int n = from; n <= to; ++n) out.push_back("M" + std::to_string(n));
        return out;
    };
    // A closing shorter than eight lines is filled up with blank lines that are set, not left
    // unset.
    auto pad = [](std::vector<std::string> lines) {
        while (lines.size() < 8) lines.push_back(" ");
        return lines;
    };
    const std::vector<std::string> none(8, "-");
    // The closing depends on whether the reported side is the player's own and on which of the
    // first two values are zero. A zero value 2 gives E25 whatever value 1 is; otherwise a value 1
    // above zero gives the longer set of sounds and a zero one gives a single sound. "elvine" is
    // the own side for a citizen with aresden 0 and the other side with aresden 1.
    const Case cases[] = {
        {"own side, both values", "aresden", 1, 1, 3, 4, entries(75, 82), {"E24", "C12", "C13"}},
        {"own side, value 2 only", "aresden", 1, 1, 0, 4, entries(83, 90), {"E24"}},
        {"own side, no value 2", "aresden", 1, 1, 3, 0, pad(entries(69, 74)), {"E25"}},
        {"other side, both values",
         "elvine",
         1,
         1,
         3,
         4,
         pad(entries(63, 65)),
         {"E23", "C21", "C22"}},
        {"other side, value 2 only", "elvine", 1, 1, 0, 4, pad(entries(66, 68)), {"E23"}},
        {"other side, no value 2", "elvine", 1, 1, 3, 0, pad(entries(59, 62)), {"E25"}},
        {"second town's own side", "elvine", 1, 0, 3, 4, entries(75, 82), {"E24", "C12", "C13"}},
        {"second town, the first town's report",
         "aresden",
         1,
         0,
         0,
         4,
         pad(entries(66, 68)),
         {"E23"}},
        {"not a citizen", "elvine", 0, 0, 3, 4, none, {"E25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.isCitizen = c.citizen;
        game.isAresden = c.aresden;
        const int32_t values[4] = {c.value1, c.value2, -5, 9};
        const int32_t extra[4] = {40, 75, 0, 0};
        // Reading the sounds moves the bed's mark forward, so the later call returns just those of
        // this report.
        Sounds();
        AddCrusadeReportRow(game, c.side, values, extra, 2);
        const std::vector<std::string> lines = Lines(18);
        // The head follows the side reported on, not the player's own side.
        const bool first = std::strcmp(c.side, "aresden") == 0;
        const std::vector<std::string> head = {first ? "M2" : "M7",
                                               first ? "M3" : "M8",
                                               " ",
                                               "M4 " + std::to_string(c.value1),
                                               "M5 " + std::to_string(c.value2),
                                               "M6 -5",
                                               "M58 9",
                                               " ",
                                               "Building durability : 40 75 0 0",
                                               " "};
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), head);
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 10, lines.end()), c.closing);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
        game.CloseDialogBox(DLG_TEXT);
    }
}

// Every number of the report is a signed 16-bit value on the wire, the first two included.
TEST_F(CrusadeResultsTest, TheReportReadsItsValuesSigned) {
    struct Case {
        const char* name;
        // 0xFFFB is 65531 unsigned and 65531 - 65536 = -5 signed; 0x7FFF and 0x8000 are the
        // largest and the smallest signed values.
        uint16_t wire1, wire2;
        const char* line1;
        const char* line2;
    };
    const Case cases[] = {
        {"a side's losses", 0xFFFB, 0xFFFD, "M4 -5", "M5 -3"},
        {"the ends of the range", 0x7FFF, 0x8000, "M4 32767", "M5 -32768"},
    };
    game.isCitizen = 1;
    game.isAresden = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::MessageBytes message(MSG_NOTIFY, NOTIFY_CRUSADE_REPORT);
        // The side's name stands between the third value and the last two numbers. 0xFFF9 is the
        // third value, -7.
        message.U16(c.wire1).U16(c.wire2).U16(0xFFF9).Text("aresden", 10).U16(9).U16(0);
        const std::string& bytes = message.bytes();
        // A std::string keeps a zero byte after its last character; the vector ends exactly with
        // the message, so a read past the end does not land on that spare byte.
        const std::vector<uint8_t> copy(bytes.begin(), bytes.end());
        DispatchNotification(game, copy.data(), static_cast<uint32_t>(copy.size()));
        const std::vector<std::string> lines = Lines(7);
        EXPECT_EQ(lines[3], c.line1);
        EXPECT_EQ(lines[4], c.line2);
        EXPECT_EQ(lines[5], "M6 -7");
        game.CloseDialogBox(DLG_TEXT);
    }
}

// Entry 91 appears in none of the pages expected above, yet without it the report opens nothing
// and plays nothing.
TEST_F(CrusadeResultsTest, AReportNeedsEveryEntryUpTo91) {
    const int32_t values[4] = {1, 1, 1, 1};
    const int32_t extra[4] = {};
    // This line must be gone afterwards: the old page is cleared even when the report cannot be
    // shown.
    SetTextLine(3, "older page");
    game.gameMessages[91].reset();
    AddCrusadeReportRow(game, "aresden", values, extra, 0);
    EXPECT_EQ(Lines(18), std::vector<std::string>(18, "-"));
    EXPECT_EQ(game.dialogOpen[DLG_TEXT], 0);
    EXPECT_TRUE(Sounds().empty());
    // An entry that is there but empty is no missing entry.
    game.gameMessages[91] = std::make_unique<CMsg>(0, "", 0);
    AddCrusadeReportRow(game, "aresden", values, extra, 0);
    EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
    // A side of neither town opens the page empty and silent.
    game.CloseDialogBox(DLG_TEXT);
    // Drops the sounds of the report that did open, so the silence checked below belongs to the
    // unknown side.
    Sounds();
    AddCrusadeReportRow(game, "nowhere", values, extra, 0);
    EXPECT_EQ(Lines(18), std::vector<std::string>(18, "-"));
    EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
    EXPECT_TRUE(Sounds().empty());
}

// A result arriving while the text page is open and scrolled down shows from its first line.
TEST_F(CrusadeResultsTest, EveryResultPageOpensAtItsTop) {
    const int32_t values[4] = {1, 1, 1, 1};
    const int32_t extra[4] = {};
    struct Case {
        const char* name;
        // The three calls take different arguments, so each is wrapped in a lambda without
        // captures, which converts to this plain function pointer; the reward and the outcome
        // ignore the arrays.
        void (*show)(CGame& game, const int32_t (&values)[4], const int32_t (&extra)[4]);
    };
    const Case cases[] = {
        {"a side's report",
         [](CGame& g, const int32_t(&v)[4], const int32_t(&e)[4]) {
             AddCrusadeReportRow(g, "aresden", v, e, 0);
         }},
        {"a reward",
         [](CGame& g, const int32_t(&)[4], const int32_t(&)[4]) { ShowCrusadeReward(g, 1500); }},
        {"the outcome",
         [](CGame& g, const int32_t(&)[4], const int32_t(&)[4]) { ShowCrusadeOutcome(g, 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog is already open when the result arrives, so the scroll position has to be
        // reset by the result itself.
        game.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
        game.dialogs[DLG_TEXT].view = 6;  // the player scrolled a long page down
        c.show(game, values, extra);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
        EXPECT_EQ(game.dialogs[DLG_TEXT].view, 0);
        game.CloseDialogBox(DLG_TEXT);
    }
}

// ---- Reward and outcome ----

TEST_F(CrusadeResultsTest, TheRewardPageByItsValue) {
    struct Case {
        int32_t value;
        std::vector<std::string> lines;
        std::vector<std::string> sounds;
    };
    // The sign of the value picks the page. Only the positive page prints the amount; the negative
    // one has fixed lines, and zero has a page and a single sound of its own.
    const Case cases[] = {
        {1500,
         {"M22", "M23", " ", "M24", "M25", "M26", " ", "M27", "+1500Exp Points!"},
         {"E23", "C21", "C22"}},
        {-3, {"M28", "M29", " ", "M30", "M31", "M32", " ", "M33", "M34"}, {"E24", "C12", "C13"}},
        {0, {"M50", "M51", "M52", " ", "M53", "M54", "M55", "M56"}, {"E25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        game.OpenDialogBox(DLG_TEXT, 0, 0, 0, nullptr);
        SetTextLine(40, "older page");
        Sounds();
        ShowCrusadeReward(game, c.value);
        std::vector<std::string> expected = c.lines;
        while (expected.size() < 18) expected.push_back(" ");
        expected.push_back("-");
        EXPECT_EQ(Lines(19), expected);
        EXPECT_EQ(Line(40), "-");
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
        game.CloseDialogBox(DLG_TEXT);
    }
}

TEST_F(CrusadeResultsTest, TheOutcomeByWinnerAndSideClosesTheMaps) {
    struct Case {
        const char* name;
        int32_t winner;
        int32_t citizen, aresden;
        std::vector<std::string> lines;  // 0 to 7
        std::vector<std::string> sounds;
    };
    const std::vector<std::string> win = {"E23", "C21", "C22"};
    const std::vector<std::string> loss = {"E24", "C12", "C13"};
    const std::vector<std::string> blanks4 = {" ", " ", " ", " "};
    const Case cases[] = {
        {"first town wins, first town's citizen",
         1,
         1,
         1,
         {"M35", "M38", "M39", " ", "M42", "M43", "M44", "M45"},
         win},
        {"first town wins, second town's citizen",
         1,
         1,
         0,
         {"M35", "M38", "M39", " ", "M46", "M47", "M48", "M49"},
         loss},
        {"second town wins, first town's citizen",
         2,
         1,
         1,
         {"M35", "M40", "M41", " ", "M46", "M47", "M48", "M49"},
         loss},
        {"second town wins, second town's citizen",
         2,
         1,
         0,
         {"M35", "M40", "M41", " ", "M42", "M43", "M44", "M45"},
         win},
        {"no winner", 0, 1, 1, {"M35", "M36", "M37", " ", " ", " ", " ", " "}, {"E25"}},
        {"a traveller", 2, 0, 0, {"M35", "M40", "M41", " ", " ", " ", " ", " "}, {"E25"}},
        {"an unknown winner, citizen", 7, 1, 1, {"-", "-", "-", "-", "-", "-", "-", "-"}, loss},
        {"an unknown winner, traveller", -1, 0, 0, {"-", "-", "-", "-", " ", " ", " ", " "}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.isCitizen = c.citizen;
        game.isAresden = c.aresden;
        game.crusadeActive = 1;
        // All three crusade dialogs are opened first, so finding them closed afterwards is the
        // outcome's doing.
        for (int id : {DLG_CRUSADE_COMMANDER, DLG_CRUSADE_CONSTRUCTOR, DLG_CRUSADE_SOLDIER}) {
            game.OpenDialogBox(id, 0, 0, 0, nullptr);
        }
        Sounds();
        ShowCrusadeOutcome(game, c.winner);
        std::vector<std::string> expected = c.lines;
        while (expected.size() < 18) expected.push_back(" ");
        EXPECT_EQ(Lines(18), expected);
        EXPECT_EQ(Sounds(), c.sounds);
        EXPECT_EQ(game.dialogOpen[DLG_TEXT], 1);
        EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_COMMANDER], 0);
        EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_CONSTRUCTOR], 0);
        EXPECT_EQ(game.dialogOpen[DLG_CRUSADE_SOLDIER], 0);
        game.CloseDialogBox(DLG_TEXT);
    }
}

}  // namespace
